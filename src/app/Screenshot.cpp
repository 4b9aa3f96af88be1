/*
 * Saves the screen as a 24-bit BMP under the lowest unused Screen number in a folder, and logs
 * when the write fails or all 999 names are taken.
 */
#include "app/Screenshot.h"

#include <cstdio>

#include "gfx/CSurface.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace kovra {

std::string SaveNumberedScreenshot(const CSurface& screen, const std::string& folder) {
    for (int number = 1; number <= 999; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "Screen%03d.bmp", number);
        std::string path = folder + "/" + name;
        // A name already on disk is skipped, but a failed write ends the search instead of trying
        // the next number.
        if (platform::IsFile(path)) continue;
        if (!screen.SaveBmp24(path)) {
            log::Warning("cannot write the screenshot %s", path.c_str());
            return {};
        }
        return name;
    }
    log::Info("no screenshot: Screen001.bmp to Screen999.bmp all exist");
    return {};
}

}  // namespace kovra
