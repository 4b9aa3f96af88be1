#pragma once
// Hands each engine call to its handler. Handlers are registered by the parts of the engine
// that perform them; numbers without a handler do nothing and yield 0.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string_view>

#include "script/EngineCallHook.h"

namespace kovra {

/// What a handler sees of one call.
struct EngineCall {
    static constexpr int kTextPlaces = 16;

    CDecode& runner;
    uint32_t number;
    uint32_t count;
    const CallArguments& arguments;
    /// Argument i as a text: the runner's string for a text argument in the first sixteen
    /// places, empty otherwise. Valid for the duration of the call.
    std::array<std::string_view, kTextPlaces> texts;

    int32_t Int(int index) const { return arguments.values[static_cast<size_t>(index)]; }
    std::string_view Text(int index) const {
        return index < kTextPlaces ? texts[static_cast<size_t>(index)] : std::string_view();
    }
};

class EngineCallDispatcher {
public:
    static constexpr uint32_t kCallNumbers = 362;
    using Handler = std::function<int32_t(const EngineCall&)>;

    /// Makes `handler` perform call `number`.
    void Register(uint32_t number, Handler handler);
    bool Has(uint32_t number) const { return number < kCallNumbers && static_cast<bool>(handlers_[number]); }

    /// Performs the call. A call without a handler does nothing and returns 0; with --verbose
    /// it is named once per run, so that authors see what their game uses that is not built.
    int32_t Dispatch(CDecode& runner, uint32_t number, uint32_t count, const CallArguments& arguments) const;

private:
    void ReportMissing(uint32_t number) const;

    std::array<Handler, kCallNumbers> handlers_;
    mutable std::bitset<kCallNumbers + 1> reported_;  // the last bit for numbers beyond the catalogue
};

}  // namespace kovra
