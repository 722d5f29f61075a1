// The sample started with RGUI off, on the engine's own templates of its views.

#include "app/game_root.h"
#include "client/korbelt/list_view.h"
#include "client/shell/objects/game_layers.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_texts.h"
#include "client/widgets/models/ui_3d_model.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/shading/material.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

// Boots with the engine's templates and finds views by their path in the scene. The tests store
// the setting before the boot, which decides what templates are used.
class EngineViewsTest : public SampleTest {
protected:
    EngineViewsTest() : SampleTest({667, 375}) {}

    static Handle<GameObject> FindView(std::string_view path) {
        return GameObject::Find(Format("GameRoot/UILayer/{0}", path));
    }

    void BootToTheLogin() {
        StoredSettings::SetInt("open_rgui", 0);
        // A failure here ends this helper alone, and the calling test goes on.
        ASSERT_TRUE(Boot());
        StepUntil([&] { return IsLoginReady(); });
    }

    // Nothing is checked on the way, so the path must exist and carry a text.
    static std::string TextOf(const Handle<GameObject>& object, std::string_view path) {
        return object->GetTransform()->Find(path)->GetGameObject()->GetComponent<Text>()->GetText();
    }
};

TEST_F(EngineViewsTest, TheLoginTurnsItsServerPagesAndTheBagIsAGridOfTenThousand) {
    StoredSettings::SetInt("open_rgui", 0);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return FindView("login") && !IsShown("LoadingView"); });
    Settle();

    const Handle<Korbelt::PageView> servers = FindView("login/Panel/Servers")->GetComponent<Korbelt::PageView>();
    const std::vector<Handle<GameObject>> pages = servers->GetActiveCells();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(TextOf(pages.front(), "Name"), "青城 Qingcheng");
    // Turning a dot on makes the view jump to its page. The jump takes several frames, so the
    // middle index is read only when it is over.
    FindView("login/Panel/Servers/Dots/Dot1")->GetComponent<Toggle>()->SetIsOn(true);
    StepUntil([&] { return !servers->IsJumping(); });
    EXPECT_EQ(servers->GetActiveCellsMiddleIndex(), 1);

    // The bag is opened straight from the login by its script, without entering the village.
    Run("require('game/views/bag_view')()");
    StepUntil([&] { return static_cast<bool>(FindView("bag")); });
    Settle();
    const Handle<Korbelt::GridView> bag = FindView("bag/Panel/List")->GetComponent<Korbelt::GridView>();
    EXPECT_EQ(bag->GetCellCount(), 10000);
    EXPECT_EQ(bag->GetActiveRange().start, 0);
    // Of ten thousand cells, a handful at the top exist as objects. The range starts at 0 and ends
    // at 9 or earlier.
    EXPECT_LE(bag->GetActiveRange().end, 9);
    // The bracket opens the tag that follows the number, which tells #1 from #10 or #100.
    EXPECT_THAT(TextOf(bag->GetActiveCells().front(), "Name"), testing::HasSubstr("#1<"));
}

