#pragma once
// What text objects read of the game definition and of the player's settings. The game
// controller fills one instance at start-up and keeps it current when the player changes a
// setting; every text object reads it when it lays out and draws.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/SystemDefinition.h"
#include "data/UserSettings.h"

namespace kovra {

struct TextConfig {
    // ---- from the game definition ----
    /// Font slots 1..16 at [0..15]: width, height and the two pitches.
    std::array<FontSlot, kFontSlotCount> fontSlots{};
    /// Room kept above the first line of story text for ruby.
    int32_t rubyRoom = 0;
    /// Speaker names draw in front of the name plate's upper layer.
    bool namesInFront = false;
    /// The script chaining switch: the typing codes are ignored and voices always play.
    bool scriptChaining = false;
    /// The plain text (for the backlog and save summaries) is cut at this many bytes.
    int32_t plainTextLimit = 62;
    /// Percent; texts start with it until a volume code changes it.
    int32_t voiceVolume = 100;

    // ---- from the player's settings ----
    int32_t textSpeed = 16;           // 0..32
    bool readTextAtOnce = false;      // text already read appears at once
    bool punctuationPause = true;     // 、 。 … hold the typing four times as long
    bool bold = false;                // glyphs one pixel thicker
    bool gradation = true;            // glyph rows fade from light at the top to dark
    int32_t outlineStyle = 1;         // 0 drop shadow, 1 eight-way outline, else none
    std::string face;                 // Shift-JIS face name of the outline font
    /// The colour code's table: one 0xRRGGBB per speaker name.
    std::vector<uint32_t> nameColours;

    /// Slot `slot` (1..16); other numbers give an empty slot.
    FontSlot Slot(int32_t slot) const {
        if (slot < 1 || slot > kFontSlotCount) return {};
        return fontSlots[static_cast<size_t>(slot - 1)];
    }
};

/// The definition's values and the player's current settings.
TextConfig MakeTextConfig(const SystemDefinition& definition, const UserSettings& settings);

}  // namespace kovra
