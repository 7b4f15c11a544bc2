// Tests of the automation protocol against a fake game: parsing, checks, life cycle, answers.
#include "desktop/Automation.h"

#include <gtest/gtest.h>

#include "base/WallClock.h"
#include "engine/Log.h"

using desktop::Automation;
using desktop::DesktopHost;
using desktop::GameCallbacks;
using desktop::SettingsStore;
using desktop::TouchPhase;
using nlohmann::json;

namespace {

// Stands in for the game: it writes each input, frame and life cycle call as text into one list,
// so tests can compare both what arrived and in which order. Its public fields let a test choose
// the start result and the ended state.
class FakeDriver : public desktop::GameDriver {
 public:
  // An empty text means success. The event is recorded even when the start is set to fail.
  std::string start() override {
    events.push_back("start");
    return startError;
  }
  void frame(double dt) override {
    ++frames;
    lastDt = dt;
    events.push_back("frame");
  }
  void touch(TouchPhase phase, float x, float y) override {
    // Indexed by the numeric value of TouchPhase, so the order of the names must match the order
    // of the enumerators.
    static const char* names[] = {"began", "moved", "ended", "cancelled"};
    // Coordinates are cut to whole numbers for the list: 12.5 is recorded as 12.
    events.push_back(std::string("touch ") + names[static_cast<int>(phase)] + " " + std::to_string(int(x)) +
                     "," + std::to_string(int(y)));
  }
  void backKey() override { events.push_back("back"); }
  void enterBackground() override { events.push_back("background"); }
  void enterForeground() override { events.push_back("foreground"); }
  json sceneTree() override { return json{{"type", "Scene"}, {"children", json::array()}}; }
  // Writes no file; only the path "/bad" yields an error text, and an empty text means success.
  std::string screenshot(const std::string& path) override {
    events.push_back("screenshot " + path);
    return path == "/bad" ? "cannot write /bad" : "";
  }
  desktop::FrameStats stats() override { return {static_cast<uint64_t>(frames), 3, 0.5, 1.5}; }
  bool ended() const override { return gameEnded; }

  std::string startError;
  bool gameEnded = false;
  long long frames = 0;
  double lastDt = 0;
  std::vector<std::string> events;
};

class AutomationTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, not of this list. automation is declared
  // last, so the driver, host, logs and fired list it works with exist before it and are destroyed
  // after it.
  AutomationTest() : store(":memory:"), host(store, {}), automation(driver, host, callbacks(), &logs) {}
  // The clock is shared by the whole process, and several tests set or step it.
  ~AutomationTest() override { WallClock::UseRealTime(); }

  // Each callback adds a line to fired, which lets a test see that the call arrived and with which
  // arguments.
  GameCallbacks callbacks() {
    GameCallbacks c;
    c.onResume = [this] { fired.push_back("resume"); };
    c.facebookCallback = [this](const std::string& r) { fired.push_back("facebook " + r); };
    c.postNotification = [this](const std::string& n, const std::string& t, bool m) {
      fired.push_back("post " + n + " " + t + (m ? " main" : " here"));
    };
    return c;  // install and video left out: "not available"
  }

  // Every request made through ok() and error() passes here, so the basic form of an answer is
  // checked each time: one line without a line break, valid JSON, and an "ok" field.
  json send(const std::string& line) {
    std::string answer = automation.handleLine(line);
    EXPECT_EQ(answer.find('\n'), std::string::npos);
    // The last argument turns exceptions off: bad text gives a discarded value, which the next
    // check reports together with the answer.
    json j = json::parse(answer, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << answer;
    EXPECT_TRUE(j.contains("ok")) << answer;
    return j;
  }
  json ok(const std::string& line) {
    json j = send(line);
    EXPECT_EQ(j["ok"], true) << line << " -> " << j.dump();
    return j;
  }
  // Gives an empty string when the answer has no "error" field, so a comparison with an expected
  // text then fails.
  std::string error(const std::string& line) {
    json j = send(line);
    EXPECT_EQ(j["ok"], false) << line << " -> " << j.dump();
    return j.value("error", "");
  }

  desktop::LogCollector logs;
  FakeDriver driver;
  SettingsStore store;
  DesktopHost host;
  std::vector<std::string> fired;
  Automation automation;
};

}  // namespace

