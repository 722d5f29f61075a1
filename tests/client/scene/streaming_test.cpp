#include <gmock/gmock.h>

#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/scene/rscene_engine.h"
#include "client/scene/rscene_loads.h"
#include "client/scene/streaming/culling_round.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

using Serve::FaultKind;

TEST(CullingRoundTest, ChecksOverlappingSlicesAndRestsWithTheCentre) {
    CullingRound round;
    const auto step = [&] {
        std::pair slice(-1, -1);
        round.Step(450, 200, [&](int index) { slice = {slice.first < 0 ? index : slice.first, index}; });
        return slice;
    };
    // Two passes come before the first look at the centre, and two after it.
    for (int pass = 0; pass < 4; ++pass) {
        EXPECT_EQ(step(), std::pair(0, 200));
        EXPECT_EQ(step(), std::pair(200, 400));
        EXPECT_EQ(step(), std::pair(400, 449));
    }
    round.cullingDistanceFactor = 2.0f;
    EXPECT_EQ(step(), std::pair(-1, -1));
    // A hundred thousandth of a unit is the least move that counts.
    round.centerPosition.x = 9e-6f;
    EXPECT_EQ(step(), std::pair(-1, -1));
    round.centerPosition.x = 1e-5f;
    EXPECT_EQ(step(), std::pair(0, 200));
}

TEST(RendererReachTest, TestsTheSquaredDistanceOfTheClassTimesTheFactor) {
    constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        CullingDisType type;
        float distance;
        float factor;
        bool isInRange;
    };
    const Case cases[] = {
        {CullingDisType::Cull30, 70.0f, 1.0f, true},
        {CullingDisType::Cull30, 70.5f, 1.0f, false},
        {CullingDisType::Cull30, 60.0f, 0.5f, false},
        {CullingDisType::Cull300, 600.0f, 2.0f, true},
        {CullingDisType::CullNone, 99990.0f, 1.0f, true},
        {CullingDisType::MAX, 100010.0f, 1.0f, false},
        {CullingDisType::Cull30, 1e6f, 0.0f, true},
        {CullingDisType::Cull30, 1e6f, -1.0f, true},
        // A factor that shows everything does so without looking at the offset.
        {CullingDisType::Cull30, kNotANumber, 0.0f, true},
        {CullingDisType::Cull30, 1.0f, kNotANumber, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(RendererReach(test.factor).IsInRange(test.type, {test.distance, 0.0f, 0.0f}), test.isInRange)
            << EnumName(test.type) << " at " << test.distance << " with the factor " << test.factor;
    }
}

class StreamingTest : public SceneTest {
protected:
    static std::vector<Handle<MeshRenderer>> GetRenderers() {
        return GameObject::Find("Main(field)")->GetComponentsInChildren<MeshRenderer>();
    }

    static Handle<Mesh> MeshOf(const Handle<MeshRenderer>& renderer) {
        return renderer->GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh();
    }
};

