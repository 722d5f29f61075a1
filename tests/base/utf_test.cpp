#include "base/utf.h"

#include <gtest/gtest.h>

namespace Base {
namespace {

TEST(UtfTest, ConvertsSequencesOfEveryLength) {
    const std::string narrow = "a\u00E9\u6C5F\U0001F600\U0010FFFF";
    const std::u16string wide = u"a\u00E9\u6C5F\U0001F600\U0010FFFF";
    EXPECT_EQ(ToUtf16(narrow), wide);
    EXPECT_EQ(ToUtf8(wide), narrow);
    EXPECT_EQ(Utf16Length(narrow), 7u);
}

TEST(UtfTest, ReplacesBadInputWithoutSwallowingWhatFollows) {
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"\xE6\xB1", u"\uFFFD"},
        {"\xE6\xB1z", u"\uFFFDz"},
        {"\x80z", u"\uFFFDz"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ToUtf16(input), expected);
    }
    EXPECT_EQ(ToUtf8(std::u16string{0xDC00, 0xD800, u'z', 0xD800}), "\uFFFD\uFFFDz\uFFFD");
}

}  // namespace
}  // namespace Base
