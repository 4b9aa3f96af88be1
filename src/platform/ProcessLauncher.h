#pragma once
// Starting other programs of the desktop (a document viewer, a settings tool) without a
// shell: the program is found on PATH and receives its arguments one by one, so no text
// from game data is ever parsed as a command line.

#include <string>
#include <vector>

namespace kovra::platform {

/// Starts `arguments[0]` with `arguments` as its argument vector and does not wait for it;
/// the ended process is collected in the background. False, with a log line, when the
/// program could not be started.
bool StartDetachedProcess(const std::vector<std::string>& arguments);

}  // namespace kovra::platform
