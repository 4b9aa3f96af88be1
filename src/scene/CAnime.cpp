/*
 * Holds one parsed animation file and draws its patterns. Load reads the file's bytes, and
 * LoadBytes parses them into data_ and sizes pictures_ to match the picture names. Every drawing
 * entry point builds a DrawRequest and ends in DrawParts. DrawParts places each part of a pattern
 * relative to (x, y), loads its picture on first use through Picture, and passes it to the
 * surface's stretch, rotate or wave blit. Picture slots share their indexes with
 * data_.pictureNames, and each loaded slot holds one manager reference until Clear gives it back.
 * The motion helpers time frames as wait + 1 engine frames each.
 */
#include "scene/CAnime.h"

#include <climits>

#include "fs/CFile.h"
#include "gfx/CSurfaceManager.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra {

namespace {

// Animation files are small; anything larger is not one.
constexpr uint64_t kMaxFileSize = 64u << 20;

// Lets DrawParts skip a part whose placed rectangle would not fit an int, rather than wrapping its
// coordinates.
bool FitsInt(long long v) {
    return v >= INT_MIN && v <= INT_MAX;
}

}  // namespace

// Remembers the position just after the last separator seen, so "a\b/c.ani" gives "a\b/" and a
// bare "c.ani" gives an empty string.
std::string EngineDirectory(std::string_view path) {
    size_t end = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<uint8_t>(path[i]);
        if (text::IsLeadByte(b)) {
            ++i;  // the trail byte may be 0x5C, which is not a separator then
        } else if (b == '\\' || b == '/') {
            end = i + 1;
        }
    }
    return std::string(path.substr(0, end));
}

bool CAnime::Load(CSurfaceManager& manager, const CPack* archive, std::string_view name) {
    // Clearing first means a failed open, size check or read leaves the animation empty rather
    // than still holding the previous file.
    Clear();
    CFile file;
    const bool opened =
        archive != nullptr ? file.OpenEntry(*archive, name) : file.OpenFile(name, false);
    if (!opened) return false;
    // The size is checked before the buffer is allocated, which also keeps the count passed to
    // Read within uint32_t.
    if (file.Size() > kMaxFileSize) {
        log::Error("%.*s: too large for an animation file", static_cast<int>(name.size()),
                   name.data());
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
    // A short read fails the load rather than parsing a truncated file.
    if (file.Read(static_cast<uint32_t>(bytes.size()), bytes.data()) != bytes.size()) return false;
    return LoadBytes(manager, archive, name, bytes);
}

bool CAnime::LoadBytes(CSurfaceManager& manager, const CPack* archive, std::string_view name,
                       std::span<const uint8_t> bytes) {
    // LoadBytes clears again because it can be called directly, not only through Load.
    Clear();
    manager_ = &manager;
    archive_ = archive;
    loadFlags_ = 1;
    fileName_ = std::string(name);
    // Only loose files get a folder; archive entries keep their picture names exactly as the file
    // lists them.
    directory_ = archive == nullptr ? EngineDirectory(name) : std::string();
    // Clear runs again so that fileName_ and directory_, set above, are emptied when parsing
    // fails.
    if (!ParseAnime(bytes, fileName_, data_)) {
        Clear();
        return false;
    }
    if (!directory_.empty()) {
        // For a loose file "anim\x.ani" that lists "body.bmp", the picture is looked up as
        // "anim\body.bmp".
        for (std::string& picture : data_.pictureNames) picture = directory_ + picture;
    }
    // One null slot per picture name, so Picture and LoadedPicture index both vectors with the
    // same number; nothing is loaded yet.
    pictures_.assign(data_.pictureNames.size(), nullptr);
    return true;
}

void CAnime::Clear() {
    // Each non-null slot holds one reference taken in Picture and gives it back here; null slots
    // were never loaded.
    if (manager_ != nullptr) {
        for (CSurface* picture : pictures_) {
            if (picture != nullptr) manager_->Release(picture);
        }
    }
    pictures_.clear();
    data_ = AnimeData{};
    data_.header.clear();
    directory_.clear();
    fileName_.clear();
}

const AnimePattern* CAnime::Pattern(int pattern) const {
    if (pattern < 0 || pattern >= PatternCount()) return nullptr;
    return &data_.patterns[static_cast<size_t>(pattern)];
}

CSurface* CAnime::LoadedPicture(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pictures_.size()) return nullptr;
    return pictures_[static_cast<size_t>(index)];
}