TEST_F(AutomationTest, BadLinesGetAnErrorAndTheSessionGoesOn) {
  struct Case {
    const char* line;
    const char* errorPart;
  };
  // The table goes from text that is no JSON, through JSON that is no object and objects without a
  // usable "cmd", to well-formed commands that need a running game.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"cmd\":\"start\"", "not valid JSON"},
      {"not json at all", "not valid JSON"},
      {"[1,2]", "a JSON object"},
      {"\"start\"", "a JSON object"},
      {"{}", "missing \"cmd\""},
      {"{\"cmd\":5}", "missing \"cmd\""},
      {"{\"cmd\":\"fly\"}", "unknown command 'fly'"},
      {"{\"cmd\":\"step\",\"seconds\":1}", "not started"},
      {"{\"cmd\":\"scene\"}", "not started"},
      {"{\"cmd\":\"callback\",\"name\":\"CPlusOnResume\"}", "not started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(error(c.line).find(c.errorPart), std::string::npos);
  }
  // None of the refused lines may have reached the game, not even the unfinished start request.
  EXPECT_TRUE(driver.events.empty());
  ok(R"({"cmd":"start"})");
  // A second start is refused while the game runs, yet the step after it still works.
  EXPECT_NE(error(R"({"cmd":"start"})").find("already running"), std::string::npos);
  ok(R"({"cmd":"step","seconds":0.1})");
}

TEST_F(AutomationTest, BeforeStartOnlyStorePreparationIsAccepted) {
  ok(R"({"cmd":"setpref","key":"LevelNo","value":5})");
  ok(R"({"cmd":"prefs"})");
  ok(R"({"cmd":"clock","set":1700000000})");
  ok(R"({"cmd":"hostconfig","storage":false})");
  // These commands need a running game, so each must answer with an error and leave the driver
  // untouched.
  for (const char* cmd : {"step", "touch", "tap", "back", "pause", "resume", "scene", "host", "log",
                          "callback", "screenshot", "stats"}) {
    SCOPED_TRACE(cmd);
    error(std::string("{\"cmd\":\"") + cmd + "\"}");
  }
  EXPECT_TRUE(driver.events.empty());
  // Quitting needs no running game.
  ok(R"({"cmd":"quit"})");
  EXPECT_TRUE(automation.quitRequested());
}

TEST_F(AutomationTest, FailedStartCanBeRetried) {
  driver.startError = "no assets";
  EXPECT_EQ(error(R"({"cmd":"start"})"), "start: no assets");
  // Were a failed start counted as started, the retry below would be refused as already running.
  EXPECT_FALSE(automation.started());
  driver.startError.clear();
  ok(R"({"cmd":"start"})");
}

TEST_F(AutomationTest, StepRunsWholeFramesAndMovesTheWallClock) {
  ok(R"({"cmd":"clock","set":1000})");
  ok(R"({"cmd":"start"})");
  struct Case {
    double seconds;
    long long frames;
  };
  // Frames last 1/60 s. A positive time runs at least one: 0.01 s is 0.6 of a frame and 0.0001 s
  // is 0.006, and both give 1. Only zero gives none.
  const Case cases[] = {{0.0, 0}, {1.0 / 60, 1}, {0.01, 1}, {0.5, 30}, {0.1, 6}, {1.0, 60}, {0.0001, 1}};
  long long total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    json a = ok(json{{"cmd", "step"}, {"seconds", c.seconds}}.dump());
    total += c.frames;
    EXPECT_EQ(a["frames"], c.frames);
    EXPECT_EQ(a["total_frames"], total);
    // Time is counted in frames run, not in seconds asked for: the cases ask for about 1.627 s but
    // run 99 frames, which is 1.65 s.
    EXPECT_NEAR(a["time"].get<double>(), total / 60.0, 1e-9);
  }
  EXPECT_EQ(driver.frames, total);
  EXPECT_DOUBLE_EQ(driver.lastDt, 1.0 / 60);
  // A step of zero runs no frame but still reports "ended", so the state can be asked for without
  // moving the game on.
  EXPECT_EQ(ok(R"({"cmd":"step","seconds":0})")["ended"], false);
  driver.gameEnded = true;
  EXPECT_EQ(ok(R"({"cmd":"step","seconds":0})")["ended"], true);
  EXPECT_EQ(ok(R"({"cmd":"stats"})")["ended"], true);
  // The wall clock moves with the frames: from 1000 to 1001.65 after 99 of them.
  EXPECT_NEAR(WallClock::NowPrecise(), 1000 + total / 60.0, 1e-6);

  // Missing, not a number, negative, and too long for one request. The frame count below shows
  // that none of them ran even a part.
  for (const char* bad : {R"({"cmd":"step"})", R"({"cmd":"step","seconds":"1"})",
                          R"({"cmd":"step","seconds":-1})", R"({"cmd":"step","seconds":99999})"})
    error(bad);
  EXPECT_EQ(driver.frames, total);
}

