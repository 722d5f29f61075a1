/*
 * Checks which tags of a rich text vanish by collecting the characters that still get a quad in
 * compact mode.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include "base/utf.h"

namespace Vellum {
namespace {

// White space gets no quad, so it is missing from the result as well.
std::string GetDrawnCharacters(std::string_view source) {
    const std::u16string text = ToUtf16(source);
    std::vector<int> units;
    FindCompactQuadUnits(text, true, units);
    std::u16string drawn;
    for (const int unit : units) {
        drawn += text[unit];
    }
    return ToUtf8(drawn);
}

TEST(RichTextTest, OnlyKnownTagsThatAreClosedDisappear) {
    // Each pair is a source and what is drawn of it. When tags cross, as in the sixth, the closing
    // b pairs with its opening and the i tags stay as text. In the last, both bytes of the
    // repeated character U+3C3C equal that of '<', so a search by bytes would find false tags.
    const std::pair<const char*, const char*> kCases[] = {
        {"<b>a <i>b</i></b>\t\n<size=30>波</size>", "ab波"},
        {"<color=nonsense>a</color><material=1>b</material>", "ab"},
        {"<b>open", "<b>open"},
        {"a</b>", "a</b>"},
        {"<b><b>a</b>", "<b>a"},
        {"<b><i>a</b></i>", "<i>a</i>"},
        {"<u>a</u><B>b</B>", "<u>a</u><B>b</B>"},
        {"1<2 <b>a>b</b><", "1<2a>b<"},
        {"<></>", "<></>"},
        // The first '<' at each place of a run of eight units, and past such runs.
        {"1234567<b>a</b>", "1234567a"},
        {"12345678<b>a</b>", "12345678a"},
        {"123456789012345<i>a</i>", "123456789012345a"},
        {"1234567890123456<i>a</i>b", "1234567890123456ab"},
        {"12345678901234567890", "12345678901234567890"},
        {"㰼㰼㰼㰼㰼㰼㰼㰼㰼<b>a</b>", "㰼㰼㰼㰼㰼㰼㰼㰼㰼a"},
    };
    for (const auto& [source, drawn] : kCases) {
        EXPECT_EQ(GetDrawnCharacters(source), drawn) << source;
    }
}

}  // namespace
}  // namespace Vellum
