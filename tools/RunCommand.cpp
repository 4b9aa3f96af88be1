// kovra-tool run: runs a compiled script image with every engine call traced.

#include <charconv>
#include <cstdio>
#include <limits>

#include "ScriptCommands.h"
#include "script/CDecode.h"
#include "script/EngineCallHook.h"
#include "script/EngineCallReference.h"

namespace kovra::tool {
namespace {

/// Text arguments reach the engine as texts only in the first sixteen places.
constexpr uint32_t kTextArguments = 16;
// Caps the total number of script steps when --max-steps is not given.
constexpr uint64_t kDefaultMaxSteps = 10'000'000;

/// Prints every engine call; returns 0, or the call's own number with --returns callno.
class TracingHook : public EngineCallHook {
public:
    explicit TracingHook(bool returnCallNumber) : returnCallNumber_(returnCallNumber) {}

    // Prints "call NUMBER NAME COUNT", then " value:kind" for each argument. A text argument among
    // the first kTextArguments places is followed by its quoted text when the runner resolves it.
    int32_t EngineCall(CDecode& runner, uint32_t number, uint32_t count,
                       const CallArguments& arguments) override {
        // The name stands beside the number as one word ("?" for a number without a call),
        // so the fields stay split by spaces.
        std::string name = EngineCallDisplayName(number);
        std::printf("call %u %s %u", number, name.empty() ? "?" : name.c_str(), count);
        for (uint32_t i = 0; i < count; ++i) {
            std::printf(" %d:%d", arguments.values[i], arguments.kinds[i]);
            // Arguments past the first sixteen, or of another kind, print only their value:kind
            // pair.
            if (arguments.kinds[i] != kArgumentKindText || i >= kTextArguments) continue;
            // A null result means the value names no text, so only the pair is printed.
            if (const std::string* text = runner.Text(arguments.values[i])) {
                std::printf(" %s", QuotedText(*text).c_str());
            }
        }
        std::printf("\n");
        // The value handed back to the runner for the call: 0 by default, or the call number with
        // --returns callno.
        return returnCallNumber_ ? static_cast<int32_t>(number) : 0;
    }

private:
    bool returnCallNumber_;
};

// The whole string must be consumed, so "12x" and "" fail. A minus sign fails for the unsigned
// step count.
template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Prints the end code and step count, every variable, the block read flags as a string of 0 and 1,
// then the registers.
void PrintFinalState(const CDecode& runner, int last, uint64_t steps) {
    std::printf("end %d steps=%llu\n", last, static_cast<unsigned long long>(steps));
    std::printf("vars");
    for (int32_t value : runner.Variables()) std::printf(" %d", value);
    std::printf("\nread ");
    for (uint8_t flag : runner.BlockReadFlags()) std::putchar(flag != 0 ? '1' : '0');
    std::printf("\nacc %d opr %d pc %d block %d\n", runner.Accumulator(), runner.OperandRegister(),
                runner.ProgramCounter(), runner.CurrentBlock());
}

}  // namespace

int RunScript(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("run");
    std::string path;
    std::string archive;
    bool hasEntry = false;
    int32_t entry = 0;
    uint64_t maxSteps = kDefaultMaxSteps;
    bool returnCallNumber = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Checked before any ++i, so an option at the end of the list is a usage error instead of
        // reading past the end.
        bool hasValue = i + 1 < arguments.size();
        if (argument == "--entry") {
            if (!hasValue || !ParseNumber(arguments[++i], entry))
                return UsageError(self, "--entry needs a number");
            hasEntry = true;
        } else if (argument == "--max-steps") {
            if (!hasValue || !ParseNumber(arguments[++i], maxSteps)) {
                return UsageError(self, "--max-steps needs a number");
            }
        } else if (argument == "--archive") {
            if (!hasValue) return UsageError(self, "--archive needs an archive file");
            archive = arguments[++i];
        } else if (argument == "--returns") {
            // --returns with no value yields an empty mode, which is rejected with the usage
            // message.
            std::string mode = hasValue ? arguments[++i] : "";
            if (mode != "zero" && mode != "callno")
                return UsageError(self, "--returns takes zero or callno");
            returnCallNumber = mode == "callno";
        } else if (argument.starts_with("--")) {
            return UsageError(self, "unknown option '" + argument + "'");
        } else if (path.empty()) {
            path = argument;
        } else {
            return UsageError(self, "takes one image file");
        }
    }
    if (path.empty()) return UsageError(self, "needs an image file");

    CDecode runner;
    bool loaded = archive.empty() ? LoadImageFile(path, runner)
                                  : LoadImageFromArchive(archive, path, runner);
    if (!loaded) return kExitFailure;
    // Without --entry, the runner starts wherever loading left it.
    if (hasEntry && !runner.GoToEntry(entry)) {
        std::fprintf(stderr, "kovra-tool: run: %s has no entry %d\n", path.c_str(), entry);
        return kExitFailure;
    }
    TracingHook hook(returnCallNumber);
    // The hook lives on this stack frame, which lasts until the runner is no longer used.
    runner.SetEngineCallHook(&hook);

    uint64_t steps = 0;
    int last = kStepContinue;
    // Run gets the remaining budget and advances steps. For example, with a cap of 100 and a first
    // call that stops after 40 steps without ending, the next call gets 60.
    while (steps < maxSteps) {
        last = runner.Run(maxSteps - steps, steps);
        if (last == kStepEnded) break;
    }
    // The final state is printed and kExitOk returned whether the script ended or hit the step
    // cap.
    PrintFinalState(runner, last, steps);
    return kExitOk;
}

}  // namespace kovra::tool
