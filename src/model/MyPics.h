// MyPics: one puzzle record of the catalogue, and the two process-wide lists of records.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/RgbColor.h"

class MyPics {
 public:
  MyPics(std::string id, int pool, std::string title, std::vector<RgbColor> answers,
         std::vector<RgbColor> decoys, std::vector<std::string> names);

  int m_pool;                       // 1..4 for puzzles chosen by pool
  std::string m_id;                 // names the picture assets; a special's identity in saved progress
  std::string m_title;              // caption under the solved picture
  std::vector<RgbColor> m_answers;  // answer k paints layer "pics/" + id + "_" + (k+1) + ".png"
  std::vector<RgbColor> m_decoys;
  std::vector<std::string> m_names;  // one colour name per answer, same order
  std::string m_deadlineText;        // specials only: the date shown in the event message
};

// Ordinary puzzles in file order: puzzle number n is AllPics[n - 1].
extern std::vector<std::unique_ptr<MyPics>> AllPics;
// Special puzzles whose date window was open at load time, in file order.
extern std::vector<std::unique_ptr<MyPics>> SpecialPics;

namespace ModelState {
// Empties both catalogue lists.
void Reset();
}  // namespace ModelState
