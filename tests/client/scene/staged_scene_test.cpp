/*
 * Tests the staged loading of a scene by its SceneOptimize component, which completes with small
 * pictures and then streams meshes, full pictures and effects by the distance of the camera.
 * LoadTown or LoadRow writes the art and opens the scene, which sets optimizer; only then can
 * StartLoad begin and DriveUntil carry the load on frame by frame. Server faults go between
 * opening and starting, to hold back chosen bundles. Each completion is added to reports, so a
 * test can tell one completion from none or two. The last tests check culling classes and a
 * particle panel without such a load.
 */
#include <gmock/gmock.h>

#include "base/strings.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/scenes/scene_loads.h"
#include "client/assets/typed/texture_pools.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/scene/staged/scene_optimize.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// A house with a wall in view and a small sign 105 units from the camera, a rock out of range, and a distant smoke.
constexpr std::string_view kTown = R"({"roots": [
  {"name": "Eye", "tag": "MainCamera", "components": [{"class": "Transform", "localPosition": [32, 32, -50]},
                                                      {"class": "Camera", "orthographic": true, "orthographicSize": 32}]},
  {"name": "Main", "components": [
    {"class": "MaterialAttach"},
    {"class": "BackgroundDome", "Shader": {"$asset": "shaders/scene_dome.shader"}},
    {"class": "SceneOptimize", "cullingDisTypes": ["Cull180", "Cull180", "Cull30", "Cull30", "Cull30"],
     "meshSizeTypes": [2, 2, 1], "meshIds": [1, 1, 2], "effectCullingDisTypes": ["Cull30"],
     "materialIds": [{"$material": "env/wall.material"}, {"$material": "env/wall.material"}, 0],
     "lightmapGuidStrIds": [{"$guid": "baked/white.png"}], "lightmapGuidStrIdsLod": [{"$guid": "small/white.png"}],
     "skyboxData": {"backgroundDome": {"$object": "Main"}, "meshGuidStrId": {"$guid": "sky/dome.gltf"},
                    "textureGuidStrId": {"$guid": "sky/blue.png"}, "textureGuidStrIdLod": {"$guid": "small/white.png"}}}],
   "children": [
    {"name": "Models", "children": [
      {"name": "House", "children": [
        {"name": "Wall", "components": [{"class": "Transform", "localPosition": [12, 12, 0], "localScale": [16, 16, 1]},
            {"class": "MeshFilter"}, {"class": "MeshRenderer", "renderingLayerMask": 32769}, {"class": "SceneBatchRenderer"}]},
        {"name": "Sign", "components": [{"class": "Transform", "localPosition": [32, 32, 55]},
                                        {"class": "MeshFilter"}, {"class": "MeshRenderer"}]}]},
      {"name": "Rock", "components": [{"class": "Transform", "localPosition": [32, 32, 60]},
                                      {"class": "MeshFilter"}, {"class": "MeshRenderer"}]}]},
    {"name": "Effects", "children": [
      {"name": "Smoke", "components": [{"class": "GameObjectAttach", "bundleName": "fx", "assetName": "smoke"}]}]}]}]})";

