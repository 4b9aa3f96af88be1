/*
 * Each mascot reads its mascot-list row and x position from the user settings at its slot's
 * offsets, and takes its y from the window's y plus the system definition's offset. Update handles
 * the drag and the click, then steps a small state machine. Idle counts down to a blink, and a
 * blink runs its motion once and returns to idle with a fresh countdown. A bounce plays the
 * kBounce offsets before blinking. A click goes through Highlight, which swaps neighbours to move
 * the clicked figure to the troupe's last slot before it bounces.
 */
#include "scene/CMascot.h"

#include <algorithm>

#include "data/DefinitionTable.h"
#include "data/SettingOffsets.h"
#include "data/SystemDefinition.h"
#include "data/SystemItems.h"
#include "data/UserSettings.h"
#include "platform/Random.h"
#include "scene/MascotTroupe.h"
#include "scene/ObjectLayers.h"

namespace kovra {

namespace {
constexpr uint32_t kBlendMode = 128;
constexpr int kClickSound = 7;
constexpr int kLastBounceFrame = 255;
// The game modes in which a click on a mascot counts: playing, automatic reading, skipping.
constexpr uint32_t kReadingModes = 0xC001;
constexpr int32_t kHalfWidth = 50;

// Each slot keeps one 4-byte entry in each table, so slot 3's state is at kMascotStates + 12.
uint32_t StateOffset(int32_t slot) { return settings::kMascotStates + 4 * static_cast<uint32_t>(slot); }
uint32_t PositionOffset(int32_t slot) { return settings::kMascotPositions + 4 * static_cast<uint32_t>(slot); }
}  // namespace

CMascot::CMascot(CObjectManager& manager, MascotServices& services, MascotTroupe& troupe, int32_t slot)
    : CObject(manager), services_(services), troupe_(troupe) {
    number_ = slot;
    layerKind_ = layer_kind::kWindow;
    priority_ = draw_priority::kMascot;
    row_ = services_.settings.Get(StateOffset(slot));
    x_ = services_.settings.Get(PositionOffset(slot));
    restingY_ = y_ = services_.window.y + services_.definition.Int(sysitem::kMascotY);
    NewCountdown();
    Refresh();
}

// The next blink comes between 128 and 383 frames from now.
void CMascot::NewCountdown() { countdown_ = 128 + (services_.random.Next() & 255); }

void CMascot::Refresh() {
    const Table& mascots = services_.definition.GetTable(tableno::kMascots);
    // A row the list lacks is an empty slot.
    if (row_ < 0 || static_cast<size_t>(row_) >= mascots.RowCount()) {
        row_ = -1;
        anime_.reset();
        return;
    }
    anime_ = LoadAnime(services_.animes, mascots.rows[static_cast<size_t>(row_)].Text(0));
}

// The right limit first: when the two cross, the left one wins.
int32_t CMascot::LimitX(int32_t x, int32_t windowX, int32_t windowWidth) const {
    const SystemDefinition& definition = services_.definition;
    x = std::min(x, windowX + windowWidth + definition.Int(sysitem::kMascotRight));
    return std::max(x, windowX + definition.Int(sysitem::kMascotLeft));
}

void CMascot::PlaceOnWindow(int32_t windowX, int32_t windowY, int32_t windowWidth) {
    restingY_ = y_ = windowY + services_.definition.Int(sysitem::kMascotY);
    x_ = LimitX(x_, windowX, windowWidth);
}

void CMascot::Update() {
    if (row_ < 0) return;
    const PointerState& pointer = services_.pointer;
    const MascotWindow& window = services_.window;
    if (dragging_) {
        if (pointer.pressed || pointer.held) {
            if (window.exists) {
                // The drag moves the figure from the position stored when the drag began, since
                // Update stores it only on release, by the pointer's travel since the click.
                // Grabbed at x 300 with a stored x of 200, a pointer at 320 places the figure at
                // 220 before the limits apply.
                x_ = LimitX(services_.settings.Get(PositionOffset(number_)) + pointer.x - grabX_, window.x, window.width);
            }
        } else {
            services_.settings.Set(PositionOffset(number_), x_);
            dragging_ = false;
        }
    } else if (pointer.pressed && HitTest(pointer.x, pointer.y) && (services_.gameMode & kReadingModes) != 0 &&
               window.exists && window.state == visibility::kOpen && window.number == 0) {
        Highlight();
    }
    switch (mode_) {
        case kIdle:
            if (--countdown_ <= 0) {
                motionTime_ = 0;
                mode_ = kBlink;
            }
            break;
        case kBlink:
            // A blink without frames ends at once rather than never.
            if (motionTime_ + 1 >= (anime_ ? anime_->MotionDuration(kBlink) : 0)) {
                mode_ = kIdle;
                motionTime_ = 0;
                NewCountdown();
            }
            break;
        case kBounceMode: {
            const int32_t k = countdown_;
            // Here countdown_ counts frames since the click. The first 10 frames add the kBounce
            // offsets, after that the figure stays at the resting y, and frame 255 switches to a
            // blink.
            if (k < 10) y_ = restingY_ + kBounce[k];
            countdown_ = k + 1;
            if (k == kLastBounceFrame) {
                motionTime_ = 0;
                mode_ = kBlink;
            }
            break;
        }
        default: break;
    }
    if (anime_) pattern_ = anime_->AdvanceMotion(mode_, motionTime_, 1, false);
}

void CMascot::Draw(CSurface& target, int x, int y) {
    const MascotWindow& window = services_.window;
    if (row_ < 0 || !anime_ || !window.exists) return;
    // With a window style other than 0, the alternate-message-window setting hides the mascots.
    if (window.number != 0 && services_.settings.Get(settings::kAltMessageWindow) != 0) return;
    anime_->AlphaDrawPattern(target, pattern_, x_ + x, y_ + y, kBlendMode, window.alpha);
}

bool CMascot::HitTest(int px, int py) {
    const AnimePattern* pattern = anime_ ? anime_->Pattern(pattern_) : nullptr;
    if (row_ < 0 || !pattern) return false;
    // The hit box is 100 pixels wide, centred on x, and reaches from y plus the pattern's
    // hit-rectangle top down to just above y.
    return x_ - kHalfWidth <= px && px < x_ + kHalfWidth && y_ + pattern->hitRect.top <= py && py < y_;
}

void CMascot::Highlight() {
    const PointerState& pointer = services_.pointer;
    const int last = troupe_.Count() - 1;
    // A figure in front under the pointer takes the click.
    for (int slot = last; slot > number_; --slot) {
        CMascot* other = troupe_.At(slot);
        if (other && other->HitTest(pointer.x, pointer.y)) return;
    }
    if (number_ < last) {
        // Swapping each pair in turn carries the clicked figure to the last slot and shifts the
        // others one place down; the last slot then takes the click.
        for (int slot = number_; slot < last; ++slot) troupe_.At(slot)->SwapWith(*troupe_.At(slot + 1));
        troupe_.At(last)->Highlight();
        return;
    }
    grabX_ = pointer.x;
    mode_ = kBounceMode;
    motionTime_ = 0;
    countdown_ = 0;
    dragging_ = true;
    if (services_.playSystemSound) services_.playSystemSound(kClickSound);
}

void CMascot::SwapWith(CMascot& other) {
    std::swap(anime_, other.anime_);
    std::swap(x_, other.x_);
    std::swap(mode_, other.mode_);
    std::swap(countdown_, other.countdown_);
    std::swap(pattern_, other.pattern_);
    std::swap(row_, other.row_);
    UserSettings& settings = services_.settings;
    // The settings entries follow the figures, so each slot's stored row and position still
    // describe what it shows.
    for (uint32_t (*offset)(int32_t) : {StateOffset, PositionOffset}) {
        const int32_t mine = settings.Get(offset(number_));
        settings.Set(offset(number_), settings.Get(offset(other.number_)));
        settings.Set(offset(other.number_), mine);
    }
}

}  // namespace kovra
