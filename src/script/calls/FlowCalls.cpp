#include "script/calls/FlowCalls.h"

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

#include "data/SystemDefinition.h"
#include "platform/Random.h"
#include "script/CScript.h"
#include "script/PersistentScriptData.h"
#include "script/ScriptContext.h"
#include "script/ScriptScheduler.h"
#include "script/UnitConversions.h"

namespace kovra {
namespace {

constexpr uint32_t kGameModeExitScreen = 2048;
constexpr int32_t kMaxCallDepth = 15;

using Parameters = std::array<int32_t, kFunctionParameters>;

Parameters ParametersFrom(const EngineCall& call, int first) {
    Parameters parameters{};
    for (int i = 0; i < kFunctionParameters; ++i) parameters[static_cast<size_t>(i)] = call.Int(first + i);
    return parameters;
}

class FlowCalls {
public:
    explicit FlowCalls(const FlowCallServices& services) : s_(services) {}

    GameStateRecord& Record() const { return *s_.context->record; }
    bool Replaying() const { return s_.context->replayMode; }

    int32_t* GameVariable(int32_t number) const {
        if (number < 0 || number >= GameStateRecord::kGameVariables) return nullptr;
        return &Record().gameVariables[number];
    }

    // The eight parameters also go to the game variables the definition names for them; a
    // parameter left to its default stores 0.
    void StoreParameterVariables(const Parameters& parameters) const {
        for (int i = 0; i < kFunctionParameters; ++i) {
            int32_t value = parameters[static_cast<size_t>(i)];
            if (int32_t* variable = GameVariable(s_.definition->Int(sysitem::kFirstParameterVariable + i))) {
                *variable = value == kOmittedArgument ? 0 : value;
            }
        }
    }

    bool GoToEntry(int32_t entry) const {
        if (!s_.mainRunner->GoToEntry(entry)) return false;
        Record().currentEntry = entry;
        return true;
    }

    void JumpScript(std::string_view image, int32_t entry, const Parameters& parameters) const {
        s_.scriptData->SaveAll(*s_.mainRunner);
        s_.scheduler->StartScript(image, entry);
        s_.mainRunner->BindParameters(entry, parameters);
    }

    // Pushes a call frame; false when all sixteen are in use.
    CallFrame* PushFrame() const {
        if (Record().callDepth >= kMaxCallDepth) return nullptr;
        CallFrame& frame = Record().callFrames[++Record().callDepth];
        std::memset(&frame, 0, sizeof frame);
        frame.callerEntry = Record().currentEntry;
        frame.callerBlock = s_.mainRunner->CurrentBlock();
        return &frame;
    }

    void CallScript(const EngineCall& call) const {
        CallFrame* frame = PushFrame();
        if (frame == nullptr) return;
        StoreText(frame->callerImage, TextOf(Record().currentScriptName));
        s_.mainRunner->ExportVariables(frame->callerVariables);
        Parameters parameters = ParametersFrom(call, 2);
        StoreParameterVariables(parameters);
        JumpScript(call.Text(0), call.Int(1), parameters);
    }

    void CallEntry(const EngineCall& call) const {
        CallFrame* frame = PushFrame();
        if (frame == nullptr) return;
        Parameters parameters = ParametersFrom(call, 1);
        StoreParameterVariables(parameters);
        GoToEntry(call.Int(0));
        s_.mainRunner->BindParameters(call.Int(0), parameters);
    }

    void ReturnFromCall() const {
        if (Record().callDepth < 0) return;
        CallFrame& frame = Record().callFrames[Record().callDepth];
        if (frame.callerImage[0] != '\0') {
            s_.scriptData->SaveAll(*s_.mainRunner);
            s_.scheduler->StartScript(TextOf(frame.callerImage), frame.callerEntry);
            s_.mainRunner->GoToBlock(frame.callerBlock);
            s_.mainRunner->ImportVariables(frame.callerVariables);
        } else {
            GoToEntry(frame.callerEntry);
            s_.mainRunner->GoToBlock(frame.callerBlock);
        }
        std::memset(&frame, 0, sizeof frame);
        --Record().callDepth;
        // Resume right after the call that made the call, without making it again. This
        // return is itself a call, whose step advances once more when it is done.
        s_.mainRunner->AdvancePastCall();
        s_.mainRunner->BackUpOneInstruction();
    }

