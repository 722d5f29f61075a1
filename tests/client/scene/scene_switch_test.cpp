/*
 * Drives scene loads against a test server and checks the result in rendered pixels, render
 * settings, counts of materials and textures in use, and requests made. A test writes its scenes
 * as JSON, hands them to StartWithArt, sets server faults where it needs them, and loads through
 * LoadScene or a Lua script. It then steps frames until a condition holds, and renders before it
 * reads pixels. Lightmaps come in two sizes, 2 pixels wide in the first stage and 8 when complete,
 * so the width tells which stage has arrived.
 */
#include <gmock/gmock.h>

#include "client/assets/materials/material_datas.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/assets/typed/texture_pools.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/scene/rscene_engine.h"
#include "client/scene/streaming/material_streamer.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/shading/shader.h"
#include "engine/graphics/view/render_settings.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

using Serve::FaultKind;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// Sees the point (x, y) at that pixel.
constexpr std::string_view kCamera = R"({"kind": "Camera", "tag": "MainCamera", "position": [32, 32, -100],
                                         "orthographic": true, "orthographicSize": 32})";

class SceneSwitchTest : public SceneTest {
protected:
    /// A square of 16 pixels.
    static std::string Tile(int x, int y, std::string_view material, std::string_view more = {}) {
        // The text begins with a comma because a tile follows the camera or another tile in the
        // same list, and the text passed as more must bring its own comma too. Tile(12, 44, ...)
        // covers x from 4 to 20 and y from 36 to 52, so a point such as (60, 4) stays open to the
        // sky. The doubled braces come out of Format as single ones.
        return Format(R"(, {{"kind": "Renderer", "position": [{0}, {1}, 0], "scale": [16, 16, 1], "lightmapIndex": 0,
                            "mesh": "env/tile.gltf", "meshBundle": "High", "material": "env/{2}.material" {3}}})",
                      x, y, material, more);
    }

    // The camera opens the list and has no leading comma, so the tiles can simply be appended to
    // it.
    static std::string Viewed(const std::string& tiles, std::string_view members = kPlainSurroundings) {
        return MakeScene(std::string(kCamera) + tiles, members);
    }

    // Needs a first lightmap whose picture is there: at(0) throws on an empty list, and the width
    // is read through the handle. A test that lets the small picture fail has to wait on the
    // handle itself instead.
    static int GetLightmapWidth() { return RenderSettings::Get().lightmaps.at(0).lightmapColor->GetWidth(); }
};

