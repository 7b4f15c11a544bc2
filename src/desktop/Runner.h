// The executable's modes: window, headless run, headless demo, and the automation session.
#pragma once
#include <cstdio>
#include <istream>

#include "desktop/Options.h"

namespace desktop {

// Runs the mode the options ask for; returns the process exit code. Answers of the automation
// go to `answers`, one line each; everything else the process says goes to standard error.
int RunDesktop(const Options& options, std::istream& commands, std::FILE* answers);

}  // namespace desktop
