#pragma once
// One laid-out character of a text object: where it stands, its size and colour, when it
// starts to appear and how far its fade has come, and where its glyph lies in the text
// object's shared surface. Characters belong to their text object; they are not registered
// with the object manager.

#include <cstdint>
#include <string>

#include "gfx/Rect.h"
#include "scene/CObject.h"

namespace kovra {

class CString;

namespace char_state {
constexpr int32_t kWaiting = 1;  // the typing delay runs
constexpr int32_t kShown = 2;
constexpr int32_t kFadingIn = 3;
constexpr int32_t kFadingOut = 6;
constexpr int32_t kHidden = 8;
constexpr int32_t kHiding = 9;
constexpr int32_t kRevealing = 12;
constexpr int32_t kGone = 15;
}  // namespace char_state

/// What a character is made of when it is laid out.
struct CharLayout {
    uint8_t code[2] = {0, 0};
    int length = 1;  // 1 or 2 bytes
    bool gaiji = false;
    bool ruby = false;  // a character of a ruby reading
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;
    uint32_t colour = 0;
    int32_t counter = 0;  // the typing delay in units, 8 a frame
    int32_t fadeFrames = 1;
    int32_t line = 0;
};

class CChar final : public CObject {
public:
    CChar(CObjectManager& manager, CString& owner, CChar* previous, const CharLayout& layout);

    /// Typing and fading, one frame.
    void Update() override;
    /// The glyph box from the text surface at the character's place + (x, y), at the
    /// opacity of its fade; nothing while it waits, when gone, blank or not rendered.
    void Draw(CSurface& target, int x, int y) override;
    /// The glyph box as a darkening silhouette: once at (+2, +2) for style 0, at the eight
    /// neighbouring places for style 1.
    void DrawShadow(CSurface& target, int x, int y, int32_t style);

    /// Rasterises the glyph into the text surface unless it is there already.
    void RenderGlyph();
    /// Forgets the glyph (its surface was dropped or rebuilt).
    void ClearRendered() { rendered_ = false; }
    /// Renders the glyph and ends typing and fading.
    void ShowAll();
    /// Composites the glyph box onto `target` at the character's place, alpha blended.
    void StampOnto(CSurface& target);

    void Move(int32_t dx, int32_t dy) { x_ += dx; y_ += dy; }
    void SetColour(uint32_t colour) { colour_ = colour & 0xFFFFFF; }

    int32_t State() const { return state_; }
    int32_t Line() const { return line_; }
    int32_t Counter() const { return counter_; }
    int32_t FadeFrames() const { return fadeFrames_; }
    bool Rendered() const { return rendered_; }
    bool Blank() const { return blank_; }
    bool Gaiji() const { return gaiji_; }
    bool Ruby() const { return ruby_; }
    uint32_t Colour() const { return colour_; }
    int32_t CellWidth() const { return cellWidth_; }
    int32_t CellHeight() const { return cellHeight_; }
    /// The code as lead × 256 + trail, or the single byte.
    uint16_t Code() const { return length_ == 2 ? uint16_t(code_[0] << 8 | code_[1]) : code_[0]; }
    int Length() const { return length_; }
    int32_t GlyphDx() const { return dx_; }
    int32_t GlyphDy() const { return dy_; }
    /// The glyph's place in the text surface (right and bottom exclusive).
    const Rect& Box() const { return box_; }

private:
    /// The grey levels of a private glyph, read from its file, or false when it has none.
    bool ReadGaiji(std::string& levels);
    /// Moves this glyph's box right of the previous character's when they overlap.
    void ClearPrevious();
    int32_t Opacity(int32_t scale) const;
    /// The text surface when the glyph is to be drawn this frame, else null.
    CSurface* DrawnFrom() const;

    CString& owner_;
    CChar* previous_;
    uint8_t code_[2];
    int length_;
    bool gaiji_;
    bool ruby_;
    int32_t cellWidth_, cellHeight_;
    uint32_t colour_;
    int32_t line_;
    int32_t counter_;
    int32_t fadeFrames_;
    bool rendered_ = false;
    bool blank_ = false;
    int32_t dx_ = 0, dy_ = 0;
    Rect box_{};
};

}  // namespace kovra