TEST_F(AutomationTest, InputCommandsReachTheDriverInOrder) {
  ok(R"({"cmd":"start"})");
  // Drops the "start" event so that the list below holds input only.
  driver.events.clear();
  ok(R"({"cmd":"touch","phase":"began","x":10,"y":20})");
  ok(R"({"cmd":"touch","phase":"moved","x":12.5,"y":21})");
  ok(R"({"cmd":"touch","phase":"cancelled","x":12,"y":21})");
  // One tap request becomes three driver calls: began and ended at the same point, then a frame.
  ok(R"({"cmd":"tap","x":540,"y":300})");
  ok(R"({"cmd":"back"})");
  ok(R"({"cmd":"pause"})");
  ok(R"({"cmd":"resume"})");
  std::vector<std::string> want = {"touch began 10,20",
                                   "touch moved 12,21",
                                   "touch cancelled 12,21",
                                   "touch began 540,300",
                                   "touch ended 540,300",
                                   "frame",
                                   "back",
                                   "background",
                                   "foreground"};
  EXPECT_EQ(driver.events, want);

  // The error names the accepted phases.
  EXPECT_NE(error(R"({"cmd":"touch","phase":"pressed","x":1,"y":1})").find("began, moved"),
            std::string::npos);
  error(R"({"cmd":"touch","phase":"began","x":"1","y":1})");
  error(R"({"cmd":"tap","x":1})");
  // A refused request sends nothing at all; the tap without "y" must not leave a touch that began
  // and never ended.
  EXPECT_EQ(driver.events.size(), want.size());
}

TEST_F(AutomationTest, SetprefKindFollowsTheJsonTypeAndPrefsListsThem) {
  ok(R"({"cmd":"setpref","key":"PicNo","value":"57"})");
  ok(R"({"cmd":"setpref","key":"LevelNo","value":6})");
  // The lowest 32-bit value is still accepted; 2147483648, one above the highest, is among the
  // refused ones below.
  ok(R"({"cmd":"setpref","key":"Neg","value":-2147483648})");
  ok(R"({"cmd":"setpref","key":"play_sfx","value":false})");
  EXPECT_EQ(store.get("LevelNo")->kind, desktop::SettingKind::Int);
  EXPECT_EQ(store.get("play_sfx")->kind, desktop::SettingKind::Bool);
  json a = ok(R"({"cmd":"prefs"})");
  // The types survive the round trip: "57" stays a string although it looks like a number, and
  // false does not turn into 0.
  EXPECT_EQ(a["prefs"], json::parse(R"({"PicNo":"57","LevelNo":6,"Neg":-2147483648,"play_sfx":false})"));

  // Fractions, null and arrays have no matching kind. The last value is 2^64 - 1, which would
  // become -1 if it were narrowed without a range check.
  for (const char* bad :
       {R"({"cmd":"setpref","key":"x","value":1.5})", R"({"cmd":"setpref","key":"x","value":null})",
        R"({"cmd":"setpref","key":"x","value":[1]})", R"({"cmd":"setpref","key":"x"})",
        R"({"cmd":"setpref","value":1})", R"({"cmd":"setpref","key":"","value":1})",
        R"({"cmd":"setpref","key":"x","value":2147483648})",
        R"({"cmd":"setpref","key":"x","value":18446744073709551615})"})
    error(bad);
  // All the bad requests with a usable key name "x", so its absence shows that nothing was stored.
  EXPECT_FALSE(store.get("x"));
}

TEST_F(AutomationTest, CallbacksAreCheckedAndMissingOnesSaySo) {
  ok(R"({"cmd":"start"})");
  ok(R"({"cmd":"callback","name":"CPlusOnResume"})");
  // An empty argument list counts the same as none.
  ok(R"({"cmd":"callback","name":"CPlusOnResume","args":[]})");
  ok(R"({"cmd":"callback","name":"FacebookCallback","args":["Y"]})");
  // The third argument must be a real boolean; it arrives as the flag that the fixture prints as
  // "main" or "here".
  ok(R"({"cmd":"callback","name":"PostNotification","args":["AWS_Upload","a^b",true]})");
  EXPECT_EQ(fired, (std::vector<std::string>{"resume", "resume", "facebook Y", "post AWS_Upload a^b main"}));

  // The name is known but the fixture supplied no function for it, which must give an error
  // instead of a call to an empty std::function.
  EXPECT_EQ(error(R"({"cmd":"callback","name":"OnCompleteRewardedVideo"})"),
            "callback OnCompleteRewardedVideo: not available in this build");
  EXPECT_EQ(error(R"({"cmd":"callback","name":"CPlusOnInstall"})"),
            "callback CPlusOnInstall: not available in this build");
  // Both the number of arguments and their types are checked before the call, so the count of
  // fired callbacks stays at 4.
  for (const char* bad : {R"({"cmd":"callback"})", R"({"cmd":"callback","name":"Nope"})",
                          R"({"cmd":"callback","name":"FacebookCallback"})",
                          R"({"cmd":"callback","name":"FacebookCallback","args":[1]})",
                          R"({"cmd":"callback","name":"FacebookCallback","args":"Y"})",
                          R"({"cmd":"callback","name":"CPlusOnResume","args":[1]})",
                          R"({"cmd":"callback","name":"PostNotification","args":["a","b"]})",
                          R"({"cmd":"callback","name":"PostNotification","args":["a","b",1]})"})
    error(bad);
  EXPECT_EQ(fired.size(), 4u);
}

