// Tests of the player's fixed percentage draw.
#include "promo/CrossPromo.h"

#include "support/ProgressFixture.h"

using namespace progresstest;

namespace {

// Checks that KestuUtil::CheckPcts draws PctUser from 0 to 100 once, stores it, keeps it at later
// starts, and draws again only when the stored value is out of range.
class Pcts : public ProgressTest {};

TEST_F(Pcts, FirstStartDrawsOnceAndKeepsIt) {
  do_srand48(7);
  int expected = RandomIndex(101);
  // The same seed again makes CheckPcts draw the number computed above.
  do_srand48(7);
  KestuUtil::CheckPcts();
  EXPECT_EQ(PctUser, expected);
  EXPECT_EQ(host().m_ints["PctUser"], expected);
  EXPECT_EQ(m_log, (std::vector<std::string>{"get new", "PctUser = " + std::to_string(expected)}));

  m_log.clear();
  host().ClearPrefWrites();
  do_srand48(8);
  KestuUtil::CheckPcts();
  EXPECT_EQ(PctUser, expected);
  EXPECT_TRUE(host().PrefWrites().empty());
  EXPECT_EQ(m_log, (std::vector<std::string>{"PctUser = " + std::to_string(expected)}));
}

TEST_F(Pcts, DrawsStayWithin0To100) {
  for (long seed = 0; seed < 300; ++seed) {
    // With the value still stored, CheckPcts would keep it and the new seed would go untested.
    host().m_ints.erase("PctUser");
    do_srand48(seed);
    KestuUtil::CheckPcts();
    ASSERT_GE(PctUser, 0);
    ASSERT_LE(PctUser, 100);
  }
}

TEST_F(Pcts, StoredValuesAtTheEndsAreKeptAndOthersRedrawn) {
  struct Case {
    int stored;
    bool kept;
  } cases[] = {{0, true}, {100, true}, {42, true}, {101, false}, {-2, false}, {5000, false}};
  for (const auto& c : cases) {
    host().m_ints["PctUser"] = c.stored;
    KestuUtil::CheckPcts();
    // A redrawn value is random, so for those cases only its range and its storage are checked.
    if (c.kept) {
      EXPECT_EQ(PctUser, c.stored);
    }
    EXPECT_GE(PctUser, 0) << c.stored;
    EXPECT_LE(PctUser, 100) << c.stored;
    EXPECT_EQ(host().m_ints["PctUser"], PctUser) << c.stored;
  }
}

}  // namespace
