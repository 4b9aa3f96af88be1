/*
 * Places character stand pictures on the stage. The stage functions map a position to a column and
 * an x in eighths of the screen width. CStand composes a face-list row's body and expression
 * parts, with a colour effect, into one surface. It then moves and fades that surface with action
 * commands aimed at its base point plus a stand offset. Changing the row keeps both compositions,
 * and while crossFade_ runs, Draw blends the old pose laid over a background copy onto the new
 * pose. Skipping or instant characters settle movements at once.
 */
#include "scene/CStand.h"

#include <limits>

#include "data/DefinitionTable.h"
#include "platform/Log.h"
#include "scene/CObjectManager.h"
#include "scene/CVisual.h"

namespace kovra {

namespace {

/// The x of each column's stage point, in eighths of the screen width: columns 0 and 1 a screen
/// width off to the left and right, then pairs left and right closing in on the centre (28).
constexpr int32_t kStagePositionTable[stage::kColumns] = {
    -8, 8, -13, 13, -12, 12, -11, 11, -10, 10, -9, 9, -8, 8, -7,
    7,  -6, 6, -5, 5, -4, 4, -3, 3, -2, 2, -1, 1, 0};

/// Stand pictures are composed about the middle of an 800-pixel stage, whatever the screen.
constexpr int64_t kStageMiddle = 400;
/// The largest side of a composed picture (that of every memory surface).
constexpr int64_t kMaxSide = 16384;

// Narrows to 32 bits without clamping; callers compute in 64 bits first.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(v);
}


}  // namespace

namespace stage {

int Column(int position) {
    // The column is in 0..kColumns−1 even for negative positions: −1 gives the last column.
    const int r = position % kColumns;
    return r < 0 ? r + kColumns : r;
}

bool OffStage(int position) {
    // Columns 0 and 1 are the points a full screen width off to the left and right.
    return Column(position) <= 1;
}

int32_t PointX(int position, int screenWidth) {
    // Column 2 (−13 eighths) on an 800-wide screen gives −1300.
    return Wrap(int64_t{kStagePositionTable[Column(position)]} * screenWidth / 8);
}

}  // namespace stage

FaceRow FaceRow::From(const TableRow& row) {
    FaceRow r;
    r.group = row.Int(0);
    r.standPattern = row.Int(1);
    r.name = row.Text(0);
    r.picture = row.Text(1);
    r.standAnimation = row.Text(2);
    return r;
}

std::optional<int32_t> FaceGroup(const Table& faces, int32_t row) {
    // A row outside the table gives no group rather than failing.
    if (row < 0 || static_cast<size_t>(row) >= faces.RowCount()) return std::nullopt;
    return FaceRow::From(faces.rows[static_cast<size_t>(row)]).group;
}

CStand::CStand(CObjectManager& manager, const StandServices& services, int position, int row,
               int entrance, int frames, const ColourEffect& effect)
    : CActionObject(manager, 0, 0, 0),
      services_(services.objects),
      faces_(services.faces),
      zoomCentreY_(services.zoomCentreY),
      position_(position),
      baseY_(services.baseY) {
    // The priority is the position plus 1002, summed in 64 bits before narrowing.
    priority_ = Wrap(int64_t{position} + 1002);
    number_ = row;
    // A failed rebuild has already released the stand, so it gets no fade or place.
    if (!RebuildStand(effect)) return;

    Execute(MakeCommand(action::kFade, {frames, 0, 128, 256}));
    baseX_ = stage::PointX(position, manager.ScreenWidth());
    int32_t startX = baseX_, startY = baseY_;
    // With a known entrance kind, the stand starts at the offset point and moves to its base over
    // `frames`; otherwise it appears at the base.
    if (EntrancePoint(entrance, baseX_, baseY_, startX, startY)) {
        SetX(startX);
        SetY(startY);
        Execute(MoveBy(0, 0, frames, action::kCurveEaseOut));
    } else {
        SetX(baseX_);
        SetY(baseY_);
    }
    // Skipping or instant characters finish the fade and the move now.
    if (Instant()) Settle(true);
}

void CStand::Settle(bool fade) {
    // Both coordinates always finish; the fade finishes only when asked, since MoveToPosition
    // starts none.
    if (fade) ChannelTween(ActionChannel::Fade, 0).Finish();
    ChannelTween(ActionChannel::Position, 0).Finish();
    ChannelTween(ActionChannel::Position, 1).Finish();
}

bool CStand::Instant() const {
    const SceneStage& stage = Manager().Stage();
    return stage.skipping || stage.instantCharacters;
}

