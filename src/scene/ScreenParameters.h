#pragma once
// The full-screen effects the compositor applies to the scene: colour, zoom, tilts, trails,
// raster waves, blur, mosaic and the viewport with its border. The game controller owns them
// and animates them (ScreenEffects); the compositor reads the current values.

#include <cstdint>

#include "scene/Tween.h"

namespace kovra {

namespace colour_mode {
constexpr int32_t kDarken = 1;
constexpr int32_t kBrighten = 2;
constexpr int32_t kTint = 9;
constexpr int32_t kScreen = 10;
}  // namespace colour_mode

struct ScreenParameters {
    int32_t colourMode = 0;  // colour_mode; other values: none
    Tween colourR, colourG, colourB;  // darken and brighten use colourR as the amount
    Tween zoomX, zoomY;               // 1/256, 256 = 100 %
    Tween zoomCentreX, zoomCentreY;   // the screen point that stays put while zooming
    Tween tiltZ, tiltY, tiltX;        // 65536 per turn
    Tween afterimageOpacity;          // 256 = off; lower leaves trails
    Tween afterimageZoom;             // pixels the trail grows (or shrinks) per frame
    Tween afterimageDrift;            // pixels the trail moves per frame
    int32_t afterimageDriftAngle = 0;  // 65536 per turn
    // The horizontal raster wave: amplitudes of the row shift and row wobble, their phases
    // (65536 per turn) and per-row phase steps, and the random row shift with its chance.
    Tween waveAmpX, waveAmpY;
    int32_t wavePhaseX = 0, waveSpeedX = 0, wavePhaseY = 0, waveSpeedY = 0;
    Tween waveJitter, waveJitterChance;
    // The same for the vertical wave.
    Tween vwaveAmpX, vwaveAmpY;
    int32_t vwavePhaseX = 0, vwaveSpeedX = 0, vwavePhaseY = 0, vwaveSpeedY = 0;
    Tween vwaveJitter, vwaveJitterChance;
    int32_t blurType = 0;  // a row of the direction table, 0..4; others no blur
    Tween blurOpacity, blurDistance, blurCopies;
    Tween mosaic;  // block factor; 0 off
    Tween viewLeft, viewTop, viewRight, viewBottom;  // screen coordinates; empty: the whole screen
    Tween borderR, borderG, borderB;                 // outside the viewport and behind the scene

    /// The values of a reset screen: no effect, zoom 100 % about the screen's centre.
    void Reset(int screenWidth, int screenHeight);
};

}  // namespace kovra
