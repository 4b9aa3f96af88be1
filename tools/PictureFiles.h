#pragma once
// Reading the files the asset commands take in: whole files, and pictures in any format the
// engine reads. Each failure is logged with the path.

#include <cstdint>
#include <string>
#include <vector>

namespace kovra {
class CBitmap;
class CMemorySurface;
}  // namespace kovra

namespace kovra::tool {

bool ReadWholeFile(const std::string& diskPath, std::vector<uint8_t>& bytes);
/// Reads and decodes a picture file.
bool DecodePictureFile(const std::string& diskPath, CBitmap& bitmap);
/// The picture as a surface; a picture without alpha shows black as transparent, as the
/// engine shows it.
bool LoadPictureFile(const std::string& diskPath, CMemorySurface& surface);

}  // namespace kovra::tool
