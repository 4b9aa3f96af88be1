#pragma once
// Runs one of the built programs and collects what it printed.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace kovra::test {

struct ProgramResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

/// Runs `command` (a shell command line built by the test from fixed parts) to its end.
inline ProgramResult RunProgram(const std::string& command) {
    ProgramResult result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
    int status = pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

inline std::string BuiltProgram(const char* name) { return std::string(KOVRA_BINARY_DIR) + "/" + name; }

}  // namespace kovra::test
