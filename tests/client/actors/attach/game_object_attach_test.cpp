/*
 * Follows an effect that a holder loads after a delay, through the switches that hide it, changes
 * of asset and disabling. ClientTest covers the prefab component, where the number of children
 * under the holder shows whether the effect is there. TemplateTest covers the RGUI counterpart,
 * where the load's item id shows whether an object has been asked for. Time is moved by Advance in
 * amounts just short of the delay and just past it.
 */
#include <gmock/gmock.h>

#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/assets/attach/game_object_attach.h"
#include "client/assets/objects/game_objects.h"
#include "client/loading/tables/string_pool.h"
#include "engine/scene/time.h"
#include "tests/support/client_test.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

const SourceFiles kEffects = {{"fx/spark.prefab", R"({"components": [{"class": "Transform"}]})"},
                              {"fx/smoke.prefab", R"({"components": [{"class": "Transform"}]})"}};

class GameObjectAttachTest : public ClientTest {
protected:
    GameObjectAttachTest() { usesRGUI = false; }

    void SetUp() override {
        SourceFiles files = kEffects;
        files.emplace("things/holder.prefab", R"({"components": [{"class": "GameObjectAttach",
            "bundleName": "fx", "assetName": "spark.prefab", "delayTime": 2}]})");
        StartClient(files);
        // The holder itself arrives asynchronously, so the wait must come before its component is
        // fetched. Its two-second delay is already running when a test begins.
        GameObjects::Create(
            "things", "holder.prefab", false, [&](int, const Handle<GameObject>& object) { holder = object; },
            LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(holder); });
        attach = holder->GetComponent<GameObjectAttach>();
    }

    /// The name of the one effect under the holder, or "" while there is none.
    std::string GetShown() {
        // Steps first, so that a pending load or removal can finish before the children are
        // counted. More than one child also gives the empty result, so a leftover effect fails the
        // test.
        Step(3);
        return holder->GetTransform()->GetChildCount() == 1 ? holder->GetTransform()->GetChild(0)->GetName() : "";
    }

    void WaitForEffect() {
        StepUntil([&] { return holder->GetTransform()->GetChildCount() == 1; });
    }

    Handle<GameObject> holder;
    Handle<GameObjectAttach> attach;
};

TEST_F(GameObjectAttachTest, ASwitchedOffEffectComesBackAfterItsDelayAndAForcedOneAtOnce) {
    // 1.9 seconds is just short of the 2 second delay; another 0.2 makes 2.1 and passes it.
    Advance(1900ms);
    EXPECT_EQ(GetShown(), "");
    Advance(200ms);
    WaitForEffect();

    attach->SetIsDisableEffect(true);
    EXPECT_EQ(GetShown(), "");
    // Switching the effect on again starts the whole delay anew: nothing after 1.5 seconds, the
    // effect after 2.1.
    attach->SetIsDisableEffect(false);
    Advance(1500ms);
    EXPECT_EQ(GetShown(), "");
    Advance(600ms);
    WaitForEffect();

    attach->SetIsForceRenderingOff(true);
    EXPECT_EQ(GetShown(), "");
    // Unlike the switch above, this one brings the effect back without any Advance for the delay.
    attach->SetIsForceRenderingOff(false);
    WaitForEffect();

    // A scene optimisation keeps it off; leaving the stage and coming back clears a forced switch.
    attach->SetIsForceRenderingOff(true);
    holder->SetActive(false);
    // Reactivating drops the forced switch, but the load counts as a fresh one, so the full 2
    // seconds must pass again.
    holder->SetActive(true);
    Advance(2100ms);
    WaitForEffect();
    attach->SetIsSceneOptimize(true, 1);
    EXPECT_TRUE(attach->IsSceneOptimize());
    EXPECT_EQ(GetShown(), "");
}

TEST_F(GameObjectAttachTest, ChangingToTheSameNamesDoesNothingAndToAnEmptyOneDropsTheEffect) {
    int completions = 0;
    const auto count = [&](int, const Handle<GameObject>&) { ++completions; };
    attach->ChangeAsset(StringPool::LuaStringToId("fx"), StringPool::LuaStringToId("smoke.prefab"), count);
    WaitForEffect();
    StepUntil([&] { return completions == 1; });
    // The same pair of names again. The 3 seconds exceed the delay, so a second load would have
    // had time to finish and to raise the count.
    attach->ChangeAsset(StringPool::LuaStringToId("fx"), StringPool::LuaStringToId("smoke.prefab"), count);
    Advance(3s);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(holder->GetTransform()->GetChildCount(), 1);

    attach->ChangeAsset(StringPool::LuaStringToId("fx"), StringPool::LuaStringToId(""), count);
    EXPECT_EQ(GetShown(), "");
    // Dropping the effect is not a completed load, so the callback stays silent.
    EXPECT_EQ(completions, 1);
}

TEST_F(GameObjectAttachTest, ADelayedLoadThatComesDueAfterADisableLoadsNothing) {
    Advance(1s);
    // Disabled after 1 of 2 seconds. The clock then runs to 3, past the moment the load was due,
    // and still nothing may appear.
    holder->SetActive(false);
    Advance(2s);
    EXPECT_EQ(holder->GetTransform()->GetChildCount(), 0);
}

using RGUIGameObjectAttachTest = TemplateTest;

TEST_F(RGUIGameObjectAttachTest, TheDelayRunsOnRealTimeAndADisableLetsGo) {
    Show(R"({"children": [{"name": "Holder", "components": [{"class": "GameObjectAttach",
        "bundleNameStrId": {"$string": "fx"}, "assetNameStrId": {"$string": "spark.prefab"}, "delayTime": 0.5}]}]})",
         {{"fx/spark.rgui", "{}"}, {"fx/smoke.rgui", "{}"}});
    auto& attach = Find<RGUIGameObjecAttach>("Holder", ComType::GameObjectAttach);
    EXPECT_EQ(attach.bundleName, "fx");
    // At a tenth of the speed, 550 ms of real time are 55 ms of game time. The 0.5 second delay
    // can be over by then only if it ignores the time scale.
    Time::SetTimeScale(0.1f);
    Advance(400ms);
    // An id of 0 means that no object has been requested yet; a positive one marks a request in
    // progress or complete.
    EXPECT_EQ(attach.load.goItemId, 0);
    Advance(150ms);
    EXPECT_GT(attach.load.goItemId, 0);
    StepUntil([&] { return attach.IsLoadComplete(); });
    // Set back to normal before the script part, which waits for another load.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Find("Holder").transform->GetChildCount(), 1);

    // The script's callback stores the object's name in a global, which the wait below polls and
    // then compares with the child under the holder.
    Run(R"(local attach = view.transform:Find("Holder"):GetComponent(Game.GameObjectAttach)
           assert(attach.AssetName == "spark.prefab")
           attach:ChangeAsset(StringPool.LuaStringToId("fx"), StringPool.LuaStringToId("smoke.prefab"),
                              function(id, object) loaded = object.name end))");
    StepUntilLua("loaded ~= nil");
    EXPECT_EQ(Find("Holder").transform->GetChild(0)->GetName(), Eval<std::string>("loaded"));

    // Forcing the effect off gives up the item at once. Deactivating the node then clears the
    // forced switch, as in the prefab component, and marks the load as disabled.
    attach.SetIsForceRenderingOff(true);
    EXPECT_EQ(attach.load.goItemId, 0);
    Find("Holder").SetGoActive(false);
    EXPECT_FALSE(attach.load.isForceRendereringOff);
    EXPECT_TRUE(attach.load.m_disable);
}

}  // namespace
}  // namespace Lightfoot
