/*
 * Types, fades and draws one character of a text object. Update counts the typing delay down, has
 * RenderGlyph paint the glyph into the owner's shared text surface, then runs the fade counter up,
 * or down when fading out or hiding. Draw and DrawShadow blit the character's box from that
 * surface at an opacity taken from the same counter. RenderGlyph hands the box to ClearPrevious,
 * which moves it right of the previous character's box where they overlap.
 */
#include "text/CChar.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "fs/CFile.h"
#include "gfx/CSurface.h"
#include "gfx/DrawMode.h"
#include "platform/Log.h"
#include "text/CString.h"
#include "text/GlyphPaint.h"

namespace kovra {

namespace {

constexpr uint16_t kFullWidthSpace = 0x8140;
/// The largest private glyph read, in pixels; a cell beyond it draws nothing.
constexpr int64_t kMostGaijiPixels = 1 << 20;

}  // namespace

CChar::CChar(CObjectManager& manager, CString& owner, CChar* previous, const CharLayout& layout)
    : CObject(manager),
      owner_(owner),
      previous_(previous),
      code_{layout.code[0], layout.code[1]},
      length_(layout.length),
      gaiji_(layout.gaiji),
      ruby_(layout.ruby),
      cellWidth_(layout.width),
      cellHeight_(layout.height),
      colour_(layout.colour & 0xFFFFFF),
      line_(layout.line),
      counter_(layout.counter),
      fadeFrames_(std::max(layout.fadeFrames, 1)) {
    x_ = layout.x;
    y_ = layout.y;
    width_ = layout.width;
    height_ = layout.height;
    layerKind_ = layer_kind::kWindow;
    state_ = char_state::kWaiting;
}

void CChar::Update() {
    const bool skipping = owner_.Services().host.Skipping();
    switch (state_) {
        case char_state::kWaiting:
            if (counter_ > 0) {
                // A counter of 20 waits three frames (20, 12, 4) and the glyph is rendered on the
                // fourth.
                counter_ -= 8;
                break;
            }
            // Backlog text is not rendered here, so its characters draw nothing until RenderGlyph
            // or ShowAll is called on them.
            if (owner_.Kind() != text_kind::kBacklog) RenderGlyph();
            state_ = char_state::kFadingIn;
            counter_ = 0;
            break;
        case char_state::kFadingIn:
            // Skipping jumps straight to the end; with 4 fade frames the counter goes 1, 2, 3, 4
            // and the character is shown on the fourth frame.
            counter_ = skipping ? fadeFrames_ : counter_ + 1;
            if (counter_ >= fadeFrames_) {
                state_ = char_state::kShown;
                counter_ = fadeFrames_;
            }
            break;
        case char_state::kFadingOut:
            counter_ = skipping ? 0 : counter_ - 1;
            if (counter_ < 1) state_ = char_state::kGone;
            break;
        case char_state::kHiding:
            // Hiding and revealing ignore skipping and take one frame per step.
            if (--counter_ < 1) state_ = char_state::kHidden;
            break;
        case char_state::kRevealing:
            if (++counter_ >= fadeFrames_) state_ = char_state::kShown;
            break;
        default: break;
    }
}

int32_t CChar::Opacity(int32_t scale) const {
    // Counter 2 of 4 frames gives 128 of 256 for Draw and 96 of 192 for DrawShadow.
    return static_cast<int32_t>(int64_t{counter_} * scale / fadeFrames_);
}

CSurface* CChar::DrawnFrom() const {
    // A character that still waits has not begun to appear, whatever its glyph.
    if (!rendered_ || blank_ || state_ == char_state::kGone || state_ == char_state::kWaiting) {
        return nullptr;
    }
    return owner_.TextSurface();
}

void CChar::Draw(CSurface& target, int x, int y) {
    CSurface* surface = DrawnFrom();
    if (!surface) return;
    // box_ is relative to the owner's origin, so the owner's position is added back before
    // ClampCoord takes the 64-bit sum.
    surface->AlphaBlt(target, ClampCoord(int64_t{owner_.GetX()} + box_.left + x),
                      ClampCoord(int64_t{owner_.GetY()} + box_.top + y), box_, mode::kBlend,
                      Opacity(256));
}

void CChar::DrawShadow(CSurface& target, int x, int y, int32_t style) {
    CSurface* surface = DrawnFrom();
    if (!surface) return;
    DrawTextShadow(*surface, box_, target, int64_t{owner_.GetX()} + box_.left + x,
                   int64_t{owner_.GetY()} + box_.top + y, style, Opacity(192));
}

void CChar::ShowAll() {
    RenderGlyph();
    state_ = char_state::kShown;
    counter_ = fadeFrames_;
}

void CChar::StampOnto(CSurface& target) {
    CSurface* surface = owner_.TextSurface();
    // Unlike Draw this ignores state and fade, stamping any rendered glyph that is not blank.
    if (!surface || !rendered_ || blank_) return;
    surface->AlphaBlt(target, ClampCoord(int64_t{owner_.GetX()} + box_.left),
                      ClampCoord(int64_t{owner_.GetY()} + box_.top), box_, mode::kCopy, 0);
}

bool CChar::ReadGaiji(std::string& levels) {
    // The file is named by the raw code bytes, then the cell's width and height.
    char size[32];
    // A cell 24 wide and 16 high gives the suffix 2416.fil.
    std::snprintf(size, sizeof size, "%02d%02d.fil", cellWidth_, cellHeight_);
    const std::string name =
        "Gaiji" + std::string(reinterpret_cast<const char*>(code_), static_cast<size_t>(length_)) + size;
    const int64_t count = int64_t{cellWidth_} * cellHeight_;
    CFile file;
    // A cell over kMostGaijiPixels is handled like a missing file; the warning appears only when
    // FirstMissingGaiji reports the name.
    if (count > kMostGaijiPixels || !file.OpenEntry(owner_.Services().pack, name)) {
        if (owner_.Services().glyphs.FirstMissingGaiji(name)) {
            log::Warning("text: the private glyph file %s is missing", name.c_str());
        }
        return false;
    }
    // A short file reads its missing bytes as 0.
    levels.assign(static_cast<size_t>(count), '\0');
    file.Read(static_cast<uint32_t>(count), levels.data());
    // Each byte keeps its top six bits as a level from 0 to 63: 255 gives 63, 128 gives 32.
    for (char& v : levels) v = static_cast<char>((static_cast<uint8_t>(v) >> 2) & 0x3F);
    return true;
}

void CChar::RenderGlyph() {
    CSurface* surface = owner_.TextSurface();
    if (rendered_ || !surface) return;
    // Set before the checks, so a blank or a failed private-glyph read is not retried until
    // ClearRendered.
    rendered_ = true;
    const uint16_t code = Code();
    if (code == ' ' || code == kFullWidthSpace || cellWidth_ <= 0 || cellHeight_ <= 0) {
        blank_ = true;
        return;
    }
    const TextServices& services = owner_.Services();
    GlyphLevels glyph;
    std::string gaijiLevels;
    if (gaiji_) {
        if (!ReadGaiji(gaijiLevels)) return;
        glyph = {reinterpret_cast<const uint8_t*>(gaijiLevels.data()), cellWidth_, cellHeight_,
                 cellWidth_};
        // A private glyph fills its cell from the corner, with the cell width as its row stride.
        dx_ = dy_ = 0;
    } else {
        const platform::GlyphImage& image =
            services.glyphs.Glyph(services.config.face, cellWidth_, cellHeight_, code);
        glyph = {image.levels.data(), image.width, image.height, image.width};
        dx_ = image.originX;
        dy_ = image.ascent - image.originY;
    }
    const bool bold = services.config.bold;
    // Relative to the owner's origin, the coordinates box_ is kept in; bold then widens the box by
    // one column.
    const int64_t left = int64_t{x_} + dx_ - owner_.GetX();
    const int64_t top = int64_t{y_} + dy_ - owner_.GetY();
    PaintGlyph(surface->View(), left, top, glyph, colour_, bold, services.config.gradation);
    box_ = {ClampCoord(left), ClampCoord(top), ClampCoord(left + glyph.width + (bold ? 1 : 0)),
            ClampCoord(top + glyph.height)};
    ClearPrevious();
}

void CChar::ClearPrevious() {
    if (!previous_ || previous_->blank_) return;
    Rect& before = previous_->box_;
    const bool overlaps =
        box_.left < before.right && box_.top < before.bottom && box_.bottom > before.top;
    if (!overlaps) return;
    // Boxes partition the shared surface between neighbours: the pixels stay where they were
    // written, this box starts where the previous one ends and the previous one grows to
    // cover the rows of this glyph.
    const int shift = before.right - box_.left;
    // dx_ moves with box_.left so the left edge stays x plus dx_ less the owner's x, as
    // RenderGlyph set it; the previous dy_ follows its top the same way.
    dx_ += shift;
    box_.left += shift;
    box_.right = ClampCoord(int64_t{box_.right} + shift);
    if (before.top > box_.top) {
        previous_->dy_ -= before.top - box_.top;
        before.top = box_.top;
    }
    if (before.bottom < box_.bottom) before.bottom = box_.bottom;
}

}  // namespace kovra
