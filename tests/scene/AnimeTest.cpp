// Animation files, motions, drawing patterns and the animation cache.

#include <gtest/gtest.h>

#include "fs/CPack.h"
#include "gfx/CSurfaceManager.h"
#include "gfx/CompressedPicture.h"
#include "gfx/SurfaceSupport.h"
#include "scene/CAnimeManager.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::MakeSurface;
using test::Pixels;

// Two distinct opaque colours, so a mirrored draw shows as kB before kA.
constexpr uint32_t kA = 0xFF112233, kB = 0xFF445566;

/// One pattern of one part showing a 2 × 1 sheet [kA, kB] at destination {0, 0, 2, 1}, a
/// second pattern using a picture that does not exist, and one motion with waits 0, 2, 1.
AnimeData SampleData() {
    AnimeData data;
    data.header = "SPM VER-2.00";
    AnimePattern sheet;
    sheet.width = 2;
    sheet.height = 1;
    sheet.hitRect = {0, 0, 2, 1};
    // Picture 0 onto destination {0, 0, 2, 1} with mode 0 and opacity 256, the value that leaves a
    // param unchanged (256 × 256 ÷ 256).
    sheet.parts.push_back({0, {0, 0, 2, 1}, 0, 0, {0, 0, 2, 1}, 0, 256, 0});
    AnimePattern missing = sheet;
    missing.parts[0].picture = 1;
    data.patterns = {sheet, missing};
    data.pictureNames = {"sheet.bmp", "missing.bmp"};
    data.trackCount = 2;
    // Each frame lasts its wait plus one tick, so the frames show at times 0, 1 to 3 and 4 to 5,
    // and the motion lasts 6.
    data.motions.push_back({"walk", 7, 8, {{0, {0, 5}}, {2, {1, 6}}, {1, {0, 7}}}});
    return data;
}

// Writes sheet.bmp and the encoded animation into a fresh folder and mounts it; missing.bmp is
// never written.
struct AnimeFolder {
    test::TempFolder folder;
    CPack pack;
    CMemorySurfaceManager surfaces;
    explicit AnimeFolder(const AnimeData& data = SampleData()) {
        auto sheet = MakeSurface(2, 1, {kA, kB});
        folder.Write("sheet.bmp", EncodeCompressedPicture(sheet->View(), false));
        folder.Write("anim.spm", EncodeAnime(data));
        EXPECT_TRUE(pack.AddFolder(folder.Path()));
    }
};

TEST(AnimeFile, RoundTripKeepsEveryField) {
    AnimeData data = SampleData();
    AnimePattern& p = data.patterns[0];
    p.flipBits = 0x10000000;
    p.valueA = 0xA;
    p.valueB = 0xB;
    p.extraMask = 0x80000001;
    p.extraRecords.resize(2);
    p.extraRecords[0].fill(0x11);
    p.extraRecords[1].fill(0x31);
    // These values all differ from SampleData's, including a negative rectangle and high bits, so
    // a dropped or swapped field fails the comparison.
    p.parts[0] = {0, {-1, -2, 3, 4}, 0xC, 0xD, {5, 6, 7, 8}, 0x20000080, 77, 0xE};
    std::vector<uint8_t> bytes = EncodeAnime(data);
    AnimeData read;
    ASSERT_TRUE(ParseAnime(bytes, "a.spm", read));
    EXPECT_EQ(read, data);

    // Only the slots named by the mask are stored: two of 28 bytes here, none with mask 0.
    AnimeData plain = data;
    plain.patterns[0].extraMask = 0;
    plain.patterns[0].extraRecords = {};
    // Mask 0x80000001 has two bits set, matching the two stored records: 2 × 28 = 56.
    EXPECT_EQ(bytes.size() - EncodeAnime(plain).size(), 56u);
}

TEST(AnimeFile, HeaderMustBeginWithSpm) {
    AnimeData data = SampleData();
    // Only the first three bytes are compared, with case, so anything may follow SPM.
    for (const char* header : {"SPM", "SPMxyz", "SPM VER-2.01"}) {
        data.header = header;
        AnimeData read;
        EXPECT_TRUE(ParseAnime(EncodeAnime(data), "a.spm", read)) << header;
    }
    for (const char* header : {"SP", "", "spm", "XSPM"}) {
        data.header = header;
        AnimeData read;
        EXPECT_FALSE(ParseAnime(EncodeAnime(data), "a.spm", read)) << header;
    }
}