bool CStand::EntrancePoint(int kind, int32_t x, int32_t y, int32_t& pointX,
                           int32_t& pointY) const {
    const int64_t w = Manager().ScreenWidth(), h = Manager().ScreenHeight();
    int64_t dx = 0, dy = 0;
    switch (kind) {
        // On 800 × 600, kind 1 starts 50 pixels left and kind 4 starts 100 left and 150 down.
        // Other kinds have no entrance point.
        case 1: dx = -w / 16; break;
        case 2: dx = w / 16; break;
        case 3: dy = h / 4; break;
        case 4: dx = -w / 8, dy = h / 4; break;
        case 5: dx = w / 8, dy = h / 4; break;
        default: return false;
    }
    pointX = Wrap(x + dx);
    pointY = Wrap(y + dy);
    return true;
}

ActionCommand CStand::MoveBy(int32_t dx, int32_t dy, int32_t frames, int32_t curve) const {
    // Every move aims at the base plus the stand offset plus the nudge, so moves combine with
    // SetStandOffset.
    return MakeCommand(action::kMove,
                   {frames, curve, Wrap(int64_t{baseX_} + standOffsetX_ + dx),
                    Wrap(int64_t{baseY_} + standOffsetY_ + dy)});
}

void CStand::ReleaseWhenIdle() {
    // A stand with queued or running actions, including an unfinished row cross-fade through
    // IsBusy, is released only after them, by a queued command.
    if (QueuedCount() > 0 || IsBusy()) {
        Enqueue(MakeCommand(action::kReleaseWhenIdle, {}));
    } else {
        Release();
    }
}

void CStand::ExitStand(int kind, int frames) {
    Execute(MakeCommand(action::kFade, {frames, 0, 128, 0}));
    int32_t x = 0, y = 0;
    // The exit starts from the current target and heads for the point of `kind`; an unknown kind
    // only fades in place.
    if (EntrancePoint(kind, Wrap(int64_t{baseX_} + standOffsetX_),
                      Wrap(int64_t{baseY_} + standOffsetY_), x, y)) {
        Execute(MakeCommand(action::kMove, {frames, action::kCurveEaseOut, x, y}));
    }
    if (Instant()) Settle(true);
    ReleaseWhenIdle();
}

void CStand::MoveToPosition(int position, int frames) {
    // The base shifts by the difference of the two columns' eighths. Going from column 28 (0) to
    // 27 (1) on 800 pixels adds 100.
    const int64_t eighths = int64_t{kStagePositionTable[stage::Column(position)]} -
                            kStagePositionTable[stage::Column(position_)];
    baseX_ = Wrap(baseX_ + eighths * Manager().ScreenWidth() / 8);
    position_ = position;
    priority_ = Wrap(int64_t{position} + 1002);
    Execute(MoveBy(0, 0, frames, action::kCurveEaseOut));
    // Only the move is settled; a running fade keeps going.
    if (Instant()) Settle(false);
    // Moving to column 0 or 1 takes the stand off stage, so it goes once its moves end.
    if (stage::OffStage(position)) ReleaseWhenIdle();
}

void CStand::ChangeRow(int row, int frames, const ColourEffect& effect) {
    // The fade is finished before the old composition is taken, so no fade is left halfway when
    // the pictures change.
    ChannelTween(ActionChannel::Fade, 0).Finish();
    const Composition old = TakeComposition();
    number_ = row;
    // On failure the stand is released and the old composition is not kept.
    if (!RebuildStand(effect)) return;
    // crossFade_ runs from 256 to 0, and Draw uses its value as the weight of the old-pose copy.
    crossFade_.SetLinear(frames, 256, 0);
    if (Instant()) crossFade_.Finish();
    // An instant stand, or a tween that finished at once, keeps no old state.
    if (crossFade_.Finished()) {
        DropCrossFade();
        return;
    }
    oldState_ = old;
    newState_ = TakeComposition();
}

void CStand::HopStand() {
    // A hop goes up 8 pixels and back over 12 frames, then down 4 and back over 6. It is queued
    // behind earlier actions.
    Enqueue(MoveBy(0, -8, 6, action::kCurveEaseOut));
    Enqueue(MoveBy(0, 0, 6, action::kCurveEaseIn));
    Enqueue(MoveBy(0, 4, 3, action::kCurveEaseOut));
    Enqueue(MoveBy(0, 0, 3, action::kCurveEaseIn));
}

void CStand::NodStand() {
    // A nod goes down 8 pixels and back over 20 frames.
    Enqueue(MoveBy(0, 8, 10, action::kCurveEaseOut));
    Enqueue(MoveBy(0, 0, 10, action::kCurveEaseIn));
}