TEST_F(EngineViewsTest, TheHudsJoystickSteersTheHeroAndAPressShowsAClickEffect) {
    StoredSettings::SetInt("open_rgui", 0);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return FindView("login") && !IsShown("LoadingView"); });
    // The HUD is shown by script with a name and a place, and is handed the function that closes
    // the login.
    Run("require('game/views/hud_view').Show('李白', require('game/places').Get(1), "
        "require('game/views/login_view').Close)");
    StepUntil([&] { return static_cast<bool>(FindView("hud")); });
    Settle();
    EXPECT_EQ(TextOf(FindView("hud"), "Plate/Name"), "李白");

    const Vector2 centre = GetPlace("hud/Joystick/Ring");
    input.Add(TouchInput{0, TouchPhase::Began, centre}).NextFrame();
    // The finger is dragged 200 to the right and then held for ten frames, still down when the
    // stick is read. The movement is level, so y must be exactly 0.
    input.Add(TouchInput{0, TouchPhase::Moved, centre + Vector2{200, 0}}).NextFrame(10);
    Play();
    EXPECT_GT(Eval<float>("require('game/hero').stick.x"), 0.0f);
    EXPECT_EQ(Eval<float>("require('game/hero').stick.y"), 0.0f);
    input.Add(TouchInput{0, TouchPhase::Ended, centre + Vector2{200, 0}}).NextFrame();
    Play();
    // Lifting the finger must bring the stick back to the middle, even though it was let go far
    // from there.
    EXPECT_EQ(Eval<float>("require('game/hero').stick.x"), 0.0f);

    input.Tap(GetPlace("hud/Plate"));
    Play();
    // The effect may have to load, so up to 300 frames are allowed. Running out ends the loop
    // without an error, and the check below then fails with a list of what is still pending.
    for (int frame = 0; frame < 300 && !FindView("hud/clickeffect1(Clone)"); ++frame) {
        Step();
    }
    EXPECT_TRUE(FindView("hud/clickeffect1(Clone)")) << DescribePending();
}

/// The middle of the link, found where the log's own layout puts a button.
std::optional<Vector2> FindLink(const EmojiText& log, Vector2 low, Vector2 high) {
    Vector2 sum;
    int count = 0;
    // Tries one point per pixel, leaving out the upper bounds. If the points from 20 to 22 across
    // and 10 to 12 up are hits, their mean is {21, 11}. Two separate links would give a point
    // between them.
    for (float y = low.y; y < high.y; ++y) {
        for (float x = low.x; x < high.x; ++x) {
            if (log.IsClickButton({x, y})) {
                sum += Vector2(x, y);
                ++count;
            }
        }
    }
    // Without a hit there is no mean to take, and the division by zero is avoided as well.
    return count > 0 ? std::optional(sum / float(count)) : std::nullopt;
}

TEST_F(EngineViewsTest, TheChatShowsWhatIsSaidWithItsEmojiAndItsLinkLeadsOn) {
    BootToTheLogin();
    LogIn();
    Write("hud/Chat/Line", "好山好水 [smile]");
    Tap("hud/Chat/Send");
    // The line appears in the log some time after the tap, so the test waits for the text itself
    // and then lets the layout settle before it looks for the link.
    StepUntil([&] { return GetText("hud/Chat/Lines/Log").find("好山好水") != std::string::npos; });
    Settle();
    const EmojiText& log = *FindView("hud/Chat/Lines/Log")->GetComponent<EmojiText>();
    EXPECT_TRUE(log.HasEmoji());
    EXPECT_TRUE(EmojiTexts::HasTexture()) << "the first text with emoji asks for the atlas";
    EXPECT_EQ(log.GetEmojiText().find(u"[smile]"), std::u16string::npos) << "the emoji is drawn, not written";

    // The two corners of the log, as places on the screen, bound the search.
    const std::optional<Vector2> link =
        FindLink(log, GetPlace("hud/Chat/Lines/Log", {0, 0}), GetPlace("hud/Chat/Lines/Log", {1, 1}));
    ASSERT_TRUE(link) << "the chat shows no link";
    input.Tap(*link);
    Play();
    WaitForPlace("summit");
}

