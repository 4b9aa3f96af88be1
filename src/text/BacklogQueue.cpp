/*
 * Keeps backlog entries in a deque capped by the caller's capacity. Every text is kept within
 * kMaxText bytes through FitPrefix, so no character is split. Encode and Decode convert entries to
 * and from the fixed save record.
 */
#include "text/BacklogQueue.h"

#include <algorithm>
#include <cstring>

#include "platform/TextCodec.h"

namespace kovra {

namespace {

void CutText(std::string& text) {
    if (text.size() > BacklogQueue::kMaxText) {
        text.resize(text::FitPrefix(text, BacklogQueue::kMaxText));
    }
}

void PutInt(uint8_t* at, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Stored little-endian whatever the host's byte order: 1 is written as 01 00 00 00.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt(const uint8_t* at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t{at[i]} << (8 * i);
    return static_cast<int32_t>(bits);
}

}  // namespace

void BacklogQueue::Add(BacklogEntry entry, int32_t capacity) {
    CutText(entry.text);
    entries_.push_back(std::move(entry));
    // Dropping from the front keeps the newest entries; a capacity of 0 still keeps the entry just
    // added.
    const size_t most = static_cast<size_t>(std::max(capacity, 1));
    while (entries_.size() > most) entries_.pop_front();
}

void BacklogQueue::AppendToNewest(std::string_view text) {
    if (entries_.empty()) return;
    std::string& newest = entries_.back().text;
    // Only the first kMaxText + 1 bytes of the added text can survive the cut, so the rest is
    // never copied.
    newest.append(text.substr(0, kMaxText + 1));
    CutText(newest);
}

BacklogQueue::Record BacklogQueue::Encode(const BacklogEntry& entry) {
    Record record{};
    PutInt(record.data(), entry.speaker);
    PutInt(record.data() + 4, entry.face);
    // Text past kMaxText is left out, so the record's last byte stays zero as the terminator.
    const size_t length = std::min(entry.text.size(), kMaxText);
    std::memcpy(record.data() + 8, entry.text.data(), length);
    return record;
}

BacklogEntry BacklogQueue::Decode(const Record& record) {
    BacklogEntry entry;
    entry.speaker = GetInt(record.data());
    entry.face = GetInt(record.data() + 4);
    const auto* text = reinterpret_cast<const char*>(record.data() + 8);
    // strnlen stops at the field's end when no terminator is present, giving up to 1,024 bytes,
    // which CutText brings back to kMaxText.
    entry.text.assign(text, strnlen(text, kRecordSize - 8));
    CutText(entry.text);
    return entry;
}

}  // namespace kovra
