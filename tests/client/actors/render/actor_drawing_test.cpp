// What the actor shader shows of the actor render's choices.

#include <gmock/gmock.h>

#include "client/actors/render/actor_render.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/objects/game_objects.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

/// Two halves of the view, "Left" and "Right", drawn only by the light that their materials give off.
constexpr const char* kHero = R"({"components": [
    {"class": "MaterialAttach", "materials": [{"materialId": {"$material": "looks/pbr.material"}},
                                              {"materialId": {"$material": "looks/ui.material"}}]},
    {"class": "MeshAttach", "meshs": [{"renderer": {"$object": "Left"}, "guidStrId": {"$guid": "meshes/left.gltf"}},
                                      {"renderer": {"$object": "Right"}, "guidStrId": {"$guid": "meshes/right.gltf"}}]},
    {"class": "ActorRender", "materialAttach": {"$object": ""}, "meshAttach": {"$object": ""}, "renderList": [
        {"renderer": {"$object": "Left"}, "pbrMaterialId": {"$material": "looks/pbr.material"},
         "uiMaterialId": {"$material": "looks/ui.material"}},
        {"renderer": {"$object": "Right"}, "pbrMaterialId": {"$material": "looks/pbr.material"},
         "uiMaterialId": {"$material": "looks/ui.material"}}]}],
  "children": [
    {"name": "Left", "components": [{"class": "Transform", "localPosition": [16, 32, 0], "localScale": [32, 64, 1]},
                                    {"class": "MeshFilter"}, {"class": "MeshRenderer"}]},
    {"name": "Right", "components": [{"class": "Transform", "localPosition": [48, 32, 0], "localScale": [32, 64, 1]},
                                     {"class": "MeshFilter"}, {"class": "MeshRenderer"}]}]})";

// The base colour is black, so the emission alone decides what a pixel shows and the tests can
// compare with pure red or blue. Doubled braces are literal ones for Format; only {0} is replaced.
std::string Glowing(std::string_view color) {
    return Format(R"({{"shader": {{"$asset": "resources/shaders/actor.shader"}}, "floats": {{"_CullMode": 0}},
        "colors": {{"_Color": "#000000", "_EmissionColor": "{0}"}}}})",
                  color);
}

// Loads the two-halved actor into a scene and judges it by rendered pixels. ShowHero only requests
// the prefab, so actor may still be empty when it returns; each test first renders until the
// expected red appears and only then uses the handle.
class ActorDrawingTest : public SceneTest {
protected:
    /// The objects are further JSON of the scene.
    void ShowHero(std::string_view moreObjects = {}) {
        // The orthographic camera is centred on (32, 32) with a half height of 32, so the square
        // view spans 0 to 64 both ways and Left and Right fill it exactly. The text in moreObjects
        // goes straight after the camera's object and therefore has to begin with a comma.
        StartWithArt({
            {"a.rscene", MakeScene(Format(R"({{"kind": "Camera", "tag": "MainCamera", "position": [32, 32, -100],
                                              "orthographic": true, "orthographicSize": 32}} {0})",
                                          moreObjects))},
            {"looks/ghost.material", R"({"shader": {"$asset": "resources/shaders/ghost.shader"},
                "floats": {"_AlphaMultiplier": 0.5}, "colors": {"_Color": "#FF0000"}})"},
            {"misc/material/xray.material", R"({"shader": {"$asset": "resources/shaders/occlusion.shader"},
                                   "colors": {"_OcclusionColor": "#00FF00"}})"},
            {"meshes/left.gltf", MakeSquareGltf()},
            {"meshes/right.gltf", MakeSquareGltf()},
            {"looks/pbr.material", Glowing("#FF0000")},
            {"looks/ui.material", Glowing("#0000FF")},
            {"actors/hero.prefab", kHero},
        });
        ASSERT_TRUE(LoadScene("a"));
        GameObjects::Create(
            "actors", "hero.prefab", false,
            [this](int, const Handle<GameObject>& made) { actor = made->GetComponent<ActorRender>(); },
            LoadPriority::Normal);
    }

    int CountRed() const { return CountPixels(Color::kRed); }

    Handle<ActorRender> actor;
};

