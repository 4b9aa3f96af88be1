#pragma once
// The backlog: the most recent messages and choice results, oldest first, kept so that the
// player can read them again and replay their voices. Entries keep their text as displayed,
// codes included (a voice code is what makes replay possible). Saves store each entry as a
// fixed 1,032-byte record.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace kovra {

struct BacklogEntry {
    int32_t speaker = -1;  // speaker-name row whose name colour colours the entry; −1 none
    int32_t face = -1;     // face shown beside the entry; −1 none
    std::string text;      // Shift-JIS with its codes, at most kMaxText bytes
    bool operator==(const BacklogEntry&) const = default;
};

class BacklogQueue {
public:
    /// The longest entry text: the saved record's text field holds it and a terminator.
    static constexpr size_t kMaxText = 1023;
    static constexpr size_t kRecordSize = 1032;
    using Record = std::array<uint8_t, kRecordSize>;

    /// Appends an entry, its text cut to kMaxText bytes without splitting a character, then
    /// drops the oldest entries beyond `capacity` (the player's setting; below 1 counts as 1).
    void Add(BacklogEntry entry, int32_t capacity);
    /// Appends `text` to the newest entry's text, cut as in Add; nothing when the queue is
    /// empty.
    void AppendToNewest(std::string_view text);
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    const std::deque<BacklogEntry>& Entries() const { return entries_; }

    /// The saved form: speaker and face as little-endian 32-bit values, then the text in a
    /// zero-filled 1,024-byte field.
    static Record Encode(const BacklogEntry& entry);
    /// Any record reads: a text without its terminator is cut to kMaxText bytes.
    static BacklogEntry Decode(const Record& record);

private:
    std::deque<BacklogEntry> entries_;
};

}  // namespace kovra
