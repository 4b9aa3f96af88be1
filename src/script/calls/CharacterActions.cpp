/*
 * Builds the table of character action calls 268 to 287 that the character calls dispatch through.
 * Each entry's apply function first writes the call's arguments into the position's
 * CharacterRecord, in the units the record keeps. It then returns the ActionCommand for the live
 * character, so a save or a replay keeps the same end state that play reaches. Argument 0 is the
 * position, argument 1 the time, and argument 2 onward the values. The entry's numbers say which
 * later argument queues the command, which one asks for a wait, and of what kind.
 */
#include "script/calls/CharacterActions.h"

#include "script/GameStateRecord.h"
#include "script/UnitConversions.h"

namespace kovra {

namespace {

using C = const EngineCall&;
using R = CharacterRecord&;
using units::CentidegreesToAngle;
using units::DegreesToAngle;
using units::PercentToFixed;

/// The frames and the curve selector of the call's time argument (argument 1).
int32_t Frames(C call) { return units::TimeToFrames(call.Int(1)); }
// Both read argument 1. The pulse and swing entries pass Frames but send 0 in place of the curve.
int32_t Curve(C call) { return units::TimeCurveSelector(call.Int(1)); }

// Serves calls 278-281 and writes value arguments 2..4 into the given wave array of the record.
// waveMode is one field shared by waves A and B and the jitter, so the last of these calls sets
// the orientation that a restore gives all three.
ActionCommand Wave(C call, int32_t (&values)[3], R r, int32_t type, int32_t orientation) {
    for (int i = 0; i < 3; ++i) values[i] = call.Int(2 + i);
    r.waveMode = orientation;
    return MakeCommand(type, {Frames(call), Curve(call), orientation, values[0], values[1], values[2]});
}

// Serves calls 282 and 283. It works like Wave with two values, which are kept in waveJitter, and
// it also writes the orientation to the shared waveMode.
ActionCommand Jitter(C call, R r, int32_t orientation) {
    r.waveJitter[0] = call.Int(2);
    r.waveJitter[1] = call.Int(3);
    r.waveMode = orientation;
    return MakeCommand(action::kWaveJitter,
                       {Frames(call), Curve(call), orientation, call.Int(2), call.Int(3)});
}

// Each entry holds the call number, the queue argument, the wait argument (-1 when the call cannot
// wait) and the wait kind. For MoveCharacter {268, 4, 5, 1}, a non-zero argument 4 queues the move
// and a non-zero argument 5 waits. Kind 1 waits on the Position channel, the first of the wait
// channels.
constexpr CharacterAction kActions[] = {
    {268, 4, 5, 1,  // MoveCharacter: the offset from the stage point
     [](C call, R r) {
         r.position[0] = call.Int(2);
         r.position[1] = call.Int(3);
         return MakeCommand(action::kMove, {Frames(call), Curve(call), call.Int(2), call.Int(3)});
     }},
    {269, 4, 5, 2,  // ScaleCharacter
     [](C call, R r) {
         r.scale[0] = PercentToFixed(call.Int(2));
         r.scale[1] = PercentToFixed(call.Int(3));
         return MakeCommand(action::kScale, {Frames(call), Curve(call), r.scale[0], r.scale[1]});
     }},
    {270, 6, -1, 0,  // PulseCharacterScale: x from, x to, y from, y to
     [](C call, R r) {
         // The command takes x from, x to, y from, y to. The record keeps x from, y from, x to, y
         // to, so the slots below swap the middle pair, and Restore swaps them back.
         const int32_t a[4] = {PercentToFixed(call.Int(2)), PercentToFixed(call.Int(3)),
                               PercentToFixed(call.Int(4)), PercentToFixed(call.Int(5))};
         // The raw time argument is kept as the pulse period in script time. Restore converts it
         // to frames and restarts the pulse only when it is non-zero.
         r.scalePulse[0] = call.Int(1);
         r.scalePulse[1] = a[0];
         r.scalePulse[3] = a[1];
         r.scalePulse[2] = a[2];
         r.scalePulse[4] = a[3];
         return MakeCommand(action::kScalePulse, {Frames(call), 0, a[0], a[1], a[2], a[3]});
     }},
    {271, 3, 4, 3,  // RotateCharacter
     [](C call, R r) {
         r.rotateZ = DegreesToAngle(call.Int(2));
         // A fixed angle ends any spin, so a restore does not start the spin again.
         r.spinZ = 0;
         return MakeCommand(action::kRotate, {Frames(call), Curve(call), r.rotateZ});
     }},
    {272, 3, 4, 4,  // SpinCharacter
     [](C call, R r) {
         r.spinZ = CentidegreesToAngle(call.Int(2));
         return MakeCommand(action::kSpin, {Frames(call), Curve(call), r.spinZ});
     }},
    {273, 4, -1, 0,  // SwingCharacter
     [](C call, R r) {
         // swing[0] keeps the period in script time. A period of 0 means no running swing, and
         // Restore then leaves the swing out.
         r.swing[0] = call.Int(1);
         r.swing[1] = DegreesToAngle(call.Int(2));
         r.swing[2] = DegreesToAngle(call.Int(3));
         return MakeCommand(action::kSwing, {Frames(call), 0, r.swing[1], r.swing[2]});
     }},
    {274, 4, 5, 5,  // RotateCharacterXY
     [](C call, R r) {
         r.rotateXY[0] = DegreesToAngle(call.Int(2));
         r.rotateXY[1] = DegreesToAngle(call.Int(3));
         // A fixed pair of angles ends both spins in the record, as RotateCharacter does for the Z
         // axis.
         r.spinXY[0] = r.spinXY[1] = 0;
         return MakeCommand(action::kRotateXY,
                            {Frames(call), Curve(call), r.rotateXY[0], r.rotateXY[1]});
     }},
    {275, 4, 5, 6,  // SpinCharacterXY
     [](C call, R r) {
         r.spinXY[0] = CentidegreesToAngle(call.Int(2));
         r.spinXY[1] = CentidegreesToAngle(call.Int(3));
         return MakeCommand(action::kSpinXY, {Frames(call), Curve(call), r.spinXY[0], r.spinXY[1]});
     }},
    {276, 6, -1, 0,  // SwingCharacterXY
     [](C call, R r) {
         r.swing2[0] = call.Int(1);
         for (int i = 0; i < 4; ++i) r.swing2[i + 1] = DegreesToAngle(call.Int(2 + i));
         return MakeCommand(action::kSwingXY, {Frames(call), 0, r.swing2[1], r.swing2[2],
                                               r.swing2[3], r.swing2[4]});
     }},
    {277, 5, 6, 7,  // QuakeCharacter: a quake that dies away ends at amplitude 0
     [](C call, R r) {
         const int32_t period = units::TimeToFrames(call.Int(4));
         // A non-zero argument 1 is a quake that dies away, so only quake[1] is zeroed and a
         // restore shows it ended. Otherwise the record keeps both values and the period, which is
         // already in frames, unlike the pulse periods.
         if (call.Int(1) != 0) {
             r.quake[1] = 0;
         } else {
             r.quake[0] = call.Int(2);
             r.quake[1] = call.Int(3);
             r.quake[2] = period;
         }
         // The live command always gets the call's values; the two cases differ only in the
         // record.
         return MakeCommand(action::kQuake, {Frames(call), 0, call.Int(2), call.Int(3), period});
     }},
    {278, 5, 6, 8, [](C call, R r) { return Wave(call, r.waveA, r, action::kWaveA, 0); }},
    {279, 5, 6, 8, [](C call, R r) { return Wave(call, r.waveA, r, action::kWaveA, 1); }},
    {280, 5, 6, 9, [](C call, R r) { return Wave(call, r.waveB, r, action::kWaveB, 0); }},
    {281, 5, 6, 9, [](C call, R r) { return Wave(call, r.waveB, r, action::kWaveB, 1); }},
    {282, 4, 5, 10, [](C call, R r) { return Jitter(call, r, 0); }},
    {283, 4, 5, 10, [](C call, R r) { return Jitter(call, r, 1); }},
    {284, 6, 7, 11,  // BlurCharacter: type, opacity, distance, copies
     [](C call, R r) {
         r.blur[0] = call.Int(2);
         r.blur[1] = PercentToFixed(call.Int(3));
         r.blur[2] = call.Int(4);
         r.blur[3] = call.Int(5);
         return MakeCommand(action::kBlur, {Frames(call), Curve(call), r.blur[0], r.blur[1],
                                            r.blur[2], r.blur[3]});
     }},
    {285, 9, 10, 12,  // CharacterTrail
     [](C call, R r) {
         r.trail[0] = call.Int(2);  // interval
         r.trail[1] = call.Int(3);  // priority offset
         r.trail[4] = call.Int(4);  // fade command
         // The index argument is turned into a drawing flag, as BlendCharacter does.
         r.trail[2] = units::DrawingFlagFromIndex(call.Int(5));
         r.trail[3] = PercentToFixed(call.Int(6));
         r.trail[5] = PercentToFixed(call.Int(7));
         r.trail[6] = PercentToFixed(call.Int(8));
         // The command takes the trail values in argument order (slot 4 before slot 2), which
         // differs from the record's slot order. Restore rebuilds the command in this same order.
         return MakeCommand(action::kTrail, {Frames(call), Curve(call), r.trail[0], r.trail[1],
                                             r.trail[4], r.trail[2], r.trail[3], r.trail[5],
                                             r.trail[6]});
     }},
    {286, 4, 5, 13,  // BlendCharacter
     [](C call, R r) {
         r.drawingFlag = units::DrawingFlagFromIndex(call.Int(2));
         r.alpha = PercentToFixed(call.Int(3));
         // A new blend ends any opacity pulse in the record, so a restore keeps the fixed opacity.
         r.alphaPulse[0] = 0;
         return MakeCommand(action::kFade, {Frames(call), Curve(call), r.drawingFlag, r.alpha});
     }},
    {287, 4, -1, 0,  // PulseCharacterAlpha
     [](C call, R r) {
         // The period is kept in script time, and a value of 0 keeps the pulse out of a restore.
         r.alphaPulse[0] = call.Int(1);
         r.alphaPulse[1] = PercentToFixed(call.Int(2));
         r.alphaPulse[2] = PercentToFixed(call.Int(3));
         return MakeCommand(action::kAlphaPulse, {Frames(call), 0, r.alphaPulse[1], r.alphaPulse[2]});
     }},
};

}  // namespace

// The table has static storage, so the span and any reference into it stay valid for the whole
// run.
std::span<const CharacterAction> CharacterActions() {
    return kActions;
}

}  // namespace kovra
