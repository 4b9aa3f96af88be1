// Message text on the pinned font: a 1,023-byte message of different kanji at 20 × 20 cells,
// 720 pixels wide.
//   Text_Layout     the layout alone (typing text: no glyph is drawn yet). Target ≤ 50 µs
//   Text_WarmCache  layout and every glyph drawn, the glyph cache holding them all already.
//                   Target ≤ 0.25 ms
//   Text_ColdCache  the same with an empty glyph cache, beside FreeType's own load and render
//                   of the same glyphs at the same size in the same run; x_freetype = over
//                   it. Target ≤ 1.2

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "BenchTiming.h"
#include "KanjiText.h"
#include "fs/CPack.h"
#include "gfx/CSurfaceManager.h"
#include "platform/GlyphRasterizer.h"
#include "platform/TextCodec.h"
#include "scene/CObjectManager.h"
#include "text/CString.h"
#include "text/QuietTextHost.h"

namespace {

using namespace kovra;

constexpr const char* kFontFile = bench::kPinnedFontFile;
constexpr int kCell = 20;

/// 511 different kanji and a stop, so that a cold cache meets every glyph for the first time.
std::string Message() { return bench::KanjiText(511) + "."; }

struct Bench {
    CObjectManager manager{800, 600};
    CMemorySurfaceManager surfaces;
    CPack pack;
    std::unique_ptr<platform::GlyphRasterizer> rasterizer =
        platform::MakeDesktopGlyphRasterizer(kFontFile);
    TextConfig config;
    QuietTextHost host;
    const std::string message = Message();

    Bench() {
        config.fontSlots[2] = {kCell, kCell, 0, 4};
        config.textSpeed = 16;
        config.gradation = true;
    }
    /// Lays the message out; `show` draws every glyph too.
    void Run(GlyphCache& glyphs, bool show) {
        TextServices services{surfaces, glyphs, pack, config, host};
        CString text(manager, services, text_kind::kStory, message, 40, 460, 720, 0xFFFFFF, 0);
        if (show) text.ShowAll();
        benchmark::DoNotOptimize(text.CursorY());
    }
};

void Text_Layout(benchmark::State& state) {
    Bench bench;
    GlyphCache glyphs(bench.rasterizer.get());
    for (auto _ : state) bench.Run(glyphs, false);
}
BENCHMARK(Text_Layout)->Unit(benchmark::kMicrosecond);

void Text_WarmCache(benchmark::State& state) {
    Bench bench;
    GlyphCache glyphs(bench.rasterizer.get());
    bench.Run(glyphs, true);
    for (auto _ : state) bench.Run(glyphs, true);
}
BENCHMARK(Text_WarmCache)->Unit(benchmark::kMicrosecond);

/// FreeType's own load and render of the message's glyphs, outlines unhinted, at the em the
/// cell height gives.
class FreeTypeReference {
public:
    explicit FreeTypeReference(const std::string& message) {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, kFontFile, 0, &face_);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        const double em = double(kCell) * face_->units_per_EM / (os2->usWinAscent + os2->usWinDescent);
        FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(em * 64 + 0.5), 72, 72);
        std::string utf8;
        text::SjisToUtf8(message, utf8);
        for (size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<uint8_t>(utf8[i]);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
            for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
            codes_.push_back(code);
            i += static_cast<size_t>(length);
        }
    }
    ~FreeTypeReference() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    void Run() {
        for (uint32_t code : codes_) {
            FT_Load_Char(face_, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
            FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL);
            benchmark::DoNotOptimize(face_->glyph->bitmap.buffer);
        }
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::vector<uint32_t> codes_;
};

void Text_ColdCache(benchmark::State& state) {
    Bench bench;
    const auto cold = [&] {
        GlyphCache glyphs(bench.rasterizer.get());
        bench.Run(glyphs, true);
    };
    for (auto _ : state) cold();
    FreeTypeReference reference(bench.message);
    state.counters["x_freetype"] =
        bench::SecondsPerCall(cold, 4) / bench::SecondsPerCall([&] { reference.Run(); }, 4);
}
BENCHMARK(Text_ColdCache)->Unit(benchmark::kMicrosecond);

}  // namespace
