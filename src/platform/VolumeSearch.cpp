/*
 * Finds where a file system with a given volume label is mounted. FindMountedVolume turns each
 * link in the label folder into a pair of decoded label and resolved device path. It then parses
 * the kernel's mounts table into records and resolves each absolute device path. FindVolumeMount
 * matches labels ignoring ASCII case and then devices by exact string. Resolving both sides is
 * what lets two spellings of one device compare equal.
 */
#include "platform/VolumeSearch.h"

#include <strings.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/FolderListing.h"

namespace kovra::platform {
namespace {

// Returns -1 for anything that is not a hex digit, and callers test both digits for that.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The mounts table writes space, tab, newline and backslash as a backslash and three octal
// digits.
std::string DecodeOctalEscapes(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // An escape needs the backslash plus three more characters. "\040" gives 0*64+4*8+0 = 32,
        // a space, and the three digits are skipped. A non-octal digit or a value of 256 or more,
        // such as "\777" = 511, leaves the backslash to be copied as it is.
        if (field[i] == '\\' && field.size() - i >= 4) {
            bool octal = true;
            int value = 0;
            for (size_t k = 1; k <= 3; ++k) {
                char c = field[i + k];
                if (c < '0' || c > '7') octal = false;
                value = value * 8 + (c - '0');
            }
            if (octal && value < 256) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

std::string Resolved(const std::string& path) {
    char buffer[PATH_MAX];
    // When realpath fails, for example on a path that does not exist, the path comes back
    // unchanged, so the match then rests on its spelling.
    return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

}  // namespace

std::vector<MountRecord> ParseMounts(std::string_view text) {
    std::vector<MountRecord> records;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device;
        std::string mountPoint;
        // Fields are split on blanks, which is why blanks inside paths must arrive escaped. Only
        // the first two fields are kept, and a line with fewer is skipped.
        if (!(fields >> device >> mountPoint)) continue;
        records.push_back({DecodeOctalEscapes(device), DecodeOctalEscapes(mountPoint)});
    }
    return records;
}

std::string DecodeLabelLinkName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // "\x41" gives 4*16+1 = 65, 'A'. A backslash not followed by 'x' and two hex digits is
        // copied as it is.
        if (name[i] == '\\' && name.size() - i >= 4 && name[i + 1] == 'x') {
            int high = HexDigit(name[i + 2]);
            int low = HexDigit(name[i + 3]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

std::string FindVolumeMount(std::string_view label,
                            const std::vector<std::pair<std::string, std::string>>& labelled,
                            const std::vector<MountRecord>& mounts) {
    std::string wanted(label);
    for (const auto& [name, device] : labelled) {
        // Pairs are tried in order. A matching label whose device is not mounted does not end the
        // search, so a later pair with the same label can still match.
        if (name.size() != wanted.size() || strcasecmp(name.c_str(), wanted.c_str()) != 0) continue;
        for (const auto& mount : mounts) {
            if (mount.device == device) return mount.mountPoint;
        }
    }
    return {};
}

std::string FindMountedVolume(std::string_view label) {
    const std::string byLabel = "/dev/disk/by-label";
    std::vector<FolderItem> links;
    ListFolder(byLabel, links);
    std::vector<std::pair<std::string, std::string>> labelled;
    for (const auto& link : links) {
        labelled.emplace_back(DecodeLabelLinkName(link.name), Resolved(byLabel + "/" + link.name));
    }
    // A table that cannot be read gives no text, so no records and an empty result.
    std::ifstream in("/proc/self/mounts");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<MountRecord> mounts = ParseMounts(text.str());
    for (auto& mount : mounts) {
        // Only absolute device names are resolved; names such as pseudo file system sources are
        // left as written.
        if (!mount.device.empty() && mount.device[0] == '/') mount.device = Resolved(mount.device);
    }
    return FindVolumeMount(label, labelled, mounts);
}

}  // namespace kovra::platform
