/*
 * Checks how RGUI labels, emoji texts and fonts turn into meshes and pixels on a 200 by 100
 * screen. Tests on RGUITextTest go through ShowTexts, which serves a view with its font, shader
 * and emoji atlas and returns once the default font is there; they then change labels and must
 * step or render before they look. The GlyphFlushTest cases need no view: they flush corners by
 * two routes and demand equal meshes. Generator count, font texture and emoji atlas are shared by
 * all labels, so the order of steps within a test matters.
 */
#include <array>
#include <bit>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>

#include "base/byte_writer.h"
#include "base/files.h"
#include "base/utf.h"
#include "client/rgui/core/records/rgui_record_reader.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"
#include "client/rgui/graphics/text/modifiers/rgui_text_placement.h"
#include "client/rgui/graphics/text/rgui_fonts.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/ui/canvas/canvas.h"
#include "tests/support/project_paths.h"
#include "tests/support/rgui_test.h"
#include "tests/support/template_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

std::string PngOf(Color32 color) {
    return std::string(AsText(PixelImage(32, 32, color).EncodePng()));
}

/// A node in the screen's top left corner.
std::string NodeWith(std::string_view name, std::string_view components) {
    // The doubled braces are Format's escape for literal ones. With the pivot at (0, 1), the
    // offset (-100, 50) is half the screen's width and height from its centre, so the node covers
    // the 200 by 100 screen exactly.
    return Format(R"({{"name": "{0}", "components": [{{"class": "RectTransform", "pivot": [0, 1],
                     "anchoredPosition": [-100, 50], "sizeDelta": [200, 100]}}, {1}]}})",
                  name, components);
}

// `more` lands inside the component's own object right after the font, so it must begin with a
// comma. Modifiers are components of their own and are appended to the returned string instead.
// Neither `type` nor `text` is escaped for JSON.
std::string Label(std::string_view type, std::string_view text, std::string_view more = {}) {
    return Format(R"({{"class": "{0}", "text": "{1}", "font": {{"name": "gamefont.ttf", "fontSize": 20}}{2}}})", type,
                  text, more);
}

class RGUITextTest : public TemplateTest {
protected:
    RGUITextTest() : TemplateTest(kWidth, kHeight) {}

    /// Opens a view of `count` nodes named "0", "1" and so on, and waits for the font.
    void ShowTexts(const std::string& components, int count = 1) {
        // All nodes get the same components and the same place, so they lie on top of one another
        // and the last child is drawn over the rest. Tests that count pixels empty the others or
        // change the topmost one.
        std::string children;
        for (int index = 0; index < count; ++index) {
            children += (index > 0 ? "," : "") + NodeWith(std::to_string(index), components);
        }
        Start({{"views/view.rgui", R"({"components": [{"class": "RectTransform"}], "children": [)" + children + "]}"},
               {"ttfs/gamefont/gamefont.ttf", std::string(AsText(*ReadFile(kTestFontPath)))},
               {"shaders/emoji.shader", *ReadTextFile(GetProjectPath("content/shaders/emoji.shader"))},
               {"misc/bundle/vguiemoji.mat", *ReadTextFile(GetProjectPath("content/misc/bundle/vguiemoji.mat"))},
               {"uis/emoji_atlas/green.png", PngOf({0, 255, 0, 255})},
               {"uis/emoji_atlas/blue.png", PngOf({0, 0, 255, 255})},
               {"uis/emoji_atlas/emoji.list", R"({"emoji": [{"key": "green", "image": "green.png"},
                                                            {"key": "blue", "image": "blue.png"}]})"}});
        canvas->canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->canvas->SetWorldCamera(AddPixelCamera());
        Open("views/view.rgui");
        // The font arrives some frames after the view opens, and labels have no glyphs before
        // that. The extra step gives them a frame with the font in place.
        StepUntil([] { return static_cast<bool>(RGUICore::defaultFont); });
        Step();
    }

    RGUIText& GetLabel(int index) { return Find<RGUIText>(std::to_string(index), ComType::Text); }
    RGUIEmojiText& GetChat(int index) { return Find<RGUIEmojiText>(std::to_string(index), ComType::EmojiText); }
};

