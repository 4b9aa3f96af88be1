#pragma once
// Rasterised outline glyphs kept by (face, cell width, cell height, code), so a character that
// appears again, or a text drawn again, costs no rasterisation. Colour, bold and gradation are
// applied when a glyph is written into a text surface, so they are not part of the key. The
// cache holds at most a fixed number of bytes of glyph levels and lets the least recently used
// glyphs go first.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/GlyphRasterizer.h"

namespace kovra {

class GlyphCache {
public:
    static constexpr size_t kDefaultCapacity = 8u << 20;

    /// `rasterizer` must outlive the cache; null gives empty glyphs.
    explicit GlyphCache(platform::GlyphRasterizer* rasterizer, size_t capacityBytes = kDefaultCapacity);

    /// The glyph of `code` (a single byte, or lead × 256 + trail) for a character cell of
    /// width × height in `face`: the logical font the text layout has always asked for, the
    /// cell's height, an average width of width ÷ 2 − 1 and the heaviest weight. The reference
    /// stays valid until the next call.
    const platform::GlyphImage& Glyph(const std::string& face, int32_t width, int32_t height,
                                      uint16_t code);

    /// True the first time a private glyph file is found missing, so it is logged once.
    bool FirstMissingGaiji(const std::string& name) { return missingGaiji_.insert(name).second; }

    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }

private:
    struct Key {
        std::string face;
        int32_t width;
        int32_t height;
        uint16_t code;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        platform::GlyphImage image;
    };
    using Entries = std::list<Entry>;

    void Trim();

    platform::GlyphRasterizer* rasterizer_;
    size_t capacity_;
    size_t bytes_ = 0;
    Entries entries_;  // most recently used first
    std::unordered_map<Key, Entries::iterator, KeyHash> index_;
    platform::GlyphImage empty_;
    std::unordered_set<std::string> missingGaiji_;
};

}  // namespace kovra
