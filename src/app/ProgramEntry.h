#pragma once
// The program entry: everything between the command line and the end of the process.

#include "app/Options.h"

namespace kovra {

struct EngineContext;

/// Runs the game in the current folder with the services in `context` (desktop and clock
/// set, options filled in). Returns the process exit code, which is 0 in every case the
/// game itself decides: a failed start-up has shown its message box.
int RunProgramEntry(EngineContext& context);

/// Reads the game definition from "Config.pac" into `context`.
bool LoadGameDefinition(EngineContext& context);

}  // namespace kovra
