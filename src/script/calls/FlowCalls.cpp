/*
 * Registers the engine calls that steer play rather than drawing, each as a lambda on one shared
 * const FlowCalls that reaches the script context, game record, main runner, scheduler and game
 * controller through the pointers of its services. Many calls only write the game state record,
 * while those that act on the screen, sound or timing check the replay flag first, so running
 * ahead stays silent. Jumps, calls and returns move the main runner between entries and script
 * images. A call pushes a frame holding the caller's entry, block, image name and variables, and
 * the return pops that frame and resumes the caller just after the call.
 */
#include "script/calls/FlowCalls.h"

#include <array>
#include <ctime>
#include <cstring>
#include <memory>
#include <type_traits>

#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "fs/CFile.h"
#include "fs/CPack.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "script/CScript.h"
#include "script/PersistentScriptData.h"
#include "script/ScriptContext.h"
#include "script/ScriptScheduler.h"
#include "script/UnitConversions.h"
#include "script/calls/CallRegistration.h"
#include "script/calls/GameControl.h"
#include "script/calls/ScriptTextFormat.h"

namespace kovra {
namespace {

// Table numbers in the system definition: the scene list, the scene value table and the picture
// list.
constexpr int kSceneTable = 16;
constexpr int kSceneValueTable = 17;
constexpr int kPictureTable = 0;
// A callDepth below 0 means no frame is pushed; it reaches at most 15, indexing frames 0 to 15.
constexpr int32_t kMaxCallDepth = 15;
constexpr size_t kFormattedTextBytes = 1023;  // a 1024-byte buffer with its end byte

using Parameters = std::array<int32_t, kFunctionParameters>;

// Reads kFunctionParameters integer arguments starting at argument `first`. CallScript starts at
// 2, after the image and the entry; CallEntry starts at 1, after the entry.
Parameters ParametersFrom(const EngineCall& call, int first) {
    Parameters parameters{};
    for (int i = 0; i < kFunctionParameters; ++i) parameters[static_cast<size_t>(i)] = call.Int(first + i);
    return parameters;
}

// Every method is const and changes state only through the pointers in its services, so one shared
// const instance serves all registered calls.
class FlowCalls {
public:
    explicit FlowCalls(const FlowCallServices& services) : s_(services) {}

    GameStateRecord& Record() const { return *s_.context->record; }
    bool Replaying() const { return s_.context->replayMode; }
    GameControl& Control() const { return *s_.control; }

    // Null outside 0 to kGameVariables-1; callers then skip the write, or return 0 for a read.
    int32_t* GameVariable(int32_t number) const {
        if (number < 0 || number >= GameStateRecord::kGameVariables) return nullptr;
        return &Record().gameVariables[number];
    }

    // The eight parameters also go to the game variables the definition names for them; a
    // parameter left to its default stores 0.
    void StoreParameterVariables(const Parameters& parameters) const {
        for (int i = 0; i < kFunctionParameters; ++i) {
            int32_t value = parameters[static_cast<size_t>(i)];
            // Definition item kFirstParameterVariable + i holds the variable number for parameter
            // i; a number outside the game variables skips that parameter.
            if (int32_t* variable = GameVariable(s_.definition->Int(sysitem::kFirstParameterVariable + i))) {
                *variable = value == kOmittedArgument ? 0 : value;
            }
        }
    }

    bool GoToEntry(int32_t entry) const {
        // The record's current entry changes only when the runner accepted the entry, so a
        // rejected jump leaves it as it was.
        if (!s_.mainRunner->GoToEntry(entry)) return false;
        Record().currentEntry = entry;
        return true;
    }

    // `image` may live in the string table of the image being replaced: it is copied first.
    void JumpScript(std::string image, int32_t entry, const Parameters& parameters) const {
        // Persistent data is saved from the runner before the scheduler starts the new image. The
        // parameters are bound afterwards, to the entry just started.
        s_.scriptData->SaveAll(*s_.mainRunner);
        s_.scheduler->StartScript(std::move(image), entry);
        s_.mainRunner->BindParameters(entry, parameters);
    }

