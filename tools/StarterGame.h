#pragma once
// The starter game `kovra-tool new` writes: a small but whole game source (docs/game-sources.md)
// that builds and plays at once. A title over an evening hill offers to start or quit; the
// story shows a background, a standing character who speaks with her face beside the text,
// and a choice with an ending for each option, which then returns to the title. The text files
// come from tools/starter/ (StarterFiles.h), the pictures are drawn by StarterArt.

#include <string>

namespace kovra::tool {

/// The instance name of a new game: the ASCII letters and digits of its title, else of the
/// last name of `folder` (given without a trailing '/'), else "KovraGame"; at most 32
/// characters.
std::string StarterInstanceName(const std::string& title, const std::string& folder);

/// Writes the starter game into `folder` (an existing, empty folder), the window titled
/// `title` (UTF-8 with a Shift-JIS form, no control characters). False, with a log line, when
/// a file cannot be written.
bool WriteStarterGame(const std::string& folder, const std::string& title);

}  // namespace kovra::tool
