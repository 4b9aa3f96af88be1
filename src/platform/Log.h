#pragma once
// Log lines on stderr: the one diagnostic channel of the engine and its tools.

#include <cstdarg>
#include <string>
#include <string_view>

namespace kovra::log {

#define KOVRA_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

/// Name printed in front of every line ("kovra", "kovra-tool").
void SetProgramName(std::string_view name);
/// Debug lines are printed only when verbose output is on.
void SetVerbose(bool verbose);
bool IsVerbose();
/// Quiet drops every line (fuzzers feed damaged data by the million).
void SetQuiet(bool quiet);

void Error(const char* format, ...) KOVRA_PRINTF(1, 2);
void Warning(const char* format, ...) KOVRA_PRINTF(1, 2);
void Info(const char* format, ...) KOVRA_PRINTF(1, 2);
void Debug(const char* format, ...) KOVRA_PRINTF(1, 2);

/// Shift-JIS engine text made printable: converted to UTF-8, undecodable bytes as '?'.
std::string Printable(std::string_view sjis);

}  // namespace kovra::log
