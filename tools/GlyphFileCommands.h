#pragma once
// The glyph file subcommands: fnt (bitmap fonts built from a picture of glyph cells, and
// strings measured in them) and gaiji (private glyphs of the message text).
// docs/fonts-bitmap.md describes both.

#include <string>
#include <vector>

namespace kovra::tool {

int RunFnt(const std::vector<std::string>& arguments);
int RunGaiji(const std::vector<std::string>& arguments);

/// Writes the gaiji of the character `hex` (its Shift-JIS bytes in hexadecimal) drawn by the
/// grey picture `input` into `folder`, under the name the engine looks for; `path` is the file
/// written. False, with a log line, for a picture or code that cannot make one.
bool WriteGaijiFile(const std::string& input, const std::string& hex, const std::string& folder,
                    std::string& path);

}  // namespace kovra::tool
