// kovra-tool anim, picture, rule and compare: animation files from readable descriptions,
// pictures in the engine's own compressed format, transition rules from greyscale pictures
// and back, and pictures compared pixel by pixel.

#include "AssetCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ArchiveCommands.h"
#include "DefsCommand.h"
#include "PictureFiles.h"
#include "data/SystemDefinition.h"
#include "fs/CAtomicFile.h"
#include "fs/CFile.h"
#include "fs/CPack.h"
#include "gfx/CBitmap.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "gfx/CompressedPicture.h"
#include "gfx/PictureCompare.h"
#include "gfx/PixelFormulas.h"
#include "platform/Log.h"
#include "scene/AnimeSource.h"
#include "scene/CAnime.h"

namespace kovra::tool {
namespace {

// Returns the part of a slash-separated path before its last '/', or "." when there is no slash:
// "art/a.spm" gives "art" and "a.spm" gives ".". Only '/' is looked for. RunAnim uses this as the
// picture folder when --pictures is not given.
std::string FolderOf(const std::string& diskPath) {
    size_t slash = diskPath.rfind('/');
    return slash == std::string::npos ? "." : diskPath.substr(0, slash);
}

// Digits 0-9 as 3 × 5 bitmaps, one row per 3 bits, for the preview labels.
constexpr uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                  0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

// Draws the decimal digits of number left to right from (x, y), each as a 3 × 5 block of one-pixel
// rectangles. The 4-pixel step leaves one blank column between digits. It is only called here with
// pattern indexes, which are never negative.
void DrawNumber(CSurface& target, int x, int y, int number, uint32_t colour) {
    std::string text = std::to_string(number);
    for (char c : text) {
        // The character's distance from '0' picks its bitmap.
        uint16_t bits = kDigits[c - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Bit 14 is the top-left pixel, and each row takes the next 3 bits down; row 1,
                // column 2 reads bit 14 - 3 - 2 = 9.
                if (bits >> (14 - row * 3 - col) & 1) {
                    target.FillRect(x + col, y + row, x + col + 1, y + row + 1, colour, 0, 0);
                }
            }
        }
        x += 4;
    }
}

/// The area a pattern covers around its origin, with its own mirror and flip applied; in 64
/// bits, since a damaged file may place parts at the ends of the int range.
struct Bounds {
    // Width and Height are plain differences of the edges, so an empty box measures 0.
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    int64_t Width() const { return right - left; }
    int64_t Height() const { return bottom - top; }
};

// Takes the union of the destination rectangles of all non-empty parts. The first such part seeds
// the box, so the origin is not forced into it. A pattern with no non-empty part gives a 0 × 0 box
// at its origin.
Bounds PatternBounds(const AnimePattern& pattern) {
    Bounds bounds;
    bool first = true;
    for (const AnimePart& part : pattern.parts) {
        // Empty parts are skipped so they cannot stretch the box.
        if (part.destRect.IsEmpty()) continue;
        Bounds r{part.destRect.left, part.destRect.top, part.destRect.right, part.destRect.bottom};
        // Negating and swapping keeps left <= right: the span [2, 10) becomes [-10, -2) when
        // mirrored. In 64 bits, negating an edge at the int minimum cannot overflow. The flip does
        // the same to top and bottom.
        if (pattern.flipBits & mode::kMirror) r = {-r.right, r.top, -r.left, r.bottom};
        if (pattern.flipBits & mode::kFlip) r = {r.left, -r.bottom, r.right, -r.top};
        if (first) {
            bounds = r;
            first = false;
        } else {
            bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                      std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
        }
    }
    return bounds;
}

// Draw positions are computed in 64 bits and can lie beyond int when a part sits near the ends of
// the range. This clamps them to the nearest int before they reach AlphaDrawPattern.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Builds a contact sheet for an animation: loads it with its pictures taken from folder, lays
// every pattern out in a near-square grid of equal cells sized to the largest pattern, labels each
// cell with its index and saves the sheet as a PNG. It fails when the file cannot be read, the
// folder cannot be listed, the animation does not load, it has no patterns, or the sheet cannot be
// created.
int Preview(const std::string& animPath, const std::string& outPath, const std::string& folder) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(animPath, bytes)) return kExitFailure;
    CPack pictures;
    if (!pictures.AddFolder(folder)) {
        log::Error("cannot list the picture folder %s", folder.c_str());
        return kExitFailure;
    }
    CMemorySurfaceManager surfaces;
    CAnime anime;
    if (!anime.LoadBytes(surfaces, &pictures, animPath, bytes)) return kExitFailure;
    if (anime.PatternCount() == 0) {
        log::Error("%s has no patterns to show", animPath.c_str());
        return kExitFailure;
    }
    // Each cell is at least 16 × 16, with its content capped at kMaxCell. Around that there is a
    // margin on each side, plus a label strip at the top.
    constexpr int kMargin = 4, kLabel = 8, kMaxCell = 1024;
    int64_t cellWidth = 16, cellHeight = 16;
    for (const AnimePattern& p : anime.Data().patterns) {
        Bounds b = PatternBounds(p);
        cellWidth = std::max(cellWidth, b.Width());
        cellHeight = std::max(cellHeight, b.Height());
    }
    // A largest pattern of 40 × 30 gives cells of 40 + 8 = 48 wide and 30 + 8 + 8 = 46 high.
    cellWidth = std::min<int64_t>(cellWidth, kMaxCell) + 2 * kMargin;
    cellHeight = std::min<int64_t>(cellHeight, kMaxCell) + 2 * kMargin + kLabel;
    const int count = anime.PatternCount();
    // Ten patterns give ceil(3.16) = 4 columns and (10 + 3) / 4 = 3 rows.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
    const int rows = (count + columns - 1) / columns;
    CMemorySurface sheet;
    if (!sheet.Create(static_cast<int>(cellWidth * columns), static_cast<int>(cellHeight * rows),
                      1)) {
        log::Error("the contact sheet would be too large");
        return kExitFailure;
    }
    sheet.Clear(0xFFC8C8C8);
    for (int p = 0; p < count; ++p) {
        // Cells are filled row by row: pattern p sits in column p % columns and row p / columns.
        const int x = static_cast<int>(p % columns * cellWidth);
        const int y = static_cast<int>(p / columns * cellHeight);
        sheet.FrameRect(x, y, static_cast<int>(x + cellWidth), static_cast<int>(y + cellHeight),
                        0xFF808080, 0, 0);
        DrawNumber(sheet, x + 2, y + 2, p, 0xFF202020);
        Bounds b = PatternBounds(anime.Data().patterns[static_cast<size_t>(p)]);
        // The clip stays inside the cell's frame and below its label. A pattern wider than the cap
        // is cut off rather than drawn over its neighbours.
        Rect cell{x + 1, y + kLabel, static_cast<int>(x + cellWidth - 1),
                  static_cast<int>(y + cellHeight - 1)};
        sheet.SetClipRect(&cell);
        // Moving by minus the bounds' left and top puts the pattern's top-left corner at the
        // margin inside the cell. A part left of the origin, with b.left = -12, shifts the origin
        // 12 pixels right.
        anime.AlphaDrawPattern(sheet, p, ClampToInt(x + kMargin - b.left),
                               ClampToInt(y + kLabel + kMargin - b.top), 0, 256);
        sheet.SetClipRect(nullptr);
    }
    // Pictures missing from the folder only raise a warning, checked after drawing; the sheet is
    // still saved.
    for (size_t i = 0; i < anime.PictureNames().size(); ++i) {
        if (anime.LoadedPicture(static_cast<int>(i)) == nullptr) {
            log::Warning("picture %s was not found in %s", anime.PictureNames()[i].c_str(),
                         folder.c_str());
        }
    }
    return sheet.SavePng(outPath, false) ? kExitOk : kExitFailure;
}

