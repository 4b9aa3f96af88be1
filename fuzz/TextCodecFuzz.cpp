// Shift-JIS and UTF-8 conversion both ways on arbitrary bytes; text that converts must come
// back to text that converts the same way.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string utf8, sjis, again;
    if (kovra::text::SjisToUtf8(bytes, utf8)) {
        // Several Shift-JIS codes share one character, so the way back may pick another code,
        // but that code must read as the same character.
        if (!kovra::text::Utf8ToSjis(utf8, sjis) || !kovra::text::SjisToUtf8(sjis, again) || again != utf8) std::abort();
    }
    if (kovra::text::Utf8ToSjis(bytes, sjis) && !kovra::text::SjisToUtf8(sjis, again)) std::abort();
    kovra::text::SjisToUtf8Lossy(bytes);
    return 0;
}
