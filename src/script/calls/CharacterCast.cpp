/*
 * Keeps one ObjectHolder per stage position for the live CStand there, and rebuilds characters
 * from their records. Show creates a stand through the object manager and holds it, and Live turns
 * a holder back into a stand unless it is empty or deleted. Restore uses Show, then executes one
 * command per channel with zero frames, so every animated value lands at its recorded end.
 * FollowFace brings the characters of a face's group to a new row through ChangeRow, or through
 * Restore while the screen is hidden.
 */
#include "script/calls/CharacterCast.h"

#include <memory>

#include "data/DefinitionTable.h"
#include "scene/CObjectManager.h"
#include "script/GameStateRecord.h"
#include "script/UnitConversions.h"

namespace kovra {

ColourEffect RecordedEffect(const CharacterRecord& record) {
    return {record.creationMode, record.creationValues[0], record.creationValues[1],
            record.creationValues[2]};
}

CharacterCast::CharacterCast(CObjectManager& objects, const StandServices& services)
    : objects_(objects), services_(services) {}

CStand* CharacterCast::Live(int32_t position) const {
    if (!ValidPosition(position)) return nullptr;
    CObject* object = holders_[static_cast<size_t>(position)].Get();
    // A deleted object counts as no character, so callers never act on one that has been released.
    if (!object || object->IsDeleted()) return nullptr;
    return static_cast<CStand*>(object);
}

void CharacterCast::Hold(int32_t position, CStand* stand) {
    if (ValidPosition(position)) holders_[static_cast<size_t>(position)] = stand;
}

CStand* CharacterCast::Show(int32_t position, int32_t row, int32_t entrance, int32_t frames,
                            const ColourEffect& effect) {
    if (!ValidPosition(position)) return nullptr;
    // The object manager takes ownership, and the cast keeps only a holder.
    CStand* stand = objects_.AddObject(std::make_unique<CStand>(
        objects_, services_, position, row, entrance, frames, effect));
    Hold(position, stand);
    // Returned through Live, so a stand that released itself while being made gives null.
    return Live(position);
}

void CharacterCast::FinishChangeRows() {
    for (int32_t position = 0; position < stage::kPositions; ++position) {
        if (CStand* stand = Live(position)) stand->FinishChangeRow();
    }
}

void CharacterCast::FollowFace(int32_t face, CharacterRecord* records, bool screenHidden) {
    constexpr int32_t kCrossFadeFrames = 12;
    // A face with no group changes nothing.
    const std::optional<int32_t> group = FaceGroup(services_.faces, face);
    if (!group) return;
    for (int32_t position = 0; position < stage::kPositions; ++position) {
        CStand* stand = Live(position);
        CharacterRecord& record = records[position];
        // Skips empty positions, characters already on that row, and those whose record number is
        // in another group or in none.
        if (!stand || record.number == face || FaceGroup(services_.faces, record.number) != group) continue;
        record.number = face;
        // While hidden, the old stand is released and a new one is rebuilt from the record, which
        // already carries the new row.
        if (screenHidden) {
            stand->Release();
            Restore(position, record);
        } else {
            stand->ChangeRow(face, kCrossFadeFrames, RecordedEffect(record));
        }
    }
}

CStand* CharacterCast::Restore(int32_t position, const CharacterRecord& r) {
    // An empty record, with a negative number, rebuilds nothing.
    if (r.number < 0) return nullptr;
    CStand* stand = Show(position, r.number, 0, 0, RecordedEffect(r));
    if (!stand) return nullptr;
    stand->ApplyQueueNow();
    // The offset is set with 0 frames, curve 0 and no queueing, so the stand is at the recorded
    // offset at once.
    stand->SetStandOffset(r.position[0], r.position[1], 0, 0, false);
    // Every channel at its recorded end, the looping pulses and swings running again. Their
    // periods are kept as the script gave them, in script time, except the quake's.
    const auto frames = units::TimeToFrames;
    // Each command gets 0 frames and curve 0, so the value is set at its end instead of animated.
    stand->Execute(MakeCommand(action::kFade, {0, 0, r.drawingFlag, r.alpha}));
    stand->Execute(MakeCommand(action::kScale, {0, 0, r.scale[0], r.scale[1]}));
    stand->Execute(MakeCommand(action::kRotate, {0, 0, r.rotateZ}));
    stand->Execute(MakeCommand(action::kSpin, {0, 0, r.spinZ}));
    stand->Execute(MakeCommand(action::kRotateXY, {0, 0, r.rotateXY[0], r.rotateXY[1]}));
    stand->Execute(MakeCommand(action::kSpinXY, {0, 0, r.spinXY[0], r.spinXY[1]}));
    // quake[2] is already in frames, as QuakeCharacter stored it, so it is not converted.
    stand->Execute(MakeCommand(action::kQuake, {0, 0, r.quake[0], r.quake[1], r.quake[2]}));
    stand->Execute(MakeCommand(action::kWaveA,
                           {0, 0, r.waveMode, r.waveA[0], r.waveA[1], r.waveA[2]}));
    stand->Execute(MakeCommand(action::kWaveB,
                           {0, 0, r.waveMode, r.waveB[0], r.waveB[1], r.waveB[2]}));
    stand->Execute(MakeCommand(action::kWaveJitter,
                           {0, 0, r.waveMode, r.waveJitter[0], r.waveJitter[1]}));
    stand->Execute(MakeCommand(action::kBlur, {0, 0, r.blur[0], r.blur[1], r.blur[2], r.blur[3]}));
    stand->Execute(MakeCommand(action::kTrail, {0, 0, r.trail[0], r.trail[1], r.trail[4], r.trail[2],
                                            r.trail[3], r.trail[5], r.trail[6]}));
    // Pulse periods are stored in script time and converted here. A period of 0 means no pulse, so
    // none is started.
    if (r.alphaPulse[0] != 0) {
        stand->Execute(MakeCommand(action::kAlphaPulse,
                               {frames(r.alphaPulse[0]), 0, r.alphaPulse[1], r.alphaPulse[2]}));
    }
    if (r.scalePulse[0] != 0) {
        // The record keeps the arguments in the order x from, y from, x to, y to.
        stand->Execute(MakeCommand(action::kScalePulse, {frames(r.scalePulse[0]), 0, r.scalePulse[1],
                                                     r.scalePulse[3], r.scalePulse[2],
                                                     r.scalePulse[4]}));
    }
    // A swing of period 0 would set the angle: only running swings come back.
    if (r.swing[0] != 0) {
        stand->Execute(MakeCommand(action::kSwing, {frames(r.swing[0]), 0, r.swing[1], r.swing[2]}));
    }
    if (r.swing2[0] != 0) {
        stand->Execute(MakeCommand(action::kSwingXY, {frames(r.swing2[0]), 0, r.swing2[1], r.swing2[2],
                                                  r.swing2[3], r.swing2[4]}));
    }
    return stand;
}

}  // namespace kovra
