#include <gmock/gmock.h>

#include "app/game_root.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/client_test.h"
#include "tests/support/script_misuse.h"

namespace Lightfoot {
namespace {

class RGUIStartTest : public ClientTest {
protected:
    void StartWithStoredChoice(int choice) {
        StoredSettings::SetInt("open_rgui", choice);
        StartClient();
    }
};

TEST_F(RGUIStartTest, WithRGUIOffTheScriptsCallsAreTheEngines) {
    StartWithStoredChoice(0);
    Run(R"(
        assert(not ScriptRGUI.IsRGUIEngineOpen())
        parent = Vellum.GameObject.New("parent", Vellum.RectTransform)
        local child = Vellum.GameObject.New("child")
        child.transform:SetParent(parent.transform)
        child:SetActive(false)
        assert(not child.activeSelf and parent.transform:FindByName("other", "child") == child.transform)
        assert(child:GetComponentInParent(Vellum.RectTransform) == parent.transform)
    )");
    EXPECT_EQ(RGUINodeTree::GetNodeInGo(Eval<Handle<GameObject>>("parent")), nullptr);
}

TEST_F(RGUIStartTest, ARestartWithLiveCallbacksStartsRGUIAfresh) {
    StartWithStoredChoice(1);
    Run(R"(
        local layer = Vellum.GameObject.Find("GameRoot/UILayer").transform
        for _, name in ipairs({"shown", "destroyed"}) do
            view = ScriptCall.CreateRectTransformGo(name)
            view.transform:SetParent(layer, false)
            view:AddComponent(NodePrefabList):RegisterEnableCallback(nil, function() assert(name == "destroyed") end)
        end
        Vellum.GameObject.Destroy(view)
        GameRoot.Instance:Restart()
    )");
    StepUntil([] { return GameRoot::GetInstance() && GameRoot::GetInstance()->GetLuaState(); });

    const RGUINode* layer = RGUINodeTree::GetNodeInGo(GameObject::Find("GameRoot/UILayer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->logicRootNode, layer);
    EXPECT_FALSE(layer->IsExistsChildNode());
    EXPECT_EQ(logs.Count("当前正在使用RGUI"), 1);
    EXPECT_EQ(logs.Count("BigBug") + logs.Count("assertion"), 0);
}

TEST_F(RGUIStartTest, NoBoundMemberCrashesWhenItIsMisusedWithRGUIOn) {
    StartWithStoredChoice(1);
    EXPECT_THAT(MisuseAllBindings(GetLua()).faults, testing::IsEmpty());
    RGUIEngine::SetIsOpenDebug(false);
}

}  // namespace
}  // namespace Lightfoot
