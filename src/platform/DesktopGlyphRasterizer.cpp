/*
 * Turns a requested font and a code page 932 character into a grid of coverage levels. Render
 * calls Select, which keeps the current font when face, height, average width and boldness match
 * the previous call, and otherwise resolves the face through Resolve (cached per face name and
 * bold flag) and sets its size. Resolve opens files through OpenFace, cached per path and face
 * index, so each file is opened at most once per rasterizer. DrawCurrent maps the code to Unicode
 * and renders the glyph, and CopyLevels copies its bitmap out, one column wider when the bold is
 * synthetic.
 */
#include "platform/DesktopGlyphRasterizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/GlyphLevels.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra::platform {
namespace {

// Outlines only, unhinted: the same picture on every machine with the same font file.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// The configuration screen keeps face names shorter than 30 bytes.
constexpr size_t kMaxFaceNameBytes = 29;

// UTF-8 family names to the face names the configuration screen offers: Shift-JIS, short
// enough, no vertical-writing variants, each once, in byte order.
std::vector<std::string> ToFaceNames(const std::vector<std::string>& families) {
    std::vector<std::string> names;
    std::string sjis;
    for (const std::string& family : families) {
        // A family that Shift-JIS cannot hold is dropped.
        if (!text::Utf8ToSjis(family, sjis)) continue;
        if (sjis.empty() || sjis.size() > kMaxFaceNameBytes || sjis.front() == '@') continue;
        names.push_back(sjis);
    }
    // std::unique only removes neighbours, so the sort must come first; two families that convert
    // to the same Shift-JIS name then appear once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace

DesktopGlyphRasterizer::DesktopGlyphRasterizer(std::string overrideFile)
    : overrideFile_(std::move(overrideFile)) {
    FT_Error error = FT_Init_FreeType(&library_);
    if (error != 0) {
        log::Error("cannot start FreeType: error %d", error);
        // With library_ null, OpenFace returns null for every file, so every face resolves to
        // nothing and Render returns false.
        library_ = nullptr;
    }
}

DesktopGlyphRasterizer::~DesktopGlyphRasterizer() {
    faces_.clear();  // before the library they belong to
    if (library_ != nullptr) FT_Done_FreeType(library_);
}

FontMatcher& DesktopGlyphRasterizer::Matcher() {
    if (!matcher_) matcher_ = std::make_unique<FontMatcher>();
    return *matcher_;
}

FreeTypeFace* DesktopGlyphRasterizer::OpenFace(const FontFile& file) {
    if (library_ == nullptr) return nullptr;
    // One file with several faces gives one entry per face index.
    auto key = std::make_pair(file.path, file.index);
    auto found = faces_.find(key);
    if (found == faces_.end()) {
        // A file that fails stays null in the map, so it is tried (and logged) once.
        found = faces_.emplace(key, FreeTypeFace::Open(library_, file.path, file.index)).first;
    }
    return found->second.get();
}

const DesktopGlyphRasterizer::Resolution& DesktopGlyphRasterizer::Resolve(
    const std::string& faceSjis, bool bold) {
    // Failed resolutions are cached too, so the error in ResolveUncached is logged once per name
    // and weight, not once per character.
    auto key = std::make_pair(faceSjis, bold);
    auto found = resolutions_.find(key);
    if (found == resolutions_.end()) {
        found = resolutions_.emplace(key, ResolveUncached(faceSjis, bold)).first;
    }
    return found->second;
}

DesktopGlyphRasterizer::Resolution DesktopGlyphRasterizer::ResolveUncached(
    const std::string& faceSjis, bool bold) {
    Resolution resolution;
    FontFile file;
    bool boldByFontconfig = false;
    // With an override file, no matcher is made and boldByFontconfig stays false, so a bold
    // request is drawn with synthetic bold unless the pinned face is bold itself.
    if (!overrideFile_.empty()) {
        file.path = overrideFile_;
        resolution.face = OpenFace(file);
    } else {
        // A name that does not convert cannot name an installed family: the default takes it.
        std::string family;
        text::SjisToUtf8(faceSjis, family);
        if (Matcher().Match(family, bold, file)) resolution.face = OpenFace(file);
        // A matched file FreeType cannot open: the default face instead.
        if (resolution.face == nullptr && Matcher().MatchDefault(bold, file)) {
            resolution.face = OpenFace(file);
        }
        // The matcher's bold flag for the file counts alongside the face's own flag in the test
        // below.
        boldByFontconfig = file.bold;
    }
    if (resolution.face == nullptr) {
        log::Error("no outline font can be opened for face '%s'%s%s",
                   log::Printable(faceSjis).c_str(), file.path.empty() ? "" : ", last tried ",
                   file.path.c_str());
        return resolution;
    }
    // For example, a bold request that finds a face that is not bold gives synthetic bold; a
    // regular request never does.
    resolution.syntheticBold = bold && !boldByFontconfig && !resolution.face->IsBold();
    return resolution;
}

bool DesktopGlyphRasterizer::Select(const GlyphFont& font) {
    // Weight 699 is regular and 700 is bold; no other weights are told apart.
    bool bold = font.weight >= 700;
    // An average width of -8 and one of 8 are the same font, so both keep the current font.
    int averageWidth = std::abs(font.averageWidth);
    // On a match, a face that failed before stays failed without being resolved again.
    if (haveCurrent_ && font.face == current_.face && font.height == current_.height &&
        averageWidth == current_.averageWidth && bold == (current_.weight >= 700)) {
        return currentFace_.face != nullptr;
    }
    haveCurrent_ = true;
    current_.face = font.face;
    current_.height = font.height;
    current_.averageWidth = averageWidth;
    current_.weight = font.weight;
    currentFace_ = Resolve(font.face, bold);
    currentSized_ = false;
    currentAscent_ = 0;
    if (currentFace_.face == nullptr) return false;
    // An out-of-range size leaves currentSized_ false, so Select still returns true and Render
    // gives an empty image rather than failing.
    if (font.height > 0 && font.height <= kMaxPixels && averageWidth <= kMaxPixels) {
        currentSized_ = currentFace_.face->UseSize(font.height, averageWidth);
        if (currentSized_) currentAscent_ = currentFace_.face->Ascent(font.height);
    }
    return true;
}

bool DesktopGlyphRasterizer::Render(const GlyphFont& font, uint16_t code, GlyphImage& image) {
    // Every path out leaves a consistent image: geometry zeroed first, levels emptied on each
    // failure, or resized by CopyLevels.
    image.width = image.height = image.originX = image.originY = image.ascent = 0;
    // False only when the face cannot be had; a character the font lacks still returns true, with
    // an empty image.
    if (!Select(font)) {
        image.levels.clear();
        return false;
    }
    image.ascent = currentAscent_;
    // The ascent stays set even when the character has no ink.
    if (!DrawCurrent(code, image)) image.levels.clear();
    return true;
}

bool DesktopGlyphRasterizer::DrawCurrent(uint16_t code, GlyphImage& image) {
    if (!currentSized_) return false;
    char32_t character = codes_.ToUnicode(code);
    // 0 is a code the table does not map, and glyph index 0 is the font's missing-glyph shape;
    // both give no ink rather than a box.
    if (character == 0) return false;
    FT_Face face = currentFace_.face->Face();
    FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0) return false;
    // A failed load or render is logged at debug level on every call; nothing is cached.
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        log::Debug("glyph %u of %s cannot be drawn", index, currentFace_.face->Describe().c_str());
        return false;
    }
    return CopyLevels(face->glyph, image);
}

