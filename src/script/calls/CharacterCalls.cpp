/*
 * Carries out the standing-character engine calls 260 to 310 over a CharacterCast, the stage and
 * the script context. Each call writes the position's record in the game state first. When the
 * context is replaying it stops there; otherwise it also changes the live CStand. Calls that wait
 * set the context's script state, wait kind and wait object through Wait, and CharacterWaitOver
 * later reads those three to decide when the script goes on. The query calls answer from the
 * record or from the live character, which is rebuilt from the record during a replay.
 */
#include "script/calls/CharacterCalls.h"

#include <algorithm>
#include <memory>

#include "scene/CStand.h"
#include "scene/SceneStage.h"
#include "script/ScriptContext.h"
#include "script/UnitConversions.h"
#include "script/calls/CallRegistration.h"
#include "script/calls/CharacterActions.h"
#include "script/calls/CharacterCast.h"
#include "script/calls/ScreenHidden.h"

namespace kovra {

namespace {

/// The channel each wait kind 1..13 waits for.
constexpr ActionChannel kWaitChannels[] = {
    ActionChannel::Position, ActionChannel::Scale,      ActionChannel::RotateZ,
    ActionChannel::SpinZ,    ActionChannel::RotateXY,   ActionChannel::SpinXY,
    ActionChannel::Quake,    ActionChannel::WaveA,      ActionChannel::WaveB,
    ActionChannel::WaveJitter, ActionChannel::Blur,     ActionChannel::Trail,
    ActionChannel::Fade};
// Wait calls 288 to 301 use kinds 0..13. Kind k above 0 reads kWaitChannels[k - 1], and
// CharacterWaitOver lets any other kind through at once.
constexpr int32_t kWaitKinds = 14;  // 0 all, then one per channel above

// Holds its services by value, and every method is const, changing shared state only through the
// held pointers. This lets one shared instance serve all the registered handlers.
class CharacterCalls {
public:
    explicit CharacterCalls(const CharacterCallServices& services) : s_(services) {}

    GameStateRecord& Record() const { return *s_.context->record; }
    // Has no bounds check; each caller shown checks the position with Valid first, or through
    // Queried or Live.
    CharacterRecord& At(int32_t position) const { return Record().characters[position]; }
    bool Replaying() const { return s_.context->replayMode; }
    CharacterCast& Cast() const { return *s_.cast; }
    CStand* Live(int32_t position) const { return Cast().Live(position); }
    static bool Valid(int32_t position) { return CharacterCast::ValidPosition(position); }

    /// The player cannot see the scene: fades would play unseen.
    bool Hidden() const { return ScreenHidden(*s_.stage); }
    /// A transition holds the scene in place of its objects.
    bool TransitionActive() const {
        // A transition that has been deleted counts as none.
        return s_.stage->activeTransition && !s_.stage->activeTransition->IsDeleted();
    }

    // Sets the three fields that CharacterWaitOver reads. If a call waits more than once, the last
    // Wait wins.
    void Wait(int32_t kind, int32_t position) const {
        s_.context->scriptState = scriptstate::kCharacter;
        s_.context->waitKind = kind;
        s_.context->waitObject = position;
    }

    void FollowFace(int32_t picture) const {
        // The callback stays empty until the message windows fill it in.
        if (s_.followFace) s_.followFace(picture);
    }

    /// The record of a position shown anew (alpha 256) or placed (alpha 0); a position in use
    /// keeps its values and takes the colour only when one is given.
    void RecordShown(int32_t position, int32_t picture, int32_t alpha, const ColourEffect& colour,
                     bool placed) const {
        CharacterRecord& r = At(position);
        // A negative number marks an empty position. Only then is the record reset to defaults,
        // with scale 256 on both axes, and given the passed alpha.
        const bool fresh = r.number < 0;
        if (fresh) {
            r = CharacterRecord{};
            r.alpha = alpha;
            r.scale[0] = r.scale[1] = 256;
            r.drawingFlag = 128;
        }
        r.number = picture;
        // For a position in use, an effect of 0 keeps the recorded colour. For example, a show
        // with effect 0 over a tinted character keeps its tint.
        if (fresh || colour.effect != 0) {
            r.creationMode = colour.effect;
            r.creationValues[0] = colour.red;
            r.creationValues[1] = colour.green;
            r.creationValues[2] = colour.blue;
        }
        // A placed character is invisible in play; a save made now must restore it so.
        if (placed) {
            r.alpha = 0;
            r.drawingFlag = 128;
        }
    }

