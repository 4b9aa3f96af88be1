/*
 * Answers, for a game's source before it is built, whether the asset a Shift-JIS name would load
 * exists, and suggests a near name when it does not. Extensions gives the suffixes each lookup
 * appends, in the order they are tried. HasAsset converts the name to UTF-8 and tries each suffix
 * against the source's entries. TriedNames spells out the two tried names for a message.
 * NearestAsset strips those same suffixes from the entries to build the candidate list for
 * script::NearestName.
 */
#include "AssetLookup.h"

#include <cctype>
#include <vector>

#include "GameSource.h"
#include "platform/TextCodec.h"
#include "script/compiler/NearestName.h"

namespace kovra::tool {
namespace {

/// The extensions the engine adds to a name, in the order it tries them.
std::vector<const char*> Extensions(AssetLookup lookup) {
    switch (lookup) {
        case AssetLookup::EffectSound:
            return {".ogg", ".wav"};
        case AssetLookup::MusicTrack:
            return {".wav", ".ogg"};
        case AssetLookup::Exact:
            break;
    }
    // An exact lookup yields one empty suffix, so loops over the extensions still run once, with
    // the bare name.
    return {""};
}

bool EndsWithIgnoringCase(const std::string& text, std::string_view end) {
    // Only the text is lowered, so `end` must already be lower case: with ".ogg", an entry
    // "Se.OGG" matches.
    if (text.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i) {
        const char a = text[text.size() - end.size() + i];
        if (std::tolower(static_cast<unsigned char>(a)) != end[i]) return false;
    }
    return true;
}

}  // namespace

std::string Readable(std::string_view name) {
    return text::SjisToUtf8Lossy(name);
}

std::string TriedNames(std::string_view name, AssetLookup lookup) {
    const std::vector<const char*> extensions = Extensions(lookup);
    // An exact lookup has a single extension and so adds nothing to the message.
    if (extensions.size() < 2) return "";
    const std::string base = Readable(name);
    return " (neither " + base + extensions[0] + " nor " + base + extensions[1] + ")";
}

bool HasAsset(const GameSource& source, std::string_view name, AssetLookup lookup) {
    std::string utf8;
    // An empty name, or one that does not convert strictly, counts as missing rather than being
    // looked up lossily.
    if (name.empty() || !text::SjisToUtf8(name, utf8)) return false;
    for (const char* extension : Extensions(lookup)) {
        if (source.HasEntry(utf8 + extension)) return true;
    }
    return false;
}

std::string NearestAsset(const GameSource& source, std::string_view name, AssetLookup lookup) {
    // The names a script could write to reach each asset: with the extension the engine adds
    // taken off.
    std::vector<std::string> names;
    for (const SourceArchive& archive : source.Archives()) {
        // Unnamed archives and the Movie archive never supply suggestions.
        if (archive.name.empty() || archive.name == "Movie") continue;
        for (const SourceAsset& asset : archive.assets) {
            if (asset.kind == AssetKind::Gaiji) continue;
            for (const char* extension : Extensions(lookup)) {
                const std::string_view end(extension);
                if (EndsWithIgnoringCase(asset.entry, end)) {
                    names.push_back(asset.entry.substr(0, asset.entry.size() - end.size()));
                    // Only the first matching suffix is stripped; entries matching none of the
                    // lookup's suffixes are not candidates.
                    break;
                }
            }
        }
    }
    // These views point into `names`, which lives until the function returns.
    const std::vector<std::string_view> candidates(names.begin(), names.end());
    const std::string nearest = script::NearestName(Readable(name), candidates);
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

}  // namespace kovra::tool
