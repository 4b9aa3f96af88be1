// What an idle game costs: the demo game run headless in real time for ten seconds (its boot
// script waits for the player under its music and lapping water), reported as the share of one
// core it used (target: under 5 %). Beside it the same run of a copy of the demo without the
// music and effects it plays (their archive entries left out, so the objects end at once):
// the difference is what music and effects cost (target: under 1 % of a core).
//
// Each run is a child process, so each measures only itself.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/EngineContext.h"
#include "app/ProgramEntry.h"
#include "fs/CPack.h"
#include "fs/PacWriter.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessDesktop.h"

namespace {

using namespace kovra;

// Runs the game in `folder` for `seconds` and returns the share of one core it used, in %.
double RunIdle(const std::string& folder, int seconds) {
    if (!platform::SetCurrentFolder(folder)) {
        std::fprintf(stderr, "the game is not in %s\n", folder.c_str());
        std::exit(1);
    }
    platform::HeadlessDesktop desktop;
    platform::SystemClock clock;
    EngineContext context;
    context.desktop = &desktop;
    context.clock = &clock;
    context.options.frames = seconds * 60;
    const auto start = std::chrono::steady_clock::now();
    RunProgramEntry(context);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return 100.0 * cpu / wall;
}

// The share measured by a child process running RunIdle, passed back through a pipe.
double InChild(const std::string& folder, int seconds) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        const double share = RunIdle(folder, seconds);
        if (write(pipeEnds[1], &share, sizeof share) != sizeof share) _exit(1);
        _exit(0);
    }
    double share = -1;
    if (read(pipeEnds[0], &share, sizeof share) != sizeof share) share = -1;
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return share;
}

// Writes `archive` again without the entries whose names start with one of `prefixes`.
bool RepackWithout(const std::string& archive, const std::vector<std::string>& prefixes) {
    CPack pack;
    if (!pack.Mount(archive)) return false;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> kept;
    for (const auto& [name, entry] : pack.Entries()) {
        bool dropped = false;
        for (const std::string& prefix : prefixes) dropped = dropped || name.rfind(prefix, 0) == 0;
        if (dropped) continue;
        std::vector<uint8_t> bytes(entry.size);
        if (!pack.ReadEntry(entry, bytes.data())) return false;
        kept.emplace_back(name, std::move(bytes));
    }
    pack.Reset();
    PacWriter writer;
    if (!writer.Open(archive, PacMethod::Stored)) return false;
    for (const auto& [name, bytes] : kept) {
        if (!writer.Add(name, bytes.data(), bytes.size())) return false;
    }
    return writer.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const std::string demo = KOVRA_DEMO_DIR;
    const double withSound = InChild(demo, seconds);

    namespace fs = std::filesystem;
    const fs::path quiet = fs::temp_directory_path() / ("kovra-idle-" + std::to_string(getpid()));
    std::error_code error;
    fs::remove_all(quiet, error);
    fs::create_directories(quiet);
    for (const auto& file : fs::directory_iterator(demo)) {
        if (file.path().extension() == ".pac") fs::copy_file(file.path(), quiet / file.path().filename());
    }
    if (!RepackWithout((quiet / "Bgm.pac").string(), {""}) || !RepackWithout((quiet / "Se.pac").string(), {"Se_"})) {
        std::fprintf(stderr, "could not make the quiet copy of the demo\n");
        return 1;
    }
    const double withoutSound = InChild(quiet.string(), seconds);
    fs::remove_all(quiet, error);

    std::printf("idle demo game: %d frames of real time: %.2f %% of one core (target < 5 %%)\n", seconds * 60,
                withSound);
    std::printf("  without its music and effects: %.2f %%: they cost %.2f %% of a core (target < 1 %%)\n",
                withoutSound, withSound - withoutSound);
    return 0;
}
