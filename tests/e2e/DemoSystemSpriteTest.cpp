// The built demo's system sprite set against the demo's own game definition, both read from
// the demo's archives the way the engine reads them: every picture number the definition
// gives names a pattern that draws, fits the screen, and lines up with the layout around it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data/SystemDefinition.h"
#include "fs/CFile.h"
#include "fs/CPack.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CAnimeManager.h"

namespace kovra {
namespace {

// The screen is cleared to a colour no piece of the set uses, so any pixel that changes was
// drawn by the pattern.
constexpr uint32_t kBackdrop = 0xFF00FF;

class DemoSystemSprite : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string demo = std::string(KOVRA_BINARY_DIR) + "/demo/";
        for (const char* archive : {"Config.pac", "System.pac"}) {
            ASSERT_TRUE(archives_.Mount(demo + archive)) << archive;
        }
        EntryOpener open = [this](std::string_view name, CFile& file) {
            return file.OpenEntry(archives_, name);
        };
        ASSERT_TRUE(ReadSystemDefinition(open, "System.dat", definition_));
        ASSERT_TRUE(LoadDefinitionTables(open, definition_));
        animes_ = std::make_unique<CAnimeManager>(surfaces_, archives_);
        sprites_ = LoadAnime(*animes_, "SystemSprite");
        ASSERT_TRUE(sprites_);
    }

    int Item(const char* name) const {
        const SystemItemInfo* item = FindSystemItem(name);
        EXPECT_NE(item, nullptr) << name;
        return item == nullptr ? 0 : definition_.Int(item->number);
    }
    /// The pattern the item names; a failure when there is none.
    const AnimePattern& Pattern(const char* name) const {
        static const AnimePattern kNone;
        const AnimePattern* pattern = sprites_->Pattern(Item(name));
        EXPECT_NE(pattern, nullptr) << name << " names pattern " << Item(name);
        return pattern == nullptr ? kNone : *pattern;
    }

    CPack archives_;
    SystemDefinition definition_;
    CMemorySurfaceManager surfaces_;
    std::unique_ptr<CAnimeManager> animes_;
    AnimePtr sprites_;
};

// The items holding picture numbers of the set, with the items placing them on the screen
// where the definition gives a screen position.
struct PictureItem {
    const char* picture;
    const char* x = nullptr;
    const char* y = nullptr;
};

const PictureItem kPictureItems[] = {
    {"MessageWindowPicture", "MessageWindowX", "MessageWindowY"},
    {"MessageWindowAltPicture", "MessageWindowX", "MessageWindowY"},
    {"MessageRulePicture"},
    {"ModeIcon1"},
    {"ModeIcon2"},
    {"ModeIcon3"},
    {"ModeIcon4"},
    {"FaceFramePicture"},
    {"NamePlatePicture", "NamePlateX", "NamePlateY"},
    {"SystemBoxPicture", "SystemBoxX", "SystemBoxY"},
    {"CheckWindow1", "CheckWindowX", "CheckWindowY"},
    {"CheckWindow2", "CheckWindowX", "CheckWindowY"},
    {"CheckWindow3", "CheckWindowX", "CheckWindowY"},
    {"CheckWindow4", "CheckWindowX", "CheckWindowY"},
    {"CheckWindow5", "CheckWindowX", "CheckWindowY"},
    {"CheckWindow6", "CheckWindowX", "CheckWindowY"},
    {"BacklogFrame1"},
    {"BacklogFrame2"},
    {"BacklogFrame3"},
    {"BacklogFrame4"},
    {"BacklogFrame5"},
    {"BacklogFrame6"},
    {"BacklogVoiceMark"},
    {"NewIconPicture"},
    {"ChoiceLeftPicture"},
    {"ChoiceMiddlePicture"},
    {"ChoiceRightPicture"},
    {"ChoiceHotLeftPicture"},
    {"ChoiceHotMiddlePicture"},
    {"ChoiceHotRightPicture"},
    {"HelpChipTopLeft"},
    {"HelpChipTop"},
    {"HelpChipTopRight"},
    {"HelpChipLeft"},
    {"HelpChipCentre"},
    {"HelpChipRight"},
    {"HelpChipBottomLeft"},
    {"HelpChipBottom"},
    {"HelpChipBottomRight"},
    {"ExitPicture"},
};

TEST_F(DemoSystemSprite, EveryPictureItemDrawsInsideItsPatternAndTheScreen) {
    const int width = definition_.GameWidth(), height = definition_.GameHeight();
    CMemorySurface screen;
    ASSERT_TRUE(screen.Create(width, height, 1));
    for (const PictureItem& item : kPictureItems) {
        SCOPED_TRACE(item.picture);
        const AnimePattern& pattern = Pattern(item.picture);
        EXPECT_FALSE(pattern.parts.empty());
        EXPECT_GT(pattern.width, 0);
        EXPECT_GT(pattern.height, 0);
        EXPECT_LE(pattern.width, width);
        EXPECT_LE(pattern.height, height);
        if (item.x != nullptr) {
            EXPECT_GE(Item(item.x), 0);
            EXPECT_GE(Item(item.y), 0);
            EXPECT_LE(Item(item.x) + pattern.width, width);
            EXPECT_LE(Item(item.y) + pattern.height, height);
        }

        // Drawn as the screens draw it, with its alpha, at the top-left corner: something
        // shows, and nothing outside the pattern's own size.
        screen.Clear(kBackdrop);
        sprites_->AlphaDrawPattern(screen, Item(item.picture), 0, 0, 0, 256);
        int shown = 0, right = 0, bottom = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if ((screen.GetPixel(x, y) & 0xFFFFFF) == kBackdrop) continue;
                ++shown;
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
        EXPECT_GT(shown, 0);
        EXPECT_LE(right, pattern.width);
        EXPECT_LE(bottom, pattern.height);
    }
}

