// Compiled script images as the loader meets them, then run for a bounded number of steps
// with engine calls that move the runner the way the engine's calls do.

#include <cstdint>
#include <span>

#include "script/CDecode.h"

namespace {

class MovingHook : public kovra::EngineCallHook {
public:
    int32_t EngineCall(kovra::CDecode& runner, uint32_t number, uint32_t count,
                       const kovra::CallArguments& arguments) override {
        if (number % 3 == 1) runner.GoToBlock(arguments.values[0]);
        if (number % 3 == 2) runner.BindParameters(arguments.values[0], {});
        if (count > 0 && arguments.kinds[0] == kovra::kArgumentKindText)
            runner.Text(arguments.values[0]);
        return static_cast<int32_t>(number);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kovra::CDecode runner;
    MovingHook hook;
    runner.SetEngineCallHook(&hook);
    if (!runner.Load("fuzz", std::span(data, size))) return 0;
    runner.GoToEntry(0);
    uint64_t steps = 0;
    while (steps < 20000 && runner.Run(20000 - steps, steps) != kovra::kStepEnded) {
    }
    return 0;
}
