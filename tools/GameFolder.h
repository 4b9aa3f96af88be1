#pragma once
// A built game folder opened as the engine opens it, for the tool commands that work on a
// whole game (scene, check).

#include <string>

namespace kovra {
class CPack;
class SystemDefinition;
}  // namespace kovra

namespace kovra::tool {

/// Enters `folder` (it stays the current folder, since the engine finds everything from
/// there), reads the game definition from its Config.pac and mounts the game's archives in
/// the engine's override order. False, with a log line, when any of it fails.
bool OpenGameFolder(const std::string& folder, SystemDefinition& definition, CPack& pack);

}  // namespace kovra::tool
