/*
 * Wraps the Vorbis file library as a decoder. Open gives the library the CFile through callbacks
 * that turn its read, seek and tell calls into CFile calls, then checks the channel count, that
 * every chained part keeps the first part's channels and rate, and the rate, and sets the output
 * size. Decode then pulls 16-bit PCM from ov_read until the request is met, and SeekOutput moves
 * by whole frames. open_ records whether vorbis_ must be cleared, both on reopening and in the
 * destructor.
 */
#include "sound/CWaveDecodeOgg.h"

#include <algorithm>
#include <cstdio>

namespace kovra {

namespace {

size_t ReadFile(void* destination, size_t size, size_t count, void* source) {
    // CFile::Read takes 32 bits, so the byte count is capped at UINT32_MAX. The result is whole
    // items, as the library expects: 10 bytes read of size 4 give 2. A size of 0 returns 0 before
    // any division.
    const uint64_t bytes = std::min<uint64_t>(uint64_t{size} * count, UINT32_MAX);
    return size == 0 ? 0 : static_cast<CFile*>(source)->Read(static_cast<uint32_t>(bytes), destination) / size;
}

int SeekFile(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<CFile*>(source);
    SeekOrigin origin = whence == SEEK_CUR ? SeekOrigin::Current : whence == SEEK_END ? SeekOrigin::End : SeekOrigin::Begin;
    // An offset beyond 32 bits cannot reach CFile::Seek, so the library sees a failed seek.
    if (offset < INT32_MIN || offset > INT32_MAX) return -1;
    return file->Seek(origin, static_cast<int32_t>(offset)) ? 0 : -1;
}

long TellFile(void* source) { return static_cast<long>(static_cast<CFile*>(source)->Tell()); }

// The stream owns its file; the library does not close it.
constexpr ov_callbacks kCallbacks = {ReadFile, SeekFile, nullptr, TellFile};

}  // namespace

CWaveDecodeOgg::~CWaveDecodeOgg() {
    if (open_) ov_clear(&vorbis_);
}

bool CWaveDecodeOgg::Open(CFile& file) {
    // open_ turns true as soon as ov_open_callbacks succeeds, so a refusal further down still
    // leaves vorbis_ to be cleared.
    if (open_) ov_clear(&vorbis_);
    open_ = false;
    if (ov_open_callbacks(&file, &vorbis_, nullptr, 0, kCallbacks) != 0) return Refuse("not an Ogg Vorbis stream");
    open_ = true;
    const vorbis_info* info = ov_info(&vorbis_, 0);
    if (!info || info->channels < 1 || info->channels > 2) return Refuse("an Ogg stream of other than 1 or 2 channels");
    // ov_streams counts the chained logical streams. The output format is fixed once, so each part
    // must match part 0.
    for (long part = 1; part < ov_streams(&vorbis_); ++part) {
        const vorbis_info* next = ov_info(&vorbis_, static_cast<int>(part));
        if (!next || next->channels != info->channels || next->rate != info->rate) {
            return Refuse("chained Ogg parts change the format");
        }
    }
    if (info->rate <= 0 || info->rate > 200000) return Refuse("an Ogg rate outside what plays");
    format_ = WaveFormat::Pcm16(static_cast<uint16_t>(info->channels), static_cast<uint32_t>(info->rate));
    std::string why;
    if (!PlayablePcm(format_, why)) return Refuse(why);
    const ogg_int64_t frames = ov_pcm_total(&vorbis_, -1);
    if (frames < 0) return Refuse("an Ogg stream of unknown length");
    const uint64_t bytes = static_cast<uint64_t>(frames) * format_.blockAlign;
    // The cap is the largest whole number of frames that fits 32 bits: with blockAlign 4 that is
    // 4,294,967,292.
    outputSize_ = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX / format_.blockAlign * format_.blockAlign));
    file_ = &file;
    return true;
}

uint32_t CWaveDecodeOgg::Decode(uint8_t* destination, uint32_t count) {
    if (!open_ || !file_) return 0;
    const vorbis_info* first = ov_info(&vorbis_, 0);
    uint32_t written = 0;
    while (written < count) {
        int part = 0;
        // The arguments 0, 2 and 1 ask for little-endian, 2-byte, signed samples. The request is
        // capped at 1 MiB because the length is an int, and part receives the index of the chained
        // part the bytes came from.
        const long read = ov_read(&vorbis_, reinterpret_cast<char*>(destination + written),
                                  static_cast<int>(std::min<uint32_t>(count - written, 1u << 20)), 0, 2, 1, &part);
        if (read <= 0) break;
        const vorbis_info* info = ov_info(&vorbis_, part);
        // Bytes from a part whose format differs are already in destination but are not counted in
        // written.
        if (!info || info->channels != first->channels || info->rate != first->rate) break;
        written += static_cast<uint32_t>(read);
    }
    return written;
}

bool CWaveDecodeOgg::SeekOutput(uint32_t offset) {
    if (!open_ || !file_) return false;
    // The byte offset becomes a frame index with any remainder dropped: offset 1,002 with
    // blockAlign 4 seeks to frame 250.
    return ov_pcm_seek(&vorbis_, offset / format_.blockAlign) == 0;
}

}  // namespace kovra
