#include "scene/CTransition.h"

#include <algorithm>
#include <cstdio>

#include "platform/Log.h"
#include "scene/CObjectManager.h"
#include "scene/ScreenEffects.h"

namespace kovra {

namespace {

/// A rule of this one value changes every pixel together: a plain fade over the middle half
/// of the progress.
constexpr uint32_t kUniformRule = 128;

}  // namespace

CTransition::CTransition(CObjectManager& manager, const TransitionServices& services,
                         uint32_t duration, bool skippable, std::optional<int32_t> frames)
    : CObject(manager), services_(services), skippable_(skippable) {
    layerKind_ = layer_kind::kTransition;
    priority_ = draw_priority::kTransition;
    parallaxNumX_ = 0;
    parallaxNumY_ = 0;
    const int32_t n = frames.value_or(duration_code::Frames(duration));
    if ((duration & duration_code::kEaseIn) != 0) {
        fadeTween_.SetEaseIn(n, 0, 256);
    } else if ((duration & duration_code::kEaseOut) != 0) {
        fadeTween_.SetEaseOut(n, 0, 256);
    } else {
        fadeTween_.SetLinear(n, 0, 256);
    }
    if (Instant()) fadeTween_.Finish();
}

bool CTransition::Instant() const {
    const SceneStage& stage = Manager().Stage();
    return skippable_ && (stage.skipping || stage.instantTransitions);
}

int CTransition::ScreenWidth() const {
    return Manager().ScreenWidth();
}

int CTransition::ScreenHeight() const {
    return Manager().ScreenHeight();
}

void CTransition::Update() {
    fadeTween_.Advance();
    if (Instant()) fadeTween_.Finish();
    if (state_ == kFinishedState) Release();
}

void CTransition::Draw(CSurface& target, int x, int y) {
    if (fadeTween_.Finished()) {
        state_ = kFinishedState;
        DrawFinal(target, x, y);
    } else {
        DrawProgress(target, x, y);
    }
}

void CTransition::Release() {
    if (IsDeleted()) return;
    if (blank_) {
        SceneStage& stage = Manager().Stage();
        stage.screenBlank = true;
        stage.blankColour = *blank_;
    }
    CObject::Release();
}

int32_t CTransition::Progress(int32_t from, int32_t to) const {
    Tween running = fadeTween_;
    running.start = from;
    running.end = to;
    return running.Value();
}

void CTransition::AddWhite(CSurface& target, const fade_kind::Look& look) {
    if (look.white) target.FillRectOrWhole(nullptr, 0xFFFFFF, mode::kAdd, *look.white);
}

void CTransition::FlushScene() {
    // Inside an object's Update (a script object starting the transition) the manager keeps
    // that object queued, so the walk of UpdateAll stays on live nodes.
    CObjectManager& manager = Manager();
    manager.FlushAdditions();
    manager.FlushDeletions();
}

SurfacePtr CTransition::WorkSurface(int width, int height) const {
    SurfacePtr surface = CreateWorkSurface(services_.surfaces, surface_flags::kWork, width, height);
    if (!surface) log::Error("transition: cannot create a %d x %d work surface", width, height);
    return surface;
}

SurfacePtr CTransition::Compose() {
    SurfacePtr snapshot = WorkSurface(ScreenWidth(), ScreenHeight());
    if (!snapshot) return snapshot;
    const SceneStage& stage = Manager().Stage();
    // The controller's camera as it stands now: the script may have moved it this frame,
    // after the stage was told where it stood.
    const int32_t cameraX = services_.effects ? services_.effects->CameraX() : stage.cameraX;
    const int32_t cameraY = services_.effects ? services_.effects->CameraY() : stage.cameraY;
    Manager().ComposeScene(*snapshot, cameraX, cameraY, false, false);
    return snapshot;
}

bool CTransition::BackgroundExists() const {
    const CObject* background = Manager().Stage().backgroundObject.Get();
    return background != nullptr && !background->IsDeleted();
}

SurfacePtr CTransition::TakeSnapshot(BlankClearing clearing) {
    FlushScene();
    SurfacePtr snapshot = Compose();
    const bool clears = clearing == BlankClearing::Always ||
                        (clearing == BlankClearing::WhenSkippable && skippable_);
    if (clears && BackgroundExists()) Manager().Stage().screenBlank = false;
    return snapshot;
}

CTransition::Pair CTransition::TakeCrossSnapshots() {
    Pair pair;
    pair.before = Compose();
    FlushScene();
    LimitCamera();
    pair.after = Compose();
    if (BackgroundExists()) Manager().Stage().screenBlank = false;
    return pair;
}

// The new scene must not show past the background's right and bottom edges. A background
// narrower or lower than the screen keeps the camera at 0 rather than pushing it negative.
void CTransition::LimitCamera() {
    const CObject* background = Manager().Stage().backgroundObject.Get();
    if (!background || !services_.effects) return;
    const int32_t maxX = std::max(background->GetWidth() - ScreenWidth(), 0);
    const int32_t maxY = std::max(background->GetHeight() - ScreenHeight(), 0);
    services_.effects->LimitCamera(maxX, maxY);
}

void CTransition::LoadRule(CSurface& surface, uint32_t code) const {
    char name[32];
    std::snprintf(name, sizeof name, "FadeFilter%02u.fil", (code & 0xFFFF) + 1);
    if (surface.LoadAlphaMaskFromArchive(services_.pack, name, (code & rule_code::kMirror) != 0,
                                         (code & rule_code::kFlip) != 0,
                                         (code & rule_code::kInvert) != 0)) {
        return;
    }
    log::Warning("transition: the rule %s is missing or short; fading evenly", name);
    const PixelView& view = surface.View();
    for (int y = 0; y < view.height; ++y) {
        uint32_t* row = view.Row(y);
        for (int x = 0; x < view.width; ++x) row[x] = (row[x] & 0xFFFFFF) | kUniformRule << 24;
    }
}

}  // namespace kovra