/// "WxH" with both sides from 1 to the largest picture side.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Both sides must be consumed whole by from_chars, so "800x600" passes, while "800x600x" and
    // "800x" fail. The split is at the first 'x'.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [widthEnd, widthError] = std::from_chars(first, first + x, width);
    auto [heightEnd, heightError] = std::from_chars(first + x + 1, last, height);
    return widthError == std::errc() && widthEnd == first + x && heightError == std::errc() &&
           heightEnd == last && width >= 1 && height >= 1 && width <= CBitmap::kMaxSide &&
           height <= CBitmap::kMaxSide;
}

/// A rule file: one byte per screen pixel, row by row, the grey level of the picture.
int RuleFromPicture(const std::string& input, const std::string& output, int width, int height) {
    // The picture must have exactly the screen's size. Each pixel's pixel::Grey value becomes one
    // byte, in row order.
    CMemorySurface picture;
    if (!LoadPictureFile(input, picture)) return kExitFailure;
    if (picture.GetWidth() != width || picture.GetHeight() != height) {
        log::Error("%s is %d x %d; a rule must have the screen's size, %d x %d", input.c_str(),
                   picture.GetWidth(), picture.GetHeight(), width, height);
        return kExitFailure;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The flag is sticky: any one pixel with unequal channels leads to a single warning after the
    // loop, not one per pixel.
    bool coloured = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = picture.GetPixel(x, y);
            coloured =
                coloured || pixel::Red(p) != pixel::Green(p) || pixel::Green(p) != pixel::Blue(p);
            bytes.push_back(static_cast<uint8_t>(pixel::Grey(p)));
        }
    }
    if (coloured) {
        log::Warning("%s is not grey: the rule takes the average of red, green and blue",
                     input.c_str());
    }
    return CAtomicFile::WriteWholeDiskFile(output, bytes) ? kExitOk : kExitFailure;
}

