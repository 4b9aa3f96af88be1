/*
 * Turns archive entry names stored in Shift-JIS into text for people and into file names.
 * DisplayName walks the bytes one character at a time, converting what it can to UTF-8 and
 * escaping everything else. SafeEntryFileName builds on that result, replacing path separators and
 * reserved names so the file it names stays inside its target folder.
 */
#include "EntryNames.h"

#include <cstdio>

#include "platform/TextCodec.h"

namespace kovra::tool {
namespace {

// The buffer holds exactly "\x", two hex digits and the terminator, so byte 0x81 becomes the four
// characters \x81.
void AppendEscaped(std::string& out, uint8_t byte) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    out += escape;
}

}  // namespace

std::string DisplayName(std::string_view sjis) {
    std::string out;
    size_t i = 0;
    while (i < sjis.size()) {
        auto c = static_cast<uint8_t>(sjis[i]);
        // Two bytes are taken only when a lead byte has a byte after it; a lead byte at the very
        // end is tried on its own and, if it does not convert, escaped.
        size_t width = text::IsLeadByte(c) && i + 1 < sjis.size() ? 2 : 1;
        std::string utf8;
        if (c >= 0x20 && c != 0x7F && text::SjisToUtf8(sjis.substr(i, width), utf8)) {
            out += utf8;
            i += width;
        } else {
            // One byte at a time, so a bad lead byte does not swallow a good character.
            AppendEscaped(out, c);
            ++i;
        }
    }
    return out;
}

std::string SafeEntryFileName(std::string_view sjis) {
    std::string name = DisplayName(sjis);
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '_';
    }
    // An empty name becomes "_", "." becomes "_." and ".." becomes "_..", none of which refer to
    // the folder or its parent.
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return name;
}

}  // namespace kovra::tool