void CStand::ShiverStand() {
    // Sideways, a swing every 6 frames, 8 pixels dying away over 20 frames.
    Execute(MakeCommand(action::kQuake, {20, 0, 2, 8, 6}));
}

void CStand::SetStandOffset(int32_t x, int32_t y, int32_t frames, int32_t curve, bool queued) {
    // The offset is stored first, so later MoveBy targets include it even before a queued move
    // runs.
    standOffsetX_ = x;
    standOffsetY_ = y;
    const ActionCommand move = MoveBy(0, 0, frames, curve);
    if (queued) {
        Enqueue(move);
    } else {
        ApplyQueueNow();
        Execute(move);
    }
}

bool CStand::RebuildStand(const ColourEffect& requested) {
    const int64_t screenHeight = Manager().ScreenHeight();
    // A negative or too-large row gives no row, and the check below then fails with a warning.
    const TableRow* row = number_ >= 0 && static_cast<size_t>(number_) < faces_.RowCount()
                              ? &faces_.rows[static_cast<size_t>(number_)]
                              : nullptr;
    const FaceRow columns = row ? FaceRow::From(*row) : FaceRow{};
    AnimePtr anime = row ? LoadAnime(services_.animes, columns.standAnimation) : nullptr;
    const AnimePattern* first = anime ? anime->Pattern(0) : nullptr;
    const AnimePattern* shown = anime ? anime->Pattern(columns.standPattern) : nullptr;
    // Pattern 0, which gives the frame, and the shown pattern each need at least one part;
    // otherwise the stand is released.
    if (!first || first->parts.empty() || !shown || shown->parts.empty()) {
        log::Warning("character %d: row %d of the face list does not make a picture", position_,
                     number_);
        Release();
        return false;
    }
    // The picture spans the body (part 0 of pattern 0), measured from the middle of the stage
    // and the bottom of the screen.
    const Rect& body = first->parts[0].destRect;
    // A body rect of −150..150 by −500..0 on a 600-high screen gives left 250, right 550, top 100
    // and bottom 600, so a 300 × 500 picture.
    const int64_t left = body.left + kStageMiddle, right = body.right + kStageMiddle;
    const int64_t top = body.top + screenHeight, bottom = body.bottom + screenHeight;
    const int64_t width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log::Warning("character %d: the body of row %d is %lld x %lld pixels", position_, number_,
                     static_cast<long long>(width), static_cast<long long>(height));
        Release();
        return false;
    }
    SurfacePtr picture = CreateWorkSurface(services_.surfaces, surface_flags::kPicture,
                                           static_cast<int>(width), static_cast<int>(height));
    if (!picture) {
        Release();
        return false;
    }

    // A plain request keeps the stand's effect, or takes the one the background hands on.
    const CVisual* background = CurrentBackground(Manager().Stage());
    ColourEffect effect = effect_;
    // A non-zero requested effect wins. A zero one keeps the current effect, unless the
    // background's effect carries kSpreadToCharacters.
    if (requested.effect != 0) {
        effect = requested;
    } else if (background && (background->Effect().effect & colour_effect::kSpreadToCharacters)) {
        effect = background->Effect();
    }
    DrawLook look = effect.Look();
    // With a plain effect in the low 16 bits, a background tint replaces the mode, keeping only
    // its orientation bits.
    if ((effect.effect & 0xFFFF) == colour_effect::kPlain && background) {
        if (const auto tint = background->CharacterTint()) {
            look = {mode::kTint | (look.mode & mode::kOrientation), static_cast<int32_t>(*tint)};
        }
    }

    // Part 0 is the body, drawn opaque; part 1 the expression over it; further parts are not
    // drawn. Their places follow the picture's mirroring and flipping.
    anime->PreloadPictures(columns.standPattern);
    const auto place = [&](const AnimePart& part) {
        // Parts are placed relative to the body's top-left. Mirroring reflects x by the part's
        // source width: at width 300, x 20 with a source width of 100 becomes 180.
        int64_t x = int64_t{part.destRect.left} - body.left;
        int64_t y = int64_t{part.destRect.top} - body.top;
        if (effect.Mirrored()) x = width - x - (int64_t{part.sourceRect.right} - part.sourceRect.left);
        if (effect.Flipped()) y = height - y - (int64_t{part.sourceRect.bottom} - part.sourceRect.top);
        return std::pair{Wrap(x), Wrap(y)};
    };
    const AnimePart& bodyPart = shown->parts[0];
    const auto [bodyX, bodyY] = place(bodyPart);
    CSurface* bodyPicture = anime->LoadedPicture(static_cast<int>(bodyPart.picture));
    // A body picture that did not load leaves the surface blank, but the rebuild still succeeds.
    if (bodyPicture) {
        bodyPicture->Blt(*picture, bodyX, bodyY, bodyPart.sourceRect, look.mode, look.param);
    }
    if (shown->parts.size() > 1) {
        const AnimePart& face = shown->parts[1];
        if (CSurface* facePicture = anime->LoadedPicture(static_cast<int>(face.picture))) {
            const auto [x, y] = place(face);
            facePicture->AlphaBlt(*picture, x, y, face.sourceRect, look.mode, look.param);
        }
    }
    // The body's own outline, which modes that clear the alpha would otherwise lose.
    if (bodyPicture) {
        bodyPicture->CopyAlphaTo(*picture, bodyPart.sourceRect, bodyX, bodyY, effect.Mirrored(),
                                 effect.Flipped());
    }

    // The stand's state is replaced only here, after every check has passed.
    standAnime_ = std::move(anime);
    effect_ = effect;
    look_ = look;
    surface_ = std::move(picture);
    width_ = static_cast<int32_t>(width);
    height_ = static_cast<int32_t>(height);
    // d equals −top, so zoomCentreY_ + d turns a screen y into a picture y, and d + screenHeight
    // is the screen's bottom within the picture: with a top of 100 on 600 lines, the rotation
    // centre y is 500.
    const int64_t d = height - bottom;
    const bool flipped = effect.Flipped();
    SetDrawOffset(Wrap(left), Wrap(flipped ? screenHeight - bottom : top));
    SetPivot(width_ / 2, Wrap(flipped ? height - zoomCentreY_ - d : zoomCentreY_ + d));
    SetRotationCentre(width_ / 2, Wrap(flipped ? height - d - screenHeight : d + screenHeight));
    return true;
}