TEST_F(AutomationTest, HostconfigIsCheckedWholeBeforeItChangesAnything) {
  // Without any field the command changes nothing and reads out the current settings.
  json a = ok(R"({"cmd":"hostconfig"})");
  EXPECT_EQ(a["hostconfig"],
            json::parse(R"({"installed":[],"storage":true,"upload":"ok","autocomplete":true})"));
  // Fields left out keep their value: "storage" is not named here and is still true at the end.
  a = ok(R"({"cmd":"hostconfig","installed":["a.b"],"upload":"fail","autocomplete":false})");
  EXPECT_EQ(a["hostconfig"]["upload"], "fail");
  EXPECT_EQ(host.config().installed, std::vector<std::string>{"a.b"});
  EXPECT_FALSE(host.config().uploadOk);
  EXPECT_FALSE(host.config().autocomplete);

  // The first two requests pair a valid "storage":false with a bad field. Applying fields one by
  // one as they are read could leave storage switched off.
  for (const char* bad : {R"({"cmd":"hostconfig","storage":false,"upload":"maybe"})",
                          R"({"cmd":"hostconfig","storage":false,"installed":["x",3]})",
                          R"({"cmd":"hostconfig","storage":"no"})", R"({"cmd":"hostconfig","installed":"x"})",
                          R"({"cmd":"hostconfig","autocomplete":1})"})
    error(bad);
  EXPECT_TRUE(host.config().storage);  // none of the bad requests applied a part
  EXPECT_EQ(host.config().installed, std::vector<std::string>{"a.b"});
}

TEST_F(AutomationTest, ClockSetAndAdvance) {
  json a = ok(R"({"cmd":"clock","set":1700000000})");
  EXPECT_DOUBLE_EQ(a["clock"].get<double>(), 1700000000.0);
  // "advance" is relative to the clock as it stands, "set" is absolute.
  a = ok(R"({"cmd":"clock","advance":2000})");
  EXPECT_DOUBLE_EQ(a["clock"].get<double>(), 1700002000.0);
  EXPECT_EQ(WallClock::Now(), 1700002000);
  // Exactly one of "set" and "advance" must be given, as a number; neither, both, a negative time
  // or a string is refused.
  for (const char* bad : {R"({"cmd":"clock"})", R"({"cmd":"clock","set":1,"advance":1})",
                          R"({"cmd":"clock","set":-5})", R"({"cmd":"clock","advance":"1"})"})
    error(bad);
  EXPECT_EQ(WallClock::Now(), 1700002000);
}

// 1970 to the end of the year 9999: outside that a time means nothing (1e300 was undefined behaviour).
TEST_F(AutomationTest, ClockStaysBetween1970AndTheYear9999) {
  // The last second of the year 9999, in UTC, is itself allowed; one more second is not.
  ok(R"({"cmd":"clock","set":253402300799})");
  EXPECT_EQ(WallClock::Now(), 253402300799);
  EXPECT_NE(error(R"({"cmd":"clock","advance":1})").find("the end of the year 9999"), std::string::npos);
  ok(R"({"cmd":"clock","set":0})");
  EXPECT_NE(error(R"({"cmd":"clock","advance":-1})").find("between 1970"), std::string::npos);
  ok(R"({"cmd":"clock","set":1700000000})");
  // For "advance" the resulting time is what counts: -1700000001 would end at -1 and is refused,
  // while -1700000000 below ends exactly at 0 and is accepted.
  for (const char* bad : {R"({"cmd":"clock","set":1e300})", R"({"cmd":"clock","set":253402300800})",
                          R"({"cmd":"clock","advance":1e300})", R"({"cmd":"clock","advance":-1e300})",
                          R"({"cmd":"clock","advance":-1700000001})"})
    error(bad);
  EXPECT_EQ(WallClock::Now(), 1700000000);
  ok(R"({"cmd":"clock","advance":-1700000000})");
  EXPECT_EQ(WallClock::Now(), 0);
}

