#pragma once
// The line-breaking rules of Japanese text: characters that may not begin a line (closing
// brackets, stops, small marks) and characters that may not end one (opening brackets).
// Characters are read as Shift-JIS byte pairs, lead × 256 + trail.

#include <cstdint>

namespace kovra::line_breaking {

bool MayNotBeginLine(uint16_t pair);
bool MayNotEndLine(uint16_t pair);

}  // namespace kovra::line_breaking