TEST_F(SceneSwitchTest, AScriptLoadsASceneWhoseSmallPicturesComeFirst) {
    // The numbers are chosen to give exact colours. The camera is 100 units in front of the tiles,
    // so a fog that ends at 400 takes a quarter of their colour. The height fog runs from 20 to
    // 21, so a tile at y = 10 is wholly in it and tiles at y = 44 are clear of it.
    constexpr std::string_view kSurroundings = R"(
        "sky": {"mesh": "sky/dome.gltf", "texture": "sky/blue.png"}, "lightmaps": ["baked/white.png"],
        "environment": {"isEnableFog": true, "fogColor": "#000000", "fogEndDistance": 400},
        "heightFog": {"isEnable": true, "color": "#FF0000", "heightStart": 20, "heightEnd": 21},
        "characterLight": {"isEnable": true, "ambientColor": "#FFFFFF", "probeTexture": "probe/ball.png"})";
    StartWithArt({
        {"maps/Town_Main.rscene",
         Viewed(Tile(12, 44, "green") + Tile(12, 10, "green") + Tile(44, 44, "hero"), kSurroundings)},
        {"env/hero.material",
         R"({"shader": {"$asset": "resources/shaders/phong_lit.shader"}, "floats": {"_CullMode": 0},
                                 "colors": {"_Color": "#808000"}, "keywords": ["ENABLE_CHARACTER_LIGHT"]})"},
        {"probe/ball.png", MakePng({1.0f, 1.0f, 0.0f})},
    });
    // With the full pictures held back, whatever is drawn below can only come from the small ones,
    // and the load must complete without the full ones.
    for (const char* full : {"/baked_", "/env/pictures_"}) {
        server.AddFault({.kind = FaultKind::Hold, .path = std::string(server.kFirstRoot) + full});
    }

    // The script asks for town_main although the file is maps/Town_Main.rscene, so the lookup must
    // work without the folder and regardless of case. The root object then carries the name as it
    // was asked for.
    Run("RSceneLoads.LoadScene('town_main', function(ok) loaded = ok end)");
    // The global is nil until the callback runs, and a load that reports false would leave this
    // waiting.
    StepUntilLua("loaded");
    EXPECT_TRUE(GameObject::Find("Main(town_main)"));
    Step(3);
    Render();
    // Kept in a variable on purpose: the wait at the end asks this same material for its wider
    // picture, so the full picture has to be put into the material already in use, not into a new
    // one.
    const auto material = GameObject::Find("renderer_0")->GetComponent<MeshRenderer>()->GetSharedMaterial();
    EXPECT_EQ(GetLightmapWidth(), 2);
    EXPECT_EQ(material->GetMainTexture()->GetWidth(), 2);
    EXPECT_TRUE(PixelIs(60, 4, Color::kBlue)) << "sky";
    EXPECT_TRUE(PixelIs(12, 44, {0.0f, 0.75f, 0.0f})) << "a quarter of distance fog";
    EXPECT_TRUE(PixelIs(12, 10, Color::kRed)) << "height fog";
    // A quarter of fog turns 1 into 0.75, so the tile must be full yellow before the fog, brighter
    // than the half yellow #808000 of its own material.
    EXPECT_TRUE(PixelIs(44, 44, {0.75f, 0.75f, 0.0f})) << "character light";
    EXPECT_TRUE(Shader::Globals().GetTexture("_CharRelectionTex"));

    server.ClearFaults();
    StepUntil([&] { return GetLightmapWidth() == 8 && material->GetMainTexture()->GetWidth() == 8; });
}

