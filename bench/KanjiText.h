#pragma once
// Message text for the text benchmarks: runs of different kanji, so that every character is
// a glyph of its own.

#include <cstddef>
#include <string>

namespace kovra::bench {

/// `count` different kanji in Shift-JIS, the `first`-th onward of the sequence whose lead
/// bytes run from 0x89 and whose trail bytes run 0x40-0x7E and 0x80-0xFC.
inline std::string KanjiText(size_t count, size_t first = 0) {
    constexpr size_t kTrails = 0xFC - 0x40;  // 0x40..0xFC without 0x7F
    std::string text;
    text.reserve(count * 2);
    for (size_t k = first; k < first + count; ++k) {
        const size_t trail = 0x40 + k % kTrails;
        text += static_cast<char>(0x89 + k / kTrails);
        text += static_cast<char>(trail < 0x7F ? trail : trail + 1);
    }
    return text;
}

}  // namespace kovra::bench
