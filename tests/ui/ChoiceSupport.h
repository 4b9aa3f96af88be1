#pragma once
// A scene for the script menus: the recording surfaces and 800 × 600 object manager of the
// action tests, six button pictures, text objects with box glyphs, the player's settings, one
// frame of input the test sets, and a host that records every decision.
//
// Button pictures (items 200..205 = patterns 0..5 of "choice.spm", each a single part of one
// grey picture): normal left end 6 × 10, middle 4 × 10, right end 6 × 10; highlighted left
// end 6 × 12, middle 4 × 12, right end 8 × 12. System colours: 0 = 0x204080 (the glow),
// 1 = 0x111111 (taken before), 2 = 0x222222 (new).

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/SettingOffsets.h"
#include "data/SystemItems.h"
#include "data/UserSettings.h"
#include "scene/ActionSupport.h"
#include "scene/AnimeFile.h"
#include "text/TextSupport.h"
#include "ui/ChoiceMenus.h"
#include "ui/ChoiceServices.h"

namespace kovra::test {

class FakeChoiceHost final : public ChoiceHost {
public:
    uint32_t GameMode() const override { return gameMode; }
    void PlaySystemSound(int32_t index) override { sounds.push_back(index); }
    bool WasChosen(int32_t slot) const override { return chosenBefore.count(slot) != 0; }
    void MarkChosen(int32_t slot) override { marked.push_back(slot); }
    void StoreResult(int32_t value) override { results.push_back(value); }
    void AddBacklogSummary(std::string text) override { backlog.push_back(std::move(text)); }
    void TakeChoiceSnapshot() override { ++snapshots; }
    bool MessageWindowExists() const override { return window; }
    bool InGalleryReplay() const override { return galleryReplay; }
    void RunButtonCallback(int32_t code, int32_t slot) override {
        callbacks.emplace_back(code, slot);
    }
    void EndButtonWait() override { ++waitsEnded; }

    uint32_t gameMode = 1;
    bool window = true, galleryReplay = false;
    std::set<int32_t> chosenBefore;
    std::vector<int32_t> sounds, marked, results;
    std::vector<std::string> backlog;
    std::vector<std::pair<int32_t, int32_t>> callbacks;
    int snapshots = 0, waitsEnded = 0;
};

/// Script objects as buttons: a slot is a button once placed; each is 10 × 10 at its place.
class FakeButtonSlots final : public ScriptButtonSlots {
public:
    struct Button {
        int32_t x = 0, y = 0;
        bool enabled = true, snapshot = false, highlighted = false;
    };
    bool IsButton(int32_t slot) const override { return buttons.count(slot) != 0; }
    bool ButtonEnabled(int32_t slot) const override { return buttons.at(slot).enabled; }
    bool ButtonSnapshot(int32_t slot) const override { return buttons.at(slot).snapshot; }
    bool HitTest(int32_t slot, int32_t x, int32_t y) override {
        const Button& b = buttons.at(slot);
        return b.x <= x && x < b.x + 10 && b.y <= y && y < b.y + 10;
    }
    int32_t X(int32_t slot) const override { return buttons.at(slot).x; }
    int32_t Y(int32_t slot) const override { return buttons.at(slot).y; }
    void Highlight(int32_t slot) override { buttons.at(slot).highlighted = true; }
    void Unhighlight(int32_t slot) override { buttons.at(slot).highlighted = false; }

    /// The highlighted slots, for compact expectations.
    std::vector<int32_t> Highlighted() const {
        std::vector<int32_t> out;
        for (const auto& [slot, b] : buttons) {
            if (b.highlighted) out.push_back(slot);
        }
        return out;
    }
    std::map<int32_t, Button> buttons;
};

struct ChoiceScene : ActionScene {
    SystemDefinition definition;
    UserSettings settings;
    InputState input;
    FakeChoiceHost host;
    FakeButtonSlots slots;
    BoxRasterizer rasterizer;
    GlyphCache glyphs{&rasterizer};
    TextConfig textConfig;
    FakeTextHost textHost;
    TextServices textServices{surfaces, glyphs, pack, textConfig, textHost};
    AnimePtr sprites = LoadSprites();
    ChoiceServices services{surfaces, sprites, definition, textServices, settings, input, host};
    ChoiceMenus menus{manager, services, slots};

    ChoiceScene() {
        for (int i = 0; i < 6; ++i) definition.SetInt(sysitem::kFirstChoicePicture + i, i);
        definition.SetInt(sysitem::kResultVariable, 99);
        const int32_t colours[3][3] = {{0x20, 0x40, 0x80}, {0x11, 0x11, 0x11}, {0x22, 0x22, 0x22}};
        for (int n = 0; n < 3; ++n) {
            for (int c = 0; c < 3; ++c)
                definition.SetInt(sysitem::kFirstSystemColour + 3 * n + c, colours[n][c]);
        }
        definition.PackSystemColours();
        settings.Set(settings::kWindowFadeFrames, 4);
        textConfig.fontSlots[7] = {16, 16, 0, 0};
        textConfig.textSpeed = 0;
        input.cursorShown = false;
    }

    AnimePtr LoadSprites() {
        WritePicture("choice.png", 16, 12);
        folder.Write("choice.spm", EncodeAnime(Sprites()));
        Mount();
        return LoadAnime(animes, "choice.spm");
    }

    static AnimeData Sprites() {
        AnimeData data;
        data.header = "SPM VER-2.00";
        data.trackCount = 1;
        data.pictureNames = {"choice.png"};
        for (const auto& [w, h] : {std::pair{6, 10}, {4, 10}, {6, 10}, {6, 12}, {4, 12}, {8, 12}}) {
            AnimePattern p;
            p.width = w;
            p.height = h;
            p.hitRect = {0, 0, w, h};
            p.parts.push_back({0, {0, 0, w, h}, 0, 0, {0, 0, w, h}, 0, 256, 0});
            data.patterns.push_back(p);
        }
        data.motions.push_back({"still", 0, 0, {{0, {0}}}});
        return data;
    }

    /// Texts for the 16 slots from (slot, UTF-8 text) pairs.
    static std::array<std::string, 16> Texts(
        std::initializer_list<std::pair<int, const char*>> used) {
        std::array<std::string, 16> texts;
        for (const auto& [slot, text] : used) texts[static_cast<size_t>(slot)] = Sjis(text);
        return texts;
    }

    /// One frame: this frame's input is seen by the update; the input is cleared after.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ActionScene::Frame();
            const bool cursor = input.cursorShown;
            const int x = input.mouseX, y = input.mouseY;
            input = InputState{};
            input.cursorShown = cursor;
            input.mouseX = x;
            input.mouseY = y;
        }
    }
    void PointAt(int x, int y) {
        input.cursorShown = true;
        input.mouseX = x;
        input.mouseY = y;
    }
};

}  // namespace kovra::test
