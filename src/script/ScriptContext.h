#pragma once
// The engine-wide state of script scheduling, shared by the main runner and every object's
// runner: what the main script waits for, whether calls only record (replay), the game state
// record every call writes, and the persistent script data.

#include <cstdint>
#include <memory>
#include <string>

#include "script/GameStateRecord.h"
#include "script/ScriptState.h"
#include "script/UnitConversions.h"

namespace kovra {

/// A scene or event replay picked in the extra mode.
struct GalleryReplay {
    bool active = false;
    int32_t scene = -1;  // index of the replayed scene; -1 none
    int32_t event = -1;  // index of the replayed event; -1 none

    bool OfScene() const { return active && scene >= 0; }
    bool OfEvent() const { return active && event >= 0; }
};

struct ScriptContext {
    uint32_t scriptState = scriptstate::kRunning;
    /// While on, engine calls update the record only and create nothing visible.
    bool replayMode = false;
    GalleryReplay galleryReplay;

    int32_t waitKind = 0;    // also the early-release rule of a timed wait
    int32_t waitObject = 0;  // object slot of a wait; negative: every slot
    int32_t waitFrames = 0;  // frames left of a timed wait
    int32_t soundWait = 0;   // sound-effect channel awaited; negative: all
    int32_t musicWait = 0;   // <= 0: the fade-out; else a play position in 1/10 s
    int32_t slotCode = 0;    // result of loads and replays
    std::string formattedText;  // the script's last FormatText result (Shift-JIS)

    std::unique_ptr<GameStateRecord> record = std::make_unique<GameStateRecord>();

    ScriptContext() { record->Reset(); }

    /// The script waits `time` (hundredths of a second) or, when that is no frame at all,
    /// for a click; `earlyRelease` says what ends the timed wait sooner.
    void WaitFor(int32_t time, int32_t earlyRelease) {
        waitFrames = units::TimeToFrames(time);
        waitKind = earlyRelease;
        scriptState = waitFrames <= 0 ? scriptstate::kAdvanceInput : scriptstate::kFrames;
    }
};

}  // namespace kovra
