// The built demo's glyphs, read from its System.pac the way the engine reads them: the bitmap
// font the text scene writes with, and the heart gaiji under the names message text opens
// (the raw code bytes F0 40, the width and the height).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fs/CPack.h"
#include "gfx/CGFontManager.h"

namespace kovra {
namespace {

TEST(DemoGlyphs, SystemArchiveHoldsTheFontAndTheGaiji) {
    CPack pack;
    ASSERT_TRUE(pack.Mount(std::string(KOVRA_BINARY_DIR) + "/demo/System.pac"));
    CGFontManager fonts(pack);
    CGFont* font = fonts.AcquireFont("DemoFont.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Records().size(), 160u) << "0x20-0x7F and the half-width katakana";
    // Capitals fill 10 × 14 pixels a row down their cell, with a shadow a pixel further.
    EXPECT_EQ(font->Measure("HELLO"), (TextExtent{0, 1, 5 * 11 + 4 * 2, 15}));
    EXPECT_EQ(font->Measure("\xBA\xDD"), (TextExtent{0, 1, 11 + 2 + 11, 15}));

    for (int side : {20, 10}) {
        const std::string name =
            "Gaiji\xF0\x40" + std::to_string(side) + std::to_string(side) + ".fil";
        const PackEntry* entry = pack.Find(name);
        ASSERT_NE(entry, nullptr) << side;
        ASSERT_EQ(entry->size, static_cast<uint32_t>(side * side));
        std::vector<uint8_t> levels(entry->size);
        ASSERT_TRUE(pack.ReadEntry(*entry, levels.data()));
        const auto at = [&](int x, int y) { return levels[static_cast<size_t>(y * side + x)]; };
        EXPECT_EQ(at(side / 2, side / 2), 255) << "inked in the middle";
        EXPECT_EQ(at(0, 0), 0) << "clear in the corner";
    }
}

}  // namespace
}  // namespace kovra
