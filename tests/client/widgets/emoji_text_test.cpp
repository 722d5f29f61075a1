/*
 * Runs EmojiText inside a started client and checks the vertices it gives its canvas renderer, the
 * pixels on screen, the atlas requests and the clicks it takes. The fixture serves a small emoji
 * set and builds a canvas, on which AddChat hangs the texts that GetCorners and Render inspect.
 * The lookup table is there once the client has started, but the atlas texture arrives later, so
 * tests of emoji pixels first step until EmojiTexts::HasTexture. Errors still in the log at
 * TearDown fail the test.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/utf.h"
#include "client/shell/ui_data/emoji_table.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_text_shadow.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "client/widgets/emoji/emoji_texts.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/widgets/graphic_raycaster.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/support/client_test.h"
#include "tests/support/graphics_test.h"
#include "tests/support/project_paths.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
// At this size a row of 100 units takes five full-width glyphs, which the line breaks and click
// positions below rely on.
constexpr int kFontSize = 20;

std::string PngOf(Color32 color) {
    return std::string(AsText(PixelImage(32, 32, color).EncodePng()));
}

/// The client with the engine's interface, the cooked emoji of RGUI-less games, and a canvas that covers the screen one
/// unit to a pixel. Texts hang from the screen's top left corner.
class EmojiTextTest : public ClientTest, protected FrameChecks {
protected:
    // Both are set here so that they hold before SetUp starts the client.
    EmojiTextTest() {
        usesRGUI = false;
        Window::SetSize({kWidth, kHeight});
    }

    void SetUp() override {
        ClientTest::SetUp();
        // Three keys share two pictures: "wide" reuses the blue one and, as a Long emoji of count
        // 3, takes three placeholders in a text.
        StartClient({{"shaders/emoji.shader", *ReadTextFile(GetProjectPath("content/shaders/emoji.shader"))},
                     {"misc/bundle/vguiemoji.mat", *ReadTextFile(GetProjectPath("content/misc/bundle/vguiemoji.mat"))},
                     {"uis/emoji_atlas/green.png", PngOf({0, 255, 0, 255})},
                     {"uis/emoji_atlas/blue.png", PngOf({0, 0, 255, 255})},
                     {"uis/emoji_atlas/emoji.list", R"({"emoji": [{"key": "green", "image": "green.png"},
                                                                  {"key": "blue", "image": "blue.png"},
                                                                  {"key": "wide", "image": "blue.png",
                                                                   "kind": "Long", "count": 3}]})"}});
        font = CreateTestFont();
        const Handle<GameObject> root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(AddPixelCamera());
        root->AddComponent<GraphicRaycaster>();
    }

    void TearDown() override {
        // This check comes before the teardown, so a test that provokes an error has to clear it
        // from the log itself.
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        CheckDeviceAndKeepFailedFrame();
        font = nullptr;
        ClientTest::TearDown();
    }

    // Anchors and pivot sit at the top left corner, so vertex y runs from 0 down into negative
    // numbers: a vertex at y = -10 lies at screen height kHeight - 10 = 90. Texts added later are
    // later siblings and draw over earlier ones. A line breaks at workingRowWidth.
    Handle<EmojiText> AddChat(std::string_view name, float workingRowWidth = 200.0f) {
        const Handle<GameObject> object = GameObject::CreateWithRect(std::string(name));
        const Handle<RectTransform> rect = object->GetRectTransform();
        rect->SetParent(canvas->GetTransform(), false);
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition(Vector2::kZero);
        const Handle<EmojiText> chat = object->AddComponent<EmojiText>();
        chat->SetFont(font);
        chat->SetFontSize(kFontSize);
        chat->SetWorkingRowWidth(workingRowWidth);
        return chat;
    }

    // In uv, z and w hold the place in the emoji atlas; z is 0 for a plain glyph and -1 for a
    // flashing one.
    struct Corner {
        Vector3 position;
        Vector4 color;
        Vector4 uv;
    };

    /// What the canvas renderer draws, corner by corner, four to a quad.
    static std::vector<Corner> GetCorners(const EmojiText& chat) {
        std::vector<Corner> corners;
        const Handle<Mesh> mesh = chat.GetCanvasRenderer()->GetMesh();
        // Without a mesh the result is empty, which is why tests assert the number of corners
        // before they first index.
        if (!mesh) {
            return corners;
        }
        const std::vector<Vector3> positions = mesh->GetVertices();
        const std::vector<Vector4> colors = mesh->GetAttribute(VertexAttribute::Color);
        const std::vector<Vector4> uvs = mesh->GetAttribute(VertexAttribute::TexCoord0);
        // Quad n owns corners 4n to 4n + 3. Its first and third corners are opposite, so their
        // mean is the middle of the quad.
        for (size_t index = 0; index < positions.size(); ++index) {
            corners.push_back({positions[index], colors[index], uvs[index]});
        }
        return corners;
    }

    const PixelImage& Render() {
        // The step draws whatever changed since the last frame; without it the screen would still
        // show the old state.
        Step();
        frame = Graphics::ReadScreen();
        return frame;
    }

    Handle<Font> font;
    Handle<Canvas> canvas;
    ScriptedInput& input = ScriptedInput::Install();
};

TEST_F(EmojiTextTest, TheStartUpBuildsTheTableThatTheCookerWrote) {
    // No text has been added yet, so the table and the material come from the start-up alone.
    ASSERT_TRUE(EmojiTextUtil::GetLookup().IsBuilt());
    EXPECT_TRUE(EmojiTextUtil::GetLookup().Find(u"green"));
    EXPECT_TRUE(EmojiTexts::TryGetEmojiMat());
}

TEST_F(EmojiTextTest, DrawsEachEmojiOnItsPlaceholderAndKeepsALongOneWhole) {
    const Handle<EmojiText> chat = AddChat("Chat", 100);
    // The row holds 100 / 20 = 5 glyphs. The first character, the green placeholder and the second
    // character use three, and the long emoji needs three more, so it moves whole to the next line
    // instead of splitting after two.
    chat->SetText("一[green]二[wide]");
    Step();
    EXPECT_EQ(ToUtf8(chat->GetEmojiText()), "一波二\n波波波");

    // Before the atlas is there the emoji are clear; the glyphs are not.
    std::vector<Corner> corners = GetCorners(*chat);
    ASSERT_GE(corners.size(), 12u);
    const EmojiInfo& green = *EmojiTextUtil::GetLookup().Find(u"green");
    // A 64th of the cell is half a column of a picture 32 wide, as PngOf makes them. Sampling that
    // far in from the edges keeps filtering off the neighbouring cells.
    const float inset = green.size_x / 64.0f;
    // Quads follow the text: corners 0 to 3 are the first glyph, 4 to 7 the green emoji, 8 to 11
    // the second glyph, and the long strip starts at 12.
    EXPECT_FLOAT_EQ(corners[0].color.w, 1.0f);
    EXPECT_FLOAT_EQ(corners[4].color.w, 0.0f);
    EXPECT_FLOAT_EQ(corners[4].uv.z, green.x + inset);
    EXPECT_FLOAT_EQ(corners[4].uv.w, green.y + inset);
    EXPECT_FLOAT_EQ(corners[6].uv.z, green.x + green.size_x - inset);
    EXPECT_FLOAT_EQ(corners[6].uv.w, green.y + green.size_y - inset);
    EXPECT_FLOAT_EQ(corners[8].uv.z, 0.0f) << "a glyph samples no emoji";

    // The strip of the long emoji begins a line of its own, at the left edge.
    ASSERT_GE(corners.size(), 16u);
    EXPECT_LT(corners[12].position.y, corners[8].position.y - kFontSize * 0.5f);
    EXPECT_NEAR(corners[12].position.x, corners[0].position.x, 1.5f);

    // The alpha is stored in the vertices, so the corners have to be fetched again after Render
    // has stepped a frame with the atlas present.
    StepUntil(EmojiTexts::HasTexture);
    Render();
    corners = GetCorners(*chat);
    EXPECT_FLOAT_EQ(corners[4].color.w, 1.0f);
    const Vector3 centre = (corners[4].position + corners[6].position) * 0.5f;
    EXPECT_TRUE(PixelIs(static_cast<int>(centre.x), kHeight + static_cast<int>(centre.y), Color::kGreen));
    EXPECT_EQ(server.CountRequests("uis/emoji_atlas"), 1);
}

TEST_F(EmojiTextTest, ScaledEmojiTakeTwoDigitSizeTags) {
    const Handle<EmojiText> chat = AddChat("Chat");
    chat->SetText("[green]");
    // The tag carries font size times scale in two digits: 20 * 0.4 = 8 is written 08, and 20 *
    // 4.95 = 99 still fits. 20 * 5 = 100 does not, so that emoji gets no tag, and a scale of 1
    // needs none.
    const std::pair<float, std::string_view> cases[] = {
        {0.4f, "<size=08>波</size>"}, {4.95f, "<size=99>波</size>"}, {5.0f, "波"}, {1.0f, "波"}};
    for (const auto& [scale, shown] : cases) {
        chat->SetIconScale(scale);
        chat->ForceSetAllDirty();
        EXPECT_EQ(ToUtf8(chat->GetEmojiText()), shown) << scale;
        // The index stays 0 even when a size tag stands before the placeholder in the string.
        EXPECT_EQ(chat->GetEmojiIndex(), std::vector{0}) << scale;
    }
}

TEST_F(EmojiTextTest, TheShadowFallsUnderGlyphsAndNotUnderEmoji) {
    const Handle<EmojiText> chat = AddChat("Chat");
    chat->GetGameObject()->AddComponent<EmojiTextShadow>()->SetEffectDistance({2, -700});
    chat->SetText("a[green]<flash>b</flash>");
    Step();
    const std::vector<Corner> corners = GetCorners(*chat);
    // Quads 0 and 1 are the shadows of a and b, 2 and 3 the glyphs themselves, 4 the emoji.
    // Corners 0 and 8 thus belong to the same glyph, and their difference is the shadow's offset.
    ASSERT_EQ(corners.size(), 4u * 5u) << "two glyphs with their shadows, and the emoji";
    // The shadows come first, so that the glyphs lie over them.
    EXPECT_FLOAT_EQ(corners[0].position.x - corners[8].position.x, 2.0f);
    EXPECT_FLOAT_EQ(corners[8].position.y - corners[0].position.y, 600.0f) << "the distance is kept within 600";
    EXPECT_NEAR(corners[0].color.w, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(corners[4].uv.z, -1.0f) << "the flashing glyph's shadow flashes with it";
    EXPECT_GT(corners[16].uv.z, 0.0f);
    EXPECT_FLOAT_EQ(corners[16].color.w, 0.0f) << "the emoji, last, while the atlas is not there";
}

TEST_F(EmojiTextTest, LongEmojiStripsFollowTheRowsOfTheAtlas) {
    // Cells of 0.25 make four to a row, and this one is the last of its row. Only the first of the
    // three cells fits there; the other two continue at the left of the next row, between 0.25 and
    // 0.5 in height.
    const EmojiInfo wide{.x = 0.75f,
                         .y = 0.0f,
                         .size_x = 0.25f,
                         .size_y = 0.25f,
                         .emojiCount = 3,
                         .advanced = EmojiInfo::kLong,
                         .key = "w"};
    EmojiTextUtil::BuildEmojiLookUp(std::vector{wide});
    const Handle<EmojiText> chat = AddChat("Chat");
    chat->SetBigEmojiPaddingY(2);
    chat->SetText("[w]");
    Step();

    const std::vector<Corner> corners = GetCorners(*chat);
    // One quad for each atlas row touched: the first spans one placeholder, the second two, edge
    // to edge.
    ASSERT_EQ(corners.size(), 8u);
    const float glyphWidth = corners[1].position.x - corners[0].position.x;
    const float inset = 0.25f / 64.0f;
    EXPECT_GT(glyphWidth, 0.0f);
    EXPECT_NEAR(corners[5].position.x - corners[4].position.x, 2 * glyphWidth, 1e-3f);
    EXPECT_FLOAT_EQ(corners[4].position.x, corners[1].position.x);
    // Only the outer edges of a strip are inset. The second runs from inset to 0.5 - inset,
    // straight across the border between its two cells at 0.25.
    const std::array<Vector2, 8> uvs = {{{0.75f + inset, 0.25f - inset},
                                         {1.0f - inset, 0.25f - inset},
                                         {1.0f - inset, inset},
                                         {0.75f + inset, inset},
                                         {inset, 0.5f - inset},
                                         {0.5f - inset, 0.5f - inset},
                                         {0.5f - inset, 0.25f + inset},
                                         {inset, 0.25f + inset}}};
    for (size_t corner = 0; corner < uvs.size(); ++corner) {
        EXPECT_FLOAT_EQ(corners[corner].uv.z, uvs[corner].x) << corner;
        EXPECT_FLOAT_EQ(corners[corner].uv.w, uvs[corner].y) << corner;
    }

    // A cell wider than the atlas, or of no width, has nothing to draw.
    for (const float size : {0.0f, 2.0f}) {
        EmojiInfo broken = wide;
        broken.size_x = size;
        EmojiTextUtil::BuildEmojiLookUp(std::vector{broken});
        // The string has not changed, so the text must be marked dirty to read the rebuilt table.
        chat->ForceSetAllDirty();
        Step();
        EXPECT_THAT(GetCorners(*chat), testing::IsEmpty());
    }
}

TEST_F(EmojiTextTest, FiftyTextsStartOneDownloadAndARefusedOneIsAskedForAgain) {
    // The fault is in place before any text exists, so the first request already meets it.
    server.AddFault({.kind = Serve::FaultKind::Refuse, .path = "uis/emoji_atlas"});
    for (int index = 0; index < 50; ++index) {
        AddChat(std::to_string(index))->SetText("[green]");
    }
    const std::string refusal = "[EmojiTexts] TryLoadEmoj 失败: uis/emoji_atlas";
    StepUntil([&] { return std::ranges::count(logs.GetErrors(), refusal) > 0; });
    EXPECT_EQ(std::ranges::count(logs.GetErrors(), refusal), 1);
    // The refusal was expected; left in the log, it would fail the check in TearDown.
    logs.Clear();
    // The number of refused requests is recorded instead of assumed, and the late text only has to
    // raise it.
    const int refused = server.CountRequests("uis/emoji_atlas");
    EXPECT_FALSE(EmojiTexts::HasTexture());

    server.ClearFaults();
    AddChat("Late")->SetText("[blue]");
    StepUntil(EmojiTexts::HasTexture);
    EXPECT_GT(server.CountRequests("uis/emoji_atlas"), refused);
    Render();
    EXPECT_GT(CountPixels(Color::kBlue), 50) << "the late text lies over the others";
}

TEST_F(EmojiTextTest, ATextThatATemplateBringsAsksForTheAtlasWhenItFirstRuns) {
    const Handle<EmojiText> chat = AddChat("Chat");
    // Deactivating the original first makes the copy start inactive, so it has its text before it
    // runs for the first time.
    chat->GetGameObject()->SetActive(false);
    const Handle<GameObject> copy = Object::Instantiate(chat->GetGameObject(), canvas->GetTransform(), false);
    copy->GetComponent<EmojiText>()->SetText("[green]");
    copy->SetActive(true);
    StepUntil(EmojiTexts::HasTexture);
    EXPECT_EQ(server.CountRequests("uis/emoji_atlas"), 1);
}

TEST_F(EmojiTextTest, ANewFontSizeOrAClearFitsTheRectangleAgain) {
    const Handle<EmojiText> chat = AddChat("Chat");
    chat->SetText("一二");
    // Sizes are read without a step in between, so the setters must fit the rectangle at once. It
    // is one unit wider than its content, hence the 1 taken off before the widths are compared.
    const Vector2 fitted = chat->GetRectTransform()->GetSize();
    chat->SetFontSize(kFontSize * 2);
    const Vector2 refitted = chat->GetRectTransform()->GetSize();
    EXPECT_GT(refitted.x - 1.0f, (fitted.x - 1.0f) * 1.5f);
    EXPECT_GT(refitted.y, fitted.y * 1.5f);
    chat->Clear();
    EXPECT_EQ(chat->GetRectTransform()->GetSize().x, chat->GetMinRowWidth() + 1.0f) << "fitted to nothing";
}

TEST_F(EmojiTextTest, ButtonsOnBothLinesTakeClicksAndOtherClicksPassBeneath) {
    // Created before the text, so it lies beneath. Its clear image is invisible but still takes
    // clicks, which the toggle records.
    const Handle<Image> beneath = GameObject::CreateWithRect("Beneath")->AddComponent<Image>();
    beneath->GetRectTransform()->SetParent(canvas->GetTransform(), false);
    beneath->GetRectTransform()->SetAnchorMin(Vector2::kZero);
    beneath->GetRectTransform()->SetAnchorMax(Vector2::kOne);
    beneath->GetRectTransform()->SetSizeDelta(Vector2::kZero);
    beneath->SetColor(Color::kClear);
    const Handle<Toggle> toggle = beneath->GetGameObject()->AddComponent<Toggle>();
    toggle->SetIsOn(false);

    const Handle<EmojiText> chat = AddChat("Chat", 100);
    // Five glyphs fill the first line and four the second, which is therefore about 80 units wide.
    // The button covers the first seven, so it spans both lines.
    chat->SetText("<button><3>一二三四五六七</button><line><color=#ff0000ff>八</color>九</line>");
    // The table is a Lua global so that Eval can read it after the clicks. The 3 matches the
    // number the text gives its button.
    Run(R"(
        presses = {}
        local chat = Vellum.GameObject.Find("Chat"):GetComponent(EmojiText)
        chat:AddClickListener(function(x, y) presses[#presses + 1] = x .. "," .. y end, 3)
    )");
    Step();
    const std::vector<Corner> corners = GetCorners(*chat);
    ASSERT_EQ(corners.size(), 4u * 10u) << "nine glyphs and one underline";
    EXPECT_EQ(corners.back().color, Vector4(1, 0, 0, 1)) << "the underline takes its first glyph's colour";

    // Corner 20 opens the sixth quad, the first on the second line; the mean with its opposite
    // corner gives that line's height.
    const float secondLine = kHeight + (corners[20].position.y + corners[22].position.y) * 0.5f;
    // The first two clicks hit the button, one on each line. The third, at x = 95, lies beyond the
    // 80 units of the second line and falls through to the toggle.
    input.Click({10, kHeight - 10}).Click({10, secondLine}).Click({95, secondLine});
    while (!input.IsDone()) {
        Step();
    }
    Step();
    EXPECT_EQ(Eval<std::string>("table.concat(presses, ' ')"), Format("10,90 10,{0}", secondLine));
    EXPECT_TRUE(toggle->GetIsOn());
}

TEST_F(EmojiTextTest, APressOnAButtonOfTheTextStaysWithTheText) {
    const Handle<Button> bubble = GameObject::CreateWithRect("Bubble")->AddComponent<Button>();
    const Handle<Image> back = bubble->GetGameObject()->AddComponent<Image>();
    back->GetRectTransform()->SetParent(canvas->GetTransform(), false);
    back->GetRectTransform()->SetAnchorMin(Vector2::kZero);
    back->GetRectTransform()->SetAnchorMax(Vector2::kOne);
    back->GetRectTransform()->SetSizeDelta(Vector2::kZero);
    const Handle<EmojiText> chat = AddChat("Chat");
    // As a child of the bubble, the text passes up to the bubble's Button a press that it does not
    // take itself.
    chat->GetRectTransform()->SetParent(back->GetRectTransform(), false);
    chat->SetText("<button><1>一二</button>三四");
    Step();

    const auto pressedWhileHeldAt = [&](Vector2 place) {
        input.Drag(place, place, 3);
        Step();
        Step();
        // The state is read while the scripted pointer is still held down. The script then runs to
        // its end, so the next call starts with the pointer released.
        const bool pressed = bubble->GetSelectionState() == SelectionState::Pressed;
        while (!input.IsDone()) {
            Step();
        }
        Step();
        return pressed;
    };
    // The button's two glyphs cover x from 0 to about 40: x = 10 is on it, x = 70 on the plain
    // text after it.
    EXPECT_FALSE(pressedWhileHeldAt({10, kHeight - 10}));
    EXPECT_TRUE(pressedWhileHeldAt({70, kHeight - 10}));
}

TEST_F(EmojiTextTest, ARestartForgetsTheTextsAndTheAtlas) {
    AddChat("Chat")->SetText("[green]");
    StepUntil(EmojiTexts::HasTexture);
    // The second round restarts a client to which no text was added. Each time the texts and the
    // atlas are gone, but the table has been built again.
    for (int restart = 0; restart < 2; ++restart) {
        ASSERT_TRUE(RestartClient());
        EXPECT_EQ(EmojiTexts::GetEmojiTextCount(), 0);
        EXPECT_FALSE(EmojiTexts::HasTexture());
        EXPECT_TRUE(EmojiTextUtil::GetLookup().Find(u"green"));
    }
}

}  // namespace
}  // namespace Lightfoot