// Returns only the frame's first pattern; a frame with no patterns gives -1, the same as an
// out-of-range number.
int CAnime::PatternOfFrame(int motion, int frame) const {
    if (motion < 0 || motion >= MotionCount()) return -1;
    const auto& frames = data_.motions[static_cast<size_t>(motion)].frames;
    if (frame < 0 || static_cast<size_t>(frame) >= frames.size()) return -1;
    const auto& patterns = frames[static_cast<size_t>(frame)].patterns;
    return patterns.empty() ? -1 : patterns.front();
}

int CAnime::MotionDuration(int motion) const {
    if (motion < 0 || motion >= MotionCount()) return 0;
    // The loader refuses negative waits and motions whose total would not fit an int.
    long long total = 0;
    for (const AnimeFrame& f : data_.motions[static_cast<size_t>(motion)].frames) {
        // A wait of 0 still shows the frame for one engine frame, so waits 2, 0 and 4 give a
        // duration of 3 + 1 + 5 = 9.
        total += static_cast<long long>(f.wait) + 1;
    }
    return static_cast<int>(total);
}

int CAnime::AdvanceMotion(int motion, int& time, int step, bool loop) const {
    const int duration = MotionDuration(motion);
    if (duration <= 0) return -1;
    // Works in long long so that time + step cannot overflow before it is wrapped or clamped.
    long long t = static_cast<long long>(time) + step;
    if (loop) {
        // With a duration of 9, time 0 and step -1 give -1, lifted to 8; time 7 and step 5 give 12
        // % 9 = 3.
        t %= duration;
        if (t < 0) t += duration;
    } else {
        // Without looping, the time stops at 0 or at duration - 1, the last engine frame, so time
        // 7 and step 5 with a duration of 9 give 8.
        t = std::min<long long>(std::max<long long>(t, 0), duration - 1);
    }
    time = static_cast<int>(t);
    const auto& frames = data_.motions[static_cast<size_t>(motion)].frames;
    // Subtracts each frame's length until the remainder goes negative. With waits 2, 0, 4 and time
    // 3, frame 0 leaves 3 - 3 = 0, and frame 1 gives 0 - 1 = -1, so frame 1's first pattern is
    // returned.
    for (size_t i = 0; i < frames.size(); ++i) {
        t -= static_cast<long long>(frames[i].wait) + 1;
        if (t < 0) return PatternOfFrame(motion, static_cast<int>(i));
    }
    return PatternOfFrame(motion, static_cast<int>(frames.size()) - 1);
}

CSurface* CAnime::Picture(uint32_t index) {
    // Without a manager, which is the state before the first LoadBytes, nothing can be loaded.
    if (manager_ == nullptr || index >= pictures_.size()) return nullptr;
    CSurface*& picture = pictures_[index];
    const std::string& name = data_.pictureNames[index];
    // A failed load leaves the slot null, so the next call tries again; an empty name is never
    // looked up.
    if (picture == nullptr && !name.empty()) {
        // The reference taken here stays in the slot until Clear gives it back.
        picture = archive_ != nullptr ? manager_->GetFromArchive(*archive_, name, loadFlags_)
                                      : manager_->GetFromFile(name, loadFlags_);
    }
    return picture;
}

void CAnime::PreloadPictures(int pattern) {
    if (pattern == -1) {
        // -1 recurses over every pattern; any other out-of-range number finds no pattern and does
        // nothing.
        for (int p = 0; p < PatternCount(); ++p) PreloadPictures(p);
        return;
    }
    const AnimePattern* found = Pattern(pattern);
    if (found == nullptr) return;
    for (const AnimePart& part : found->parts) Picture(part.picture);
}

