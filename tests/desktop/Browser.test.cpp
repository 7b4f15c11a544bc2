// Tests of the checks on the addresses handed to the user's browser.
#include "desktop/Browser.h"

#include <gtest/gtest.h>

#include "desktop/Achievements.h"
#include "desktop/LogFilter.h"

TEST(Browser, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/zentaro", true},
      {"http://127.0.0.1:8080/list.txt", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"https://-n", false},  // would read as an option of the launcher
      {"https://a b", false},
      {"https://a\nb", false},
      {"HTTPS://upper.case", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::IsBrowsableAddress(c.address), c.opened) << c.address;
  // The opener has to refuse by itself, so a caller that forgets to ask IsBrowsableAddress first
  // still starts nothing.
  EXPECT_FALSE(desktop::OpenInBrowser("file:///etc/passwd"));
}

TEST(Browser, StorePagesOnlyForWellFormedAppIds) {
  EXPECT_NE(desktop::StorePageAddress("kestu.tilebloom").find("id=kestu.tilebloom"), std::string::npos);
  EXPECT_TRUE(desktop::IsBrowsableAddress(desktop::StorePageAddress("kestu.tilebloom")));
  // An empty result means refused. An id such as "a&b=c" would otherwise add a second query
  // parameter, and "#x" would cut the id short.
  for (const char* id : {"", "a&b=c", "a b", "../x", "kestu.zentaro#x"})
    EXPECT_EQ(desktop::StorePageAddress(id), "") << id;
}

TEST(Achievements, MilestonesReachedByEachKind) {
  using List = std::vector<std::string>;
  EXPECT_EQ(desktop::AchievementsReached(1, 0), List{});
  EXPECT_EQ(desktop::AchievementsReached(1, 1), List{"First picture painted"});
  // A count returns every milestone at or below it in rising order, so 12 gives those for 1 and
  // 10. The outer parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(desktop::AchievementsReached(1, 12), (List{"First picture painted", "10 pictures painted"}));
  EXPECT_EQ(desktop::AchievementsReached(2, 25), (List{"First hint used", "25 hints used"}));
  EXPECT_EQ(desktop::AchievementsReached(3, 7).size(), 2u);
  // For kind 4 the number names one picture instead of counting, so 3 gives a single entry and not
  // three.
  EXPECT_EQ(desktop::AchievementsReached(4, 3), List{"Mystery picture 3 solved"});
  EXPECT_EQ(desktop::AchievementsReached(4, 0), List{});
  EXPECT_EQ(desktop::AchievementsReached(9, 100), List{});
}

TEST(LogFilter, TracesHiddenWarningsShown) {
  struct Case {
    const char* line;
    bool trace;
  };
  // The same openings, "host: " and "cp1 icon", occur on both sides, so a prefix alone cannot
  // decide. Lines that report a failure must not count as trace.
  const Case cases[] = {
      {"host: CheckAppInstalled [\"kestu.tilebloom\"]", true},
      {"host: ScheduleNotification [3,604800,\"\"]", true},
      {"size = 540.000000 x 960.000000", true},
      {"loaded 400 2", true},
      {"cp1 Pct = 100 100 30", true},
      {"cp1 icon tilebloom 256 x 256", true},
      {"cp1 icon tilebloom not decoded", false},
      {"cp1 icon tilebloom dropped: 4097 x 12", false},
      {"host: upload of /tmp/x.png: no such file", false},
      {"host: ShowMoreApps of kestu/zentaro/AdManager.ShowMoreApps failed: x", false},
      {"settings: /home/a/.local/share/zentaro/settings.db", false},
      {"PicOrder ignored: 9,9", false},
      {"cp1 bad colour 'zz' 3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::IsTraceLine(c.line), c.trace) << c.line;
}
