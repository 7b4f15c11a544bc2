// The desktop host's achievement milestones for each kind of progress the game reports.
#include "desktop/Achievements.h"

#include <array>

namespace desktop {
namespace {

// Answers a progress report, given as a kind and a count, with the names of all the milestones
// that count has reached, not just the newest one. Kinds 1 to 3 are looked up in a fixed table,
// while a mystery picture's name is built from its number.
struct Milestone {
  int kind;
  int count;
  const char* name;
};

constexpr std::array<Milestone, 14> kMilestones{{
    {1, 1, "First picture painted"},
    {1, 10, "10 pictures painted"},
    {1, 50, "50 pictures painted"},
    {1, 100, "100 pictures painted"},
    {1, 250, "250 pictures painted"},
    {1, 500, "500 pictures painted"},
    {1, 1000, "1000 pictures painted"},
    {2, 1, "First hint used"},
    {2, 25, "25 hints used"},
    {2, 100, "100 hints used"},
    {3, 1, "First daily challenge solved"},
    {3, 7, "7 daily challenges solved"},
    {3, 30, "30 daily challenges solved"},
    {3, 100, "100 daily challenges solved"},
}};

constexpr int kMysteryKind = 4;

}  // namespace

std::vector<std::string> AchievementsReached(int kind, int count) {
  std::vector<std::string> out;
  if (kind == kMysteryKind) {
    if (count > 0) out.push_back("Mystery picture " + std::to_string(count) + " solved");
    return out;
  }
  // No early exit: kind 1 with count 50 gives the entries for 1, 10 and 50.
  for (const Milestone& m : kMilestones)
    if (m.kind == kind && count >= m.count) out.emplace_back(m.name);
  return out;
}

}  // namespace desktop
