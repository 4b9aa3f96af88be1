// The picture cache, blank surfaces, the shared pointers, the report and tiled pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fs/CPack.h"
#include "gfx/CBitmap.h"
#include "gfx/CSplitSurfaceManager.h"
#include "gfx/CSurfaceManager.h"
#include "gfx/CompressedPicture.h"
#include "gfx/SurfaceSupport.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::MakeNumbered;
using test::Pixels;

// Reads the count the manager keeps for a surface, giving 0 once the manager no longer holds it,
// so tests can check a released surface without touching an absent entry.
int References(const CSurfaceManager& manager, const CSurface* surface) {
    auto* entry = manager.FindEntry(surface);
    return entry == nullptr ? 0 : entry->second.references;
}

/// A folder holding a numbered picture "pic.bmp" (as a compressed picture under that name)
/// mounted as an archive set.
struct PictureFolder {
    // Declared before pack, so the folder exists when the constructor mounts it and, by reverse
    // destruction order, is removed only after the pack is gone.
    test::TempFolder folder;
    CPack pack;
    explicit PictureFolder(int width = 5, int height = 3) {
        auto picture = MakeNumbered(width, height);
        folder.Write("pic.bmp", EncodeCompressedPicture(picture->View(), false));
        // Four bytes that are no picture give the tests a name the archive finds but cannot
        // decode.
        folder.Write("junk.bmp", {'n', 'o', 'p', 'e'});
        // A failed mount is only reported here; later lookups in the test then return null and
        // fail at their own checks.
        EXPECT_TRUE(pack.AddFolder(folder.Path()));
    }
};

TEST(CSurfaceManager, CacheByExactNameWithCounts) {
    PictureFolder files;
    CMemorySurfaceManager manager;
    // The first load decodes the picture and caches it under this exact name with one reference.
    CSurface* first = manager.GetFromArchive(files.pack, "pic.bmp", 1);
    ASSERT_NE(first, nullptr);
    // The numbered picture gives each position its own value, so checking the pixel at x 4, y 2
    // shows the decode kept rows and columns in place.
    EXPECT_EQ(first->GetPixel(4, 2), 0xFF000204u);
    EXPECT_EQ(first->Name(), "pic.bmp");
    // A second request for the same name returns the cached surface and raises its count to 2
    // instead of loading again.
    EXPECT_EQ(manager.GetFromArchive(files.pack, "pic.bmp", 1), first);
    EXPECT_EQ(References(manager, first), 2);
    // The archive set ignores case, the cache does not: another spelling is another entry.
    CSurface* other = manager.GetFromArchive(files.pack, "PIC.BMP", 1);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    // Three in all: two on the first entry and one on the entry for the other spelling.
    EXPECT_EQ(manager.TotalReferences(), 3);

    EXPECT_TRUE(manager.Release(first));
    EXPECT_EQ(References(manager, first), 1);
    // Dropping the last reference removes the entry, so the surface can no longer be found.
    EXPECT_TRUE(manager.Release(first));
    EXPECT_EQ(manager.FindEntry(first), nullptr);
    EXPECT_FALSE(manager.Release(first)) << "no longer held";
    EXPECT_FALSE(manager.Release(nullptr));
    // The one reference left belongs to the other spelling.
    EXPECT_EQ(manager.TotalReferences(), 1);

    // Failed loads cache nothing.
    EXPECT_EQ(manager.GetFromArchive(files.pack, "missing.bmp", 1), nullptr);
    // The file exists but does not decode, and the count stays at 1, so nothing half-made was
    // cached.
    EXPECT_EQ(manager.GetFromArchive(files.pack, "junk.bmp", 1), nullptr);
    EXPECT_EQ(manager.TotalReferences(), 1);
    // Releases every held surface whatever its count.
    manager.ReleaseAll();
    EXPECT_EQ(manager.TotalReferences(), 0);
}