    // Pushes a call frame; false when all sixteen are in use.
    CallFrame* PushFrame() const {
        // With callDepth at 14 the push takes frame 15; at 15 it refuses. The frame is zeroed and
        // given the caller's entry and current block, which ReturnFromCall restores.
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
        // Only a cross-image call stores the caller's image name; ReturnFromCall tells the two
        // kinds of frame apart by whether that name is empty.
        StoreText(frame->callerImage, TextOf(Record().currentScriptName));
        // Exported before the jump, so the frame keeps the caller's variables as they were at the
        // call.
        s_.mainRunner->ExportVariables(frame->callerVariables);
        Parameters parameters = ParametersFrom(call, 2);
        StoreParameterVariables(parameters);
        JumpScript(std::string(call.Text(0)), call.Int(1), parameters);
    }

    void CallEntry(const EngineCall& call) const {
        CallFrame* frame = PushFrame();
        if (frame == nullptr) return;
        Parameters parameters = ParametersFrom(call, 1);
        StoreParameterVariables(parameters);
        // A call inside the same image: the frame keeps no image name or variables, only the entry
        // and block.
        GoToEntry(call.Int(0));
        s_.mainRunner->BindParameters(call.Int(0), parameters);
    }

    void ReturnFromCall() const {
        if (Record().callDepth < 0) return;
        CallFrame& frame = Record().callFrames[Record().callDepth];
        // A frame with an image name came from CallScript: the caller's image is started again at
        // its entry, then its block and variables are restored. Otherwise only the entry and block
        // are restored.
        if (frame.callerImage[0] != '\0') {
            s_.scriptData->SaveAll(*s_.mainRunner);
            s_.scheduler->StartScript(std::string(TextOf(frame.callerImage)), frame.callerEntry);
            s_.mainRunner->GoToBlock(frame.callerBlock);
            s_.mainRunner->ImportVariables(frame.callerVariables);
        } else {
            GoToEntry(frame.callerEntry);
            s_.mainRunner->GoToBlock(frame.callerBlock);
        }
        std::memset(&frame, 0, sizeof frame);
        // Popped; once callDepth falls below 0, a further return does nothing.
        --Record().callDepth;
        // Resume right after the call that made the call, without making it again. This
        // return is itself a call, whose step advances once more when it is done.
        s_.mainRunner->AdvancePastCall();
        s_.mainRunner->BackUpOneInstruction();
    }

    void SetCalendarDate(int32_t month, int32_t day) const {
        static constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // `before` counts the days of the months ahead of `month`, with one more for month 2 when
        // definition item 33 is nonzero. With month 3, day 1 and items 32 and 33 both zero: before
        // = 31 + 28 = 59, and weekday = (1 + 0 + 59 - 1) % 7 = 3.
        int32_t before = 0;
        for (int32_t m = 1; m < month && m <= 12; ++m) {
            before += kMonthDays[m - 1] + (m == 2 && s_.definition->Int(33) != 0 ? 1 : 0);
        }
        Record().calendarMonth = month;
        Record().calendarDay = day;
        int32_t weekday = (day + s_.definition->Int(32) + before - 1) % 7;
        // A negative remainder is moved into 0 to 6 by adding 7.
        Record().calendarWeekday = weekday < 0 ? weekday + 7 : weekday;
    }

    const TableRow* Row(int table, int32_t row) const {
        const Table& rows = s_.definition->GetTable(table);
        if (row < 0 || static_cast<size_t>(row) >= rows.RowCount()) return nullptr;
        return &rows.rows[static_cast<size_t>(row)];
    }

    // Rows of the picture list start with a key: the first row with `key`, or with `last`
    // the last row of the run of rows that share it (the final row when there is none).
    int32_t FindPictureRow(int32_t key, bool last) const {
        const auto& rows = s_.definition->GetTable(kPictureTable).rows;
        // With keys 5, 7, 7, 9: key 7 gives row 1, or row 2 with `last`, and key 9 with `last`
        // gives row 3 through the final-row branch. A missing key gives 0, or the final row with
        // `last`.
        size_t i = 0;
        while (i < rows.size() && rows[i].Int(0) != key) ++i;
        if (!last) return i < rows.size() ? static_cast<int32_t>(i) : 0;
        while (i + 1 < rows.size() && rows[i + 1].Int(0) == key) ++i;
        if (i + 1 >= rows.size()) return static_cast<int32_t>(rows.size()) - 1;
        return static_cast<int32_t>(i);
    }

