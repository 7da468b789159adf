#pragma once
// Runs the game from a parsed command line: opens the store, picks a backend, plays scenes
// until told to stop, and writes the trace, the store dump and the screenshot.
#include <iosfwd>

#include "app/command_line.h"

namespace gv {

// Returns the process exit status: 0 after a clean run, 1 when something the run needs cannot be
// had (the store, a file to write), 2 for bad input (unknown scene, unreadable input script).
// Messages for the player or the caller go to `err`.
int runGame(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gv