TEST_F(SceneSwitchTest, AShadowMaskGoesWithItsLightmapAndALightmapWithoutOneIsKept) {
    // Two lightmaps but one shadow mask: the mask belongs to the lightmap with the same index, and
    // the second lightmap has to stay although it has none.
    StartWithArt(
        {{"a.rscene", Viewed(Tile(12, 12, "plain"), R"("sky": {"mesh": "sky/dome.gltf", "texture": "sky/blue.png"},
                       "lightmaps": ["baked/white.png", "baked/red.png"], "shadowMasks": ["sky/blue.png"])")}});
    ASSERT_TRUE(LoadScene("a"));
    const std::vector<LightmapData>& lightmaps = RenderSettings::Get().lightmaps;
    StepUntil([] { return GetLightmapWidth() == 8; });
    ASSERT_EQ(lightmaps.size(), 2u);
    EXPECT_TRUE(lightmaps[0].shadowMask);
    EXPECT_TRUE(lightmaps[1].lightmapColor && !lightmaps[1].shadowMask);
    // The load above reported success, so this condition is logged as an error that names the
    // scene but does not stop the scene from coming up.
    EXPECT_THAT(logs.TakeErrors(), Contains(HasSubstr("通知道美术处理成了一张光照贴图: a")));
}

// The switch loads the small shadow masks with the small lightmaps, so the download before it fetches both, and keeps
// them for every later switch.
TEST_F(SceneSwitchTest, TheSmallShadowMasksAreFetchedAndKeptWithTheSmallLightmaps) {
    StartWithArt({{"a.rscene", Viewed(Tile(12, 12, "plain"), std::string(kPlainSurroundings) + R"(,
                       "shadowMasks": ["masks/shade.png"])")},
                  {"masks/shade.png", MakePng(Color::kRed)}});
    // Both full bundles are held, so a mask that is 2 pixels wide right after the load must be the
    // small one.
    for (const char* full : {"/baked_", "/masks_"}) {
        server.AddFault({.kind = FaultKind::Hold, .path = std::string(server.kFirstRoot) + full});
    }
    ASSERT_TRUE(LoadScene("a"));
    const LightmapData& lightmap = RenderSettings::Get().lightmaps.at(0);
    EXPECT_TRUE(lightmap.shadowMask && lightmap.shadowMask->GetWidth() == 2);
    // The bundles are still present after the scene is up, which is what lets a later switch do
    // without fetching them again.
    for (const char* folder : {"baked", "masks"}) {
        EXPECT_TRUE(
            WebGLBundleCache::IsExistsBundle(Format("scenes/{0}/{1}", MaterialStreamer::kLodBundleMark, folder)))
            << folder;
    }
    // The held requests are let go before the test ends, after the checks that needed them held.
    server.ClearFaults();
    server.ReleaseHeld();
}

TEST_F(SceneSwitchTest, SwitchingBackAndForthReusesObjectsAndGivesAssetsBack) {
    StartWithArt({{"a.rscene", Viewed(Tile(12, 12, "green") + Tile(44, 44, "green"))},
                  {"b.rscene", Viewed(Tile(44, 12, "plain"), R"("lightmaps": ["baked/red.png"],
                       "sky": {"mesh": "sky/dome.gltf", "topColor": "#FFFF00", "midColor": "#FFFF00", "botColor": "#FFFF00"})")}});
    // Returns the number of mesh renderers, the number of materials in use and the references to
    // the white lightmap. The wait for width 8 comes first, so that the counts are taken with the
    // full lightmap in place and not halfway through a load.
    const auto visit = [&](std::string_view name) {
        EXPECT_TRUE(LoadScene(name));
        StepUntil([] { return GetLightmapWidth() == 8; });
        Step(3);
        Render();
        return std::tuple(Object::FindAll(ClassOf<MeshRenderer>()).size(), MaterialDatas::GetUsingMaterialCount(),
                          TexturePools::pools.GetRefCount("baked", "white.png"));
    };
    const auto first = visit("a");
    for (int round = 0; round < 2; ++round) {
        // Scene a has two tiles and b only one, yet the renderer count must not change: the spare
        // object is kept for reuse. The material count is equal because each scene uses one tile
        // material, and the white lightmap drops to 0 references because b uses the red one.
        EXPECT_EQ(visit("b"), std::tuple(std::get<0>(first), std::get<1>(first), 0));
        EXPECT_TRUE(PixelIs(44, 12, Color::kRed));
        // In b this point has no tile and shows the yellow sky, so the green tile of a must be
        // gone from view.
        EXPECT_TRUE(PixelIs(12, 12, {1.0f, 1.0f, 0.0f}));
        EXPECT_EQ(visit("a"), first);
        EXPECT_TRUE(PixelIs(12, 12, Color::kGreen));
        EXPECT_TRUE(PixelIs(44, 12, Color::kBlue));
    }
    // There are five visits, a and then twice b and a, but only one request for each of the two
    // scene files: a switch back reads the scene it already has.
    EXPECT_EQ(server.CountRequests("scenes/map/"), 2);
}

/// A script's component on a scene object, which notes when it is switched.
class SwitchProbe : public Behaviour {
    VELLUM_CLASS(SwitchProbe, Behaviour)
public:
    // Static, so probes on different objects write into one list and the order between the objects
    // can be checked.
    static inline std::vector<std::string> calls;

private:
    void OnEnable() override { calls.push_back(GetName() + " on"); }
    void OnDisable() override { calls.push_back(GetName() + " off"); }
};

/// Each renderer of the scene that is up, by place: what it shows and whether it is drawn.
std::vector<std::string> DescribeRenderers(std::string_view scene) {
    std::vector<std::string> described;
    for (const Handle<Transform>& child : GameObject::Find(Format("Main({0})", scene))->GetTransform()->GetChildren()) {
        const Handle<MeshRenderer> renderer = child->GetGameObject()->GetComponent<MeshRenderer>();
        // Inactive children are left out, as is a child without a renderer, on which the calls
        // below could not be made.
        if (!renderer || !child->GetGameObject()->IsActiveSelf()) {
            continue;
        }
        const Handle<Material> material = renderer->GetSharedMaterial();
        const Vector3 place = child->GetLocalPosition();
        // One line reads, for example, "12,12 green layer 0 on reasons 0 mesh True". The word
        // "green" stands for any material with a main texture and "plain" for one without. The
        // double negation turns the mesh handle into a bool, which prints as True or False.
        described.push_back(Format("{0},{1} {2} layer {3} {4} reasons {5} mesh {6}", place.x, place.y,
                                   !material                    ? "bare"
                                   : material->GetMainTexture() ? "green"
                                                                : "plain",
                                   child->GetGameObject()->GetLayer(), renderer->IsForceRenderingOff() ? "off" : "on",
                                   RendererVisibles::GetForceRenderingOffReason(renderer),
                                   !!child->GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh()));
    }
    // Reused objects may sit among the children in another order, so the lines are sorted to make
    // two visits comparable. The order is that of text, not of numbers.
    std::ranges::sort(described);
    return described;
}

TEST_F(SceneSwitchTest, ASwitchBackGivesEveryRendererItsStateAndItsMaterialReferencesAgain) {
    constexpr std::string_view kBare = R"(, {"kind": "Renderer", "position": [28, 28, 0], "scale": [4, 4, 1],
                                            "mesh": "env/tile.gltf", "meshBundle": "High", "useCollider": true})";
    // Runs of one material, interrupted by others and by a renderer without one.
    StartWithArt({{"a.rscene",
                   Viewed(Tile(12, 12, "green") + Tile(44, 12, "green") + Tile(12, 44, "plain") + std::string(kBare) +
                          Tile(44, 44, "green") + Tile(500, 0, "plain", R"(, "culling": "Cull30")"))},
                  {"b.rscene", Viewed(Tile(12, 12, "plain") + Tile(44, 44, "plain"))}});
    const auto visit = [&](std::string_view name) {
        EXPECT_TRUE(LoadScene(name));
        StepUntil([] { return GetLightmapWidth() == 8; });
        // Meshes of renderers without high priority come a few a frame, once their bundle is in.
        constexpr int kFramesForMeshes = 10;
        Step(kFramesForMeshes);
        return DescribeRenderers(name);
    };
    // The tile at x = 500 is expected to be culled: it has its material, but it is on the
    // Invisible layer, is forced off and has been given no mesh.
    const std::string hidden = Format("500,0 plain layer {0} off reasons 2 mesh False", int{RGameLayers::Invisible});
    const std::vector<std::string> first = visit("a");
    EXPECT_THAT(first,
                ElementsAre("12,12 green layer 0 on reasons 0 mesh True", "12,44 plain layer 0 on reasons 0 mesh True",
                            "28,28 bare layer 0 on reasons 0 mesh True", "44,12 green layer 0 on reasons 0 mesh True",
                            "44,44 green layer 0 on reasons 0 mesh True", hidden));
    // This counts materials and not their users. Scene a shows green on three tiles and plain on
    // two, b only plain on two, and the count differs by one. It can fall only when the last of
    // the green references is given back.
    const int materialCount = MaterialDatas::GetUsingMaterialCount();
    for (const char* name : {"renderer_0", "renderer_3", "renderer_5"}) {
        GameObject::Find(Format("Main(a)/{0}", name))->AddComponent<SwitchProbe>();
    }
    // Drops whatever adding the probes noted, so that the list holds only what the two switches
    // cause.
    SwitchProbe::calls.clear();

    EXPECT_THAT(visit("b"), ElementsAre("12,12 plain layer 0 on reasons 0 mesh True",
                                        "44,44 plain layer 0 on reasons 0 mesh True"));
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), materialCount - 1) << "the green one is given back";
    EXPECT_EQ(visit("a"), first);
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), materialCount);
    // Released objects wait on a stack, and a reused one is switched off and on again.
    EXPECT_THAT(SwitchProbe::calls, ElementsAre("renderer_0 off", "renderer_3 off", "renderer_5 off", "renderer_5 on",
                                                "renderer_5 off", "renderer_5 on", "renderer_3 on", "renderer_0 on"));
}

TEST_F(SceneSwitchTest, TheInterfaceSceneHasTheSurroundingsOnlyWhileItIsShown) {
    // The interface scene has no objects of its own, only surroundings, so the pixels show the
    // main scene's tile under a different lightmap, fog and sky.
    const std::string booth = MakeScene("", R"("lightmaps": ["baked/red.png"], "environment": {"isEnableFog": true,
        "fogColor": "#000000", "fogEndDistance": 200}, "sky": {"mesh": "sky/dome.gltf", "texture": "baked/white.png"})");
    StartWithArt({{"a.rscene", Viewed(Tile(12, 12, "plain"))},
                  {"b.rscene", Viewed(Tile(12, 12, "plain"))},
                  {"booth.rscene", booth},
                  {"stall.rscene", booth},
                  {"shed.rscene", booth}});
    // The result is stored as text, so that 'false' can be told from a callback that has not come
    // yet, which leaves nil. This first request is made with no main scene loaded and must be
    // refused.
    Run(R"(heard = {}
           function Ask(name) RSceneEngine.LoadUIScene(name, function(ok) heard[name] = tostring(ok) end) end
           Ask('booth'))");
    StepUntilLua("heard.booth == 'false'");
    ASSERT_TRUE(LoadScene("a"));
    // The point (12, 12) lies on the tile in both a and b, and (44, 44) lies on open sky.
    const auto expectColors = [&](Color tile, Color sky) {
        Step(3);
        Render();
        EXPECT_TRUE(PixelIs(12, 12, tile));
        EXPECT_TRUE(PixelIs(44, 44, sky));
    };

    Run("Ask('booth') Ask('stall') Ask('shed')");
    // Of three requests made at once the first and the last succeed and the middle one reports
    // false: a request that is still waiting gives way to a newer one.
    StepUntilLua("heard.booth == 'true' and heard.stall == 'false' and heard.shed == 'true'");
    // Loading an interface scene alone changes nothing on screen; its surroundings wait for the
    // switch below.
    expectColors(Color::kWhite, Color::kBlue);
    Run("RSceneEngine.SwitchSceneEnvironment(true)");
    // The white tile under the red lightmap is red, and fog that ends at 200 takes half of it at a
    // distance of 100, which leaves 0.5.
    expectColors({0.5f, 0.0f, 0.0f}, Color::kWhite);
    // Two main scene switches while the interface surroundings are shown must not bring back the
    // main ones. They return only when the script switches back, and are then those of the scene
    // loaded last.
    ASSERT_TRUE(LoadScene("b") && LoadScene("a"));
    expectColors({0.5f, 0.0f, 0.0f}, Color::kWhite);
    Run("RSceneEngine.SwitchSceneEnvironment(false)");
    expectColors(Color::kWhite, Color::kBlue);
}

