#pragma once
// The glyph file subcommands: fnt (bitmap fonts built from a picture of glyph cells, and
// strings measured in them) and gaiji (private glyphs of the message text).
// docs/fonts-bitmap.md describes both.

#include <string>
#include <vector>

namespace kovra::tool {

int RunFnt(const std::vector<std::string>& arguments);
int RunGaiji(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