bool CStand::IsBusy() const {
    // The stand also counts as busy while the row cross-fade runs, so ReleaseWhenIdle waits for
    // it.
    return CActionObject::IsBusy() || !crossFade_.Finished();
}

void CStand::FinishChangeRow() {
    crossFade_.Finish();
    DropCrossFade();
}

void CStand::DropCrossFade() {
    workSurface_.reset();
    oldState_ = {};
    newState_ = {};
}

void CStand::Update() {
    CActionObject::Update();
    // A frozen stand holds its cross-fade where it is.
    if (crossFade_.Finished() || Flags().frozen) return;
    if (Manager().Stage().skipping) {
        crossFade_.Finish();
    } else {
        crossFade_.Advance();
    }
    if (crossFade_.Finished()) DropCrossFade();
}

void CStand::Draw(CSurface& target, int x, int y) {
    // Without a running cross-fade and an old picture, the stand draws as a plain action object.
    if (crossFade_.Finished() || !oldState_.surface) {
        CActionObject::Draw(target, x, y);
        return;
    }
    // The old picture is first laid over a copy of what lies behind the stand, and that copy
    // then fades out over the new picture: where both poses are opaque, the background never
    // shows through.
    RestoreComposition(oldState_);
    const Rect before = DrawnBounds(x, y);
    RestoreComposition(newState_);
    const Rect after = DrawnBounds(x, y);
    // The work area is the union of both poses' bounds, clipped to the target; the work surface is
    // reallocated only when the area's size changes.
    const Rect both{std::min(before.left, after.left), std::min(before.top, after.top),
                    std::max(before.right, after.right), std::max(before.bottom, after.bottom)};
    const Rect area = both.Intersect(target.ClipRect());
    if (area.IsEmpty()) return;
    const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    if (!workSurface_ || workSurface_->GetLogicalWidth() != areaWidth ||
        workSurface_->GetLogicalHeight() != areaHeight) {
        workSurface_ =
            CreateWorkSurface(services_.surfaces, surface_flags::kWork, areaWidth, areaHeight);
        if (!workSurface_) {
            // If no work surface can be made, only the new pose is drawn.
            CActionObject::Draw(target, x, y);
            return;
        }
    }
    // The copy of the background must be taken before anything of the stand reaches the target.
    target.Blt(*workSurface_, 0, 0, area, mode::kCopy, 0);
    RestoreComposition(oldState_);
    // The old pose is drawn shifted by the area's top-left, so work-surface coordinates match the
    // target's.
    CActionObject::Draw(*workSurface_, x - area.left, y - area.top);
    RestoreComposition(newState_);
    CActionObject::Draw(target, x, y);
    // The copy blends over with weight crossFade_: 256 at the start shows the old pose fully, and
    // 128 mixes the two poses half and half.
    workSurface_->BltWhole(target, area.left, area.top, mode::kBlend, crossFade_.Value());
}

}  // namespace kovra