bool DesktopGlyphRasterizer::CopyLevels(FT_GlyphSlot slot, GlyphImage& image) const {
    const FT_Bitmap& bitmap = slot->bitmap;
    // Other pixel modes and a glyph with no pixels give an empty image.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
        return false;
    }
    const int sourceWidth = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    const bool bold = currentFace_.syntheticBold;
    // Synthetic bold adds the column the widening spills into: a 10-pixel-wide bitmap becomes 11.
    image.width = sourceWidth + (bold ? 1 : 0);
    image.height = rows;
    image.originX = slot->bitmap_left;
    image.originY = slot->bitmap_top;
    // Only growth writes anything here: every byte is overwritten below.
    image.levels.resize(static_cast<size_t>(image.width) * rows);
    uint8_t* out = image.levels.data();
    // Rows packed with no padding are converted in one call: 10 × 12 pixels is 120 bytes.
    if (!bold && bitmap.pitch == sourceWidth) {
        CoverageToLevels(bitmap.buffer, sourceWidth * rows, out);
        return true;
    }
    // A negative pitch means the buffer starts with the bottom row.
    const ptrdiff_t pitch = bitmap.pitch;
    // With rows 12 and pitch -10, row 0 starts at (0 − 11) × −10 = 110 bytes into the buffer, the
    // last row in memory.
    const ptrdiff_t topRow = pitch >= 0 ? 0 : rows - 1;
    for (int y = 0; y < rows; ++y, out += image.width) {
        const uint8_t* row = bitmap.buffer + (y - topRow) * pitch;
        if (bold) {
            WidenedCoverageToLevels(row, sourceWidth, out);
        } else {
            CoverageToLevels(row, sourceWidth, out);
        }
    }
    return true;
}

std::vector<std::string> DesktopGlyphRasterizer::FaceList() {
    // An override lists only that file's families and never creates the matcher.
    if (!overrideFile_.empty()) return ToFaceNames(FontMatcher::FamiliesOfFile(overrideFile_));
    return ToFaceNames(Matcher().JapaneseFamilies());
}

std::string DesktopGlyphRasterizer::DescribeFace(const GlyphFont& font) {
    bool bold = font.weight >= 700;
    const Resolution& resolution = Resolve(font.face, bold);
    // Empty when no face could be opened for the name and weight.
    if (resolution.face == nullptr) return {};
    std::string description = resolution.face->Describe();
    if (resolution.syntheticBold) description += " (synthetic bold)";
    return description;
}

std::unique_ptr<GlyphRasterizer> MakeDesktopGlyphRasterizer(std::string_view overrideFile) {
    return std::make_unique<DesktopGlyphRasterizer>(std::string(overrideFile));
}

}  // namespace kovra::platform
