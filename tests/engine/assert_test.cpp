// A broken invariant stops the test build loudly, naming the condition, the reason and the place.
#include <engine/assert.h>

#include <gtest/gtest.h>

namespace {

int checkedAt(const int (&table)[3], int i) {
    MG_ASSERT(i >= 0 && i < 3, "an index inside its table");
    return table[i];
}

TEST(AssertDeathTest, ABrokenInvariantAbortsWithTheConditionItsReasonAndThePlace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int table[3] = {4, 5, 6};
    EXPECT_EQ(checkedAt(table, 2), 6);
    EXPECT_DEATH(checkedAt(table, 3), "assertion failed: i >= 0 && i < 3 \\(an index inside its table\\) at .*assert_test.cpp");
}

}  // namespace
