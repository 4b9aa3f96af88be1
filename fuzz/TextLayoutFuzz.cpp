// Text layout and rendering on any bytes: the first numbers choose the kind, the width limit,
// the font slots and the switches, the rest is the text. Glyphs come from a small fake
// rasteriser whose boxes can reach outside their cells.

#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "gfx/CMemorySurface.h"
#include "scene/CObjectManager.h"
#include "text/CString.h"

namespace {

using namespace kovra;

// For example, code 65 with averageWidth 12 and height 20 gives width 2 + 2 = 4, height 20,
// originX -2, originY 10 and ascent 17, so boxes can stick out of their cells.
class FuzzGlyphs final : public platform::GlyphRasterizer {
public:
    bool Render(const platform::GlyphFont& font, uint16_t code, platform::GlyphImage& image) override {
        image = {};
        image.width = (code % 7) + font.averageWidth % 5;
        image.height = font.height % 40;
        image.originX = static_cast<int>(code % 5) - 2;
        image.originY = static_cast<int>(code % 11);
        image.ascent = font.height - 3;
        // Every pixel of a glyph has the same coverage, code % 65, which lies in 0..64.
        image.levels.assign(static_cast<size_t>(image.width * image.height), static_cast<uint8_t>(code % 65));
        return true;
    }
    std::vector<std::string> FaceList() override { return {}; }
};

// Each answer comes from one flag bit: 1 skipping, 2 held advance, 4 already read, 8 centred
// windowless text, and 16 both voice start and voice playing.
class FuzzHost final : public TextHost {
public:
    explicit FuzzHost(int32_t flags) : flags_(flags) {}
    uint32_t ScriptState() const override { return state_; }
    void SetScriptState(uint32_t state) override { state_ = state; }
    bool Skipping() const override { return flags_ & 1; }
    bool HeldAdvance() const override { return flags_ & 2; }
    bool TextAlreadyRead() const override { return flags_ & 4; }
    bool CentreWindowlessText() const override { return flags_ & 8; }
    bool VoiceEnabled(int32_t) const override { return true; }
    bool StartVoice(std::string_view, int32_t) override { return flags_ & 16; }
    bool VoicePlaying() const override { return flags_ & 16; }
    void AdvanceVoiceTo(int32_t) override {}
    void ChangeFace(std::string_view) override {}

private:
    int32_t flags_;
    // Script state starts at 2 and changes only through SetScriptState.
    uint32_t state_ = 2;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input{data, size};
    // The & 15 keeps the shift in 0..15 even for extreme or negative numbers: Next = -3 gives 13,
    // so kind is 1 << 13.
    const int32_t kind = 1 << (input.Next(15) & 15);
    const int32_t width = input.Next(900);
    const int32_t flags = input.Next(64);
    TextConfig config;
    for (FontSlot& slot : config.fontSlots) {
        // Two numbers below 40 in size, then two from Next(12) shifted down by 4, which mostly lie
        // in -15..7.
        slot = {input.Next(40), input.Next(40), input.Next(12) - 4, input.Next(12) - 4};
    }
    config.rubyRoom = input.Next(30);
    config.bold = flags & 32;
    config.gradation = flags & 1;
    // Since flags can be negative, flags % 3 lies in -2..2.
    config.outlineStyle = flags % 3;
    config.nameColours = {0x123456, 0xABCDEF};
    const std::string text(reinterpret_cast<const char*>(input.data), input.size);

    CObjectManager manager(800, 600);
    CMemorySurfaceManager surfaces;
    CPack pack;
    FuzzGlyphs rasterizer;
    GlyphCache glyphs(&rasterizer, 1 << 16);
    FuzzHost host(flags);
    TextServices services{surfaces, glyphs, pack, config, host};
    // The position numbers are read after the text was copied, so they come from the text's first
    // eight bytes.
    CString string(manager, services, kind, text, input.Next(800), input.Next(600), width, 0xFFFFFF, 0);
    CMemorySurface screen;
    screen.Create(800, 600, 1);
    for (int frame = 0; frame < 40; ++frame) {
        string.Update();
        string.Draw(screen, 0, 0);
        // Advance is tried on frames 8, 17, 26 and 35, and the loop stops as soon as it returns
        // true.
        if (frame % 9 == 8 && string.Advance()) break;
    }
    string.Refresh();
    string.StampOnto(screen);
    // Moves the string below the 600-high screen before the last update.
    string.SetPosition(-5, 700);
    string.Update();
    string.BottomOfLine(1);
    return 0;
}
