#include "fs/PackedBlock.h"

#include "fs/ByteOrder.h"
#include "fs/CZlib.h"
#include "platform/Log.h"

namespace kovra {
namespace {

// Deflate never shrinks data by more than about 1032 to 1, so a block that claims to unpack
// to more than that is damaged; checking first keeps damaged files from reserving gigabytes.
constexpr uint64_t kMaxRatio = 1032;
constexpr uint64_t kRatioSlack = 64;

// A length field cut off by the end of the file is damage, not a zero.
bool ReadLength(CFile& file, uint32_t& length) {
    uint8_t bytes[4];
    if (file.Read(4, bytes) != 4) return false;
    length = LoadLe32(bytes);
    return true;
}

// Reads the packed length and the stream that follow an unpacked length already taken; false
// when they run past the end of the file.
bool ReadPackedStream(CFile& file, std::vector<uint8_t>& packed) {
    uint32_t p = 0;
    if (!ReadLength(file, p)) return false;
    uint64_t remaining = file.Size() - file.Tell();
    if (p > remaining) {
        log::Error("packed block of %u bytes runs past the end of its file", p);
        return false;
    }
    packed.resize(p);
    return file.Read(p, packed.data()) == p;
}

// Reads the packed stream that follows an unpacked length `u` already taken, and unpacks it
// into `destination`, which it must fill exactly.
bool ReadPackedBody(CFile& file, uint8_t* destination, uint32_t u) {
    std::vector<uint8_t> packed;
    if (!ReadPackedStream(file, packed)) return false;
    int64_t written = CZlib::Unpack(destination, u, packed.data(), packed.size());
    if (written != static_cast<int64_t>(u)) {
        log::Error("packed block is damaged: %u bytes expected", u);
        return false;
    }
    return true;
}

bool Plausible(CFile& file, uint32_t u) {
    uint64_t remaining = file.Size() - file.Tell();
    if (u > remaining * kMaxRatio + kRatioSlack) {
        log::Error("packed block claims %u bytes, more than its file can hold", u);
        return false;
    }
    return true;
}

}  // namespace

uint32_t WriteCompressed(CFile& file, const void* source, uint32_t length) {
    std::vector<uint8_t> packed = CZlib::Pack(static_cast<const uint8_t*>(source), length);
    if (packed.empty()) return 0;
    file.WriteU32(length);
    file.WriteU32(static_cast<uint32_t>(packed.size()));
    file.Write(static_cast<uint32_t>(packed.size()), packed.data());
    return length;
}

bool ReadCompressed(CFile& file, void* destination, uint32_t expectedLength) {
    uint32_t u = 0;
    if (!ReadLength(file, u) || u != expectedLength) return false;
    return ReadPackedBody(file, static_cast<uint8_t*>(destination), u);
}

bool WritePackedArray(CFile& file, const void* records, uint32_t count, uint32_t recordSize) {
    uint64_t length = static_cast<uint64_t>(count) * recordSize;
    if (length == 0) {
        file.WriteU32(0);
        return !file.HasWriteError();
    }
    if (length > UINT32_MAX) return false;
    return WriteCompressed(file, records, static_cast<uint32_t>(length)) != 0 &&
           !file.HasWriteError();
}

// The array holds the whole records its stated length makes room for, zero-filled, and
// receives what its stream unpacks into that room: a length that is no multiple of the record
// size, or a stream that unpacks to another length, damages this array only, and whatever
// follows it is still read.
bool ReadPackedArray(CFile& file, uint32_t recordSize, std::vector<uint8_t>& records) {
    records.clear();
    uint32_t u = 0;
    if (recordSize == 0 || !ReadLength(file, u)) return false;
    if (u == 0) return true;
    std::vector<uint8_t> packed;
    if (!Plausible(file, u) || !ReadPackedStream(file, packed)) return false;
    records.assign(u / recordSize * recordSize, 0);
    int64_t written = CZlib::Unpack(records.data(), records.size(), packed.data(), packed.size());
    if (u % recordSize != 0 || written != static_cast<int64_t>(records.size())) {
        log::Warning("packed array of %u bytes in %u-byte records is damaged: %lld bytes came out, the rest reads as 0",
                     u, recordSize, static_cast<long long>(written < 0 ? 0 : written));
    }
    return true;
}

bool ReadPackedArray(CFile& file, uint32_t recordSize, uint32_t expectedCount,
                     std::vector<uint8_t>& records) {
    records.clear();
    uint64_t length = static_cast<uint64_t>(expectedCount) * recordSize;
    uint32_t u = 0;
    if (length > UINT32_MAX || !ReadLength(file, u) || u != length) return false;
    if (length == 0) return true;
    if (!Plausible(file, u)) return false;
    records.resize(u);
    if (!ReadPackedBody(file, records.data(), u)) {
        records.clear();
        return false;
    }
    return true;
}

}  // namespace kovra
