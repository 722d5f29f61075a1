/*
 * Drives requests for pooled template instances and template assets through a booted client that
 * serves a small shop bundle. Request starts a creation whose callback fills one slot shared by
 * the whole fixture, and Create steps the client until that slot is filled. The tests then
 * release, destroy or restart, and judge the outcome by the pool's statistics, by whether the same
 * object comes back, and by whether a handle still converts to true.
 */
#include "client/assets/objects/game_objects.h"
#include "client/assets/requests/asset_load_pools.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using enum LoadPriority;

class TemplateRequestsTest : public TemplateTest {
protected:
    TemplateRequestsTest() {
        Start({{"cook.json", R"({"rguiFiles": [{"name": "shop", "bundles": ["shop"]}]})"},
               {"shop/view.rgui", R"({"children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})"},
               {"shop/moveableobejct.rgui", "{}"}});
    }

    int Request(std::string_view assetName, const Handle<Transform>& parent = {}) {
        // Clearing the slot keeps Create from returning at once with the object of an earlier
        // request. An empty optional means that no callback has come; a null handle inside it
        // means that the callback came without an object.
        delivered.reset();
        const auto complete = [this](int, const Handle<GameObject>& object) { delivered = object; };
        return GameObjects::Create("shop", assetName, true, complete, Normal, parent);
    }

    Handle<GameObject> Create(std::string_view assetName, const Handle<Transform>& parent = {}) {
        Request(assetName, parent);
        StepUntil([&] { return delivered.has_value(); });
        return *delivered;
    }

    std::optional<Handle<GameObject>> delivered;
};

TEST_F(TemplateRequestsTest, BuildsAnObjectPoolsItAndLetsItExpire) {
    const Handle<GameObject> first = Create("view.prefab", canvas->transform);
    EXPECT_TRUE(RGUINodeTree::GetNodeInGo(first)->FindChildNodeByPath("C")->IsActive());
    EXPECT_TRUE(GameObjects::ReleaseInObj(first));
    EXPECT_FALSE(RGUINodeTree::GetNodeInGo(first)->IsActive());

    EXPECT_EQ(GameObjects::TryGetOrCreate("shop", "view.prefab", true), first);
    EXPECT_TRUE(RGUINodeTree::GetNodeInGo(first)->IsActive());
    GameObjects::ReleaseInObj(first);
    // 61 * 4 steps of 250 ms make 61 simulated seconds since the release above, enough for the
    // idle object to be destroyed and its handle to turn false.
    Step(61 * 4, 250ms);
    EXPECT_FALSE(RGUINodeTree::GetNodeInGo(first));
    EXPECT_EQ(GameObjects::GetStatistics().goCount, 0);
}

TEST_F(TemplateRequestsTest, LetsGoOfAnObjectThatItsOwnerDestroys) {
    const int id = Request("view.prefab");
    StepUntil([&] { return delivered.has_value(); });
    RGUIGameObjects::Destroy(*delivered);
    Step();
    EXPECT_FALSE(GameObjects::IsGoUsing(*delivered));

    GameObjects::Release(id);
    EXPECT_EQ(GameObjects::GetStatistics().goCountInPool, 0);
}

TEST_F(TemplateRequestsTest, NeverCompletesACreationThatIsReleasedOrOrphanedHalfway) {
    LoadTemplate("shop/view.rgui");
    // With the template loaded beforehand and the budget at 1, building is spread over steps, so
    // the release and the loss of the parent both strike a creation that is under way.
    RGUIGameObjects::SettMaxAsyncBudget(1);
    const Handle<GameObject> parent = RGUIGameObjects::CreateTransformNode("parent")->GetGameObject();
    const int released = Request("view.prefab", canvas->transform);
    Request("view.prefab", parent->GetTransform());
    Step(3);
    GameObjects::Release(released);
    RGUIGameObjects::Destroy(parent);
    Step(20);
    // Both requests write to the same slot, so this one check covers the released and the orphaned
    // creation.
    EXPECT_FALSE(delivered.has_value());
    EXPECT_EQ(canvas->GetTransformChildCount(), 0);
}

TEST_F(TemplateRequestsTest, ReportsATemplateThatItsDataFileLacks) {
    // The wait inside Create ends because a failed load calls back too, with a null handle.
    EXPECT_FALSE(Create("none.prefab"));
    EXPECT_THAT(logs.TakeErrors(), testing::ElementsAre(testing::HasSubstr("加载失败")));
}

TEST_F(TemplateRequestsTest, ReusesACarrierOnlyWhenItsLoadHasLeft) {
    const Handle<GameObject> carrier = Create("moveableobejct.prefab");
    // The view hangs under the carrier's transform, so the carrier is released while a load is
    // still inside it and must not be handed out again yet.
    const Handle<GameObject> load = Create("view.prefab", carrier->GetTransform());
    GameObjects::ReleaseInObj(carrier);
    EXPECT_NE(Create("moveableobejct.prefab"), carrier);

    GameObjects::ReleaseInObj(load);
    // The second carrier is still in use here, so getting the first one back shows that releasing
    // its load made it available.
    EXPECT_EQ(Create("moveableobejct.prefab"), carrier);
}

TEST_F(TemplateRequestsTest, ServesAnAssetRequestWithTheIdentifierOrAnInstance) {
    for (const bool wantsData : {false, true}) {
        Handle<GameObject> asset;
        const auto complete = [&](int, const Handle<Object>& loaded) { asset = loaded.As<GameObject>(); };
        const int id = AssetLoadPools::LoadAsset("shop", "view.prefab", GameObject::StaticClass(), complete, Normal,
                                                 false, wantsData);
        StepUntil([&] { return static_cast<bool>(asset); });
        // Without wantsData the asset is a bare identifier with no children; with it, the asset
        // has the template's A, B and C. Instantiating either must give all three.
        EXPECT_EQ(asset->GetTransform()->GetChildCount(), wantsData ? 3 : 0);
        EXPECT_EQ(RGUIGameObjects::Instantiate(asset)->GetTransform()->GetChildCount(), 3);
        AssetLoadPools::Release(id);
    }
}

TEST_F(TemplateRequestsTest, LeavesNoRootOrUnfinishedObjectBehindARestart) {
    GameObjects::ReleaseInObj(Create("view.prefab"));
    const Handle<GameObject> pooled = *delivered;
    // This request is not awaited, so the stop meets a pooled object and a creation in progress
    // together.
    Request("moveableobejct.prefab");
    Step();
    StopClient();
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(pooled);
    EXPECT_TRUE(Create("view.prefab"));
}

}  // namespace
}  // namespace Lightfoot