// Labels with equal text and settings use one generator and one mesh. A label whose text keeps
// changing leaves that sharing at its fifth change and from then on owns a generator.
TEST_F(RGUITextTest, EqualLabelsShareUntilTheyKeepChanging) {
    ShowTexts(Label("Text", "轻功"), 100);
    EXPECT_EQ(RGUITextGenerators::usingGeneratorCount, 1);
    EXPECT_EQ(GetLabel(0).GetMesh(), GetLabel(99).GetMesh());

    // Both labels get the same text each time, so they share a mesh for "1" to "4". At "5" both
    // have left the cache, and equal text no longer means an equal mesh.
    for (int change = 1; change <= 5; ++change) {
        GetLabel(0).SetText(std::to_string(change));
        GetLabel(1).SetText(std::to_string(change));
        Step();
        EXPECT_EQ(GetLabel(0).GetMesh() == GetLabel(1).GetMesh(), change < 5);
    }
    // One generator for the text that the other 98 labels still show, four for "1" to "4", which
    // stay cached though no label shows them any more, and one for each of the two labels that
    // left.
    EXPECT_EQ(RGUITextGenerators::usingGeneratorCount, 1 + 4 + 2);

    // One that has left the cache builds its own mesh, vertex for vertex like the shared one.
    GetLabel(0).SetText("轻功");
    Step();
    ASSERT_NE(GetLabel(0).GetMesh(), GetLabel(2).GetMesh());
    EXPECT_TRUE(
        std::ranges::equal(GetLabel(0).GetMesh()->GetVertexBufferData(), GetLabel(2).GetMesh()->GetVertexBufferData()));
    EXPECT_EQ(RGUITextGenerators::usingGeneratorCount, 1 + 4 + 2);

    // The two private generators go with their labels, while the five cached ones outlive the
    // view. They are dropped after a time without use, which the 700 steps of 200 ms, 140 seconds
    // in all, are long enough to pass.
    RGUIGameObjects::Destroy(view->GetGameObject());
    Step(2);
    EXPECT_EQ(RGUITextGenerators::usingGeneratorCount, 1 + 4);
    Step(700, std::chrono::milliseconds(200));
    EXPECT_EQ(RGUITextGenerators::usingGeneratorCount, 0);
}

/// Glyph corners as the generator makes them: quads of one colour, then of another, and two corners of no quad.
std::vector<TextVertex> MakeCorners(int quadCount) {
    // Three quads give 14 corners, of which a flush may use 12; a quad count of 0 still gives two
    // corners that must yield an empty mesh. The colour changes at corner 6, in the middle of the
    // second quad, so code that takes one colour for a whole quad is caught.
    std::vector<TextVertex> corners;
    for (int index = 0; index < quadCount * RGUIVertexStream::kQuadVertexCount + 2; ++index) {
        // Position and texture coordinate both follow from the index, so no two corners are alike
        // and a swapped or skipped one shows up in the comparison.
        const auto value = static_cast<float>(index);
        const Color32 color = index < 6 ? Color32{255, 128, 0, 255} : Color32{10, 20, 30, 40};
        corners.push_back({{value, -2.0f * value, 0.5f}, color, {value / 100.0f, 1.0f - value / 100.0f}});
    }
    return corners;
}

// The same corners in the stream's own vertex type, with the spare components at 0 and the colour
// as floats. Flushing either form must give the same mesh.
std::vector<RGUIVertex> ToStreamVertices(std::span<const TextVertex> corners) {
    std::vector<RGUIVertex> vertices;
    for (const TextVertex& corner : corners) {
        vertices.push_back({ToVector4(corner.position, 0.0f), ToColor(corner.color), {corner.uv.x, corner.uv.y, 0, 0}});
    }
    return vertices;
}

void ExpectSameMesh(const Mesh& expected, const Mesh& actual) {
    EXPECT_TRUE(std::ranges::equal(expected.GetVertexBufferData(), actual.GetVertexBufferData()));
    EXPECT_EQ(expected.GetIndices(0), actual.GetIndices(0));
    // Bit for bit, which also tells 0 from -0.
    using Bits = std::array<uint32_t, 3>;
    // Comparing bits also lets NaN equal NaN, which the step with a pivot at NaN needs, since a
    // comparison of floats would fail there even for equal meshes.
    EXPECT_EQ(std::bit_cast<Bits>(expected.GetBounds().center), std::bit_cast<Bits>(actual.GetBounds().center));
    EXPECT_EQ(std::bit_cast<Bits>(expected.GetBounds().extents), std::bit_cast<Bits>(actual.GetBounds().extents));
}

using GlyphFlushTest = RGUITest;

