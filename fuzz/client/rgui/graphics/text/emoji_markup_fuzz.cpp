/*
 * Lays out arbitrary markup as a chat line with emojis. Parsing gives a text with placeholders,
 * TextGenerator turns that into vertices, and the emoji quads and the buttons are built from the
 * handle, generator and vertices together. The font and the lookup are globals that Chat fills
 * before the first line is shown.
 */
#include "base/utf.h"
#include "client/shell/ui_data/emoji_geometry.h"
#include "engine/text/rich_text.h"
#include "engine/ui/effects/character_placement.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

/// A chat line is short, and each long emoji that wraps has all of it laid out again.
constexpr size_t kMaxLength = 1024;

Handle<Font> font;
EmojiLookup lookup;

struct Chat : RunningEngine {
    Chat() {
        font = CreateTestFont();
        // One emoji of each kind, under the keys that the seeds use; [x] in the first seed has no
        // entry.
        lookup.Build(std::vector<EmojiInfo>{{.advanced = EmojiInfo::kNormal, .key = "a"},
                                            {.advanced = EmojiInfo::kBig, .key = "b"},
                                            {.emojiCount = 3, .advanced = EmojiInfo::kLong, .key = "c"}});
    }
    // The base is destroyed after this body, so the font is let go while the engine still runs.
    // For the same reason the constructor can create it: the base is already up.
    ~Chat() { font = nullptr; }
};

void ShowChatLine(ByteSpan input) {
    // The cut counts bytes before the conversion, so it can split a character: of three bytes
    // starting at 1023 only one is kept.
    const std::u16string markup = ToUtf16(AsText(input).substr(0, kMaxLength));
    const TextGenerationSettings settings{.font = font,
                                          .fontSize = 16,
                                          .richText = true,
                                          .generationExtents = {100, 120},
                                          .glyphMode = GlyphMode::Compact};
    EmojiTextHandle handle;
    handle.ParseText(markup, lookup, {.layout = settings, .bigEmojiScale = 2.0f, .longEmojiScale = 1.25f});
    for (const int glyph : handle.GetEmojiIndex()) {
        // A position outside the text fails as well, since at() throws.
        Require(handle.GetText().at(handle.GetCharInfo(glyph).position) == EmojiTextHandle::emojiChar,
                "An emoji has lost its placeholder");
    }

    TextGenerator generator;
    generator.Populate(handle.GetText(), settings);
    std::vector<CanvasVertex> vertices;
    // The layout takes canvas vertices, so position and colour are converted one by one, in the
    // generator's order.
    for (const TextVertex& vertex : generator.GetVertices()) {
        vertices.push_back({ToVector4(vertex.position, 0.0f), ToColor(vertex.color), {}});
    }

    const EmojiLayout layout{handle, generator, vertices};
    std::vector<GlyphQuad> quads;
    BuildEmojiQuads(layout, settings, {}, true, quads);
    RGUIEmojiTextButtonBuilder().Build(layout);
    RemoveSizeTags(handle.GetText());
    SpaceLetters(markup, generator, settings, 1.0f);
}

std::vector<Bytes> MakeSeeds() {
    // The seeds mix known and unknown emojis with tags; the second closes bold and italic in the
    // wrong order and ends in a lone bracket.
    return {ToBytes("你好 <color=#f00>[a][b]</color> [!a] [x] <flash>now</flash>\n<size=30>big</size>"),
            ToBytes("<button><12><line>一二三四[c]五六七八</line></button><b><i>[c]</b></i><button>[c][c]<")};
}

const FuzzTarget target("emoji_markup", ShowChatLine, MakeSeeds, Within<Chat>);

}  // namespace
}  // namespace Lightfoot