TEST(AnimeFile, DamagedFilesRefused) {
    const std::vector<uint8_t> good = EncodeAnime(SampleData());
    // Every file cut short is refused, wherever the cut falls.
    for (size_t n = 0; n < good.size(); ++n) {
        AnimeData read;
        EXPECT_FALSE(ParseAnime(std::span(good.data(), n), "a.spm", read)) << n;
        // A refused parse leaves read with no patterns.
        EXPECT_TRUE(read.patterns.empty());
    }
    auto with = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> f = good;
        // Least significant byte first.
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return f;
    };
    const size_t patterns = 13;  // after "SPM VER-2.00\0"
    // The test places the first pattern's part count directly after the four-byte pattern count.
    const size_t firstParts = patterns + 4;
    AnimeData negative = SampleData();
    negative.motions[0].frames[1].wait = -3;
    AnimeData endless = SampleData();
    // Adding the one tick each frame gets to INT32_MAX cannot be counted in 32 bits.
    endless.motions[0].frames[0].wait = INT32_MAX;
    const std::pair<const char*, std::vector<uint8_t>> damaged[] = {
        {"pattern count past the data", with(patterns, 0xFFFFFFFF)},
        {"part count past the data", with(firstParts, 0x10000000)},
        {"negative wait", EncodeAnime(negative)},
        {"motion too long to count", EncodeAnime(endless)},
    };
    for (const auto& [name, file] : damaged) {
        AnimeData read;
        EXPECT_FALSE(ParseAnime(file, "a.spm", read)) << name;
    }
}

TEST(CAnime, MotionsAndFrames) {
    AnimeFolder files;
    CAnime anime;
    ASSERT_TRUE(anime.Load(files.surfaces, &files.pack, "anim.spm"));
    EXPECT_EQ(anime.MotionDuration(0), 6);
    EXPECT_EQ(anime.MotionDuration(1), 0);
    EXPECT_EQ(anime.PatternOfFrame(0, 1), 1);
    // Frames past either end, and motions that do not exist, give −1.
    for (auto [motion, frame] : {std::pair{0, 3}, {0, -1}, {1, 0}, {-1, 0}}) {
        EXPECT_EQ(anime.PatternOfFrame(motion, frame), -1) << motion << "," << frame;
    }
    struct Case {
        int time, step;
        bool loop;
        int pattern, timeAfter;
    };
    // With duration 6, looping wraps time modulo 6: 0 + 13 gives 1 (pattern 1), 0 − 1 gives 5
    // (frame 2, pattern 0), and 5 + 1 gives 0. Without looping, 4 + 100 stops at the last tick, 5.
    const Case cases[] = {
        {0, 0, true, 0, 0},    {0, 1, true, 1, 1},  {2, 1, true, 1, 3},
        {3, 1, true, 0, 4},    {5, 1, true, 0, 0},  {5, 1, false, 0, 5},
        {4, 100, false, 0, 5}, {0, 13, true, 1, 1}, {0, -1, true, 0, 5},
    };
    for (const Case& c : cases) {
        int time = c.time;
        EXPECT_EQ(anime.AdvanceMotion(0, time, c.step, c.loop), c.pattern)
            << c.time << "+" << c.step << (c.loop ? " loop" : "");
        EXPECT_EQ(time, c.timeAfter) << c.time << "+" << c.step;
    }
    int time = 0;
    // Motion 4 does not exist, so −1 comes back.
    EXPECT_EQ(anime.AdvanceMotion(4, time, 1, true), -1);
}

