#pragma once
// One button of the choice menu: a strip tiled from three system-sprite pictures (left end,
// middle tile, right end) carrying its choice text. Buttons open one after another, two frames
// apart; a highlighted button glows in system colour 0 on top of its normal strip, the glow
// rising over 8 frames and pulsing along a 64-frame wave.
//
// States: 1 waiting to open, 3 opening, 2 open, 6 closing (released at the end), 9 hiding,
// 8 hidden.

#include <array>
#include <cstdint>
#include <string>

#include "scene/CObject.h"
#include "ui/ChoiceServices.h"

namespace kovra {

class CString;

class CSelectMenu final : public CObject {
public:
    static constexpr int32_t kWaiting = 1;
    static constexpr int32_t kGlowFrames = 8;
    static constexpr int32_t kGlowFull = 256;
    static constexpr int32_t kPulseFrames = 64;
    static constexpr int32_t kPulseDepth = 64;
    /// Where the label sits on the button.
    static constexpr int32_t kLabelX = 10;
    static constexpr int32_t kLabelY = 6;

    /// `number` is the choice slot; the delay before opening is 2 × number frames (at least
    /// one), none when the player turned the choice delay off.
    CSelectMenu(CObjectManager& manager, const ChoiceServices& services, int32_t number,
                std::string text, int32_t x, int32_t y, int32_t width, bool chosenBefore);
    ~CSelectMenu() override;

    void Update() override;
    void Draw(CSurface& target, int x, int y) override;
    void Close() override;
    void Open() override;
    void Hide() override;
    void Highlight() override;
    void Unhighlight() override;
    /// Tiles both strips again from the pictures.
    void Refresh() override;

    int32_t State() const { return state_; }
    bool Highlighted() const { return highlighted_; }
    bool ChosenBefore() const { return chosenBefore_; }
    const std::string& Text() const { return text_; }
    /// The glow colour drawn over the normal strip this frame; 0 draws nothing.
    uint32_t HighlightColour() const { return highlightColour_; }
    const Tween& Glow() const { return glow_; }
    CString* Label() const;
    const SurfacePtr& NormalSurface() const { return surface_; }
    const SurfacePtr& HotSurface() const { return hotSurface_; }

    /// `colour` (0xRRGGBB) scaled by g ÷ 255 per component, each capped at 255 so that a full
    /// glow of 256 cannot carry into the next component.
    static uint32_t ScaledColour(int32_t g, uint32_t colour);

private:
    int32_t Picture(int index) const;
    int32_t PictureWidth(int index) const;
    int32_t PictureHeight(int index) const;
    // Tiles pictures `first`..`first + 2` across `target`.
    void Tile(CSurface& target, int first);
    void StartFade(int32_t from, int32_t to);

    ChoiceServices services_;
    std::string text_;
    bool chosenBefore_;
    SurfacePtr hotSurface_;
    ObjectHolder label_;
    bool highlighted_ = false;
    Tween delay_;
    Tween glow_;
    Tween pulse_;
    uint32_t highlightColour_ = 0;
};

}  // namespace kovra