// A NUL inside a key, a value or a path would be cut short on its way to the store or the file
// system: the request is refused instead, and nothing is written.
TEST_F(AutomationTest, TextsHoldingNulAreRefused) {
  ok(R"({"cmd":"start"})");
  driver.events.clear();
  struct Case {
    const char* line;
    const char* errorText;
  };
  // The raw strings hold the escape as plain characters, so the line itself has no NUL and reaches
  // the parser whole; the NUL appears only once the JSON is decoded.
  const Case cases[] = {
      {R"({"cmd":"setpref","key":"Pic\u0000No","value":"5"})",
       "setpref: \"key\" must not hold a NUL character"},
      {R"({"cmd":"setpref","key":"PicNo","value":"5\u00007"})",
       "setpref: \"value\" must not hold a NUL character"},
      {R"({"cmd":"screenshot","path":"/tmp/a.png\u0000.txt"})",
       "screenshot: \"path\" must not hold a NUL character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(error(c.line), c.errorText);
  }
  EXPECT_TRUE(store.all().empty());
  EXPECT_TRUE(driver.events.empty());
}

TEST_F(AutomationTest, HostJournalAndLogAreGivenOnceEach) {
  ok(R"({"cmd":"start"})");
  host.ScheduleNotification(6, 176400, "RED");
  // Writing a preference is not journalled: only the notification shows up in the calls below.
  host.SetPrefInt("LevelNo", 2);
  json a = ok(R"({"cmd":"host"})");
  EXPECT_EQ(a["calls"], json::parse(R"([{"call":"ScheduleNotification","args":[6,176400,"RED"]}])"));
  // Reading the journal empties it, so a second request gets an empty list and not the same calls
  // again.
  EXPECT_EQ(ok(R"({"cmd":"host"})")["calls"], json::array());

  // Throws away whatever was logged up to here, so that the exact comparison below sees only the
  // two lines of this test.
  logs.take();
  engine::log("first %d", 1);
  engine::log("second");
  EXPECT_EQ(ok(R"({"cmd":"log"})")["lines"], json::array({"first 1", "second"}));
  EXPECT_EQ(ok(R"({"cmd":"log"})")["lines"], json::array());
}

TEST_F(AutomationTest, ReadOutsAndQuit) {
  ok(R"({"cmd":"start"})");
  json scene = ok(R"({"cmd":"scene"})");
  EXPECT_EQ(scene["scene"]["type"], "Scene");
  EXPECT_EQ(ok(R"({"cmd":"screenshot","path":"/tmp/x.png"})")["path"], "/tmp/x.png");
  // The driver's error text is passed on with the command name in front.
  EXPECT_EQ(error(R"({"cmd":"screenshot","path":"/bad"})"), "screenshot: cannot write /bad");
  error(R"({"cmd":"screenshot"})");
  error(R"({"cmd":"screenshot","path":""})");
  json stats = ok(R"({"cmd":"stats"})");
  for (const char* field : {"frames", "drawn", "update_ms", "draw_ms", "rss_kb"})
    EXPECT_TRUE(stats[field].is_number()) << field;
  // FakeDriver's stats have no memory figure, so this one is measured elsewhere and can only be
  // checked for being positive.
  EXPECT_GT(stats["rss_kb"].get<long>(), 0);
  EXPECT_FALSE(automation.quitRequested());
  ok(R"({"cmd":"quit"})");
  // Quit only raises a flag; ending the session is left to whoever reads it.
  EXPECT_TRUE(automation.quitRequested());
}

TEST_F(AutomationTest, TextThatIsNotUtf8StillGivesOneJsonLine) {
  // The bytes 0xFF and 0xFE never occur in valid UTF-8, and by default the JSON library throws
  // when it has to write such a string.
  store.setString("raw", std::string("bad \xff\xfe bytes"));
  std::string answer = automation.handleLine(R"({"cmd":"prefs"})");
  json j = json::parse(answer, nullptr, false);
  // Stops the test here on failure, because a discarded value cannot be indexed by the next line.
  ASSERT_FALSE(j.is_discarded()) << answer;
  // Only the type is checked; how the bad bytes are shown in the answer is left open.
  EXPECT_TRUE(j["prefs"]["raw"].is_string());
}
