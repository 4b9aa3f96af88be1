#pragma once
// A standing character: one row of the face list (an animation and the pattern of the pose),
// composed once into a picture of its own, shown at one of the stage positions. It enters and
// leaves with a fade and a short slide, moves between positions, hops, nods and shivers, and
// changes pose or expression with a cross-fade that never lets the background show through
// where the two pictures overlap.
//
// Stage positions: 87 of them in three rows of 29 columns; the column (position mod 29) picks
// the x of the stage point in eighths of the screen width, and columns 0 and 1 lie a screen
// width off to the left and right. The drawing priority is the position + 1002, so higher
// positions stand in front.

#include <cstdint>
#include <optional>
#include <string_view>

#include "scene/CActionObject.h"
#include "scene/ColourEffect.h"
#include "scene/Tween.h"

namespace kovra {

struct Table;
struct TableRow;

struct StandServices {
    ActionObjectServices objects;
    const Table& faces;   // the face list
    int32_t baseY = 0;        // y of every stage point
    int32_t zoomCentreY = 0;  // the screen y characters scale and turn about
};

/// The columns of a face-list row.
struct FaceRow {
    int32_t group = 0;  // rows of one character share it
    std::string_view name;
    std::string_view picture;  // the face shown beside messages
    std::string_view standAnimation;
    int32_t standPattern = 0;

    static FaceRow From(const TableRow& row);
};

/// The character group of row `row` of the face list; none outside the list.
std::optional<int32_t> FaceGroup(const Table& faces, int32_t row);

namespace stage {
constexpr int kColumns = 29;
constexpr int kPositions = 87;
/// The column of a position: its positive remainder modulo 29.
int Column(int position);
/// Columns 0 and 1: characters there are placed without a fade, and leave when moved there.
bool OffStage(int position);
/// The x of the position's stage point on a screen `screenWidth` wide.
int32_t PointX(int position, int screenWidth);
}  // namespace stage

class CStand final : public CActionObject {
public:
    /// Entrances: 1 from the left, 2 from the right, 3 from below, 4 from lower left, 5 from
    /// lower right; others appear in place. The character fades in over `frames` (at once when
    /// skipping or with instant characters). A row the face list lacks, or an animation without
    /// the patterns and parts the picture is made of, releases the stand.
    CStand(CObjectManager& manager, const StandServices& services, int position, int row,
           int entrance, int frames, const ColourEffect& effect);

    void Update() override;
    void Draw(CSurface& target, int x, int y) override;
    /// Also while the pose cross-fade runs.
    bool IsBusy() const override;

    /// Fades out over `frames`, sliding toward the entrance point of `kind` (1-5), and
    /// releases itself once idle.
    void ExitStand(int kind, int frames);
    /// Slides to another position (eased out); a position off stage makes it leave once idle.
    void MoveToPosition(int position, int frames);
    /// Cross-fades to another row over `frames`. The effect replaces the stand's own when it is
    /// not plain (ColourEffect::effect 0 keeps it, or takes the background's handed-on one).
    void ChangeRow(int row, int frames, const ColourEffect& effect);
    /// Ends a running change of row: the new picture at once.
    void FinishChangeRow();
    /// Releases the stand now, or once its running and queued actions are over.
    void ReleaseWhenIdle();
    void HopStand();
    void NodStand();
    void ShiverStand();
    /// Moves the stand to (stage point + offset): queued, or at once after working off the
    /// queue. `curve` is a command curve selector.
    void SetStandOffset(int32_t x, int32_t y, int32_t frames, int32_t curve, bool queued);
    /// Composes the picture of the current row again with the effect (a plain one keeps the
    /// stand's own effect or takes the background's handed-on one; characters over a tinted
    /// background are tinted). False, with the stand released and nothing changed, when the
    /// row or its animation cannot make a picture.
    bool RebuildStand(const ColourEffect& effect);

    int Position() const { return position_; }
    int32_t BaseX() const { return baseX_; }
    int32_t BaseY() const { return baseY_; }
    int32_t StandOffsetX() const { return standOffsetX_; }
    int32_t StandOffsetY() const { return standOffsetY_; }
    const ColourEffect& Effect() const { return effect_; }
    /// The mode and parameter the picture was composed with.
    const DrawLook& ComposedLook() const { return look_; }

private:
    /// Skipping, or the player's instant characters: motions end at once.
    bool Instant() const;
    /// Puts the stand at the end of its slide (and of its fade) at once.
    void Settle(bool fade);
    /// A queued or immediate move to (stage point + offset + (dx, dy)).
    ActionCommand MoveBy(int32_t dx, int32_t dy, int32_t frames, int32_t curve) const;
    /// Where entrance or exit `kind` starts or ends, measured from (x, y); false for kinds
    /// without a slide.
    bool EntrancePoint(int kind, int32_t x, int32_t y, int32_t& pointX, int32_t& pointY) const;
    void DropCrossFade();

    ActionObjectServices services_;
    const Table& faces_;
    int32_t zoomCentreY_;
    int position_;
    int32_t baseX_ = 0, baseY_ = 0;
    int32_t standOffsetX_ = 0, standOffsetY_ = 0;
    ColourEffect effect_;
    DrawLook look_;
    /// The animation the picture is composed from, kept (with its pictures) while the stand
    /// lives: a change of expression composes from it again.
    AnimePtr standAnime_;
    Tween crossFade_;  // 256 → 0 while the pose changes
    SurfacePtr workSurface_;
    Composition oldState_, newState_;
};

}  // namespace kovra
