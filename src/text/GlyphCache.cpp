/*
 * Rasterises glyphs on demand and keeps them in a list ordered by last use, with a hash map from
 * each key to its list position. A hit moves its entry to the front. A miss renders the glyph,
 * pushes it to the front and then evicts from the back until the byte total fits the capacity.
 */
#include "text/GlyphCache.h"

#include <functional>

namespace kovra {

namespace {

/// Bytes an entry holds beyond the fixed part: its levels and its face name.
size_t Weight(const std::string& face, const platform::GlyphImage& image) {
    return image.levels.size() + face.size() + 64;
}

}  // namespace

size_t GlyphCache::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<std::string>{}(key.face);
    for (uint64_t part : {uint64_t(uint32_t(key.width)), uint64_t(uint32_t(key.height)), uint64_t(key.code)}) {
        hash ^= std::hash<uint64_t>{}(part) + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    }
    return hash;
}

GlyphCache::GlyphCache(platform::GlyphRasterizer* rasterizer, size_t capacityBytes)
    : rasterizer_(rasterizer), capacity_(capacityBytes) {}

const platform::GlyphImage& GlyphCache::Glyph(const std::string& face, int32_t width,
                                              int32_t height, uint16_t code) {
    Key key{face, width, height, code};
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing keeps list iterators valid, so the map entry needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->image;
    }
    if (!rasterizer_) return empty_;
    platform::GlyphFont font;
    font.face = face;
    font.height = height;
    // Example: width 24 gives 11; widths 3 and below give 0.
    font.averageWidth = width / 2 - 1 > 0 ? width / 2 - 1 : 0;
    font.weight = 900;
    platform::GlyphImage image;
    // A failed render is still stored, as an empty image, so it is not retried on the next call.
    if (!rasterizer_->Render(font, code, image)) image = {};
    bytes_ += Weight(face, image);
    entries_.push_front({std::move(key), std::move(image)});
    // The key was moved into the list, so the map's copy must come from the stored entry.
    index_.emplace(entries_.front().key, entries_.begin());
    Trim();
    return entries_.front().image;
}

void GlyphCache::Trim() {
    // The newest entry always stays, however large.
    while (bytes_ > capacity_ && entries_.size() > 1) {
        Entry& oldest = entries_.back();
        bytes_ -= Weight(oldest.key.face, oldest.image);
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

}  // namespace kovra
