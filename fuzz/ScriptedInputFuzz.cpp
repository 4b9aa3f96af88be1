// Scripted-input files as testers write them, parsed and played into a desktop's queue.

#include <cstdint>
#include <string>

#include "input/ScriptedInput.h"
#include "platform/HeadlessDesktop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kovra::ScriptedInput script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    kovra::platform::HeadlessDesktop desktop;
    // A fixed layout in Fit mode built from constant sizes, so only the script's text differs
    // between inputs.
    const auto layout = kovra::platform::DisplayLayout::Make(kovra::platform::ScaleMode::Fit, 800, 600, 1024, 700, 2048, 1400);
    kovra::platform::PlatformEvent event;
    std::string name;
    // Frames are numbered from 1 and capped at 64, so a script with long waits still ends quickly;
    // the loop stops early once the script reports it is finished.
    for (uint64_t frame = 1; frame <= 64 && !script.Finished(); ++frame) {
        script.Deliver(frame, desktop, layout);
        // Queued events and screenshot requests are drained and discarded each frame; only parsing
        // and delivery are under test.
        while (desktop.PollEvent(event)) {
        }
        while (script.TakeScreenshot(frame, name)) {
        }
    }
    return 0;
}
