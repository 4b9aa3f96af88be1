// What an idle game costs: the demo game run headless in real time for ten seconds (its boot
// script waits for the player), reported as the share of one core it used. The target is
// under 5 %.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/EngineContext.h"
#include "app/ProgramEntry.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessDesktop.h"

int main(int argc, char** argv) {
    using namespace kovra;
    int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (!platform::SetCurrentFolder(KOVRA_DEMO_DIR)) {
        std::fprintf(stderr, "the demo game is not built in %s\n", KOVRA_DEMO_DIR);
        return 1;
    }
    platform::HeadlessDesktop desktop;
    platform::SystemClock clock;
    EngineContext context;
    context.desktop = &desktop;
    context.clock = &clock;
    context.options.frames = seconds * 60;

    auto start = std::chrono::steady_clock::now();
    RunProgramEntry(context);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("idle demo game: %d frames in %.2f s of real time, %.3f s of CPU: %.2f %% of one core (target < 5 %%)\n",
                seconds * 60, wall, cpu, 100.0 * cpu / wall);
    return 0;
}
