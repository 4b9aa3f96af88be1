#pragma once
// How the engine finds an asset from the name a script or a definition table gives, asked of
// a game's source before it is built.

#include <string>
#include <string_view>

namespace kovra::tool {

class GameSource;

enum class AssetLookup {
    Exact,        // pictures, animations, rules: the entry of that name
    EffectSound,  // sound effects and voices: NAME.ogg, else NAME.wav
    MusicTrack,   // music tracks: NAME.wav, else NAME.ogg
};

/// Whether the built game will hold what the engine loads for the Shift-JIS `name`.
bool HasAsset(const GameSource& source, std::string_view name, AssetLookup lookup);

/// "; did you mean 'NAME'?" naming the asset of the source nearest to `name` that the same
/// lookup would find, or empty when none is near.
std::string NearestAsset(const GameSource& source, std::string_view name, AssetLookup lookup);

/// What the lookup tried, for messages: " (neither NAME.ogg nor NAME.wav)"; empty for an
/// exact name.
std::string TriedNames(std::string_view name, AssetLookup lookup);

/// The Shift-JIS `name` for messages, in UTF-8.
std::string Readable(std::string_view name);

}  // namespace kovra::tool
