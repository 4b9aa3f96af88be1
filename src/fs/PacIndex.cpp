/*
 * Checks a PAC archive in a fixed order: header magic and method, the trailing index length, a
 * bound on the entry count, the decoded index, then each row. Each check runs before the memory
 * the next step needs is reserved. index is cleared first, so after a false return it may hold
 * some rows, which CPack::Mount never uses. PlausibleSize bounds how far each method can expand an
 * entry. The caller's CHuffman is used as a work object for the index.
 */
#include "fs/PacIndex.h"

#include "fs/ByteOrder.h"
#include <cstdint>
#include <cstring>

#include "fs/CFile.h"
#include "fs/CHuffman.h"
#include "platform/Log.h"

namespace kovra {
namespace {

// Upper bounds on how far each packing can expand its bytes. Rows that claim more are
// damaged, and trusting them would reserve gigabytes at open time.
bool PlausibleSize(PacMethod method, const PacRow& row) {
    // Widened to 64 bits so that packed * 1032 cannot wrap.
    uint64_t packed = row.packedSize;
    switch (method) {
        // A flag byte and eight 2-byte references make at most 144 bytes out of 17.
        case PacMethod::Slide:
            // 17 packed bytes allow 17 * 9 + 18 = 171, above the 144 they can produce.
            return row.size <= packed * 9 + 18;
        case PacMethod::Zlib:
            return row.size <= packed * 1032 + 64;
        // Stored rows are bounded by the file-size check; Huffman rows are checked later by
        // CPack::IsPlausible.
        default:
            return true;
    }
}

}  // namespace

bool ReadPacIndex(CFile& file, CHuffman& huffman, std::string_view label, PacIndex& index) {
    index = {};
    std::string name = log::Printable(label);
    uint64_t fileSize = file.Size();
    uint8_t header[kPacHeaderSize] = {};
    // The file may be positioned anywhere when it is handed in.
    file.Seek(SeekOrigin::Begin, 0);
    // Only three magic bytes are compared; the fourth byte is not examined.
    if (file.Read(kPacHeaderSize, header) != kPacHeaderSize || std::memcmp(header, "PAC", 3) != 0) {
        log::Error("%s is not a PAC archive", name.c_str());
        return false;
    }
    uint32_t count = LoadLe32(header + 4);
    uint32_t method = LoadLe32(header + 8);
    if (method > kPacMaxMethod) {
        log::Error("%s: unknown compression method %u", name.c_str(), method);
        return false;
    }
    index.method = static_cast<PacMethod>(method);

    if (fileSize < kPacHeaderSize + 4 || !file.Seek(SeekOrigin::End, -4)) {
        log::Error("%s: archive too short for its index", name.c_str());
        return false;
    }
    uint32_t packedLength = file.ReadU32();
    // Seek distances are 32-bit; no real index comes near 2 GiB.
    if (packedLength > fileSize - kPacHeaderSize - 4 || packedLength > INT32_MAX - 4) {
        log::Error("%s: index of %u bytes is larger than the file", name.c_str(), packedLength);
        return false;
    }
    // A tree with two or more leaves spends at least one bit on every byte.
    uint64_t rowBytes = uint64_t{count} * kPacRowSize;
    // Example: 10 entries need 760 row bytes, so the index needs at least 95 bytes; a tiny index
    // that claims millions of entries fails here, before rows is reserved.
    if (rowBytes > uint64_t{packedLength} * 8) {
        log::Error("%s: %u entries cannot fit an index of %u bytes", name.c_str(), count,
                   packedLength);
        return false;
    }
    std::vector<uint8_t> packed(packedLength);
    file.Seek(SeekOrigin::End, -4 - static_cast<int32_t>(packedLength));
    if (file.Read(packedLength, packed.data()) != packedLength) {
        log::Error("%s: cannot read the index", name.c_str());
        return false;
    }
    // The writer stores every byte inverted, so the inversion is undone before decoding.
    for (uint8_t& byte : packed) byte = static_cast<uint8_t>(~byte);
    std::vector<uint8_t> rows(rowBytes);
    // rows holds exactly count * 76 bytes, the amount Decode is asked to fill.
    if (huffman.Decode(rows.data(), rows.size(), packed.data(), packed.size()) < 0) {
        log::Error("%s: the index code tree is damaged", name.c_str());
        return false;
    }
    if (huffman.RanPastSource()) {
        log::Error("%s: the index does not unpack to %u entries", name.c_str(), count);
        return false;
    }

    index.rows.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* at = rows.data() + uint64_t{i} * kPacRowSize;
        // The zero must fall within the 64-byte field; the name is the bytes before it.
        const void* zero = std::memchr(at, 0, kPacNameField);
        if (zero == nullptr) {
            log::Error("%s: entry %u has a name without its terminating zero", name.c_str(), i);
            return false;
        }
        PacRow& row = index.rows[i];
        row.name.assign(reinterpret_cast<const char*>(at), static_cast<const uint8_t*>(zero) - at);
        row.offset = LoadLe32(at + 64);
        row.size = LoadLe32(at + 68);
        row.packedSize = LoadLe32(at + 72);
        // The 64-bit sum keeps an offset near 4 GiB from wrapping past the check.
        if (uint64_t{row.offset} + PacStoredLength(index.method, row.size, row.packedSize) >
            fileSize) {
            log::Error("%s: the data of entry \"%s\" lies outside the file", name.c_str(),
                       log::Printable(row.name).c_str());
            return false;
        }
        if (!PlausibleSize(index.method, row)) {
            log::Error("%s: entry \"%s\" claims %u bytes from %u packed bytes", name.c_str(),
                       log::Printable(row.name).c_str(), row.size, row.packedSize);
            return false;
        }
    }
    return true;
}

}  // namespace kovra
