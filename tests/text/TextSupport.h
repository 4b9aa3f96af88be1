#pragma once
// Text objects on their own: an 800 × 600 object manager, a fake outline-font service whose
// glyphs are solid boxes, a fake host that records what the text asks of the engine, and font
// slots with round numbers.
//
// Fake glyphs: for a cell of height h, the box is (h ÷ 2) × (h ÷ 2) of level 64 with its
// top-left at (1, 2) from the cell's top-left; a space or the ideographic space has no ink.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fs/CPack.h"
#include "gfx/CSurfaceManager.h"
#include "platform/TextCodec.h"
#include "scene/CObjectManager.h"
#include "text/CString.h"

namespace kovra::test {

class BoxRasterizer final : public platform::GlyphRasterizer {
public:
    bool Render(const platform::GlyphFont& font, uint16_t code, platform::GlyphImage& image) override {
        ++renders;
        image = {};
        if (code == ' ' || code == 0x8140) return true;
        const int side = font.height / 2;
        image.width = image.height = side;
        image.originX = 1;
        image.ascent = font.height - 4;
        image.originY = image.ascent - 2;
        image.levels.assign(static_cast<size_t>(side * side), 64);
        return true;
    }
    std::vector<std::string> FaceList() override { return {}; }
    int renders = 0;
};

class FakeTextHost final : public TextHost {
public:
    uint32_t ScriptState() const override { return scriptState; }
    void SetScriptState(uint32_t state) override { scriptState = state; }
    bool Skipping() const override { return skipping; }
    bool HeldAdvance() const override { return heldAdvance; }
    bool TextAlreadyRead() const override { return alreadyRead; }
    bool CentreWindowlessText() const override { return centreWindowless; }
    bool VoiceEnabled(int32_t) const override { return voicesOn; }
    bool StartVoice(std::string_view name, int32_t volume) override {
        voices.push_back(std::string(name) + "@" + std::to_string(volume));
        playing = true;
        return true;
    }
    bool VoicePlaying() const override { return playing; }
    CObject* CurrentVoice() const override { return playing ? currentVoice : nullptr; }
    int64_t VoicePositionMs() const override { return playing ? voicePositionMs : 0; }
    void AdvanceVoiceTo(int32_t centiseconds) override { voiceMovedTo = centiseconds; }
    void StopVoice() override {
        playing = false;
        ++voiceStops;
    }
    void FadeOutVoice(int32_t frames) override { voiceFades.push_back(frames); }
    void ChangeFace(std::string_view name) override { faces.emplace_back(name); }

    uint32_t scriptState = 2;
    bool skipping = false, heldAdvance = false, alreadyRead = false, centreWindowless = false;
    bool voicesOn = true, playing = false;
    int32_t voiceMovedTo = -1;
    CObject* currentVoice = nullptr;  // what CurrentVoice reports while a voice plays
    int64_t voicePositionMs = 0;
    int voiceStops = 0;
    std::vector<int32_t> voiceFades;
    std::vector<std::string> voices, faces;
};

/// UTF-8 in, Shift-JIS out.
inline std::string Sjis(std::string_view utf8) {
    std::string out;
    text::Utf8ToSjis(utf8, out);
    return out;
}

struct TextScene {
    CObjectManager manager{800, 600};
    CMemorySurfaceManager surfaces;
    CPack pack;
    BoxRasterizer rasterizer;
    GlyphCache glyphs{&rasterizer};
    TextConfig config;
    FakeTextHost host;
    TextServices services{surfaces, glyphs, pack, config, host};

    TextScene() {
        // Slot 3 (story): 20 × 20, pitch 2 across and 4 down; slot 5: 10 × 12, pitch 1, 2;
        // slot 7 (ruby): 10 × 10, pitch 0; slot 8 (names): 16 × 16, pitch 0.
        config.fontSlots[2] = {20, 20, 2, 4};
        config.fontSlots[4] = {10, 12, 1, 2};
        config.fontSlots[6] = {10, 10, 0, 0};
        config.fontSlots[7] = {16, 16, 0, 0};
        config.textSpeed = 0;
        config.gradation = false;
        config.nameColours = {0x112233, 0x445566};
    }

    /// A text object of `kind` at (100, 50) with the given width limit; UTF-8 text.
    std::unique_ptr<CString> Make(int32_t kind, std::string_view utf8, int32_t width = 0,
                                  uint32_t colour = 0xFFFFFF) {
        return std::make_unique<CString>(manager, services, kind, Sjis(utf8), 100, 50, width,
                                         colour, 0);
    }
};

/// "x,y" of every character, for compact expectations.
inline std::string Places(const CString& text) {
    std::string out;
    for (const auto& c : text.Characters()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(c->GetX()) + "," + std::to_string(c->GetY());
    }
    return out;
}

}  // namespace kovra::test
