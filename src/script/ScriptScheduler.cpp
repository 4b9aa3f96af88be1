/*
 * Drives the main script runner frame by frame through the shared context. StartScript loads an
 * image by name, merges its persistent read data, jumps to an entry and records the name and entry
 * in the game state record. Each tick first releases a wait through the rule set for the current
 * state. It then runs the runner until the state leaves running or a step or call budget runs out.
 * With chaining on, an ended entry goes on with the next entry or restarts the start script.
 * RunReplay runs the script in replay mode until it ends, waits or reaches an unread block.
 */
#include "script/ScriptScheduler.h"

#include "platform/Log.h"

namespace kovra {

ScriptScheduler::ScriptScheduler(ScriptContext& context, CScript& runner,
                                 PersistentScriptData& scriptData, ImageLoader loader,
                                 Settings settings)
    : context_(context),
      runner_(runner),
      scriptData_(scriptData),
      loader_(std::move(loader)),
      settings_(std::move(settings)) {
    // A timed wait counts down once a frame; some also end early on a click or skipping.
    SetReleaseRule(scriptstate::kFrames, [this](const ScriptFrameInput& input) {
        // The decrement comes first, so every frame counts even when a click ends the wait: with
        // waitFrames 3 the wait releases on the third tick at the latest.
        if (--context_.waitFrames <= 0) return true;
        switch (context_.waitKind) {
            // Kind 0 ends early on a click, a wheel turn toward the player or skipping; kind 2
            // ends only by time; any other kind ends early only on skipping.
            case 0: return input.click || input.wheelTowardPlayer || input.skipping;
            case 2: return false;
            default: return input.skipping;
        }
    });
}

void ScriptScheduler::SetReleaseRule(uint32_t state, ReleaseRule rule) {
    releaseRules_[state] = std::move(rule);
}

bool ScriptScheduler::StartScript(std::string name, int32_t entry) {
    // A jump or call names the script from the one running: the error is reported there.
    const std::string caller = runner_.Name().empty() ? std::string() : runner_.Where();
    auto report = [&](const std::string& message) {
        if (caller.empty()) {
            log::Error("%s", message.c_str());
        } else {
            runner_.ReportError(message, caller);
        }
    };
    if (!loader_(name, runner_)) {
        report("cannot start the script " + log::Printable(name) + ": no such script image");
        return false;
    }
    // The name is recorded and the read flags merged before the entry is checked, so a missing
    // entry still leaves the new image loaded.
    StoreText(context_.record->currentScriptName, name);
    scriptData_.MergeRecord(runner_);
    if (!runner_.GoToEntry(entry)) {
        report("the script " + log::Printable(name) + " has no entry " + std::to_string(entry));
        return false;
    }
    context_.record->currentEntry = entry;
    return true;
}

bool ScriptScheduler::ReleaseWait(const ScriptFrameInput& input) {
    auto rule = releaseRules_.find(context_.scriptState);
    if (rule == releaseRules_.end() || !rule->second(input)) return false;
    context_.scriptState = scriptstate::kRunning;
    return true;
}

void ScriptScheduler::TickScript(const ScriptFrameInput& input) {
    // A waiting script runs this frame only if its state's rule releases it; a state with no rule
    // never releases here.
    if (context_.scriptState != scriptstate::kRunning && !ReleaseWait(input)) return;
    RunUntilWaiting();
}

void ScriptScheduler::RunUntilWaiting() {
    uint64_t steps = 0;
    uint64_t calls = 0;
    while (context_.scriptState == scriptstate::kRunning) {
        if (steps >= kStepBudget || calls >= kCallBudget) {
            log::Warning("script %s runs on without waiting; it goes on next frame",
                         log::Printable(runner_.Name()).c_str());
            return;
        }
        // Run is handed the steps still left in this frame's budget, and the loop check above
        // stops once steps or calls reach their budgets.
        int result = runner_.Run(kStepBudget - steps, steps);
        if (result == kStepCalled) ++calls;
        if (result != kStepEnded) continue;  // a call ran (or the budget ran out): check the state
        if (!settings_.chaining) {
            // Without chaining, the end of an entry stops the script for good.
            context_.scriptState = scriptstate::kStopped;
            return;
        }
        // Chained scripts go on with the next entry, and after the last one start over.
        int32_t next = context_.record->currentEntry + 1;
        if (runner_.GoToEntry(next)) {
            context_.record->currentEntry = next;
        } else if (!StartScript(settings_.startScript, settings_.startEntry)) {
            context_.scriptState = scriptstate::kStopped;
            return;
        }
    }
}

void ScriptScheduler::RunReplay() {
    if (settings_.showLoadingScreen) settings_.showLoadingScreen();
    context_.replayMode = true;
    context_.scriptState = scriptstate::kRunning;
    uint64_t steps = 0;
    uint64_t calls = 0;
    while (true) {
        int result = runner_.Run(kStepBudget - steps, steps);
        // Too many engine calls are handled like running out of steps.
        if (result == kStepCalled && ++calls >= kCallBudget) result = kStepContinue;
        if (result == kStepEnded) {
            context_.scriptState = scriptstate::kStopped;
            break;
        }
        bool outOfSteps = result == kStepContinue;
        if (outOfSteps) log::Warning("replay of %s ran out of steps", log::Printable(runner_.Name()).c_str());
        // A call that leaves the script waiting or turns replay mode off ends the replay.
        if (context_.scriptState != scriptstate::kRunning || !context_.replayMode) break;
        int32_t block = runner_.CurrentBlock();
        bool unread = block >= 0 && static_cast<size_t>(block) < runner_.BlockReadFlags().size() &&
                      runner_.BlockReadFlags()[static_cast<size_t>(block)] == 0;
        // Outside a gallery replay an unread block halts the replay and the script waits for
        // input; running out of steps halts it either way.
        if ((!context_.galleryReplay.active && unread) || outOfSteps) {
            context_.slotCode = -2;
            context_.scriptState = scriptstate::kAdvanceInput;
            break;
        }
        context_.record->messageText[0] = '\0';
    }
    context_.replayMode = false;
    // Replay mode is cleared before the runner's variables are exported into the game state
    // record.
    runner_.ExportVariables(context_.record->runnerVariables);
}

}  // namespace kovra
