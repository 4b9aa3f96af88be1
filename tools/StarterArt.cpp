#include "StarterArt.h"

#include <algorithm>
#include <cstdint>

#include "gfx/CMemorySurface.h"
#include "platform/Log.h"

namespace kovra::tool {
namespace {

// Colours are 0xAARRGGBB.
constexpr uint32_t kSkin = 0xFFF6D7C0;
constexpr uint32_t kHair = 0xFF5A3A2E;
constexpr uint32_t kInk = 0xFF3A2A2A;
constexpr uint32_t kCheek = 0xFFF2B0A8;
constexpr uint32_t kDress = 0xFF4F7FC0;
constexpr uint32_t kCollar = 0xFFF4F4F4;
constexpr uint32_t kWindow = 0xC8182038;  // the windows let the scene show through
constexpr uint32_t kWindowEdge = 0xFF8090C0;

/// A transparent picture drawn on by replacing pixels: a shape drawn later covers the ones
/// under it, alpha included.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        surface_.Create(width, height, 1);
    }

    void Rect(int left, int top, int right, int bottom, uint32_t colour) {
        RoundRect(left, top, right, bottom, 0, colour);
    }

    /// A rectangle with corners rounded to `radius`.
    void RoundRect(int left, int top, int right, int bottom, int radius, uint32_t colour) {
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
                // Distance into the nearest corner's square, measured from the corner circle's
                // centre.
                const int dx = std::max({left + radius - x - 1, x - (right - radius), 0});
                const int dy = std::max({top + radius - y - 1, y - (bottom - radius), 0});
                if (dx * dx + dy * dy <= radius * radius) surface_.SetPixel(x, y, colour);
            }
        }
    }

    /// A frame `thickness` pixels wide inside the rectangle, its middle left as it was.
    void Frame(int left, int top, int right, int bottom, int thickness, uint32_t colour) {
        Rect(left, top, right, top + thickness, colour);
        Rect(left, bottom - thickness, right, bottom, colour);
        Rect(left, top, left + thickness, bottom, colour);
        Rect(right - thickness, top, right, bottom, colour);
    }

    void Ellipse(int centreX, int centreY, int radiusX, int radiusY, uint32_t colour) {
        for (int y = std::max(centreY - radiusY, 0); y <= std::min(centreY + radiusY, height_ - 1);
             ++y) {
            for (int x = std::max(centreX - radiusX, 0);
                 x <= std::min(centreX + radiusX, width_ - 1); ++x) {
                const int64_t dx = x - centreX, dy = y - centreY;
                if (dx * dx * radiusY * radiusY + dy * dy * radiusX * radiusX <=
                    int64_t{radiusX} * radiusX * radiusY * radiusY)
                    surface_.SetPixel(x, y, colour);
            }
        }
    }

    /// Rows from `top` to `bottom`, each centred on `centreX`, their half width going evenly
    /// from `topHalf` to `bottomHalf`: a trapezoid (a triangle when one half is 0).
    void Trapezoid(int centreX, int top, int bottom, int topHalf, int bottomHalf, uint32_t colour) {
        for (int y = top; y < bottom; ++y) {
            const int half =
                topHalf + (bottomHalf - topHalf) * (y - top) / std::max(bottom - top - 1, 1);
            Rect(centreX - half, y, centreX + half, y + 1, colour);
        }
    }

    /// Rows from `top` to `bottom` going evenly from the colour `from` to `to`.
    void Gradient(int top, int bottom, uint32_t from, uint32_t to) {
        for (int y = top; y < bottom; ++y) {
            uint32_t colour = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const int a = static_cast<int>(from >> shift & 0xFF),
                          b = static_cast<int>(to >> shift & 0xFF);
                colour |=
                    static_cast<uint32_t>(a + (b - a) * (y - top) / std::max(bottom - top - 1, 1))
                    << shift;
            }
            Rect(0, y, width_, y + 1, colour);
        }
    }

    bool Save(const std::string& path) const {
        if (surface_.SavePng(path, true)) return true;
        log::Error("new: cannot write %s", path.c_str());
        return false;
    }

private:
    CMemorySurface surface_;
    int width_, height_;
};

struct Palette {
    uint32_t skyTop, skyHorizon, sun, farHill, nearHill;
    bool clouds;
};

/// A sky over two hills, 800 x 600.
bool DrawBackground(const std::string& path, const Palette& palette) {
    Canvas picture(800, 600);
    picture.Gradient(0, 600, palette.skyTop, palette.skyHorizon);
    picture.Ellipse(610, 330, 46, 46, palette.sun);
    if (palette.clouds) {
        struct Cloud {
            int x, y;
        };
        for (Cloud cloud : {Cloud{170, 120}, Cloud{470, 80}}) {
            picture.Ellipse(cloud.x, cloud.y, 70, 22, 0xFFFFFFFF);
            picture.Ellipse(cloud.x + 30, cloud.y - 14, 40, 20, 0xFFFFFFFF);
        }
    }
    // Their tops stand above the message window (y 430).
    picture.Ellipse(660, 800, 520, 440, palette.farHill);
    picture.Ellipse(220, 790, 560, 390, palette.nearHill);
    return picture.Save(path);
}

