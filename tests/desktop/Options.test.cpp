// Tests of the command-line parser of the executable.
#include "desktop/Options.h"

#include <gtest/gtest.h>

using desktop::ParseOptions;

namespace {
// Puts the program name in front, as in a real argument list, and passes fixed defaults that the
// tests can recognise. The arguments are taken by value, so the insertion leaves a caller's table
// unchanged.
desktop::ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zentaro");
  return ParseOptions(args, "/assets", "/data/settings.db", "1.0.0");
}
}  // namespace

TEST(Options, DefaultsDependOnTheMode) {
  auto r = Parse({});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.assets, "/assets");
  EXPECT_EQ(r.options.store, "/data/settings.db");
  EXPECT_EQ(r.options.versionName, "1.0.0");
  EXPECT_FLOAT_EQ(r.options.deviceSize, 5.0f);
  EXPECT_FLOAT_EQ(r.options.density, 1.0f);
  // Without --size a windowed run gets 540 x 960, while a headless one gets 1080 x 1920, twice
  // that each way.
  EXPECT_EQ(r.options.windowWidth(), 540);
  EXPECT_EQ(r.options.windowHeight(), 960);
  EXPECT_FALSE(r.options.seed);
  EXPECT_FALSE(r.options.clock);

  auto h = Parse({"--headless", "--automation"});
  EXPECT_EQ(h.options.windowWidth(), 1080);
  EXPECT_EQ(h.options.windowHeight(), 1920);
  auto d = Parse({"--demo"});
  // --demo alone turns on headless and picks its own output folder.
  EXPECT_TRUE(d.options.headless);
  EXPECT_EQ(d.options.out, "demo-out");
}

TEST(Options, EveryOptionIsRead) {
  // The values differ from the defaults, so an ignored option shows up. "-42" begins with a dash
  // and must still be read as the value of --seed, not as another option.
  auto r = Parse({"--assets",       "A",
                  "--store",        ":memory:",
                  "--size",         "720x1280",
                  "--device-size",  "8",
                  "--density",      "2.5",
                  "--version-name", "2.0 beta",
                  "--main-folder",  "/tmp/m",
                  "--seed",         "-42",
                  "--clock",        "1700000000.5",
                  "--promo-url",    "file:///p.txt",
                  "--out",          "shots",
                  "--automation"});
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_EQ(o.assets, "A");
  EXPECT_EQ(o.store, ":memory:");
  EXPECT_EQ(o.windowWidth(), 720);
  EXPECT_EQ(o.windowHeight(), 1280);
  EXPECT_FLOAT_EQ(o.deviceSize, 8.0f);
  EXPECT_FLOAT_EQ(o.density, 2.5f);
  EXPECT_EQ(o.versionName, "2.0 beta");
  EXPECT_EQ(o.mainFolder, "/tmp/m");
  EXPECT_EQ(o.seed, -42);
  EXPECT_DOUBLE_EQ(*o.clock, 1700000000.5);
  EXPECT_EQ(o.promoUrl, "file:///p.txt");
  EXPECT_EQ(o.out, "shots");
  EXPECT_TRUE(o.automation);
  EXPECT_TRUE(o.headless);  // automation always runs headless
}

TEST(Options, BadValuesAreRefusedWithTheirOption) {
  struct Case {
    std::vector<std::string> args;
    const char* errorPart;
  };
  // Several rows are forms that the C number functions would accept: a leading blank, hexadecimal,
  // "nan" and "inf". "1e39" fits a double but exceeds the largest float, about 3.4e38, and "1e400"
  // exceeds a double as well. A missing value and an empty one are both refused.
  const Case cases[] = {
      {{"--size", "1080"}, "--size"},
      {{"--size", "0x100"}, "--size"},
      {{"--size", "10x-5"}, "--size"},
      {{"--size", "axb"}, "--size"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--seed", ""}, "--seed"},
      {{"--clock", "soon"}, "--clock"},
      {{"--clock", "-1"}, "--clock"},
      {{"--density", "0"}, "--density"},
      {{"--device-size", "nan"}, "--device-size"},
      {{"--store"}, "--store needs a value"},
      {{"--store", ""}, "--store"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--assets"}, "--assets needs a value"},
      {{"--clock", "1e300"}, "the end of the year 9999"},
      {{"--clock", "253402300800"}, "--clock"},
      {{"--density", " 2"}, "--density"},
      {{"--density", "2 "}, "--density"},
      {{"--density", "0x10"}, "--density"},
      {{"--density", "+-1"}, "--density"},
      {{"--density", "1e39"}, "--density"},
      {{"--clock", "1e400"}, "--clock"},
      {{"--density", "2,5"}, "--density"},
      {{"--density", "inf"}, "--density"},
  };
  for (const Case& c : cases) {
    // Rows such as {"--store"} have no second element, so the size is checked before args[1] is
    // read.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    auto r = Parse(c.args);
    // Looks for a part of the message only, so its wording may change as long as it still names
    // the option or the limit.
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

TEST(Options, ClockRunsFrom1970ToTheEndOfTheYear9999) {
  // Both ends are inclusive. 253402300799 is the last second of the year 9999 in UTC; one second
  // more is among the refused values above.
  for (const char* t : {"0", "253402300799"}) {
    SCOPED_TRACE(t);
    auto r = Parse({"--clock", t});
    EXPECT_EQ(r.error, "");
    // The clock is dereferenced next, so an unset one has to end the test here.
    ASSERT_TRUE(r.options.clock);
    EXPECT_DOUBLE_EQ(*r.options.clock, std::stod(t));
  }
}

TEST(Options, DecimalFormsOfTheNumberOptions) {
  struct Case {
    const char* text;
    float value;
  };
  // A sign, a missing digit on either side of the point and an exponent in either case are
  // allowed: "2.5E-1" gives 0.25.
  const Case cases[] = {{"2", 2.0f},  {"+2.5", 2.5f}, {".5", 0.5f},
                        {"3.", 3.0f}, {"1e1", 10.0f}, {"2.5E-1", 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same text goes to both options, so they must accept the same number forms.
    auto r = Parse({"--density", c.text, "--device-size", c.text});
    ASSERT_EQ(r.error, "");
    EXPECT_FLOAT_EQ(r.options.density, c.value);
    EXPECT_FLOAT_EQ(r.options.deviceSize, c.value);
  }
}

TEST(Options, FirstRunSwitches) {
  auto r =
      desktop::ParseOptions({"zentaro", "--verbose", "--no-browser", "--reset", "--stats"}, "a", "s", "1");
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.verbose);
  EXPECT_TRUE(r.options.noBrowser);
  EXPECT_TRUE(r.options.reset);
  EXPECT_TRUE(r.options.stats);
  // A run without switches must leave all four off; any one being true makes the whole expression
  // true and fails the check.
  auto plain = desktop::ParseOptions({"zentaro"}, "a", "s", "1");
  EXPECT_FALSE(plain.options.verbose || plain.options.noBrowser || plain.options.reset ||
               plain.options.stats);
}