// A text that no modifier rewrites is written straight into its mesh; it must end as the stream would leave it, also
// when the mesh keeps its count (and so its triangles) or changes it.
TEST_F(GlyphFlushTest, WritingGlyphsIntoTheMeshEqualsFlushingTheStream) {
    constexpr float kScale = 0.5f;
    constexpr Vector2 kOffset{0.25f, -0.75f};
    RGUIVertexStream stream;
    // Both meshes live through the whole loop, so each flush meets what the previous one left.
    // That is what puts the reuse of triangles to the test.
    const Handle<Mesh> flushed = Object::Create<Mesh>();
    const Handle<Mesh> direct = Object::Create<Mesh>();
    // The counts repeat, shrink, drop to nothing and grow again. As each count is flushed in both
    // vertex forms, the second form always meets a mesh that already has the right count.
    for (const int quadCount : {3, 3, 1, 0, 2}) {
        const std::vector<TextVertex> corners = MakeCorners(quadCount);
        const std::vector<RGUIVertex> converted = ToStreamVertices(corners);
        for (const bool isConverted : {false, true}) {
            SCOPED_TRACE(Format("{0} quads, converted: {1}", quadCount, isConverted));
            stream.BeginWrite();
            if (isConverted) {
                stream.WriteScaledQuads(converted, kScale, kOffset);
            } else {
                stream.WriteScaledQuads(corners, kScale, kOffset);
            }
            stream.Flush(*flushed);
            if (isConverted) {
                stream.FlushScaledQuads(converted, kScale, kOffset, *direct);
            } else {
                stream.FlushScaledQuads(corners, kScale, kOffset, *direct);
            }
            ExpectSameMesh(*flushed, *direct);
        }
    }
}

// The canvas places again only what the flush says it changed, so the run must hold every quad that differs.
TEST_F(GlyphFlushTest, TellsTheMeshWhichVerticesItChanged) {
    RGUIVertexStream stream;
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    // Returns the first vertex and the number of vertices that the mesh reports as changed by this
    // one flush, by asking for everything since the version it had just before.
    const auto flush = [&](const std::vector<TextVertex>& corners) {
        const uint32_t before = mesh->GetVersion();
        stream.FlushScaledQuads(corners, 1.0f, Vector2::kZero, *mesh);
        const Mesh::VertexRange changed = mesh->GetChangedVertices(before);
        return std::pair(changed.first, changed.count);
    };
    const std::vector<TextVertex> corners = MakeCorners(3);
    std::vector<TextVertex> moved = corners;
    // Corner 5 belongs to the second quad, vertices 4 to 7, so the expected run is (4, 4): runs
    // are made of whole quads.
    moved[5].position.x += 1.0f;
    std::vector<TextVertex> recolored = moved;
    // Corners 1 and 10 lie in the first and third quad. A run is one unbroken range, so it becomes
    // (0, 12) and takes in the second quad, which did not change.
    recolored[1].color = Color32{1, 2, 3, 4};
    recolored[10].uv.y = 0.0f;

    EXPECT_EQ(flush(corners), std::pair(0, 12)) << "a new count changes all";
    EXPECT_EQ(flush(corners), std::pair(0, 0));
    EXPECT_EQ(flush(moved), std::pair(4, 4));
    EXPECT_EQ(flush(recolored), std::pair(0, 12));
    EXPECT_EQ(flush(moved), std::pair(0, 12));
    recolored = moved;
    // Corner 9 is in the third quad, which starts at vertex 8, hence the run (8, 4).
    recolored[9].uv.x = -1.0f;
    EXPECT_EQ(flush(recolored), std::pair(8, 4));
    EXPECT_EQ(flush(MakeCorners(2)), std::pair(0, 8));

    // The second flush of equal corners changes nothing, so the 8 vertices reported since
    // `beforeTwo` come from SetColors, which touches the whole mesh.
    const uint32_t beforeTwo = mesh->GetVersion();
    flush(MakeCorners(2));
    mesh->SetColors(std::vector(8, Color::kRed));
    EXPECT_EQ(mesh->GetChangedVertices(beforeTwo).count, 8) << "a later change forgets the run";
}

