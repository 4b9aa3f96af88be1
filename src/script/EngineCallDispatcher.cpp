#include "script/EngineCallDispatcher.h"

#include <algorithm>

#include "platform/Log.h"
#include "script/CDecode.h"
#include "script/EngineCallReference.h"

namespace kovra {

void EngineCallDispatcher::Register(uint32_t number, Handler handler) {
    if (number >= kCallNumbers) {
        log::Error("engine call %u does not exist", number);
        return;
    }
    handlers_[number] = std::move(handler);
}

int32_t EngineCallDispatcher::Dispatch(CDecode& runner, uint32_t number, uint32_t count,
                                       const CallArguments& arguments) const {
    if (number >= kCallNumbers || !handlers_[number]) {
        ReportMissing(number);
        return 0;
    }
    EngineCall call{runner, number, count, arguments, {}};
    for (uint32_t i = 0; i < count && i < EngineCall::kTextPlaces; ++i) {
        if (arguments.kinds[i] != kArgumentKindText) continue;
        if (const std::string* text = runner.Text(arguments.values[i])) call.texts[i] = *text;
    }
    return handlers_[number](call);
}

void EngineCallDispatcher::ReportMissing(uint32_t number) const {
    size_t bit = std::min<uint32_t>(number, kCallNumbers);
    if (!log::IsVerbose() || reported_.test(bit)) return;
    reported_.set(bit);
    std::string name = EngineCallDisplayName(number);
    log::Warning("engine call %u (%s) is not built yet: it does nothing and returns 0", number,
                 name.empty() ? "no such call" : name.c_str());
}

}  // namespace kovra
