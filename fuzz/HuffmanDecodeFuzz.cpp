// CHuffman on arbitrary streams; the first two bytes choose the destination size, at most
// 16 KiB, so that tens of thousands of inputs run each second.

#include <cstdint>
#include <vector>

#include "fs/CHuffman.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    std::vector<uint8_t> out(static_cast<size_t>((data[0] | (data[1] << 8)) & 0x0FFF) * 4);
    kovra::CHuffman decoder;
    decoder.Decode(out.data(), out.size(), data + 2, size - 2);
    return 0;
}
