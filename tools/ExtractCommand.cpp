// kovra-tool extract: entries of a PAC archive into a folder.

#include <set>

#include "ArchiveCommands.h"
#include "EntryNames.h"
#include "fs/CPack.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra::tool {

int RunExtract(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2)
        return UsageError(CommandNamed("extract"), "needs an archive and a folder");
    const std::string& archive = arguments[0];
    const std::string& folder = arguments[1];
    CPack pack;
    if (!pack.Mount(archive)) {
        if (!platform::IsFile(archive)) log::Error("cannot open %s", archive.c_str());
        return kExitFailure;
    }
    if (!platform::MakeFolder(folder)) {
        log::Error("cannot create the folder %s", folder.c_str());
        return kExitFailure;
    }

    std::vector<std::string> names;
    bool ok = true;
    if (arguments.size() == 2) {
        for (const auto& [name, entry] : pack.Entries()) names.push_back(name);
    }
    for (size_t i = 2; i < arguments.size(); ++i) {
        std::string name;
        auto found =
            text::Utf8ToSjis(arguments[i], name) ? pack.Entries().find(name) : pack.Entries().end();
        if (found == pack.Entries().end()) {
            log::Error("%s: no such entry in %s", arguments[i].c_str(), archive.c_str());
            ok = false;
            continue;
        }
        names.push_back(found->first);  // the name as the archive spells it
    }

    // Entry names come from the archive, so they are made into plain file names, and two
    // entries that would land on one file are not allowed to overwrite each other.
    std::set<std::string> written;
    for (const auto& name : names) {
        std::string fileName = SafeEntryFileName(name);
        if (!written.insert(fileName).second) {
            log::Error("\"%s\": another entry was already written as %s", DisplayName(name).c_str(),
                       fileName.c_str());
            ok = false;
            continue;
        }
        if (fileName != DisplayName(name)) {
            log::Warning("\"%s\" written as %s", DisplayName(name).c_str(), fileName.c_str());
        }
        if (!pack.ExtractEntry(name, folder + "/" + fileName)) ok = false;
    }
    return ok ? kExitOk : kExitFailure;
}

}  // namespace kovra::tool