/// The rule file as an opaque grey picture.
int PictureFromRule(const std::string& input, const std::string& output, int width, int height) {
    // This is the reverse of RuleFromPicture. The file must hold exactly width × height bytes, and
    // byte b becomes the opaque pixel 0xFF000000 | b × 0x010101, so 0x80 gives 0xFF808080.
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(input, bytes)) return kExitFailure;
    const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (bytes.size() != expected) {
        log::Error("%s holds %zu bytes; a rule for a %d x %d screen holds %zu", input.c_str(),
                   bytes.size(), width, height, expected);
        return kExitFailure;
    }
    CMemorySurface picture;
    if (!picture.Create(width, height, 1)) return kExitFailure;
    const uint8_t* level = bytes.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++level) {
            picture.SetPixel(x, y, 0xFF000000u | *level * 0x010101u);
        }
    }
    if (!picture.SavePng(output, false)) {
        log::Error("cannot write %s", output.c_str());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

// The options choose one of three modes. --dump prints the text description of an animation file
// and allows no -o, --preview or source. --preview with a source draws a contact sheet. Otherwise
// the source description is compiled into -o. Only the first argument not starting with '-' is the
// source; a second one is an unexpected argument.
int RunAnim(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("anim");
    std::string out, preview, dump, pictures, source;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-o") {
            if (!NextValue(arguments, i, out)) return UsageError(self, "-o needs a file name");
        } else if (a == "--preview") {
            if (!NextValue(arguments, i, preview)) return UsageError(self, "--preview needs a file name");
        } else if (a == "--pictures") {
            if (!NextValue(arguments, i, pictures)) return UsageError(self, "--pictures needs a folder");
        } else if (a == "--dump") {
            if (!NextValue(arguments, i, dump)) return UsageError(self, "--dump needs an animation file");
        } else if (source.empty() && !a.empty() && a[0] != '-') {
            source = a;
        } else {
            return UsageError(self, "unexpected argument " + a);
        }
    }
    if (!dump.empty()) {
        if (!out.empty() || !preview.empty() || !source.empty()) {
            return UsageError(self, "--dump takes nothing else");
        }
        std::vector<uint8_t> bytes;
        AnimeData data;
        if (!ReadWholeFile(dump, bytes) || !ParseAnime(bytes, dump, data)) return kExitFailure;
        std::fputs(DescribeAnime(data).c_str(), stdout);
        return kExitOk;
    }
    if (!preview.empty()) {
        if (source.empty()) return UsageError(self, "--preview needs an animation file");
        return Preview(source, preview, pictures.empty() ? FolderOf(source) : pictures);
    }
    if (out.empty() || source.empty()) return UsageError(self, "needs -o OUT.spm and a SOURCE");
    std::vector<uint8_t> text;
    if (!ReadWholeFile(source, text)) return kExitFailure;
    AnimeData data;
    std::string error;
    // The file's bytes are read as text, and any parse error is printed to stderr as it stands.
    if (!ParseAnimeSource(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                          source, data, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitFailure;
    }
    return CAtomicFile::WriteWholeDiskFile(out, EncodeAnime(data)) ? kExitOk : kExitFailure;
}

// Decodes the input picture, copies it into a surface, and writes it in the compressed format,
// passing the --inverted flag on to the encoder. Unlike the other commands, a trailing "-o" with
// no value is reported as an unexpected argument.
int RunPicture(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("picture");
    std::string out, input;
    bool inverted = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "-o" && i + 1 < arguments.size()) {
            out = arguments[++i];
        } else if (arguments[i] == "--inverted") {
            inverted = true;
        } else if (input.empty() && !arguments[i].empty() && arguments[i][0] != '-') {
            input = arguments[i];
        } else {
            return UsageError(self, "unexpected argument " + arguments[i]);
        }
    }
    if (out.empty() || input.empty()) return UsageError(self, "needs -o OUT and an INPUT picture");
    CBitmap bitmap;
    if (!DecodePictureFile(input, bitmap)) return kExitFailure;
    CMemorySurface surface;
    if (!surface.CreateFromDib(bitmap.View(), 1)) return kExitFailure;
    // Only 32-bit pictures are scanned for pixels whose alpha is not 0xFF.
    if (bitmap.BitsPerPixel() == 32) {
        for (int y = 0; y < surface.GetHeight(); ++y) {
            for (int x = 0; x < surface.GetWidth(); ++x) {
                if ((surface.GetPixel(x, y) >> 24) != 0xFF) {
                    log::Warning("%s: transparency is not kept in this format", input.c_str());
                    // Setting y to the height before the break also ends the outer loop, so the
                    // warning appears once.
                    y = surface.GetHeight();
                    break;
                }
            }
        }
    }
    return CAtomicFile::WriteWholeDiskFile(out, EncodeCompressedPicture(surface.View(), inverted))
               ? kExitOk
               : kExitFailure;
}

