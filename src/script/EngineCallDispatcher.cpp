/*
 * Routes each engine call a script makes to the handler registered for its number, filling a view
 * of the call for it. Dispatch first resolves text arguments in the first sixteen places through
 * the runner's string table. With verbose logging it also builds a trace of the arguments before
 * the call and logs it with the result. Unhandled numbers go to ReportMissing, which warns once
 * per number and yields 0.
 */
#include "script/EngineCallDispatcher.h"

#include <algorithm>

#include "platform/Log.h"
#include "script/CDecode.h"
#include "script/EngineCallReference.h"

namespace kovra {

void EngineCallDispatcher::Register(uint32_t number, Handler handler) {
    // Numbers at or beyond kCallNumbers would index past handlers_, so the handler is dropped with
    // an error.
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
        // Only text-kind arguments are looked up; an index the string table lacks leaves that
        // place empty.
        if (arguments.kinds[i] != kArgumentKindText) continue;
        if (const std::string* text = runner.Text(arguments.values[i])) call.texts[i] = *text;
    }
    if (!log::IsVerbose()) return handlers_[number](call);
    // With --verbose every call is traced where the script makes it, by name, with what it
    // was given and what it returned.
    std::string trace = runner.Where() + ": " + std::to_string(number) + " " + EngineCallDisplayName(number) + "(";
    for (uint32_t i = 0; i < count && i < kMaxCallArguments; ++i) {
        if (i > 0) trace += ", ";
        // Text arguments past the sixteenth place print as their index, because texts has only
        // sixteen slots.
        trace += i < static_cast<uint32_t>(EngineCall::kTextPlaces) && arguments.kinds[i] == kArgumentKindText
                     ? "\"" + log::Printable(call.texts[i]) + "\""
                     : std::to_string(arguments.values[i]);
    }
    const int32_t result = handlers_[number](call);
    log::Debug("%s) = %d", trace.c_str(), result);
    return result;
}

void EngineCallDispatcher::ReportMissing(uint32_t number) const {
    // Every number beyond the catalogue shares the last bit, so 400 and 500 both map to bit 362
    // and only the first is warned about.
    size_t bit = std::min<uint32_t>(number, kCallNumbers);
    if (!log::IsVerbose() || reported_.test(bit)) return;
    reported_.set(bit);
    std::string name = EngineCallDisplayName(number);
    log::Warning("engine call %u (%s) is not built yet: it does nothing and returns 0", number,
                 name.empty() ? "no such call" : name.c_str());
}

}  // namespace kovra