    // The persistent arrays by call: A, B, D, C, E in the order of the calls.
    int32_t* PersistentEntry(uint32_t number, int32_t index) const {
        // Calls come in pairs from 320, and (number - 320) / 2 picks the pair: 324 and 325 map to
        // pair 2 and so to persistent array 3. An index outside the array gives null.
        static constexpr int kArrayOfCall[5] = {0, 1, 3, 2, 4};
        std::vector<int32_t>* array = s_.settings->PersistentArray(kArrayOfCall[(number - 320) / 2]);
        if (array == nullptr || index < 0 || static_cast<size_t>(index) >= array->size()) return nullptr;
        return &(*array)[static_cast<size_t>(index)];
    }

    void GetLocalTime(const EngineCall& call) const {
        std::time_t now = std::time(nullptr);
        std::tm local = *std::localtime(&now);
        // The full year, the month 1 to 12, the day, hour, minute and second go to the game
        // variables named by arguments 0 to 5; an argument outside the game variables skips its
        // value.
        const int32_t values[6] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec};
        for (int i = 0; i < 6; ++i) {
            if (int32_t* variable = GameVariable(call.Int(i))) *variable = values[i];
        }
    }

    const FlowCallServices s_;
};

}  // namespace

void RegisterFlowCalls(EngineCallDispatcher& dispatcher, const FlowCallServices& services) {
    const auto on = CallRegistrar(dispatcher, std::make_shared<const FlowCalls>(services));
    using F = const FlowCalls&;
    using C = const EngineCall&;

    // The backlog and the choice history, which a new game also empties, are emptied by
    // their own parts.
    on(1, [](F f, C) {  // ResetGame
        f.Record().Reset();
        f.Control().ClearBacklog();
    });
    on(10, [](F f, C call) {  // Quit
        // The script stops under either way of ending. A nonzero argument goes through the exit
        // screen, while zero ends the message loop at once.
        f.s_.context->scriptState = scriptstate::kStopped;
        if (call.Int(0) != 0) {
            f.Control().ShowExitScreen();
        } else {
            f.Control().PostQuit();
        }
    });
    on(12, [](F f, C call) {  // Random
        int32_t n = call.Int(0);
        // A zero range returns 0 instead of dividing by zero.
        return n == 0 ? 0 : f.s_.random->Next() % n;
    });
    on(13, [](F, C call) {  // CharCode
        std::string_view text = call.Text(0);
        int32_t index = call.Int(1);
        // The byte at `index` is returned as 0 to 255; an index outside the text gives 0.
        if (index < 0 || static_cast<size_t>(index) >= text.size()) return 0;
        return static_cast<int32_t>(static_cast<uint8_t>(text[static_cast<size_t>(index)]));
    });
    on(15, [](F f, C call) {  // Wait
        // No wait while replaying, so running ahead does not pause; the automatic reading delay
        // restarts with the wait.
        if (f.Replaying()) return;
        f.s_.context->WaitFor(call.Int(0), call.Int(1));
        f.Control().ResetAutoReadCounter();
    });
    on(16, [](F f, C) {  // ShowLoadingIndicator
        if (!f.Replaying()) f.Control().ShowLoadingScreen();
    });
    on(24, [](F f, C call) { f.Record().saveSceneNumber = call.Int(0); });
    on(25, [](F f, C call) {  // GetSceneValue
        const TableRow* row = f.Row(kSceneValueTable, call.Int(0));
        int32_t column = call.Int(1);
        // Only columns 0 to 15 are read; an unknown row or column gives 0.
        return row != nullptr && column >= 0 && column < 16 ? row->Int(static_cast<size_t>(column)) : 0;
    });
    // The scene list's integers: speaker row, then ten values; the parameter is the third.
    on(26, [](F f, C call) {  // GetSceneParameter
        const TableRow* row = f.Row(kSceneTable, call.Int(0));
        return row != nullptr ? row->Int(2) : 0;
    });
    on(27, [](F f, C call) {  // GetSceneExtra
        const TableRow* row = f.Row(kSceneTable, call.Int(0));
        int32_t k = call.Int(1);
        // Extra k, from 0 to 7, is integer column 3 + k, after the parameter in column 2.
        return row != nullptr && k >= 0 && k < 8 ? row->Int(static_cast<size_t>(3 + k)) : 0;
    });
    on(28, [](F f, C call) { f.SetCalendarDate(call.Int(0), call.Int(1)); });
    on(34, [](F f, C call) { StoreText(f.Record().slotDescription, call.Text(0)); });
    on(35, [](F f, C call) { StoreText(f.Record().chapterTitle, call.Text(0)); });
    on(36, [](F f, C) { f.Control().StopAutoOrSkip(); });
    on(37, [](F f, C) {  // StopReplay
        if (f.Replaying()) {
            // Replay ends, and slot code -3 is stored, only when replay was on.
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
    on(42, [](F f, C) {  // RequestAutoSave
        // No automatic save is asked for while replaying or during a gallery replay.
        if (!f.Replaying() && !f.s_.context->galleryReplay.active) f.Control().RequestAutoSave();
    });
    on(43, [](F f, C call) { return f.FindPictureRow(call.Int(0), call.Int(1) != 0); });
    on(44, [](F f, C call) { f.GetLocalTime(call); });
    // The text is kept for the script's author: it goes to the log and to the state dump.
    on(48, [](F f, C call) {  // FormatText
        Parameters values = ParametersFrom(call, 1);
        // Capped at kFormattedTextBytes bytes; the text stays in the context after the call.
        f.s_.context->formattedText = FormatScriptText(call.Text(0), values, kFormattedTextBytes);
        log::Info("script: %s", log::Printable(f.s_.context->formattedText).c_str());
    });
    on(49, [](F f, C) { return f.s_.context->galleryReplay.OfEvent() ? 1 : 0; });
    on(50, [](F f, C) { return f.s_.context->galleryReplay.OfScene() ? 1 : 0; });
    on(31, [](F f, C call) {  // PlaySystemSound
        if (!f.Replaying()) f.Control().PlaySystemSound(call.Int(0));
    });
    on(32, [](F f, C call) {  // PlaySystemVoice
        if (!f.Replaying()) f.Control().PlaySystemVoice(call.Int(0));
    });
    on(51, [](F f, C) { f.Record().facesHidden = 0; });
    on(52, [](F f, C) { f.Record().facesHidden = 1; });
    on(56, [](F f, C) { return f.Control().IsSkipping() ? 1 : 0; });
    on(60, [](F f, C call) {  // FileExists
        CFile file;
        // Gives 1 when the archive has an entry of that name, and 0 when it has none or there is
        // no archive.
        return f.s_.archive != nullptr && file.OpenEntry(*f.s_.archive, call.Text(0)) ? 1 : 0;
    });
    on(61, [](F f, C call) {  // FileSize
        CFile file;
        if (f.s_.archive == nullptr || !file.OpenEntry(*f.s_.archive, call.Text(0))) return 0;
        // The entry's size is cut to 32 bits.
        return static_cast<int32_t>(file.Size());
    });
    on(318, [](F f, C call) {  // SetGameVariable
        if (int32_t* variable = f.GameVariable(call.Int(0))) *variable = call.Int(1);
    });
    on(319, [](F f, C call) {  // GetGameVariable
        const int32_t* variable = f.GameVariable(call.Int(0));
        return variable != nullptr ? *variable : 0;
    });
    // Calls 320 to 329 pair up: each even number sets an entry of one persistent array, and the
    // odd number after it reads that entry.
    for (uint32_t number = 320; number <= 328; number += 2) {
        on(number, [](F f, C call) {  // SetPersistentA .. E
            int32_t* entry = f.PersistentEntry(call.number, call.Int(0));
            // An unchanged value returns early, so the settings file is written only on a real
            // change, and only when argument 2 is nonzero.
            if (entry == nullptr || *entry == call.Int(1)) return;
            *entry = call.Int(1);
            if (call.Int(2) != 0) f.Control().WriteSettings();
        });
        on(number + 1, [](F f, C call) {  // GetPersistentA .. E
            // The getter passes number - 1, so it maps to the same array as its setter.
            const int32_t* entry = f.PersistentEntry(call.number - 1, call.Int(0));
            return entry != nullptr ? *entry : 0;
        });
    }
    // Jumps to image Text(0) at entry Int(1), with parameters from argument 2. No frame is pushed,
    // so a later return goes back to the last call, not here.
    on(330, [](F f, C call) { f.JumpScript(std::string(call.Text(0)), call.Int(1), ParametersFrom(call, 2)); });
    on(331, [](F f, C call) {  // JumpScene: the scene list names the image and entry
        const TableRow* row = f.Row(kSceneTable, call.Int(0));
        if (row == nullptr) return;
        // In the scene row, text column 3 names the image and integer column 1 the entry.
        f.JumpScript(std::string(row->Text(3)), row->Int(1), ParametersFrom(call, 1));
    });
    on(332, [](F f, C call) {  // JumpEntry
        f.GoToEntry(call.Int(0));
        // Stays in the current image and pushes no frame.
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
