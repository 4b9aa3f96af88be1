#include "script/calls/DesktopCalls.h"

#include <cctype>
#include <memory>

#include "fs/CAtomicFile.h"
#include "fs/CFile.h"
#include "fs/CPack.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "script/ScriptContext.h"

namespace kovra {
namespace {

bool IsWebAddress(std::string_view target) {
    auto startsWith = [&](std::string_view prefix) {
        if (target.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(target[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// The absolute disk path of a file named by game data, which must lie inside the current
// folder (the game folder); "" when it does not or is missing.
std::string GameFolderFile(std::string_view enginePath, bool bareName) {
    std::string path = platform::ToContainedDiskPath(enginePath, bareName);
    if (path.empty() || !platform::IsFile(path)) return {};
    return platform::CurrentFolder() + "/" + path;
}

class DesktopCalls {
public:
    explicit DesktopCalls(DesktopCallServices services) : s_(std::move(services)) {}

    // The parameters of the original's shell request have no counterpart: a document is
    // opened by the desktop's own choice of program, which takes the document alone.
    void OpenDocument(std::string_view file, std::string_view folder) const {
        std::string target;
        if (IsWebAddress(file)) {
            text::SjisToUtf8(file, target);
        } else {
            std::string path = folder.empty() ? std::string(file) : std::string(folder) + "\\" + std::string(file);
            target = GameFolderFile(path, false);
        }
        if (target.empty()) {
            log::Warning("OpenDocument: '%s' is neither a web address nor a file of the game folder",
                         log::Printable(file).c_str());
            return;
        }
        s_.desktop->OpenDocument(target);
    }

    void ExportFile(std::string_view name) const {
        std::string diskName = platform::ToContainedDiskPath(name, true);
        CFile entry;
        if (diskName.empty()) {
            log::Warning("ExportFile: '%s' is not a plain file name", log::Printable(name).c_str());
            return;
        }
        if (s_.archive == nullptr || !entry.OpenEntry(*s_.archive, name)) {
            log::Warning("ExportFile: no file '%s' in the archives", log::Printable(name).c_str());
            return;
        }
        std::string target = s_.outputFolder + "/" + diskName;
        CAtomicFile file;
        bool written = file.OpenDiskFile(target) &&
                       CFile::CopyFrom(static_cast<uint32_t>(entry.Size()), file.File(), entry) == entry.Size() &&
                       file.Commit();
        if (!written) log::Warning("ExportFile: could not write %s", target.c_str());
    }

    void SetWallpaper(std::string_view name) const {
        std::string path = GameFolderFile(name, true);
        if (path.empty()) {
            log::Warning("SetWallpaper: no picture '%s' in the game folder", log::Printable(name).c_str());
            return;
        }
        s_.desktop->SetWallpaper(path);
    }

    bool Replaying() const { return s_.context->replayMode; }

private:
    const DesktopCallServices s_;
};

}  // namespace

// Skipped while replaying: running ahead to the next choice must not open windows or write
// files on the player's desktop.
void RegisterDesktopCalls(EngineCallDispatcher& dispatcher, const DesktopCallServices& services) {
    auto calls = std::make_shared<DesktopCalls>(services);
    dispatcher.Register(57, [calls](const EngineCall& call) {
        if (!calls->Replaying()) calls->OpenDocument(call.Text(0), call.Text(2));
        return 0;
    });
    dispatcher.Register(58, [calls](const EngineCall& call) {
        if (!calls->Replaying()) calls->ExportFile(call.Text(0));
        return 0;
    });
    dispatcher.Register(59, [calls](const EngineCall& call) {
        if (!calls->Replaying()) calls->SetWallpaper(call.Text(0));
        return 0;
    });
}

}  // namespace kovra