/// The face of the character, its middle at `x`, `y` and `radius` wide: hair behind and as a
/// fringe, eyes, cheeks and a mouth, closed (calm) or open in a smile.
void DrawFace(Canvas& canvas, int x, int y, int radius, bool smile) {
    const int r = radius;
    canvas.Ellipse(x, y, r, r, kSkin);
    canvas.Ellipse(x, y - r / 2, r, r / 2 + 1, kHair);  // the fringe, over the top of the head
    canvas.Rect(x - r, y - r * 5 / 8, x - r * 3 / 4, y + r / 3, kHair);
    canvas.Rect(x + r * 3 / 4, y - r * 5 / 8, x + r, y + r / 3, kHair);
    const int eyeY = y + r / 4, mouthY = y + r * 5 / 8;  // below the fringe
    for (int side : {-1, 1}) {
        const int eyeX = x + side * r * 3 / 8;
        if (smile) {
            // Closed, happy eyes: a small arch.
            canvas.Ellipse(eyeX, eyeY, r / 7, r / 9, kInk);
            canvas.Ellipse(eyeX, eyeY + r / 18, r / 7, r / 9, kSkin);
        } else {
            canvas.Ellipse(eyeX, eyeY, r / 12, r / 7, kInk);
        }
        canvas.Ellipse(x + side * r * 9 / 16, y + r / 2, r / 8, r / 14, kCheek);
    }
    if (smile) {
        canvas.Ellipse(x, mouthY, r / 5, r / 7, kInk);
        canvas.Rect(x - r / 5, mouthY - r / 7, x + r / 5 + 1, mouthY, kSkin);  // its upper half gone
    } else {
        canvas.Rect(x - r / 8, mouthY, x + r / 8, mouthY + 2, kInk);
    }
}

/// The figure without her face, 320 x 560, her feet on the bottom edge; the head's middle at
/// 160, 110 with a radius of 60, where StandMina.anim lays the expressions.
bool DrawFigure(const std::string& path) {
    Canvas figure(320, 560);
    figure.Ellipse(160, 150, 78, 110, kHair);  // hair behind the head and shoulders
    figure.Rect(146, 160, 174, 200, kSkin);    // neck
    figure.Trapezoid(160, 190, 470, 40, 100, kDress);
    figure.Trapezoid(160, 190, 215, 26, 8, kCollar);
    for (int side : {-1, 1}) {
        figure.Trapezoid(160 + side * 62, 200, 380, 14, 18, kDress);  // sleeves and arms
        figure.Ellipse(160 + side * 64, 386, 14, 14, kSkin);          // hands
        figure.Rect(160 + side * 34 - 12, 470, 160 + side * 34 + 12, 540, kSkin);         // legs
        figure.RoundRect(160 + side * 34 - 16, 536, 160 + side * 34 + 16, 560, 6, kInk);  // shoes
    }
    figure.Ellipse(160, 110, 60, 60, kSkin);
    return figure.Save(path);
}

/// The expressions laid over the figure's head: 120 x 120 cells, calm then smile.
bool DrawExpressions(const std::string& path) {
    Canvas cells(240, 120);
    DrawFace(cells, 60, 60, 60, false);
    DrawFace(cells, 180, 60, 60, true);
    return cells.Save(path);
}

/// The face beside the message, 120 x 120, inside the face frame.
bool DrawFacePicture(const std::string& path, bool smile) {
    Canvas face(120, 120);
    face.Rect(0, 0, 120, 120, 0xFFDDE8F4);
    face.Ellipse(60, 150, 56, 50, kDress);  // shoulders
    face.Ellipse(60, 54, 46, 40, kHair);    // hair behind the head, not below the chin
    DrawFace(face, 60, 62, 38, smile);
    return face.Save(path);
}

/// The system sprites, at the places SystemSprite.anim cuts them from.
bool DrawSystemSprites(const std::string& path) {
    Canvas sheet(800, 360);
    sheet.RoundRect(0, 0, 800, 170, 12, kWindowEdge);  // message window
    sheet.RoundRect(3, 3, 797, 167, 10, kWindow);
    sheet.RoundRect(0, 180, 180, 216, 10, kWindowEdge);  // name plate
    sheet.RoundRect(2, 182, 178, 214, 8, 0xF0283058);
    sheet.Frame(200, 180, 320, 300, 4, kWindowEdge);       // face frame: the face shows inside
    sheet.RoundRect(320, 180, 800, 300, 12, kWindowEdge);  // system message box
    sheet.RoundRect(323, 183, 797, 297, 10, 0xF0182038);
    // A choice button: left end 0..20, middle 20..28, right end 28..48 of one rounded bar;
    // then its glow, added to the button in system colour 0 while selected.
    sheet.RoundRect(0, 310, 48, 350, 12, kWindowEdge);
    sheet.RoundRect(2, 312, 46, 348, 10, 0xE0304070);
    sheet.RoundRect(60, 310, 108, 350, 12, 0xFF303848);
    // The mouse cursor: a white arrow edged in black, its tip at the top-left corner.
    sheet.Trapezoid(120, 310, 328, 0, 12, 0xFF000000);
    sheet.Rect(124, 326, 131, 334, 0xFF000000);
    sheet.Trapezoid(121, 313, 326, 0, 8, 0xFFFFFFFF);
    sheet.Rect(125, 326, 129, 332, 0xFFFFFFFF);
    return sheet.Save(path);
}

}  // namespace

bool WriteStarterArt(const std::string& root) {
    const Palette day{0xFF4A90D8, 0xFFCDE7F7, 0xFFFFF4C0, 0xFF6FAE5A, 0xFF4E9A48, true};
    const Palette evening{0xFF3A3570, 0xFFF2A36B, 0xFFFF7A4A, 0xFF5B4A6A, 0xFF3E3552, false};
    return DrawBackground(root + "/visual/Hill.png", day) &&
           DrawBackground(root + "/visual/HillEvening.png", evening) &&
           DrawFigure(root + "/stand/StandMina.png") &&
           DrawExpressions(root + "/stand/StandMinaFaces.png") &&
           DrawFacePicture(root + "/face/FaceMina0.png", false) &&
           DrawFacePicture(root + "/face/FaceMina1.png", true) &&
           DrawSystemSprites(root + "/system/SystemSprite.png");
}

}  // namespace kovra::tool
