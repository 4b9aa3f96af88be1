// kovra-tool fnt and gaiji: bitmap fonts built from a picture of glyph cells, strings measured
// in them, and the private glyphs of message text from small grey pictures.

#include "GlyphFileCommands.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <cstdio>
#include <string_view>

#include "ArchiveCommands.h"
#include "PictureFiles.h"
#include "fs/CAtomicFile.h"
#include "gfx/CGFont.h"
#include "gfx/CMemorySurface.h"
#include "gfx/FntFile.h"
#include "gfx/PixelFormulas.h"
#include "platform/FileSystem.h"
#include "platform/GlyphRasterizer.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra::tool {
namespace {

/// The widest and tallest gaiji: its size takes two decimal digits in the file name.
constexpr int kMaxGaijiSide = 99;

/// Hexadecimal digits (an 0x in front allowed) as bytes, two digits a byte: "8140" is 0x81
/// 0x40. False for an odd count, no digits or anything but digits.
bool HexBytes(std::string_view text, std::string& bytes) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    bytes.clear();
    if (text.empty() || text.size() % 2 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        uint8_t byte = 0;
        const char* last = text.data() + i + 2;
        auto [end, error] = std::from_chars(text.data() + i, last, byte, 16);
        if (error != std::errc() || end != last) return false;
        bytes.push_back(static_cast<char>(byte));
    }
    return true;
}

/// "W,H" with both sides from 1 to the largest glyph side.
bool ParseCell(const std::string& text, int& width, int& height) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [widthEnd, widthError] = std::from_chars(first, first + comma, width);
    auto [heightEnd, heightError] = std::from_chars(first + comma + 1, last, height);
    return widthError == std::errc() && widthEnd == first + comma && heightError == std::errc() &&
           heightEnd == last && width >= 1 && height >= 1 && width <= kFntMaxGlyphSide &&
           height <= kFntMaxGlyphSide;
}

/// The glyph index of a one-character Shift-JIS code given as bytes, or −1 when the bytes are
/// not one character of a bitmap font.
int64_t CodeIndex(const std::string& code) {
    const auto first = static_cast<uint8_t>(code[0]);
    const bool twoBytes = code.size() == 2;
    if (IsFntDoubleByte(first) != twoBytes) return -1;
    const int64_t index = FntGlyphIndex(first, twoBytes ? static_cast<uint8_t>(code[1]) : 0);
    return index < 0 ? -1 : index;
}

/// One cell trimmed to its ink (the pixels whose alpha is not 0): the top is the first inked
/// row, so the string origin lies at the cell's top-left corner. A cell without ink is a
/// space half a cell wide, without a bitmap.
FntGlyph CellGlyph(const CSurface& grid, int left, int top, int width, int height) {
    int inkLeft = width, inkTop = height, inkRight = 0, inkBottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((grid.GetPixel(left + x, top + y) >> 24) == 0) continue;
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x + 1);
            inkTop = std::min(inkTop, y);
            inkBottom = std::max(inkBottom, y + 1);
        }
    }
    if (inkRight == 0) return {0, width / 2, 0, {}};
    FntGlyph glyph{inkTop, inkRight - inkLeft, inkBottom - inkTop, {}};
    for (int y = inkTop; y < inkBottom; ++y) {
        for (int x = inkLeft; x < inkRight; ++x) {
            const uint32_t p = grid.GetPixel(left + x, top + y);
            glyph.words.push_back(static_cast<uint16_t>((p >> 24) << 8 | pixel::Grey(p)));
        }
    }
    return glyph;
}

