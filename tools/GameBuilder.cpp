/*
 * Builds a playable game folder from a GameSource. The definition and scripts are checked and
 * compiled, and they and the converted assets are written into the work folder ".kovra-build"
 * inside the game folder; each group is then packed into a .pac archive or copied as loose files.
 * Build must start with CompileAndCheck, which fills definition_, definitionTime_, images_ and
 * lineMaps_ for the writers that follow. Rebuilds are incremental: an output is redone only when
 * older than its source, script bytes are rewritten only when they differ, and PackIfChanged
 * compares a saved entry list and file times before packing again. packed_ and upToDate_ count
 * archives for the closing line.
 */
#include "GameBuilder.h"

#include <cstdio>

#include "AssetCommands.h"
#include "DefinitionSource.h"
#include "GlyphFileCommands.h"
#include "PictureFiles.h"
#include "SourceCheck.h"
#include "SynthCommand.h"
#include "data/SystemItems.h"
#include "fs/CAtomicFile.h"
#include "fs/CPack.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/TextCodec.h"
#include "script/ScriptImageWriter.h"

namespace kovra::tool {
namespace {

/// The archives the engine refuses to start without; the build writes each, empty when the
/// source has nothing for it.
bool RequiredArchive(const std::string& name) { return name != "Thumbnail"; }

/// The newest change among a folder's files (and its sub-folders'), -1 for none.
int64_t NewestIn(const std::string& folder, int depth = 0) {
    std::vector<platform::FolderItem> items;
    // The folder's own time is counted too, so removing a file, which changes the folder's time,
    // can still make the result newer. Below depth 16, or when the listing fails, only that
    // folder's own time is returned.
    int64_t newest = platform::ModificationTime(folder);
    if (depth > 16 || !platform::ListFolder(folder, items)) return newest;
    for (const platform::FolderItem& item : items) {
        const std::string path = folder + "/" + item.name;
        if (item.kind == platform::FolderItem::Kind::Folder) {
            newest = std::max(newest, NewestIn(path, depth + 1));
        } else if (item.kind == platform::FolderItem::Kind::File) {
            newest = std::max(newest, platform::ModificationTime(path));
        }
    }
    return newest;
}

// Creates each prefix ending at a '/' in turn, then the whole path. The search starts at index 1
// so that the leading '/' of an absolute path does not produce an empty prefix. For example,
// "g/.kovra-build/config" creates "g", then "g/.kovra-build", then the full path.
bool MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!platform::IsFolder(part) && !platform::MakeFolder(part)) return false;
    }
    return platform::IsFolder(path) || platform::MakeFolder(path);
}

}  // namespace

GameBuilder::GameBuilder(const GameSource& source, std::string gameFolder, bool quiet)
    : source_(source), game_(std::move(gameFolder)), work_(game_ + "/.kovra-build"), quiet_(quiet) {}