    void ShowCharacter(const EngineCall& call) const {
        const int32_t picture = call.Int(0), position = call.Int(1);
        if (!Valid(position)) return;
        // The arguments are 0 picture, 1 position, 2 entrance, 3 time, 4 no-wait switch, and 5..8
        // the colour effect.
        const ColourEffect colour{call.Int(5), call.Int(6), call.Int(7), call.Int(8)};
        RecordShown(position, picture, 256, colour, false);
        if (Replaying()) return;

        // Showing a character ends any running transition.
        if (CObject* transition = s_.stage->activeTransition.Get()) transition->Release();
        s_.stage->activeTransition.Reset();
        // Off stage or unseen, the old character goes at once and the new one appears with no
        // entrance and 0 frames, and nothing waits.
        if (Hidden() || stage::OffStage(position)) {
            if (CStand* old = Live(position)) old->Release();
            Cast().Show(position, picture, 0, 0, colour);
        } else {
            // Over a live character the picture changes in place over the converted time; the
            // entrance argument is used only for a new character.
            const int32_t frames = units::TimeToFrames(call.Int(3));
            if (CStand* stand = Live(position)) {
                // The live picture takes the recorded colour, so play and a restore agree.
                stand->ChangeRow(picture, frames, RecordedEffect(At(position)));
            } else {
                Cast().Show(position, picture, call.Int(2), frames, colour);
            }
            // Kind 0 waits until all of the character's actions are over.
            if (call.Int(4) == 0) Wait(0, position);
        }
        // Runs on every non-replay path, the hidden and off-stage ones included.
        FollowFace(picture);
    }

    void HideCharacter(const EngineCall& call) const {
        const int32_t target = call.Int(0), exit = call.Int(1);
        const int32_t frames = units::TimeToFrames(call.Int(2));
        const bool noWait = call.Int(3) != 0;
        // A negative target means every position; any other invalid target ignores the call.
        if (target >= 0 && !Valid(target)) return;
        const int32_t first = target < 0 ? 0 : target;
        const int32_t last = target < 0 ? stage::kPositions - 1 : target;
        // The records empty before the replay check, so a replay ends with the same records as
        // play.
        for (int32_t p = first; p <= last; ++p) At(p).number = -1;
        if (Replaying()) {
            for (int32_t p = first; p <= last; ++p) {
                if (CStand* stand = Live(p)) stand->Release();
            }
            return;
        }
        // While the scene is hidden or held by a transition, characters go at once and nothing
        // waits.
        const bool atOnce = Hidden() || TransitionActive();
        bool waitChosen = false;
        // With every position targeted, the wait object is set to -1 first. The loop sets it again
        // only when an exit is waited for.
        if (target < 0) s_.context->waitObject = -1;
        for (int32_t p = first; p <= last; ++p) {
            CStand* stand = Live(p);
            if (!stand) continue;
            if (atOnce) {
                stand->Release();
                continue;
            }
            stand->ExitStand(exit, frames);
            // The script waits for the first character that fades out.
            if (noWait || waitChosen) {
                // Characters not waited for are dropped from their holder as they exit. The one
                // that is waited for stays held, so CharacterWaitOver can find it by position.
                Cast().Forget(p);
            } else {
                waitChosen = true;
                Wait(0, p);
            }
        }
    }

    void ShiftCharacter(const EngineCall& call) const {
        const int32_t from = call.Int(0), to = call.Int(1);
        // A shift onto itself would empty the record and strand the character.
        if (!Valid(from) || !Valid(to) || from == to) return;
        // A shift off stage keeps no record at the target. A shift onto the stage gives the target
        // a copy of the source record.
        if (stage::OffStage(to)) {
            At(to).number = -1;
        } else {
            At(to) = At(from);
        }
        // The source empties in both cases, before the replay check.
        At(from).number = -1;
        CStand* stand = Live(from);
        if (Replaying() || !stand) return;

        // The character already there leaves: nothing could reach it any more.
        if (CStand* occupant = Live(to)) occupant->Release();
        // When unseen, the move happens at once: a new character is rebuilt at the target from the
        // copied record, and the moving one is released.
        if (Hidden()) {
            if (!stage::OffStage(to)) Cast().Restore(to, At(to));
            stand->Release();
            Cast().Forget(from);
            return;
        }
        // The whole argument counts, with no curve and no one-frame rule.
        const int64_t frames =
            std::clamp<int64_t>(int64_t{call.Int(2)} * 3 / 5, 0, INT32_MAX);
        stand->MoveToPosition(to, static_cast<int32_t>(frames));
        // The moving stand is held at its target and its old holder forgotten. Wait kind 1 then
        // waits on the Position channel of that stand.
        Cast().Hold(to, stand);
        Cast().Forget(from);
        if (call.Int(3) == 0) Wait(1, to);
    }

