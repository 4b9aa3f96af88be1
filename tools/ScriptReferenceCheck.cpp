#include "ScriptReferenceCheck.h"

#include <cstdio>
#include <string_view>

#include "AssetLookup.h"
#include "GameSource.h"
#include "data/DefinitionTable.h"
#include "data/SystemDefinition.h"
#include "fs/CPack.h"
#include "script/EngineCallCatalogue.h"
#include "script/compiler/NearestName.h"

namespace kovra::tool {
namespace {

enum class Names {
    Script,          // a script, by its image name
    EntryOfScript,   // an entry of the script the call's first argument names
    OwnEntry,        // an entry of the calling script
    OwnEntryOrNone,  // the same, negative for none
    Speaker,         // a row of the name list
    FaceRow,         // a row of the face list, negative for none
    PictureRow,      // a row of the picture list, negative for none
    MusicRow,        // a row of the music list
    SceneRow,        // a row of the scene list
    Picture,         // a picture, by its entry name
    Animation,       // an animation, by its entry name
    PictureOrAnimation,
    EffectSound,  // a sound effect: NAME.ogg or NAME.wav
    Rule,         // a rule code: its low 16 bits n name FadeFilter(n+1).fil
};

struct ArgumentNames {
    const char* call;  // every call of that name, whatever its member
    size_t argument;
    Names names;
};

// The arguments whose fixed values the check looks up. Calls the engine runs with a name
// load that name from the archives as it is written, except where the lookup says otherwise.
constexpr ArgumentNames kArguments[] = {
    {"JumpScript", 0, Names::Script},
    {"JumpScript", 1, Names::EntryOfScript},
    {"CallScript", 0, Names::Script},
    {"CallScript", 1, Names::EntryOfScript},
    {"JumpEntry", 0, Names::OwnEntry},
    {"CallEntry", 0, Names::OwnEntry},
    {"ShowButtonMenu", 0, Names::OwnEntryOrNone},
    {"JumpScene", 0, Names::SceneRow},
    {"ShowMessage", 0, Names::Speaker},
    {"ShowMessage", 1, Names::FaceRow},
    {"ShowCharacter", 0, Names::FaceRow},
    {"PlaceCharacter", 0, Names::FaceRow},
    {"CreateBufferFromAnimationRow", 1, Names::FaceRow},
    {"ShowBackground", 0, Names::PictureRow},
    {"CreateBufferFromPictureRow", 1, Names::PictureRow},
    {"PlayBGM", 0, Names::MusicRow},
    {"PlayBGM2", 0, Names::MusicRow},
    {"PlayBGMFade", 0, Names::MusicRow},
    {"PlayBGM2Fade", 0, Names::MusicRow},
    {"AddBackgroundOverlay", 0, Names::Picture},
    {"CreateBufferFromPicture", 1, Names::Picture},
    {"CreatePicture", 1, Names::PictureOrAnimation},
    {"CreatePictureIndexed", 1, Names::Animation},
    {"CreatePictureDoubleIndexed", 1, Names::Animation},
    {"CreateGroup", 1, Names::Animation},
    {"CreateBufferFromAnimation", 1, Names::Animation},
    {"PlaySEOnce", 0, Names::EffectSound},
    {"PlaySE", 1, Names::EffectSound},
    {"PlaySEFade", 1, Names::EffectSound},
    {"CRuleFade", 1, Names::Rule},
    {"CRuleCrossFade", 1, Names::Rule},
};

/// How messages call the lists of the definition.
const char* ListName(int table) {
    switch (table) {
        case tableno::kPictures:
            return "picture list";
        case tableno::kFaces:
            return "face list";
        case tableno::kMusic:
            return "music list";
        case tableno::kSpeakerNames:
            return "name list";
        case tableno::kScenes:
            return "scene list";
        default:
            return "table";
    }
}

std::string EntryList(const std::set<int32_t>& entries) {
    constexpr size_t kShown = 8;
    std::string text;
    size_t shown = 0;
    for (int32_t entry : entries) {
        if (shown == kShown) return text + ", ...";
        text += (shown++ == 0 ? "" : ", ") + std::to_string(entry);
    }
    return text;
}

}  // namespace

std::string SourceRelative(const GameSource& source, const std::string& path) {
    const std::string root = source.Root() + "/";
    return path.starts_with(root) ? path.substr(root.size()) : path;
}

void ScriptReferenceCheck::Run() {
    for (const CompiledScript& script : scripts_) {
        for (const CallSite& site : FindCallSites(script.result)) CheckCall(script, site);
    }
}

ScriptReferenceCheck::Place ScriptReferenceCheck::PlaceOf(const CompiledScript& script,
                                                          const InstructionOrigin& origin) const {
    const std::vector<CompiledSource>& sources = script.result.sources;
    const bool known = origin.source >= 0 && static_cast<size_t>(origin.source) < sources.size();
    const std::string file = known             ? sources[static_cast<size_t>(origin.source)].path
                             : sources.empty() ? std::string()
                                               : sources.front().path;
    return {kScriptsPrefix + file, origin.line, origin.column};
}

void ScriptReferenceCheck::CheckCall(const CompiledScript& script, const CallSite& site) {
    const EngineCallInfo* call = FindEngineCall(site.number);
    if (call == nullptr) return;
    const std::vector<std::string>& strings = script.result.image.strings;
    for (const ArgumentNames& rule : kArguments) {
        if (std::string_view(rule.call) != call->name || rule.argument >= site.arguments.size())
            continue;
        const CallSiteArgument& argument = site.arguments[rule.argument];
        if (!argument.literal) continue;
        const int32_t value = argument.value;
        const Place at = PlaceOf(script, argument.place);
        const bool isText = call->Kind(rule.argument) == ArgumentKind::Text;
        if (isText && (value < 0 || static_cast<size_t>(value) >= strings.size())) continue;
        const std::string_view name =
            isText ? std::string_view(strings[static_cast<size_t>(value)]) : "";
        const auto missing = [&](const char* what, AssetLookup lookup) {
            problems_.Error(at.file, at.line, at.column,
                            std::string(what) + " '" + Readable(name) +
                                "' is not among the game's assets" + TriedNames(name, lookup) +
                                NearestAsset(facts_.source, name, lookup));
        };
        switch (rule.names) {
            case Names::Script:
                FindScript(name, at);
                break;
            case Names::EntryOfScript: {
                const CallSiteArgument& named = site.arguments[0];
                if (!named.literal || named.value < 0 ||
                    static_cast<size_t>(named.value) >= strings.size())
                    break;
                // The missing script itself is reported at its own argument.
                for (const CompiledScript& target : scripts_) {
                    if (SameName(target.imageName, strings[static_cast<size_t>(named.value)]))
                        CheckEntry(target, value, at);
                }
                break;
            }
            case Names::OwnEntryOrNone:
                if (value < 0) break;
                [[fallthrough]];
            case Names::OwnEntry:
                CheckEntry(script, value, at);
                break;
            case Names::Speaker:
                // Without a name list every speaker shows in the default colour.
                if (!facts_.definition.TableFileName(tableno::kSpeakerNames).empty())
                    CheckRow(tableno::kSpeakerNames, value, "speaker", at);
                break;
            case Names::FaceRow:
                if (value >= 0) CheckRow(tableno::kFaces, value, "face", at);
                break;
            case Names::PictureRow:
                if (value >= 0) CheckRow(tableno::kPictures, value, "picture", at);
                break;
            case Names::MusicRow:
                CheckRow(tableno::kMusic, value, "music track", at);
                break;
            case Names::SceneRow:
                CheckRow(tableno::kScenes, value, "scene", at);
                break;
            case Names::Picture:
                if (!HasAsset(facts_.source, name, AssetLookup::Exact))
                    missing("the picture", AssetLookup::Exact);
                break;
            case Names::Animation:
                if (!HasAsset(facts_.source, name, AssetLookup::Exact))
                    missing("the animation", AssetLookup::Exact);
                break;
            case Names::PictureOrAnimation:
                if (!HasAsset(facts_.source, name, AssetLookup::Exact))
                    missing("the picture or animation", AssetLookup::Exact);
                break;
            case Names::EffectSound:
                if (!HasAsset(facts_.source, name, AssetLookup::EffectSound))
                    missing("the sound effect", AssetLookup::EffectSound);
                break;
            case Names::Rule: {
                char entry[32];
                std::snprintf(entry, sizeof entry, "FadeFilter%02u.fil",
                              (static_cast<uint32_t>(value) & 0xFFFF) + 1);
                if (!HasAsset(facts_.source, entry, AssetLookup::Exact)) {
                    problems_.Error(at.file, at.line, at.column,
                                    "rule " + std::to_string(value & 0xFFFF) + " is the picture " +
                                        entry + ", which is not among the game's assets");
                }
                break;
            }
        }
    }
}

const CompiledScript* ScriptReferenceCheck::FindScript(std::string_view name, const Place& at) {
    std::vector<std::string> names;
    for (const CompiledScript& script : scripts_) {
        if (SameName(script.imageName, name)) return &script;
        names.push_back(Readable(script.imageName));
    }
    const std::vector<std::string_view> candidates(names.begin(), names.end());
    const std::string nearest = script::NearestName(Readable(name), candidates);
    problems_.Error(at.file, at.line, at.column,
                    "no script is named '" + Readable(name) + "'" +
                        (nearest.empty() ? "" : "; did you mean '" + nearest + "'?"));
    return nullptr;
}

void ScriptReferenceCheck::CheckEntry(const CompiledScript& target, int32_t entry,
                                      const Place& at) {
    // A script with errors may have lost entries: its own errors say what to mend first.
    if (!target.result.Succeeded() || target.entries.contains(entry)) return;
    problems_.Error(
        at.file, at.line, at.column,
        "the script " + Readable(target.imageName) + " has no entry " + std::to_string(entry) +
            (target.entries.empty() ? "" : " (its entries: " + EntryList(target.entries) + ")"));
}

void ScriptReferenceCheck::CheckRow(int table, int32_t row, const char* what, const Place& at) {
    // Rows with mistakes are left out of the tables, so the numbers of those after them are
    // not what they will be; the definition's own errors come first.
    if (!facts_.definitionCompiled) return;
    const std::string& file = facts_.definition.TableFileName(table);
    const size_t rows = facts_.definition.GetTable(table).RowCount();
    if (row >= 0 && static_cast<size_t>(row) < rows) return;
    std::string message =
        std::string(what) + " " + std::to_string(row) + " is not in the " + ListName(table);
    if (file.empty()) {
        message += ": the game definition names no file for table #" + std::to_string(table);
    } else {
        message += ": " + TableSourceName(Readable(file)) + " has " + std::to_string(rows) +
                   (rows == 1 ? " row" : " rows");
        if (rows > 0) message += " (0 to " + std::to_string(rows - 1) + ")";
    }
    problems_.Error(at.file, at.line, at.column, message);
}

}  // namespace kovra::tool
