/*
 * Starts a program found on PATH with an explicit argument vector and this process's environment,
 * using posix_spawnp. A detached thread then reaps it, so the caller never waits.
 */
#include "platform/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace kovra::platform {

bool StartDetachedProcess(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow the strings' own buffers; posix_spawnp only needs them until it returns.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        log::Warning("could not start %s: %s", arguments[0].c_str(), std::strerror(error));
        return false;
    }
    // A waiting thread collects the exit status, so that no finished child lingers.
    std::thread([pid] {
        int status = 0;
        // Retries only while a signal interrupts the wait; any other failure ends the thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace kovra::platform