    /// Hop (263), dip (264) and shake (265).
    void Motion(const EngineCall& call, void (CStand::*motion)()) const {
        // Live returns null for an invalid position, so no separate check is needed. These motions
        // write no record and do nothing while replaying.
        CStand* stand = Live(call.Int(0));
        if (Replaying() || !stand) return;
        (stand->*motion)();
        if (call.Int(1) == 0) Wait(0, call.Int(0));
    }

    void PlaceCharacter(const EngineCall& call) const {
        const int32_t picture = call.Int(0), position = call.Int(1);
        if (!Valid(position)) return;
        // The arguments are 0 picture, 1 position and 2..5 the colour effect; placing takes no
        // time or wait.
        const ColourEffect colour{call.Int(2), call.Int(3), call.Int(4), call.Int(5)};
        RecordShown(position, picture, 0, colour, true);
        if (Replaying()) return;
        CStand* stand = Live(position);
        if (stand) {
            // The existing character is released with ReleaseWhenIdle. A new one is built in its
            // place from the record, which now holds alpha 0.
            stand->ReleaseWhenIdle();
            stand = Cast().Restore(position, At(position));
        } else {
            stand = Cast().Show(position, picture, 0, 0, colour);
        }
        if (stand) {
            // Flag 128 and alpha 0 match what RecordShown wrote for a placed character.
            stand->SetDrawFlags(128);
            stand->SetAlpha(0);
        }
        FollowFace(picture);
    }

    void RemoveCharacter(const EngineCall& call) const {
        const int32_t target = call.Int(0);
        // A non-zero argument 1 lets each character finish its actions before it goes. While
        // replaying, characters always go at once.
        const bool afterActions = call.Int(1) != 0;
        if (target >= 0 && !Valid(target)) return;
        const int32_t first = target < 0 ? 0 : target;
        const int32_t last = target < 0 ? stage::kPositions - 1 : target;
        for (int32_t p = first; p <= last; ++p) {
            At(p).number = -1;
            CStand* stand = Live(p);
            if (!stand) continue;
            if (afterActions && !Replaying()) {
                stand->ReleaseWhenIdle();
                // The holder is forgotten at once, so the position is free for a new character
                // while the old one finishes.
                Cast().Forget(p);
            } else {
                stand->Release();
            }
        }
    }

    void Action(const EngineCall& call, const CharacterAction& action) const {
        const int32_t position = call.Int(0);
        if (!Valid(position)) return;
        // The record is written even while replaying; only the live part is skipped.
        const ActionCommand command = action.apply(call, At(position));
        CStand* stand = Live(position);
        if (Replaying() || !stand) return;
        const bool queued = call.Int(action.queueArgument) != 0;
        // Moves go through SetStandOffset with x, y, frames and curve taken from the command, and
        // the queue switch is passed through as it is.
        if (command.type == action::kMove) {
            stand->SetStandOffset(command.p[2], command.p[3], command.p[0], command.p[1], queued);
        } else if (queued) {
            stand->Enqueue(command);
        } else {
            stand->ApplyQueueNow();
            stand->Execute(command);
        }
        // Entries with waitArgument -1 never wait. For example, RotateCharacter {271, 3, 4, 3}
        // waits on kind 3, the RotateZ channel, when argument 4 is non-zero.
        if (action.waitArgument >= 0 && call.Int(action.waitArgument) != 0) {
            Wait(action.waitKind, position);
        }
    }

    void WaitCharacter(const EngineCall& call, int32_t kind) const {
        if (Replaying()) return;
        const int32_t position = call.Int(0);
        // When argument 1 is zero, the script waits now. When it is non-zero, a wait command of
        // that kind goes onto the stand's queue instead, and nothing is queued without a live
        // character.
        if (call.Int(1) == 0) {
            Wait(kind, position);
            return;
        }
        if (CStand* stand = Live(position)) {
            // Kind 0 becomes kWaitIdle, and kind k becomes kWaitChannel plus the channel's value.
            // For example, kind 2 adds ActionChannel::Scale.
            const int32_t type =
                kind == 0 ? action::kWaitIdle
                          : action::kWaitChannel + static_cast<int32_t>(kWaitChannels[kind - 1]);
            stand->Enqueue(MakeCommand(type, {}));
        }
    }

