#include "script/calls/ScriptTextFormat.h"

#include <algorithm>
#include <cstdio>

#include "platform/TextCodec.h"

namespace kovra {
namespace {

constexpr int kMaxField = 255;

// Reads up to three digits; false when the number is larger than a field may be.
bool ReadField(std::string_view format, size_t& at, std::string& conversion) {
    int value = 0;
    size_t start = at;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        value = value * 10 + (format[at] - '0');
        if (value > kMaxField) return false;
        ++at;
    }
    conversion.append(format.substr(start, at - start));
    return true;
}

// Formats one conversion starting at the '%' at `at`; false when it is not one we accept,
// in which case it is copied as text.
bool FormatConversion(std::string_view format, size_t& at, std::span<const int32_t> values,
                      size_t& nextValue, std::string& out) {
    size_t i = at + 1;
    if (i < format.size() && format[i] == '%') {
        out += '%';
        at = i + 1;
        return true;
    }
    constexpr std::string_view kFlags = "-+ #0", kConversions = "diuxXoc";
    std::string single = "%";  // this conversion alone, as printf takes it
    while (i < format.size() && kFlags.find(format[i]) != std::string_view::npos) single += format[i++];
    if (!ReadField(format, i, single)) return false;
    if (i < format.size() && format[i] == '.') {
        single += format[i++];
        if (!ReadField(format, i, single)) return false;
    }
    if (i >= format.size() || kConversions.find(format[i]) == std::string_view::npos) return false;
    char conversion = format[i];
    int32_t value = nextValue < values.size() ? values[nextValue] : 0;
    ++nextValue;
    at = i + 1;
    if (conversion == 'c') {
        // One byte; a zero byte would end the text, so it is left out.
        if ((value & 0xFF) != 0) out += static_cast<char>(value & 0xFF);
        return true;
    }
    single += conversion;
    char buffer[2 * kMaxField + 16];
    // Built here from the checked flags, fields and one integer conversion, so it takes
    // exactly the one integer given.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int length = conversion == 'd' || conversion == 'i'
                     ? std::snprintf(buffer, sizeof buffer, single.c_str(), value)
                     : std::snprintf(buffer, sizeof buffer, single.c_str(), static_cast<uint32_t>(value));
#pragma GCC diagnostic pop
    if (length > 0) out.append(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1));
    return true;
}

}  // namespace

std::string FormatScriptText(std::string_view format, std::span<const int32_t> values, size_t maxBytes) {
    std::string out;
    size_t nextValue = 0;
    size_t at = 0;
    while (at < format.size() && out.size() < maxBytes) {
        auto byte = static_cast<uint8_t>(format[at]);
        if (text::IsLeadByte(byte)) {
            out.append(format.substr(at, 2));
            at += 2;
        } else if (byte == '%' && FormatConversion(format, at, values, nextValue, out)) {
            continue;
        } else {
            out += format[at++];
        }
    }
    out.resize(text::FitPrefix(out, maxBytes));
    return out;
}

}  // namespace kovra
