/*
 * Cooks a small animated model together with its skinning options, plays its baked states and
 * checks the outcome in two ways. Poses are compared as pictures with a mesh deformed on the CPU,
 * while the playing state and the blend are read from the renderer's property block, where the
 * player leaves them for the shader. The last tests cover a destroyed controller, options the
 * cooker rejects, and the sampling of attach point tracks.
 */
#include "client/render/gpu_skin/attach_points.h"
#include "client/render/gpu_skin/gpu_skin_player.h"
#include "engine/animation/animator/animator.h"
#include "engine/assets/resources.h"
#include "engine/graphics/view/render_settings.h"
#include "tests/engine/animation/serpent.h"
#include "tests/support/cooked_content.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot::GPUSkin {
namespace {

using namespace std::chrono_literals;

// Four states share the one clip "coil", so they differ in looping, layer and transitions alone. A
// state without "clip" uses its name as the clip; the transition of "flinch" names no target and
// leads out of its layer.
constexpr auto kOptions = R"({"materials": ["serpent.mat"], "gpuSkin": {"layers": [
    [{"name": "coil", "isLooping": true}, {"name": "hold", "clip": "coil"},
     {"name": "strike", "clip": "coil", "transitions": [{"to": "coil", "exitTime": 0.5, "duration": 0.25}]}],
    [{"name": "flinch", "clip": "coil", "transitions": [{"duration": 0.5}]}]]}})";

class GpuSkinTest : public PipelineTest {
protected:
    GpuSkinTest() : PipelineTest(128, 128) {
        RenderSettings::Get().SetAmbientLight(Color::kWhite);
        const Handle<Camera> camera = AddCamera();
        camera->orthographicSize = 2.0f;
        camera->GetTransform()->SetPosition({0, 1, -10});

        const Handle<AssetBundle> bundle = CookAndOpen({
            {"serpent.gltf", Serpent().ToGltf()},
            {"serpent.gltf.import", kOptions},
            {"serpent.mat", R"({"shader": "Vellum/Sprite", "keywords": ["ENABLE_GPU_SKIN"], "floats": {"_CullMode": 0},
                                "textures": {"_BoneTex": {"$asset": "serpent.gltf#boneTexture"}}})"},
        });
        const Handle<GameObject> figure = Object::Instantiate(bundle->LoadAsset<GameObject>("serpent.gltf"));
        player = figure->GetComponent<GPUSkinPlayer>();
        renderer = figure->GetComponentInChildren<MeshRenderer>();
        // Under the white ambient light this shader draws the figure in plain white, the colour of
        // the mesh it is compared with.
        renderer->GetSharedMaterial()->SetShader(Resources::Load<Shader>("shaders/phong_lit.shader"));
    }

    void Play(std::string_view state) const { player->PlayState(Animator::StringToHash(state)); }

    Vector4 GetInfo(PropertyId id) const {
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetVector(id);
    }

    /// The place among the baked states of the clip that plays; they have 30, 31, 31 and 31 frames.
    int GetState() const { return RoundToInt(GetInfo("_SkinInfo3").x / (Serpent::kBoneCount * 3) / 31.0f); }
    float GetBlend() const { return GetInfo("_SkinInfo1").y; }

    /// Compares the next frame with a picture of the pose as it is calculated plainly.
    void ExpectPoseAt(float seconds) {
        const PixelImage skinned = Render();
        std::vector<Vector3> vertices = Serpent().Deform(seconds, 4);
        for (Vector3& vertex : vertices) {
            // The imported mesh is mirrored in x against the source data, so the calculated
            // vertices are mirrored too before they take over its triangles.
            vertex.x = -vertex.x;
        }
        const Handle<Mesh> mesh = Object::Create<Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetIndices(renderer->GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh()->GetTriangles());
        const Handle<MeshRenderer> plain = AddMesh(mesh, MakeColorMaterial(Color::kWhite, "Cull Off"));
        renderer->SetEnabled(false);
        Render();
        const auto differing = std::transform_reduce(skinned.pixels.begin(), skinned.pixels.end(), frame.pixels.begin(),
                                                     0, std::plus(), std::not_equal_to());
        // Counts the white of the plain picture, the latest frame. Without this check two empty
        // pictures would pass as equal; the limit below leaves room for a few edge pixels.
        EXPECT_GT(CountPixels(Color::kWhite), 300);
        EXPECT_LT(differing, 15) << seconds;
        renderer->SetEnabled(true);
        Object::DestroyImmediate(plain->GetGameObject());
    }

    Handle<GPUSkinPlayer> player;
    Handle<MeshRenderer> renderer;
};

