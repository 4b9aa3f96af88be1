#pragma once
// Whether a person is watching: progress lines are worth printing only on a terminal.

namespace kovra::platform {

bool StderrIsTerminal();

}  // namespace kovra::platform
