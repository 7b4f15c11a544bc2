// Whole-process figure of the catalogue: the first parse of a process, as the game's start-up has it,
// against splitting the same text into strings. Usage: bench_first_parse [rounds, 15] [lines, 10000]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CatalogueText.h"
#include "base/MyLevel.h"
#include "engine/Log.h"
#include "model/MyPics.h"

namespace {

using benchtext::MakeCatalogue;
using benchtext::RawSplit;

// One measured run in this (fresh) process: milliseconds of the parse, or of the split.
int RunOnce(bool game, int lines) {
  engine::setLogToStderr(false);
  const std::string text = MakeCatalogue(lines);
  std::vector<std::vector<std::string>> rows;
  auto start = std::chrono::steady_clock::now();
  size_t made = 0;
  if (game) {
    MyLevel::ParseLevels(text, 15, 6, 2026);
    made = AllPics.size() + SpecialPics.size();
  } else {
    made = RawSplit(text, rows);
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.4f %zu\n", ms, made);
  return 0;
}

// Runs this program again for one measurement and reads its figure; negative on failure.
double MeasureInChild(const char* self, bool game, int lines) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string count = std::to_string(lines);
    execl(self, self, "--once", game ? "game" : "raw", count.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char buf[128] = {};
  ssize_t n = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::atof(buf);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--once")
    return RunOnce(std::string(argv[2]) == "game", std::atoi(argv[3]));
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int lines = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
  std::vector<double> game, raw;
  for (int r = 0; r < rounds; ++r) {
    double g = MeasureInChild("/proc/self/exe", true, lines);
    double w = MeasureInChild("/proc/self/exe", false, lines);
    if (g < 0 || w < 0) {
      std::fprintf(stderr, "bench_first_parse: a measuring run failed\n");
      return 1;
    }
    game.push_back(g);
    raw.push_back(w);
  }
  const double mg = Median(game), mw = Median(raw);
  std::printf("first parse of a %d-line catalogue, median of %d interleaved rounds (one process each):\n",
              lines, rounds);
  std::printf("  MyLevel::ParseLevels %.3f ms   raw split into strings %.3f ms   ratio %.2f\n", mg, mw,
              mg / mw);
  return 0;
}