void CAnime::DrawParts(CSurface& target, int p, const DrawRequest& r) {
    const AnimePattern* pattern = Pattern(p);
    if (pattern == nullptr) return;
    // The caller's orientation bits are split off to combine by XOR with the pattern's; the
    // remaining bits decide below whether each part's own mode is used.
    const uint32_t callerMode = r.mode & ~mode::kOrientation;
    const uint32_t flips = (r.mode ^ pattern->flipBits) & mode::kOrientation;
    // Scales are fixed point with 256 as 1.0, so an sx of 512 doubles a part's size and 128 halves
    // it.
    const auto scale = [](int s, int c) { return (static_cast<long long>(s) * c) >> 8; };
    for (const AnimePart& part : pattern->parts) {
        const Rect& d = part.destRect;
        // A mirrored part is reflected about x: a dest rect from 10 to 30, drawn at x 100 with
        // scale 256, lands at 110..130 normally and at 70..90 mirrored.
        const long long left =
            mode::Mirrored(flips) ? r.x - scale(r.sx, d.right) : r.x + scale(r.sx, d.left);
        const long long top =
            mode::Flipped(flips) ? r.y - scale(r.sy, d.bottom) : r.y + scale(r.sy, d.top);
        // Right and bottom add the scaled width and height instead of scaling each edge, so a part
        // keeps the same size whether mirrored or not.
        const long long right = left + ((static_cast<long long>(r.sx) * d.Width()) >> 8);
        const long long bottom = top + ((static_cast<long long>(r.sy) * d.Height()) >> 8);
        if (!FitsInt(left) || !FitsInt(top) || !FitsInt(right) || !FitsInt(bottom)) continue;
        const Rect rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                        static_cast<int>(bottom)};

        // Placement is checked before the picture is fetched, so a skipped part does not load its
        // picture.
        CSurface* picture = Picture(part.picture);
        if (picture == nullptr) continue;

        // Each part's own flip bits apply on top of the combined ones, so a part mirrored in the
        // file and mirrored again by the caller is drawn unmirrored.
        const uint32_t partFlips = (part.mode & mode::kOrientation) ^ flips;
        uint32_t partMode = callerMode | partFlips;
        int32_t param = r.param;
        // With no caller mode bits, each part uses its stored mode and scales param by its
        // opacity: param 256 with opacity 128 gives 128, clamped to the int32_t range.
        if (callerMode == 0) {
            partMode = (part.mode & ~mode::kOrientation) | partFlips;
            const long long scaled = static_cast<long long>(r.param) * part.opacity / 256;
            param = static_cast<int32_t>(std::clamp<long long>(scaled, INT32_MIN, INT32_MAX));
        }
        switch (r.geometry) {
            case Geometry::Stretch:
                if (r.family == DrawFamily::Alpha) {
                    picture->AlphaStretchBlt(target, rect, part.sourceRect, partMode, param);
                } else {
                    picture->StretchBlt(target, rect, part.sourceRect, partMode, param);
                }
                break;
            case Geometry::Rotate:
                if (r.family == DrawFamily::Alpha) {
                    picture->AlphaRotateBlt(target, rect, part.sourceRect, r.rotation, partMode,
                                            param);
                } else {
                    picture->RotateBlt(target, rect, part.sourceRect, r.rotation, partMode, param);
                }
                break;
            case Geometry::Wave:
                picture->WaveBlt(r.family, r.vertical, target, rect, part.sourceRect, r.wave,
                                 partMode, param);
                break;
        }
    }
}

void CAnime::DrawScaled(CSurface& target, int p, DrawRequest request) {
    // A zero or negative scale on either axis draws nothing.
    if (request.sx <= 0 || request.sy <= 0) return;
    DrawParts(target, p, request);
}

void CAnime::DrawRotated(CSurface& target, int p, DrawRequest request) {
    const draw::Rotation& turn = request.rotation;
    // With every angle at zero the rotate blit is not used, and the pattern goes through the plain
    // scaled path.
    if (turn.angleZ == 0 && turn.angleY == 0 && turn.angleX == 0) {
        DrawScaled(target, p, request);
        return;
    }
    if (request.sx <= 0 || request.sy <= 0) return;
    request.geometry = Geometry::Rotate;
    // The turn is about the drawing point, replacing the zero centre that Turned set.
    request.rotation.centreX = request.x;
    request.rotation.centreY = request.y;
    // Wraps angleZ to one turn of 65,536 units, so -16384 becomes 49152, which is the same
    // direction.
    request.rotation.angleZ = static_cast<int>(static_cast<unsigned>(turn.angleZ) & 0xFFFF);
    DrawParts(target, p, request);
}

