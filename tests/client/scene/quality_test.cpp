/*
 * Checks that a change of quality level reaches the pipeline, the settings and the listeners, and
 * that actors are given their level of detail by distance, a limited number in each frame. Puppet
 * stands in for an actor: it hands itself out as its own attachments and records what WebGLActors
 * does to it. An actor is added, configured and enabled before a frame is stepped, and its
 * recorded level and reads are then compared.
 */
#include <gmock/gmock.h>

#include "client/render/frame/cameras.h"
#include "client/render/srp_engine.h"
#include "client/scene/quality/quality_config.h"
#include "client/scene/quality/webgl_actors.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/view/camera.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

using QualityTest = SceneTest;

TEST_F(QualityTest, AChangeOfLevelSwapsThePipelineAndIsToldOnce) {
    const std::string pipeline = R"({"class": "QevRenderPipelineAsset",
                                     "builtinResources": {"$asset": "resources/pipeline/resources.asset"}})";
    // Set before the start, so that the client comes up with the pipeline of level 0.
    Korbelt::QualityConfig::SetQualityLevel(0);
    StartClient({{"misc/bundle/fine.asset", pipeline},
                 {"misc/bundle/rough.asset", pipeline},
                 {"misc/bundle/qualityconfig.asset", R"({"class": "QualityConfig", "levels": [
                     {"name": "Fine", "appRenderPipeline": {"$asset": "misc/bundle/fine.asset"}},
                     {"name": "Rough", "appRenderPipeline": {"$asset": "misc/bundle/rough.asset"}, "lodBias": 0.5}]})"}});
    EXPECT_EQ(SRPEngine::GetPipelineAsset()->GetName(), "fine");

    // The first listener removes itself while it is being told, and the second must still hear of
    // that change. Setting level 1 twice counts once, so told is 1, and the move to 9 makes it 2.
    Run(R"(local Config = Korbelt.QualityConfig
           local told, node = 0
           node = Config.ListenQualityChanged(function() Config.UnlistenQualtiy(node) end)
           Config.ListenQualityChanged(function() told = told + 1 end)
           Config.QualityLevel = 1
           Config.QualityLevel = 1
           assert(told == 1)
           Config.QualityLevel = 9
           assert(told == 2)
           assert(Config.Instance:GetLevel(1).Name == 'Rough' and Config.Instance:GetLevel('None') == nil)
           Config.OnGameStop()
           assert(Config.QualityLevel == 2))");
    Step();
    // The level now reads 2, for which the config has no entry; the pipeline and the bias are
    // those of level 1, the last one listed.
    EXPECT_EQ(SRPEngine::GetPipelineAsset()->GetName(), "rough");
    EXPECT_EQ(QualitySettings::Get().lodBias, 0.5f);
}

struct Puppet final : IActorRender, IMeshAttach, IMaterialAttach {
    void GetAttach(IMeshAttach*& mesh, IMaterialAttach*& material) override {
        mesh = this;
        material = this;
    }
    Handle<GameObject> GetGameObject() const override { return renderer->GetGameObject(); }
    Vector3 GetBoundExtents() override {
        ++extentReads;
        return Vector3::kOne * 5.0f;
    }
    std::vector<Handle<Renderer>> GetRenderers() override { return {renderer}; }
    std::vector<Handle<SkinnedMeshRenderer>> GetSkinnedMeshRenderers() override { return {}; }
    bool IsUseToonEdge() const override { return true; }
    void SetUseMeshLODLevel(int) override {}
    void SetUseMaterialLODLevel(int) override {}
    int GetUseLodLevel() const override { return level; }
    void TryDynamicEnable(int lodLevel) override { level = lodLevel; }

    Handle<Renderer> renderer = GameObject::Create()->AddComponent<MeshRenderer>();
    // Stays at -1 until TryDynamicEnable is called, which lets a test count the actors still
    // waiting.
    int level = -1;
    int extentReads = 0;
};

TEST_F(QualityTest, ActorsGetTheirDetailFiftyInAFrame) {
    StartClient();
    AddFocus();
    const Handle<Camera> camera = GameObject::Create()->AddComponent<Camera>();
    camera->GetGameObject()->SetTag("MainCamera");
    camera->fieldOfView = 90.0f;
    Step();

    // Made at full size at once, because the actors are registered by reference and a growing
    // vector would move them.
    std::vector<Puppet> crowd(120);
    for (int index = 0; index < CountOf(crowd); ++index) {
        crowd[index].renderer->GetTransform()->SetPosition({0.0f, 0.0f, index + 1.0f});
        WebGLActors::AddActor(crowd[index]);
        WebGLActors::SetIsUseLODCulling(crowd[index], true, index == 0 ? -1 : 0);
        WebGLActors::OnEnable(crowd[index]);
    }
    // Fifty are served in each frame: 120 leaves 70, then 20, then none.
    for (const int waitingCount : {70, 20, 0}) {
        Step();
        EXPECT_EQ(std::ranges::count(crowd, -1, &Puppet::level), waitingCount);
    }
    // An actor's distance is its index plus one, so the level changes between 16 and 17 units and
    // again between 33 and 34.
    EXPECT_THAT((std::array{crowd[0].level, crowd[15].level, crowd[16].level, crowd[32].level, crowd[33].level}),
                testing::ElementsAre(0, 0, 1, 1, 2));
    // The bit 0x200 is still set at a distance of 39 and gone at 40.
    EXPECT_EQ(crowd[38].renderer->GetRenderingLayerMask(), 0x201u);
    EXPECT_EQ(crowd[39].renderer->GetRenderingLayerMask(), 0x001u);

    // Takes effect within the call: no frame is stepped before the level is read.
    WebGLActors::SetIsUseLODCulling(crowd[99], false, 0);
    EXPECT_EQ(crowd[99].level, 0);
}

TEST_F(QualityTest, AnActorTakesARescaleOfAHundredThousandthForNone) {
    StartClient();
    AddFocus();
    GameObject::Create()->AddComponent<Camera>()->GetGameObject()->SetTag("MainCamera");
    Puppet puppet;
    const Handle<Transform> transform = puppet.renderer->GetTransform();
    // Starting from zero keeps the tiny differences exact; near a scale of one, a float would
    // round them.
    transform->SetLocalScale(Vector3::kZero);
    WebGLActors::AddActor(puppet);
    WebGLActors::SetIsUseLODCulling(puppet, true, 0);
    WebGLActors::OnEnable(puppet);
    Step();
    // Joining reads them once; a measure of the unchanged scale does not.
    ASSERT_EQ(puppet.extentReads, 1);
    // The reads are running totals. From 1e-5 to 2e-5 is again a step of only 1e-5, so the second
    // read shows that the scale is compared with the one last measured, not with that of the frame
    // before.
    for (const auto& [scale, reads] : {std::pair(1e-5f, 1), std::pair(2e-5f, 2)}) {
        transform->SetLocalScale({scale, 0.0f, 0.0f});
        Step();
        EXPECT_EQ(puppet.extentReads, reads) << scale;
    }
}

}  // namespace
}  // namespace Lightfoot
