/*
 * Covers mesh effects drawn by a camera between canvases, shared property blocks, assets attached
 * to probes and particle shapes, and animated skeletons. The effect tests build on one glow
 * template that turns the screen centre red once its mesh, material and texture have arrived, so
 * most of them wait for that colour before they change anything. The skeleton test turns time into
 * horizontal position, so a pixel shows which pose is held. Some tests finish by hiding or
 * destroying their objects and expect the pools' reference counts to fall to zero.
 */
#include "base/strings.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"
#include "client/rgui/graphics/effects/rgui_skeleton_graphic.h"
#include "client/rgui/graphics/effects/rgui_srp_effect.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/light.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "tests/client/rgui/graphics/images/drawing_test.h"
#include "tests/support/triangle_gltf.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

/// Its one renderer gets a mesh that covers the screen, and a material with a red texture.
constexpr const char* kGlow = R"({"name": "Glow",
    "components": [
        {"class": "MeshAttach", "meshs": [{"renderer": "PATH/Sheet", "mesh": "meshes/sheet.gltf"}]},
        {"class": "MaterialAttach",
         "renderers": [{"renderer": "PATH/Sheet", "material": {"$material": "looks/glow.material"}}],
         "materials": [{"material": {"$material": "looks/glow.material"}, "isAutoEnable": false}]},
        {"class": "SRPEffect", "renderers": [{"renderer": "PATH/Sheet", "size": 1}]},
        {"class": "UIEffect"}],
    "children": [{"name": "Sheet", "components": [{"class": "MeshRenderer"},
        {"class": "RectTransform", "anchoredPosition": [80, -80], "localScale": [400, 400, 1]}]}]})";

std::string MakePicture(const Color& color) {
    return std::string(AsText(PixelImage(8, 8, ToColor32(color)).EncodePng()));
}

class EffectTest : public DrawingTest {
protected:
    // The glow material refers to a particle shader that ShowThroughCamera does not list among its
    // files, so the project's own content must be switched on before Start runs.
    EffectTest() { addsProjectContent = true; }

    // The attachments find their renderer by its path from the root of the view, so the caller
    // states where the node sits: Glow("Window/Glow") turns PATH/Sheet into Window/Glow/Sheet.
    static std::string Glow(const std::string& path) { return Replace(kGlow, "PATH", path); }

    /// Effects are drawn by a camera, and take their orders from the canvas of a scaler.
    void ShowThroughCamera(std::string_view children) {
        Start({
            {"views/view.rgui", Node("View", kScreen, {}, children)},
            {"meshes/sheet.gltf", kTriangle},
            {"cook.json", R"({"nativeBundles": ["meshes"]})"},
            {"looks/red.png", MakePicture(Color::kRed)},
            {"looks/glow.material", R"({"shader": {"$asset": "resources/shaders/particle.shader"},
                "textures": {"_MainTex": {"$asset": "looks/red.png"}}})"},
        });
        // The canvas gets its camera and scaler before the view opens, so the effects find both
        // when they are created.
        canvas->canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->canvas->SetWorldCamera(GameObject::Find("Camera")->GetComponent<Camera>());
        canvas->entity->GetOrAddCom(ComType::CanvasScaler);
        Open("views/view.rgui");
    }

    void StepUntilGlowing() {
        StepUntil([&] {
            Render();
            return static_cast<bool>(PixelIs(32, 32, Color::kRed));
        });
    }
};

TEST_F(EffectTest, AnEffectDrawsBetweenTwoCanvasesIsClippedAndFades) {
    // The canvas of its own and the order increment place Front above the effect, while Back stays
    // on the canvas below it.
    const std::string front = R"({"class": "Canvas"}, {"class": "UIOverrideOrder", "incOrder": 1}, )";
    ShowThroughCamera(
        Node("Back", kScreen, Filled("#0000FF")) + "," +
        Node("Window", {8, 8, 48, 48}, R"({"class": "RectMask2D"}, {"class": "CanvasGroup"})", Glow("Window/Glow")) +
        "," + Node("Front", {12, 12, 8, 8}, front + Filled("#00FF00")));
    StepUntilGlowing();
    // Front covers 12 to 20 on both axes and Window 8 to 56. So (16, 16) is Front's green, (9, 54)
    // is glow just inside the mask, and x = 6 and y = 58 lie outside it, where Back shows although
    // the mesh is larger than the screen.
    EXPECT_TRUE(PixelIs(16, 16, Color::kGreen));
    EXPECT_TRUE(PixelIs(9, 54, Color::kRed));
    EXPECT_TRUE(PixelIs(6, 32, Color::kBlue));
    EXPECT_TRUE(PixelIs(32, 58, Color::kBlue));

    Find("Window").GetGameObject()->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    Step();
    Render();
    // Half of the red glow over the blue Back gives 0.5 in both channels, so the alpha of the
    // canvas group has reached a mesh that is not a UI graphic.
    EXPECT_TRUE(PixelIs(32, 32, {0.5f, 0.0f, 0.5f, 1.0f}));

    Find("Window/Glow").SetTransformParent(view->transform, true);
    Step(2);
    Render();
    EXPECT_TRUE(PixelIs(6, 32, Color::kRed)) << "out of the window it is neither clipped nor faded";

    view->SetGoActive(false);
    // Hiding the view is enough to return the mesh; the object need not be destroyed.
    EXPECT_EQ(MeshPools::pools.GetRefCount("meshes", "sheet.gltf"), 0);
}

