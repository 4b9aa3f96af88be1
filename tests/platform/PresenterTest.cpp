// The presenters on SDL's own drivers without a display: the accelerated one on the offscreen
// driver's OpenGL (skipped where the machine has none), the software one on the window
// surface. Both must show the game picture where the display rectangle says, margins black.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/SdlDesktop.h"

#if defined(__SANITIZE_ADDRESS__)
#define KOVRA_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVRA_LEAK_CHECKS 1
#endif
#endif
#ifdef KOVRA_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace kovra::platform {
namespace {

constexpr int kGameWidth = 80, kGameHeight = 60;

// The OpenGL driver keeps allocations of its own past its unloading; they are not the
// engine's to answer for.
class DriverAllocations {
public:
#ifdef KOVRA_LEAK_CHECKS
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

// A picture with sharp edges and every channel changing, so misplaced or swapped pixels show.
std::vector<uint32_t> TestFrame() {
    std::vector<uint32_t> pixels(kGameWidth * kGameHeight);
    for (int y = 0; y < kGameHeight; ++y) {
        for (int x = 0; x < kGameWidth; ++x) {
            uint32_t r = static_cast<uint32_t>(x * 3), g = static_cast<uint32_t>(y * 4), b = (x / 8 + y / 8) % 2 ? 200u : 30u;
            // The screen's alpha is 0 after a clear and must not matter.
            pixels[static_cast<size_t>(y * kGameWidth + x)] = (x % 2 ? 0u : 0x80000000u) | r << 16 | g << 8 | b;
        }
    }
    return pixels;
}

int LargestDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

// Presents the test frame in a window of `windowWidth` × `windowHeight` and compares what the
// window shows with the frame put in its rectangle by pixel repetition (whole factors only:
// the window's rectangle must be a whole multiple of the game).
void CheckPresenter(const char* driver, PresenterKind kind, ScaleMode scale, int windowWidth, int windowHeight,
                    int tolerance) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    std::optional<DriverAllocations> driverAllocations;
    if (kind == PresenterKind::Accelerated) driverAllocations.emplace();
    SdlDesktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.Start(error)) << error;
    auto window = desktop.CreateMainWindow("test", windowWidth, windowHeight);
    ASSERT_NE(window, nullptr);
    PresenterRequest request{kind, kGameWidth, kGameHeight, false, scale};
    auto presenter = window->CreatePresenter(request);
    if (presenter == nullptr && kind == PresenterKind::Accelerated) GTEST_SKIP() << "no OpenGL on this machine";
    ASSERT_NE(presenter, nullptr);
    std::vector<uint32_t> frame = TestFrame();
    ASSERT_TRUE(presenter->Present({frame.data(), kGameWidth, kGameHeight, kGameWidth}));
    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(presenter->ReadShown(shown, width, height));
    ASSERT_EQ(width, windowWidth);
    ASSERT_EQ(height, windowHeight);
    DisplayRect rect = ComputeDisplayRect(scale, kGameWidth, kGameHeight, width, height);
    int factor = rect.width / kGameWidth, worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool inside = x >= rect.left && x < rect.left + rect.width && y >= rect.top && y < rect.top + rect.height;
            uint32_t expected = inside ? frame[static_cast<size_t>((y - rect.top) / factor * kGameWidth + (x - rect.left) / factor)] : 0;
            int difference = LargestDifference(shown[static_cast<size_t>(y * width + x)], expected);
            if (difference > worst) {
                worst = difference;
                worstX = x;
                worstY = y;
            }
        }
    }
    EXPECT_LE(worst, tolerance) << driver << " at " << worstX << ", " << worstY;
}

TEST(Presenter, SoftwareRepeatsPixelsAndPaintsTheMarginsBlack) {
    CheckPresenter("dummy", PresenterKind::Software, ScaleMode::Fit, kGameWidth, kGameHeight, 0);
    CheckPresenter("dummy", PresenterKind::Software, ScaleMode::Fit, 2 * kGameWidth + 40, 2 * kGameHeight, 0);
    CheckPresenter("dummy", PresenterKind::Software, ScaleMode::Integer, 3 * kGameWidth - 1, 3 * kGameHeight, 0);
}

// The GPU may round blends differently, by up to 2 of 255.
TEST(Presenter, AcceleratedMatchesTheScreenWithinTwoLevels) {
    CheckPresenter("offscreen", PresenterKind::Accelerated, ScaleMode::Fit, kGameWidth, kGameHeight, 2);
    CheckPresenter("offscreen", PresenterKind::Accelerated, ScaleMode::Integer, 2 * kGameWidth + 40, 2 * kGameHeight, 2);
}

}  // namespace
}  // namespace kovra::platform