class StagedSceneTest : public SceneTest {
protected:
    // Opens the scene but does not start its load, so a test can set faults in between.
    void LoadTown(std::string_view source = kTown, SourceFiles moreArt = {}) {
        // The merge adds only paths that the caller has not supplied, so a test's own art wins.
        // The mesh names join size type and mesh id: the arrays of the town give 2 and 1 for both
        // Wall and Sign, which share 2_1, and 1 and 2 for Rock, which has 1_2 in a bundle of its
        // own.
        moreArt.merge(SourceFiles{
            {"maps/town_main/town.scene", std::string(source)},
            {"maps/town/scenemeshs/high/2_1.asset.gltf", MakeSquareGltf()},
            {"maps/town/scenemeshs/1_2/1_2.asset.gltf", MakeSquareGltf()},
            {"env/wall.material", R"({"shader": {"$asset": "resources/shaders/phong_lit.shader"},
                "floats": {"_CullMode": 0}, "textures": {"_MainTex": {"$asset": "env/pictures/green.png"}},
                "lodTextures": {"_MainTex": {"$asset": "env_textures_lod1/red.png"}}})"},
            {"env_textures_lod1/red.png", MakePng(Color::kRed, 2)},
            {"small/white.png", MakePng(Color::kWhite, 2)},
            {"fx/smoke.prefab", "{}"},
        });
        StartWithArt(std::move(moreArt));
        OpenTown();
    }

    /// Waits for a root other than the one that there may be already.
    void OpenTown() {
        // Single mode replaces the scene that was open, so the root has to be waited for and the
        // optimizer fetched anew; a handle from the earlier scene is of no use afterwards.
        SceneLoads::LoadScene("maps/town_main", "town", LoadSceneMode::Single, [](bool) {});
        const Handle<GameObject> earlier = GameObject::Find("Main");
        StepUntil([&] { return GameObject::Find("Main") && GameObject::Find("Main") != earlier; });
        optimizer = GameObject::Find("Main")->GetComponent<SceneOptimize>();
        Step(2);
    }

    // Models with the same meshId share one mesh and so one bundle, which the tests use to let two
    // renderers wait for the same download.
    struct Model {
        const char* name;
        int x;
        int meshId;
        int renderingLayerMask = 1;
    };

    // This is 32769, the mask that Wall carries in the town: the default bit 1 with bit 0x8000
    // added.
    static constexpr int kHighPriorityMask = 0x8001;

    /// A row of models on the x axis, each with a mesh of its own bundle, and the eye at x = 50.
    void LoadRow(const std::vector<Model>& row) {
        SourceFiles art;
        std::vector<std::string> models;
        for (const Model& model : row) {
            art[Format("maps/town/scenemeshs/1_{0}/1_{0}.asset.gltf", model.meshId)] = MakeSquareGltf();
            models.push_back(Format(R"({{"name": "{0}", "components": [
                {{"class": "Transform", "localPosition": [{1}, 0, 0]}}, {{"class": "MeshFilter"}},
                {{"class": "MeshRenderer", "renderingLayerMask": {2}}}]}})",
                                    model.name, model.x, model.renderingLayerMask));
        }
        // Makes one comma-separated list with an entry for each model, in the order of the row.
        // The arrays of the optimizer are matched to the renderers by position, so they must keep
        // this order.
        const auto listOf = [&](auto field) {
            std::vector<std::string> values;
            for (const Model& model : row) {
                values.push_back(field(model));
            }
            return Join(values, ", ");
        };
        // Two classes for each model, since a renderer directly under Models counts both as an
        // object and as a renderer. The town has five for the same reason: two objects, House and
        // Rock, and three renderers.
        const std::string classes = Join(std::vector<std::string>(2 * row.size(), "\"Cull30\""), ", ");
        LoadTown(Format(R"({{"roots": [
            {{"name": "Eye", "tag": "MainCamera", "components": [{{"class": "Transform", "localPosition": [50, 0, 0]}},
                                                                {{"class": "Camera"}}]}},
            {{"name": "Main", "components": [{{"class": "SceneOptimize", "cullingDisTypes": [{0}],
                "meshSizeTypes": [{1}], "meshIds": [{2}]}}],
              "children": [{{"name": "Models", "children": [{3}]}}]}}]}})",
                        classes, listOf([](const Model&) { return std::string("1"); }),
                        listOf([](const Model& model) { return std::to_string(model.meshId); }), Join(models, ", ")),
                 art);
    }

    // The underscore at the end closes the id, so the path for mesh 1 does not match that of mesh
    // 10 as well.
    std::string MeshBundlePath(int meshId) const {
        return Format("{0}/maps/town/scenemeshs/1_{1}_", server.kFirstRoot, meshId);
    }

    // The callback only appends, so a second completion would show up as a second entry. It refers
    // to the fixture, which outlives the scene that is being loaded.
    void StartLoad() {
        optimizer->StartLoadVellumAssets("maps/town_main", [this](bool isSucc) { reports.push_back(isSucc); });
    }

    // Calls the optimizer's render hook by hand in each round, before the condition is checked.
    // The optimizer must be set, so a scene has to be open.
    void DriveUntil(const std::function<bool()>& condition) {
        StepUntil([&] {
            optimizer->OnPipelineMonitorRenderBegin();
            return condition();
        });
    }

    // Tells only whether the renderer is forced off. A renderer can count as shown while its mesh
    // is still on the way, so tests ask HasMesh separately. An object of that name must exist.
    static bool IsShown(std::string_view name) {
        return !GameObject::Find(name)->GetComponent<MeshRenderer>()->IsForceRenderingOff();
    }

    static bool HasMesh(std::string_view name) {
        return !!GameObject::Find(name)->GetComponent<MeshFilter>()->GetSharedMesh();
    }

    Handle<SceneOptimize> optimizer;
    std::vector<bool> reports;
};