TEST(CSurfaceManager, LooseFilesByPathAndHalfPictures) {
    PictureFolder files(6, 4);
    CMemorySurfaceManager manager;
    const std::string path = files.folder / "pic.bmp";
    // Loose files are cached by their full path, which also becomes the surface's name.
    CSurface* loose = manager.GetFromFile(path, 1);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(manager.GetFromFile(path, 1), loose);
    EXPECT_EQ(loose->Name(), path);
    EXPECT_EQ(manager.GetFromFile(files.folder / "missing.bmp", 1), nullptr);
    // LoadFromArchiveEntry loads again without looking in the cache; the half flag makes the
    // half-resolution class.
    CSurface* half = manager.LoadFromArchiveEntry(files.pack, "pic.bmp", surface_flags::kHalf | 1);
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->IsHalf());
    // A half surface stores pixels at half the width (6 becomes 3) while still reporting the full
    // width of 6 to callers.
    EXPECT_EQ(half->View().width, 3);
    EXPECT_EQ(half->GetWidth(), 6);
    // Three: the loose file fetched twice plus the separately loaded half picture.
    EXPECT_EQ(manager.TotalReferences(), 3);
}

TEST(CSurfaceManager, BlankAndHalfSurfaces) {
    CMemorySurfaceManager manager;
    // Blanks are never shared: two requests of the same size give two surfaces, each with one
    // reference.
    CSurface* a = manager.CreateBlank(4, 4, surface_flags::kWork);
    CSurface* b = manager.CreateBlank(4, 4, surface_flags::kWork);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(References(manager, a), 1);
    EXPECT_EQ(a->Name(), "");
    EXPECT_EQ(a->CreationFlags(), surface_flags::kWork);
    CSurface* half = manager.CreateBlank(8, 6, surface_flags::kHalf | 1);
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->IsHalf());
    // The half flag picks the class but is not kept in the creation flags, which report only 1.
    EXPECT_EQ(half->CreationFlags(), 1);
    EXPECT_EQ(half->View().width, 4);
    // A zero width gives no surface and adds no reference.
    EXPECT_EQ(manager.CreateBlank(0, 4, 1), nullptr);
    EXPECT_EQ(manager.AddRef(a), a);
    EXPECT_EQ(manager.AddRef(nullptr), nullptr);
    // Four: a holds two after AddRef, b and half hold one each; AddRef of null adds none.
    EXPECT_EQ(manager.TotalReferences(), 4);
    // A picture without a name is none, never one of the unnamed blanks.
    CPack pack;
    EXPECT_EQ(manager.GetFromArchive(pack, "", surface_flags::kPicture), nullptr);
    EXPECT_EQ(manager.TotalReferences(), 4);
}

TEST(CSurfaceManager, SharedPointersGiveTheirReferenceBack) {
    PictureFolder files;
    CMemorySurfaceManager manager;
    {
        SurfacePtr one = LoadPicture(manager, files.pack, "pic.bmp");
        SurfacePtr two = LoadPicture(manager, files.pack, "pic.bmp");
        ASSERT_TRUE(one);
        EXPECT_EQ(one.get(), two.get());
        SurfacePtr copy = one;
        // Each LoadPicture takes its own reference, so one and two make 2, while copying a pointer
        // takes none.
        EXPECT_EQ(manager.TotalReferences(), 2) << "copies share one reference";
        SurfacePtr work = CreateWorkSurface(manager, surface_flags::kWork, 3, 3);
        ASSERT_TRUE(work);
        EXPECT_FALSE(LoadPicture(manager, files.pack, "missing.bmp"));
        EXPECT_FALSE(CreateWorkSurface(manager, 1, -1, 3));
        // Three: the shared picture's two plus the work surface; the failed load and the negative
        // width add nothing.
        EXPECT_EQ(manager.TotalReferences(), 3);
    }
    // Each pointer gives its reference back when it leaves scope, and entries whose count reaches
    // zero are removed.
    EXPECT_EQ(manager.TotalReferences(), 0);
    EXPECT_TRUE(manager.All().empty());
}

