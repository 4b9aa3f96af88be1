/*
 * Creates a starter game in a folder. It parses one bare folder argument and an optional --title,
 * checks the title, and makes sure the folder is new or empty. It then hands both to
 * WriteStarterGame and prints the commands that build and run the result. Argument problems go
 * through UsageError; folder problems print their own line and return kExitFailure.
 */
#include "NewGameCommand.h"

#include <cstdio>

#include "ArchiveCommands.h"
#include "StarterGame.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/TextCodec.h"

namespace kovra::tool {

int RunNew(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("new");
    std::string folder, title = "My Game";
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--title") {
            if (!NextValue(arguments, i, title)) return UsageError(self, "--title needs a text");
        } else if (a.starts_with("-") || !folder.empty()) {
            return UsageError(self, "unexpected argument " + a);
        } else {
            folder = a;
        }
    }
    if (folder.empty()) return UsageError(self, "needs the folder to write the game into");
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Rejects bytes below 0x20 and DEL. Bytes of 0x80 and above pass here and are judged by the
    // Shift-JIS check below.
    for (unsigned char c : title) {
        if (c < 0x20 || c == 0x7F)
            return UsageError(self, "the title cannot hold control characters");
    }
    if (title.empty()) return UsageError(self, "the title cannot be empty");
    // The converted text is thrown away; only whether the conversion succeeds matters.
    if (std::string sjis; !text::Utf8ToSjis(title, sjis)) {
        return UsageError(self, "the title \"" + title +
                                    "\" has a character Shift-JIS cannot write, "
                                    "and the engine keeps its texts in Shift-JIS");
    }

    // Only a new or empty folder, so that nothing of the author's is ever overwritten.
    if (platform::IsFolder(folder)) {
        std::vector<platform::FolderItem> items;
        // A folder that cannot be listed is treated like a non-empty one, so the command refuses
        // rather than write into it.
        if (!platform::ListFolder(folder, items) || !items.empty()) {
            std::fprintf(
                stderr,
                "kovra-tool: new: %s is not empty: a new game goes into a new or empty folder\n",
                folder.c_str());
            return kExitFailure;
        }
    } else if (platform::IsFile(folder) || !platform::MakeFolder(folder)) {
        std::fprintf(stderr, "kovra-tool: new: cannot create the folder %s\n", folder.c_str());
        return kExitFailure;
    }
    if (!WriteStarterGame(folder, title)) return kExitFailure;
    std::printf(
        "wrote a new game in %s; build and play it with\n"
        "  kovra-tool build %s -o %s-built\n"
        "  kovra --game %s-built\n",
        folder.c_str(), folder.c_str(), folder.c_str(), folder.c_str());
    return kExitOk;
}

}  // namespace kovra::tool