int BuildFont(const std::string& input, const std::string& output, int cellWidth, int cellHeight,
              int64_t firstIndex) {
    CMemorySurface grid;
    if (!LoadPictureFile(input, grid)) return kExitFailure;
    if (grid.GetWidth() % cellWidth != 0 || grid.GetHeight() % cellHeight != 0) {
        log::Error("%s is %d x %d, not a whole number of %d x %d cells", input.c_str(),
                   grid.GetWidth(), grid.GetHeight(), cellWidth, cellHeight);
        return kExitFailure;
    }
    // The characters before the first cell are in the font as glyphs of no size.
    std::vector<FntGlyph> glyphs(static_cast<size_t>(firstIndex));
    for (int top = 0; top < grid.GetHeight(); top += cellHeight) {
        for (int left = 0; left < grid.GetWidth(); left += cellWidth) {
            glyphs.push_back(CellGlyph(grid, left, top, cellWidth, cellHeight));
        }
    }
    std::vector<uint8_t> bytes;
    if (!EncodeFnt(glyphs, bytes)) return kExitFailure;
    return CAtomicFile::WriteWholeDiskFile(output, bytes) ? kExitOk : kExitFailure;
}

/// A font drawn from an outline face at cells `size` pixels tall: the printable ASCII
/// characters, the half-width katakana and the double-byte characters of `extra` (Shift-JIS),
/// each trimmed to its ink with its top measured from the cell's top, white with the face's
/// coverage as its alpha. A character without ink is a space a quarter of the cell wide.
int BuildFontFromFace(const std::string& face, int size, const std::string& fontFile,
                      const std::string& extra, const std::string& output) {
    std::unique_ptr<platform::GlyphRasterizer> rasterizer =
        platform::MakeDesktopGlyphRasterizer(fontFile);
    std::vector<uint16_t> codes;
    for (uint16_t code = 0x20; code < 0x7F; ++code) codes.push_back(code);
    for (uint16_t code = 0xA1; code <= 0xDF; ++code) codes.push_back(code);
    for (size_t i = 0; i + 1 < extra.size();) {
        const auto lead = static_cast<uint8_t>(extra[i]);
        if (!text::IsLeadByte(lead)) {
            ++i;
            continue;
        }
        codes.push_back(static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(extra[i + 1])));
        i += 2;
    }
    std::vector<FntGlyph> glyphs;
    platform::GlyphImage image;
    const platform::GlyphFont font{face, size, size / 2 - 1 > 0 ? size / 2 - 1 : 0, 400};
    for (uint16_t code : codes) {
        const int64_t index = code > 0xFF ? FntGlyphIndex(static_cast<uint8_t>(code >> 8),
                                                          static_cast<uint8_t>(code))
                                          : FntGlyphIndex(static_cast<uint8_t>(code), 0);
        if (index < 0) continue;
        if (!rasterizer->Render(font, code, image)) return kExitFailure;
        if (glyphs.size() <= static_cast<size_t>(index)) glyphs.resize(static_cast<size_t>(index) + 1);
        FntGlyph& glyph = glyphs[static_cast<size_t>(index)];
        if (image.width == 0 || image.height == 0) {
            glyph = {0, std::max(size / 4, 1), 0, {}};
            continue;
        }
        glyph = {image.ascent - image.originY, image.width, image.height, {}};
        for (uint8_t level : image.levels) {
            const auto alpha = static_cast<uint16_t>(std::min(255, (level * 255 + 32) / 64));
            glyph.words.push_back(static_cast<uint16_t>(alpha << 8 | 0xFF));
        }
    }
    std::vector<uint8_t> bytes;
    if (!EncodeFnt(glyphs, bytes)) return kExitFailure;
    return CAtomicFile::WriteWholeDiskFile(output, bytes) ? kExitOk : kExitFailure;
}

int Measure(const std::string& fontPath, const std::string& text) {
    CGFont font;
    if (!font.LoadDiskFile(fontPath)) return kExitFailure;
    const TextExtent box = font.Measure(text);
    std::printf("%d %d %d %d\n", box.left, box.top, box.width, box.height);
    return kExitOk;
}