TEST(CSurfaceManager, ReportLines) {
    EXPECT_EQ(GroupDigits(1048576), "1,048,576");
    EXPECT_EQ(GroupDigits(999), "999");
    EXPECT_EQ(GroupDigits(1000), "1,000");
    EXPECT_EQ(GroupDigits(0), "0");

    PictureFolder files;
    CMemorySurfaceManager manager;
    // 512 × 512 pixels at four bytes each give the 1,048,576 bytes in the first report line; the 5
    // × 3 picture gives 60, so the total is 1,048,636.
    ASSERT_NE(manager.CreateBlank(512, 512, 1), nullptr);
    ASSERT_NE(manager.GetFromArchive(files.pack, "pic.bmp", 1), nullptr);
    ASSERT_NE(manager.GetFromArchive(files.pack, "pic.bmp", 1), nullptr);
    std::string report;
    manager.WriteReport(report);
    const std::string rule(88, '-');
    // The bracketed number is each entry's reference count, so the picture fetched twice shows 2;
    // every line ends in a carriage return and line feed.
    const std::string expected = "\x81\xA1\x83T\x81[\x83t\x83\x46\x81[\x83X\r\n" + rule + "\r\n" +
                                 "                                [  1] :  512 x  512( 512 x  512) "
                                 "=        1,048,576 byte\r\n"
                                 "                         pic.bmp[  2] :    5 x    3(   5 x    3) "
                                 "=               60 byte\r\n" +
                                 rule + "\r\n" +
                                 " Total                                                           "
                                 "         1,048,636 byte\r\n"
                                 "\r\n";
    EXPECT_EQ(report, expected);
}

TEST(CSplitSurface, TileGeometry) {
    CMemorySurfaceManager manager;
    CSplitSurface split;
    // 1000 ÷ 256 needs 4 columns, the last 1000 − 768 = 232 wide; 300 needs 2 rows, the last 300 −
    // 256 = 44 high; each tile takes one manager reference, 8 in all.
    ASSERT_TRUE(split.Create(manager, 1000, 300, 256, 256, 1));
    EXPECT_EQ(split.Columns(), 4);
    EXPECT_EQ(split.Rows(), 2);
    EXPECT_EQ(split.Tile(0, 3)->GetWidth(), 232);
    EXPECT_EQ(split.Tile(1, 0)->GetHeight(), 44);
    EXPECT_EQ(split.Tile(0, 0)->GetWidth(), 256);
    // Tile takes the row first, so row 2 is past the last row and gives null.
    EXPECT_EQ(split.Tile(2, 0), nullptr);
    EXPECT_EQ(manager.TotalReferences(), 8);
    // Creating again first returns the earlier tiles; 512 is exactly 2 columns of 256.
    ASSERT_TRUE(split.Create(manager, 512, 256, 256, 256, 1));
    EXPECT_EQ(split.Tile(0, 1)->GetWidth(), 256) << "an exact multiple ends in a full tile";
    EXPECT_EQ(manager.TotalReferences(), 2) << "the earlier tiles went back";
    split.Destroy();
    EXPECT_EQ(manager.TotalReferences(), 0);
    // A zero tile width cannot divide the picture, so creation fails.
    EXPECT_FALSE(split.Create(manager, 10, 10, 0, 4, 1));
}

