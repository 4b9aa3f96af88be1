#pragma once
// A sprite animation: the patterns, pictures and motions of one animation file, with the
// pictures loaded through the surface manager the first time a part that uses them is drawn
// (or in advance with PreloadPictures) and held with one reference each until Clear.
//
// Out-of-range pattern, motion, frame and picture numbers draw nothing and look up as −1;
// nothing in a damaged file is ever read past.

#include <string>
#include <string_view>
#include <vector>

#include "gfx/CSurface.h"
#include "scene/AnimeFile.h"

namespace kovra {

class CPack;
class CSurfaceManager;

class CAnime {
public:
    CAnime() = default;
    ~CAnime() { Clear(); }
    CAnime(const CAnime&) = delete;
    CAnime& operator=(const CAnime&) = delete;

    /// Loads the file `name` from the archive set, or from disk (an engine path) when
    /// `archive` is null; then the pictures are looked up beside it. The manager must outlive
    /// the animation.
    bool Load(CSurfaceManager& manager, const CPack* archive, std::string_view name);
    /// The same from bytes already in memory.
    bool LoadBytes(CSurfaceManager& manager, const CPack* archive, std::string_view name,
                   std::span<const uint8_t> bytes);
    /// Gives every loaded picture back and empties everything.
    void Clear();

    int PatternCount() const { return static_cast<int>(data_.patterns.size()); }
    int MotionCount() const { return static_cast<int>(data_.motions.size()); }
    /// Null when out of range.
    const AnimePattern* Pattern(int pattern) const;
    const AnimeData& Data() const { return data_; }
    const std::string& FileName() const { return fileName_; }
    /// The picture names as they are looked up (with the file's folder for loose files).
    const std::vector<std::string>& PictureNames() const { return data_.pictureNames; }
    /// The picture if it is loaded, else null.
    CSurface* LoadedPicture(int index) const;

    /// The first pattern number of that frame, or −1 when the motion or frame is out of range.
    int PatternOfFrame(int motion, int frame) const;
    /// Engine frames the motion lasts: the sum of (wait + 1) over its frames; 0 when out of
    /// range.
    int MotionDuration(int motion) const;
    /// Moves `time` on by `step` (wrapping round the motion with `loop`, else stopping at its
    /// last frame) and returns the pattern shown then; −1 for an empty or unknown motion.
    int AdvanceMotion(int motion, int& time, int step, bool loop) const;
    /// Loads every missing picture of the pattern's parts; with −1, of every pattern.
    void PreloadPictures(int pattern);

    // ---- drawing: pattern p at (x, y) with the caller's mode and param ----
    // The caller's mirror and flip bits combine with the pattern's by XOR. A caller mode of 0
    // uses each part's own mode with param × part opacity ÷ 256.
    void DrawPattern(CSurface& target, int p, int x, int y, uint32_t mode, int32_t param);
    void DrawPatternScaled(CSurface& target, int p, int x, int y, int sx, int sy, uint32_t mode,
                           int32_t param);
    /// Angles in 65,536ths of a turn about (x, y).
    void DrawPatternRotated(CSurface& target, int p, int x, int y, int sx, int sy, int angleZ,
                            int angleY, int angleX, uint32_t mode, int32_t param);
    void DrawPatternWave(CSurface& target, int p, int x, int y, const draw::Wave& wave,
                         bool vertical, uint32_t mode, int32_t param);
    void DrawPatternWaveScaled(CSurface& target, int p, int x, int y, int sx, int sy,
                               const draw::Wave& wave, bool vertical, uint32_t mode, int32_t param);
    void AlphaDrawPattern(CSurface& target, int p, int x, int y, uint32_t mode, int32_t param);
    void AlphaDrawPatternScaled(CSurface& target, int p, int x, int y, int sx, int sy,
                                uint32_t mode, int32_t param);
    void AlphaDrawPatternRotated(CSurface& target, int p, int x, int y, int sx, int sy, int angleZ,
                                 int angleY, int angleX, uint32_t mode, int32_t param);
    void AlphaDrawPatternWave(CSurface& target, int p, int x, int y, const draw::Wave& wave,
                              bool vertical, uint32_t mode, int32_t param);
    void AlphaDrawPatternWaveScaled(CSurface& target, int p, int x, int y, int sx, int sy,
                                    const draw::Wave& wave, bool vertical, uint32_t mode,
                                    int32_t param);

private:
    enum class Geometry { Stretch, Rotate, Wave };
    struct DrawRequest {
        DrawFamily family = DrawFamily::Opaque;
        Geometry geometry = Geometry::Stretch;
        int x = 0, y = 0;
        int sx = 256, sy = 256;
        draw::Rotation rotation;
        draw::Wave wave;
        bool vertical = false;
        uint32_t mode = 0;
        int32_t param = 0;
    };
    static DrawRequest Request(DrawFamily family, int x, int y, uint32_t mode, int32_t param);
    static DrawRequest Scaled(DrawRequest r, int sx, int sy);
    static DrawRequest Waved(DrawRequest r, const draw::Wave& wave, bool vertical);
    static DrawRequest Turned(DrawRequest r, int angleZ, int angleY, int angleX);
    void DrawParts(CSurface& target, int p, const DrawRequest& request);
    void DrawScaled(CSurface& target, int p, DrawRequest request);
    void DrawRotated(CSurface& target, int p, DrawRequest request);
    /// The picture, loading it now if needed; null when it cannot be loaded.
    CSurface* Picture(uint32_t index);

    CSurfaceManager* manager_ = nullptr;
    const CPack* archive_ = nullptr;
    AnimeData data_;
    std::vector<CSurface*> pictures_;
    std::string directory_;
    std::string fileName_;
    int loadFlags_ = 1;
};

/// The folder part of an engine path, with its final separator ("" when there is none).
/// A 0x5C or '/' that is the second byte of a Shift-JIS character does not count.
std::string EngineDirectory(std::string_view path);

}  // namespace kovra
