#pragma once
// Serialised forms on top of CFile used by the settings, table, script-data and save files.
//
// Packed block:  u32 unpacked length, u32 packed length, zlib stream of that many bytes.
// Packed array of fixed-size records: an empty array is a single u32 0; any other array is
// a packed block whose unpacked length is count × record size.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "fs/CFile.h"

namespace kovra {

/// Writes `length` bytes as a packed block; returns `length`, or 0 when packing failed.
uint32_t WriteCompressed(CFile& file, const void* source, uint32_t length);
/// Reads a packed block that must unpack to exactly `expectedLength` bytes. A block that
/// declares another length is refused after its first four bytes; a damaged stream is
/// refused too.
bool ReadCompressed(CFile& file, void* destination, uint32_t expectedLength);

bool WritePackedArray(CFile& file, const void* records, uint32_t count, uint32_t recordSize);
/// Reads an array whose element count the file gives (stated length ÷ record size, whole
/// records). A damaged stream still gives that many records, zero where it brought nothing;
/// false only when the lengths cannot be read or run past the file.
bool ReadPackedArray(CFile& file, uint32_t recordSize, std::vector<uint8_t>& records);
/// Reads an array that must hold exactly `expectedCount` records.
bool ReadPackedArray(CFile& file, uint32_t recordSize, uint32_t expectedCount,
                     std::vector<uint8_t>& records);

static_assert(std::endian::native == std::endian::little,
              "records are stored in the machine's byte order, which must be little-endian");

/// Typed forms for records whose memory layout is their file layout.
template <typename T>
bool WritePackedArray(CFile& file, const std::vector<T>& records) {
    static_assert(std::is_trivially_copyable_v<T>);
    return WritePackedArray(file, records.data(), static_cast<uint32_t>(records.size()), sizeof(T));
}

template <typename T>
bool ReadPackedArray(CFile& file, std::vector<T>& records) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::vector<uint8_t> bytes;
    if (!ReadPackedArray(file, sizeof(T), bytes)) return false;
    records.resize(bytes.size() / sizeof(T));
    if (!bytes.empty()) std::memcpy(records.data(), bytes.data(), bytes.size());
    return true;
}

template <typename T>
bool ReadPackedArray(CFile& file, uint32_t expectedCount, std::vector<T>& records) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::vector<uint8_t> bytes;
    if (!ReadPackedArray(file, sizeof(T), expectedCount, bytes)) return false;
    records.resize(expectedCount);
    if (!bytes.empty()) std::memcpy(records.data(), bytes.data(), bytes.size());
    return true;
}

}  // namespace kovra
