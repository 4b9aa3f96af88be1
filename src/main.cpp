// kovra: runs a game folder.

#include <cstdio>
#include <memory>

#include "app/EngineContext.h"
#include "app/ProgramEntry.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessDesktop.h"
#include "platform/Log.h"

namespace {

// The folder to run when none is named: the program's own when it holds a game, else the
// current folder when it does, else the demo game built beside the engine.
std::string DefaultGameFolder() {
    std::string programFolder = kovra::platform::ProgramFolder();
    if (kovra::platform::IsFile(programFolder + "Config.pac")) return programFolder;
    if (kovra::platform::IsFile("Config.pac")) return ".";
    return KOVRA_DEMO_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kovra;
    log::SetProgramName("kovra");

    EngineContext context;
    std::string error;
    switch (ParseCommandLine(argc, argv, context.options, error)) {
        case ParseResult::Help: std::fputs(UsageText(), stdout); return kExitRan;
        case ParseResult::Error:
            std::fprintf(stderr, "kovra: %s\n\n%s", error.c_str(), UsageText());
            return kExitUsage;
        case ParseResult::Run: break;
    }
    const Options& options = context.options;
    log::SetVerbose(options.verbose);

    std::string gameFolder = options.gameFolder.empty() ? DefaultGameFolder() : options.gameFolder;
    if (!platform::IsFolder(gameFolder)) {
        log::Error("the game folder '%s' does not exist", gameFolder.c_str());
        return kExitFailed;
    }
    if (!options.inputFile.empty()) {
        if (!platform::IsFile(options.inputFile)) {
            log::Error("the input file '%s' does not exist", options.inputFile.c_str());
            return kExitFailed;
        }
        if (!context.scriptedInput.Load(options.inputFile, error)) {
            log::Error("%s", error.c_str());
            return kExitFailed;
        }
    }

    std::unique_ptr<platform::IDesktop> desktop;
    if (options.headless) {
        desktop = std::make_unique<platform::HeadlessDesktop>();
    } else {
        desktop = platform::CreateSdlDesktop(error);
        if (!desktop) {
            log::Error("%s", error.c_str());
            return kExitFailed;
        }
    }
    std::unique_ptr<platform::IClock> clock;
    if (options.fast) {
        clock = std::make_unique<platform::ManualClock>();
    } else {
        clock = std::make_unique<platform::SystemClock>();
    }
    context.desktop = desktop.get();
    context.clock = clock.get();

    // Files named on the command line stay where the user meant them after the move into
    // the game folder.
    context.options.startFolder = platform::CurrentFolder();
    for (std::string* file : {&context.options.screenshotFile, &context.options.dumpStateFile,
                              &context.options.audioOutFile}) {
        if (!file->empty() && (*file)[0] != '/') *file = context.options.startFolder + "/" + *file;
    }
    // Every relative path of the engine is relative to the game folder.
    if (!platform::SetCurrentFolder(gameFolder)) {
        log::Error("cannot enter the game folder '%s'", gameFolder.c_str());
        return kExitFailed;
    }
    return RunProgramEntry(context);
}
