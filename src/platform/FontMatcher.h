#pragma once
// Face names to font files through the system's font configuration (fontconfig).
//
// A face name is looked up as "family:lang=ja". The match is taken when one of its family
// names equals the requested one (compared as fontconfig compares them, without regard to
// ASCII case and spaces) and it has Japanese glyphs (it draws あ). Otherwise a small table
// sends the common Windows faces (ＭＳ ゴシック, ＭＳ 明朝, メイリオ, 游ゴシック and their
// relatives) to the Japanese generic family they look like, "sans-serif:lang=ja" or
// "serif:lang=ja": fontconfig would otherwise alias them to fonts without kana. A name in
// neither keeps fontconfig's own substitute when that has Japanese glyphs. Whatever still
// lacks あ, and the empty name, becomes "sans-serif:lang=ja".

#include <fontconfig/fontconfig.h>

#include <string>
#include <string_view>
#include <vector>

namespace kovra::platform {

/// A font file fontconfig chose.
struct FontFile {
    std::string path;
    int index = 0;      // face index inside the file
    bool bold = false;  // fontconfig rates the face bold (FC_WEIGHT_BOLD or heavier)
};

class FontMatcher {
public:
    /// Loads the system's font configuration; without one every match fails (logged).
    FontMatcher();
    ~FontMatcher();
    FontMatcher(const FontMatcher&) = delete;
    FontMatcher& operator=(const FontMatcher&) = delete;

    /// Resolves a UTF-8 face name by the rules above; `bold` asks for a bold face of the
    /// family. False when fontconfig offers no font file at all.
    bool Match(std::string_view family, bool bold, FontFile& file);
    /// The last resort: "sans-serif:lang=ja".
    bool MatchDefault(bool bold, FontFile& file);

    /// The scalable families with Japanese glyphs, one UTF-8 name per family: its Japanese
    /// name where it has one, else its first.
    std::vector<std::string> JapaneseFamilies();
    /// The family of a font file, named the same way (empty when fontconfig cannot read it).
    static std::vector<std::string> FamiliesOfFile(const std::string& path);

private:
    // fontconfig's best match for `family` (the generic default when empty), or null.
    FcPattern* Find(const std::string& family, bool bold);

    FcConfig* config_;
};

}  // namespace kovra::platform