TEST_F(StagedSceneTest, CompletesOnceWithSmallPicturesAndThenStreamsWhatComesNear) {
    LoadTown();
    // Holding the full lightmap and the full wall picture proves that completion depends on the
    // small ones alone.
    for (const char* full : {"/baked_", "/env/pictures_"}) {
        server.AddFault({.kind = Serve::FaultKind::Hold, .path = std::string(server.kFirstRoot) + full});
    }
    StartLoad();
    EXPECT_FALSE(IsShown("Wall")) << "it has no texture yet";
    DriveUntil([&] { return !reports.empty() && HasMesh("Wall"); });
    Render();
    // The small wall picture is red and the full one green, so the colour tells which of the two
    // is in use.
    EXPECT_TRUE(PixelIs(12, 12, Color::kRed));
    EXPECT_FALSE(IsShown("Sign"));
    EXPECT_FALSE(IsShown("Rock") || HasMesh("Rock"));

    server.ClearFaults();
    // The picture is drawn again in each round, because the pixels read would otherwise be those
    // of an earlier frame.
    DriveUntil([&] {
        Render();
        return PixelIs(12, 12, Color::kGreen) && PixelIs(60, 4, Color::kBlue) &&
               RenderSettings::Get().lightmaps.at(0).lightmapColor->GetWidth() == 8;
    });

    // The sign is beyond its own 70 units, but parts of a shown object are never hidden within 100.
    const Handle<Transform> eye = GameObject::Find("Eye")->GetTransform();
    // The eye is now 95 units from the sign, within the 100 for parts of a shown object, and 100
    // from the rock, which is an object of its own and stays hidden.
    eye->SetPosition({32, 32, -40});
    DriveUntil([] { return IsShown("Sign") && HasMesh("Sign"); });
    EXPECT_FALSE(IsShown("Rock"));
    const Handle<Transform> smoke = GameObject::Find("Smoke")->GetTransform();
    EXPECT_EQ(smoke->GetChildCount(), 0);
    // From here the rock is about 59 units away, and the smoke at the origin about 17, where it
    // was about 60 before.
    eye->SetPosition({10, 10, 10});
    DriveUntil([&] { return HasMesh("Rock") && smoke->GetChildCount() == 1; });
    // Streaming went on long after completion, but there must still be just one report.
    EXPECT_THAT(reports, ElementsAre(true));

    const int materialCount = MaterialDatas::GetUsingMaterialCount();
    // The second call must change nothing: the material count below falls by one and not by two.
    optimizer->DestroySceneData();
    optimizer->DestroySceneData();
    Step();
    EXPECT_FALSE(GameObject::Find("House"));
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), materialCount - 1);
    // Both the small lightmap and the small sky picture are this file, so each of these uses has
    // to give back its reference.
    EXPECT_EQ(TexturePools::pools.GetRefCount("small", "white.png"), 0);
}

TEST_F(StagedSceneTest, AMeshThatOneRendererStopsWaitingForStillReachesTheOther) {
    // Five bundles hold the downloads up, so that the bundle that Near and Far share is still queued when Far leaves.
    LoadRow(
        {{"R1", 85, 1}, {"R2", 85, 2}, {"R3", 85, 3}, {"R4", 85, 4}, {"R5", 85, 5}, {"Far", 0, 6}, {"Near", 100, 6}});
    for (int meshId = 1; meshId <= 5; ++meshId) {
        server.AddFault({.kind = Serve::FaultKind::Hold, .path = MeshBundlePath(meshId)});
    }
    StartLoad();
    // Far and Near count as shown here although their mesh has not come, which means that both are
    // waiting for it.
    DriveUntil([&] { return server.GetHeldCount() == 5 && IsShown("Far") && IsShown("Near"); });

    GameObject::Find("Eye")->GetTransform()->SetPosition({120, 0, 0});
    DriveUntil([] { return !IsShown("Far"); });
    server.ClearFaults();
    server.ReleaseHeld();
    DriveUntil([] { return HasMesh("Near") && HasMesh("R5"); });
    // The shared mesh has arrived by now, but a renderer that left before then must not be given
    // it.
    EXPECT_FALSE(HasMesh("Far"));
    logs.Clear();
}