    void SetCalendarDate(int32_t month, int32_t day) const {
        static constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int32_t before = 0;
        for (int32_t m = 1; m < month && m <= 12; ++m) {
            before += kMonthDays[m - 1] + (m == 2 && s_.definition->Int(33) != 0 ? 1 : 0);
        }
        Record().calendarMonth = month;
        Record().calendarDay = day;
        int32_t weekday = (day + s_.definition->Int(32) + before - 1) % 7;
        Record().calendarWeekday = weekday < 0 ? weekday + 7 : weekday;
    }

    const FlowCallServices s_;
};

}  // namespace

void RegisterFlowCalls(EngineCallDispatcher& dispatcher, const FlowCallServices& services) {
    auto flow = std::make_shared<FlowCalls>(services);
    // Registers a call; bodies without a result yield 0.
    auto on = [&](uint32_t number, auto body) {
        dispatcher.Register(number, [flow, body](const EngineCall& call) -> int32_t {
            if constexpr (std::is_void_v<decltype(body(*flow, call))>) {
                body(*flow, call);
                return 0;
            } else {
                return body(*flow, call);
            }
        });
    };
    using F = const FlowCalls&;
    using C = const EngineCall&;

    on(10, [](F f, C call) {  // Quit
        f.s_.context->scriptState = scriptstate::kStopped;
        if (call.Int(0) != 0) {
            f.s_.setGameMode(kGameModeExitScreen);
        } else {
            f.s_.postQuit();
        }
    });
    on(12, [](F f, C call) {  // Random
        int32_t n = call.Int(0);
        return n == 0 ? 0 : f.s_.random->Next() % n;
    });
    on(13, [](F, C call) {  // CharCode
        std::string_view text = call.Text(0);
        int32_t index = call.Int(1);
        if (index < 0 || static_cast<size_t>(index) >= text.size()) return 0;
        return static_cast<int32_t>(static_cast<uint8_t>(text[static_cast<size_t>(index)]));
    });
    on(15, [](F f, C call) {  // Wait
        if (f.Replaying()) return;
        ScriptContext& context = *f.s_.context;
        context.waitFrames = units::TimeToFrames(call.Int(0));
        context.waitKind = call.Int(1);
        context.scriptState = context.waitFrames <= 0 ? scriptstate::kAdvanceInput : scriptstate::kFrames;
    });
    on(24, [](F f, C call) { f.Record().saveSceneNumber = call.Int(0); });
    on(28, [](F f, C call) { f.SetCalendarDate(call.Int(0), call.Int(1)); });
    on(34, [](F f, C call) { StoreText(f.Record().slotDescription, call.Text(0)); });
    on(35, [](F f, C call) { StoreText(f.Record().chapterTitle, call.Text(0)); });
    on(37, [](F f, C) {  // StopReplay
        if (f.Replaying()) {
            f.s_.context->replayMode = false;
            f.s_.context->slotCode = -3;
        }
    });
    on(38, [](F f, C) { f.Record().skipLabelSet = 0; });
    on(39, [](F f, C call) {  // SetSkipLabel
        f.Record().skipLabelSet = 1;
        f.Record().skipLabelEntry = call.Int(0);
        f.Record().skipLabelWithCancel = call.Int(1);
    });
    on(40, [](F f, C) { f.Record().skipForbidden = 0; });
    on(41, [](F f, C) { f.Record().skipForbidden = 1; });
    on(51, [](F f, C) { f.Record().facesHidden = 0; });
    on(52, [](F f, C) { f.Record().facesHidden = 1; });
    on(318, [](F f, C call) {  // SetGameVariable
        if (int32_t* variable = f.GameVariable(call.Int(0))) *variable = call.Int(1);
    });
    on(319, [](F f, C call) {  // GetGameVariable
        const int32_t* variable = f.GameVariable(call.Int(0));
        return variable != nullptr ? *variable : 0;
    });
    on(330, [](F f, C call) { f.JumpScript(call.Text(0), call.Int(1), ParametersFrom(call, 2)); });
    on(332, [](F f, C call) {  // JumpEntry
        f.GoToEntry(call.Int(0));
        f.s_.mainRunner->BindParameters(call.Int(0), ParametersFrom(call, 1));
    });
    on(333, [](F f, C call) { f.CallScript(call); });
    on(334, [](F f, C call) { f.CallEntry(call); });
    on(335, [](F f, C) { f.ReturnFromCall(); });
    on(336, [](F f, C call) { f.Record().messageTextValue = call.Int(0); });
    on(360, [](F f, C call) { f.Record().scriptValues[0] = call.Int(0); });
    on(361, [](F f, C call) { f.Record().scriptValues[1] = call.Int(0); });
}

}  // namespace kovra
