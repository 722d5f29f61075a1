/*
 * Renders a small water scene and checks by pixel colour what the planar reflections, the shore
 * tint, the reflected sky and the interface mirror draw. The fixture builds camera, posts and
 * water; a case then sets material values or keywords, adds the component under test, renders, and
 * compares the pixels onto which chosen world points fall. The pixel helpers look at `frame`, so a
 * case that examines a texture instead of the screen first stores that texture's pixels there.
 */
#include "client/render/frame/features.h"
#include "client/render/reflections/srp_scene_planar_reflections.h"
#include "client/render/reflections/ui_reflection.h"
#include "client/render/targets/render_textures.h"
#include "engine/graphics/view/render_settings.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot {
namespace {

/// A camera 2 above water at height 0 looks at a post, which is red above the water and green below.
class ReflectionsTest : public PipelineTest {
protected:
    ReflectionsTest() : PipelineTest(128, 128) {
        RenderSettings::Get().SetAmbientLight(Color::kWhite);
        camera->orthographic = false;
        camera->GetTransform()->SetPosition({0, 2, -10});
        AddPost(0, Color::kRed);
        AddPost(-4, Color::kGreen);
        // The turn by 90 degrees about x lays the quad flat at height 0. The sight line from the
        // camera at (0, 2, -10) to (2, -2, 0) crosses that height at (1, 0, -5), so the water
        // decides what is seen there.
        water->GetTransform()->SetLocalPose({}, Quaternion::Euler({90, 0, 0}), Vector3::kOne * 18.0f);
        material->SetFloat("_Reflectivity", 1.0f);
        material->SetFloat("_Distortion", 0.0f);
    }

    // The quad spans x from 1 to 3 and rises 4 from `bottom`, so the bottoms 0 and -4 make two
    // posts that meet at the water line.
    static void AddPost(int bottom, Color color) {
        AddQuad({1, bottom, 2, 4}, MakeContentMaterial("phong_lit", color))
            ->SetRenderingLayerMask(ToUnderlying(RenderingLayerMask::Default | RenderingLayerMask::Reflection));
    }

    Handle<SRPScenePlanarReflections> AddReflections() const {
        const auto reflections = GameObject::Create()->AddComponent<SRPScenePlanarReflections>();
        // The empty handle and the object without a renderer stand before the water, so a case
        // that uses this helper also shows that such entries do not stop the ones behind them.
        reflections->planars = {{}, GameObject::Create("Bare"), water->GetGameObject()};
        return reflections;
    }

    testing::AssertionResult Shows(Vector3 point, Color color) const {
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        return PixelIs(ToInt(pixel.x), ToInt(pixel.y), color, 0.06f);
    }

