// kovra-tool pack: files and folders into a PAC archive.

#include <cstdio>
#include <map>

#include "ArchiveCommands.h"
#include "EntryNames.h"
#include "fs/CFile.h"
#include "fs/CPack.h"
#include "fs/PacWriter.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/Log.h"
#include "platform/Terminal.h"
#include "platform/TextCodec.h"

namespace kovra::tool {
namespace {

// Files of a folder and its sub-folders in name order; names starting with "." are skipped,
// as the archive set skips such folders.
bool CollectFolder(const std::string& folder, std::vector<std::string>& files, int depth) {
    // Recursion stops past 64 levels of sub-folders and is reported as a listing failure, which
    // fails the whole collection.
    std::vector<platform::FolderItem> items;
    if (depth > 64 || !platform::ListFolder(folder, items)) {
        log::Error("cannot list %s", folder.c_str());
        return false;
    }
    for (const auto& item : items) {
        // Skips hidden files and hidden folders alike, so nothing under a hidden folder is packed.
        if (item.name[0] == '.') continue;
        std::string path = folder + "/" + item.name;
        // Items that are neither files nor folders are passed over silently.
        if (item.kind == platform::FolderItem::Kind::File) files.push_back(path);
        if (item.kind == platform::FolderItem::Kind::Folder &&
            !CollectFolder(path, files, depth + 1))
            return false;
    }
    return true;
}

// Expands each path into files, then turns each file's base name into a Shift-JIS entry name.
// Every file is checked, so all bad names are logged before false is returned. Valid names are
// still appended to inputs even when the result is false.
bool CollectInputs(const std::vector<std::string>& paths, std::vector<PackInput>& inputs) {
    std::vector<std::string> files;
    for (const auto& path : paths) {
        if (platform::IsFolder(path)) {
            if (!CollectFolder(path, files, 0)) return false;
        } else if (platform::IsFile(path)) {
            files.push_back(path);
        } else {
            log::Error("%s: no such file or folder", path.c_str());
            return false;
        }
    }
    // Names are compared the way the archive set compares them, so a name the set would
    // hide behind another is caught here.
    std::map<std::string, std::string, NameLess> seen;
    bool ok = true;
    for (const auto& file : files) {
        // Only the text after the last '/' names the entry, so "a/x.png" and "b/x.png" are
        // duplicates.
        size_t slash = file.find_last_of('/');
        std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
        std::string name;
        if (!text::Utf8ToSjis(base, name)) {
            log::Error("%s: the name has no Shift-JIS form", file.c_str());
            ok = false;
        } else if (name.size() >= kPacNameField) {
            log::Error("%s: the name takes %zu bytes in Shift-JIS, at most %u fit", file.c_str(),
                       name.size(), kPacNameField - 1);
            ok = false;
        } else if (auto [at, inserted] = seen.emplace(name, file); !inserted) {
            log::Error("%s: same entry name as %s", file.c_str(), at->second.c_str());
            ok = false;
        } else {
            inputs.push_back({file, name});
        }
    }
    return ok;
}

// Files over UINT32_MAX bytes are refused because Read takes a 32-bit count. A short read returns
// false without a log line of its own.
bool ReadWhole(const std::string& diskPath, std::vector<uint8_t>& bytes) {
    CFile file;
    if (!file.OpenDiskFile(diskPath, false) || file.Size() > UINT32_MAX) {
        log::Error("cannot read %s", diskPath.c_str());
        return false;
    }
    bytes.resize(file.Size());
    return file.Read(static_cast<uint32_t>(bytes.size()), bytes.data()) == bytes.size();
}

}  // namespace

// Reads each input whole into one reused buffer and adds it under its Shift-JIS name. Only Commit
// completes the archive; any earlier failure returns with the writer never committed.
bool WriteArchive(const std::string& output, const std::vector<PackInput>& inputs, PacMethod method) {
    PacWriter writer;
    if (!writer.Open(output, method)) {
        log::Error("cannot create %s", output.c_str());
        return false;
    }
    // Progress is drawn only when stderr is a terminal. The '\r' redraws the same line, and total
    // >> 10 rounds down to KiB, e.g. 1,500,000 bytes shows as 1464 KiB.
    bool progress = platform::StderrIsTerminal();
    std::vector<uint8_t> bytes;
    uint64_t total = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (!ReadWhole(inputs[i].diskPath, bytes)) return false;
        if (!writer.Add(inputs[i].name, bytes.data(), bytes.size())) {
            log::Error("cannot pack %s", inputs[i].diskPath.c_str());
            return false;
        }
        total += bytes.size();
        if (progress) {
            std::fprintf(stderr, "\rkovra-tool: %s: %zu/%zu files, %llu KiB", output.c_str(), i + 1,
                         inputs.size(), static_cast<unsigned long long>(total >> 10));
        }
    }
    // Ends the progress line so later output starts on a fresh line. With no inputs nothing was
    // drawn, so no newline is needed.
    if (progress && !inputs.empty()) std::fputc('\n', stderr);
    if (!writer.Commit()) {
        log::Error("cannot write %s", output.c_str());
        return false;
    }
    return true;
}

int RunPack(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("pack");
    std::string output;
    // The method defaults to zlib. A single digit from 0 to 4 replaces it and is cast straight to
    // PacMethod.
    int method = static_cast<int>(PacMethod::Zlib);
    std::vector<std::string> paths;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Both options take the next argument as their value, even one that starts with '-'.
        if (argument == "-o" || argument == "--method") {
            if (i + 1 >= arguments.size()) return UsageError(self, argument + " needs a value");
            const std::string& value = arguments[++i];
            if (argument == "-o") {
                output = value;
            } else if (value.size() == 1 && value[0] >= '0' && value[0] <= '4') {
                method = value[0] - '0';
            } else {
                return UsageError(self, "--method takes 0, 1, 2, 3 or 4");
            }
        } else if (argument.size() > 1 && argument[0] == '-') {
            return UsageError(self, "unknown option '" + argument + "'");
        } else {
            paths.push_back(argument);
        }
    }
    if (output.empty()) return UsageError(self, "the archive to write is missing (-o OUT.pac)");
    // Without inputs the archive is written empty: a game must have every archive the
    // engine mounts, even one it has no content for yet.
    std::vector<PackInput> inputs;
    if (!CollectInputs(paths, inputs)) return kExitFailure;

    return WriteArchive(output, inputs, static_cast<PacMethod>(method)) ? kExitOk : kExitFailure;
}

}  // namespace kovra::tool
