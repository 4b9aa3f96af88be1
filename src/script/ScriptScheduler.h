#pragma once
// Runs the main script once per frame until it must wait, starts script images, and runs the
// script ahead in replay (calls only record) for skipping to the next choice.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "script/CScript.h"
#include "script/PersistentScriptData.h"
#include "script/ScriptContext.h"

namespace kovra {

/// What this frame's input and skipping mean to a waiting script.
struct ScriptFrameInput {
    bool click = false;              // decision, cancel or a mouse click
    bool wheelTowardPlayer = false;
    bool skipping = false;           // the engine-wide skip flag
};

class ScriptScheduler {
public:
    /// A script that neither waits nor ends within this many steps is resumed next frame,
    /// so that a runaway script cannot freeze the engine.
    static constexpr uint64_t kStepBudget = 50'000'000;
    static constexpr uint64_t kCallBudget = 100'000;

    struct Settings {
        bool chaining = false;      // at a script's end, go on to the next entry
        std::string startScript;    // Shift-JIS
        int32_t startEntry = 0;
        std::function<void()> showLoadingScreen;  // shown while a replay runs ahead; may be empty
    };
    /// Loads the image `name` (Shift-JIS) into the runner; false when it cannot.
    using ImageLoader = std::function<bool(std::string_view name, CDecode& runner)>;
    /// True once the wait it belongs to is over.
    using ReleaseRule = std::function<bool(const ScriptFrameInput& input)>;

    ScriptScheduler(ScriptContext& context, CScript& runner, PersistentScriptData& scriptData,
                    ImageLoader loader, Settings settings);

    /// The part that owns a wait state tells how it ends; states without a rule are left
    /// for their owner to release.
    void SetReleaseRule(uint32_t state, ReleaseRule rule);

    /// Loads `name`, makes it the current script, merges its read flags and goes to `entry`;
    /// true when the entry exists. The name is taken by value: it often comes from the
    /// string table of the image it replaces.
    bool StartScript(std::string name, int32_t entry);
    /// Once a frame: release a wait that is over, then run until the script waits or stops.
    void TickScript(const ScriptFrameInput& input);
    /// Runs the script in replay until it ends, waits, is stopped by call 37, or reaches
    /// text not read yet (slot code -2, state 4); then leaves replay and keeps the runner's
    /// variables in the record.
    void RunReplay();

private:
    bool ReleaseWait(const ScriptFrameInput& input);
    // Runs until a call leaves the script waiting or the script stops (or the step budget of
    // the frame is spent).
    void RunUntilWaiting();

    ScriptContext& context_;
    CScript& runner_;
    PersistentScriptData& scriptData_;
    ImageLoader loader_;
    Settings settings_;
    std::map<uint32_t, ReleaseRule> releaseRules_;
};

}  // namespace kovra
