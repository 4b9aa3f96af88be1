#pragma once
// A scene for the message-window objects: the recording surfaces of the action tests (each
// transfer is journalled as "blt O x,y m<mode> p<param>"), a system sprite set, a face list,
// the definition's window items, the player's window settings and a fake host.
//
// Sprite set "system.spm": one 32 × 8 picture; every pattern is a single part at (0, 0) of
// its own source rectangle, so the journal names the pattern by the blt's size:
//   pattern 0 normal window 8 × 4,  pattern 1 alternate window 6 × 3,  pattern 2 ruled line
//   5 × 1,  pattern 3 name plate 7 × 2,  pattern 4 face frame 4 × 4,  pattern 5 box 3 × 3.
// Face list: row 0 shows "face.png" (4 × 4), row 1 names a picture that does not exist.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TextSupport.h"
#include "data/SystemItems.h"
#include "scene/ActionSupport.h"
#include "scene/AnimeFile.h"
#include "text/WindowServices.h"

namespace kovra::test {

class FakeWindowHost final : public WindowHost {
public:
    bool Skipping() const override { return skipping; }
    bool FacesHidden() const override { return facesHidden; }
    void SwallowInput() override { ++swallowed; }
    void ClampMascots(int32_t x, int32_t y, int32_t width) override {
        clamps.push_back(std::to_string(x) + "," + std::to_string(y) + " w" +
                         std::to_string(width));
    }

    void PlaySystemSound(int32_t index) override { sounds.push_back(index); }
    bool ModalOpen() const override { return modalOpen; }

    bool skipping = false, facesHidden = false, modalOpen = false;
    int swallowed = 0;
    std::vector<int32_t> sounds;
    std::vector<std::string> clamps;
};

struct WindowScene : ActionScene {
    SystemDefinition definition;
    Table faces;
    WindowSettings settings;
    FakeWindowHost host;
    WindowServices services{surfaces, pack, nullptr, definition, faces, settings, host};

    // Text objects for the system box.
    BoxRasterizer rasterizer;
    GlyphCache glyphs{&rasterizer};
    TextConfig textConfig;
    FakeTextHost textHost;
    TextServices textServices{surfaces, glyphs, pack, textConfig, textHost};

    WindowScene() {
        WritePicture("system.png", 32, 8);
        WritePicture("face.png", 4, 4);
        folder.Write("system.spm", EncodeAnime(Sprites()));
        Mount();
        services.sprites = LoadAnime(animes, "system.spm");
        faces.rows = {TableRow{{"", "face.png", ""}, {0, 0}, {}},
                      TableRow{{"", "nothing.png", ""}, {0, 0}, {}}};

        definition.SetInt(sysitem::kMessageWindowPicture, 0);
        definition.SetInt(sysitem::kMessageWindowAltPicture, 1);
        definition.SetInt(sysitem::kMessageRulePicture, 2);
        definition.SetInt(sysitem::kNamePlatePicture, 3);
        definition.SetInt(sysitem::kFaceFramePicture, 4);
        definition.SetInt(sysitem::kSystemBoxPicture, 5);
        definition.SetInt(sysitem::kMessageWindowX, 4);
        definition.SetInt(sysitem::kMessageWindowY, 30);
        definition.SetInt(sysitem::kMessageTextX, 3);
        definition.SetInt(sysitem::kFaceX, 2);
        definition.SetInt(sysitem::kFaceY, -20);
        definition.SetInt(sysitem::kNamePlateX, 6);
        definition.SetInt(sysitem::kNamePlateY, 22);
        definition.SetInt(sysitem::kSystemBoxX, 9);
        definition.SetInt(sysitem::kSystemBoxY, 11);
        definition.SetInt(sysitem::kFirstSystemColour, 0x12);  // colour 0: 0x123456
        definition.SetInt(sysitem::kFirstSystemColour + 1, 0x34);
        definition.SetInt(sysitem::kFirstSystemColour + 2, 0x56);
        definition.PackSystemColours();

        settings.opacity = 48;  // the window fades to 192
        settings.fadeFrames = 5;

        textConfig.fontSlots[15] = {10, 12, 1, 2};  // slot 16: the system box's text
        textConfig.textSpeed = 0;
    }

    /// One pattern of each width × height, a single part at (0, 0) of the picture.
    static void AddPatterns(AnimeData& data, std::initializer_list<std::pair<int, int>> sizes) {
        for (const auto& [w, h] : sizes) {
            AnimePattern p;
            p.width = w;
            p.height = h;
            p.hitRect = {0, 0, w, h};
            p.parts.push_back({0, {0, 0, w, h}, 0, 0, {0, 0, w, h}, 0, 256, 0});
            data.patterns.push_back(p);
        }
    }

    static AnimeData Sprites() {
        AnimeData data;
        data.header = "SPM VER-2.00";
        data.trackCount = 1;
        data.pictureNames = {"system.png"};
        AddPatterns(data, {{8, 4}, {6, 3}, {5, 1}, {7, 2}, {4, 4}, {3, 3}});
        data.motions.push_back({"still", 0, 0, {{0, {0}}}});
        return data;
    }

    /// What one Draw at origin (ox, oy) does.
    Plan DrawPlan(CObject& object, int ox = 0, int oy = 0) {
        surfaces.plan.clear();
        object.Draw(*target, ox, oy);
        return std::exchange(surfaces.plan, {});
    }
    static void Run(CObject& object, int frames) {
        for (int i = 0; i < frames; ++i) object.Update();
    }
};

}  // namespace kovra::test
