/*
 * Resolves face names to font files through fontconfig, falling back in stages. Match asks Find
 * for fontconfig's best match and accepts it only when it carries the requested family name and
 * draws あ. Otherwise it retries through the Windows-face table's generic family, then the
 * sans-serif default. Take copies the chosen file, face index and boldness out. Matched patterns
 * are held by the Pattern unique_ptr so they are destroyed on every return. The FcConfig loaded in
 * the constructor serves every lookup and is destroyed with the matcher.
 */
#include "platform/FontMatcher.h"

#include <memory>

#include "platform/Log.h"

namespace kovra::platform {
namespace {

// Deleter that lets Pattern free fontconfig patterns however a function returns.
struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// Windows faces games name, and the Japanese generic family each resembles.
struct WindowsFace {
    const char* name;
    const char* generic;
};
// Rows are compared with SameName, so full-width and ASCII spellings need rows of their own, while
// case and spacing variants do not.
constexpr WindowsFace kWindowsFaces[] = {
    {"ＭＳ ゴシック", "sans-serif"},
    {"ＭＳ Ｐゴシック", "sans-serif"},
    {"ＭＳ ＵＩ Gothic", "sans-serif"},
    {"MS Gothic", "sans-serif"},
    {"MS PGothic", "sans-serif"},
    {"MS UI Gothic", "sans-serif"},
    {"メイリオ", "sans-serif"},
    {"Meiryo", "sans-serif"},
    {"Meiryo UI", "sans-serif"},
    {"游ゴシック", "sans-serif"},
    {"Yu Gothic", "sans-serif"},
    {"Yu Gothic UI", "sans-serif"},
    {"ＭＳ 明朝", "serif"},
    {"ＭＳ Ｐ明朝", "serif"},
    {"MS Mincho", "serif"},
    {"MS PMincho", "serif"},
    {"游明朝", "serif"},
    {"Yu Mincho", "serif"},
};

const FcChar8* Chars(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// Family names compare as fontconfig compares them: ASCII case and spaces do not count.
bool SameName(std::string_view a, std::string_view b) {
    // Skips spaces and returns the next byte, lower-cased when it is ASCII, or -1 at the end.
    // Other bytes are read unsigned, so UTF-8 bytes above 0x7F never equal -1.
    auto next = [](std::string_view text, size_t& at) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) return -1;
        char c = text[at++];
        return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : static_cast<unsigned char>(c);
    };
    size_t i = 0, j = 0;
    // Both names end together only when every folded character matched. For example, "MS Gothic"
    // and "msgothic" produce the same sequence and return true at the shared -1.
    for (;;) {
        int x = next(a, i), y = next(b, j);
        if (x != y) return false;
        if (x < 0) return true;
    }
}

const char* GenericFor(const std::string& family) {
    for (const WindowsFace& face : kWindowsFaces) {
        if (SameName(face.name, family)) return face.generic;
    }
    return nullptr;
}

// Checks every family name the match carries, since a font may list several, not only the first.
bool HasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (SameName(reinterpret_cast<const char*>(name), family)) return true;
    }
    return false;
}

// Japanese glyphs: the font draws あ.
bool HasKana(FcPattern* font) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
           FcCharSetHasChar(charset, 0x3042);
}

bool Take(FcPattern* font, FontFile& file) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return false;
    file.path = reinterpret_cast<const char*>(path);
    // A missing index means the file's first face.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &file.index) != FcResultMatch) file.index = 0;
    // When only a lighter face exists, the configuration marks the match bold yet asks for
    // emboldening: that face is not bold by design.
    int weight = 0;
    FcBool embolden = FcFalse;
    FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
    // For example, weight 200 (FC_WEIGHT_BOLD) with no embolden flag gives bold; weight 200 with
    // embolden set does not.
    file.bold = FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                weight >= FC_WEIGHT_BOLD && !embolden;
    return true;
}

// The family's name in Japanese where the font has one (FC_FAMILYLANG "ja"), else its first.
std::string PreferredFamily(FcPattern* font) {
    FcChar8* first = nullptr;
    FcChar8* name = nullptr;
    // FC_FAMILYLANG values run parallel to FC_FAMILY by index, so language i tags name i.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (i == 0) first = name;
        FcChar8* lang = nullptr;
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
            FcStrCmp(lang, reinterpret_cast<const FcChar8*>("ja")) == 0) {
            return reinterpret_cast<const char*>(name);
        }
    }
    return first != nullptr ? reinterpret_cast<const char*>(first) : "";
}

}  // namespace

// A null configuration is kept; Find and JapaneseFamilies check it and fail.
FontMatcher::FontMatcher() : config_(FcInitLoadConfigAndFonts()) {
    if (config_ == nullptr) log::Error("fontconfig: cannot load the font configuration");
}

FontMatcher::~FontMatcher() {
    if (config_ != nullptr) FcConfigDestroy(config_);
}

FcPattern* FontMatcher::Find(const std::string& family, bool bold) {
    if (config_ == nullptr) return nullptr;
    Pattern pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    // Asking for Japanese and outline fonts steers the match toward scalable fonts with kana. An
    // empty name asks for sans-serif.
    FcPatternAddString(pattern.get(), FC_FAMILY, Chars(family.empty() ? "sans-serif" : family));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    if (bold) FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    // Configuration substitution runs first, then the defaults fill the unset fields; FcFontMatch
    // expects a pattern prepared in this order.
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // The caller owns the returned pattern; null is the only failure signal used.
    return FcFontMatch(config_, pattern.get(), &result);
}

bool FontMatcher::Match(std::string_view familyView, bool bold, FontFile& file) {
    std::string family(familyView);
    if (!family.empty()) {
        Pattern found(Find(family, bold));
        // fontconfig returns some font even for unknown names, so the family check is what
        // separates a real match from a substitute.
        if (found && HasFamily(found.get(), family) && HasKana(found.get())) {
            return Take(found.get(), file);
        }
        // A Windows face swaps the substitute for its generic family. Any other name keeps
        // fontconfig's substitute, which is accepted below only if it draws あ.
        if (const char* generic = GenericFor(family)) {
            found.reset(Find(generic, bold));
        }
        if (found && HasKana(found.get()) && Take(found.get(), file)) return true;
    }
    // Empty names and every failed step above end here.
    return MatchDefault(bold, file);
}

bool FontMatcher::MatchDefault(bool bold, FontFile& file) {
    Pattern found(Find("sans-serif", bold));
    return found && Take(found.get(), file);
}

std::vector<std::string> FontMatcher::JapaneseFamilies() {
    std::vector<std::string> names;
    if (config_ == nullptr) return names;
    // Lists rather than matches: every scalable font covering Japanese, with only the family and
    // family-language fields asked for.
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja:scalable=true")));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet* fonts = pattern && objects ? FcFontList(config_, pattern.get(), objects) : nullptr;
    if (fonts != nullptr) {
        for (int i = 0; i < fonts->nfont; ++i) names.push_back(PreferredFamily(fonts->fonts[i]));
        FcFontSetDestroy(fonts);
    }
    if (objects != nullptr) FcObjectSetDestroy(objects);
    return names;
}

std::vector<std::string> FontMatcher::FamiliesOfFile(const std::string& path) {
    std::vector<std::string> names;
    int count = 0;
    // Queries face 0 of the file directly, without the loaded configuration, which is why this can
    // be static.
    Pattern font(FcFreeTypeQuery(Chars(path), 0, nullptr, &count));
    if (font) names.push_back(PreferredFamily(font.get()));
    return names;
}

}  // namespace kovra::platform