TEST_F(EffectTest, AMoveOfAHundredThousandthOfAUnitRefreshesTheBounds) {
    ShowThroughCamera(Glow("Glow"));
    StepUntilGlowing();
    RGUISRPEffect& effect = Find<RGUISRPEffect>("Glow", ComType::SRPEffect);
    const Handle<Transform> transform = effect.GetGameObject()->GetTransform();
    // Without a parent and at the origin, the tiny move keeps its full value. Added to a
    // coordinate such as 300, 1e-5 would be lost in the rounding of a float.
    transform->SetParent(nullptr);
    transform->SetPosition(Vector3::kZero);
    const EffectLogic::EffectSetting setting{.useCulling = true};
    effect.SetDirtyScreenSizeCulling();
    effect.TryEnableScreenSizeCulling(setting);
    // This first call takes in the new parent and position, so that the next one measures a
    // transform that has not moved.
    effect.TryCalcBounds(setting);
    // TryCalcBounds returns this amount when nothing has moved since the last call; a larger
    // result shows that the bounds were worked out again.
    constexpr int kUnmovedWork = 5;
    EXPECT_EQ(effect.TryCalcBounds(setting), kUnmovedWork);
    transform->SetPosition({1e-5f, 0, 0});
    EXPECT_GT(effect.TryCalcBounds(setting), kUnmovedWork);
}

TEST_F(EffectTest, InstancesOfOneTemplateShareTheFirstValueOfAFrameUnlessSharingIsOff) {
    ShowThroughCamera(Glow("Glow"));
    // Taken before the second Open, because afterwards Find searches the newer instance.
    const Handle<Renderer> first = Find("Glow/Sheet").GetRenderer();
    Open("views/view.rgui");
    const Handle<Renderer> second = Find("Glow/Sheet").GetRenderer();
    StepUntilGlowing();
    // Both colours are set without a step in between, so they fall into the same frame. With
    // sharing on, the second renderer takes the grey set first, and its own white is ignored.
    const auto tintBoth = [&] {
        RGUIMaterialPropertyBlocks::SetPropertyBlockColor(first, "_Color", {0.5f, 0.5f, 0.5f, 1.0f}, true);
        RGUIMaterialPropertyBlocks::SetPropertyBlockColor(second, "_Color", Color::kWhite, true);
        Render();
    };
    // Both sheets cover the same pixels, so the first is switched off to leave only the second to
    // be judged.
    first->SetEnabled(false);
    tintBoth();
    // Half grey times the red texture gives 0.5 red. With sharing off, white leaves the texture at
    // full red.
    EXPECT_TRUE(PixelIs(32, 32, {0.5f, 0.0f, 0.0f, 1.0f}));

    Run("ScriptCall.SetIsUseSharedPropertyBlock(false)");
    tintBoth();
    EXPECT_TRUE(PixelIs(32, 32, Color::kRed));
    // The switch is static and belongs to no object of this test, so it is turned back on here.
    RGUIMaterialPropertyBlocks::SetIsUseSharedProperytBlock(true);
}