TEST_F(GpuSkinTest, PoseMatchesThePlainCalculation) {
    EXPECT_TRUE(renderer->IsForceRenderingOff());
    ExpectPoseAt(0.0f);

    // Half a baked frame past the middle of the second pass.
    Play("coil");
    // At 30 baked frames a second 1517 ms is frame 45.5, or 15.5 in the second pass. The expected
    // pose is frame 15, at 0.5 s, so a time between two frames shows the earlier one. One frame is
    // taken off for the Render that follows.
    Advance(1517ms - kFrameTime);
    ExpectPoseAt(0.5f);

    Play("hold");
    Advance(2s);
    ExpectPoseAt(1.0f);
}

TEST_F(GpuSkinTest, StatesBlendOnTimeAndUpperLayersFadeInAndOut) {
    EXPECT_EQ(player->GetAnimLength("coil"), 30 * 0.03333334f);
    EXPECT_EQ(player->GetAnimLength("flinch", 0), 1.0f);
    Play("strike");
    Play("unknown");
    Advance(500ms);
    // The states begin at baked frames 0, 30, 61 and 92, and 61 / 31 rounds to 2, which is
    // "strike". The unknown name has not disturbed it.
    EXPECT_EQ(GetState(), 2);
    EXPECT_EQ(GetBlend(), 0.0f);
    Advance(142ms);
    // The transition starts halfway through the one-second clip and lasts 250 ms. After 142 ms of
    // it 1 - 0.568 = 0.432 is left, within the tolerance: the value falls to 0 as the blend
    // completes.
    EXPECT_NEAR(GetBlend(), 0.425f, 0.01f);
    Advance(200ms);
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(GetBlend(), 0.0f);

    Play("flinch");
    Advance(100ms);
    EXPECT_EQ(GetState(), 3);
    EXPECT_NEAR(GetBlend(), 0.425f, 0.01f);
    Advance(500ms);
    EXPECT_EQ(GetBlend(), 0.0f);
    Advance(683ms);
    // 1283 ms after its start "flinch" is 283 ms into its fade of 500 ms, which leaves 1 - 0.566 =
    // 0.434.
    EXPECT_NEAR(GetBlend(), 0.425f, 0.01f);
    Advance(400ms);
    EXPECT_EQ(GetState(), 0);

    Play("flinch");
    Step();
    // The empty state ends "flinch" at once, and the base layer's "coil" shows again.
    player->PlayState(GPUSkinLayerController::EMPTY_STATE_HASH, 1);
    Step();
    EXPECT_EQ(GetState(), 0);
}

TEST_F(GpuSkinTest, PlayerOutlivesItsController) {
    Play("coil");
    Object::DestroyImmediate(Object::FindAll(ClassOf<GPUSkinAnimController>()).front());
    Play("hold");
    Step();
    // Without the controller, playing a state is quietly ignored and preloading reports failure.
    EXPECT_FALSE(player->PreLoadState("coil"));
}

TEST_F(GpuSkinTest, CookerRefusesWhatItCannotBake) {
    for (const auto& [layers, cause] : {std::pair{"[]", "has no states"},
                                        {R"([[{"name": "walk"}]])", "lacks \"walk\""},
                                        {R"([[{"name": "coil", "transitions": [{"to": "x"}]}]])", "its layer lacks"}}) {
        const std::string options = std::string(R"({"gpuSkin": {"layers": )") + layers + "}}";
        EXPECT_THAT(GetCookErrors({{"a.gltf", Serpent().ToGltf()}, {"a.gltf.import", options}}),
                    testing::ElementsAre(testing::HasSubstr(cause)));
    }
}

TEST(AttachPointTest, TrackWrapsOrHoldsItsLastFrame) {
    AnimAttachPointTrsData track;
    for (int frame = 0; frame < 10; ++frame) {
        track.attachPointArray.push_back({{static_cast<float>(frame), 0, 0}});
    }
    EXPECT_EQ(track.Sample(5.0f).localPosition.x, 9.0f);
    track.isLooping = true;
    // 0.35 s at 30 frames a second is 10.5, cut to frame 10, which wraps to 0 in a track of ten.
    // At 60 frames a second 0.11 s is 6.6, cut to 6.
    EXPECT_EQ(track.Sample(0.35f).localPosition.x, 0.0f);
    track.isFrameRate60 = true;
    EXPECT_EQ(track.Sample(0.11f).localPosition.x, 6.0f);
}

}  // namespace
}  // namespace Lightfoot::GPUSkin
