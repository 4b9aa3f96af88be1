#pragma once
// Where a script runner hands its engine calls. The engine's dispatcher and the tools'
// tracer both implement it, so the machine itself knows nothing of the calls.

#include <array>
#include <cstdint>

namespace kovra {

class CDecode;

inline constexpr int kMaxCallArguments = 32;
/// Argument kind of a text argument: its value is an index into the image's string table.
inline constexpr int32_t kArgumentKindText = 1;

/// The arguments of one engine call, argument 0 first (the argument pushed first).
struct CallArguments {
    std::array<int32_t, kMaxCallArguments> values{};
    std::array<int32_t, kMaxCallArguments> kinds{};
};

class EngineCallHook {
public:
    virtual ~EngineCallHook() = default;
    /// Performs call `number` (0..65535) for `runner` with `count` arguments; the result lands
    /// in the runner's accumulator. The runner's state is up to date during the call, and the
    /// call may move it (GoToEntry, GoToBlock, BindParameters, ImportVariables).
    virtual int32_t EngineCall(CDecode& runner, uint32_t number, uint32_t count,
                               const CallArguments& arguments) = 0;
};

}  // namespace kovra