TEST_F(StagedSceneTest, ABundleThatBecomesUrgentWhileItDownloadsIsFetchedAndHeldOnce) {
    // From 50 only Far is in range, at 50 units, so the bundle is first requested for an ordinary
    // renderer. Moving the eye to 120 puts Urgent 30 units away and Far 120, so the same download
    // is now wanted with high priority.
    LoadRow({{"Far", 0, 6}, {"Urgent", 150, 6, kHighPriorityMask}});
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = MeshBundlePath(6)});
    StartLoad();
    DriveUntil([&] { return server.GetHeldCount() == 1; });

    GameObject::Find("Eye")->GetTransform()->SetPosition({120, 0, 0});
    DriveUntil([] { return IsShown("Urgent") && !IsShown("Far"); });
    server.ClearFaults();
    server.ReleaseHeld();
    DriveUntil([] { return HasMesh("Urgent"); });
    // A few more frames give a second request the time to appear before the requests are counted.
    Step(3);
    EXPECT_EQ(server.CountRequests(MeshBundlePath(6)), 1);
    // Its only mesh is loaded, so nothing holds the bundle open any more.
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("maps/town/scenemeshs/1_6"));
    logs.Clear();
}

/// A load cut short while the server holds back what a path starts with, by a restart or by opening the scene again.
class CutShortLoadTest : public StagedSceneTest, public testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(CutShortLoadTest, NeverCompletesAndLeavesTheNextLoadWhole) {
    const auto [held, restarts] = GetParam();
    LoadTown();
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = std::string(server.kFirstRoot) + held});
    StartLoad();
    // Waits until the server really holds something, so that the load is cut short in the middle
    // of a download and not before it.
    DriveUntil([&] { return server.GetHeldCount() > 0; });
    optimizer->OnPipelineMonitorRenderBegin();
    // The count is compared and not taken as 0, because a load can complete while only full
    // pictures are held, and has then reported already.
    const size_t reportCount = reports.size();
    if (restarts) {
        ASSERT_TRUE(RestartClient());
    }
    // Needed after a restart as well as without one: it sets optimizer to the new scene's
    // component, on which the next load is started.
    OpenTown();
    server.ClearFaults();
    Step(3);
    EXPECT_EQ(reports.size(), reportCount) << "a load that was cut short never completes";

    // Cleared so that the single true expected below can only come from the second load.
    reports.clear();
    StartLoad();
    DriveUntil([&] {
        return !reports.empty() && HasMesh("Wall") &&
               RenderSettings::Get().lightmaps.at(0).lightmapColor->GetWidth() == 8;
    });
    EXPECT_THAT(reports, ElementsAre(true));
}

// Four held paths, meshes, full wall picture, full lightmap and small pictures, each with and
// without a restart, make eight cases.
INSTANTIATE_TEST_SUITE_P(Parts, CutShortLoadTest,
                         testing::Combine(testing::Values("/maps/town/scenemeshs/", "/env/pictures_", "/baked_",
                                                          "/small_"),
                                          testing::Bool()));

TEST_F(StagedSceneTest, StaleArraysFailTheLoadWithoutHangingIt) {
    // One mesh id fewer than there are renderers gives the 2 and 3 in the first error, and taking
    // out MaterialAttach causes the second.
    LoadTown(Replace(Replace(kTown, "[1, 1, 2]", "[1, 1]"), R"({"class": "MaterialAttach"},)", ""));
    StartLoad();
    DriveUntil([&] { return !reports.empty(); });
    EXPECT_THAT(reports, ElementsAre(false));
    EXPECT_THAT(logs.TakeErrors(),
                ElementsAre(HasSubstr("长度不一致 maps/town/scenemeshs 2 3"), HasSubstr("没有挂载MaterialAttach")));
    // A failed load must not leave the wall hidden as a load in progress does.
    EXPECT_TRUE(IsShown("Wall"));
}

