/*
 * Ties the lifetime of each font to the cache. AcquireFont either reuses a cached font or loads a
 * new one and inserts it. LoadFont wraps an acquired font in a shared pointer whose deleter gives
 * the reference back.
 */
#include "gfx/CGFontManager.h"

#include <string>

namespace kovra {

CGFont* CGFontManager::AcquireFont(std::string_view name) {
    // A cache hit has already been counted by Acquire.
    if (CGFont* held = cache_.Acquire(name)) return held;
    auto font = std::make_unique<CGFont>();
    // A failed load returns before Insert, and the font is destroyed with its unique_ptr.
    if (!font->LoadEntry(pack_, name)) return nullptr;
    return cache_.Insert(std::string(name), std::move(font));
}

int32_t CGFontManager::References(const CGFont* font) const {
    const auto* entry = cache_.Find(font);
    return entry == nullptr ? 0 : entry->second.references;
}

TextExtent CGFontManager::MeasureString(const CGFont* font, std::string_view text) {
    return font == nullptr ? TextExtent{} : font->Measure(text);
}

void CGFontManager::DrawString(CGFont* font, CSurface& surface, std::string_view text, int x,
                               int y) {
    if (font != nullptr) font->Draw(surface, text, x, y);
}

FontPtr LoadFont(CGFontManager& manager, std::string_view name) {
    CGFont* font = manager.AcquireFont(name);
    if (font == nullptr) return {};
    // The deleter holds the manager by reference and releases the font rather than deleting it;
    // the manager decides when the font is destroyed.
    return FontPtr(font, [&manager](CGFont* held) { manager.ReleaseFont(held); });
}

}  // namespace kovra
