// The sample started with RGUI off, on the engine's own templates of its views.

#include "client/korbelt/list_view.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

class EngineViewsTest : public SampleTest {
protected:
    EngineViewsTest() : SampleTest({667, 375}) {}

    static Handle<GameObject> FindView(std::string_view path) {
        return GameObject::Find(Format("GameRoot/UILayer/{0}", path));
    }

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
    FindView("login/Panel/Servers/Dots/Dot1")->GetComponent<Toggle>()->SetIsOn(true);
    StepUntil([&] { return !servers->IsJumping(); });
    EXPECT_EQ(servers->GetActiveCellsMiddleIndex(), 1);

    Run("require('game/views/bag_view')()");
    StepUntil([&] { return static_cast<bool>(FindView("bag")); });
    Settle();
    const Handle<Korbelt::GridView> bag = FindView("bag/Panel/List")->GetComponent<Korbelt::GridView>();
    EXPECT_EQ(bag->GetCellCount(), 10000);
    EXPECT_EQ(bag->GetActiveRange().start, 0);
    EXPECT_LE(bag->GetActiveRange().end, 9);
    EXPECT_THAT(TextOf(bag->GetActiveCells().front(), "Name"), testing::HasSubstr("#1<"));
}

TEST_F(EngineViewsTest, TheHudsJoystickSteersTheHeroAndAPressShowsAClickEffect) {
    StoredSettings::SetInt("open_rgui", 0);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return FindView("login") && !IsShown("LoadingView"); });
    Run("require('game/views/hud_view').Show('李白', require('game/places').Get(1), "
        "require('game/views/login_view').Close)");
    StepUntil([&] { return static_cast<bool>(FindView("hud")); });
    Settle();
    EXPECT_EQ(TextOf(FindView("hud"), "Plate/Name"), "李白");

    // Without a camera of its own the HUD's canvas lies on the screen, pixel for pixel.
    const Vector2 centre = FindView("hud/Joystick/Ring")->GetTransform()->GetPosition().XY();
    input.Add(TouchInput{0, TouchPhase::Began, centre}).NextFrame();
    input.Add(TouchInput{0, TouchPhase::Moved, centre + Vector2{200, 0}}).NextFrame(10);
    Play();
    EXPECT_GT(Eval<float>("require('game/hero').stick.x"), 0.0f);
    EXPECT_EQ(Eval<float>("require('game/hero').stick.y"), 0.0f);
    input.Add(TouchInput{0, TouchPhase::Ended, centre + Vector2{200, 0}}).NextFrame();
    Play();
    EXPECT_EQ(Eval<float>("require('game/hero').stick.x"), 0.0f);

    input.Tap(FindView("hud/Plate")->GetTransform()->GetPosition().XY());
    Play();
    for (int frame = 0; frame < 300 && !FindView("hud/clickeffect1(Clone)"); ++frame) {
        Step();
    }
    EXPECT_TRUE(FindView("hud/clickeffect1(Clone)")) << DescribePending();
}

}  // namespace
}  // namespace Lightfoot