TEST_F(StagedSceneTest, ScriptsReachTheOptimizerOnlyOutsideAssetBundleMode) {
    LoadTown();
    // The assert stands in the same script, so the callback has to run before the call returns,
    // and with true, even though an error is logged because no optimizer is found in this mode.
    Run(R"(SceneOptimizeMgr.DestorySceneData()
           SceneOptimizeMgr.StartLoadVellumMeshs('town', function(ok) heard = ok end)
           assert(heard))");
    EXPECT_THAT(logs.TakeErrors(), Contains(HasSubstr("未找到SceneOptimize  town")));

    // Outside asset bundle mode culling works without a load being started: the rock is 110 units
    // from the eye and is hidden.
    SystemInfos::SetIsAssetBundle(false);
    Step(2);
    EXPECT_FALSE(IsShown("Rock"));
    // A factor of 0 turns culling off and does not shrink the ranges to nothing, so the distant
    // rock appears.
    Run("SceneOptimizeMgr.SetCullDistanceFactor(0)");
    Step(3);
    EXPECT_TRUE(IsShown("Rock"));
    // The setting is static and would otherwise carry over beyond this test.
    SystemInfos::SetIsAssetBundle(true);
}

TEST_F(StagedSceneTest, SizeAndLayerGiveTheClass) {
    GameLayers::DefineAll();
    using enum CullingDisType;
    // Size and layer both count. A height of 10 gives Cull50 on layer 0 but Cull30 on
    // ImportantCullingDec2, and a size of 300 is not culled at all. A cube of one unit gives
    // Cull50 on ImportantCulling2 and CullNone on Walkable.
    const std::tuple<Vector3, int, CullingDisType> cases[] = {
        {{0, 10, 0}, 0, Cull50},
        {{25, 0, 0}, 0, Cull50},
        {{300, 0, 0}, 0, CullNone},
        {{1, 1, 1}, GameLayers::Walkable, CullNone},
        {{1, 1, 1}, GameLayers::ImportantCullingMax, CullNone},
        {{1, 1, 1}, GameLayers::ImportantCulling2, Cull50},
        {{0, 10, 0}, GameLayers::ImportantCullingDec2, Cull30},
    };
    const Handle<GameObject> object = GameObject::Create();
    for (const auto& [size, layer, expected] : cases) {
        object->SetLayer(layer);
        EXPECT_EQ(SceneSurvey::CalcCullDistanceInEditor(*object, size), expected) << size.x << " on " << layer;
    }
}

TEST_F(StagedSceneTest, TheParticlePanelSpawnsAndClearsRows) {
    // This scene has no SceneOptimize, so optimizer stays empty, and StartLoad and DriveUntil,
    // which call through it, cannot be used here.
    LoadTown(R"({"roots": [{"name": "Main", "components": [
        {"class": "ParticleTestUI", "oldTemplates": [{"$asset": "fx/smoke.prefab"}], "label": {"$object": "Main/Count"},
         "buttonTemplate": {"$object": "Main/Spawn"}, "oldLayout": {"$object": "Main"},
         "clearButton": {"$object": "Main/Clear"}, "switchButton": {"$object": "Main/Switch"}}],
      "children": [{"name": "Count", "components": [{"class": "RectTransform"}, {"class": "Text"}]},
        {"name": "Spawn", "components": [{"class": "RectTransform"}, {"class": "Text"}, {"class": "Button"}]},
        {"name": "Clear", "components": [{"class": "Button"}]}, {"name": "Switch", "components": [{"class": "Button"}]}]}]})");
    // Invokes the button's event directly, without pointer input, and returns the label as it
    // stands right after, so the panel must update its text within the click.
    const auto click = [](std::string_view name) {
        GameObject::Find(name)->GetComponent<Button>()->onClick.Invoke();
        return GameObject::Find("Count")->GetComponent<Text>()->GetText();
    };
    // The button clicked is the panel's copy of buttonTemplate, not the template. Each click adds
    // a row of 10, so two give 20, and Clear takes one row away again.
    click("Spawn(Clone)");
    EXPECT_EQ(click("Spawn(Clone)"), "旧粒子系统对象 数量 :20");
    EXPECT_EQ(GameObject::Find("smoke(Clone)")->GetTransform()->GetPosition(), Vector3(-5, -7, 10));
    EXPECT_EQ(click("Clear"), "旧粒子系统对象 数量 :10");
    Step();
    // Switching starts the other kind at 0 and must also remove the row that is left, which the
    // last check confirms.
    EXPECT_EQ(click("Switch"), "新粒子 数量 :0");
    EXPECT_FALSE(GameObject::Find("smoke(Clone)"));
}

}  // namespace
}  // namespace Lightfoot
