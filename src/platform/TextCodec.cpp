#include "platform/TextCodec.h"

#include <iconv.h>

#include <cerrno>

namespace kovra::text {
namespace {

// glibc's CP932 is faithful to the Windows code page in both directions (backslash stays a
// backslash, the NEC and IBM extensions convert); plain SHIFT_JIS is not.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != invalid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; stops at the first byte that does not convert and returns how many
    // input bytes were consumed. `out` receives everything converted before that point.
    size_t Convert(std::string_view in, std::string& out) {
        if (handle_ == invalid()) return 0;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t result = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst);
            if (result == static_cast<size_t>(-1) && errno != E2BIG) break;
        }
        return in.size() - srcLeft;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t handle_;
};

// An iconv descriptor keeps conversion state, so each thread gets its own.
Converter& FromSjis() {
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter& ToSjis() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

bool ConvertAll(Converter& converter, std::string_view in, std::string& out) {
    out.clear();
    if (converter.Convert(in, out) == in.size()) return true;
    out.clear();
    return false;
}

}  // namespace

bool SjisToUtf8(std::string_view sjis, std::string& out) { return ConvertAll(FromSjis(), sjis, out); }

bool Utf8ToSjis(std::string_view utf8, std::string& out) { return ConvertAll(ToSjis(), utf8, out); }

std::string SjisToUtf8Lossy(std::string_view sjis) {
    std::string out;
    while (!sjis.empty()) {
        size_t used = FromSjis().Convert(sjis, out);
        if (used == sjis.size()) break;
        out += '?';
        sjis.remove_prefix(used + 1);
    }
    return out;
}

}  // namespace kovra::text
