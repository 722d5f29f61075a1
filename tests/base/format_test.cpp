#include "base/format.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/log.h"
#include "base/numbers.h"

namespace Base {
namespace {

LIGHTFOOT_ENUM(Season, int8_t, Unknown = -1, Spring, Summer, Winter = 1 << 4, Last = Winter);

struct Door {
    LIGHTFOOT_MEMBER_FLAGS(Side, uint8_t, None = 0, Left = 1, Right = 2, Both = Left | Right, Top = 4);
};

TEST(FormatTest, WritesValuesAndStyles) {
    const std::pair<std::string, std::string_view> cases[] = {
        {Format("{1}{0}{1} {{{0}}}", "a", 'b'), "bab {a}"},
        {Format("{0} {1} {2}", true, uint8_t{7}, LLONG_MIN), "True 7 -9223372036854775808"},
        {Format("{0} {1} {2} {3}", 1.0f / 3, 1.0 / 3, 1e7f, -0.0f), "0.3333333 0.333333333333333 1E+07 0"},
        {Format("{0} {1:0.0}", std::nanf(""), -kInfinity), "NaN -Infinity"},
        {Format("{0:0.00} {1:0.00} {2:0} {3:0.0}", 2.675f, -0.125, 2.5, 99.96f), "2.68 -0.13 3 100.0"},
        {Format("{0:0.00} {1:0.00} {2:F1}", -0.001, 0.005, 0.0004), "0.00 0.01 0.0"},
        {Format("{0:0.##} {1:0.##} {2:00} {2:D3} {2:F}", 1.5f, 2.0f, 7), "1.5 2 07 007 7.00"},
        {Format("{0:N0} {1:X2} {2:x}", -1234567, 10, 255), "-1,234,567 0A ff"},
        {Format("[{0,4}][{0,-4}]", 12), "[  12][12  ]"},
        {Format("{2} {x} {0 } {", 1), "{2} {x} {0 } {"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(LogTest, LinesKeepNoCredentialsAndCutLongValues) {
    std::vector<std::string> lines;
    const Log::Observer earlier = Log::SetObserver([&](LogType, std::string_view text) { lines.emplace_back(text); });
    Log::Error("GET {0} failed", "http://user:secret@cdn.test:8080/a@b.txt?k=v");
    Log::Write(LogType::Warning, "from ftp://me@host and https://x:y@z/, not mail@host or http://plain/");
    Log::Info("version {0}", std::string(2'000'000, 'v'));
    Log::Info("name {0}", std::string(499, 'n') + "王");
    Log::SetObserver(earlier);

    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "GET http://***@cdn.test:8080/a@b.txt?k=v failed");
    EXPECT_EQ(lines[1], "from ftp://***@host and https://***@z/, not mail@host or http://plain/");
    EXPECT_EQ(lines[2], "version " + std::string(500, 'v') + "… (2000000 bytes)");
    EXPECT_EQ(lines[3], "name " + std::string(499, 'n') + "… (502 bytes)") << "a character is never split";
}

TEST(EnumNamesTest, NamesGoBothWays) {
    EXPECT_EQ(Format("{0} {1} {2} {3}", Season::Unknown, Season::Summer, Season::Last, Season(3)),
              "Unknown Summer Winter 3");
    EXPECT_EQ(ParseEnum<Season>("Last"), Season::Winter);
    EXPECT_EQ(ParseEnum<Season>("3"), Season(3));
    EXPECT_EQ(ParseEnum<Season>("Spring, Summer"), std::nullopt);
    EXPECT_EQ(ParseEnum<Season>(""), std::nullopt);

    EXPECT_EQ(EnumName(Door::Side::Both | Door::Side::Top), "Both, Top");
    EXPECT_EQ(EnumName(Door::Side(9)), "9");
    EXPECT_EQ(ParseEnum<Door::Side>("Left, Top"), Door::Side::Left | Door::Side::Top);
}

TEST(NumbersTest, ConversionsAreDefinedForEveryInput) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    EXPECT_EQ(ToInt(-1.9f), -1);
    for (const float unfit : {std::nanf(""), kInfinity, -kInfinity, 3e9f}) {
        EXPECT_EQ(ToInt(unfit), INT_MIN);
    }
    EXPECT_EQ(Clamp(0, 5, 1), 5);
    EXPECT_EQ(WrappingAdd(INT_MAX, 1), INT_MIN);
}

}  // namespace
}  // namespace Base
