#pragma once
// LZSS encoder whose output CSlide decodes: hash chains over three-byte prefixes with lazy
// matching (a match is put off by one byte when the next position offers a longer one).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kovra {

std::vector<uint8_t> SlideEncode(const uint8_t* source, size_t length);

}  // namespace kovra
