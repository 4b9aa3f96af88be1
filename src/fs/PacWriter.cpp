/*
 * Writes a PAC archive in three phases that must run in order. Open writes the header with a
 * placeholder count of 0. Each Add packs one entry, appends it and records its row at the absolute
 * offset held in offset_. Commit writes the inverted Huffman index and its length, then returns to
 * byte 4 to write the real count. PackEntryData packs every entry with the method named in the
 * header.
 */
#include "fs/PacWriter.h"

#include <cstring>

#include "fs/CZlib.h"
#include "fs/HuffmanEncoder.h"
#include "fs/SlideEncoder.h"
#include "platform/Log.h"

namespace kovra {
namespace {

// Little-endian, the order in which the reader's LoadLe32 reads it.
void StoreU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> PackEntryData(PacMethod method, const uint8_t* data, size_t size) {
    switch (method) {
        case PacMethod::Slide:
            return SlideEncode(data, size);
        case PacMethod::Huffman:
            return HuffmanEncode(data, size);
        case PacMethod::Zlib:
            return CZlib::Pack(data, size);
        case PacMethod::Stored:
        case PacMethod::StoredCopy:
            break;
    }
    // The stored methods copy the bytes unchanged.
    return std::vector<uint8_t>(data, data + size);
}

bool PacWriter::Open(const std::string& diskPath, PacMethod method) {
    rows_.clear();
    method_ = method;
    if (!file_.OpenDiskFile(diskPath)) return false;
    CFile& file = file_.File();
    // Four bytes: the magic and the unexamined fourth byte.
    file.Write(4, "PAC\0");
    file.WriteU32(0);  // the entry count, written again on commit
    file.WriteU32(static_cast<uint32_t>(method));
    // The first entry starts right after the 12-byte header.
    offset_ = kPacHeaderSize;
    return !file.HasWriteError();
}

bool PacWriter::Add(std::string_view name, const uint8_t* data, size_t size) {
    // At most 63 bytes, so the 64-byte name field always keeps a terminating zero.
    if (name.empty() || name.size() >= kPacNameField || name.find('\0') != std::string_view::npos) {
        log::Error("\"%s\": an entry name must have 1 to %u bytes", log::Printable(name).c_str(),
                   kPacNameField - 1);
        return false;
    }
    if (size > UINT32_MAX) {
        log::Error("\"%s\" is larger than an archive entry can be", log::Printable(name).c_str());
        return false;
    }
    std::vector<uint8_t> stored = PackEntryData(method_, data, size);
    // An empty result is treated as a failure only for Zlib, whose Pack returns empty when
    // compress fails.
    if (method_ == PacMethod::Zlib && stored.empty()) {
        log::Error("\"%s\" could not be packed", log::Printable(name).c_str());
        return false;
    }
    // offset_ is 64-bit, so the sum cannot wrap; every row offset must fit 32 bits.
    if (offset_ + stored.size() > UINT32_MAX) {
        log::Error("\"%s\" does not fit: an archive holds at most 4 GiB",
                   log::Printable(name).c_str());
        return false;
    }
    rows_.push_back({std::string(name), static_cast<uint32_t>(offset_), static_cast<uint32_t>(size),
                     static_cast<uint32_t>(stored.size())});
    offset_ += stored.size();
    return file_.File().Write(static_cast<uint32_t>(stored.size()), stored.data());
}

bool PacWriter::Commit() {
    // Zero-filled, so each name is terminated and padded.
    std::vector<uint8_t> rows(rows_.size() * kPacRowSize, 0);
    for (size_t i = 0; i < rows_.size(); ++i) {
        uint8_t* at = rows.data() + i * kPacRowSize;
        std::memcpy(at, rows_[i].name.data(), rows_[i].name.size());
        StoreU32(at + 64, rows_[i].offset);
        StoreU32(at + 68, rows_[i].size);
        StoreU32(at + 72, rows_[i].packedSize);
    }
    std::vector<uint8_t> index = HuffmanEncode(rows.data(), rows.size());
    // Inverted so that the reader's un-inversion gives back the Huffman stream.
    for (uint8_t& byte : index) byte = static_cast<uint8_t>(~byte);
    CFile& file = file_.File();
    file.Write(static_cast<uint32_t>(index.size()), index.data());
    file.WriteU32(static_cast<uint32_t>(index.size()));
    // Replaces the placeholder count that Open wrote.
    file.Seek(SeekOrigin::Begin, 4);
    file.WriteU32(static_cast<uint32_t>(rows_.size()));
    return file_.Commit();
}

}  // namespace kovra
