/*
 * Shows one choice button and runs its life. It waits a delay that grows with its number, fades
 * in, glows and pulses while highlighted, then fades out to be released or hidden. The strip is
 * built once from left, middle and right pictures into two work surfaces: a normal one, and a
 * highlighted one added on top. The label is a child text object created on the first Open and
 * reused when a hidden button opens again.
 */
#include "ui/CSelectMenu.h"

#include <algorithm>

#include "data/SettingOffsets.h"
#include "data/SystemItems.h"
#include "gfx/DrawMode.h"
#include "scene/CAnime.h"
#include "scene/CObjectManager.h"
#include "text/CString.h"

namespace kovra {
namespace {

constexpr int kNormal = 0;  // the normal pictures are items 200..202
constexpr int kHot = 3;     // the highlighted ones 203..205
constexpr int kLeft = 0, kMiddle = 1, kRight = 2;
constexpr int32_t kFadeFull = 256;

}  // namespace

CSelectMenu::CSelectMenu(CObjectManager& manager, const ChoiceServices& services, int32_t number,
                         std::string text, int32_t x, int32_t y, int32_t width, bool chosenBefore)
    : CObject(manager), services_(services), text_(std::move(text)), chosenBefore_(chosenBefore) {
    number_ = number;
    x_ = x;
    y_ = y;
    width_ = width;
    priority_ = draw_priority::kSelectionMenu;
    layerKind_ = layer_kind::kSystem;
    state_ = kWaiting;
    // The delay lasts 2n frames and at least 1, so the buttons open one after another: number 3
    // opens after about 6 frames and number 0 almost at once.
    delay_.SetLinear(std::max(2 * number, 1), 0, 2 * number);
    // With menu effects off, the delay ends at once, so every button opens on its first update.
    if (services_.settings.Get(settings::kMenuEffectsOff) != 0) delay_.Finish();
    glow_.SetLinear(kGlowFrames, 0, kGlowFull);
    // The glow starts dark and rises only while the button is highlighted.
    glow_.step = 0;
    pulse_.SetPeriodic(tween_curve::kWave, kPulseFrames, 0, kPulseDepth);

    height_ = PictureHeight(kNormal + kMiddle);
    // The highlighted strip differs only in its right end. Example: width 300 with a normal right
    // end of 32 and a highlighted one of 40 gives 308.
    const int32_t hotWidth = width + PictureWidth(kHot + kRight) - PictureWidth(kNormal + kRight);
    surface_ = CreateWorkSurface(services_.surfaces, surface_flags::kWork, width, height_);
    hotSurface_ = CreateWorkSurface(services_.surfaces, surface_flags::kWork, hotWidth,
                                    PictureHeight(kHot + kMiddle));
    Refresh();
}

CSelectMenu::~CSelectMenu() = default;

int32_t CSelectMenu::Picture(int index) const {
    return services_.definition.Int(sysitem::kFirstChoicePicture + index);
}

int32_t CSelectMenu::PictureWidth(int index) const {
    // A missing sprite set or pattern measures 0.
    const AnimePattern* pattern =
        services_.sprites ? services_.sprites->Pattern(Picture(index)) : nullptr;
    return pattern ? pattern->width : 0;
}

int32_t CSelectMenu::PictureHeight(int index) const {
    const AnimePattern* pattern =
        services_.sprites ? services_.sprites->Pattern(Picture(index)) : nullptr;
    return pattern ? pattern->height : 0;
}

CString* CSelectMenu::Label() const {
    return static_cast<CString*>(label_.Get());
}

void CSelectMenu::Refresh() {
    if (surface_) Tile(*surface_, kNormal);
    if (hotSurface_) Tile(*hotSurface_, kHot);
}

// The middle tile repeats from the left end's width up to where the right end begins; the
// ends go on top, so a strip narrower than its ends still shows both.
void CSelectMenu::Tile(CSurface& target, int first) {
    target.Clear(0);
    if (!services_.sprites) return;
    CAnime& sprites = *services_.sprites;
    const int32_t width = target.GetWidth();
    const int32_t leftWidth = PictureWidth(first + kLeft);
    const int32_t rightWidth = PictureWidth(first + kRight);
    const int32_t tile = PictureWidth(first + kMiddle);
    // The guard keeps a zero-width middle picture from looping forever. Example: width 300, ends
    // 20 wide, middle 16: tiles go at 20, 36, … 276, and the last one's overhang is covered by the
    // right end at 280.
    if (tile > 0) {
        for (int32_t at = leftWidth; at < width - rightWidth; at += tile) {
            sprites.DrawPattern(target, Picture(first + kMiddle), at, 0, mode::kCopy, 256);
        }
    }
    sprites.DrawPattern(target, Picture(first + kLeft), 0, 0, mode::kCopy, 256);
    sprites.DrawPattern(target, Picture(first + kRight), width - rightWidth, 0, mode::kCopy, 256);
}

void CSelectMenu::StartFade(int32_t from, int32_t to) {
    // The fade length is read from the player's window fade setting at each start, so a changed
    // setting applies to the next fade.
    fadeTween_.SetLinear(services_.settings.Get(settings::kWindowFadeFrames), from, to);
}

void CSelectMenu::Open() {
    state_ = visibility::kOpening;
    StartFade(0, kFadeFull);
    // A hidden button already has its label, so the label is reopened instead of created twice.
    if (CString* label = Label()) {
        label->Open();
        return;
    }
    const SystemDefinition& definition = services_.definition;
    // System colour 1 marks a choice taken before, and colour 2 one not yet taken.
    const uint32_t colour = definition.SystemColour(chosenBefore_ ? 1 : 2);
    auto label =
        std::make_unique<CString>(Manager(), services_.text, text_kind::kChoice, text_,
                                  x_ + kLabelX, y_ + kLabelY, Manager().ScreenWidth(), colour, -1);
    label_ = Manager().AddChildObject(*this, std::move(label));
}

void CSelectMenu::Update() {
    switch (state_) {
        case kWaiting:
            delay_.Advance();
            if (delay_.Finished()) Open();
            break;
        case visibility::kOpening:
            fadeTween_.Advance();
            if (fadeTween_.Finished()) state_ = visibility::kOpen;
            break;
        case visibility::kOpen: {
            // The glow climbs while the button is highlighted and steps back frame by frame
            // afterwards, so leaving a button fades its glow instead of cutting it.
            if (highlighted_) {
                glow_.Advance();
            } else {
                glow_.StepBack();
            }
            pulse_.Advance();
            // The pulse swings between the glow and nothing.
            Tween swing = pulse_;
            // The copy keeps the pulse's step and curve but replaces its range, so the wave's
            // depth follows the current glow. With glow 0 the colour is 0 and Draw skips the tint.
            swing.start = glow_.Value();
            swing.end = 0;
            highlightColour_ = ScaledColour(swing.Value(), services_.definition.SystemColour(0));
            break;
        }
        case visibility::kClosing:
            fadeTween_.Advance();
            // A closing button deletes itself when its fade ends; a hidden one stays alive and
            // draws nothing.
            if (fadeTween_.Finished()) Release();
            break;
        case visibility::kHiding:
            fadeTween_.Advance();
            if (fadeTween_.Finished()) state_ = visibility::kHidden;
            break;
        default:
            break;
    }
}

uint32_t CSelectMenu::ScaledColour(int32_t g, uint32_t colour) {
    auto component = [g](uint32_t c) {
        // Scales each channel by g/255, clamped to 0..255: g 128 on 0xFF8000 gives 0x804000.
        return static_cast<uint32_t>(std::clamp<int64_t>(int64_t{g} * c / 255, 0, 255));
    };
    return component((colour >> 16) & 0xFF) << 16 | component((colour >> 8) & 0xFF) << 8 |
           component(colour & 0xFF);
}

void CSelectMenu::Draw(CSurface& target, int x, int y) {
    if (!surface_) return;
    switch (state_) {
        case visibility::kOpen:
            surface_->AlphaBltWhole(target, x + x_, y + y_, mode::kBlend, kFadeFull);
            // The highlighted strip is added on top, tinted by the scaled highlight colour.
            if (hotSurface_ && highlightColour_ != 0) {
                hotSurface_->AlphaBltWhole(target, x + x_, y + y_, mode::kAddTint,
                                           static_cast<int32_t>(highlightColour_));
            }
            break;
        case visibility::kOpening:
        case visibility::kClosing:
        case visibility::kHiding:
            // While fading, only the normal strip draws, with the fade value as its opacity;
            // waiting and hidden buttons draw nothing.
            surface_->AlphaBltWhole(target, x + x_, y + y_, mode::kBlend, fadeTween_.Value());
            break;
        default:
            break;
    }
}

void CSelectMenu::Highlight() {
    highlighted_ = true;
    // Restarting the pulse makes each new highlight begin the wave from its start.
    pulse_.step = 0;
}

void CSelectMenu::Unhighlight() {
    highlighted_ = false;
}

void CSelectMenu::Close() {
    // Nothing of a button that has not begun to open, or is hidden, is on screen.
    if (state_ == visibility::kHidden || state_ == kWaiting) {
        Release();
        return;
    }
    state_ = visibility::kClosing;
    StartFade(kFadeFull, 0);
    if (CString* label = Label()) label->Close();
    // A fade that is finished as soon as it starts releases the button in this call rather than on
    // the next update.
    if (fadeTween_.Finished()) Release();
}

void CSelectMenu::Hide() {
    // Unlike Close, Hide starts its fade from any state, including waiting.
    state_ = visibility::kHiding;
    StartFade(kFadeFull, 0);
    if (CString* label = Label()) label->Hide();
}

}  // namespace kovra
