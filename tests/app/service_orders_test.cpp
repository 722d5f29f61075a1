#include "app/services.h"

#include <gmock/gmock.h>

#include "app/client.h"
#include "app/game_root.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

using testing::ElementsAreArray;

// The orders written out by hand, as the client must keep them, so that a table that is reordered or loses a row
// fails here. Services that this host does not have (the two mini-game audio back ends, the page's keyboards, the
// touch override's disposal, the report steps) have no row, nor have the stops that would forget nothing here: the
// shared buffers keep their raised sizes, and the disk cache has no queue of its own. Rows that the root adds to the
// order are marked where they stand.

constexpr std::string_view kStartOrder[] = {
    "GameRoot: the login step",
    "SystemInfos: asset-bundle mode",
    "GameRoot: the interface's defaults",
    "WebGLPlayerPrefs",
    "WebGLChannelAgent",
    "WebGLDevice",
    "SRPEngine",
    "RGUIEngine",
    "Executers",
    "SystemInfos: debug mode and host",
    "WebGLBridgeBuilder",
    "UIModule",
    "WebGLMemory",
    "WebGLLanguages",
    "WebGLLzmaBundles",
    "WebGLBundleCache",
    "BaseNetClient: the loading view's budget",
    "AssetLoadPools",
    "AnimationClipPools",
    "AvatarPools",
    "SkeletonDataAssetPools",
    "TexturePools",
    "SpriteAtlasPools",
    "SpritePools",
    "MaterialPools",
    "MeshPools",
    "BakeMeshPools",
    "SceneMeshPools",
    "PrefabPools",
    "GameObjects",
    "SceneLoads",
    "WebGLPreLoad",
    "AudioBackEnds",
    "MainCamerCullUIs",
    "RSceneEngine",
    "WebGLLuaNativeDatas",
    "WebGLLuaJitNativeDatas",
    "WebGLDiskCache",
    "EmojiTexts",
    "JsToVellum",
    "WebGLLoadUtility: the host",
    "WebGLJSGC",
    "EncryptMgr",
    "BaseNetClient: queue bounds",
    "GameRoot: the loaders and the Lua state",
    "WebGLTouch",
    "GameRoot: loading",
};

constexpr std::string_view kStopOrder[] = {
    "CanvasUpdateRegistry",
    "GameRoot: the restart begins",
    "Executers",
    "SRPEngine: unused assets",
    "LuaBundleLoader",
    "WebGLLoader",
    "GameRoot: the scripts' stop",
    // Added: no routine that was under way may call the scripts before the state ends.
    "GameRoot: routines",
    "Tweens",
    // First, not in its place among the last: the scenes give their assets back while the pools are there.
    "RSceneEngine",
    "WebGLLanguages",
    "OverrideOrderGroupMgr",
    "MaterialMgr",
    "EffectOrderGroup",
    // Added: the interface's skin bones stop just before their engine twin.
    "RChangeSkinBones",
    "ChangeSkinBones",
    "UILods",
    "LoadPackages",
    "MaterialDatas",
    "EmojiTexts",
    "ImageAttachs",
    "RawImageAttachs",
    // The three back ends of this host, in their order.
    "AudioBackEnds",
    "WebGLUpdateUrl",
    "WebGLDevice",
    "SceneLoads",
    "WebGLPreLoad",
    "AssetLoadPools",
    "GameObjects",
    "AnimationClipPools",
    "AvatarPools",
    "SkeletonDataAssetPools",
    "PrefabPools",
    "TexturePools",
    "SpriteAtlasPools",
    "SpritePools",
    "MaterialPools",
    "MeshPools",
    "BakeMeshPools",
    "SceneMeshPools",
    "WebGLLzmaBundles",
    "WebGLBundleCache",
    "WebGLMemory",
    "Renderers",
    "RendererVisibles",
    "WebGLActors",
    // Added: the light-body movement forgets its actors with the actors' registry.
    "ActorQingGong",
    "MainCamerCullUIs",
    "WebGLGameEngineEvent",
    "ProfileWindow",
    "NodePrefabList",
    // Added: the safe-area adapters drop the scripts' callback; the area that they measured stays.
    "SafeAreaAdpater",
    "WebGLLogs",
    "MaterialPropertyBlocks",
    "RGUIMaterialPropertyBlocks",
    "WebGLBridgeBuilder",
    "NativeDataBundles",
    "WebGLLuaNativeDatas",
    "WebGLLuaJitNativeDatas",
    "SRPEngine",
    "AssetBundle",
    "Resources",
    "ScriptLooper",
};

constexpr std::string_view kFinishStopOrder[] = {"GameRoot: the Lua state", "GameRoot", "RGUIEngine"};

/// Hears every step of the starts and stops that the real root runs.
class ServiceOrdersTest : public EngineTest {
protected:
    ServiceOrdersTest() {
        Services::SetStepListener([this](std::string_view step) { steps.emplace_back(step); });
        Client::Start();
        Step();
    }

    void TearDown() override {
        Services::SetStepListener({});
        Client::Stop();
        EngineTest::TearDown();
    }

    std::vector<std::string> TakeSteps() { return std::exchange(steps, {}); }

    LogCapture log;
    std::vector<std::string> steps;
};

TEST_F(ServiceOrdersTest, TheFirstFrameStartsTheServicesInTheirOrder) {
    EXPECT_THAT(TakeSteps(), ElementsAreArray(kStartOrder));
}

TEST_F(ServiceOrdersTest, ARestartStopsTheServicesInTheirOrderAndTheNextRootStartsThemAgain) {
    TakeSteps();
    GameRoot::GetInstance()->Restart();
    EXPECT_THAT(TakeSteps(), ElementsAreArray(kStopOrder));

    // The state, the root and RGUI go at the next tick; the new root starts in the frame after.
    Step();
    EXPECT_THAT(TakeSteps(), ElementsAreArray(kFinishStopOrder));
    Step();
    EXPECT_THAT(TakeSteps(), ElementsAreArray(kStartOrder));
}

}  // namespace
}  // namespace Lightfoot