/// Whether the bytes are one whole Shift-JIS character that may stand in a file name: no
/// control byte and no folder separator.
bool NameCharacter(const std::string& code) {
    const auto first = static_cast<uint8_t>(code[0]);
    if (code.size() == 1) {
        return !text::IsLeadByte(first) && first >= 0x20 && first != 0x7F && first != '/' &&
               first != '\\';
    }
    const auto trail = static_cast<uint8_t>(code[1]);
    return text::IsLeadByte(first) && trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
}

/// The gaiji's entry name (Shift-JIS) and its file name on disk (UTF-8), or false when the
/// code cannot name a file that packs back into the same archive entry.
bool GaijiName(const std::string& code, int width, int height, std::string& name,
               std::string& diskName) {
    char size[24];
    std::snprintf(size, sizeof size, "%02d%02d", width, height);
    name = "Gaiji" + code + size + ".fil";
    // The archive tool names entries after their files, converted back to Shift-JIS.
    std::string back;
    return NameCharacter(code) && text::SjisToUtf8(name, diskName) &&
           text::Utf8ToSjis(diskName, back) && back == name;
}

}  // namespace

int RunFnt(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("fnt");
    std::string input, output, cell, first = "20", measure, hex, text, face, size, fontFile, chars;
    bool build = false, hasHex = false, hasFirst = false, hasFace = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (i == 0 && a == "build") {
            build = true;
        } else if (a == "-o") {
            if (!NextValue(arguments, i, output)) return UsageError(self, "-o needs a file name");
        } else if (a == "--cell") {
            if (!NextValue(arguments, i, cell)) return UsageError(self, "--cell needs WIDTH,HEIGHT");
        } else if (a == "--first") {
            if (!NextValue(arguments, i, first)) return UsageError(self, "--first needs a character code");
            hasFirst = true;
        } else if (a == "--face") {
            if (!NextValue(arguments, i, face)) return UsageError(self, "--face needs a face name");
            hasFace = true;
        } else if (a == "--size") {
            if (!NextValue(arguments, i, size)) return UsageError(self, "--size needs a height in pixels");
        } else if (a == "--font-file") {
            if (!NextValue(arguments, i, fontFile)) return UsageError(self, "--font-file needs a font file");
        } else if (a == "--chars") {
            if (!NextValue(arguments, i, chars)) return UsageError(self, "--chars needs the characters to add");
        } else if (a == "--measure") {
            if (!NextValue(arguments, i, measure)) return UsageError(self, "--measure needs a font file");
        } else if (a == "--hex") {
            if (!NextValue(arguments, i, hex)) return UsageError(self, "--hex needs the text's bytes");
            hasHex = true;
        } else if (build && input.empty() && !a.empty() && a[0] != '-') {
            input = a;
        } else if (!build && text.empty() && !a.empty() && a[0] != '-') {
            text = a;
        } else {
            return UsageError(self, "unexpected argument " + a);
        }
    }
    if (build && hasFace) {
        if (!measure.empty() || hasHex || !input.empty() || !cell.empty() || hasFirst) {
            return UsageError(self, "build --face takes --size, --font-file, --chars and -o");
        }
        int height = 0;
        auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), height);
        if (error != std::errc() || end != size.data() + size.size() || height < 1 ||
            height > kFntMaxGlyphSide || output.empty()) {
            return UsageError(self, "build --face needs --size HEIGHT (1 to " +
                                        std::to_string(kFntMaxGlyphSide) + ") and -o OUT.fnt");
        }
        std::string sjisFace, sjisChars;
        if (!text::Utf8ToSjis(face, sjisFace) || !text::Utf8ToSjis(chars, sjisChars)) {
            return UsageError(self, "the face name and --chars must have Shift-JIS forms");
        }
        return BuildFontFromFace(sjisFace, height, fontFile, sjisChars, output);
    }
    if (build) {
        if (!measure.empty() || hasHex) return UsageError(self, "build measures nothing");
        if (input.empty() || output.empty() || cell.empty()) {
            return UsageError(self, "build needs a GRID picture, --cell W,H and -o OUT.fnt");
        }
        int width = 0, height = 0;
        if (!ParseCell(cell, width, height)) {
            return UsageError(self, "--cell takes WIDTH,HEIGHT from 1 to " +
                                        std::to_string(kFntMaxGlyphSide) + ", not " + cell);
        }
        std::string code;
        const int64_t index = HexBytes(first, code) && code.size() <= 2 ? CodeIndex(code) : -1;
        if (index < 0) {
            return UsageError(self,
                              "--first takes the hexadecimal Shift-JIS code of one "
                              "character (20, A1, 8140), not " +
                                  first);
        }
        return BuildFont(input, output, width, height, index);
    }
    if (measure.empty()) return UsageError(self, "give build or --measure");
    if (!output.empty() || !cell.empty() || hasFirst || hasFace) {
        return UsageError(self, "-o, --cell, --first and --face belong to build");
    }
    if (hasHex == !text.empty()) return UsageError(self, "--measure takes --hex HEX or a TEXT");
    std::string sjis;
    if (hasHex && !HexBytes(hex, sjis)) {
        return UsageError(self, "--hex takes two hexadecimal digits a byte, not " + hex);
    }
    if (!hasHex && !text::Utf8ToSjis(text, sjis)) {
        log::Error("the text '%s' does not convert to Shift-JIS", text.c_str());
        return kExitFailure;
    }
    return Measure(measure, sjis);
}

