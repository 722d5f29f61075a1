/*
 * Takes chat markup with emoji from text to quads: the markup is parsed into a text with
 * placeholders, the generator makes the quads of that text, and the emoji quads are built from
 * both. In between it checks that parser and generator agree on the visible characters, because
 * emoji are found by counting those. The font and the emoji lookup are shared by all inputs and
 * are set up by Chat.
 */
#include "base/utf.h"
#include "client/shell/ui_data/emoji_geometry.h"
#include "engine/text/rich_text.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

// Counted in bytes before the conversion to UTF-16, so the cut can fall inside a character and the
// conversion meets incomplete ones too.
constexpr size_t kMaxLength = 1024;

Handle<Font> font;
EmojiLookup lookup;

struct Chat : RunningEngine {
    Chat() {
        font = CreateTestFont();
        lookup.Build(std::vector<EmojiInfo>{
            {.size_x = 0.25f, .size_y = 0.25f, .advanced = EmojiInfo::kNormal, .key = "a"},
            {.x = 0.75f, .size_x = 0.25f, .size_y = 0.25f, .emojiCount = 3, .advanced = EmojiInfo::kLong, .key = "c"},
            {.size_x = 2.0f, .emojiCount = 0, .advanced = EmojiInfo::kLong, .key = "z"}});
    }
    // This runs before the destructor of RunningEngine, so the font is let go while the engine is
    // still up.
    ~Chat() { font = nullptr; }
};

/// The first two bytes choose the row width and the emoji scale, the rest is the markup, as the engine's texts parse
/// it: two-digit size tags, and long emoji kept from wrapping at the row width.
void ShowChatLine(ByteSpan input) {
    // Inputs too short for a byte get 0 for it. The first seed starts with 0x64 and 0x18, which
    // gives a row width of 100 and an emoji scale of 24 / 16 = 1.5.
    const uint8_t width = input.empty() ? 0 : input[0];
    const uint8_t scale = input.size() < 2 ? 0 : input[1];
    const std::u16string markup =
        ToUtf16(AsText(input.subspan(std::min<size_t>(input.size(), 2))).substr(0, kMaxLength));
    const TextGenerationSettings settings{.font = font,
                                          .fontSize = 16,
                                          .richText = true,
                                          .verticalOverflow = VerticalWrapMode::Overflow,
                                          .generationExtents = {static_cast<float>(width), 120},
                                          .glyphMode = GlyphMode::Compact};
    EmojiTextHandle handle;
    handle.ParseText(markup, lookup,
                     {.layout = settings,
                      .emojiScale = static_cast<float>(scale) / 16.0f,
                      .longEmojiScale = 1.5f,
                      .sizeTag = EmojiSizeTag::TwoDigits,
                      .paddingExtents = Vector2{static_cast<float>(width), 99999}});

    TextGenerator generator;
    generator.Populate(handle.GetText(), settings);
    std::vector<int> visible;
    FindCompactQuadUnits(handle.GetText(), true, visible);
    Require(CountOf(visible) * TextGenerator::kVerticesPerQuad == CountOf(generator.GetVertices()),
            "The visible characters are not the generated quads");

    for (const int glyph : handle.GetEmojiIndex()) {
        // The index counts visible characters, not places in the text, so it goes through visible
        // first. The range test stands in front to keep that lookup within bounds.
        Require(glyph < CountOf(visible) && handle.GetText().at(visible[glyph]) == EmojiTextHandle::emojiChar,
                "An emoji has lost its placeholder");
    }

    std::vector<CanvasVertex> vertices;
    for (const TextVertex& vertex : generator.GetVertices()) {
        vertices.push_back({ToVector4(vertex.position, 0.0f), ToColor(vertex.color), {}});
    }
    const EmojiLayout layout{handle, generator, vertices};
    std::vector<GlyphQuad> quads;
    BuildEmojiQuads(layout, settings, {.longEmojiStripDrop = 1.0f}, false, quads);
    RGUIEmojiTextButtonBuilder().Build(layout);
}

std::vector<Bytes> MakeSeeds() {
    return {ToBytes("\x64\x18你好 <color=#f00>[a][c]</color> [!a] [x] <flash>now</flash>\n<size=30>big</size>"),
            ToBytes("\x30\x60<button><12><line>一二三四[c]五六七八</line></button><b><i>[c]</b></i>[z]<button>[c]<")};
}

const FuzzTarget target("emoji_text", ShowChatLine, MakeSeeds, Within<Chat>);

}  // namespace
}  // namespace Lightfoot