// A text that flushes a generator's vertices rewrites only the quads that the generator noted as changed since its last
// flush; its mesh must still end as a plain flush leaves one, whatever changed in between, and the run it reports must
// hold every quad that changed.
TEST_F(GlyphFlushTest, NotedChangesLeaveTheMeshAsAPlainFlush) {
    RGUIVertexStream stream;
    const Handle<Mesh> plain = Object::Create<Mesh>();
    Handle<Mesh> noted = Object::Create<Mesh>();
    // Carried from one noted flush to the next. It describes what a certain generator last put
    // into a certain mesh, so the later steps swap the generator, the mesh and the mesh's content
    // under it to see that it is not trusted then.
    FlushedCorners last;
    TextGenerator generator;
    TextGenerationSettings settings{.font = CreateTestFont(), .fontSize = 20, .generationExtents = {300, 100}};
    float scale = 0.5f;
    Vector2 offset{0.25f, 0.0f};
    const auto populate = [&](std::u16string_view text) { generator.PopulateNotingChanges(text, settings); };
    using Run = std::pair<int, int>;
    // Each step builds on the state the one before left. "剑客 101 气血" has 9 characters, spaces
    // included, so 36 vertices; the last digit is character 5, so changing it gives the run (20,
    // 4). "剑客 1 气血" has 7 characters, hence 28. A step without a run has just its mesh compared.
    const std::tuple<const char*, std::function<void()>, std::optional<Run>> steps[] = {
        {"the first flush", [&] { populate(u"剑客 101 气血"); }, Run(0, 36)},
        {"nothing new", [&] { populate(u"剑客 101 气血"); }, Run(0, 0)},
        {"one character", [&] { populate(u"剑客 102 气血"); }, Run(20, 4)},
        {"another scale", [&] { scale = 0.25f; }, Run(0, 36)},
        {"the same again", [] {}, Run(0, 0)},
        {"two writes since the flush",
         [&] {
             // What is noted must add up over both writes, since the mesh still holds the glyphs
             // from before the first.
             populate(u"剑客 103 气血");
             populate(u"剑客 104 气血");
         },
         Run(20, 4)},
        {"a write that noted nothing", [&] { generator.Populate(u"剑客 105 气血", settings); }, Run(20, 4)},
        {"an offset of -0", [&] { offset.y = -0.0f; }, std::nullopt},
        {"the same with -0", [&] { populate(u"剑客 106 气血"); }, Run(20, 4)},
        {"a negative scale", [&] { scale = -2.0f; }, std::nullopt},
        {"the same mirrored", [&] { populate(u"剑客 107 气血"); }, Run(20, 4)},
        {"a pivot at NaN",
         [&] {
             // A NaN pivot spoils the glyph positions, and NaN differs even from itself. How much
             // counts as changed is therefore left open, but the mesh must still match bit for
             // bit.
             scale = 1.0f;
             offset = {3.0f, 0.0f};
             settings.pivot.x = std::numeric_limits<float>::quiet_NaN();
             populate(u"剑客 107 气血");
         },
         std::nullopt},
        {"the same at NaN", [&] { populate(u"剑客 108 气血"); }, std::nullopt},
        {"a generator made anew",
         [&] {
             // The new generator has no past in common with `last`, so whatever it notes says
             // nothing about the glyphs that the mesh holds.
             settings.pivot.x = 0.5f;
             generator = {};
             populate(u"剑客 108 气血");
         },
         std::nullopt},
        {"the mesh changed by another",
         [&] {
             // The text differs in one digit, yet all 36 vertices must be written. Rewriting just
             // the noted quad would leave the other eight red.
             noted->SetColors(std::vector(36, Color::kRed));
             populate(u"剑客 109 气血");
         },
         Run(0, 36)},
        {"another mesh", [&] { noted = Object::Create<Mesh>(); }, Run(0, 36)},
        {"another count", [&] { populate(u"剑客 1 气血"); }, Run(0, 28)},
    };
    for (const auto& [name, change, run] : steps) {
        SCOPED_TRACE(name);
        change();
        // The plain flush takes bare vertices and knows nothing of notes, which makes it the
        // reference. Both meshes get the same scale and offset.
        stream.FlushScaledQuads(generator.GetVertices(), scale, offset, *plain);
        const uint32_t before = noted->GetVersion();
        stream.FlushScaledQuads(generator, scale, offset, *noted, last);
        ExpectSameMesh(*plain, *noted);
        const Mesh::VertexRange changed = noted->GetChangedVertices(before);
        if (run) {
            EXPECT_EQ(Run(changed.first, changed.count), *run);
        }
    }
}