// Output is flushed even in quiet mode, so lines already printed show up in order with the errors
// written to stderr.
void GameBuilder::Progress(const std::string& line) const {
    if (!quiet_) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Checking runs before any folder is created, so a failing source leaves no work folder behind.
// Config and Script are written first and skipped in the loop. The unnamed archive is copied loose
// into the game folder, and Movie is copied into a Movie subfolder. The rest are packed when
// required or when they have a source folder, so a Thumbnail archive without a folder is not
// written. The loop stops at the first failure.
bool GameBuilder::Build() {
    if (!CompileAndCheck()) return false;
    if (!MakeFolders(work_)) {
        std::fprintf(stderr, "kovra-tool: build: cannot make the folder %s\n", work_.c_str());
        return false;
    }
    bool ok = WriteConfig() && WriteScripts();
    for (const SourceArchive& archive : source_.Archives()) {
        if (!ok) break;
        if (archive.name == "Config" || archive.name == "Script") continue;
        if (archive.name.empty()) {
            ok = CopyFiles(archive, game_);
        } else if (archive.name == "Movie") {
            ok = archive.assets.empty() || CopyFiles(archive, game_ + "/Movie");
        } else if (RequiredArchive(archive.name) || !archive.folder.empty()) {
            ok = WriteArchive(archive);
        }
    }
    if (!ok) return false;
    // For example, "built game: 1 archive packed, 4 up to date".
    Progress("built " + game_ + ": " + std::to_string(packed_) + (packed_ == 1 ? " archive" : " archives") +
             " packed, " + std::to_string(upToDate_) + " up to date");
    return true;
}

bool GameBuilder::CompileAndCheck() {
    const size_t scripts = source_.ScriptSources().size();
    Progress("checking the definition and " + std::to_string(scripts) + (scripts == 1 ? " script" : " scripts"));
    SourceCheckReport report;
    CompiledGame compiled;
    // Report lines are printed even when the source is clean, so warnings still show.
    const bool clean = CheckGameSource(source_, report, {}, &compiled);
    for (const std::string& line : report.lines) std::fprintf(stderr, "%s\n", line.c_str());
    if (!clean) {
        std::fprintf(stderr, "kovra-tool: build: %s; nothing was written\n", report.Summary().c_str());
        return false;
    }

    definition_ = std::move(compiled.definition);
    // The newest change under the definition folder. WriteConfig uses it to decide whether to
    // rewrite the definition, and Convert uses it to decide whether rule files need converting
    // again.
    definitionTime_ = NewestIn(source_.Root() + "/definition");
    images_.clear();
    lineMaps_.clear();
    // Both lists are filled in the same order, one entry per script, and WriteScripts pairs them
    // by index.
    for (const auto& [name, result] : compiled.scripts) {
        images_.emplace_back(name, WriteScriptImage(result.image));
        lineMaps_.emplace_back(name, MakeSourceMap(result).Serialize());
    }
    return true;
}

bool GameBuilder::WriteConfig() {
    const std::string folder = work_ + "/config";
    const std::string archive = game_ + "/Config.pac";
    if (platform::ModificationTime(archive) < definitionTime_ || !platform::IsFile(folder + "/System.dat")) {
        // Written afresh, so that a table the definition no longer has does not linger.
        std::vector<platform::FolderItem> old;
        if (platform::ListFolder(folder, old))
            for (const platform::FolderItem& item : old) platform::RemoveFile(folder + "/" + item.name);
        if (!MakeFolders(folder) || !WriteDefinitionFiles(folder, definition_)) {
            std::fprintf(stderr, "kovra-tool: build: cannot write the definition into %s\n", folder.c_str());
            return false;
        }
    }
    std::vector<platform::FolderItem> items;
    std::vector<PackInput> inputs;
    if (!platform::ListFolder(folder, items)) return false;
    // Every file in the config folder becomes an entry named by its Shift-JIS form; files whose
    // names have no such form are left out.
    for (const platform::FolderItem& item : items) {
        std::string name;
        if (item.kind == platform::FolderItem::Kind::File && text::Utf8ToSjis(item.name, name))
            inputs.push_back({folder + "/" + item.name, name});
    }
    return PackIfChanged("Config", inputs);
}

bool GameBuilder::WriteScripts() {
    // Images and maps are written only when their bytes changed, so that a build after an
    // edit of one script packs again but leaves the times of the others alone.
    const std::string images = work_ + "/script", maps = work_ + "/debug";
    // Each script's map is written and packed under the script's name plus ".lines", both on disk
    // and as the archive entry.
    if (!MakeFolders(images) || !MakeFolders(maps)) return false;
    std::vector<PackInput> imageInputs, mapInputs;
    for (size_t i = 0; i < images_.size(); ++i) {
        const auto& [name, bytes] = images_[i];
        const std::string& map = lineMaps_[i].second;
        std::string sjis;
        if (!text::Utf8ToSjis(name, sjis)) {
            std::fprintf(stderr, "%s: the script's name has no Shift-JIS form\n", name.c_str());
            return false;
        }
        if (!WriteIfChanged(images + "/" + name, bytes) ||
            !WriteIfChanged(maps + "/" + name + ".lines", std::vector<uint8_t>(map.begin(), map.end())))
            return false;
        imageInputs.push_back({images + "/" + name, sjis});
        mapInputs.push_back({maps + "/" + name + ".lines", sjis + ".lines"});
    }
    // Debug is packed only if Script packed without error.
    return PackIfChanged("Script", imageInputs) && PackIfChanged("Debug", mapInputs);
}

bool GameBuilder::WriteArchive(const SourceArchive& archive) {
    // Converted files go under the source folder's name; an archive without a source folder
    // has nothing to convert.
    const std::string folder = work_ + "/" + archive.folder;
    std::vector<PackInput> inputs;
    for (const SourceAsset& asset : archive.assets) {
        std::string entry;
        // A gaiji source can add several entries through ConvertGaiji. A Copy asset is packed
        // straight from its source path with no work copy. Every other kind is converted into the
        // work folder first.
        if (asset.kind == AssetKind::Gaiji) {
            if (!ConvertGaiji(asset, folder + "/gaiji", inputs)) return false;
            continue;
        }
        if (!text::Utf8ToSjis(asset.entry, entry)) return false;  // GameSource refused such names
        if (asset.kind == AssetKind::Copy) {
            inputs.push_back({asset.path, entry});
            continue;
        }
        const std::string output = folder + "/" + asset.entry;
        if (!MakeFolders(folder) || !Convert(asset, output)) return false;
        inputs.push_back({output, entry});
    }
    return PackIfChanged(archive.name, inputs);
}

bool GameBuilder::Convert(const SourceAsset& asset, const std::string& output) {
    // An output counts as current when it is at least as new as its source. Rules also depend on
    // definitionTime_, because the conversion takes the game's width and height from the
    // definition; a size change in the definition therefore reconverts every rule.
    int64_t changed = platform::ModificationTime(asset.path);
    if (asset.kind == AssetKind::Rule) changed = std::max(changed, definitionTime_);
    if (platform::ModificationTime(output) >= changed) return true;

    // The path shown in progress lines is relative to the source root, with the separating '/'
    // dropped.
    const std::string shown = asset.path.substr(source_.Root().size() + 1);
    bool ok = false;
    switch (asset.kind) {
        case AssetKind::Animation:
            Progress("  building the animation " + shown);
            ok = RunAnim({"-o", output, asset.path}) == kExitOk;
            break;
        case AssetKind::Score: {
            Progress("  rendering " + shown);
            int64_t loopStart = -1;
            ok = SynthesizeFile(asset.path, asset.option, output, loopStart);
            break;
        }
        case AssetKind::Rule: {
            Progress("  converting the rule " + shown);
            const std::string size = std::to_string(definition_.Int(sysitem::kGameWidth)) + "x" +
                                     std::to_string(definition_.Int(sysitem::kGameHeight));
            ok = RunRule({"--size", size, asset.path, "-o", output}) == kExitOk;
            break;
        }
        case AssetKind::BitmapFont:
            Progress("  building the bitmap font " + shown);
            ok = RunFnt({"build", asset.path, "--cell", asset.option, "-o", output}) == kExitOk;
            break;
        // WriteArchive handles these two kinds before it calls Convert.
        case AssetKind::Copy:
        case AssetKind::Gaiji:
            break;
    }
    if (!ok) std::fprintf(stderr, "%s: cannot be converted (see above)\n", asset.path.c_str());
    return ok;
}

bool GameBuilder::ConvertGaiji(const SourceAsset& asset, const std::string& folder,
                               std::vector<PackInput>& inputs) {
    // Each source gets a folder of its own: the file name the gaiji takes (its code and
    // size) is only known once the picture is read.
    const size_t slash = asset.path.find_last_of('/');
    // The per-source folder is named after the source file, e.g. ".../gaiji/a.png" for
    // ".../a.png".
    const std::string own = folder + "/" + asset.path.substr(slash + 1);
    std::vector<platform::FolderItem> items;
    // The folder counts as current only if it holds exactly one file and that file is not older
    // than the source. Otherwise its files are removed, the gaiji is written again, and the folder
    // is listed again to learn the name WriteGaijiFile chose.
    const bool current = platform::ListFolder(own, items) && items.size() == 1 &&
                         platform::ModificationTime(own + "/" + items[0].name) >=
                             platform::ModificationTime(asset.path);
    if (!current) {
        Progress("  writing the gaiji " + asset.path.substr(source_.Root().size() + 1));
        for (const platform::FolderItem& item : items) platform::RemoveFile(own + "/" + item.name);
        std::string written;
        if (!MakeFolders(own) || !WriteGaijiFile(asset.path, asset.option, own, written)) {
            std::fprintf(stderr, "%s: cannot be converted (see above)\n", asset.path.c_str());
            return false;
        }
        items.clear();
        platform::ListFolder(own, items);
    }
    for (const platform::FolderItem& item : items) {
        std::string name;
        if (!text::Utf8ToSjis(item.name, name)) return false;
        inputs.push_back({own + "/" + item.name, name});
    }
    return true;
}

bool GameBuilder::CopyFiles(const SourceArchive& archive, const std::string& folder) {
    if (archive.assets.empty()) return true;
    if (!MakeFolders(folder)) {
        std::fprintf(stderr, "kovra-tool: build: cannot make the folder %s\n", folder.c_str());
        return false;
    }
    for (const SourceAsset& asset : archive.assets) {
        const std::string target = folder + "/" + asset.entry;
        // A target at least as new as its source is skipped, so only changed files are copied and
        // reported.
        if (platform::ModificationTime(target) >= platform::ModificationTime(asset.path)) continue;
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(asset.path, bytes) || !CAtomicFile::WriteWholeDiskFile(target, bytes)) {
            std::fprintf(stderr, "%s: cannot be copied to %s\n", asset.path.c_str(), target.c_str());
            return false;
        }
        Progress("  copied " + asset.path.substr(source_.Root().size() + 1));
    }
    return true;
}