TEST(CAnime, PicturesLoadOnFirstUseAndGoBackOnClear) {
    AnimeFolder files;
    CAnime anime;
    ASSERT_TRUE(anime.Load(files.surfaces, &files.pack, "anim.spm"));
    // Loading the file holds no picture; the first draw loads the sheet.
    EXPECT_EQ(files.surfaces.TotalReferences(), 0);
    auto target = MakeSurface(4, 3);
    anime.DrawPattern(*target, 0, 0, 0, 0, 0);
    anime.DrawPattern(*target, 0, 0, 0, 0, 0);
    EXPECT_EQ(files.surfaces.TotalReferences(), 1) << "loaded once, held once";
    anime.DrawPattern(*target, 1, 0, 0, 0, 0);  // its picture is missing: nothing drawn
    EXPECT_EQ(anime.LoadedPicture(1), nullptr);
    // The 4 × 3 target is row-major: the sheet fills x 0 and 1 of row 0, and the missing picture
    // added nothing.
    EXPECT_EQ(Pixels(*target), (std::vector<uint32_t>{kA, kB, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    anime.PreloadPictures(-1);
    EXPECT_NE(anime.LoadedPicture(0), nullptr);
    anime.Clear();
    // Clear gives the sheet's reference back to the surface manager and drops the patterns.
    EXPECT_EQ(files.surfaces.TotalReferences(), 0);
    EXPECT_EQ(anime.PatternCount(), 0);
    EXPECT_FALSE(anime.Load(files.surfaces, &files.pack, "nothing.spm"));
}

TEST(CAnime, PartsOfDamagedFilesDrawNothing) {
    // A picture number past the picture list, and sizes that are negative or inverted.
    AnimeData data = SampleData();
    data.patterns[0].parts.push_back({99, {0, 0, 2, 1}, 0, 0, {0, 0, 2, 1}, 0, 256, 0});
    data.patterns[0].parts.push_back({0, {0, 2, -5, 3}, 0, 0, {0, 0, 2, 1}, 0, 256, 0});
    data.patterns[0].parts.push_back({0, {0, 2, 2, 3}, 0, 0, {2, 1, 0, 0}, 0, 256, 0});
    // Shifted to row 1, so when drawn at (2, 1) it covers x 2 to 3 of row 2.
    data.patterns[0].parts[0].destRect = {0, 1, 2, 2};
    AnimeFolder files(data);
    CAnime anime;
    ASSERT_TRUE(anime.Load(files.surfaces, &files.pack, "anim.spm"));
    // Only the sound part (destination {0, 1, 2, 2}) may show, drawn at (2, 1).
    const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {
        {0u, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kA, kB}},
        {mode::kMirror, {0, 0, 0, 0, 0, 0, 0, 0, kB, kA, 0, 0}},
        {mode::kMirror | mode::kFlip, std::vector<uint32_t>(12, 0)},  // row −1: off the target
    };
    // Mirroring sets left to x − right = 2 − 2 = 0, putting kB, kA at x 0 to 1. Adding flip sets
    // top to 1 − 2 = −1, above the target.
    for (const auto& [bits, expected] : cases) {
        auto target = MakeSurface(4, 3);
        anime.DrawPattern(*target, 0, 2, 1, bits, 0);
        EXPECT_EQ(Pixels(*target), expected) << std::hex << bits;
    }
    // A picture number past the list gives null.
    EXPECT_EQ(anime.LoadedPicture(99), nullptr);
}

TEST(CAnime, LooseFilesFindPicturesBesideThem) {
    AnimeFolder files;
    CAnime anime;
    // With no pack the name is a file path, and picture names are joined to its directory.
    ASSERT_TRUE(anime.Load(files.surfaces, nullptr, files.folder / "anim.spm"));
    EXPECT_EQ(anime.PictureNames()[0], files.folder / "sheet.bmp");
    anime.PreloadPictures(0);
    EXPECT_NE(anime.LoadedPicture(0), nullptr);
    // The directory keeps everything up to and including the last backslash, and is empty when
    // there is none.
    EXPECT_EQ(EngineDirectory("a\\b\\c.spm"), "a\\b\\");
    EXPECT_EQ(EngineDirectory("c.spm"), "");
    // 0x95 opens a two-byte character, so the 0x5C after it is its second byte rather than a
    // separator.
    EXPECT_EQ(EngineDirectory("\x95\\x.spm"), "") << "0x5C as a trail byte";
}

TEST(CAnime, FlipsCombineByExclusiveOr) {
    // The 2 × 1 sheet drawn at (2, 1) on a 4 × 3 target: unmirrored it covers x 2..3,
    // mirrored (left = x − right) x 0..1. The part's own bits only turn the pixels round.
    constexpr uint32_t M = mode::kMirror, F = mode::kFlip;
    struct Case {
        uint32_t patternBits, callerBits, partBits;
        int row, left;
        std::vector<uint32_t> pixels;
    };
    // Traces: pattern M and caller M cancel, leaving x 2 to 3 unswapped. Caller M moves the sheet
    // to x 0 and swaps it, and part M swaps it back to kA, kB. Pattern F alone puts the row at 1 −
    // 1 = 0. F with F|M cancels the flips and keeps the mirror.
    const Case cases[] = {
        {0, 0, 0, 1, 2, {kA, kB}},     {M, 0, 0, 1, 0, {kB, kA}}, {M, M, 0, 1, 2, {kA, kB}},
        {0, M, M, 1, 0, {kA, kB}},     {0, 0, M, 1, 2, {kB, kA}}, {F, 0, 0, 0, 2, {kA, kB}},
        {F, F | M, 0, 1, 0, {kB, kA}},
    };
    for (const Case& c : cases) {
        AnimeData data = SampleData();
        data.patterns[0].flipBits = c.patternBits;
        data.patterns[0].parts[0].mode = c.partBits;
        AnimeFolder files(data);
        CAnime anime;
        ASSERT_TRUE(anime.Load(files.surfaces, &files.pack, "anim.spm"));
        auto target = MakeSurface(4, 3);
        anime.DrawPattern(*target, 0, 2, 1, c.callerBits, 0);
        std::vector<uint32_t> expected(12, 0);
        expected[c.row * 4 + c.left] = c.pixels[0];
        expected[c.row * 4 + c.left + 1] = c.pixels[1];
        EXPECT_EQ(Pixels(*target), expected)
            << std::hex << c.patternBits << " " << c.callerBits << " " << c.partBits;
    }
}

TEST(CAnime, ModesParamsAndScales) {
    // Each draw must equal the surface operation it stands for on the same sheet.
    AnimeData data = SampleData();
    data.patterns[0].parts[0].mode = mode::kBlend;
    data.patterns[0].parts[0].opacity = 128;
    // Drawn at x 3, this destination covers x 2 to 4, matching the expected stretch to {2, 1, 4,
    // 2}.
    data.patterns[0].parts[0].destRect = {-1, 0, 1, 1};
    AnimeFolder files(data);
    CAnime anime;
    ASSERT_TRUE(anime.Load(files.surfaces, &files.pack, "anim.spm"));
    auto sheet = MakeSurface(2, 1, {kA, kB});
    const Rect source{0, 0, 2, 1};
    struct Case {
        const char* name;
        std::function<void(CSurface&)> draw, expected;
    };
    const Case cases[] = {
        {"part mode with opacity: param 256 × 128 ÷ 256",
         [&](CSurface& t) { anime.DrawPattern(t, 0, 3, 1, 0, 256); },
         [&](CSurface& t) {
             sheet->StretchBlt(t, {2, 1, 4, 2}, source, mode::kBlend, 128);
         }},
        {"caller mode and param win",
         [&](CSurface& t) { anime.DrawPattern(t, 0, 3, 1, mode::kHalf, 200); },
         [&](CSurface& t) {
             // The caller's kHalf and 200 replace the part's mode and param, and the opacity does
             // not scale them.
             sheet->StretchBlt(t, {2, 1, 4, 2}, source, mode::kHalf, 200);
         }},
        {"alpha family", [&](CSurface& t) { anime.AlphaDrawPattern(t, 0, 3, 1, 0, 256); },
         [&](CSurface& t) {
             sheet->AlphaStretchBlt(t, {2, 1, 4, 2}, source, mode::kBlend, 128);
         }},
        {"scaled by 2 and 1.5",
         [&](CSurface& t) { anime.DrawPatternScaled(t, 0, 3, 0, 512, 384, 0, 256); },
         [&](CSurface& t) {
             // The destination {−1, 0, 1, 1} is scaled by 512 ÷ 256 = 2 across and 384 ÷ 256 = 1.5
             // down, then moved by (3, 0). It spans x 1 to 5 and ends at row 1.
             sheet->StretchBlt(t, {1, 0, 5, 1}, source, mode::kBlend, 128);
         }},
        {"scale 0 draws nothing",
         [&](CSurface& t) { anime.DrawPatternScaled(t, 0, 3, 0, 0, 256, 0, 256); },
         [&](CSurface&) {}},
        {"rotation by nothing is the scaled draw",
         [&](CSurface& t) { anime.DrawPatternRotated(t, 0, 3, 0, 512, 256, 0, 0, 0, 0, 256); },
         [&](CSurface& t) {
             // Scale 512 across and 256 down with no angle gives the same {1, 0, 5, 1} stretch.
             sheet->StretchBlt(t, {1, 0, 5, 1}, source, mode::kBlend, 128);
         }},
        {"rotated about the origin",
         [&](CSurface& t) {
             anime.DrawPatternRotated(t, 0, 3, 1, 256, 256, 65536 + 16384, 0, 0, 0, 256);
         },
         [&](CSurface& t) {
             // The angle 65536 + 16384 draws as 16384, and the rotation centre is the draw point
             // (3, 1).
             sheet->RotateBlt(t, {2, 1, 4, 2}, source, {3, 1, 16384, 0, 0}, mode::kBlend, 128);
         }},
        {"wave",
         [&](CSurface& t) {
             anime.AlphaDrawPatternWave(t, 0, 3, 1, {0, 3, 100, 0, 0, 0, 0, 0, 0}, false, 0, 256);
         },
         [&](CSurface& t) {
             sheet->WaveBlt(DrawFamily::Alpha, false, t, {2, 1, 4, 2}, source,
                            {0, 3, 100, 0, 0, 0, 0, 0, 0}, mode::kBlend, 128);
         }},
        {"unknown pattern draws nothing",
         [&](CSurface& t) { anime.DrawPattern(t, 7, 3, 1, 0, 256); }, [&](CSurface&) {}},
    };
    for (const Case& c : cases) {
        // Both start grey, so blended modes have the same background to mix with.
        auto actual = MakeSurface(6, 3, {}, 0xFF808080);
        auto expected = MakeSurface(6, 3, {}, 0xFF808080);
        c.draw(*actual);
        c.expected(*expected);
        EXPECT_EQ(Pixels(*actual), Pixels(*expected)) << c.name;
    }
}

TEST(CAnimeManager, SharesByNameAndReleases) {
    AnimeFolder files;
    CAnimeManager animes(files.surfaces, files.pack);
    {
        AnimePtr one = LoadAnime(animes, "anim.spm");
        AnimePtr two = LoadAnime(animes, "anim.spm");
        ASSERT_TRUE(one);
        EXPECT_EQ(one.get(), two.get());
        // Both handles share one animation and count as two references.
        EXPECT_EQ(animes.TotalReferences(), 2);
        one->PreloadPictures(-1);
        // Preloading through one handle holds the sheet once.
        EXPECT_EQ(files.surfaces.TotalReferences(), 1);
        EXPECT_FALSE(LoadAnime(animes, "none.spm"));
        // A failed load adds no reference.
        EXPECT_EQ(animes.TotalReferences(), 2);
    }
    EXPECT_EQ(animes.TotalReferences(), 0);
    EXPECT_EQ(files.surfaces.TotalReferences(), 0) << "the animation's pictures went back";
    EXPECT_FALSE(animes.ReleaseAnime(nullptr));
    // Loaded again from the file once everything was released.
    files.folder.Write("anim.spm", {'S', 'P', 0});
    CPack again;
    ASSERT_TRUE(again.AddFolder(files.folder.Path()));
    CAnimeManager fresh(files.surfaces, again);
    EXPECT_EQ(fresh.GetAnime("anim.spm"), nullptr);
}

}  // namespace
}  // namespace kovra
