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

// The conversion reads the common three-byte forms by a shorter way; it must agree with the reader of code points,
// also where a sequence is cut short.
TEST(UtfTest, ConvertsEveryLeadByteAsTheCodePointReaderReadsIt) {
    const auto byCodePoints = [](std::string_view text) {
        std::u16string units;
        for (size_t index = 0; index < text.size();) {
            AppendCodePoint(units, NextCodePoint(text, index));
        }
        return units;
    };
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (const char second : {'\x7F', '\x80', '\x9F', '\xA0', '\xBF', '\xC0'}) {
            for (const char third : {'\x80', '\xBF', 'z'}) {
                const std::string text{static_cast<char>(lead), second, third, 'q'};
                for (const std::string_view part : {std::string_view(text), std::string_view(text).substr(0, 2)}) {
                    EXPECT_EQ(ToUtf16(part), byCodePoints(part)) << lead << " " << int{second} << " " << int{third};
                }
            }
        }
    }
}

// Runs of plain bytes are widened several at a time; a longer sequence anywhere in or just after one must still be
// read as a whole, and so must runs cut short by the end of the text.
TEST(UtfTest, ConvertsPlainRunsOfAnyLengthBesideLongerSequences) {
    const std::string plain = "0123456789abcdefgh";
    const std::pair<std::string_view, std::u16string_view> others[] = {
        {"", u""}, {"\u00E9", u"\u00E9"}, {"\u6C5F", u"\u6C5F"}, {"\U0001F600", u"\U0001F600"}, {"\xE6\xB1", u"\uFFFD"},
    };
    for (size_t length = 0; length <= plain.size(); ++length) {
        for (const auto& [other, wideOther] : others) {
            for (size_t at = 0; at <= length; ++at) {
                const std::string text = plain.substr(0, at) + std::string(other) + plain.substr(at, length - at);
                const std::u16string expected = std::u16string(plain.begin(), plain.begin() + at) +
                                                std::u16string(wideOther) +
                                                std::u16string(plain.begin() + at, plain.begin() + length);
                EXPECT_EQ(ToUtf16(text), expected) << text;
            }
        }
    }
}

}  // namespace
}  // namespace Base