TEST_F(RGUITextTest, OutlinedTextSurvivesARebuildOfTheFontTexture) {
    ShowTexts(Label("Text", "轻功 abc", R"(, "color": "#FF0000")") +
                  R"(, {"class": "Outline", "effectColor": "#0000FF", "effectDistance": [2, 2]},
                       {"class": "LetterSpacing", "spacing": 0.5})",
              2);
    // Both labels fill the same place, so the second one is emptied to make the counted pixels
    // those of the first alone.
    GetLabel(1).SetText("");
    Render();
    // Kept as the measure for after the rebuild. If the first label went on using its old texture
    // coordinates, its glyphs would come out as other pieces of the texture and the count would
    // differ.
    const int red = CountPixels(Color::kRed, 0.3f);
    EXPECT_GT(red, 50);
    EXPECT_GT(CountPixels(Color::kBlue, 0.3f), 100);

    // The second label, out of sight, overfills the texture while the canvases are being updated.
    const uint32_t version = RGUICore::defaultFont->GetTextureVersion();
    // 200 different ideographs in a row from 一 on. Each needs a glyph of its own at size 90, which
    // is more than the texture has room for.
    std::u16string many(200, u' ');
    std::iota(many.begin(), many.end(), u'一');
    GetLabel(1).SetFontSize(90);
    GetLabel(1).SetColor(Color::kClear);
    GetLabel(1).SetText(ToUtf8(many));
    Render();
    // Proves that the texture really was rebuilt; without that, an unchanged red count would show
    // nothing.
    EXPECT_GT(RGUICore::defaultFont->GetTextureVersion(), version);
    EXPECT_EQ(CountPixels(Color::kRed, 0.3f), red);

    // The outline's colour is changed from a script with the text left alone, so the modifier has
    // to bring about the rebuild of the vertices itself.
    Run(R"(view.transform:Find("0"):GetComponent(Vellum.Outline).effectColor = Vellum.Color.New(0, 1, 0, 1))");
    Render();
    EXPECT_GT(CountPixels(Color::kGreen, 0.3f), 100);
}

// A label that has left the shared cache keeps the glyphs of its last flush and writes only those that differ. Whatever
// changed in between, its mesh must hold what a label on the shared cache builds from the same text and settings.
TEST_F(RGUITextTest, ALabelThatKeepsItsLastGlyphsBuildsWhatASharedOneBuilds) {
    ShowTexts(
        Label("Text", "轻功 abc") + R"(, {"class": "Outline", "effectColor": "#0000FF", "effectDistance": [2, 2]})", 3);
    // `kept` is driven out of the cache and writes its own mesh, `shared` stays in it as the
    // reference, and `filler` is there to overfill the font texture.
    RGUIText& kept = GetLabel(0);
    RGUIText& shared = GetLabel(1);
    RGUIText& filler = GetLabel(2);
    const auto both = [&](const std::function<void(RGUIText&)>& change) {
        change(kept);
        change(shared);
    };
    // Switches the outline of the two compared labels and then marks their vertices dirty, so that
    // both are rebuilt with the new setting at the next frame.
    const auto switchOutlines = [&](bool isEnabled) {
        for (const char* name : {"0", "1"}) {
            Run(Format(R"(view.transform:Find("{0}"):GetComponent(Vellum.Outline).enabled = {1})", name,
                       isEnabled ? "true" : "false"));
        }
        both([](RGUIText& label) { label.SetVertexDirty(); });
    };
    switchOutlines(false);
    filler.SetText("");
    // Five changes in a row are what makes a label leave the shared cache. `shared` keeps its text
    // meanwhile, so it stays there.
    for (int change = 1; change <= 5; ++change) {
        kept.SetText(std::to_string(change));
        Step();
    }

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the text it had", [&] { kept.SetText("轻功 abc"); }},
        {"one character", [&] { both([](RGUIText& label) { label.SetText("轻功 abd"); }); }},
        {"another colour", [&] { both([](RGUIText& label) { label.SetColor(Color::kGreen); }); }},
        {"the font's texture rebuilt",
         [&] {
             // Neither compared label changes here, but their glyphs move within the texture.
             // `kept` must notice that its last glyphs have outdated texture coordinates although
             // text and settings are the same.
             std::u16string many(200, u' ');
             std::iota(many.begin(), many.end(), u'一');
             filler.SetFontSize(90);
             filler.SetColor(Color::kClear);
             filler.SetText(ToUtf8(many));
         }},
        {"an outline", [&] { switchOutlines(true); }},
        {"no outline", [&] { switchOutlines(false); }},
        {"a larger font", [&] { both([](RGUIText& label) { label.SetFontSize(24); }); }},
    };
    const uint32_t textureVersion = RGUICore::defaultFont->GetTextureVersion();
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        Render();
        // Were the two on one mesh, the comparison below would compare it with itself. The vertex
        // count guards in the same way against two empty meshes passing as equal.
        ASSERT_NE(kept.GetMesh(), shared.GetMesh());
        EXPECT_GT(kept.GetMesh()->GetVertexCount(), 0);
        EXPECT_TRUE(std::ranges::equal(kept.GetMesh()->GetVertexBufferData(), shared.GetMesh()->GetVertexBufferData()));
    }
    // Checked after the loop, because one of its steps exists just to cause this rebuild.
    EXPECT_GT(RGUICore::defaultFont->GetTextureVersion(), textureVersion);
}

