#pragma once
// The live standing characters of the 87 stage positions, one holder each, and the rebuilding
// of a position's character from its record (after a load, and for the queries that must
// answer during a replay as they would in play).

#include <array>
#include <optional>
#include <cstdint>

#include "scene/CStand.h"
#include "scene/ObjectHolder.h"

namespace kovra {

class CObjectManager;
struct CharacterRecord;

class CharacterCast {
public:
    /// `objects` and everything `services` refers to must outlive the cast.
    CharacterCast(CObjectManager& objects, const StandServices& services);

    /// Positions 0..86.
    static bool ValidPosition(int32_t position) {
        return position >= 0 && position < stage::kPositions;
    }
    /// The position's character, unless it is released or there is none; null for positions
    /// outside 0..86.
    CStand* Live(int32_t position) const;
    /// Creates a character for the position and holds it in place of the old one, which is
    /// left as it is. Null when the stand could not be made (it released itself).
    CStand* Show(int32_t position, int32_t row, int32_t entrance, int32_t frames,
                 const ColourEffect& effect);
    /// Holds `stand` for the position (null forgets it).
    void Hold(int32_t position, CStand* stand);
    void Forget(int32_t position) { Hold(position, nullptr); }
    /// Every character's change of row ends at once.
    void FinishChangeRows();
    /// The face beside a message shows row `face`: every character of the face's group that
    /// shows another row takes this one, cross-fading over 12 frames, or rebuilt in place at
    /// once while the screen is hidden; `records` (one per position) follow.
    void FollowFace(int32_t face, CharacterRecord* records, bool screenHidden);
    /// Rebuilds the position's character from its record: in place at once, with the recorded
    /// colour, offset, drawing flag, opacity and every animated value at its end. Nothing for
    /// an empty record.
    CStand* Restore(int32_t position, const CharacterRecord& record);

private:
    CObjectManager& objects_;
    StandServices services_;
    std::array<ObjectHolder, stage::kPositions> holders_;
};

/// The colour effect a character record keeps.
ColourEffect RecordedEffect(const CharacterRecord& record);

}  // namespace kovra
