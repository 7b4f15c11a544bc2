// Runs the real zentaro executable headless with a scripted automation session and checks every answer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TempDir.h"

using nlohmann::json;

#ifdef ZENTARO_EXECUTABLE

namespace {

// Tests the program from outside, as a child process that reads one request per line and writes
// one JSON answer per line. Script turns requests into input text, RunZentaro feeds it in and
// collects output and exit code, and Parse and CheckNode examine the answers. Answers are matched
// to requests by position alone, so adding or removing a request shifts the indexes used after it.
// Each test has its own temporary directory, which also serves as the child's data home.
struct RunResult {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output, line by line
};

// Starts the executable with args, feeds it `input` on standard input, then reads standard output to the end.
RunResult RunZentaro(const std::vector<std::string>& args, const std::string& input,
                     const std::string& dataHome) {
  int in[2], out[2];
  RunResult r;
  // A failed pipe returns the untouched result, whose exit code of -1 matches no test's
  // expectation.
  if (pipe(in) != 0 || pipe(out) != 0) return r;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    // If the child kept this write end of its own input, it would never see the input end.
    close(in[1]);
    close(out[0]);
    close(out[1]);
    // Set after the fork, so the test process keeps its own environment.
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    std::vector<char*> argv;
    std::string exe = ZENTARO_EXECUTABLE;
    argv.push_back(exe.data());
    // execv takes pointers to non-const characters, so the arguments are copied into strings that
    // live until the call, and the list ends with a null pointer.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stream buffers inherited from
    // the test process.
    _exit(127);
  }
  close(in[0]);
  // While the parent held this write end, the read loop below would never reach end of file.
  close(out[1]);
  // The script is small enough for the pipe, so it is written whole before the answers are read.
  size_t done = 0;
  // write may accept only part of the text, so the loop goes on from the first unsent byte.
  while (done < input.size()) {
    ssize_t n = write(in[1], input.data() + done, input.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // Ends the child's input, which is how a script without a quit request finishes.
  close(in[1]);
  std::string text;
  char buf[65536];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  // Waits only after the output is drained; a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  // An exit with code 2 gives 2, while death by a signal gives -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  return r;
}

// Raw lines follow the requests unchanged, which allows input that is not JSON and lines after
// quit.
std::string Script(const std::vector<json>& requests, const std::vector<std::string>& rawLines = {}) {
  std::string s;
  for (const auto& r : requests) s += r.dump() + "\n";
  for (const auto& l : rawLines) s += l + "\n";
  return s;
}

// Checks one node of the scene dump and its children: every field with its type.
void CheckNode(const json& n, int depth = 0) {
  ASSERT_TRUE(n.is_object());
  EXPECT_TRUE(n["type"].is_string());
  EXPECT_TRUE(n["class"].is_string() || n["class"].is_null());
  EXPECT_TRUE(n["tag"].is_number_integer());
  EXPECT_TRUE(n["z"].is_number_integer());
  EXPECT_TRUE(n["visible"].is_boolean());
  EXPECT_TRUE(n["shown"].is_boolean());
  // Fatal, because get<int> below throws when the value is not a number.
  ASSERT_TRUE(n["opacity"].is_number_integer());
  EXPECT_GE(n["opacity"].get<int>(), 0);
  EXPECT_LE(n["opacity"].get<int>(), 255);
  ASSERT_TRUE(n["color"].is_string());
  EXPECT_EQ(n["color"].get<std::string>().size(), 6u);
  EXPECT_TRUE(n["texture"].is_string() || n["texture"].is_null());
  EXPECT_TRUE(n["text"].is_string() || n["text"].is_null());
  ASSERT_TRUE(n["rect"].is_array());
  EXPECT_EQ(n["rect"].size(), 4u);
  ASSERT_TRUE(n["children"].is_array());
  // Nodes at depths 0 to 64 are checked; the limit bounds the recursion.
  if (depth < 64)
    for (const auto& c : n["children"]) CheckNode(c, depth + 1);
}

json Parse(const std::string& line) {
  // With exceptions turned off, a bad line yields a discarded value that can be reported with its
  // text.
  json j = json::parse(line, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << "not JSON on standard output: " << line;
  return j;
}

}  // namespace

TEST(Smoke, ScriptedHeadlessSessionAnswersEveryLineInOrder) {
  testsupport::TempDir dir;
  const std::string shot = dir.file("shot.png");
  // Thirteen requests and five raw lines make 18 inputs. Quit is answered and the stats after it
  // is not, which leaves 17 answers: a[0] to a[12] for the requests, a[13] to a[16] for the raw
  // lines.
  std::string script = Script(
      {
          {{"cmd", "prefs"}},
          {{"cmd", "setpref"}, {"key", "play_sfx"}, {"value", false}},
          {{"cmd", "setpref"}, {"key", "smoke_text"}, {"value", "a|b,c"}},
          {{"cmd", "scene"}},
          {{"cmd", "start"}},
          {{"cmd", "step"}, {"seconds", 1.0}},
          {{"cmd", "scene"}},
          {{"cmd", "setpref"}, {"key", "smoke_int"}, {"value", 7}},
          {{"cmd", "prefs"}},
          {{"cmd", "host"}},
          {{"cmd", "log"}},
          {{"cmd", "screenshot"}, {"path", shot}},
          {{"cmd", "stats"}},
      },
      {"this is not json", R"({"cmd":"dance"})", R"({"cmd":"tap","x":540,"y":960})", R"({"cmd":"quit"})",
       R"({"cmd":"stats"})"});
  RunResult r = RunZentaro(
      {"--headless", "--automation", "--store", ":memory:", "--seed", "7", "--clock", "1700000000"}, script,
      dir.path());
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.lines.size(), 17u) << "one answer per line up to quit, none after";
  std::vector<json> a;
  for (const auto& l : r.lines) a.push_back(Parse(l));

  EXPECT_EQ(a[0], json::parse(R"({"ok":true,"prefs":{}})"));
  EXPECT_EQ(a[1]["ok"], true);
  EXPECT_EQ(a[2]["ok"], true);
  EXPECT_EQ(a[3]["ok"], false) << "scene before start";
  EXPECT_EQ(a[4], json::parse(R"({"ok":true})"));
  EXPECT_EQ(a[5]["ok"], true);
  // One second at 1/60 s per frame.
  EXPECT_EQ(a[5]["frames"], 60);
  EXPECT_NEAR(a[5]["time"].get<double>(), 1.0, 1e-9);

  ASSERT_EQ(a[6]["ok"], true);
  ASSERT_TRUE(a[6]["scene"].is_object()) << a[6].dump();
  CheckNode(a[6]["scene"]);
  const json& rect = a[6]["scene"]["rect"];
  EXPECT_EQ(rect, json::array({0, 0, 1080, 1920})) << "the scene covers the window";

  EXPECT_EQ(a[7]["ok"], true);
  ASSERT_EQ(a[8]["ok"], true);
  const json& prefs = a[8]["prefs"];
  EXPECT_EQ(prefs["play_sfx"], false);
  EXPECT_EQ(prefs["smoke_text"], "a|b,c");
  EXPECT_EQ(prefs["smoke_int"], 7);
  // value() supplies null for a missing key, so the check fails with a message; operator[] on a
  // const object requires the key to exist.
  EXPECT_EQ(prefs.value("no_launches", json()), 1) << "the splash counts the launch: " << prefs.dump();

  ASSERT_EQ(a[9]["ok"], true);
  ASSERT_TRUE(a[9]["calls"].is_array());
  for (const auto& c : a[9]["calls"]) {
    EXPECT_TRUE(c["call"].is_string());
    EXPECT_TRUE(c["args"].is_array());
    // rfind from position 0 can match only at the start, so this tests for a prefix without
    // searching the whole name.
    EXPECT_EQ(c["call"].get<std::string>().rfind("GetPref", 0), std::string::npos) << "settings stay out";
    EXPECT_EQ(c["call"].get<std::string>().rfind("SetPref", 0), std::string::npos) << "settings stay out";
  }

  ASSERT_EQ(a[10]["ok"], true);
  ASSERT_TRUE(a[10]["lines"].is_array());
  bool sizeLine = false;
  for (const auto& l : a[10]["lines"]) sizeLine = sizeLine || l.get<std::string>().rfind("size = ", 0) == 0;
  EXPECT_TRUE(sizeLine) << "the metrics line of start-up is in the log";

  ASSERT_EQ(a[11]["ok"], true) << a[11].dump();
  std::ifstream png(shot, std::ios::binary);
  // Covers the 8-byte PNG signature, the first chunk's length and type, then width at byte 16 and
  // height at byte 20. If the file cannot be read, the zeros remain and the signature check fails.
  std::string header(24, '\0');
  png.read(header.data(), 24);
  ASSERT_EQ(header.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // PNG stores numbers with the high byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080. The casts
  // keep bytes above 127 from turning negative.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(header[at]) << 24) |
           (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(be32(16), 1080);
  EXPECT_EQ(be32(20), 1920);

  ASSERT_EQ(a[12]["ok"], true);
  EXPECT_GE(a[12]["frames"].get<long>(), 60);
  EXPECT_GE(a[12]["drawn"].get<long>(), 1);
  // A frame may pass without being drawn, so drawn is only bounded by frames.
  EXPECT_LE(a[12]["drawn"].get<long>(), a[12]["frames"].get<long>());
  EXPECT_TRUE(a[12]["update_ms"].is_number());
  EXPECT_TRUE(a[12]["draw_ms"].is_number());
  EXPECT_GT(a[12]["rss_kb"].get<long>(), 0);

  EXPECT_EQ(a[13]["ok"], false);
  EXPECT_TRUE(a[13]["error"].is_string());
  EXPECT_EQ(a[14]["ok"], false);
  EXPECT_NE(a[14]["error"].get<std::string>().find("dance"), std::string::npos);
  EXPECT_EQ(a[15]["ok"], true) << "tap";
  EXPECT_EQ(a[16], json::parse(R"({"ok":true})")) << "quit";
}

TEST(Smoke, EndOfInputEndsCleanlyAndAStoreFileIsKeptBetweenRuns) {
  testsupport::TempDir dir;
  const std::string store = dir.file("data/settings.db");
  // No quit is sent, so closing the input has to end the session with code 0.
  RunResult first = RunZentaro({"--automation", "--store", store},
                               Script({{{"cmd", "setpref"}, {"key", "kept"}, {"value", "yes"}},
                                       {{"cmd", "start"}},
                                       {{"cmd", "step"}, {"seconds", 0.5}}}),
                               dir.path());
  EXPECT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.lines.size(), 3u);
  for (const auto& l : first.lines) EXPECT_EQ(Parse(l)["ok"], true) << l;

  // A new process shares nothing with the first but the store file and data home, so the value
  // must have been written to disk.
  RunResult second = RunZentaro({"--automation", "--store", store}, Script({{{"cmd", "prefs"}}}), dir.path());
  EXPECT_EQ(second.exitCode, 0);
  ASSERT_EQ(second.lines.size(), 1u);
  EXPECT_EQ(Parse(second.lines[0])["prefs"]["kept"], "yes");
}

TEST(Smoke, HostCallbacksReachTheGame) {
  testsupport::TempDir dir;
  // no_lives is set before start so that the game begins with 1, and the last step gives the
  // callbacks time to act before the settings are read.
  RunResult r = RunZentaro(
      {"--automation", "--store", ":memory:", "--seed", "11", "--clock", "1700000000"},
      Script({{{"cmd", "setpref"}, {"key", "no_lives"}, {"value", 1}},
              {{"cmd", "start"}},
              {{"cmd", "step"}, {"seconds", 1.0}},
              {{"cmd", "callback"}, {"name", "OnCompleteRewardedVideo"}},
              {{"cmd", "callback"}, {"name", "CPlusOnResume"}},
              {{"cmd", "callback"}, {"name", "CPlusOnInstall"}},
              {{"cmd", "callback"}, {"name", "PostNotification"}, {"args", {"hide_toast", "", true}}},
              {{"cmd", "step"}, {"seconds", 0.1}},
              {{"cmd", "prefs"}}}),
      dir.path());
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.lines.size(), 9u);
  for (const auto& l : r.lines) EXPECT_EQ(Parse(l)["ok"], true) << l;
  // Held by value, since a reference would point into the temporary that Parse returns.
  const json prefs = Parse(r.lines.back())["prefs"];
  EXPECT_EQ(prefs["no_lives"], 2) << "the watched video paid one life: " << prefs.dump();
  EXPECT_EQ(prefs["no_launches"], 3) << "the splash, then resume and install each count a launch";
}

TEST(Smoke, BadCommandLineExitsWithUsage) {
  testsupport::TempDir dir;
  RunResult r = RunZentaro({"--size", "big"}, "", dir.path());
  // Code 2 comes from the program itself; a failed launch would give 127.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.lines.empty()) << "the complaint goes to standard error";
}

#endif  // ZENTARO_EXECUTABLE