// A text whose modifiers are all switched off is written straight into its mesh at its next rebuild, and goes through
// them again once one is switched back on.
TEST_F(RGUITextTest, AModifierSwitchedOffAndOnBetweenRebuildsShowsAndHidesItsVertices) {
    ShowTexts(Label("Text", "轻功 abc", R"(, "color": "#FF0000")") +
              R"(, {"class": "Outline", "effectColor": "#0000FF", "effectDistance": [2, 2]})");
    const std::string outline = R"(view.transform:Find("0"):GetComponent(Vellum.Outline))";
    // The first two rounds change text and outline together. The third keeps "轻功 abc" and switches
    // the outline alone, so SetText has nothing new to bring and the vertices are marked dirty by
    // hand.
    for (const auto& [isEnabled, text] : {std::pair{false, "轻功 ab"}, {true, "轻功 abc"}, {false, "轻功 abc"}}) {
        SCOPED_TRACE(Format("outline enabled: {0}", isEnabled));
        Run(Format("{0}.enabled = {1}", outline, isEnabled ? "true" : "false"));
        GetLabel(0).SetText(text);
        GetLabel(0).SetVertexDirty();
        Render();
        EXPECT_GT(CountPixels(Color::kRed, 0.3f), 50);
        EXPECT_EQ(CountPixels(Color::kBlue, 0.3f) > 100, isEnabled);
    }
}

// A modifier added at run time has values of its own, which no key of a shared mesh describes.
TEST_F(RGUITextTest, TextsWhoseModifiersHaveNoRecordShareNoMesh) {
    ShowTexts(Label("Text", "abc"), 2);
    ASSERT_EQ(GetLabel(0).GetMesh(), GetLabel(1).GetMesh());
    // Label 0 gets a spacing of 4 and label 1 one of -4, on text and settings that were equal
    // enough to share a mesh a moment ago.
    for (const float spacing : {4.0f, -4.0f}) {
        const int index = spacing > 0 ? 0 : 1;
        RGUICom* added = Find(std::to_string(index)).comBlock->GetOrAddCom(ComType::UITextSpacing);
        ComAs<RGUITextSpacing>(added)->settings = {.textSpacing = spacing,
                                                   .alignMode = TextSpacingItem::TextAlignMode::Left};
        GetLabel(index).SetVertexDirty();
    }
    Step();
    ASSERT_NE(GetLabel(0).GetMesh(), GetLabel(1).GetMesh());
    const auto lastX = [&](int index) { return GetLabel(index).GetMesh()->GetVertices().back().x; };
    // With left alignment the third letter of "abc" moves by two steps: 2 * 4 = 8 to the right in
    // one label and 8 to the left in the other, 16 apart.
    EXPECT_NEAR(lastX(0) - lastX(1), 2 * 8.0f, 1e-3f) << "each moves its last letter by twice its own step";
}

TEST_F(RGUITextTest, ModifiersPlaceTheQuadsOfACookedText) {
    ShowTexts(Label("Text", "国国国") + R"(, {"class": "VerticalText", "orientation": "righTotLeft"},
        {"class": "UIGradient", "gradientMode": "GlobalTextArea", "vertex1": [1, 0, 0, 1], "vertex2": [0, 0, 1, 1]})");
    // Pivot and position change together, so the node still covers the whole screen.
    Find("0").rectTransform->SetPivot({0.5f, 0.5f});
    Find("0").rectTransform->SetAnchoredPosition(Vector2::kZero);
    Render();
    // The column starts at the right edge, so everything left of x = 178 stays black. Regions
    // count y from the bottom: the first glyph is at 80 to 100 and the third at 40 to 60.
    EXPECT_TRUE(RegionIs({0, 0, 178, kHeight}, Color::kBlack));
    const Color top = AverageOf({180, 80, 20, 20});
    const Color bottom = AverageOf({180, 40, 20, 20});
    // Glyphs cover just part of each square, so the averages are darker than the gradient's ends.
    // Comparing red with blue works regardless of the coverage.
    EXPECT_GT(top.r, top.b * 2);
    EXPECT_GT(bottom.b, bottom.r * 2);
}

TEST_F(RGUITextTest, AnArtFontArrivesWithItsTextureAndAMissingFontIsAskedForAgain) {
    Show(NodeWith("Score", R"({"class": "Text", "text": "7", "font": {"name": "digits.font", "fontSize": 32}})"),
         {{"uis/fonts_bundle/fontatlas.mat", R"({"shader": "Vellum/UI"})"},
          {"uis/fonts_texture/fontatlas.png", PngOf({0, 255, 0, 255})},
          {"uis/fonts_bundle/digits.font", R"({"fontSize": 32, "lineHeight": 32, "textureSize": {"x": 32, "y": 32},
              "glyphs": [{"character": "7", "rect": [0, 0, 32, 32], "advance": 32}]})"}});
    RGUIText& score = Find<RGUIText>("", ComType::Text);
    StepUntil([&] { return static_cast<bool>(score.GetFont()); });
    Render();
    // The atlas is plain green, so the "7" is a 32 by 32 square in the top left corner, from y =
    // 68 to 100. The region stays 2 pixels inside it.
    EXPECT_TRUE(RegionIs({2, 70, 28, 28}, Color::kGreen));

    // The font is not among the served files. The logs are cleared before each attempt, so the
    // second one passes only if the font is asked for again and fails anew, not if the first
    // failure is remembered.
    for (int attempt = 0; attempt < 2; ++attempt) {
        logs.Clear();
        EXPECT_FALSE(RGUIFonts::GetOrLoadFont(score, "gamefont.ttf", 0));
        StepUntil([&] { return !logs.GetErrors().empty(); });
        EXPECT_THAT(logs.GetErrors(), testing::Contains(testing::HasSubstr("下载字体包失败: ttfs/gamefont")));
    }
    logs.Clear();
}

TEST(RGUITextRecordTest, AnEmojiTextEndsWithALabelThatHasNoOverrideCanvas) {
    ByteWriter writer;
    for (const uint8_t flag : {1, 0, 0, 1}) {
        writer.Write<uint8_t>(flag);
    }
    // Each float equals its place in the record, so an expected value tells which of the twelve a
    // field was read from: iconScale is the fifth, longIconScale the eighth.
    for (int number = 1; number <= 12; ++number) {
        writer.Write<float>(number);
    }
    // Numbers take four bytes with the lowest first, so 9, 0, 0, 0 is the textStrId of 9. The
    // single bytes at the end hold the label's last fields.
    for (const uint8_t byte : {1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 2, 1, 1}) {
        writer.Write<uint8_t>(byte);
    }
    const RGUIValuePools pools{.float2Pool = {{3, 4}, {5, 6}}, .colorPool = {Color::kRed}, .fontPool = {{}}};
    ByteReader reader(writer.GetBytes());
    RGUIRecordReader archive(reader, pools);
    RGUIEmojiTextItem item;
    Fields(archive, item);

    EXPECT_FALSE(reader.IsFailed());
    // 4 flags, 12 floats of 4 bytes and 19 more bytes make 71, so the record was read to its end.
    // A field too many or too few in the label would shift this.
    EXPECT_EQ(reader.GetPosition(), 71u);
    const auto& [options, label] = item;
    EXPECT_THAT((std::array{options.workingRowWidth, options.iconScale, options.longIconScale,
                            options.style.textOffectLine, options.style.emojiPaddingY, options.buttonScale.x}),
                testing::ElementsAre(1, 5, 8, 10, 11, 5));
    EXPECT_TRUE(options.notChangeHeight && !label.maskable && label.raycastTarget);
    EXPECT_EQ(label.textStrId, 9);
    EXPECT_EQ(label.materialId, 5);
}

TEST_F(RGUITextTest, FiftyTextsDownloadOnceAndKeepTheirOwnEmoji) {
    ShowTexts(Label("EmojiText", "[green]"), 50);
    StepUntil(RGUIEmojiTexts::HasTexture);
    Render();
    EXPECT_TRUE(RegionIs({5, 83, 10, 10}, Color::kGreen));
    EXPECT_EQ(server.CountRequests("ttfs/gamefont"), 1);
    EXPECT_EQ(server.CountRequests("uis/emoji_atlas"), 1);

    // The last node is drawn on top, so its blue emoji hides the 49 green ones beneath.
    GetChat(49).SetText("[blue]");
    Render();
    EXPECT_TRUE(RegionIs({5, 83, 10, 10}, Color::kBlue));
}

TEST_F(RGUITextTest, AnEmojiTextTakesAPaddingChangeOfAHundredThousandthForNone) {
    ShowTexts(Label("EmojiText", "waiting"));
    RGUIEmojiText& chat = GetChat(0);
    chat.SetPadding(Vector2::kZero);
    // A change of 1e-5 is ignored and the stored padding stays at zero; the 2e-5 that follows is
    // large enough to be taken.
    chat.SetPadding({1e-5f, 0});
    EXPECT_TRUE(chat.GetOptions().padding.Equals(Vector2::kZero));
    chat.SetPadding({2e-5f, 0});
    EXPECT_TRUE(chat.GetOptions().padding.Equals({2e-5f, 0}));
}

TEST_F(RGUITextTest, AnEmojiUnderAStencilMaskShowsTheAtlasThatArrivesAfterIt) {
    ShowTexts(Label("EmojiText", "waiting"));
    // The mask cuts to the shape of the view's Image, which must therefore cover the screen for
    // the emoji to be seen. The text's material is then marked dirty so that it is made again
    // under the mask.
    view->rectTransform->SetSizeDelta({kWidth, kHeight});
    view->entity->GetOrAddCom(ComType::Mask);
    ComAs<RGUIGraphic>(view->entity->GetOrAddCom(ComType::Image))->maskStencilable = true;
    GetChat(0).SetMaterialDirty();
    Step();

    // The emoji comes after the step above, when the text already has its masked material, so the
    // atlas has to reach that material too.
    GetChat(0).SetText("[green]");
    StepUntil(RGUIEmojiTexts::HasTexture);
    Render();
    EXPECT_TRUE(RegionIs({5, 83, 10, 10}, Color::kGreen));
}

TEST_F(RGUITextTest, AChatLineDrawsAndItsWrappedButtonTakesTaps) {
    ShowTexts(Label("EmojiText", "", R"(, "workingRowWidth": 160, "lineScale": 2, "raycastTarget": true)"));
    // The chat answers to both EmojiText and Vellum.Text. The listener's 3 matches the <3> inside
    // the button tag, and the button's text is long enough to wrap at the row width of 160.
    Run(R"(
        taps = 0
        local chat = view.transform:Find("0"):GetComponent(EmojiText)
        assert(view.transform:Find("0"):GetComponent(Vellum.Text) == chat)
        chat:SetText("你 <color=red>好</color> [green]<button><3><line><color=yellow>加入我们的帮派</color></line></button>!")
        chat:AddClickListener(function() taps = taps + 1 end, 3)
    )");
    StepUntil(RGUIEmojiTexts::HasTexture);
    Render();
    EXPECT_GT(CountPixels(Color::kRed, 0.3f), 20);
    EXPECT_TRUE(RegionIs({57, 83, 10, 10}, Color::kGreen));
    EXPECT_EQ(Find("0").rectTransform->GetSize().x, 161);

    // The button starts in the first row and goes on in the second, and both parts must take taps.
    // The misses lie in the same two rows beside it: (10, 88) is over the text before the button
    // and (120, 64) is past its end.
    const std::pair<Vector2, bool> points[] = {
        {{100, 88}, true}, {{20, 64}, true}, {{10, 88}, false}, {{120, 64}, false}};
    for (const auto& [point, isButton] : points) {
        // Reset before each tap, so a tap that is counted twice or lands on the wrong point cannot
        // be hidden by another.
        Run("taps = 0");
        input.Tap(point);
        Play();
        EXPECT_EQ(Eval<int>("taps"), isButton ? 1 : 0);
    }
}

}  // namespace
}  // namespace Lightfoot
