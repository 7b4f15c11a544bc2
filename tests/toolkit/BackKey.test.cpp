// Tests of the back-key steps.
#include "toolkit/BackKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BackKeyTest, FirstApplyingStepConsumesTheKey) {
  std::string trace;
  auto step = [&trace](char name, bool applies) {
    return [&trace, name, applies] {
      trace += name;
      return applies;
    };
  };
  // The null step is passed over, and c never runs because b has already returned true, so the
  // trace stops at "ab". Steps run in list order.
  EXPECT_TRUE(BackKey::Dispatch({step('a', false), nullptr, step('b', true), step('c', true)}));
  EXPECT_EQ(trace, "ab");
  trace.clear();
  EXPECT_FALSE(BackKey::Dispatch({step('a', false), step('b', false)}));
  EXPECT_EQ(trace, "ab");
}

}  // namespace
