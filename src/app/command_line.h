// What the application answers on its command line without opening a window:
// --help and --version, for the manual page, scripts and package checks.
#pragma once

#include <optional>

namespace zolvar::app {

// When the arguments ask for the help or the version, prints it on standard
// output and returns the exit status; otherwise nothing, and the windows start.
// Runs before the toolkit, so it needs no display.
std::optional<int> AnswerWithoutWindow(int argc, char** argv);

}  // namespace zolvar::app
