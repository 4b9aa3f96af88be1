/*
 * Writes a new starter game into a folder: its source folders, each embedded starter text with
 * @TITLE@ and @INSTANCE@ filled in, then the drawn pictures. The first failure logs a line and
 * returns false. Folders and files already written are left in place.
 */
#include "StarterGame.h"

#include <vector>

#include "StarterArt.h"
#include "StarterFiles.h"
#include "fs/CAtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace kovra::tool {
namespace {

// The instance name keeps at most this many characters; later letters and digits are dropped.
constexpr size_t kMaxInstanceName = 32;

// Every folder of the starter's source, text files and pictures alike.
constexpr const char* kFolders[] = {"definition", "scripts", "system", "stand",
                                    "face",       "visual",  "se"};

std::string AsciiLettersAndDigits(const std::string& text) {
    std::string kept;
    for (char c : text) {
        // Only ASCII letters and digits are kept, so "My Game! 2" gives "MyGame2".
        if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) &&
            kept.size() < kMaxInstanceName)
            kept += c;
    }
    return kept;
}

/// The title as a quoted text of the definition source holds it.
std::string DefinitionText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // The text He said "hi" becomes He said \"hi\".
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

/// `text` with each @NAME@ of `values` replaced, in one pass, so that a title holding
/// "@INSTANCE@" stays as it is.
std::string Fill(std::string_view text,
                 const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out;
    // At each position the names are tried in order, and the first match is replaced. Scanning
    // then resumes after the match, so inserted values are never scanned again.
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [name, value] : values) {
            if (text.substr(i, name.size()) == name) {
                out += value;
                i += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace

std::string StarterInstanceName(const std::string& title, const std::string& folder) {
    std::string name = AsciiLettersAndDigits(title);
    if (name.empty()) {
        // With no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole folder name
        // is used. "games/Demo" gives "Demo".
        name = AsciiLettersAndDigits(folder.substr(folder.find_last_of('/') + 1));
    }
    // When neither the title nor the folder has a letter or digit, the fixed name "KovraGame" is
    // used.
    return name.empty() ? "KovraGame" : name;
}

bool WriteStarterGame(const std::string& folder, const std::string& title) {
    // The folders are made first because every file and picture written below goes into one of
    // them.
    for (const char* name : kFolders) {
        if (!platform::MakeFolder(folder + "/" + name)) {
            log::Error("new: cannot create %s/%s", folder.c_str(), name);
            return false;
        }
    }
    const std::vector<std::pair<std::string, std::string>> values = {
        {"@TITLE@", DefinitionText(title)}, {"@INSTANCE@", StarterInstanceName(title, folder)}};
    for (const StarterFile& file : StarterFiles()) {
        const std::string text = Fill(file.text, values);
        const std::string path = folder + "/" + file.path;
        if (!CAtomicFile::WriteWholeDiskFile(path,
                                             std::vector<uint8_t>(text.begin(), text.end()))) {
            log::Error("new: cannot write %s", path.c_str());
            return false;
        }
    }
    return WriteStarterArt(folder);
}

}  // namespace kovra::tool