TEST_F(StreamingTest, AWalkThroughThousandsOfRenderersKeepsTheBudgets) {
    constexpr int kMeshCount = 40;
    SourceFiles files{{"field.rscene", MakeScene(MakeField(5000, kMeshCount) + R"(,
        {"kind": "Renderer", "mesh": "env/tile.gltf", "meshBundle": "High", "position": [0, 0, -500], "culling": "Cull30"})")}};
    for (int index = 0; index < kMeshCount; ++index) {
        files[Format("env/tile{0}.gltf", index)] = MakeSquareGltf();
    }
    StartWithArt(files);
    const Handle<Transform> focus = AddFocus();
    server.AddFault({.kind = FaultKind::Hold, .path = "scenes/mesh/field/1_"});
    ASSERT_TRUE(LoadScene("field"));
    StepUntil([&] { return server.GetHeldCount() == 5; });
    Step(10);
    EXPECT_EQ(server.CountRequests("scenes/mesh/field/1_"), 5);
    server.ClearFaults();

    const std::vector<Handle<MeshRenderer>> renderers = GetRenderers();
    std::vector<bool> wasOff;
    for (const auto& renderer : renderers) {
        wasOff.push_back(renderer->IsForceRenderingOff());
    }
    for (int frameIndex = 0; frameIndex < 80; ++frameIndex) {
        focus->SetPosition({100.0f, 0.0f, std::min(frameIndex, 20) * 100.0f});
        Step();
        int changeCount = 0;
        for (size_t index = 0; index < renderers.size(); ++index) {
            changeCount += wasOff[index] != renderers[index]->IsForceRenderingOff();
            wasOff[index] = renderers[index]->IsForceRenderingOff();
        }
        EXPECT_LE(changeCount, 201);
    }
    const auto isRight = [&](const Handle<MeshRenderer>& renderer) {
        const bool isNear = (renderer->GetTransform()->GetPosition() - focus->GetPosition()).SqrMagnitude() <= 70 * 70;
        return renderer->IsForceRenderingOff() != isNear && (!isNear || MeshOf(renderer));
    };
    StepUntil([&] { return std::ranges::all_of(renderers, isRight); });

    // At rest nothing is checked, so not even a factor that would show everything has an effect.
    Step(110);
    RSceneEngine::SetCullingDistanceFactor(0.0f, false);
    Step(30);
    EXPECT_TRUE(std::ranges::all_of(renderers, isRight));
    RSceneEngine::SetCullEnable(false, true, false);
    EXPECT_FALSE(renderers.front()->IsForceRenderingOff());
}

TEST_F(StreamingTest, ANewFactorDecidesOnceTheCentreMoves) {
    StartWithArt({{"env/rock.gltf", MakeSquareGltf()}, {"field.rscene", MakeScene(R"(
        {"kind": "Renderer", "mesh": "env/rock.gltf", "useCollider": true, "position": [100, 0, 0], "culling": "Cull30"})")}});
    const Handle<Transform> focus = AddFocus();
    ASSERT_TRUE(LoadScene("field"));
    const Handle<MeshRenderer> renderer = GetRenderers().front();
    const auto isShownWith = [&](float factor) {
        RSceneEngine::SetCullingDistanceFactor(factor, false);
        focus->SetPosition(focus->GetPosition() + Vector3{0.0f, 0.0f, 0.01f});
        Step(5);
        return !renderer->IsForceRenderingOff();
    };
    EXPECT_FALSE(isShownWith(1.0f));
    EXPECT_TRUE(isShownWith(2.0f));
    EXPECT_FALSE(isShownWith(0.5f));
    EXPECT_TRUE(isShownWith(0.0f));
}

TEST_F(StreamingTest, AFailingBundleIsRetriedWhateverItsPriority) {
    StartWithArt({{"env/rock.gltf", MakeSquareGltf()}, {"field.rscene", MakeScene(R"(
        {"kind": "Renderer", "mesh": "env/tile.gltf", "meshBundle": "High", "renderingLayerMask": 32769},
        {"kind": "Renderer", "mesh": "env/rock.gltf", "useCollider": true})")}});
    server.AddFault({.path = "scenes/mesh/field/", .status = 404});
    std::optional<bool> outcome;
    RSceneLoads::LoadScene("field", [&](bool isSuccess) { outcome = isSuccess; });
    // A failure that the download queue has given up on is logged.
    StepUntil([&] {
        Step(1, 200ms);
        return outcome && logs.Count("field/base") > 1;
    });
    EXPECT_FALSE(std::ranges::any_of(GetRenderers(), [](const auto& renderer) { return !!MeshOf(renderer); }));

    server.ClearFaults();
    StepUntil([&] {
        Step(1, 200ms);
        return std::ranges::all_of(GetRenderers(), [](const auto& renderer) { return !!MeshOf(renderer); });
    });
    logs.Clear();
}

TEST_F(StreamingTest, AMeshBundleThatIsHeldElsewhereIsGivenBackWithTheScene) {
    StartWithArt({{"env/rock.gltf", MakeSquareGltf()},
                  {"field.rscene", MakeScene(R"({"kind": "Renderer", "mesh": "env/rock.gltf"})")},
                  {"yard.rscene", MakeScene("")}});
    const std::string bundleName = "scenes/mesh/field/base";
    ASSERT_TRUE(LoadBundle(bundleName));
    ASSERT_TRUE(LoadScene("field"));
    ASSERT_EQ(GetRenderers().size(), 1u);
    StepUntil(
        [&] { return std::ranges::all_of(GetRenderers(), [](const auto& renderer) { return !!MeshOf(renderer); }); });
    EXPECT_FALSE(WebGLBundleCache::TryAssetBundleUnloadFalse(bundleName));

    ASSERT_TRUE(LoadScene("yard"));
    EXPECT_TRUE(WebGLBundleCache::TryAssetBundleUnloadFalse(bundleName));
}

TEST_F(StreamingTest, ARestartInTheMidstOfAScenesMeshesLeavesTheNextRunsReferencesAlone) {
    StartWithArt({{"env/rock.gltf", MakeSquareGltf()},
                  {"env/stone.gltf", MakeSquareGltf(2.0f)},
                  {"field.rscene", MakeScene(R"({"kind": "Renderer", "mesh": "env/rock.gltf"})")},
                  {"yard.rscene", MakeScene(R"({"kind": "Renderer", "mesh": "env/stone.gltf"})")}});
    const std::string fieldBundle = "scenes/mesh/field/base";
    const std::string yardBundle = "scenes/mesh/yard/base";

    // With the meshes loaded from a bundle that the test holds too.
    ASSERT_TRUE(LoadBundle(fieldBundle));
    ASSERT_TRUE(LoadScene("field"));
    StepUntil(
        [&] { return std::ranges::all_of(GetRenderers(), [](const auto& renderer) { return !!MeshOf(renderer); }); });
    const std::weak_ptr<RGUIAssetBundle> earlier = WebGLBundleCache::PeekAssetBundle(fieldBundle);
    ASSERT_TRUE(RestartClient());
    EXPECT_TRUE(earlier.expired());

    // With the bundle still on its way, and arriving in the next run.
    server.AddFault({.kind = FaultKind::Hold, .path = yardBundle});
    RSceneLoads::LoadScene("yard", nullptr);
    StepUntil([&] { return server.GetHeldCount() == 1; });
    ASSERT_TRUE(RestartClient());
    server.ClearFaults();
    Step(10);

    for (const std::string& name : {fieldBundle, yardBundle}) {
        ASSERT_TRUE(LoadBundle(name));
        EXPECT_TRUE(WebGLBundleCache::TryAssetBundleUnloadFalse(name)) << name;
    }
}

}  // namespace
}  // namespace Lightfoot