TEST_F(EngineViewsTest, ThePreviewOrdersItsFigureAndSparksInItsBandClipsThemAndLetsTheViewsAboveCoverThem) {
    BootToTheLogin();
    LogIn();
    StepUntil([&] { return static_cast<bool>(FindView("preview/Preview/Content/Figure")); });
    Settle();
    const Handle<GameObject> figure = FindView("preview/Preview/Content/Figure");
    const Handle<Renderer> body = figure->GetTransform()->Find("Body")->GetGameObject()->GetComponent<Renderer>();
    const Handle<ParticleSystemRenderer> sparks =
        FindView("preview/Preview/Content/Glow/Sparks")->GetComponent<ParticleSystemRenderer>();
    EXPECT_EQ(body->GetGameObject()->GetLayer(), GameLayers::UI3D);
    EXPECT_EQ(body->GetSortingOrder(), -59) << "the first order above the view's -60";
    // The sparks take the next order after the figure, so they are drawn over it.
    EXPECT_EQ(sparks->GetSortingOrder(), -58);
    // The canvas that clears the depth stands at -1, after the figure and its sparks at -59 and
    // -58.
    EXPECT_EQ(FindView("preview/UIClearZDepth")->GetComponent<Canvas>()->GetSortingOrder(), -1);
    const Vector4 clip = figure->GetComponent<UI3DModel>()->GetCurClipRect();
    EXPECT_NE(clip, Vector4::kZero);
    // The rectangle has to arrive in the material, as that is where the shader reads it.
    EXPECT_EQ(body->GetSharedMaterial()->GetVector("_ClipRect"), clip);

    // Dragged up, the figure's head leaves the panel: the rectangle stays, and the figure moves beneath it.
    const float top = GetPlace("preview/Preview/Content/Figure", {0.5f, 1}).y;
    // The drag goes up by 0.4 of the preview's height, spread over 3 frames.
    input.Drag(GetPlace("preview/Preview", {0.5f, 0.3f}), GetPlace("preview/Preview", {0.5f, 0.7f}), 3).NextFrame();
    Play();
    EXPECT_GT(GetPlace("preview/Preview/Content/Figure", {0.5f, 1}).y, top);
    EXPECT_EQ(figure->GetComponent<UI3DModel>()->GetCurClipRect(), clip);

    // The bag's veil darkens the figure too: its depth is cleared before the views above are drawn.
    const auto brightnessAt = [](Vector2 place) {
        const Color32 pixel = Graphics::ReadScreen().At(static_cast<int>(place.x), static_cast<int>(place.y));
        // The three channels add up to a number from 0 to 765.
        return pixel.r + pixel.g + pixel.b;
    };
    Settle();
    // The chest is measured after the drag has settled, so both readings are taken at the same
    // place on a figure that has come to rest.
    const Vector2 chest = GetPlace("preview/Preview/Content/Figure", {0.5f, 0.5f});
    const int lit = brightnessAt(chest);
    Run("require('game/views/bag_view')()");
    StepUntil([&] { return static_cast<bool>(FindView("bag")); });
    Settle();
    // The veil must take away more than a quarter: from a brightness of 400, it has to fall below
    // 300.
    EXPECT_LT(brightnessAt(chest), lit * 3 / 4);
}

TEST_F(EngineViewsTest, RestartsLeaveNoOrderGroupEmojiTextOrNodeBehind) {
    constexpr int kRounds = 20;
    BootToTheLogin();
    for (int round = 0; round < kRounds; ++round) {
        LogIn();
        // The order groups come with the preview, so the round waits for its figure before
        // counting.
        StepUntil([&] { return static_cast<bool>(FindView("preview/Preview/Content/Figure")); });
        // Both counts must be above zero first, or finding zero after the restart would prove
        // nothing.
        ASSERT_GT(OverrideOrderGroupMgr::Instance().GetGroupCount(), 0);
        ASSERT_GT(EmojiTexts::GetEmojiTextCount(), 0);
        const Handle<GameRoot> root = GameRoot::GetInstance();
        Run("GameRoot.Instance:Restart()");
        // The old root has to be gone before the login is awaited, so that the counts belong to
        // the new run.
        StepUntil([&] { return !root; });
        WaitFor("login");
        // No allowance is made here: the login itself holds no group, node or emoji text, so the
        // counts must return to exactly zero in every round.
        EXPECT_EQ(OverrideOrderGroupMgr::Instance().GetGroupCount(), 0) << "round " << round;
        EXPECT_EQ(OverrideOrderGroupMgr::Instance().GetNodeCount(), 0) << "round " << round;
        EXPECT_EQ(EmojiTexts::GetEmojiTextCount(), 0) << "round " << round;
    }
}

}  // namespace
}  // namespace Lightfoot