TEST_F(DemoSystemSprite, AnimatedItemsHaveAMotionOfLikePatterns) {
    // Rows of pictures start at the item's pattern and a motion plays them; the mouse cursor
    // item is a motion number whose first frame is the cursor.
    for (const char* item : {"BacklogVoiceMark", "ModeIcon1", "ModeIcon2"}) {
        SCOPED_TRACE(item);
        const int first = Item(item);
        int motion = 0;
        while (motion < sprites_->MotionCount() && sprites_->PatternOfFrame(motion, 0) != first) {
            ++motion;
        }
        ASSERT_LT(motion, sprites_->MotionCount()) << "no motion starts at pattern " << first;
        const auto& frames = sprites_->Data().motions[static_cast<size_t>(motion)].frames;
        EXPECT_GT(frames.size(), 1u);
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            const AnimePattern* pattern =
                sprites_->Pattern(sprites_->PatternOfFrame(motion, static_cast<int>(frame)));
            ASSERT_NE(pattern, nullptr);
            EXPECT_FALSE(pattern->parts.empty());
            EXPECT_EQ(pattern->width, Pattern(item).width);
            EXPECT_EQ(pattern->height, Pattern(item).height);
        }
    }
    for (const char* kind : {"MouseCursorMotion", "SecondMouseCursorMotion"}) {
        const AnimePattern* cursor = sprites_->Pattern(sprites_->PatternOfFrame(Item(kind), 0));
        ASSERT_NE(cursor, nullptr) << kind;
        EXPECT_FALSE(cursor->parts.empty()) << kind;
    }
}

TEST_F(DemoSystemSprite, PiecesLineUpWithTheLayoutAroundThem) {
    // Message text, ruled lines and the name sit inside their window and plate.
    const AnimePattern& window = Pattern("MessageWindowPicture");
    EXPECT_LE(Item("MessageTextX") + Item("MessageTextWidth"), window.width);
    EXPECT_LE(Pattern("MessageRulePicture").width, Item("MessageTextWidth"));
    EXPECT_EQ(Pattern("MessageWindowAltPicture").width, window.width);
    EXPECT_EQ(Pattern("MessageWindowAltPicture").height, window.height);
    EXPECT_EQ(Item("NameCentreX") * 2, Pattern("NamePlatePicture").width);
    EXPECT_EQ(Item("NameCentreY") * 2, Pattern("NamePlatePicture").height);
    // The new-slot icon's second form, the one on the save screen, is the next pattern.
    const AnimePattern* saveScreenIcon = sprites_->Pattern(Item("NewIconPicture") + 1);
    ASSERT_NE(saveScreenIcon, nullptr);
    EXPECT_FALSE(saveScreenIcon->parts.empty());

    // Tiled pieces: the nine help-chip pictures share their column's width and their row's
    // height; a backlog row's three pieces share one width, a choice button's one height; the
    // highlighted look is the same size as the normal one.
    const char* const chip[3][3] = {
        {"HelpChipTopLeft", "HelpChipTop", "HelpChipTopRight"},
        {"HelpChipLeft", "HelpChipCentre", "HelpChipRight"},
        {"HelpChipBottomLeft", "HelpChipBottom", "HelpChipBottomRight"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(chip[row][column]);
            EXPECT_EQ(Pattern(chip[row][column]).width, Pattern(chip[0][column]).width);
            EXPECT_EQ(Pattern(chip[row][column]).height, Pattern(chip[row][0]).height);
        }
    }
    const char* const backlog[] = {"BacklogFrame1", "BacklogFrame2", "BacklogFrame3",
                                   "BacklogFrame4", "BacklogFrame5", "BacklogFrame6"};
    const char* const choice[] = {"ChoiceLeftPicture",      "ChoiceMiddlePicture",
                                  "ChoiceRightPicture",     "ChoiceHotLeftPicture",
                                  "ChoiceHotMiddlePicture", "ChoiceHotRightPicture"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Pattern(backlog[i]).width, Pattern(backlog[0]).width);
        EXPECT_EQ(Pattern(backlog[i]).height, Pattern(backlog[i % 3]).height);
        EXPECT_EQ(Pattern(choice[i]).height, Pattern(choice[0]).height);
        EXPECT_EQ(Pattern(choice[i]).width, Pattern(choice[i % 3]).width);
    }
}

}  // namespace
}  // namespace kovra