// Converts between a rule file and a picture, with --to-png choosing picture output. The screen
// size is 800 × 600 unless set by --size or read from the game's Config.pac, and the two options
// cannot be combined.
int RunRule(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("rule");
    std::string out, input, game, size;
    bool toPng = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-o") {
            if (!NextValue(arguments, i, out)) return UsageError(self, "-o needs a file name");
        } else if (a == "--game") {
            if (!NextValue(arguments, i, game)) return UsageError(self, "--game needs a folder");
        } else if (a == "--size") {
            if (!NextValue(arguments, i, size)) return UsageError(self, "--size needs WIDTHxHEIGHT");
        } else if (a == "--to-png") {
            toPng = true;
        } else if (input.empty() && !a.empty() && a[0] != '-') {
            input = a;
        } else {
            return UsageError(self, "unexpected argument " + a);
        }
    }
    if (out.empty() || input.empty()) return UsageError(self, "needs -o OUTPUT and an INPUT");
    if (!game.empty() && !size.empty()) return UsageError(self, "give --game or --size, not both");
    int width = 800, height = 600;
    if (!size.empty() && !ParseSize(size, width, height)) {
        return UsageError(self, "--size takes WIDTHxHEIGHT, such as 800x600, not " + size);
    }
    if (!game.empty()) {
        SystemDefinition definition;
        if (!LoadBuiltDefinition(game + "/Config.pac", definition)) {
            log::Error("%s holds no game definition (Config.pac)", game.c_str());
            return kExitFailure;
        }
        width = definition.GameWidth();
        height = definition.GameHeight();
        // A size taken from the definition is held to the same bounds that ParseSize applies to
        // --size.
        if (width < 1 || height < 1 || width > CBitmap::kMaxSide || height > CBitmap::kMaxSide) {
            log::Error("the game definition of %s gives a screen of %d x %d", game.c_str(), width,
                       height);
            return kExitFailure;
        }
    }
    return toPng ? PictureFromRule(input, out, width, height)
                 : RuleFromPicture(input, out, width, height);
}

// Compares exactly two pictures with a per-pixel tolerance from 0 to 255. It prints the sizes, the
// count of differing pixels, the largest difference and their box, and it can draw a difference
// picture. The exit status is success only when the pictures are equal, so a script can test it
// directly.
int RunCompare(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("compare");
    std::vector<std::string> pictures;
    std::string diffPath;
    int tolerance = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--diff") {
            if (i + 1 >= arguments.size()) return UsageError(self, "--diff needs a file name");
            diffPath = arguments[++i];
        } else if (a == "--tolerance") {
            if (i + 1 >= arguments.size()) return UsageError(self, "--tolerance needs a number");
            const std::string& value = arguments[++i];
            const char* last = value.data() + value.size();
            auto [end, error] = std::from_chars(value.data(), last, tolerance);
            if (error != std::errc() || end != last || tolerance < 0 || tolerance > 255) {
                return UsageError(self, "--tolerance takes a number from 0 to 255, not " + value);
            }
        } else if (pictures.size() < 2 && !a.empty() && a[0] != '-') {
            pictures.push_back(a);
        } else {
            return UsageError(self, "unexpected argument " + a);
        }
    }
    if (pictures.size() != 2) return UsageError(self, "needs two pictures");
    CMemorySurface first, second;
    if (!LoadPictureFile(pictures[0], first) || !LoadPictureFile(pictures[1], second)) {
        return kExitFailure;
    }
    const PictureRef a = PictureRef::Of(first.View()), b = PictureRef::Of(second.View());
    const PictureDifference difference = ComparePictures(a, b, tolerance);
    std::printf("sizes: %dx%d and %dx%d\n", a.width, a.height, b.width, b.height);
    std::printf("differing pixels: %lld\n", static_cast<long long>(difference.count));
    std::printf("largest difference: %d\n", difference.largest);
    if (difference.Equal()) {
        std::printf("box: none\n");
    } else {
        const Rect& box = difference.box;
        std::printf("box: left %d top %d right %d bottom %d\n", box.left, box.top, box.right,
                    box.bottom);
    }
    if (!diffPath.empty()) {
        CMemorySurface diff;
        // The difference picture is drawn only when --diff is given. A failure either to draw it
        // or to save it is reported with the same message and fails the command.
        if (!DrawDifference(a, b, tolerance, diff) || !diff.SavePng(diffPath, false)) {
            log::Error("cannot write the difference picture %s", diffPath.c_str());
            return kExitFailure;
        }
    }
    return difference.Equal() ? kExitOk : kExitFailure;
}

}  // namespace kovra::tool
