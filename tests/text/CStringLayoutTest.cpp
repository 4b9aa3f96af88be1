#include <gtest/gtest.h>

#include "TextSupport.h"

namespace kovra::test {
namespace {

// Positions worked out by hand from the layout rules. Slot 3: 20 × 20 cells, 2 across and 4
// down between them, so a full-width character advances 22 and a line 24; origin (100, 50).
TEST(CStringLayout, PlacesBreaksAndJustifiesLines) {
    struct Case {
        const char* name;
        int32_t kind;
        const char* text;
        int32_t width;
        const char* places;
    };
    const Case cases[] = {
        {"one line", text_kind::kStoryAlt, "あいう", 0, "100,50 122,50 144,50"},
        {"half-width", text_kind::kStoryAlt, "aあb", 0, "100,50 112,50 134,50"},
        {"wrap", text_kind::kStoryAlt, "あいうえ", 66, "100,50 122,50 144,50 100,74"},
        // Every new-line code right after an automatic wrap is absorbed.
        {"new line after wrap", text_kind::kStoryAlt, "あいう@n@nえ", 66,
         "100,50 122,50 144,50 100,74"},
        {"new line", text_kind::kStoryAlt, "あ@nい@n@nう", 0, "100,50 100,74 100,122"},
        // 。 may not begin a line: the line breaks one early and is spread to the full width.
        {"early break", text_kind::kStoryAlt, "あいう。えお", 66,
         "100,50 133,50 100,74 122,74 144,74 100,98"},
        // Lines inside a quote opened at a line start are indented by one cell.
        {"quote indent", text_kind::kStoryAlt, "「あいうえ」お", 66,
         "100,50 122,50 144,50 133,74 122,98 144,98 100,122"},
        // Names neither look ahead nor indent.
        {"name wraps plainly", text_kind::kName, "あいう。えお", 66,
         "100,50 116,50 132,50 148,50 100,66 116,66"},
        // Mid-line size change keeps the glyph bottoms on one line; at a line start it doesn't move.
        {"size mid-line", text_kind::kStory, "あ@s1010い", 0, "100,50 122,60"},
        {"size from slot", text_kind::kStory, "@s0005あい", 0, "100,50 111,50"},
        {"slot out of range", text_kind::kStory, "@s0017あい", 0, "100,50 122,50"},
        // Malformed codes.
        {"lone at", text_kind::kStoryAlt, "あ@", 0, "100,50"},
        {"digits missing", text_kind::kStoryAlt, "@m5xあ", 0, "100,50 112,50 124,50"},
        {"at before double-byte", text_kind::kStoryAlt, "@あい", 0, "100,50"},
        {"incomplete ruby", text_kind::kStoryAlt, "@rあい", 0, "100,50 122,50"},
        {"zero width never wraps", text_kind::kStoryAlt, "あいうえおかきく", -5,
         "100,50 122,50 144,50 166,50 188,50 210,50 232,50 254,50"},
    };
    for (const Case& c : cases) {
        TextScene scene;
        auto text = scene.Make(c.kind, c.text, c.width);
        EXPECT_EQ(Places(*text), c.places) << c.name;
    }
}

TEST(CStringLayout, LeadByteEndingTheTextIsDropped) {
    TextScene scene;
    CString text(scene.manager, scene.services, text_kind::kStoryAlt, Sjis("あ") + "\x82", 100, 50,
                 0, 0, 0);
    EXPECT_EQ(text.Characters().size(), 1u);
    EXPECT_EQ(text.PlainText(), Sjis("あ"));
}

// A two-character base and a three-character reading are both centred over the wider one;
// the reading waits in step with its base and stays out of the plain text.
TEST(CStringLayout, RubyCentresOverItsBaseAndTypesAlong) {
    TextScene scene;
    scene.config.rubyRoom = 12;
    auto text = scene.Make(text_kind::kStory, "@rあい@かんじ@う");
    EXPECT_EQ(Places(*text), "100,62 122,62 106,52 116,52 126,52 142,62");
    std::vector<int32_t> counters;
    for (const auto& c : text->Characters()) counters.push_back(c->Counter());
    EXPECT_EQ(counters, (std::vector<int32_t>{0, 32, 0, 21, 42, 64}));
    EXPECT_EQ(text->PlainText(), Sjis("あいう"));
    EXPECT_EQ(text->Characters()[2]->CellWidth(), 10);
}

TEST(CStringLayout, TypingCodes) {
    TextScene scene;
    scene.config.punctuationPause = true;
    // 60 frames of pause before あ; 、 holds four times as long; @f55 gives 53 frames.
    auto text = scene.Make(text_kind::kStory, "@w0100あ、@f55いa");
    const auto& chars = text->Characters();
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0]->Counter(), 480);
    EXPECT_EQ(chars[1]->Counter(), 512);
    EXPECT_EQ(chars[2]->Counter(), 640);
    EXPECT_EQ(chars[2]->FadeFrames(), 53);
    EXPECT_EQ(chars[3]->Counter(), 672);
    EXPECT_EQ(text->State(), text_state::kTyping);

