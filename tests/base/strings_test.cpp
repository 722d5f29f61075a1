#include "base/strings.h"

#include <gmock/gmock.h>

namespace Base {
namespace {

using testing::ElementsAre;

TEST(StringsTest, SplitsReplacesAndTrims) {
    EXPECT_THAT(Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(Split("::a::::b::", "::", EmptyPieces::Drop), ElementsAre("a", "b"));
    EXPECT_EQ(Replace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Trim(" \t\n"), "");
    EXPECT_EQ(ToLower("灯AZ["), "灯az[");
}

TEST(StringsTest, ParsesOnlyWholeNumbersInRange) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseUInt("fF", 16), 255u);
    EXPECT_EQ(ParseFloat("-1.5e1"), -15.0f);
    for (const char* text : {"", "+", "+-1", "1x", "1.0", "2147483648"}) {
        EXPECT_FALSE(ParseInt(text)) << text;
    }
}

}  // namespace
}  // namespace Base