TEST_F(SceneSwitchTest, NeitherAnUnknownSceneNorMissingPicturesBlockTheQueue) {
    StartWithArt({{"a.rscene", Viewed(Tile(12, 12, "green"))}, {"b.rscene", Viewed(Tile(12, 12, "plain"))}});
    server.AddFault({.path = "env_textures_lod1/baked", .status = 404});
    server.AddFault({.path = "env_textures_lod1/env", .status = 404});
    // The three requests are queued in one go and each callback appends to one string, so the
    // exact text checks the order as well as the results.
    Run(R"(heard = ''
           for _, name in ipairs{'nowhere', 'a', 'b'} do
               RSceneLoads.LoadScene(name, function(ok) heard = heard .. name .. '=' .. tostring(ok) .. ' ' end)
           end)");
    StepUntil([&] {
        Step(1, 200ms);
        return Eval<std::string>("heard") == "nowhere=false a=true b=true ";
    });
    // The small lightmap failed, so the handle can still be empty after the load. The wait tests
    // the handle first and does not ask for a width.
    StepUntil([] { return !!RenderSettings::Get().lightmaps.at(0).lightmapColor; });
    Render();
    EXPECT_TRUE(PixelIs(12, 12, Color::kWhite));
    EXPECT_THAT(logs.TakeErrors(), Contains(HasSubstr("基础资源加载失败，将导致渲染问题: a")));
}

