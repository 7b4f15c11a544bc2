// Tests of the promotion list's rules without the network: parsing, the next game, and the saved
// records of games opened and paid for.
#include "promo/PromoTest.h"

using namespace promotest;

namespace {

// Feeds list texts and stored records straight into CrossPromo and checks what it makes of them.
// GetValidApps splits StrAllApps into lines, enters usable ones in AppLookup, keeps the games
// still worth promoting in AllApps, takes the version and percentages from the game's own line,
// and sets NextAppNo. Two stored records steer this: AppsShown holds the games already shown, and
// AppsClicked the games opened or paid for. Both are comma-separated text, which is why ids with
// separators are refused.
class PromoList : public PromoTest {
 protected:
  // Stands in for a finished download: the text goes into the global that GetValidApps reads.
  void Parse(const std::string& text) {
    StrAllApps = text;
    CrossPromo::GetValidApps();
  }
};

// One line each, parsed alone: whether it lands in AppLookup and in AllApps, and the log line.
TEST_F(PromoList, LinesOfTheList) {
  struct Case {
    const char* what;
    std::string line;
    std::string id;  // the key expected in AppLookup ("" when none)
    bool promoted;
    std::string log;  // a part of a log line expected ("" when none)
  };
  // A line needs six fields, and a final empty one does not count, so a line ending in "x|" has
  // five. Installed and paid games still enter AppLookup but are not promoted. Control characters
  // are logged as a question mark. The text after \x01 starts a new literal because b is a hex
  // digit and would otherwise join the escape.
  const Case cases[] = {
      {"a promoted game", "alpha|1.0|Alpha|kestu.alpha|x|y", "alpha", true, ""},
      {"extra fields", "alpha|1.0|Alpha|kestu.alpha|x|y|z|w|v|u", "alpha", true, ""},
      {"five fields", "alpha|1.0|Alpha|kestu.alpha|x", "", false, ""},
      {"a final empty field does not count", "alpha|1.0|Alpha|kestu.alpha|x|", "", false, ""},
      {"CRLF line end", "alpha|1.0|Alpha|kestu.alpha|x|y\r", "alpha", true, ""},
      {"empty id", "|1.0|Alpha|kestu.alpha|x|y", "", false, "cp1 skipped id "},
      {"comma in the id", "al,pha|1.0|A|kestu.a|x|y", "", false, "cp1 skipped id al,pha"},
      {"equals in the id", "al=pha|1.0|A|kestu.a|x|y", "", false, "cp1 skipped id al=pha"},
      {"slash in the id", "../../etc/passwd|1.0|A|kestu.a|x|y", "", false, "cp1 skipped id ../../etc/passwd"},
      {"backslash in the id", "a\\b|1.0|A|kestu.a|x|y", "", false, "cp1 skipped id a\\b"},
      {"two dots in the id", "a..b|1.0|A|kestu.a|x|y", "", false, "cp1 skipped id a..b"},
      {"control character in the id",
       std::string("a\x01"
                   "b|1.0|A|kestu.a|x|y"),
       "", false, "cp1 skipped id a?b"},
      {"tab in the id", "a\tb|1.0|A|kestu.a|x|y", "", false, "cp1 skipped id a?b"},
      {"installed game", "inst|1.0|I|kestu.inst|x|y", "inst", false, ""},
      {"game already paid", "paid|1.0|P|kestu.paid|x|y", "paid", false, ""},
      {"game opened, not paid", "opened|1.0|O|kestu.opened|x|y", "opened", true, ""},
      {"own line", "zentaro|3.0|Z|kestu.zentaro|x|y|1|2|3", "zentaro", false, "cp1 Pct = 1 2 3"},
  };
  host().m_installed = {"kestu.inst"};
  host().m_strings["AppsClicked"] = "opened=C,paid=E";
  for (const Case& c : cases) {
    // Parsing adds to AppLookup without emptying it, so ids from earlier cases would hide a line
    // that was refused.
    AppLookup.clear();
    m_log.clear();
    Parse(c.line + "\n");
    if (c.id.empty()) {
      EXPECT_TRUE(AppLookup.empty()) << c.what;
    } else {
      ASSERT_EQ(AppLookup.count(c.id), 1u) << c.what;
    }
    EXPECT_EQ(AppIds(), c.promoted ? std::vector<std::string>{c.id} : std::vector<std::string>{}) << c.what;
    // A single promoted game has index 0; -1 means there is none to show.
    EXPECT_EQ(NextAppNo, c.promoted ? 0 : -1) << c.what;
    if (!c.log.empty()) {
      EXPECT_EQ(m_log.countContaining(c.log), 1) << c.what;
    }
  }
}

TEST_F(PromoList, TheOwnLineCarriesVersionAndPercentages) {
  Parse(SampleList());
  EXPECT_EQ(VersionNameServer, "2.1.0");
  EXPECT_EQ(PctFacebook, 40);
  EXPECT_EQ(PctStore, 50);
  EXPECT_EQ(PctCrossPromo, 30);
  EXPECT_TRUE(m_log.has("cp1 Pct = 40 50 30"));
  EXPECT_EQ(AppIds(), (std::vector<std::string>{"tilebloom", "dotmeadow", "mosspath"}));
  EXPECT_EQ(AppLookup["zentaro"], "kestu.zentaro");
  EXPECT_EQ(AppLookup["mosspath"], "kestu.mosspath");
  // Index 1 is the second promoted game in list order; the own line takes no place in AllApps.
  const MyApp& app = AllApps[1];
  EXPECT_EQ(app.m_text1, "2.0.1");
  EXPECT_EQ(app.m_text2, "Dot Meadow");
  EXPECT_EQ(app.m_storeId, "kestu.dotmeadow");
  EXPECT_EQ(app.m_text4, "Connect the dots");
  EXPECT_EQ(app.m_text5, "Relaxing lines");
  EXPECT_FALSE(app.m_loaded);

  // Six fields: the version changes, the percentages stay.
  Parse("zentaro|2.2.0|Z|kestu.zentaro|x|y\n");
  EXPECT_EQ(VersionNameServer, "2.2.0");
  EXPECT_EQ(PctStore, 50);
  // No own line: both stay; AppLookup keeps what it had.
  Parse("alpha|1|A|kestu.alpha|x|y\n");
  EXPECT_EQ(VersionNameServer, "2.2.0");
  EXPECT_EQ(PctFacebook, 40);
  // The five are the own game, the three of the sample list and alpha; the later texts removed
  // none of them.
  EXPECT_EQ(AppLookup.size(), 5u);
  // Percentages that are no numbers read as 0 (offer hidden) and are logged.
  Parse("zentaro|2.3.0|Z|kestu.zentaro|x|y|lots|-|7\n");
  EXPECT_EQ(PctFacebook, 0);
  EXPECT_EQ(PctStore, 0);
  EXPECT_EQ(PctCrossPromo, 7);
  // Only "lots" and "-" are logged, since 7 is a number.
  EXPECT_EQ(m_log.countContaining("is not a number"), 2);
}

TEST_F(PromoList, OneBadLineLeavesTheRestOfTheListWorking) {
  Parse(
      "tilebloom|1|T|kestu.tilebloom|x|y\nbad/id|1|B|kestu.b|x|y\n\n\xff\xfe "
      "garbage\nmosspath|1|M|kestu.m|x|y");
  EXPECT_EQ(AppIds(), (std::vector<std::string>{"tilebloom", "mosspath"}));
  EXPECT_EQ(m_log.countContaining("cp1 skipped id"), 1);
  EXPECT_TRUE(m_log.has("cp1 list: left out 1 lines with fewer than 6 fields: line 4"));
  // Two usable lines are enough for the text to count as a list.
  EXPECT_EQ(m_log.countContaining("not a promotion list"), 0);
}

// A reply that is not a list at all (an error page, say) is said once, as such.
TEST_F(PromoList, AReplyInAnotherFormatIsSaidOnce) {
  Parse("<html>\n<body>Not found</body>\n</html>\n");
  EXPECT_TRUE(AllApps.empty());
  EXPECT_TRUE(m_log.has("cp1 list: left out 3 lines with fewer than 6 fields: line 1, 2, 3"));
  EXPECT_EQ(m_log.countContaining("cp1 list: no line of id|...|store id fields, not a promotion list"), 1);
}

TEST_F(PromoList, AHugeListIsReadUpToItsLimit) {
  std::string text;
  for (int i = 0; i < 5000; ++i)
    text += "g" + std::to_string(i) + "|1|G|kestu.g" + std::to_string(i) + "|x|y\n";
  Parse(text);
  EXPECT_EQ(AllApps.size(), 1000u);
  // The first 1000 lines are kept, g0 to g999, and the cut is logged once rather than for each
  // line dropped.
  EXPECT_EQ(AllApps.back().m_id, "g999");
  EXPECT_EQ(m_log.countContaining("cp1 list cut at 1000 lines"), 1);
}

TEST_F(PromoList, TheNextGameIsTheFirstNotYetShown) {
  struct Case {
    std::string shown;
    int next;
    std::string after;  // "AppsShown" afterwards
  };
  // An id counts as shown only as a whole entry closed by its comma, so "tilebloom" alone and
  // "xtilebloom," leave index 0. With mosspath and tilebloom shown, dotmeadow at index 1 is next.
  // Once all three are shown the record is emptied and the round begins again at 0.
  const Case cases[] = {
      {"", 0, ""},
      {"tilebloom,", 1, "tilebloom,"},
      {"tilebloom,dotmeadow,", 2, "tilebloom,dotmeadow,"},
      {"mosspath,tilebloom,", 1, "mosspath,tilebloom,"},
      {"tilebloom,dotmeadow,mosspath,", 0, ""},
      {"tilebloom", 0, "tilebloom"},              // without its comma: not counted
      {"xtilebloom,", 0, "xtilebloom,"},          // another id ending with this one
      {",,tilebloom,,=,", 1, ",,tilebloom,,=,"},  // garbage around a real entry
      {"dotmeadow,dotmeadow,", 0, "dotmeadow,dotmeadow,"},
  };
  Parse(SampleList());
  for (const Case& c : cases) {
    host().m_strings["AppsShown"] = c.shown;
    CrossPromo::GetNextAppNo();
    EXPECT_EQ(NextAppNo, c.next) << c.shown;
    EXPECT_EQ(host().m_strings["AppsShown"], c.after) << c.shown;
  }
  Parse("");
  // An empty text also clears the games of the list before it, and no index is left to show.
  EXPECT_EQ(NextAppNo, -1);
  EXPECT_TRUE(AllApps.empty());
}

TEST_F(PromoList, ClickedAndEarnedRecordsStayWellFormed) {
  struct Case {
    std::string stored;
    std::string id;
    bool clicked;
    std::string after;
  };
  // The record is rebuilt on each call: entries are sorted by id, and those without an id or with
  // a mark other than C or E are dropped. A click never turns E back into C, or a game could be
  // paid twice. In "c=C,a=C,a=E" the later a=E wins.
  const Case cases[] = {
      {"", "a", true, "a=C"},
      {"b=C", "a", true, "a=C,b=C"},
      {"a=C,b=C", "a", false, "a=E,b=C"},
      {"a=E", "a", true, "a=E"},                  // a paid game stays paid
      {"c=C,a=C,a=E", "b", true, "a=E,b=C,c=C"},  // a later duplicate wins
      {"garbage,,=C,x=Q,d=C", "a", false, "a=E,d=C"},
      {"e=C=C,f=", "a", true, "a=C"},
  };
  for (const Case& c : cases) {
    host().m_strings["AppsClicked"] = c.stored;
    CrossPromo::FlagAppClickedOrEarned(c.id, c.clicked);
    EXPECT_EQ(host().m_strings["AppsClicked"], c.after) << c.stored;
  }
  m_log.clear();
  host().m_strings["AppsClicked"] = "a=C";
  // Written as it stands, this id would split at its comma and damage the record, so it is refused
  // and the stored text stays as it was.
  CrossPromo::FlagAppClickedOrEarned("x,y=E", true);
  EXPECT_EQ(host().m_strings["AppsClicked"], "a=C");
  EXPECT_EQ(m_log.countContaining("cp1 not flagging id"), 1);
}

TEST_F(PromoList, EarnedIsAnEntryMarkedE) {
  // The id and the mark must both match exactly: "aa=E" is another game and "a=EE" is no valid
  // mark. Of two entries for the same id the last one decides.
  struct Case {
    std::string stored;
    bool earned;
  } cases[] = {{"", false},  {"a=E", true},   {"b=E,a=C", false}, {"a=C,a=E", true},
               {"a", false}, {"a=EE", false}, {"aa=E", false},    {",,a=E,,", true}};
  for (const Case& c : cases) {
    host().m_strings["AppsClicked"] = c.stored;
    EXPECT_EQ(CrossPromo::HasEarnedForApp("a"), c.earned) << c.stored;
  }
}

TEST_F(PromoList, LaunchingAGameRecordsTheClickAndOpensItsStorePage) {
  Parse(SampleList());
  // Calls made while parsing are dropped, so only those of the launch are compared.
  host().ClearCalls();
  CrossPromo::LaunchApp(AllApps[2]);
  EXPECT_EQ(host().m_strings["AppsClicked"], "mosspath=C");
  // The store page is opened by the store id, while the click is recorded under the list's own id.
  EXPECT_EQ(host().CallsNamed("GoToGooglePlayLink"),
            (std::vector<testsupport::HostCall>{{"GoToGooglePlayLink", {"kestu.mosspath"}}}));
}

TEST_F(PromoList, TheBundledListIsTheDefaultAddress) {
  CrossPromo::ResetList();
  const std::string url = CrossPromo::ListUrl();
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
  EXPECT_NE(url.find("/crosspromo/cross_android.txt"), std::string::npos) << url;
  // Unless set otherwise, icons come from the folder of the list: its address without the file
  // name.
  EXPECT_EQ(CrossPromo::IconBaseUrl(), url.substr(0, url.size() - std::string("cross_android.txt").size()));
  CrossPromo::SetListUrl("http://127.0.0.1:9/lists/cross_android.txt");
  // The icon folder follows a new list address until SetIconBaseUrl sets one of its own.
  EXPECT_EQ(CrossPromo::IconBaseUrl(), "http://127.0.0.1:9/lists/");
  CrossPromo::SetIconBaseUrl("http://127.0.0.1:9/icons/");
  EXPECT_EQ(CrossPromo::IconBaseUrl(), "http://127.0.0.1:9/icons/");
}

}  // namespace
