#pragma once
// Static Huffman encoder whose output CHuffman decodes: the tree of the source's byte
// frequencies, depth first, then the codes. Inputs must be shorter than 4 GiB.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kovra {

std::vector<uint8_t> HuffmanEncode(const uint8_t* source, size_t length);

}  // namespace kovra
