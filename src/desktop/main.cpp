// The zentaro executable: parses the command line and runs the desktop host in the mode asked for.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/Options.h"
#include "desktop/Runner.h"
#include "desktop/SettingsStore.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  auto parsed =
      desktop::ParseOptions(args, ZENTARO_DEFAULT_ASSETS, desktop::DefaultStorePath(), ZENTARO_VERSION);
  if (parsed.options.help) {
    std::fputs(desktop::UsageText().c_str(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zentaro: %s\n%s", parsed.error.c_str(), desktop::UsageText().c_str());
    return 2;
  }
  // Standard output carries only answers: keep a private copy of it for them and send anything
  // else that writes to standard output (libraries included) to standard error.
  int answerFd = dup(STDOUT_FILENO);
  std::FILE* answers = answerFd >= 0 ? fdopen(answerFd, "w") : nullptr;
  if (!answers)
    answers = stdout;
  else
    dup2(STDERR_FILENO, STDOUT_FILENO);

  int code = desktop::RunDesktop(parsed.options, std::cin, answers);
  std::fflush(answers);
  return code;
}
