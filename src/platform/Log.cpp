/*
 * Holds the process-wide log settings and sends every level through one writer. That writer
 * prefixes the program name and the level tag and prints one line to stderr.
 */
#include "platform/Log.h"

#include <cstdio>

#include "platform/TextCodec.h"

namespace kovra::log {
namespace {

std::string g_programName = "kovra";
bool g_verbose = false;
bool g_quiet = false;

KOVRA_PRINTF(2, 0) void Write(const char* level, const char* format, va_list args) {
    // Quiet is checked here, so it silences every level, Debug included, even when verbose is on.
    if (g_quiet) return;
    char line[2048];
    // vsnprintf truncates a message longer than 2,047 bytes instead of overflowing the buffer.
    std::vsnprintf(line, sizeof line, format, args);
    std::fprintf(stderr, "%s: %s%s\n", g_programName.c_str(), level, line);
}

}  // namespace

void SetProgramName(std::string_view name) { g_programName = name; }
void SetVerbose(bool verbose) { g_verbose = verbose; }
bool IsVerbose() { return g_verbose; }
void SetQuiet(bool quiet) { g_quiet = quiet; }

// The condition is evaluated on each call, so Debug follows later SetVerbose changes.
#define KOVRA_LOG_FUNCTION(Name, prefix, condition) \
    void Name(const char* format, ...) {            \
        if (!(condition)) return;                   \
        va_list args;                               \
        va_start(args, format);                     \
        Write(prefix, format, args);                \
        va_end(args);                               \
    }

// Error and Warning carry a tag; Info and Debug print the bare message.
KOVRA_LOG_FUNCTION(Error, "error: ", true)
KOVRA_LOG_FUNCTION(Warning, "warning: ", true)
KOVRA_LOG_FUNCTION(Info, "", true)
KOVRA_LOG_FUNCTION(Debug, "", g_verbose)

#undef KOVRA_LOG_FUNCTION

std::string Printable(std::string_view sjis) { return text::SjisToUtf8Lossy(sjis); }

}  // namespace kovra::log
