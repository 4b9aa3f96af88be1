/*
 * Answers what the rest of the engine asks of the shared context. It builds this frame's input
 * sample and display layout from the clock, the main window and the game definition. It also plays
 * system sounds and voices at the configured volumes and copies the input choices out of the user
 * settings.
 */
#include "app/EngineContext.h"

namespace kovra {

SampleContext EngineContext::InputSampleContext() const {
    SampleContext sample;
    sample.nowMs = clock->NowMs();
    sample.windowActive = windowActive;
    sample.skipLabelSet = skipLabelSet;
    sample.display = DisplayLayout();
    return sample;
}

platform::DisplayLayout EngineContext::DisplayLayout() const {
    // Without a main window, every size stays 0 and is passed to `Make` unchanged.
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    if (mainWindow) {
        mainWindow->GetClientSize(windowWidth, windowHeight);
        mainWindow->GetDrawableSize(drawableWidth, drawableHeight);
    }
    return platform::DisplayLayout::Make(options.scale, system.GameWidth(), system.GameHeight(), windowWidth,
                                         windowHeight, drawableWidth, drawableHeight);
}

void EngineContext::PlaySystemSound(int32_t index) {
    // The setting is multiplied by 4, so a stored volume of 25 is passed as 100.
    systemSounds.Play(index, config.Get(settings::kSystemSoundVolume) * 4);
}

void EngineContext::PlaySystemVoice(int32_t index) {
    if (!waves) return;
    systemVoice.Play(*waves, config.Get(settings::kSystemVoiceCharacter), index,
                     config.Get(settings::kSystemVoiceVolume) * 4);
}

void EngineContext::ApplyInputSettings() {
    // Key-map slot `bit` takes settings entry `bit`, so both tables use the same index.
    for (size_t bit = 0; bit < inputSettings.keyMap.size(); ++bit) {
        inputSettings.keyMap[bit] = config.KeyMapEntry(static_cast<int>(bit));
    }
    inputSettings.padEnabled = config.Get(settings::kUsePad) != 0;
    for (size_t i = 0; i < inputSettings.padMap.size(); ++i) {
        inputSettings.padMap[i] = config.PadMapEntry(static_cast<int>(i));
    }
    for (size_t i = 0; i < inputSettings.commands.size(); ++i) {
        // The command settings lie 4 apart, so command 2 is read from `kFirstInputCommand + 8`.
        inputSettings.commands[i] = config.Get(settings::kFirstInputCommand + 4 * static_cast<uint32_t>(i));
    }
}

}  // namespace kovra
