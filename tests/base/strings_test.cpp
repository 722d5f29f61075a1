#include "base/strings.h"

#include <gmock/gmock.h>

#include <set>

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

TEST(StringsTest, NamesInAnyCaseOfLettersAreEqualAndHashAlikeWhateverTheirLength) {
    // Besides letters, characters that differ by the bit of case from another, which is not their other case.
    const std::string text = "aZ@`[{09\xC1\xE1 Mixed/Name_7.TXT";
    const auto isLetter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
    const IgnoreCaseHash hash;
    const IgnoreCaseEqual equal;
    std::set<size_t> hashes;
    for (size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string name = text.substr(0, length);
        EXPECT_TRUE(equal(name, ToUpper(name)));
        EXPECT_EQ(hash(name), hash(ToUpper(name)));
        EXPECT_EQ(hash(name), hash(ToLower(name)));
        hashes.insert(hash(name));
        for (size_t at = 0; at < length; ++at) {
            std::string changed = name;
            changed[at] = static_cast<char>(name[at] ^ 0x20);
            EXPECT_EQ(equal(name, changed), isLetter(name[at])) << at;
            changed[at] = static_cast<char>(name[at] ^ 0x01);
            EXPECT_FALSE(equal(name, changed)) << at;
        }
    }
    EXPECT_EQ(hashes.size(), text.size() + 1);
    EXPECT_FALSE(equal("Red", "Reds"));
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
