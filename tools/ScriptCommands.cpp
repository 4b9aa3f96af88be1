/*
 * Helpers shared by the script subcommands: finding a subcommand in the command table, loading a
 * script image into a CDecode runner either from a disk file or from an entry of a PAC archive,
 * and turning Shift-JIS text into a quoted, escaped UTF-8 string for printing. Both loaders log an
 * error and return false when their source cannot be opened; otherwise the result is whatever the
 * runner's Load returns.
 */
#include "ScriptCommands.h"

#include <cstdio>
#include <cstdlib>

#include "fs/CFile.h"
#include "fs/CPack.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "script/CDecode.h"

namespace kovra::tool {

const ToolCommand& CommandNamed(std::string_view name) {
    for (const ToolCommand& command : Commands()) {
        if (name == command.name) return command;
    }
    std::abort();  // only asked for names in the table
}

bool LoadImageFile(const std::string& path, CDecode& runner) {
    CFile file;
    if (!file.OpenDiskFile(path, false)) {
        log::Error("cannot open %s", path.c_str());
        return false;
    }
    // The runner gets only the part after the last '/', so "data/a.img" loads as "a.img"; a path
    // without a slash is passed whole.
    size_t slash = path.find_last_of('/');
    return runner.Load(slash == std::string::npos ? path : path.substr(slash + 1), file);
}

bool LoadImageFromArchive(const std::string& archivePath, const std::string& name, CDecode& runner) {
    CPack pack;
    if (!pack.Mount(archivePath)) {
        log::Error("cannot open the archive %s", archivePath.c_str());
        return false;
    }
    std::string entry;
    CFile file;
    // The UTF-8 name is converted to Shift-JIS before the lookup, and that Shift-JIS form is what
    // the runner is given; a name that does not convert is reported the same way as a missing
    // entry.
    if (!text::Utf8ToSjis(name, entry) || !file.OpenEntry(pack, entry)) {
        log::Error("%s has no entry %s", archivePath.c_str(), name.c_str());
        return false;
    }
    return runner.Load(entry, file);
}

std::string QuotedText(std::string_view sjis) {
    std::string out = "\"";
    // Convert one character at a time so that a bad byte spoils only itself.
    for (size_t i = 0; i < sjis.size();) {
        auto byte = static_cast<uint8_t>(sjis[i]);
        bool lead = text::IsLeadByte(byte);
        // A lead byte that is the last byte of the input has no trail byte, so it is taken alone.
        size_t length = lead && i + 1 < sjis.size() ? 2 : 1;
        std::string utf8;
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte != 0x7F && text::SjisToUtf8(sjis.substr(i, length), utf8)) {
            out += utf8;
        } else {
            // Only the first byte is escaped, so a would-be trail byte is examined again as a
            // character of its own on the next pass.
            length = 1;
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
        i += length;
    }
    out += '"';
    return out;
}

}  // namespace kovra::tool
