#include "app/EngineContext.h"

namespace kovra {

SampleContext EngineContext::InputSampleContext() const {
    SampleContext sample;
    sample.nowMs = clock->NowMs();
    sample.windowActive = windowActive;
    sample.skipLabelSet = skipLabelSet;
    if (mainWindow) mainWindow->GetClientSize(sample.clientWidth, sample.clientHeight);
    sample.gameWidth = gameWidth;
    sample.gameHeight = gameHeight;
    return sample;
}

}  // namespace kovra