// A small picture that fails ends the first stage, as one that came would: the scene is drawn and the queue goes on.
TEST_F(SceneSwitchTest, ASmallPictureThatFailsEndsTheFirstStageOfTheMaterials) {
    StartWithArt({{"a.rscene", Viewed(Tile(12, 12, "green"))}});
    server.AddFault({.path = "env_textures_lod1/env", .status = 404});
    ASSERT_TRUE(LoadScene("a"));
    Render();
    // Any colour but black will do, because the test does not wait for the full picture.
    EXPECT_FALSE(PixelIs(12, 12, Color::kBlack)) << "the renderer waits for its material no longer";
    EXPECT_THAT(logs.TakeErrors(), Contains(HasSubstr("基础资源加载失败，将导致渲染问题: a")));
}

TEST_F(SceneSwitchTest, ScriptsReachLinksAndTheMinimap) {
    StartWithArt({{"a.rscene", MakeScene(R"(
        {"link": "mill", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "children": [{"children": [{"link": "sail", "position": [0, 0, 1], "spin": [0, 45, 0]}]}]},
        {"kind": "Effect", "link": "smoke", "culling": "Cull30", "position": [40, 0, 0], "bundle": "fx", "asset": "smoke"},
        {"kind": "Camera", "position": [100, 50, 200], "orthographicSize": 50, "isMinimapCamera": true,
         "minimapTextureHeight": 256, "minimapSnapEulerAnglesY": 90})")},
                  {"fx/smoke.prefab", "{}"}});
    // Effects are created and removed by their distance from this transform, which the end of the
    // test moves about.
    const Handle<Transform> focus = AddFocus();
    ASSERT_TRUE(LoadScene("a"));
    const Handle<Transform> sail = RSceneEngine::GetLinkTransform("sail", false);
    // The sail is one unit along z inside the mill. The mill's scale makes that 2, its turn of 90
    // degrees about y points it along x, and its position adds 10, which gives x = 12.
    EXPECT_LT(Vector3::Distance(sail->GetPosition(), {12, 0, 0}), 1e-4f);
    Advance(1s);
    // The mill's 90 degrees plus one second of a spin of 45 degrees.
    EXPECT_NEAR(sail->GetEulerAngles().y, 135.0f, 1.0f);

    // The place is 50 units along x from the minimap camera, as far as its orthographic size, so
    // it falls on the edge of the map: x is 0 and y is the middle, 0.5. Converting back must give
    // 150 again. With true as the second argument the y of the result is 0. An unknown link gives
    // nil.
    Run(R"(RSceneEngine.SetLinkTransformActive('mill', false, false)
           assert(RSceneEngine.GetLinkTransform('nothing', false) == nil)
           local place = Vellum.Vector3.New(150, 0, 200)
           local uv = RSceneEngine.TransformWorldToMinimapUV(place, false)
           assert(math.abs(uv.x) < 1e-4 and math.abs(uv.y - 0.5) < 1e-4)
           assert(math.abs(Korbelt.MinimapCamera.Instance:TransformUVToWorld(uv).x - 150) < 1e-3)
           assert(RSceneEngine.TransformWorldToMinimapUV(place, true).y == 0))");
    // This reads the sail's own flag, so switching off the mill must also switch off the link
    // nested below it, not merely hide it through its parent.
    EXPECT_FALSE(sail->GetGameObject()->IsActiveSelf());

    const Handle<Transform> smoke = RSceneEngine::GetLinkTransform("smoke", false);
    EXPECT_EQ(smoke->GetChildCount(), 0);
    // From x = 15 the smoke at 40 is 25 units away and gets its instance. From the origin it is 40
    // units away and loses it again.
    focus->SetPosition({15, 0, 0});
    StepUntil([&] { return smoke->GetChildCount() == 1; });
    focus->SetPosition({});
    StepUntil([&] { return smoke->GetChildCount() == 0; });
}

}  // namespace
}  // namespace Lightfoot
