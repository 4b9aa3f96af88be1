#pragma once
// The program entry: everything between the command line and the end of the process.

#include "app/Options.h"

namespace kovra {

struct EngineContext;

/// The process exit codes.
inline constexpr int kExitRan = 0;           // the game ran and ended
inline constexpr int kExitFailed = 1;        // it could not start (after its message box, if any)
inline constexpr int kExitUsage = 2;         // a wrong command line
inline constexpr int kExitAnotherCopy = 3;   // another copy of the same game runs

/// Runs the game in the current folder with the services in `context` (desktop and clock
/// set, options filled in). Returns the process exit code: kExitFailed when the game
/// definition cannot be read or the start-up fails (its message box shown),
/// kExitAnotherCopy when the single-instance lock is held.
int RunProgramEntry(EngineContext& context);

/// Reads the game definition from "Config.pac" into `context`.
bool LoadGameDefinition(EngineContext& context);

}  // namespace kovra
