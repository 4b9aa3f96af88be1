#pragma once
// The readable source of a whole game, as `kovra-tool build`, `check` and `new` know it
// (docs/game-sources.md):
//
//   definition/System.def and its tables      -> Config.pac
//   scripts/*.kvs (includes *.kvh)            -> Script.pac, their line maps -> Debug.pac
//   system/ stand/ face/ visual/ se/ bgm/ voice/ thumbnail/
//                                             -> System.pac, Stand.pac, ... (one folder each)
//   movie/                                    -> the game folder's Movie/ folder
//   loose/                                    -> the game folder itself
//
// Inside the asset folders a file is packed under its own name, except the readable forms
// the build converts: NAME.anim (an animation description) -> NAME, NAME.ogg.score /
// NAME.wav.score / NAME.adpcm.score (a score) -> NAME.ogg / NAME.wav, NAME.rule.png (a grey
// picture of the screen size) -> NAME.fil, NAME.WxH.fnt.png (glyph cells) -> NAME.fnt, and
// CODE[-ANY].gaiji.png (a private glyph, CODE in hex) -> the gaiji file of that code.

#include <set>
#include <string>
#include <vector>

#include "fs/CPack.h"
#include "script/compiler/ScriptCompiler.h"

namespace kovra::tool {

/// What the build does with one source file of an asset folder.
enum class AssetKind { Copy, Animation, Score, Rule, BitmapFont, Gaiji };

struct SourceAsset {
    std::string path;   // the source file on disk
    std::string entry;  // the name it has in the built game (UTF-8); a gaiji's is its code
    AssetKind kind = AssetKind::Copy;
    std::string option;  // Score: "ogg", "pcm" or "adpcm"; BitmapFont: "W,H"; Gaiji: the code
};

/// One archive (or folder) of the built game and the sources that make it.
struct SourceArchive {
    std::string name;    // "Stand": the archive Stand.pac; "Movie": the folder; "": the game folder
    std::string folder;  // the source folder ("stand"), "" when the source has none
    std::vector<SourceAsset> assets;
};

class GameSource {
public:
    /// Reads the layout of the source folder `root`. False, with every reason in `errors`
    /// ("path: message"), when it is no game source: no definition, an asset whose name says
    /// a conversion it cannot have, two files with one entry name in an archive, a name with
    /// no Shift-JIS form or too long for an archive entry.
    bool Open(const std::string& root, std::vector<std::string>& errors);

    const std::string& Root() const { return root_; }
    /// root/definition/System.def.
    std::string DefinitionPath() const;
    /// The scripts' folder; the script sources in it (*.kvs), sorted.
    std::string ScriptFolder() const;
    const std::vector<std::string>& ScriptSources() const { return scripts_; }
    /// Reads script files by their name inside the scripts' folder ("Start.kvs",
    /// "lib/common.kvh"), so that errors and line maps name them so; refuses names that
    /// would leave the folder (absolute, or with a ".." step).
    ScriptCompiler::FileReader ScriptReader() const;
    /// Whether the script file name leaves the scripts' folder: absolute, or with a ".." step.
    static bool LeavesScriptFolder(const std::string& name);
    /// Every archive the engine mounts that a source may fill, in a fixed order, then the
    /// Movie folder and the loose files; archives without a source folder have no assets.
    const std::vector<SourceArchive>& Archives() const { return archives_; }
    /// Whether any asset folder has an entry named `entry` (compared as the archive set
    /// compares names).
    bool HasEntry(const std::string& entry) const;

private:
    bool ReadFolder(SourceArchive& archive, std::vector<std::string>& errors);

    std::string root_;
    std::vector<std::string> scripts_;
    std::vector<SourceArchive> archives_;
    std::set<std::string, NameLess> entries_;  // the Shift-JIS names HasEntry knows
};

/// The image name of a script source: its file name without the extension.
std::string ScriptImageName(const std::string& sourcePath);

}  // namespace kovra::tool
