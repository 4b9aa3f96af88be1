/*
 * Reads and writes the sprite animation format through a cursor whose failure is sticky: once a
 * read runs past the data, every later read gives 0 or an empty text and Ok stays false. This lets
 * a whole record be read and checked once. ParseAnime reads header, patterns, picture names and
 * motions in that order, noting the section for the error line and resetting data on failure.
 * Counts pass Fits before any vector is sized. EncodeAnime writes the same fields in the same
 * order.
 */
#include "scene/AnimeFile.h"

#include <bit>
#include <cstring>
#include <limits>

#include "fs/ByteOrder.h"
#include "platform/Log.h"

namespace kovra {

namespace {

// Part count, width, height, four rectangle values, flip bits, A, B and mask: 11 words.
constexpr size_t kPatternMinSize = 4 * 11;  // counts and fields before the extra records
// Picture, four destination values, C, D, four source values, mode, opacity and E: 14 words.
constexpr size_t kPartSize = 4 * 14;
// The zero byte of an empty name, then frame count, F and G.
constexpr size_t kMotionMinSize = 1 + 4 * 3;

/// Bounds-checked little-endian reads; after the first failure every read gives 0.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    size_t Left() const { return bytes_.size() - at_; }
    uint32_t U32() {
        if (!ok_ || Left() < 4) return Fail();
        const uint8_t* p = bytes_.data() + at_;
        at_ += 4;
        return LoadLe32(p);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    Rect ReadRect() {
        Rect r;
        r.left = I32();
        r.top = I32();
        r.right = I32();
        r.bottom = I32();
        return r;
    }
    std::string Text() {
        if (!ok_) return {};
        // The text must end with a zero byte inside the data, or the read fails; the zero byte is
        // consumed but not kept.
        const void* end = std::memchr(bytes_.data() + at_, 0, Left());
        if (end == nullptr) {
            Fail();
            return {};
        }
        const char* begin = reinterpret_cast<const char*>(bytes_.data() + at_);
        std::string text(begin, static_cast<const char*>(end));
        at_ += text.size() + 1;
        return text;
    }
    void Bytes(uint8_t* out, size_t count) {
        if (!ok_ || Left() < count) {
            Fail();
            return;
        }
        std::memcpy(out, bytes_.data() + at_, count);
        at_ += count;
    }
    /// False (and failed) when `count` records of at least `minSize` bytes cannot fit.
    bool Fits(uint64_t count, uint64_t minSize) {
        // Testing count against Left first makes a huge count fail before the product is formed. A
        // count of 0 always fits while not failed. For example, 10 parts need 560 bytes left.
        if (ok_ && count <= Left() && count * minSize <= Left()) return true;
        Fail();
        return false;
    }
    uint32_t Fail() {
        ok_ = false;
        return 0;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

bool ReadPattern(Reader& in, AnimePattern& p) {
    const uint32_t partCount = in.U32();
    p.width = in.I32();
    p.height = in.I32();
    p.hitRect = in.ReadRect();
    p.flipBits = in.U32();
    p.valueA = in.U32();
    p.valueB = in.U32();
    p.extraMask = in.U32();
    // One 28-byte record per set mask bit: a mask of 0b101 gives two. There are at most 32, and
    // each read fails on its own if the data runs out.
    p.extraRecords.resize(static_cast<size_t>(std::popcount(p.extraMask)));
    for (AnimeExtraRecord& record : p.extraRecords) in.Bytes(record.data(), record.size());
    // Checked after the extra records, so Left counts only the bytes that remain for the parts.
    if (!in.Fits(partCount, kPartSize)) return false;
    p.parts.resize(partCount);
    for (AnimePart& part : p.parts) {
        part.picture = in.U32();
        part.destRect = in.ReadRect();
        part.valueC = in.U32();
        part.valueD = in.U32();
        part.sourceRect = in.ReadRect();
        part.mode = in.U32();
        part.opacity = in.I32();
        part.valueE = in.U32();
    }
    return in.Ok();
}

bool ReadMotion(Reader& in, uint32_t trackCount, AnimeMotion& m) {
    m.name = in.Text();
    const uint32_t frameCount = in.U32();
    m.valueF = in.U32();
    m.valueG = in.U32();
    // Each frame is a wait plus trackCount pattern numbers: 16 bytes for 3 tracks. The 4ull keeps
    // a large track count from wrapping in 32 bits.
    if (!in.Fits(frameCount, 4 + 4ull * trackCount)) return false;
    m.frames.resize(frameCount);
    int64_t duration = 0;
    for (AnimeFrame& frame : m.frames) {
        frame.wait = in.I32();
        frame.patterns.resize(trackCount);
        for (int32_t& pattern : frame.patterns) pattern = in.I32();
        // Each frame lasts wait + 1, so waits 2 and 0 total 4. A negative wait, or a total past
        // the int32 limit, fails the reader, and Fail's 0 returns false.
        duration += int64_t{frame.wait} + 1;
        if (frame.wait < 0 || duration > std::numeric_limits<int32_t>::max()) return in.Fail();
    }
    return in.Ok();
}

void PutRect(std::vector<uint8_t>& out, const Rect& r) {
    for (int v : {r.left, r.top, r.right, r.bottom}) PutLe32(out, static_cast<uint32_t>(v));
}
void PutText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

}  // namespace

bool ParseAnime(std::span<const uint8_t> bytes, const std::string& fileName, AnimeData& data) {
    data = AnimeData{};
    Reader in(bytes);
    data.header = in.Text();
    // A header shorter than three characters also fails the compare.
    if (!in.Ok() || data.header.compare(0, 3, "SPM") != 0) {
        log::Error("%s: not an animation file (no SPM header)", fileName.c_str());
        data = AnimeData{};
        return false;
    }
    const char* failedAt = "patterns";
    const uint32_t patternCount = in.U32();
    if (in.Fits(patternCount, kPatternMinSize)) {
        data.patterns.resize(patternCount);
        for (AnimePattern& p : data.patterns) {
            // The reader has already failed at this point; the Ok checks below turn that into the
            // error path.
            if (!ReadPattern(in, p)) break;
        }
    }
    if (in.Ok()) {
        failedAt = "picture names";
        const uint32_t pictureCount = in.U32();
        // Each name takes at least its zero byte, so the minimum size is 1.
        if (in.Fits(pictureCount, 1)) {
            data.pictureNames.resize(pictureCount);
            for (std::string& name : data.pictureNames) name = in.Text();
        }
    }
    if (in.Ok()) {
        failedAt = "motions";
        // The track count comes before the motion count and may be 0, which leaves frames holding
        // only their wait.
        data.trackCount = in.U32();
        const uint32_t motionCount = in.U32();
        if (in.Fits(motionCount, kMotionMinSize)) {
            data.motions.resize(motionCount);
            for (AnimeMotion& m : data.motions) {
                if (!ReadMotion(in, data.trackCount, m)) break;
            }
        }
    }
    if (!in.Ok()) {
        log::Error("%s: damaged animation file (in the %s)", fileName.c_str(), failedAt);
        data = AnimeData{};
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodeAnime(const AnimeData& data) {
    std::vector<uint8_t> out;
    PutText(out, data.header);
    PutLe32(out, static_cast<uint32_t>(data.patterns.size()));
    for (const AnimePattern& p : data.patterns) {
        PutLe32(out, static_cast<uint32_t>(p.parts.size()));
        PutLe32(out, static_cast<uint32_t>(p.width));
        PutLe32(out, static_cast<uint32_t>(p.height));
        PutRect(out, p.hitRect);
        PutLe32(out, p.flipBits);
        PutLe32(out, p.valueA);
        PutLe32(out, p.valueB);
        PutLe32(out, p.extraMask);
        // A record the mask names but the pattern lacks is written as zeros.
        for (int i = 0; i < std::popcount(p.extraMask); ++i) {
            AnimeExtraRecord record{};
            if (static_cast<size_t>(i) < p.extraRecords.size()) record = p.extraRecords[static_cast<size_t>(i)];
            out.insert(out.end(), record.begin(), record.end());
        }
        for (const AnimePart& part : p.parts) {
            PutLe32(out, part.picture);
            PutRect(out, part.destRect);
            PutLe32(out, part.valueC);
            PutLe32(out, part.valueD);
            PutRect(out, part.sourceRect);
            PutLe32(out, part.mode);
            PutLe32(out, static_cast<uint32_t>(part.opacity));
            PutLe32(out, part.valueE);
        }
    }
    PutLe32(out, static_cast<uint32_t>(data.pictureNames.size()));
    for (const std::string& name : data.pictureNames) PutText(out, name);
    PutLe32(out, data.trackCount);
    PutLe32(out, static_cast<uint32_t>(data.motions.size()));
    for (const AnimeMotion& m : data.motions) {
        PutText(out, m.name);
        PutLe32(out, static_cast<uint32_t>(m.frames.size()));
        PutLe32(out, m.valueF);
        PutLe32(out, m.valueG);
        for (const AnimeFrame& frame : m.frames) {
            PutLe32(out, static_cast<uint32_t>(frame.wait));
            // Frames are written with exactly trackCount numbers: missing ones become 0 and extra
            // ones are dropped.
            for (uint32_t t = 0; t < data.trackCount; ++t) {
                PutLe32(out,
                        t < frame.patterns.size() ? static_cast<uint32_t>(frame.patterns[t]) : 0);
            }
        }
    }
    return out;
}

}  // namespace kovra