CAnime::DrawRequest CAnime::Request(DrawFamily family, int x, int y, uint32_t mode, int32_t param) {
    // Starts from the defaults of scale 256 on both axes and stretch geometry, so unscaled draws
    // come out at full size.
    DrawRequest r;
    r.family = family;
    r.x = x;
    r.y = y;
    r.mode = mode;
    r.param = param;
    return r;
}

CAnime::DrawRequest CAnime::Scaled(DrawRequest r, int sx, int sy) {
    r.sx = sx;
    r.sy = sy;
    return r;
}

CAnime::DrawRequest CAnime::Waved(DrawRequest r, const draw::Wave& wave, bool vertical) {
    r.geometry = Geometry::Wave;
    r.wave = wave;
    r.vertical = vertical;
    return r;
}

CAnime::DrawRequest CAnime::Turned(DrawRequest r, int angleZ, int angleY, int angleX) {
    // Only the angles are meaningful here; DrawRotated fills in the centre with (x, y).
    r.rotation = {0, 0, angleZ, angleY, angleX};
    return r;
}

void CAnime::DrawPattern(CSurface& target, int p, int x, int y, uint32_t mode, int32_t param) {
    DrawParts(target, p, Request(DrawFamily::Opaque, x, y, mode, param));
}

void CAnime::AlphaDrawPattern(CSurface& target, int p, int x, int y, uint32_t mode, int32_t param) {
    DrawParts(target, p, Request(DrawFamily::Alpha, x, y, mode, param));
}

void CAnime::DrawPatternScaled(CSurface& target, int p, int x, int y, int sx, int sy, uint32_t mode,
                               int32_t param) {
    DrawScaled(target, p, Scaled(Request(DrawFamily::Opaque, x, y, mode, param), sx, sy));
}

void CAnime::AlphaDrawPatternScaled(CSurface& target, int p, int x, int y, int sx, int sy,
                                    uint32_t mode, int32_t param) {
    DrawScaled(target, p, Scaled(Request(DrawFamily::Alpha, x, y, mode, param), sx, sy));
}

void CAnime::DrawPatternRotated(CSurface& target, int p, int x, int y, int sx, int sy, int angleZ,
                                int angleY, int angleX, uint32_t mode, int32_t param) {
    DrawRotated(target, p,
                Turned(Scaled(Request(DrawFamily::Opaque, x, y, mode, param), sx, sy), angleZ,
                       angleY, angleX));
}

void CAnime::AlphaDrawPatternRotated(CSurface& target, int p, int x, int y, int sx, int sy,
                                     int angleZ, int angleY, int angleX, uint32_t mode,
                                     int32_t param) {
    DrawRotated(target, p,
                Turned(Scaled(Request(DrawFamily::Alpha, x, y, mode, param), sx, sy), angleZ,
                       angleY, angleX));
}

void CAnime::DrawPatternWave(CSurface& target, int p, int x, int y, const draw::Wave& wave,
                             bool vertical, uint32_t mode, int32_t param) {
    // The unscaled wave goes straight to DrawParts; its sx and sy keep the default 256, so no
    // scale check is needed.
    DrawParts(target, p, Waved(Request(DrawFamily::Opaque, x, y, mode, param), wave, vertical));
}

void CAnime::AlphaDrawPatternWave(CSurface& target, int p, int x, int y, const draw::Wave& wave,
                                  bool vertical, uint32_t mode, int32_t param) {
    DrawParts(target, p, Waved(Request(DrawFamily::Alpha, x, y, mode, param), wave, vertical));
}

void CAnime::DrawPatternWaveScaled(CSurface& target, int p, int x, int y, int sx, int sy,
                                   const draw::Wave& wave, bool vertical, uint32_t mode,
                                   int32_t param) {
    DrawScaled(
        target, p,
        Waved(Scaled(Request(DrawFamily::Opaque, x, y, mode, param), sx, sy), wave, vertical));
}

void CAnime::AlphaDrawPatternWaveScaled(CSurface& target, int p, int x, int y, int sx, int sy,
                                        const draw::Wave& wave, bool vertical, uint32_t mode,
                                        int32_t param) {
    DrawScaled(
        target, p,
        Waved(Scaled(Request(DrawFamily::Alpha, x, y, mode, param), sx, sy), wave, vertical));
}

}  // namespace kovra