TEST_F(ActorDrawingTest, AllRenderersAppearInOneFrameWithTheMaterialsOfTheQuality) {
    ShowHero();
    constexpr int kWholeView = kScreenSide * kScreenSide;
    std::vector<int> shown;
    // Records the count of every frame until the view is full, giving up after 60 frames. The test
    // for an empty list comes first because back() needs an element.
    for (int frame = 0; frame < 60 && (shown.empty() || shown.back() < kWholeView); ++frame) {
        Render();
        shown.push_back(CountRed());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), kWholeView);
    // If one renderer appeared before the other, some frame would count half the view, which is
    // neither of the allowed values.
    EXPECT_TRUE(std::ranges::all_of(shown, [](int count) { return count == 0 || count == kWholeView; }))
        << "each frame shows the whole actor or nothing of it";
    // The first frame must be empty, or the check above would never have seen the actor go from
    // hidden to shown.
    EXPECT_EQ(shown.front(), 0);

    // One point in each half is read after a single frame, so both renderers must have changed
    // together.
    actor->SetMaterialQuality(MATERIAL_QUALITY_UI);
    Render();
    EXPECT_TRUE(PixelIs(10, 10, Color::kBlue));
    EXPECT_TRUE(PixelIs(50, 50, Color::kBlue));
}

TEST_F(ActorDrawingTest, GreyAndDissolveShowOnTheActorAlone) {
    ShowHero();
    StepUntil([&] {
        Render();
        return CountRed() == kScreenSide * kScreenSide;
    });
    actor->SetIsGray(true);
    Render();
    // Grey takes the luminance of the colour, and pure red carries a weight of 0.299, which lands
    // in all three channels.
    EXPECT_TRUE(PixelIs(32, 32, {0.299f, 0.299f, 0.299f}));
    actor->SetIsGray(false);

    // A square's texture runs from right to left on the screen, so the dark texel, which goes first, is its second.
    PixelImage noise(2, 1);
    noise.At(0, 0) = Color32{255, 255, 255, 255};
    const Handle<Texture2D> texture = Texture2D::Create(noise);
    // Point filtering keeps the two texels apart, and clamping stops them from meeting at the
    // outer edges. Blended values would let the halves dissolve at times in between.
    texture->SetFilterMode(FilterMode::Point);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    actor->PlayDissolveEffect(texture);
    StepUntil([&] {
        Render();
        return !PixelIs(8, 32, Color::kRed);
    });
    // Checked in the very frame in which the left half first changed: the white texel must still
    // be holding the right half.
    EXPECT_TRUE(PixelIs(56, 32, Color::kRed));
    EXPECT_TRUE(PixelIs(8, 32, Color::kBlue)) << "the sky shows through";
    actor->StopAllRenderEffects();
    Render();
    Render();
    EXPECT_TRUE(PixelIs(8, 32, Color::kRed));
}

TEST_F(ActorDrawingTest, AnOccludedActorShowsItsSilhouetteOnlyWhereItIsHidden) {
    // A wall that the sky's colour shades hides the left half.
    ShowHero(R"(, {"kind": "Renderer", "position": [16, 32, -50], "rotation": [0, 180, 0], "scale": [32, 64, 1],
                   "mesh": "env/tile.gltf", "meshBundle": "High", "material": "env/plain.material"})");
    // Waits on the right half, since the wall at z -50 stands between the camera and the left half
    // from the start.
    StepUntil([&] {
        Render();
        return PixelIs(56, 32, Color::kRed);
    });
    // The wall's shaded colour is not known beforehand, so one pixel of it is measured and serves
    // as the reference for both later checks.
    const Color wall = AverageOf({8, 32, 1, 1});
    const Handle<Material> xray = MaterialDatas::GetMiscSharedMaterial("xray.mat");
    ASSERT_TRUE(xray);
    actor->AddOcclusion(xray);
    Render();
    EXPECT_FALSE(PixelIs(8, 32, wall));
    // The silhouette's colour is green, so the covered pixel has to gain green, while the
    // uncovered half keeps its plain red.
    EXPECT_GT(AverageOf({8, 32, 1, 1}).g, wall.g);
    EXPECT_TRUE(PixelIs(56, 32, Color::kRed));
    actor->RemoveOcclusion();
    Render();
    EXPECT_TRUE(PixelIs(8, 32, wall));
}

TEST_F(ActorDrawingTest, AnAfterimageFadesByItsMultiplier) {
    ShowHero(R"(, {"kind": "Renderer", "position": [32, 32, -50], "rotation": [0, 180, 0], "scale": [16, 16, 1],
                   "mesh": "env/tile.gltf", "meshBundle": "High", "material": "looks/ghost.material"})");
    // The ghost covers only 24 to 40 in x and y, so the corner at (4, 4) shows when the actor has
    // come.
    StepUntil([&] {
        Render();
        return PixelIs(4, 4, Color::kRed);
    });
    // With the actor gone, the ghost has only the sky behind it. Its multiplier of 0.5 gives 0.5
    // red plus 0.5 of the blue sky.
    actor->GetGameObject()->SetActive(false);
    Render();
    EXPECT_TRUE(PixelIs(32, 32, {0.5f, 0.0f, 0.5f})) << "half red over the blue sky";
}

}  // namespace
}  // namespace Lightfoot
