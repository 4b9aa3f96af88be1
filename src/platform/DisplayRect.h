#pragma once
// Where the game picture goes inside a window, and where the pointer lands in the game. Both
// back-ends and the pointer use the one rectangle computed here, so a click always hits the
// pixel that is shown under it.
//
// Sizes come in two units: the window in points (what the pointer reports) and its drawable in
// pixels (more pixels than points on HiDPI displays). The game picture is W × H pixels.

#include <cstdint>
#include <string_view>

namespace kovra::platform {

/// How the game picture fills the drawable: `Fit` keeps the aspect at the largest scale that
/// fits, `Integer` keeps to whole scale factors (falling back to `Fit` when the drawable is
/// smaller than the game), `Stretch` covers the whole drawable.
enum class ScaleMode { Fit, Integer, Stretch };

/// "fit", "integer" or "stretch", as the --scale option writes them; false for anything else.
bool ParseScaleMode(std::string_view text, ScaleMode& mode);
const char* ScaleModeName(ScaleMode mode);

/// A rectangle in drawable pixels.
struct DisplayRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const DisplayRect&) const = default;
};

struct DisplayPoint {
    int x = 0;
    int y = 0;
    bool operator==(const DisplayPoint&) const = default;
};

/// The game picture's rectangle inside a drawable of drawableWidth × drawableHeight pixels,
/// centred (the odd pixel of a margin goes right and down). Empty for an empty drawable (a
/// minimised window) or an empty game size. The scale is compared as an exact fraction, so
/// a drawable of exactly the game's aspect is filled to the last pixel.
DisplayRect ComputeDisplayRect(ScaleMode mode, int gameWidth, int gameHeight, int drawableWidth,
                               int drawableHeight);

/// Everything the pointer mapping needs; recompute it on every size or display change, since
/// moving a window to another screen changes pixels per point.
struct DisplayLayout {
    int gameWidth = 0;
    int gameHeight = 0;
    int windowWidth = 0;  // points
    int windowHeight = 0;
    int drawableWidth = 0;  // pixels
    int drawableHeight = 0;
    DisplayRect rect;  // the game picture, in drawable pixels

    static DisplayLayout Make(ScaleMode mode, int gameWidth, int gameHeight, int windowWidth,
                              int windowHeight, int drawableWidth, int drawableHeight);

    /// A window point to the game pixel under it, rounding down at both steps. A point over a
    /// margin lands outside the game (negative, or at least the game size); with nothing
    /// shown (an empty rectangle or window) every point lands at (-1, -1).
    DisplayPoint WindowToGame(DisplayPoint point) const;
    /// A game pixel to the first window point that maps back to it, for input written in game
    /// pixels. Exact whenever the game is shown at least at its own size in points; when it is
    /// shown smaller, a pixel without a point of its own goes to the next point on the
    /// picture (the last one at the right and bottom edges). Pixels outside the game map to
    /// the margins. (0, 0) when nothing is shown.
    DisplayPoint GameToWindow(DisplayPoint pixel) const;
};

}  // namespace kovra::platform
