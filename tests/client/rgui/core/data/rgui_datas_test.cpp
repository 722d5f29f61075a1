/*
 * Follows template files from request to download, use, release and failure. Bundles are spread
 * over several files by the cook settings, and a lookup by bundle finds data only while its file
 * is loaded. Opening a template fetches the file it needs, while a plain lookup does not.
 */
#include "client/rgui/core/data/rgui_datas.h"

#include "client/loading/download/webgl_load_utility.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using testing::Contains;
using testing::HasSubstr;

class RGUIDatasTest : public TemplateTest {
protected:
    RGUIDatasTest() {
        // Loaded files outlive a stop, so each test has content of its own.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // hud goes into rgui_ui and shop/arms, through the pattern, into shop. login is in neither
        // list and is there from the start.
        Start({{"cook.json", R"({"rguiFiles": [{"name": "rgui_ui", "bundles": ["hud"]},
                                               {"name": "shop", "bundles": ["shop/*"]}]})"},
               {"login/view.rgui", Format(R"({{"name": "{0}"}})", name)},
               {"hud/view.rgui", "{}"},
               {"shop/arms/view.rgui", R"({"children": [{"name": "Edge", "components": [
                    {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}]}],
                    "components": [{"class": "RectTransform", "sizeDelta": [60, 40]}]})"}});
    }
};

TEST_F(RGUIDatasTest, DownloadsAFileWhenItsTemplateIsWantedAndAgainAfterARelease) {
    EXPECT_TRUE(RGUIDatas::GetRGUIDataInAbName("login"));
    EXPECT_FALSE(RGUIDatas::GetRGUIDataInAbName("shop/arms"));

    Open("shop/arms/view.rgui");
    // Edge stretches over its 60 by 40 parent, and the sizeDelta of -20 leaves 40 by 20.
    EXPECT_EQ(Find("Edge").rectTransform->GetRect().Size(), Vector2(40, 20));
    Run("assert(view.name == 'view' and ScriptRGUI.GameObjectInstantiate(view).transform:Find('Edge'))");
    EXPECT_EQ(WebGLLoadUtility::downloadingCount, 0);

    RGUIDatas::ReleaseRGUIData(view->entity->rguiDataId);
    EXPECT_FALSE(RGUIDatas::GetRGUIDataInAbName("shop/arms"));
    EXPECT_TRUE(Open("shop/arms/view.rgui").FindChildNodeByPath("Edge"));
    EXPECT_EQ(Render().At(0, 0).r, 0);
}

TEST_F(RGUIDatasTest, StartsABuiltInFileAtOnceAndNeverReleasesIt) {
    // Both requests have low priority, yet only the second one starts a download at once: the
    // count stays 0 for shop and becomes 1 for hud.
    RGUIDatas::LoadRGUIDataInAbName("shop/arms", LoadPriority::Low);
    EXPECT_EQ(WebGLLoadUtility::downloadingCount, 0);
    RGUIDatas::LoadRGUIDataInAbName("hud", LoadPriority::Low);
    EXPECT_EQ(WebGLLoadUtility::downloadingCount, 1);

    RGUIDatas::ReleaseRGUIData(Open("hud/view.rgui").entity->rguiDataId);
    EXPECT_TRUE(RGUIDatas::GetRGUIDataInAbName("hud"));
}

TEST_F(RGUIDatasTest, FailsADamagedFile) {
    const Path file = cooked / "server" / FindServedFile("rguis/shop_", ".txt");
    // The length stays the same, so only the content can give the damage away.
    ASSERT_TRUE(WriteFile(file, Bytes(ReadFile(file)->size(), 0x7F)));

    RGUIDatas::LoadRGUIDataInAbName("shop/arms", LoadPriority::Normal);
    StepUntil([] { return RGUIDatas::IsLoadAssetFail("shop/arms"); });
    EXPECT_FALSE(RGUIDatas::GetRGUIDataInAbName("shop/arms"));
    EXPECT_THAT(logs.GetErrors(), Contains(HasSubstr("LoadRGUIDataInAbName 加载失败")));
    logs.Clear();
}

TEST_F(RGUIDatasTest, AsksAgainAfterARestartDuringTheDownload) {
    RGUIDatas::LoadRGUIDataInAbName("shop/arms", LoadPriority::Sync);
    // Stops with the request still open. If it were still marked as loading after the restart, the
    // template would never arrive.
    StopClient();
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(LoadTemplate("shop/arms/view.rgui"));
    EXPECT_EQ(WebGLLoadUtility::downloadingCount, 0);
}

}  // namespace
}  // namespace Lightfoot
