#include "base/random.h"

#include <gmock/gmock.h>

#include <set>

namespace Base {
namespace {

TEST(RandomTest, RepeatsForASeedAndCoversItsRange) {
    Random first(7);
    Random second(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int drawn = first.Range(-2, 2);
        EXPECT_EQ(second.Range(-2, 2), drawn);
        seen.insert(drawn);
    }
    EXPECT_THAT(seen, testing::ElementsAre(-2, -1, 0, 1));
    EXPECT_EQ(first.Range(5, 5), 5);
}

}  // namespace
}  // namespace Base
