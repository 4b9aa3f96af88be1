#pragma once
// The readable description kovra-tool turns into an animation file (docs/animations.md).
// One statement per line; '#' starts a comment; numbers are decimal or 0x hexadecimal.
//
//   header TEXT                     file header (default "SPM"; words joined by one space)
//   tracks N                        pattern numbers per frame (default 1)
//   picture NAME                    declares a picture (parts may also name new ones)
//   pattern W H [hit L T R B] [mirror] [flip]
//   part PICTURE L T R B from L T R B [mode N] [opacity N]
//   motion NAME
//   frame PATTERN WAIT [PATTERN...]
//   sheet PICTURE CELL_W CELL_H COLUMNS ROWS [wait N]
//
// "sheet" is the short form for a picture cut into a grid of equal cells: one pattern per
// cell (row by row) and one motion per row, named row0, row1 and so on.

#include <string>
#include <string_view>

#include "scene/AnimeFile.h"

namespace kovra {

/// Fills `data` from the description; on the first error returns false with
/// "SOURCE:LINE: message" in `error`.
bool ParseAnimeSource(std::string_view text, const std::string& sourceName, AnimeData& data,
                      std::string& error);

/// The animation as text: every pattern, part and motion with their numbers.
std::string DescribeAnime(const AnimeData& data);

}  // namespace kovra
