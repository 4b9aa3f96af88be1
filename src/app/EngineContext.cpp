#include "app/EngineContext.h"

namespace kovra {

SampleContext EngineContext::InputSampleContext() const {
    SampleContext sample;
    sample.nowMs = clock->NowMs();
    sample.windowActive = windowActive;
    sample.skipLabelSet = skipLabelSet;
    if (mainWindow) mainWindow->GetClientSize(sample.clientWidth, sample.clientHeight);
    sample.gameWidth = system.GameWidth();
    sample.gameHeight = system.GameHeight();
    return sample;
}

void EngineContext::ApplyInputSettings() {
    for (size_t bit = 0; bit < inputSettings.keyMap.size(); ++bit) {
        inputSettings.keyMap[bit] = config.KeyMapEntry(static_cast<int>(bit));
    }
    inputSettings.padEnabled = config.Get(settings::kUsePad) != 0;
    for (size_t i = 0; i < inputSettings.padMap.size(); ++i) {
        inputSettings.padMap[i] = config.PadMapEntry(static_cast<int>(i));
    }
    for (size_t i = 0; i < inputSettings.commands.size(); ++i) {
        inputSettings.commands[i] = config.Get(settings::kFirstInputCommand + 4 * static_cast<uint32_t>(i));
    }
}

}  // namespace kovra
