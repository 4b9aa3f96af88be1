#pragma once
// Reference-image checks. A picture is compared exactly (red, green and blue) with
// tests/golden/<name>.png. A mismatch leaves <build>/golden-failures/<name>.actual.png and
// <name>.diff.png (differing pixels red over a dimmed copy of the reference) and names them in
// the failure. A missing reference fails; with KOVRA_UPDATE_GOLDENS=1 in the environment the
// reference is written (or rewritten) instead and the check passes. Look at every reference
// before committing it: a reference of a wrong picture protects the fault.
//
// Header-only, so that only the tests that include it need the graphics library.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/CBitmap.h"
#include "gfx/CMemorySurface.h"
#include "gfx/PictureCompare.h"

namespace kovra::test {

struct GoldenFolders {
    std::string golden;    // the references
    std::string failures;  // where a mismatch leaves its pictures
    bool update = false;   // write the reference instead of comparing with it
};

inline GoldenFolders DefaultGoldenFolders() {
    const char* update = std::getenv("KOVRA_UPDATE_GOLDENS");
    return {std::string(KOVRA_SOURCE_DIR) + "/tests/golden",
            std::string(KOVRA_BINARY_DIR) + "/golden-failures",
            update != nullptr && std::string(update) == "1"};
}

/// Decodes a PNG or BMP file into `picture`; false when it cannot be read.
inline bool LoadGoldenPicture(const std::string& path, CMemorySurface& picture) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    CBitmap bitmap;
    return bitmap.Decode(bytes) && picture.CreateFromDib(bitmap.View(), 1);
}

/// Writes the picture as an opaque PNG, making the folders on the way.
inline bool SaveGoldenPicture(const PictureRef& picture, const std::string& path) {
    CMemorySurface surface;
    if (!surface.Create(picture.width, picture.height, 1)) return false;
    for (int y = 0; y < picture.height; ++y) {
        Rect row{0, y, picture.width, y + 1};
        surface.WritePixels(picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch, &row);
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return surface.SavePng(path, false);
}

inline ::testing::AssertionResult MatchesGolden(const PictureRef& picture, const std::string& name,
                                                const GoldenFolders& folders) {
    const std::string reference = folders.golden + "/" + name + ".png";
    CMemorySurface expected;
    const bool loaded = LoadGoldenPicture(reference, expected);
    if (folders.update) {
        const bool same =
            loaded && ComparePictures(PictureRef::Of(expected.View()), picture, 0).Equal();
        if (same) return ::testing::AssertionSuccess();
        if (!SaveGoldenPicture(picture, reference)) {
            return ::testing::AssertionFailure() << "cannot write the reference " << reference;
        }
        std::fprintf(stderr, "wrote the reference %s\n", reference.c_str());
        return ::testing::AssertionSuccess();
    }
    const std::string actualPath = folders.failures + "/" + name + ".actual.png";
    if (!loaded) {
        SaveGoldenPicture(picture, actualPath);
        return ::testing::AssertionFailure()
               << (std::filesystem::exists(reference) ? "cannot read the reference "
                                                      : "no reference picture ")
               << reference << "; this run's picture is " << actualPath
               << "; run with KOVRA_UPDATE_GOLDENS=1 to make it the reference (look at it first)";
    }
    const PictureRef wanted = PictureRef::Of(expected.View());
    const PictureDifference difference = ComparePictures(wanted, picture, 0);
    if (difference.Equal()) return ::testing::AssertionSuccess();
    const std::string diffPath = folders.failures + "/" + name + ".diff.png";
    CMemorySurface diff;
    SaveGoldenPicture(picture, actualPath);
    if (DrawDifference(wanted, picture, 0, diff)) {
        SaveGoldenPicture(PictureRef::Of(diff.View()), diffPath);
    }
    auto failure = ::testing::AssertionFailure();
    failure << name << ": " << difference.count << " pixels differ, largest difference "
            << difference.largest << ", box left " << difference.box.left << " top "
            << difference.box.top << " right " << difference.box.right << " bottom "
            << difference.box.bottom;
    if (difference.sizesDiffer) {
        failure << "; size " << picture.width << "x" << picture.height << ", reference "
                << wanted.width << "x" << wanted.height;
    }
    return failure << "\n  actual:     " << actualPath << "\n  difference: " << diffPath;
}

/// A picture against tests/golden/<name>.png. The failure names the reference; gtest reports
/// it here rather than at the caller (clang 14 has no std::source_location), so the message
/// carries what to look at.
inline void ExpectGolden(const PictureRef& picture, const std::string& name) {
    EXPECT_TRUE(MatchesGolden(picture, name, DefaultGoldenFolders()));
}

inline void ExpectGolden(const CSurface& surface, const std::string& name) {
    ExpectGolden(PictureRef::Of(surface.View()), name);
}

/// Rows of `width` 0xAARRGGBB pixels, one after the other.
inline void ExpectGolden(const uint32_t* pixels, int width, int height, const std::string& name) {
    ExpectGolden(PictureRef{pixels, width, height, width}, name);
}

}  // namespace kovra::test