// The list records one "name<TAB>path" line per input and is kept in "<name>.entries" in the work
// folder. The archive is current only when it exists, the saved list matches exactly (the same
// entries in the same order with the same paths), and no input is newer than the archive. Adding,
// removing or renaming an entry therefore repacks even if every file is old.
bool GameBuilder::PackIfChanged(const std::string& name, const std::vector<PackInput>& inputs) {
    const std::string archive = game_ + "/" + name + ".pac";
    const std::string listFile = work_ + "/" + name + ".entries";
    std::string list;
    for (const PackInput& input : inputs) list += input.name + '\t' + input.diskPath + '\n';

    const int64_t archiveTime = platform::ModificationTime(archive);
    std::vector<uint8_t> packedList;
    bool current = archiveTime >= 0 && platform::IsFile(listFile) && ReadWholeFile(listFile, packedList) &&
                   std::string(packedList.begin(), packedList.end()) == list;
    for (size_t i = 0; current && i < inputs.size(); ++i) {
        current = platform::ModificationTime(inputs[i].diskPath) <= archiveTime;
    }
    if (current) {
        ++upToDate_;
        return true;
    }
    Progress("packing " + name + ".pac (" + std::to_string(inputs.size()) +
             (inputs.size() == 1 ? " entry)" : " entries)"));
    // The qualified name reaches the free function that writes a .pac, which the member
    // WriteArchive(const SourceArchive&) would otherwise hide. The list is saved only after the
    // archive is written, so if saving the list fails, the next build packs again.
    if (!kovra::tool::WriteArchive(archive, inputs, PacMethod::Zlib) ||
        !CAtomicFile::WriteWholeDiskFile(listFile, std::vector<uint8_t>(list.begin(), list.end()))) {
        return false;
    }
    ++packed_;
    return true;
}

bool GameBuilder::WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> old;
    // Identical bytes leave the file and its modification time untouched, so PackIfChanged does
    // not see it as newer than the archive.
    if (platform::IsFile(path) && ReadWholeFile(path, old) && old == bytes) return true;
    if (CAtomicFile::WriteWholeDiskFile(path, bytes)) return true;
    std::fprintf(stderr, "kovra-tool: build: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace kovra::tool