TEST(CSplitSurface, DrawsLikeOneSurface) {
    // A 7 × 5 numbered picture in 3 × 2 tiles, drawn with a source rectangle that crosses
    // tile edges, must give what the unsplit picture gives.
    auto whole = MakeNumbered(7, 5);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Decode(EncodeCompressedPicture(whole->View(), false)));
    CMemorySurfaceManager manager;
    CSplitSurface split;
    ASSERT_TRUE(split.CreateFromDib(manager, bitmap.View(), 3, 2, 1));
    // The sources cover the whole picture, one crossing tile edges, one reaching past every side
    // and one of zero width, so clipping must match too.
    const Rect sources[] = {{0, 0, 7, 5}, {2, 1, 6, 4}, {-3, -3, 4, 9}, {5, 3, 5, 4}};
    for (const Rect& source : sources) {
        auto expected = test::MakeSurface(9, 8);
        auto actual = test::MakeSurface(9, 8);
        whole->Blt(*expected, 1, 2, source, 0, 0);
        split.Blt(*actual, 1, 2, source, 0, 0);
        EXPECT_EQ(Pixels(*actual), Pixels(*expected)) << source.left << "," << source.top;
        auto expectedAlpha = test::MakeSurface(9, 8, {}, 0xFF102030);
        auto actualAlpha = test::MakeSurface(9, 8, {}, 0xFF102030);
        whole->AlphaBlt(*expectedAlpha, -1, 1, source, 0, 128);
        split.AlphaBlt(*actualAlpha, -1, 1, source, 0, 128);
        EXPECT_EQ(Pixels(*actualAlpha), Pixels(*expectedAlpha));
    }

    // Into another split picture with different tiles, and a plain surface into one.
    CSplitSurface target;
    ASSERT_TRUE(target.Create(manager, 9, 8, 4, 3, 1));
    // The target's 4 × 3 tiles do not line up with the source's 3 × 2 tiles, so each copy crosses
    // both grids.
    split.BltWholeToSplit(target, 1, 2, 0, 0);
    auto expected = test::MakeSurface(9, 8);
    whole->BltWhole(*expected, 1, 2, 0, 0);
    auto gathered = test::MakeSurface(9, 8);
    target.BltWhole(*gathered, 0, 0, 0, 0);
    EXPECT_EQ(Pixels(*gathered), Pixels(*expected));

    CSplitSurface received;
    ASSERT_TRUE(received.Create(manager, 9, 8, 2, 5, 1));
    // ReceiveBlt draws a plain surface into the tiles that the destination rectangle covers.
    received.ReceiveBlt(DrawFamily::Opaque, *whole, 1, 2, {0, 0, 7, 5}, 0, 0);
    auto gathered2 = test::MakeSurface(9, 8);
    received.BltWhole(*gathered2, 0, 0, 0, 0);
    EXPECT_EQ(Pixels(*gathered2), Pixels(*expected));
}

TEST(CSplitSurfaceManager, CachesTiledPictures) {
    // 600 pixels in 256-wide tiles need 3 columns, the third starting at x 512.
    PictureFolder files(600, 20);
    CMemorySurfaceManager manager;
    {
        CSplitSurfaceManager splits;
        ASSERT_TRUE(splits.Init(manager, 256, 256));
        CSplitSurface* a = splits.GetFromArchive(files.pack, "pic.bmp", 1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(splits.GetFromArchive(files.pack, "pic.bmp", 1), a);
        EXPECT_EQ(a->Columns(), 3);
        EXPECT_EQ(a->Tile(0, 2)->GetPixel(0, 1), 0xFF000100u | 512u);
        // Two references count on the one cached picture, but the manager holds only its three
        // tiles.
        EXPECT_EQ(splits.TotalReferences(), 2);
        EXPECT_EQ(manager.TotalReferences(), 3) << "one per tile";
        EXPECT_EQ(splits.GetFromArchive(files.pack, "junk.bmp", 1), nullptr);
        CSplitSurface* blank = splits.CreateBlank(300, 300, 1);
        ASSERT_NE(blank, nullptr);
        // A 300 × 300 blank needs 2 × 2 tiles, so the manager holds 3 + 4 = 7.
        EXPECT_EQ(manager.TotalReferences(), 7);
        EXPECT_TRUE(splits.Release(a));
        EXPECT_TRUE(splits.Release(a));
        EXPECT_FALSE(splits.Release(a));
        // The second release gave the picture's three tiles back, leaving the blank's four.
        EXPECT_EQ(manager.TotalReferences(), 4);
    }
    // Destroying the split manager releases the blank it still held.
    EXPECT_EQ(manager.TotalReferences(), 0) << "the split manager gave every tile back";
}

}  // namespace
}  // namespace kovra
