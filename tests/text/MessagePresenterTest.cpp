#include "text/MessagePresenter.h"

#include <gtest/gtest.h>

#include "WindowSupport.h"
#include "text/CMessageWindow.h"

namespace kovra::test {
namespace {

struct PresenterScene : WindowScene {
    MessagePresenter presenter{manager, services, textServices};
    std::vector<int32_t> followed;

    PresenterScene() {
        // Story text in 20 × 20 cells; names (slot 8) in 16 × 16.
        textConfig.fontSlots[2] = {20, 20, 0, 4};
        textConfig.fontSlots[7] = {16, 16, 0, 0};
        textConfig.nameColours = {0xA0B0C0};
        definition.SetInt(sysitem::kMessageTextY, 5);
        definition.SetInt(sysitem::kMessageTextWidth, 200);
        definition.SetInt(sysitem::kNameCentreX, 40);
        definition.SetInt(sysitem::kNameCentreY, 10);
        presenter.followFace = [this](int32_t face) { followed.push_back(face); };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            manager.FlushAdditions();
            manager.UpdateAll();
            presenter.UpdateLines();
            manager.FlushDeletions();
        }
    }
};

TEST(MessagePresenter, ShowsTextNameAndFaceInTheWindow) {
    PresenterScene scene;
    scene.presenter.OpenWindow(0);
    scene.presenter.OpenWindow(0);  // a second open changes nothing
    scene.presenter.ShowMessage(Sjis("案内人"), Sjis("ようこそ"), 0, 0);
    CString* text = scene.presenter.Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetX(), 4 + 3);
    EXPECT_EQ(text->GetY(), 30 + 5);
    EXPECT_EQ(text->Characters()[0]->Colour(), 0xA0B0C0u);
    // The name is centred on the plate's centre point: 6 bytes of 8-pixel half cells.
    CString* name = scene.presenter.NameText();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetX(), 6 + 40 - 16 * 6 / 4);
    EXPECT_EQ(name->GetY(), 22 + 10 - 8);
    ASSERT_NE(scene.presenter.Face(), nullptr);
    EXPECT_EQ(scene.followed, std::vector<int32_t>{0});

    // The same name keeps its text object; the same face stays without following again.
    scene.presenter.ShowMessage(Sjis("案内人"), Sjis("次へ"), 0, 0);
    EXPECT_EQ(scene.presenter.NameText(), name);
    EXPECT_EQ(scene.followed.size(), 1u);
    // No name: the plate and name go; a face outside the list gives none.
    scene.presenter.ShowMessage("", Sjis("地の文"), -1, 9);
    EXPECT_EQ(scene.presenter.NameText(), nullptr);
    EXPECT_EQ(scene.presenter.Face(), nullptr);
    EXPECT_EQ(scene.presenter.Text()->Characters()[0]->Colour(), 0x123456u) << "system colour 0";
    scene.presenter.CloseWindow();
    EXPECT_EQ(scene.presenter.Window(), nullptr);
    EXPECT_EQ(scene.presenter.Text(), nullptr);
}

TEST(MessagePresenter, WindowlessTextIsCentredOnItsLine) {
    PresenterScene scene;
    scene.presenter.ShowMessage("", Sjis("あい"), -1, -1);
    CString* text = scene.presenter.Text();
    ASSERT_NE(text, nullptr);
    const int height = text->TextSurface()->GetHeight();
    EXPECT_EQ(text->GetY(), 280 - height / 2);
    EXPECT_EQ(text->GetX(), 20);
    scene.presenter.SetWindowlessGeometry(50, 60, 300);
    scene.presenter.ShowMessage("", Sjis("あい"), -1, -1);
    EXPECT_EQ(scene.presenter.Text()->GetY(), 60);
    EXPECT_TRUE(scene.presenter.AppendText(Sjis("う")));
    EXPECT_EQ(scene.presenter.Text()->Characters().size(), 3u);
    scene.presenter.CloseMessage();
    EXPECT_FALSE(scene.presenter.AppendText("x"));
}

// A ruled line goes under each text line as it starts to type, once the window is open, and
// never more than eight.
TEST(MessagePresenter, RuledLinesFollowTheTyping) {
    PresenterScene scene;
    scene.textConfig.textSpeed = 32;
    scene.settings.fadeOff = true;
    scene.presenter.OpenWindow(0);
    std::string many;
    for (int line = 0; line < 10; ++line) many += Sjis("あ@n");
    scene.presenter.ShowMessage("", many, -1, -1);
    scene.Frames(1);
    EXPECT_EQ(scene.presenter.LinesCreated(), 1);
    scene.Frames(20);
    EXPECT_EQ(scene.presenter.LinesCreated(), MessagePresenter::kMostLines);
    scene.presenter.CloseMessage();
    EXPECT_EQ(scene.presenter.LinesCreated(), 0);
}

// Faces follow the characters of their group (and the face code), and the characters follow a
// face; another group's picture or an unknown face name changes nothing.
TEST(MessagePresenter, FacesAndCharactersOfAGroupFollowEachOther) {
    PresenterScene scene;
    scene.faces.rows = {TableRow{{"smile", "face.png", ""}, {0, 0}, {}},
                        TableRow{{"Angry", "face.png", ""}, {0, 0}, {}},
                        TableRow{{"calm", "face.png", ""}, {1, 0}, {}}};
    scene.presenter.OpenWindow(0);
    scene.presenter.ShowMessage("", Sjis("文"), -1, 0);
    ASSERT_NE(scene.presenter.Face(), nullptr);
    scene.presenter.FollowCharacter(2);
    EXPECT_EQ(scene.presenter.Face()->GetNumber(), 0);
    scene.presenter.FollowCharacter(1);
    EXPECT_EQ(scene.presenter.Face()->GetNumber(), 1);
    scene.presenter.ChangeFace("SMILE");
    EXPECT_EQ(scene.presenter.Face()->GetNumber(), 0);
    EXPECT_EQ(scene.followed, (std::vector<int32_t>{0, 0}));
    scene.presenter.ChangeFace("calm");  // another character's face
    scene.presenter.ChangeFace("none");
    EXPECT_EQ(scene.presenter.Face()->GetNumber(), 0);
}

// Hiding takes everything away in place; the window and plate come back first, then the
// message parts.
TEST(MessagePresenter, HiddenPartsComeBackInTwoSteps) {
    PresenterScene scene;
    scene.settings.fadeOff = true;
    scene.presenter.OpenWindow(0);
    scene.presenter.ShowMessage(Sjis("名"), Sjis("文"), 0, 0);
    scene.Frames(10);
    scene.presenter.HideAll();
    scene.Frames(10);
    EXPECT_EQ(scene.presenter.Window()->State(), visibility::kHidden);
    EXPECT_EQ(scene.presenter.Text()->State(), text_state::kHidden);
    EXPECT_GE(scene.host.swallowed, 1) << "the input that hid the window is taken";
    scene.presenter.ShowWindows();
    scene.Frames(10);
    EXPECT_EQ(scene.presenter.Window()->State(), visibility::kOpen);
    EXPECT_EQ(scene.presenter.Text()->State(), text_state::kHidden);
    scene.presenter.ShowMessageParts();
    scene.Frames(10);
    EXPECT_EQ(scene.presenter.Text()->State(), text_state::kShown);
    EXPECT_EQ(scene.presenter.NameText()->State(), text_state::kShown);
}

}  // namespace
}  // namespace kovra::test
