// What an idle game costs: the paced frame loop of a headless engine in real time for ten
// seconds, reported as the share of one core it used. The target is under 5 %.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/CKovra.h"
#include "app/EngineContext.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessDesktop.h"

int main(int argc, char** argv) {
    using namespace kovra;
    int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    std::string folder = (std::filesystem::temp_directory_path() / "kovra-idle-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || !platform::SetCurrentFolder(folder)) return 1;

    platform::HeadlessDesktop desktop;
    platform::SystemClock clock;
    EngineContext context;
    context.desktop = &desktop;
    context.clock = &clock;
    context.options.frames = seconds * 60;

    auto start = std::chrono::steady_clock::now();
    {
        CKovra app(context);
        if (!app.Init()) return 1;
        app.RunMessageLoop();
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("idle frame loop: %d frames in %.2f s of real time, %.3f s of CPU: %.2f %% of one core (target < 5 %%)\n",
                seconds * 60, wall, cpu, 100.0 * cpu / wall);
    std::filesystem::remove_all(folder);
    return 0;
}