TEST_F(EffectTest, EveryInstanceGetsTheAssetsOfItsOwnProbeAndShapeAndGivesThemBack) {
    Show(R"({"components": [
        {"class": "ReflectionProbeAttach", "probes": [{"reflectionProbe": "Probe", "texture": "looks/sky.cubemap"}]},
        {"class": "ShapeMeshAttach", "meshs": [{"particleSystem": "Sparks", "mesh": "meshes/sheet.gltf"}]}],
        "children": [{"name": "Probe", "components": [{"class": "ReflectionProbe"}]},
                     {"name": "Sparks", "components": [{"class": "ParticleSystem"}]}]})",
         {{"meshes/sheet.gltf", kTriangle},
          {"meshes/sheet.gltf.import", R"({"isReadable": true})"},
          {"cook.json", R"({"nativeBundles": ["meshes"]})"},
          {"looks/red.png", MakePicture(Color::kRed)},
          {"looks/sky.cubemap", R"({"faces": ["red.png", "red.png", "red.png", "red.png", "red.png", "red.png"]})"}});
    // A braced list is evaluated from left to right, so the handle of the first view is taken
    // before Open brings in the second.
    const Handle<GameObject> instances[] = {view->GetGameObject(), Open("views/view.rgui").GetGameObject()};
    for (const Handle<GameObject>& instance : instances) {
        const Handle<ReflectionProbe> probe = instance->GetComponentInChildren<ReflectionProbe>();
        const Handle<ParticleSystem> sparks = instance->GetComponentInChildren<ParticleSystem>();
        // Waits for each instance separately: an asset that reached only the first one's probe or
        // shape would keep the second wait from ending.
        StepUntil([&] { return probe->customBakedTexture && sparks->shape.mesh; });
    }
    std::ranges::for_each(instances, RGUIGameObjects::Destroy);
    Step(2);
    EXPECT_EQ(TexturePools::pools.GetRefCount("looks", "sky.cubemap"), 0);
    EXPECT_EQ(MeshPools::pools.GetRefCount("meshes", "sheet.gltf"), 0);
}

// The root bone moves from -0.2 to 0.2 in one second. On screen that is 40 pixels, from 12 to 52,
// so one unit is 100 pixels and the square of 0.1 is 10 pixels wide.
constexpr const char* kSlider = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "square"}],
    "skins": {"default": {"body": {"square": {"image": "square", "size": [0.1, 0.1]}}}},
    "animations": {"slide": {"bones": {"root": {"position": [
        {"time": 0, "value": [-0.2, 0]}, {"time": 1, "value": [0.2, 0]}]}}}}})";

class SkeletonGraphicTest : public DrawingTest {
protected:
    /// A red square that slides from x = 12 to x = 52 in a second.
    static std::string Slider(std::string_view name, float y, std::string_view settings) {
        // The node is 20 wide from x = 22, so the skeleton's origin is at x = 32, and y is the
        // centre of the row rather than its top.
        return Node(name, {22, y - 10, 20, 20},
                    Format(R"({{"class": "SkeletonGraphic", "bundleName": "figures", "assetName": "slider.skeleton",
                        "atlasBundleName": "figures", "atlasAssetName": "slider.png", {0}}})",
                           settings));
    }

    RGUISkeletonGraphic& SkeletonAt(std::string_view path) const {
        return Find<RGUISkeletonGraphic>(path, ComType::SkeletonGraphic);
    }
};

TEST_F(SkeletonGraphicTest, ASkeletonAnimatesAndFrozenAndStaticOnesKeepTheirPose) {
    // Only Moving has no starting animation and gets one from the script. Frozen and Static name
    // the same animation but must stay at its first pose, x = 12.
    ShowNodes(
        Slider("Moving", 10, R"("timeScale": 2)") + "," +
            Slider("Frozen", 32, R"("startingAnimation": "slide", "freeze": true)") + "," +
            Slider("Static", 54, R"("startingAnimation": "slide", "isStaticSkeleton": true)"),
        {{"figures/slider.skeleton", kSlider},
         {"figures/slider.regions", R"({"size": [8, 8], "images": {"square": {"position": [0, 0], "size": [8, 8]}}})"},
         {"figures/slider.png", MakePicture(Color::kRed)}});
    Run(R"(moving = view.transform:Find("Moving"):GetComponent(Vellum.SkeletonGraphic)
        moving:SetAnimation("slide", false))");
    // The script may name the animation before the skeleton's data has loaded, so the choice has
    // to last until the component is valid.
    StepUntilLua("moving:IsValid()");
    EXPECT_EQ(Eval<std::string>("moving.AnimationState.animationName"), "slide");
    // Six steps of 100 ms at time scale 2 make 1.2 seconds of a one-second animation that does not
    // loop, so the square rests at its end, x = 52.
    Step(6, 100ms);
    // A frozen skeleton keeps its pose but must still take a new colour: red times 0.5 gives the
    // dark red expected below.
    SkeletonAt("Frozen").SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    Render();
    EXPECT_TRUE(PixelIs(52, 10, Color::kRed));
    EXPECT_TRUE(PixelIs(12, 10, Color::kBlack));
    EXPECT_TRUE(PixelIs(12, 32, {0.5f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(PixelIs(12, 54, Color::kRed));
    EXPECT_TRUE(PixelIs(52, 54, Color::kBlack));

    // Moving must stand at its end again after being hidden and shown, not return to its first
    // pose.
    view->SetGoActive(false);
    view->SetGoActive(true);
    Step(3);
    Render();
    EXPECT_TRUE(PixelIs(52, 10, Color::kRed));
}

}  // namespace
}  // namespace Lightfoot
