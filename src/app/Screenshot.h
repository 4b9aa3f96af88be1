#pragma once
// F3: the screen as "Screen%03d.bmp", numbered 1 to 999, in the first free number.

#include <string>

namespace kovra {

class CSurface;

/// Writes `screen` into `folder` under the first free name; returns that name, or an empty
/// string when every number is taken or the file could not be written.
std::string SaveNumberedScreenshot(const CSurface& screen, const std::string& folder);

}  // namespace kovra