    // Members are built in the order of declaration, before the constructor's body uses them.
    // `water` takes `material`, so it has to stay below it.
    Handle<Camera> camera = AddCamera();
    Handle<Material> material = MakeContentMaterial("water");
    Handle<MeshRenderer> water = AddMesh(MakeQuadMesh(), material);
};

TEST_F(ReflectionsTest, WaterMirrorsWhatIsAboveAndNothingFromBelow) {
    const Handle<SRPScenePlanarReflections> reflections = AddReflections();
    // The second round repeats the checks on a component that has been switched off and on again.
    for (int round = 0; round < 2; ++round) {
        Render();
        EXPECT_TRUE(Shows({2, 2, 0}, Color::kRed));
        // This point is the mirror image of (2, 2, 0), so red here is the reflected upper post,
        // although the green post stands at that very place.
        EXPECT_TRUE(Shows({2, -2, 0}, Color::kRed));
        EXPECT_TRUE(Shows({-2, -2, 0}, Color::kWhite));
        // The texture is taken from the material that the renderer holds now, which need not be
        // `material` while reflections are on. No green in the whole texture means that the lower
        // post was cut away, not merely covered.
        frame = water->GetSharedMaterial()->GetTexture("_WaterRefelctionTexture")->As<RenderTexture>()->ReadPixels();
        EXPECT_EQ(CountPixels(Color::kGreen), 0);

        reflections->SetEnabled(false);
        EXPECT_EQ(water->GetSharedMaterial(), material);
        Render();
        EXPECT_TRUE(Shows({2, -2, 0}, Color::kWhite));
        reflections->SetEnabled(true);
    }
    // Two frames let the targets settle after the last switch, so the count that follows is a fair
    // ceiling for the next hundred frames.
    Step(2);
    const int targetCount = RenderTextures::GetTotalRtCount();
    Step(100);
    EXPECT_LE(RenderTextures::GetTotalRtCount(), targetCount);
}

TEST_F(ReflectionsTest, WaterTintsWhatLiesBeneathAndClearsAtTheShore) {
    material->SetFloat("_Reflectivity", 0.0f);
    material->SetMainColor({0, 0, 1, 0.5f});
    material->EnableKeyword("ENABLE_REFRACTION");
    material->EnableKeyword("ENABLE_DEPTH");
    material->SetFloat("_ShoreDepth", 5.0f);
    camera->GetTransform()->SetPosition({0, 8, -8});
    camera->GetTransform()->SetRotation(Quaternion::Euler({45, 0, 0}));
    AddReflections();
    Render();
    Render();
    // Blue at alpha 0.5 gives at most half a tint. The expected 0.45 is nine tenths of that, as
    // the sight line runs a little less than `_ShoreDepth` under water.
    EXPECT_TRUE(Shows({2, -3.7f, 0}, {0, 0.55f, 0.45f}));
    // Just below the surface the tint is smaller than the tolerance of `Shows`, so the post looks
    // untinted.
    EXPECT_TRUE(Shows({2, -0.3f, 0}, Color::kGreen));
    EXPECT_TRUE(Shows({-2, -3, 0}, {0, 0, 0.5f}));
}

TEST_F(ReflectionsTest, WaterShowsTheSkyWhereNothingIsMirrored) {
    RenderSettings::Get().skybox = MakeContentMaterial("skybox");
    for (const char* color : {"_SkyTopColor", "_SkyMidColor"}) {
        RenderSettings::Get().skybox->SetColor(color, Color::kBlue);
    }
    camera->clearFlags = CameraClearFlags::Skybox;
    material->EnableKeyword("ENABLE_SKY_REFLECTION");
    AddReflections();
    Render();
    // The first case finds white at this same point, where no post is mirrored; here the sky fills
    // it.
    EXPECT_TRUE(Shows({-2, -2, 0}, Color::kBlue));
}

TEST_F(ReflectionsTest, OverrideSkyIsCapturedOnceAfterEachRebuild) {
    struct CountingSky : ISkybox {
        // The count is above zero after the increment, so this returns true.
        bool Draw(PipelineContext&) override { return ++draws > 0; }
        int draws = 0;
    } sky;
    Features::SetOverrideSkybox(&sky);
    const Handle<SRPScenePlanarReflections> reflections = AddReflections();
    for (int round = 0; round < 2; ++round) {
        sky.draws = 0;
        Step(3);
        // Three frames draw the sky once each, and the capture for the reflection adds one.
        // `OnValidate` at the end of the round forces a rebuild, so the second round has a capture
        // too.
        EXPECT_EQ(sky.draws, 3 + 1);
        EXPECT_TRUE(Shader::Globals().GetTexture("_SkyReflectionTexture"));
        reflections->OnValidate();
    }
}

TEST_F(ReflectionsTest, InterfaceMirrorDrawsTheChosenGroupsForTheInterfaceCamera) {
    const auto target = Object::Create<RenderTexture>(RenderTextureDescriptor{128, 128, {}, 16});
    UICloneReflection mirror;
    mirror.transform = GameObject::Create()->GetTransform();
    mirror.cullingMask = -1;
    mirror.overrideDestRt = target;
    mirror.drawTag = ReflectionDrawTag::Opaque;
    camera->GetGameObject()->SetTag("UICamera");
    Features::AddFeature(&mirror, CameraTagFlag::UICamera, PassEvent::BeforeRenderingTransparents, false);
    Step();
    // The target is as large as the screen, so `Shows` can use the camera's own pixel positions on
    // it.
    frame = target->ReadPixels();
    EXPECT_TRUE(Shows({2, -2, 0}, Color::kRed));
    EXPECT_EQ(CountPixels(Color::kGreen), 0);

    // With no group chosen, not even the red post may be drawn.
    mirror.drawTag = {};
    Step();
    frame = target->ReadPixels();
    EXPECT_EQ(CountPixels(Color::kRed), 0);
}

TEST_F(ReflectionsTest, InterfaceSurfacesShareThreeNames) {
    const Handle<Material> surface = MakeMaterial(
        "Shader Surface\nProperty _UIRefelctionTexture Texture white\n"
        "Pass\nCode\nvoid main() {}\nEndCode");
    std::vector<Handle<UIReflection>> surfaces;
    for (int index = 0; index < 4; ++index) {
        const Handle<MeshRenderer> renderer = AddMesh({}, surface);
        surfaces.push_back(renderer->GetGameObject()->AddComponent<UIReflection>());
    }
    GameObject::Create("Bare")->AddComponent<UIReflection>();
    Step();
    // Exactly one error is expected, so the fourth surface, which finds no free name, must fail
    // without one.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("不包含Renderer！于物体Bare！")));
    EXPECT_TRUE(surfaces[2]->IsValid());
    EXPECT_FALSE(surfaces[3]->IsValid());

    const std::string name = surfaces[1]->GetRenderTextureName();
    // Destroying a surface gives its name back. The fourth asks again when it is enabled, and must
    // get that very name.
    Object::DestroyImmediate(surfaces[1]);
    surfaces[3]->SetEnabled(false);
    surfaces[3]->SetEnabled(true);
    EXPECT_EQ(surfaces[3]->GetRenderTextureName(), name);
}

}  // namespace
}  // namespace Lightfoot
