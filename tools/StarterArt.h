#pragma once
// The placeholder pictures of the starter game `kovra-tool new` writes, drawn at run time in
// flat colours and simple shapes: two backgrounds (a hill by day and in the evening), a
// standing character with two expressions, her faces, and the system sprites (message window,
// name plate, face frame, system message box, choice buttons, mouse cursor). Their places in
// the pictures match the animation descriptions under tools/starter/.

#include <string>

namespace kovra::tool {

/// Writes every picture into the asset folders under `root` (which must exist). False, with
/// a log line, when one cannot be written.
bool WriteStarterArt(const std::string& root);

}  // namespace kovra::tool
