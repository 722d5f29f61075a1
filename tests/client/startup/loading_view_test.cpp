/*
 * Boots the client against a test server and checks what its loading view shows: progress, a
 * failure and its retry button, a channel's background, and the name table that scripts search.
 * Faults, patched answers and cooked sources are set before the boot they are meant for. The
 * helpers look elements up by name through the view's UINameTable, so the view has to exist before
 * they are called. The last test needs just a running client and checks effect bits on a material.
 */
#include "app/game_root.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "client/korbelt/ui_name_table.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/shader.h"
#include "engine/graphics/view/camera.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

class LoadingViewTest : public ClientTest {
protected:
    LoadingViewTest() : ClientTest({.platform = {.window = {.size = {320, 180}}}}) {
        addsProjectContent = true;
        showsLoadingView = true;
    }

    // Looks the view up anew at each call, so it still works after a retry has replaced the game
    // root.
    static Handle<GameObject> Find(std::string_view name) {
        return GameObject::Find("GameRoot/UILayer/LoadingView")->GetComponent<Korbelt::UINameTable>()->Find(name);
    }

    static std::string TextOf(std::string_view name) { return Find(name)->GetComponent<Text>()->GetText(); }

    // Projects the element's world position through the UI camera into pixels, the unit in which
    // clicks are given and the screen is read back.
    static Vector2 ScreenPointOf(std::string_view name) {
        const Handle<Camera> camera = GameObject::Find("GameRoot/UICamera")->GetComponent<Camera>();
        return camera->WorldToScreenPoint(Find(name)->GetTransform()->GetPosition()).XY();
    }
};

TEST_F(LoadingViewTest, TheBarCountsUpToEachStepsShareAndEndsAtSeventyPercent) {
    CookSources({});
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "initcfg"});
    BeginBoot();
    EXPECT_EQ(TextOf("ProgressTxt"), "正在请求网络");
    StepUntil([&] { return server.GetHeldCount() > 0; });
    // Ten steps of 250 ms give the bar 2.5 s to count up while the request is still held.
    Step(10, 250ms);
    EXPECT_EQ(TextOf("progressTxt2"), "14.0%");

    server.ClearFaults();
    ASSERT_TRUE(FinishBoot());
    EXPECT_EQ(TextOf("progressTxt2"), "70.0%");
    EXPECT_FLOAT_EQ(Find("Slider")->GetComponent<Slider>()->GetValue(), 0.7f);
}

TEST_F(LoadingViewTest, AFailureShowsItsReasonInThePlayersLanguageAndTheButtonTriesAgain) {
    StoredSettings::SetInt("UseLanguage", 1);
    CookSources({{"resources/WebGLPlatSetting.asset", R"({"class": "WebGLPlatSetting", "isUseLanguage": true})"}});
    server.AddFault({.path = server.kQueryPath});
    ASSERT_FALSE(Boot());
    Step();
    EXPECT_EQ(TextOf("box_content"), "The server cannot be reached.");

    server.ClearFaults();
    // Taken before the click: the handle turns false once the failed root is destroyed, which
    // tells the wait below that a new attempt has begun.
    const Handle<GameRoot> failedRoot = GameRoot::GetInstance();
    ScriptedInput::Install().Click(ScreenPointOf("box_btn"));
    StepUntil([&] { return !failedRoot; });
    EXPECT_TRUE(FinishBoot());
    EXPECT_FALSE(Find("MessageBox")->IsActiveSelf());
}

TEST_F(LoadingViewTest, AChannelsBackgroundIsShownAndABuildUnderReviewHidesItsProgress) {
    const Color32 red{255, 0, 0, 255};
    CookSources({{"resources/WebGLPlatSetting.asset", R"({"class": "WebGLPlatSetting", "needSDK": true})"}});
    cooked.Write("package/file_list.txt", "AgentAssets/loading_bg.png\n");
    cooked.Write("package/AgentAssets/loading_bg.png", PixelImage(2, 2, red).EncodePng());
    server.PatchQueryAnswer(R"({"param_list": {"switch_list": {"newui_audit_version": true}}})");
    ASSERT_TRUE(Boot());
    Step();
    // A visible bar would cover the background at this point, so a red pixel shows both that the
    // image is drawn and that nothing lies over it.
    const Vector2 bar = ScreenPointOf("Slider");
    EXPECT_EQ(Graphics::ReadScreen().At(ToInt(bar.x), ToInt(bar.y)), red);
    EXPECT_FALSE(Find("Slider")->IsActiveSelf() || Find("ProgressTxt")->IsActiveSelf());
}

TEST_F(LoadingViewTest, ScriptsFindItsElementsByTheirExactNames) {
    StartClient();
    // Names are case-sensitive and a taken one is refused. Indices start at 0: with 5 entries the
    // added one answers to 5, and 6 raises an error.
    Run(R"(
        local view = Vellum.GameObject.Find("GameRoot/UILayer/LoadingView")
        local names = view:GetComponent(Korbelt.UINameTable)
        local count = names:GetCount()
        assert(names:Find("title").name == "title" and names:Find("Title") == nil)
        assert(not names:Add("title", view) and names:Add("whole", view))
        assert(names.Lookup.whole == view and names:GetBindPair(count).Name == "whole")
        assert(not pcall(names.GetBindPair2, names, count + 1))
    )");
}

TEST_F(LoadingViewTest, TheContentsNamedEffectsSwitchBitsBehindOneKeyword) {
    using Keywords = OptimizeShaderKeywordAsset;
    StartClient({{"looks/ghost.shader",
                  "Shader Ghost\nProperty _PostEffectType Int 0\nPass\nCode\nvoid main() {}\nEndCode\n"}});
    const auto material = Material::Create(LoadBundle("looks")->LoadAsset<Shader>("ghost.shader"));
    const auto state = [&] {
        return std::pair(material->GetInt("_PostEffectType"), material->IsKeywordEnabled("ENABLE_POST_EFFECT"));
    };
    Keywords::EnableKeyword(material, "NormalGray", false);
    Keywords::EnableKeyword(material, "Dissolve", false);
    Keywords::EnableKeyword(material, "Unknown", true);
    // The argument false adds an effect's bit to those already set, here 1 and 4, which make 5.
    // Unknown changes nothing, although it asks to replace them.
    EXPECT_EQ(state(), std::pair(5, true));
    Keywords::EnableKeyword(material, "MultiColor", true);
    // The argument true replaces the bits: 5 becomes 2, not 7.
    EXPECT_EQ(state(), std::pair(2, true));
    Keywords::DisableKeyword(material, "MultiColor");
    EXPECT_EQ(state(), std::pair(0, false));
}

}  // namespace
}  // namespace Lightfoot