    /// The live character, rebuilt from its record first while replaying so that the queries
    /// answer as in play.
    CStand* Queried(int32_t position) const {
        CStand* stand = Live(position);
        // Live characters are not made during a replay, so a query then rebuilds one from a
        // non-empty record, and Show holds it.
        if (!stand && Replaying() && Valid(position) && At(position).number >= 0) {
            stand = Cast().Restore(position, At(position));
        }
        return stand;
    }

    // Copied at construction, so later changes to the caller's services struct do not reach the
    // handlers.
    const CharacterCallServices s_;
};

}  // namespace

void RegisterCharacterCalls(EngineCallDispatcher& dispatcher, const CharacterCallServices& services) {
    // One shared CharacterCalls instance serves every handler registered below.
    const auto on = CallRegistrar(dispatcher, std::make_shared<const CharacterCalls>(services));
    using K = const CharacterCalls&;
    using C = const EngineCall&;
    on(260, [](K k, C call) { k.ShowCharacter(call); });
    on(261, [](K k, C call) { k.HideCharacter(call); });
    on(262, [](K k, C call) { k.ShiftCharacter(call); });
    on(263, [](K k, C call) { k.Motion(call, &CStand::HopStand); });
    on(264, [](K k, C call) { k.Motion(call, &CStand::NodStand); });
    on(265, [](K k, C call) { k.Motion(call, &CStand::ShiverStand); });
    on(266, [](K k, C call) { k.PlaceCharacter(call); });
    on(267, [](K k, C call) { k.RemoveCharacter(call); });
    for (const CharacterAction& action : CharacterActions()) {
        // The reference points into the static action table, so it stays valid as long as the
        // handler does.
        on(action.number, [&action](K k, C call) { k.Action(call, action); });
    }
    for (int32_t kind = 0; kind < kWaitKinds; ++kind) {
        // Registers calls 288..301, one per wait kind.
        on(288 + static_cast<uint32_t>(kind), [kind](K k, C call) { k.WaitCharacter(call, kind); });
    }
    // The recorded offset, for a character on stage.
    on(302, [](K k, C call) { return k.Queried(call.Int(0)) ? k.At(call.Int(0)).position[0] : 0; });
    // Both offset queries answer 0 when no character stands at the position, even if a value is
    // recorded.
    on(303, [](K k, C call) { return k.Queried(call.Int(0)) ? k.At(call.Int(0)).position[1] : 0; });
    // Registers a query call that answers 0 without a character, and otherwise the given value
    // read from the live one.
    const auto query = [&on](uint32_t number, int32_t (*answer)(const CStand&)) {
        on(number, [answer](K k, C call) {
            const CStand* stand = k.Queried(call.Int(0));
            return stand ? answer(*stand) : 0;
        });
    };
    query(304, [](const CStand& s) { return static_cast<int32_t>(s.GetX()); });
    query(305, [](const CStand& s) { return static_cast<int32_t>(s.GetY()); });
    query(306, [](const CStand& s) { return s.DrawOffsetX(); });
    query(307, [](const CStand& s) { return s.DrawOffsetY(); });
    query(308, [](const CStand& s) { return static_cast<int32_t>(s.GetWidth()); });
    query(309, [](const CStand& s) { return static_cast<int32_t>(s.GetHeight()); });
    // Answers from the record alone, so it needs no live character and gives the same result while
    // replaying.
    on(310, [](K k, C call) {  // CharacterExists
        return CharacterCast::ValidPosition(call.Int(0)) && k.At(call.Int(0)).number >= 0 ? 1 : 0;
    });
}

// Reads the wait object set by Wait; an invalid position yields no character and so ends the wait.
bool CharacterWaitOver(const ScriptContext& script, const CharacterCast& cast) {
    const CStand* stand = cast.Live(script.waitObject);
    const int32_t kind = script.waitKind;
    // The wait ends at once with no character or with a kind outside 0..13.
    if (!stand || kind < 0 || kind >= kWaitKinds) return true;
    if (kind == 0) return !stand->IsBusy();
    // For example, kind 7 checks kWaitChannels[6], the Quake channel.
    return stand->ChannelFinished(kWaitChannels[kind - 1]);
}

}  // namespace kovra
