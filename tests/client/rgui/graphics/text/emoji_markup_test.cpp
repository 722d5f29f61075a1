/*
 * Follows emoji markup from the parser through the text generator to the buttons and underlines
 * built on the result. Parse has to come first in each check, because it fills the handle, the
 * generator and the vertices that GetLayout combines. The runs are indexed by generated quad and
 * not by character, so spaces and working tags, which make no quad, must not shift them.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/utf.h"
#include "client/shell/ui_data/emoji_geometry.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

class EmojiMarkupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The three entries cover an ordinary emoji, one that is three placeholders long, and one
        // whose count of -2 is still expected to give a single placeholder.
        lookup.Build(std::vector<EmojiInfo>{{.advanced = EmojiInfo::kNormal, .key = "smile"},
                                            {.emojiCount = 3, .advanced = EmojiInfo::kLong, .key = "long"},
                                            {.emojiCount = -2, .advanced = EmojiInfo::kLong, .key = "none"}});
        // The pivot is the upper left corner, so y runs downwards from 0 to negative values in the
        // hit tests. The width of 90 is what makes the longer texts wrap.
        setting.layout = {.font = CreateTestFont(),
                          .fontSize = 20,
                          .richText = true,
                          .generationExtents = {90, 200},
                          .pivot = {0, 1},
                          .glyphMode = GlyphMode::Compact};
    }

    std::string Parse(std::string_view markup) {
        handle.ParseText(ToUtf16(markup), lookup, setting);
        generator.Populate(handle.GetText(), setting.layout);
        // A test may parse several texts in turn, and vertices of the previous one would no longer
        // match the quads.
        vertices.clear();
        for (const TextVertex& vertex : generator.GetVertices()) {
            vertices.push_back({ToVector4(vertex.position, 0), ToColor(vertex.color), Vector4::kOne});
        }
        return ToUtf8(handle.GetText());
    }

    /// One word for each generated quad: its runs, or "-".
    std::string DescribeGlyphs() const {
        std::string words;
        for (int glyph = 0; glyph < GetLayout().GetGlyphCount(); ++glyph) {
            const EmojiCharInfo& info = handle.GetCharInfo(glyph);
            // The indices are tested for being present, not for being above zero, so the first
            // underline appears as L0. An emoji in button 3 reads EB3.
            const std::string word = std::string(info.emojiIndex ? "E" : "") + (info.isFlash ? "F" : "") +
                                     (info.buttonIndex ? Format("B{0}", *info.buttonIndex) : "") +
                                     (info.lineIndex ? Format("L{0}", *info.lineIndex) : "");
            words += (glyph > 0 ? " " : "") + (word.empty() ? "-" : word);
        }
        return words;
    }

    EmojiLayout GetLayout() const { return {handle, generator, vertices}; }

    EmojiLookup lookup;
    EmojiTextSetting setting;
    EmojiTextHandle handle;
    TextGenerator generator;
    std::vector<CanvasVertex> vertices;
};

TEST_F(EmojiMarkupTest, MarksExactlyTheQuadsThatTheGeneratorMakes) {
    // Each row holds the markup, the text left after parsing, and the runs. Unknown keys stay as
    // text, and a run that is never closed goes on to the end. A button without an index gets -1,
    // as does one whose number is too large, while <1x> is no number and stays visible. An emoji
    // interrupts an underline, and a closing tag that comes too early costs the pair after it its
    // run. The unclosed <b> is drawn as three glyphs, so the emoji's quad moves along by three.
    const std::array<std::string_view, 3> cases[] = {
        {"a [smile]\tb", "a 波\tb", "- E -"},
        {"[!smile]", "[smile]", "- - - - - - -"},
        {"[no][<flash>a]", "[no][a]", "- - - - - F F"},
        {"<button><3>a[smile]</button>b<button>c", "a波bc", "B3 EB3 - B-1"},
        {"<button><99999999999>a<button><1x>", "a<1x>", "B-1 B-1 B-1 B-1 B-1"},
        {"<line>a[smile]</line><line>b</line>", "a波b", "L0 E L1"},
        {"</line><line>a</line>", "a", "-"},
        {"<color=red>a </color>[smile]", "<color=red>a </color>波", "- E"},
        {"<b>a [smile]", "<b>a 波", "- - - - E"},
        {"<u></u>[smile]<", "<u></u>波<", "- - - - - - - E -"},
        {"[none]", "波", "E"},
    };
    for (const auto& [markup, parsed, glyphs] : cases) {
        EXPECT_EQ(Parse(markup), parsed);
        EXPECT_EQ(DescribeGlyphs(), glyphs) << markup;
    }
}

TEST_F(EmojiMarkupTest, ScalesEmojiWithSizeTags) {
    setting.emojiScale = 1.5f;
    // 20 * 1.5 gives the size 30. The tags add no quads, so the emoji is still the second one.
    EXPECT_EQ(Parse("a[smile]"), "a<size=30>波</size>");
    EXPECT_EQ(DescribeGlyphs(), "- E");
    // Only tags with a number are removed; <size=x> is left as text.
    EXPECT_EQ(ToUtf8(RemoveSizeTags(handle.GetText() + u"<size=x>")), "a波<size=x>");
    setting.emojiScale = 1e9f;
    // The size is capped at 999, however large the scale.
    EXPECT_EQ(Parse("[smile]"), "<size=999>波</size>");
}

TEST_F(EmojiMarkupTest, ALongEmojiMovesToTheNextLineWithItsButton) {
    // The parser itself puts in the line break, so the three placeholders stay together on one
    // line. The button goes on across it and is hit on both lines.
    EXPECT_EQ(Parse("<button><7>一二三[long]</button>"), "一二三\n波波波");
    EXPECT_EQ(DescribeGlyphs(), "B7 B7 B7 EB7 EB7 EB7");

    RGUIEmojiTextButtonBuilder buttons;
    buttons.Build(GetLayout());
    EXPECT_EQ(buttons.FindButton({50, -12}, Vector2::kOne), 7);
    EXPECT_EQ(buttons.FindButton({10, -36}, Vector2::kOne), 7);
    EXPECT_EQ(buttons.FindButton({64, -36}, Vector2::kOne), std::nullopt);
    // The same point missed the button at its plain size; widening the area by 1.2 takes it in.
    EXPECT_EQ(buttons.FindButton({64, -36}, {1.2f, 1}), 7);
}

TEST_F(EmojiMarkupTest, AButtonIndexThatComesBackOnTheNextLineIsClickableThereAndOnlyThere) {
    Parse("<button><1>一</button>二三四五六<button><1>七</button>");
    const EmojiLayout layout = GetLayout();
    const int last = layout.GetGlyphCount() - 1;
    // The case needs the last glyph to follow others on a line that is not the first one's. Only
    // then could a button joined by its index alone spread over the glyphs between.
    ASSERT_TRUE(layout.ContinuesLine(last) && !layout.handle.IsSameLine(layout.generator, 0, last));
    const auto centreOf = [&](int glyph) {
        const GlyphRun run(layout.GetQuad(glyph));
        return Vector2{(run.left + run.right) / 2, run.top - run.height / 2};
    };

    RGUIEmojiTextButtonBuilder buttons;
    buttons.Build(layout);
    EXPECT_EQ(buttons.FindButton(centreOf(0), Vector2::kOne), 1);
    EXPECT_EQ(buttons.FindButton(centreOf(last), Vector2::kOne), 1);
    EXPECT_EQ(buttons.FindButton(centreOf(1), Vector2::kOne), std::nullopt);
    EXPECT_EQ(buttons.FindButton(centreOf(last - 1), Vector2::kOne), std::nullopt);
}

TEST_F(EmojiMarkupTest, UnderlinesBreakAtEmojiAndLineEndsAndSurviveTruncation) {
    const auto countUnderlines = [&](std::string_view markup) {
        Parse(markup);
        std::vector<GlyphQuad> quads;
        BuildEmojiQuads(GetLayout(), setting.layout, {}, true, quads);
        // Each glyph has one quad, so what is left over is the number of underlines.
        return CountOf(quads) - GetLayout().GetGlyphCount();
    };
    EXPECT_EQ(countUnderlines("<line>a b</line>"), 1);
    EXPECT_EQ(countUnderlines("<line>a[smile]b</line>"), 2);
    EXPECT_EQ(countUnderlines("<line>一二三四五六</line>"), 2);
    // The lower height leaves room for one line, and the underline of the line that was cut off
    // must go with it.
    setting.layout.generationExtents.y = 30;
    EXPECT_EQ(countUnderlines("<line>一二三四五六</line>"), 1);
}

}  // namespace
}  // namespace Lightfoot
