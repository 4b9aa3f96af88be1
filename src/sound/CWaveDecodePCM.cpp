/*
 * Parses the RIFF header with RiffWave and copies the format chunk's fields into format_. The data
 * chunk is then served straight from the file: position_ keeps Decode within outputSize_, and
 * SeekOutput moves the file to dataOffset_ plus the offset.
 */
#include "sound/CWaveDecodePCM.h"

#include <algorithm>

#include "sound/RiffWave.h"

namespace kovra {

namespace {
constexpr uint32_t kLongestPcmFormat = 18;
}  // namespace

bool CWaveDecodePCM::Open(CFile& file) {
    RiffWave riff;
    std::string why;
    if (!riff.Read(file, why)) return Refuse(why);
    if (riff.format.size() > kLongestPcmFormat) {
        return Refuse("a format chunk of " + std::to_string(riff.format.size()) + " bytes is not plain PCM");
    }
    format_.formatTag = riff.U16(0);
    format_.channels = riff.U16(2);
    format_.samplesPerSec = riff.U32(4);
    format_.avgBytesPerSec = riff.U32(8);
    format_.blockAlign = riff.U16(12);
    format_.bitsPerSample = riff.U16(14);
    if (!PlayablePcm(format_, why)) return Refuse(why);
    file_ = &file;
    dataOffset_ = riff.dataOffset;
    // Rounded down to whole frames: 1,003 data bytes with blockAlign 4 give 1,000.
    outputSize_ = riff.dataSize / format_.blockAlign * format_.blockAlign;
    position_ = 0;
    return true;
}

uint32_t CWaveDecodePCM::Decode(uint8_t* destination, uint32_t count) {
    if (!file_) return 0;
    // position_ never passes outputSize_, so the subtraction cannot wrap, and at the end wanted is
    // 0.
    const uint32_t wanted = std::min(count, outputSize_ - position_);
    const uint32_t read = file_->Read(wanted, destination);
    position_ += read;
    return read;
}

bool CWaveDecodePCM::SeekOutput(uint32_t offset) {
    if (!file_ || offset > outputSize_) return false;
    // Output offsets count from the start of the data chunk, not of the file.
    if (!file_->Seek(SeekOrigin::Begin, static_cast<int32_t>(dataOffset_ + offset))) return false;
    position_ = offset;
    return true;
}

}  // namespace kovra
