#pragma once
// The PAC archive layout, all integers little-endian u32:
//
//   0   "PAC" and one byte that is not examined
//   4   entry count n
//   8   compression method of every entry (PacMethod)
//   12  entry data, at the offsets the index gives
//   size - 4 - s   the index, s bytes: every byte bit-inverted, then a CHuffman stream of
//                  n rows of 76 bytes (64-byte zero-terminated Shift-JIS name, offset,
//                  unpacked size, packed size)
//   size - 4       s

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

class CFile;
class CHuffman;

enum class PacMethod : uint32_t {
    Stored = 0,      // read in place without copying
    Slide = 1,       // CSlide stream
    Huffman = 2,     // CHuffman stream
    Zlib = 3,        // zlib stream
    StoredCopy = 4,  // stored, but always read into memory
};

inline constexpr uint32_t kPacHeaderSize = 12;
inline constexpr uint32_t kPacRowSize = 76;
inline constexpr uint32_t kPacNameField = 64;
inline constexpr uint32_t kPacMaxMethod = 4;

struct PacRow {
    std::string name;  // Shift-JIS
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t packedSize = 0;
};

struct PacIndex {
    PacMethod method = PacMethod::Stored;
    std::vector<PacRow> rows;
};

/// Reads the header and index of the archive open in `file`. Refuses, with a log line that
/// names `label` and the reason, anything that is not a whole, consistent archive: a wrong
/// magic, an unknown method, an index longer than the file or not unpacking to n rows, a name
/// without its zero, or an entry whose data lies outside the file.
bool ReadPacIndex(CFile& file, CHuffman& huffman, std::string_view label, PacIndex& index);

/// The bytes an entry of `method` occupies in the archive.
inline uint32_t PacStoredLength(PacMethod method, uint32_t size, uint32_t packedSize) {
    return method == PacMethod::Stored || method == PacMethod::StoredCopy ? size : packedSize;
}

}  // namespace kovra