    // Read text shown at once ignores the typing codes and appears in one piece.
    scene.config.readTextAtOnce = true;
    scene.host.alreadyRead = true;
    auto read = scene.Make(text_kind::kStory, "@w0100あ@m00い");
    EXPECT_EQ(read->Speed(), kInstantSpeed);
    EXPECT_EQ(read->State(), text_state::kFadingIn);
}

TEST(CStringLayout, ColourVolumeVoiceAndFaceCodes) {
    TextScene scene;
    auto text = scene.Make(text_kind::kStory, "@i01あ@i09い@o080@vHello_1う@hsmile");
    const auto& chars = text->Characters();
    EXPECT_EQ(chars[0]->Colour(), 0x445566u);
    EXPECT_EQ(chars[1]->Colour(), 0x445566u);  // outside the table: unchanged
    EXPECT_EQ(text->VoiceName(), "Hello_1");
    EXPECT_EQ(scene.host.voices, std::vector<std::string>{"Hello_1@80"});
    EXPECT_TRUE(text->VoiceStarted());
    EXPECT_EQ(scene.host.faces, std::vector<std::string>{"smile"});
    EXPECT_TRUE(text->ReplayVoice());
    EXPECT_EQ(scene.host.voices.size(), 2u);

    // Skipping keeps the voice quiet but remembers it; names never start voices.
    scene.host.voices.clear();
    scene.host.skipping = true;
    EXPECT_EQ(scene.Make(text_kind::kStory, "@vA")->VoiceName(), "A");
    scene.host.skipping = false;
    scene.Make(text_kind::kName, "@vB");
    EXPECT_TRUE(scene.host.voices.empty());
}

// A click wait ends the pass; each Advance first finishes the typing, then lays out the rest.
TEST(CStringLayout, ClickWaitPassesContinueTheSameText) {
    TextScene scene;
    auto text = scene.Make(text_kind::kStory, "あ@pい@pう");
    EXPECT_EQ(text->Characters().size(), 1u);
    EXPECT_EQ(scene.host.scriptState, 8);
    EXPECT_FALSE(text->Advance());  // typing: shown at once
    text->Update();
    EXPECT_EQ(text->State(), text_state::kShown);
    EXPECT_FALSE(text->Advance());
    EXPECT_EQ(scene.host.scriptState, 8);  // 8 → 4, then the next pass stops again
    EXPECT_EQ(Places(*text), "100,50 122,50");
    text->ShowAll();
    text->Update();
    EXPECT_FALSE(text->Advance());
    EXPECT_EQ(text->Characters().size(), 3u);
    EXPECT_EQ(scene.host.scriptState, 4);
    text->Update();
    while (text->State() == text_state::kTyping) text->Update();
    EXPECT_TRUE(text->Advance());
    // Other kinds ignore the click wait.
    EXPECT_EQ(scene.Make(text_kind::kStoryAlt, "あ@pい")->Characters().size(), 2u);
}

// Centring at the end of a pass that stops mid-line is not applied twice when the line goes on.
TEST(CStringLayout, CentringSurvivesClickWaits) {
    TextScene scene;
    scene.host.centreWindowless = true;
    auto whole = scene.Make(text_kind::kStory, "あい", 200);
    EXPECT_EQ(Places(*whole), "179,50 201,50");
    auto split = scene.Make(text_kind::kStory, "あ@pい", 200);
    EXPECT_EQ(Places(*split), "190,50");
    split->ShowAll();
    split->Update();
    split->Advance();
    EXPECT_EQ(Places(*split), "179,50 201,50");
    // An empty last line is left alone.
    auto empty = scene.Make(text_kind::kStory, "あい@n", 200);
    EXPECT_EQ(Places(*empty), "179,50 201,50");
}

TEST(CStringLayout, SkippingShowsStoryTextAtOnce) {
    TextScene scene;
    scene.host.skipping = true;
    scene.host.scriptState = 32;
    auto text = scene.Make(text_kind::kStory, "あいう");
    EXPECT_EQ(text->State(), text_state::kShown);
    EXPECT_EQ(scene.host.scriptState, 2);
    for (const auto& c : text->Characters()) EXPECT_EQ(c->State(), char_state::kShown);
}

}  // namespace
}  // namespace kovra::test