bool WriteGaijiFile(const std::string& input, const std::string& hex, const std::string& folder,
                    std::string& path) {
    std::string code;
    if (!HexBytes(hex, code) || code.size() > 2) {
        log::Error("%s: the code %s is not one or two bytes in hexadecimal", input.c_str(), hex.c_str());
        return false;
    }
    CMemorySurface glyph;
    if (!LoadPictureFile(input, glyph)) return false;
    const int width = glyph.GetWidth(), height = glyph.GetHeight();
    if (width > kMaxGaijiSide || height > kMaxGaijiSide) {
        log::Error("%s is %d x %d; a gaiji is at most %d pixels a side", input.c_str(), width,
                   height, kMaxGaijiSide);
        return false;
    }
    std::string name, diskName;
    if (!GaijiName(code, width, height, name, diskName)) {
        log::Error("the code %s is not a character that can name a gaiji file", hex.c_str());
        return false;
    }
    // One byte a pixel, row by row: the grey level, faded by the picture's own alpha.
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = glyph.GetPixel(x, y);
            bytes.push_back(static_cast<uint8_t>((pixel::Grey(p) * (p >> 24) + 127) / 255));
        }
    }
    path = folder + "/" + diskName;
    if (!platform::MakeFolder(folder) || !CAtomicFile::WriteWholeDiskFile(path, bytes)) {
        log::Error("cannot write %s", path.c_str());
        return false;
    }
    return true;
}

int RunGaiji(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("gaiji");
    std::string input, hex, folder;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if ((a == "-o" || a == "--code") && i + 1 < arguments.size()) {
            (a == "-o" ? folder : hex) = arguments[++i];
        } else if (input.empty() && !a.empty() && a[0] != '-') {
            input = a;
        } else {
            return UsageError(self, "unexpected argument " + a);
        }
    }
    if (input.empty() || hex.empty() || folder.empty()) {
        return UsageError(self, "needs a GLYPH picture, --code HEX and -o DIR");
    }
    std::string code;
    if (!HexBytes(hex, code) || code.size() > 2) {
        return UsageError(self,
                          "--code takes the one or two bytes of a Shift-JIS character in "
                          "hexadecimal (F040), not " +
                              hex);
    }
    std::string path;
    if (!WriteGaijiFile(input, hex, folder, path)) return kExitFailure;
    std::printf("%s\n", path.c_str());
    return kExitOk;
}

}  // namespace kovra::tool
