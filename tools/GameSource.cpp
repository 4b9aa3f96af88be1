/*
 * Scans a game source folder into the layout that the build and the checks work from: the
 * definition path, the list of .kvs scripts, and one SourceArchive for each known archive. Each
 * file in an archive is sorted by its name into a conversion and an entry name. Open drives the
 * scan: it clears earlier results, reads each asset folder breadth-first through ReadFolder, and
 * then collects the Shift-JIS entry names that HasEntry answers from. Errors pile up as "path:
 * message" strings rather than stopping at the first, so one run reports every bad name.
 */
#include "GameSource.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "PictureFiles.h"
#include "fs/CPack.h"
#include "fs/PacIndex.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/TextCodec.h"

namespace kovra::tool {
namespace {

/// Asset folders deeper than this are surely a mistake (or a loop of links, which the listing
/// already refuses to follow).
constexpr int kMaxFolderDepth = 16;

// The name must be strictly longer than the ending, so a file called just ".anim" stays a plain
// copy and never gets an empty stem.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Callers pass only an ending that EndsWith has already confirmed, so the subtraction cannot go
// below zero.
std::string Stem(const std::string& name, const std::string& end) {
    return name.substr(0, name.size() - end.size());
}

/// "12x16" -> "12,16"; "" when it is no cell size.
std::string CellSize(const std::string& text) {
    // Width takes at most three digits (x <= 3) and so does height. For "12x16", x is 2 and 5 - 2
    // = 3 <= 4, giving "12,16". "1234x5" fails because x is 4.
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size() || x > 3 || text.size() - x > 4)
        return {};
    for (size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return {};
    return text.substr(0, x) + "," + text.substr(x + 1);
}

// Two or four hex digits, so one or two bytes: "F040" passes, "F04" does not.
bool IsHexCode(const std::string& text) {
    return (text.size() == 2 || text.size() == 4) &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

/// What the build makes of the file `name`; false with a reason when its name asks for a
/// conversion it cannot have.
bool Classify(const std::string& name, SourceAsset& asset, std::string& reason) {
    // By default a file is copied under its own name; only the endings below change the kind or
    // the entry.
    asset.entry = name;
    asset.kind = AssetKind::Copy;
    if (EndsWith(name, ".anim")) {
        asset.kind = AssetKind::Animation;
        asset.entry = Stem(name, ".anim");
    } else if (EndsWith(name, ".score")) {
        const std::string stem = Stem(name, ".score");
        asset.kind = AssetKind::Score;
        if (EndsWith(stem, ".ogg")) {
            asset.option = "ogg";
            asset.entry = stem;
        } else if (EndsWith(stem, ".wav")) {
            asset.option = "pcm";
            asset.entry = stem;
        } else if (EndsWith(stem, ".adpcm")) {
            asset.option = "adpcm";
            // The ADPCM form is stored as a .wav entry: "Voice01.adpcm.score" gives entry
            // "Voice01.wav" with option "adpcm".
            asset.entry = Stem(stem, ".adpcm") + ".wav";
        } else {
            reason = "a score is named NAME.ogg.score, NAME.wav.score or NAME.adpcm.score";
            return false;
        }
    } else if (EndsWith(name, ".rule.png")) {
        asset.kind = AssetKind::Rule;
        asset.entry = Stem(name, ".rule.png") + ".fil";
    } else if (EndsWith(name, ".fnt.png")) {
        const std::string stem = Stem(name, ".fnt.png");
        const size_t dot = stem.find_last_of('.');
        asset.kind = AssetKind::BitmapFont;
        // For "DemoFont.12x16.fnt.png" the stem is "DemoFont.12x16", the last dot is at 8, the
        // option is "12,16" and the entry is "DemoFont.fnt". A stem such as ".12x16" has its dot
        // at 0, so it has no name and is refused.
        asset.option = dot == std::string::npos ? "" : CellSize(stem.substr(dot + 1));
        if (asset.option.empty() || dot == 0) {
            reason = "a bitmap font's glyph cells are named NAME.WxH.fnt.png (such as DemoFont.12x16.fnt.png)";
            return false;
        }
        asset.entry = stem.substr(0, dot) + ".fnt";
    } else if (EndsWith(name, ".gaiji.png")) {
        const std::string stem = Stem(name, ".gaiji.png");
        asset.kind = AssetKind::Gaiji;
        // Everything before the first '-' is the code: "F040-heart.gaiji.png" gives "F040". A stem
        // without '-' is taken whole.
        asset.option = stem.substr(0, stem.find('-'));
        asset.entry = asset.option;
        if (!IsHexCode(asset.option)) {
            reason = "a gaiji is named CODE.gaiji.png or CODE-ANY.gaiji.png, CODE in hex (such as F040)";
            return false;
        }
    }
    return true;
}

// Pairs an archive name with its source folder. An empty folder means the archive is not filled
// from a folder, and an empty archive name stands for the game folder itself.
struct ArchiveFolder {
    const char* archive;
    const char* folder;
};

// In the order the build makes them; Config and Script come from the definition and the
// scripts, the others from their folders.
constexpr ArchiveFolder kArchiveFolders[] = {
    {"Config", ""},          {"Script", ""},        {"System", "system"}, {"Stand", "stand"},
    {"Face", "face"},        {"Visual", "visual"},  {"Se", "se"},         {"Bgm", "bgm"},
    {"Voice", "voice"},      {"Thumbnail", "thumbnail"}, {"Movie", "movie"}, {"", "loose"},
};

}  // namespace

std::string ScriptImageName(const std::string& sourcePath) {
    const size_t slash = sourcePath.find_last_of('/');
    std::string name = slash == std::string::npos ? sourcePath : sourcePath.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // "lib/Start.kvs" gives "Start". The last dot is cut, so "a.b.kvs" gives "a.b". A leading dot
    // alone is kept, so ".kvs" stays whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

bool GameSource::LeavesScriptFolder(const std::string& name) {
    // "a/../b" is caught by the middle test and "lib/.." by the last one. "..x" is not a step and
    // passes.
    return name.starts_with("/") || name == ".." || name.starts_with("../") ||
           name.find("/../") != std::string::npos || name.ends_with("/..");
}

ScriptCompiler::FileReader GameSource::ScriptReader() const {
    // The folder is captured as a copy, so the reader keeps reading from the folder it was made
    // with even if Open is later called with another root.
    return [folder = ScriptFolder()](const std::string& name, std::string& text) {
        if (name.empty() || LeavesScriptFolder(name)) return false;
        std::vector<uint8_t> bytes;
        const std::string path = folder + "/" + name;
        if (!platform::IsFile(path) || !ReadWholeFile(path, bytes)) return false;
        text.assign(bytes.begin(), bytes.end());
        return true;
    };
}

std::string GameSource::DefinitionPath() const { return root_ + "/definition/System.def"; }

std::string GameSource::ScriptFolder() const { return root_ + "/scripts"; }

bool GameSource::Open(const std::string& root, std::vector<std::string>& errors) {
    root_ = root;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    scripts_.clear();
    archives_.clear();
    entries_.clear();
    // `errors` may already hold earlier messages, so success means that this call added none.
    const size_t errorsBefore = errors.size();
    if (!platform::IsFile(DefinitionPath())) {
        errors.push_back(DefinitionPath() + ": no game definition (a game source has definition/System.def)");
        return false;
    }
    std::vector<platform::FolderItem> items;
    // A missing scripts folder is no error; the game simply has no scripts.
    if (platform::IsFolder(ScriptFolder()) && platform::ListFolder(ScriptFolder(), items)) {
        for (const platform::FolderItem& item : items) {
            // Only .kvs files become images; .kvh files are reached only through the reader when
            // scripts include them.
            if (item.kind == platform::FolderItem::Kind::File && EndsWith(item.name, ".kvs"))
                scripts_.push_back(ScriptFolder() + "/" + item.name);
        }
    }
    for (const ArchiveFolder& known : kArchiveFolders) {
        SourceArchive archive{known.archive, "", {}};
        // Config and Script have no folder, and an absent folder leaves its archive empty. Either
        // way the archive is still pushed, so the list always holds every known entry in order.
        if (*known.folder != '\0' && platform::IsFolder(root_ + "/" + known.folder)) {
            archive.folder = known.folder;
            ReadFolder(archive, errors);
        }
        archives_.push_back(std::move(archive));
    }
    for (const SourceArchive& archive : archives_) {
        if (archive.name.empty() || archive.name == "Movie") continue;
        for (const SourceAsset& asset : archive.assets) {
            std::string name;
            // Gaiji are left out because their entry is a code, not a name that can be looked up.
            if (asset.kind != AssetKind::Gaiji && text::Utf8ToSjis(asset.entry, name))
                entries_.insert(std::move(name));
        }
    }
    return errors.size() == errorsBefore;
}

bool GameSource::ReadFolder(SourceArchive& archive, std::vector<std::string>& errors) {
    // Breadth-first over the folder and its sub-folders; entries keep only their file name,
    // as the archive set names them.
    std::vector<std::pair<std::string, int>> folders{{root_ + "/" + archive.folder, 0}};
    // Names are keyed by their Shift-JIS form under NameLess, so two UTF-8 names that the archive
    // set treats as equal clash here.
    std::map<std::string, std::string, NameLess> seen;  // Shift-JIS entry name -> source
    bool ok = true;
    // An index loop, because sub-folders are appended while the loop runs.
    for (size_t f = 0; f < folders.size(); ++f) {
        // Copied rather than bound by reference, since emplace_back below may reallocate
        // `folders`.
        const auto [folder, depth] = folders[f];
        std::vector<platform::FolderItem> items;
        if (!platform::ListFolder(folder, items)) {
            errors.push_back(folder + ": cannot be listed");
            ok = false;
            continue;
        }
        for (const platform::FolderItem& item : items) {
            // Dot-named folders are skipped as well as files, so their contents are never scanned.
            if (item.name[0] == '.') continue;  // editor and version-control leftovers
            const std::string path = folder + "/" + item.name;
            if (item.kind == platform::FolderItem::Kind::Folder) {
                // Folders below the depth limit are dropped without an error.
                if (depth < kMaxFolderDepth) folders.emplace_back(path, depth + 1);
                continue;
            }
            if (item.kind != platform::FolderItem::Kind::File) continue;
            SourceAsset asset;
            asset.path = path;
            std::string reason, sjis;
            if (!Classify(item.name, asset, reason)) {
                errors.push_back(path + ": " + reason);
                ok = false;
                continue;
            }
            if (archive.name == "Movie" || archive.name.empty()) {
                archive.assets.push_back(std::move(asset));
                continue;  // files on disk: their names need no archive form
            }
            if (!text::Utf8ToSjis(asset.entry, sjis)) {
                errors.push_back(path + ": the name has no Shift-JIS form");
                ok = false;
            } else if (sjis.empty() || sjis.size() >= kPacNameField) {
                errors.push_back(path + ": the entry name takes " + std::to_string(sjis.size()) +
                                 " bytes in Shift-JIS, at most " + std::to_string(kPacNameField - 1) + " fit");
                ok = false;
            } else if (asset.kind != AssetKind::Gaiji) {
                if (auto [at, added] = seen.emplace(sjis, path); !added) {
                    errors.push_back(path + ": makes the entry " + asset.entry + " as " + at->second + " does");
                    ok = false;
                } else {
                    archive.assets.push_back(std::move(asset));
                }
            } else {
                archive.assets.push_back(std::move(asset));
            }
        }
    }
    // The result only echoes whether errors were added; Open decides success by counting them.
    return ok;
}

bool GameSource::HasEntry(const std::string& entry) const {
    std::string sjis;
    // A name without a Shift-JIS form is never found.
    return text::Utf8ToSjis(entry, sjis) && entries_.contains(sjis);
}

}  // namespace kovra::tool
