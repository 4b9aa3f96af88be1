#pragma once
// Builds a playable game folder from a game's readable source (GameSource): the definition
// into Config.pac, the scripts into Script.pac and their line maps into Debug.pac, every
// asset folder into its archive (converting the readable forms on the way), the movies and
// the loose files beside them. Every archive the engine requires is written, empty when the
// source has nothing for it.
//
// Nothing is written until the whole source compiles and passes its checks; then only what
// changed is remade. Converted files are kept in GAMEDIR/.kovra-build (a dot folder, which
// the engine's archive set ignores), and an archive is packed again only when one of its
// files is newer than it or its list of entries changed.

#include <string>
#include <vector>

#include "ArchiveCommands.h"
#include "GameSource.h"
#include "data/SystemDefinition.h"

namespace kovra::tool {

class GameBuilder {
public:
    /// `source` must outlive the builder; `gameFolder` is where the game goes.
    GameBuilder(const GameSource& source, std::string gameFolder, bool quiet);

    /// Builds the game. Every error is printed on stderr ("file:line:col: message" where
    /// the source has a position); false when there was any.
    bool Build();

private:
    /// Runs the whole-game checks, printing what they find, and keeps the definition and
    /// the script images they compiled; true when nothing is an error.
    bool CompileAndCheck();
    bool WriteConfig();
    bool WriteScripts();
    /// An asset folder into its archive, its files converted where their names say so.
    bool WriteArchive(const SourceArchive& archive);
    /// The Movie folder's files or the loose files, copied into `folder` when changed.
    bool CopyFiles(const SourceArchive& archive, const std::string& folder);

    /// Makes the converted file `output` from the asset unless it is newer than its source
    /// (and, for a rule, than the definition that gives its size).
    bool Convert(const SourceAsset& asset, const std::string& output);
    /// A gaiji into its own folder under the work folder; adds the file it made to `inputs`.
    bool ConvertGaiji(const SourceAsset& asset, const std::string& folder, std::vector<PackInput>& inputs);
    /// Packs `inputs` into GAMEDIR/NAME.pac unless the archive is newer than every input
    /// and holds the same list of entries as when it was last packed.
    bool PackIfChanged(const std::string& name, const std::vector<PackInput>& inputs);
    /// Writes `bytes` to `path` unless the file already holds exactly them, so that an
    /// unchanged output keeps its time and whatever is made from it is not remade.
    bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

    /// A line of progress on stdout, unless quiet.
    void Progress(const std::string& line) const;

    const GameSource& source_;
    std::string game_;
    std::string work_;  // GAMEDIR/.kovra-build
    bool quiet_;
    SystemDefinition definition_;
    int64_t definitionTime_ = 0;  // the newest file of definition/
    std::vector<std::pair<std::string, std::vector<uint8_t>>> images_;  // name, image bytes
    std::vector<std::pair<std::string, std::string>> lineMaps_;         // name, map text
    int packed_ = 0;
    int upToDate_ = 0;
};

}  // namespace kovra::tool
