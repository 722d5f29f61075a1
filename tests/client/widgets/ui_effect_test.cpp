/*
 * Checks how effects, 3D models, mesh sprites and plain images share one canvas: their sorting
 * orders, fading, clipping, stencil, greying and materials. SetUp starts a client with a few
 * materials and builds the canvas and mask that the tests hang their objects under. A test mostly
 * builds its objects inactive, sets them up, activates them and steps some frames before it reads
 * orders, property blocks or pixels. TearDown also fails a test for errors in the log, which is
 * the real check where a test ends on a bare frame.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "client/actors/animation/actor_anim_controller.h"
#include "client/assets/attach/game_object_attach.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/renderers/material_property_blocks.h"
#include "client/rgui/scene/animation/actor_anim_controller_setting.h"
#include "client/shell/objects/game_layers.h"
#include "client/widgets/effects/ui_effect.h"
#include "client/widgets/images/mesh_sprite.h"
#include "client/widgets/models/ui_3d_model.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "client/widgets/order/ui_override_order.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/animator/animator_controller.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/property_block.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/platform/window.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/masks/masks.h"
#include "engine/ui/widgets/canvas_scaler.h"
#include "engine/ui/widgets/image.h"
#include "tests/support/client_test.h"
#include "tests/support/graphics_test.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

using ShaderID = MaterialPropertyBlocks::ShaderID;

/// The client with the engine's interface: a camera canvas of order 100 with its scaler, and a rectangle mask over the
/// left half of the screen, with a canvas group of 0.5 on each.
class UIEffectTest : public ClientTest, protected FrameChecks {
protected:
    // The flags and the window size are set in the constructor because it runs before SetUp, which
    // starts the client.
    UIEffectTest() {
        usesRGUI = false;
        // For the model shaders.
        addsProjectContent = true;
        Window::SetSize({kScreenSide, kScreenSide});
    }

    void SetUp() override {
        ClientTest::SetUp();
        // Opaque, Red and Green ask for queue 2000, the opaque range, while Blue names no queue
        // and leaves it to its shader. The glow prefab is authored with order 5, so a test can see
        // that order replaced.
        StartClient(
            {{"misc/bundle/optimizeshaderkeywordasset.asset",
              *ReadTextFile(GetProjectPath("content/misc/bundle/optimizeshaderkeywordasset.asset"))},
             {"shaders/particle.shader", *ReadTextFile(GetProjectPath("content/resources/shaders/particle.shader"))},
             {"misc/material/Opaque.material",
              R"({"shader": {"$asset": "shaders/particle.shader"}, "renderQueue": 2000})"},
             {"misc/material/Red.material",
              R"({"shader": {"$asset": "resources/shaders/unlit.shader"}, "renderQueue": 2000, "colors": {"_Color": "#FF0000"}})"},
             {"misc/material/Green.material",
              R"({"shader": {"$asset": "resources/shaders/unlit.shader"}, "renderQueue": 2000, "colors": {"_Color": "#00FF00"}})"},
             {"misc/material/Blue.material",
              R"({"shader": {"$asset": "shaders/particle.shader"}, "colors": {"_Color": "#0000FF"}})"},
             {"fx/glow.prefab", R"({"components": [{"class": "MeshRenderer", "sortingOrder": 5}]})"}});
        const Handle<GameObject> root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(AddPixelCamera());
        // What the canvas holds is sorted from 101 upwards, and the tests below find 159 to be the
        // last order of its band.
        canvas->SetSortingOrder(100);
        root->AddComponent<CanvasScaler>();
        // The two groups multiply: what lies under the mask fades to 0.5 * 0.5 = 0.25, and what
        // lies directly under the canvas to 0.5.
        root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        mask = Place(GameObject::CreateWithRect("Mask"), canvas->GetTransform(), {0, 0, 32, 64});
        mask->GetGameObject()->AddComponent<RectMask2D>();
        mask->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    }

    void TearDown() override {
        // An error logged at any time in the test fails it here, even when its own expectations
        // held.
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        CheckDeviceAndKeepFailedFrame();
        ClientTest::TearDown();
    }

    // Each call moves the game on by one frame before it reads the screen. The result refers to
    // the frame member, so the next call overwrites it.
    const PixelImage& Render() {
        Step();
        frame = Graphics::ReadScreen();
        return frame;
    }

    static Handle<RectTransform> Place(const Handle<GameObject>& object, const Handle<Transform>& parent, Rect area) {
        const Handle<RectTransform> rect = object->GetRectTransform();
        rect->SetParent(parent, false);
        // With anchors and pivot at zero, the area is measured from the parent's lower left
        // corner. The anchors come first, because the anchored position and the size are relative
        // to them. Under the mask, {8, 8, 16, 16} covers 8 to 24 on both axes.
        rect->SetAnchorMin(Vector2::kZero);
        rect->SetAnchorMax(Vector2::kZero);
        rect->SetPivot(Vector2::kZero);
        rect->SetAnchoredPosition(area.Min());
        rect->SetSizeDelta(area.Size());
        return rect;
    }

    /// An effect whose renderers have those authored orders; its object stays inactive.
    Handle<UIEffect> AddEffect(std::initializer_list<int> orders) {
        const Handle<GameObject> object = GameObject::CreateWithRect("Effect");
        // The object is switched off before the component is added, so a test can still set fields
        // such as orderOffset that must be in place when the effect is first enabled.
        object->SetActive(false);
        Place(object, mask, {8, 8, 16, 16});
        for (const int order : orders) {
            const Handle<GameObject> part = GameObject::Create("Part");
            part->GetTransform()->SetParent(object->GetTransform(), false);
            const Handle<MeshRenderer> renderer = part->AddComponent<MeshRenderer>();
            renderer->SetSortingOrder(order);
            // Added in the order of the arguments, so parts[i] is the renderer with the i-th
            // authored order as long as a test makes one effect.
            parts.push_back(renderer);
        }
        return object->AddComponent<UIEffect>();
    }

    /// A square mesh that covers that area of the screen.
    static Handle<MeshRenderer> AddQuad(const Handle<Transform>& parent, Rect area, const Handle<Material>& material) {
        const Handle<Mesh> quad = Object::Create<Mesh>();
        // A unit square around the origin, so the scale of the body is its size and its position
        // is the centre of the area.
        quad->SetVertices(std::vector<Vector3>{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        quad->SetUVs(0, std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        quad->SetIndices(std::vector{0, 1, 2, 2, 3, 0});
        const Handle<GameObject> body = GameObject::Create("Body");
        body->GetTransform()->SetParent(parent, false);
        // The position is set in world space after the parent, so the area means the screen
        // wherever the parent lies. {8, 8, 40, 40} gives the centre (28, 28) and the scale 40,
        // which covers 8 to 48.
        body->GetTransform()->SetPosition({area.Center().x, area.Center().y, 0});
        body->GetTransform()->SetLocalScale({area.width, area.height, 1});
        body->AddComponent<MeshFilter>()->SetSharedMesh(quad);
        const Handle<MeshRenderer> renderer = body->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    /// As the renderer will draw in this frame.
    static MaterialPropertyBlock BlockOf(const Handle<MeshRenderer>& renderer) {
        // The block is read between two frames, so the step that belongs to the start of rendering
        // is run by hand first.
        MaterialPropertyBlocks::OnPipelineMonitorRenderBegin();
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block;
    }

    Handle<Canvas> canvas;
    Handle<RectTransform> mask;
    // The renderers made by AddEffect and by the stencil test, in the order they were made.
    std::vector<Handle<MeshRenderer>> parts;
};

TEST_F(UIEffectTest, RenderersSortInTheBandFadeWithTheGroupsAndAreClippedByTheMask) {
    const Handle<UIEffect> effect = AddEffect({2, 2, 5});
    effect->orderOffset = 10;
    effect->GetGameObject()->SetActive(true);
    Step(2);
    // Equal authored orders share one order and gaps are closed: 2, 2, 5 become the steps 1, 1, 2.
    // With the canvas at 100 and the offset of 10 that makes 111, 111 and 112.
    EXPECT_EQ(parts[0]->GetSortingOrder(), 111);
    EXPECT_EQ(parts[1]->GetSortingOrder(), 111);
    EXPECT_EQ(parts[2]->GetSortingOrder(), 112);
    EXPECT_EQ(parts[0]->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UIEffect1));

    const MaterialPropertyBlock block = BlockOf(parts[2]);
    // The product of the canvas's group and the mask's group, 0.5 each.
    EXPECT_FLOAT_EQ(block.GetFloat(ShaderID::alphaMultiplier), 0.25f);
    EXPECT_EQ(block.GetInt(ShaderID::postEffectType), 8) << "the mask of Mask_ClipRect";
    const Vector4 clip = block.GetVector(ShaderID::clipRect);
    EXPECT_LT((clip - Vector4(0, 0, 32, 64)).SqrMagnitude(), 1e-6f) << "the mask's rectangle on the screen: " << clip;

    // Leaving the mask gives the clipping up.
    effect->GetTransform()->SetParent(canvas->GetTransform(), false);
    Step(2);
    EXPECT_EQ(BlockOf(parts[2]).GetInt(ShaderID::postEffectType), 0);
    EXPECT_EQ(BlockOf(parts[2]).GetVector(ShaderID::clipRect), Vector4::kZero);
    // Only the canvas's group is still above the effect, so the mask's half no longer counts.
    EXPECT_FLOAT_EQ(BlockOf(parts[2]).GetFloat(ShaderID::alphaMultiplier), 0.5f);
}

// Two effects sit under the same stencil mask, so the test can tell what belongs to the mask from
// what belongs to one effect, and can withdraw their claims one at a time.
TEST_F(UIEffectTest, EffectsUnderAStencilMaskTakeItsStencilAndShareOneClearingGraphic) {
    const Handle<GameObject> maskObject = GameObject::CreateWithRect("Stencil");
    Place(maskObject, canvas->GetTransform(), {32, 0, 32, 64});
    maskObject->AddComponent<Image>();
    const Handle<Mask> stencil = maskObject->AddComponent<Mask>();
    const auto addMasked = [&](std::string_view name) {
        const Handle<GameObject> object = GameObject::CreateWithRect(std::string(name));
        // Stays off until the mask support is set, so the effect is enabled with it already on.
        object->SetActive(false);
        Place(object, maskObject->GetTransform(), {0, 0, 16, 16});
        const Handle<GameObject> part = GameObject::Create("Part");
        part->GetTransform()->SetParent(object->GetTransform(), false);
        parts.push_back(part->AddComponent<MeshRenderer>());
        const Handle<UIEffect> effect = object->AddComponent<UIEffect>();
        effect->SetIsSupportMask(true);
        object->SetActive(true);
        return effect;
    };
    const Handle<UIEffect> first = addMasked("First");
    const Handle<UIEffect> second = addMasked("Second");
    Step(2);
    EXPECT_EQ(maskObject->GetComponentsInChildren<ClearMaskGraphic>(true).size(), 1u) << "one for the mask";
    EXPECT_EQ(BlockOf(parts[0]).GetInt(ShaderID::stencil), 1) << "the mask's own stencil value";
    EXPECT_EQ(BlockOf(parts[1]).GetInt(ShaderID::stencilComp), 3) << "drawn where the stencil is equal";
    EXPECT_FALSE(maskObject->GetComponent<Image>()->GetCanvasRenderer()->GetPopMaterial())
        << "the clearing graphic sets the stencil back in its place";

    // The one that made it takes it away only when no other effect under the mask asks for the stencil.
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(maskObject->GetComponentsInChildren<ClearMaskGraphic>(true).size(), 1u);
    // The second gives up its claim but is not the one that clears up. The first is therefore
    // switched on and off again, so that it is disabled at a time when nobody else asks for the
    // stencil.
    second->SetIsSupportMask(false);
    first->GetGameObject()->SetActive(true);
    first->GetGameObject()->SetActive(false);
    Step();
    EXPECT_TRUE(maskObject->GetComponentsInChildren<ClearMaskGraphic>(true).empty());
    // Only the clearing graphic goes; the mask itself must keep working.
    EXPECT_TRUE(stencil->IsActiveAndEnabled());
}

TEST_F(UIEffectTest, AnOverrideOrderTakesNoOrdersOfTheBandAndStopsBelowItsEnd) {
    const Handle<UIEffect> effect = AddEffect({0, 1});
    // 500 lies far past the band, which ends at 159. The order is held at 158, one below the end,
    // and both renderers get it although their authored orders 0 and 1 differ.
    effect->overrideSortingOrder = 500;
    effect->GetGameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(parts[0]->GetSortingOrder(), 158);
    EXPECT_EQ(parts[1]->GetSortingOrder(), 158);
}

TEST_F(UIEffectTest, AnEffectThatIgnoresTimeScaleGoesOnAtAStoppedTimeWithoutAFirstJump) {
    const Handle<GameObject> object = GameObject::CreateWithRect("Effect");
    object->SetActive(false);
    object->GetTransform()->SetParent(canvas->GetTransform(), false);
    const Handle<ParticleSystem> particles = object->AddComponent<ParticleSystem>();
    object->AddComponent<UIEffect>()->IsIgnoreTimeScale = true;
    // These frames pass while the effect does not exist for the player. If it measured its time
    // from anything before its enabling, they would appear as one large jump in the first update.
    Step(30);
    Time::SetTimeScale(0.0f);
    object->SetActive(true);
    // Paused, and at a time scale of 0, the particles would stand still by themselves, so any
    // advance seen below comes from the effect.
    particles->Pause();
    const float before = particles->GetTime();
    Step();
    Step();
    const float advanced = particles->GetTime() - before;
    // The time scale is set through a static call and not on an object of this test, so it is put
    // back before the results are judged.
    Time::SetTimeScale(1.0f);
    EXPECT_GT(advanced, 0.0f);
    EXPECT_LT(advanced, 0.1f) << "no more than the frames since it was enabled";
}

TEST_F(UIEffectTest, GreyReachesTheGraphicsBelowButNotEffects) {
    // The grey component sits on the canvas while the icon lies one level deeper, under the mask,
    // so greying has to pass through the hierarchy and not just to direct children.
    const Handle<UIGrey> grey = canvas->GetGameObject()->AddComponent<UIGrey>();
    const Handle<Image> image = GameObject::CreateWithRect("Icon")->AddComponent<Image>();
    Place(image->GetGameObject(), mask, {0, 0, 8, 8});
    const Handle<UIEffect> effect = AddEffect({0});
    effect->GetGameObject()->SetActive(true);
    // Two separate copies are made because the test compares materials by identity: each must be
    // distinct from the other and from the one the image started with.
    const Handle<Material> greyMaterial = Object::Instantiate(image->GetMaterial());
    const Handle<Material> ownMaterial = Object::Instantiate(image->GetMaterial());
    image->SetMaterial(ownMaterial);

    grey->SetIsGrey(true, nullptr);
    EXPECT_FALSE(grey->GetIsGrey()) << "nothing to grey with";
    grey->SetIsGrey(true, greyMaterial);
    EXPECT_EQ(image->GetMaterial(), greyMaterial);
    // The effect is a graphic with a material too and lies under the same grey component, yet it
    // must be passed over.
    EXPECT_NE(effect->GetMaterial(), greyMaterial);
    grey->SetIsGrey(false, nullptr);
    EXPECT_NE(image->GetMaterial(), ownMaterial) << "its own material is not given back";
    EXPECT_NE(image->GetMaterial(), greyMaterial);
}

TEST_F(UIEffectTest, AModelOrdersItsParticlesLastClonesWhatItMustAndGivesItBack) {
    const Handle<GameObject> model = GameObject::CreateWithRect("Model");
    model->SetActive(false);
    Place(model, canvas->GetTransform(), {0, 0, 10, 10});
    // The tests ask for materials by a lower-case name ending in .mat, while the file made in
    // SetUp is Opaque.material.
    const Handle<Material> opaque = MaterialDatas::GetMiscSharedMaterial("opaque.mat");
    ASSERT_TRUE(opaque);
    const Handle<MeshRenderer> body = GameObject::Create("Body")->AddComponent<MeshRenderer>();
    body->GetTransform()->SetParent(model->GetTransform(), false);
    body->SetSharedMaterial(opaque);
    const Handle<GameObject> sparks = GameObject::Create("Sparks");
    sparks->GetTransform()->SetParent(model->GetTransform(), false);
    sparks->AddComponent<ParticleSystemRenderer>();
    sparks->AddComponent<ParticleSystem>();
    const Handle<UI3DModel> shown = model->AddComponent<UI3DModel>();
    // A canvas placed after the model in the hierarchy. The order it receives shows how many
    // orders the model has used up.
    const Handle<UIOverrideOrder> after = GameObject::CreateWithRect("After")->AddComponent<UIOverrideOrder>();
    after->GetGameObject()->AddComponent<Canvas>();
    after->GetTransform()->SetParent(canvas->GetTransform(), false);
    // This object starts inactive and nothing in the test switches it on, so finding it active
    // later shows that showing a model did so.
    const Handle<GameObject> clearDepth = GameObject::CreateWithRect("UIClearZDepth");
    clearDepth->GetTransform()->SetParent(canvas->GetTransform(), false);
    clearDepth->AddComponent<Canvas>();
    clearDepth->SetActive(false);
    // Activated last, so that the model finds its renderers, the canvas after it and the depth
    // object in place when it is enabled.
    model->SetActive(true);
    Step(2);

    EXPECT_TRUE(clearDepth->IsActiveSelf());
    EXPECT_EQ(clearDepth->GetComponent<Canvas>()->GetSortingOrder(), 159) << "the band's last order clears depth";
    const auto particles = sparks->GetComponent<ParticleSystem>()->GetRenderer();
    // The mesh takes 101, the particles 102 and the canvas behind the model 103, so the model has
    // used exactly two orders of the band.
    EXPECT_EQ(body->GetSortingOrder(), 101);
    EXPECT_EQ(particles->GetSortingOrder(), 102);
    EXPECT_EQ(after->GetGameObject()->GetComponent<Canvas>()->GetSortingOrder(), 103);
    EXPECT_EQ(body->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UI3D));
    EXPECT_EQ(sparks->GetLayer(), static_cast<int>(GameLayers::UI3DEffect));
    // The shared material must not be changed in place, since others using it would move to the
    // new queue as well. The clone goes from queue 2000 to 3000.
    ASSERT_NE(body->GetSharedMaterial(), opaque) << "an opaque material is cloned for the transparent queue";
    EXPECT_EQ(body->GetSharedMaterial()->GetRenderQueue(), 3000);

    shown->SetIsGrey(true);
    EXPECT_EQ(body->GetSharedMaterial()->GetInt("_PostEffectType"), 1) << "the NormalGray bit";
    shown->SetIsGrey(false);
    EXPECT_EQ(body->GetSharedMaterial()->GetInt("_PostEffectType"), 0);

    // Taken out, the body gets its layer and queue back at the model's next check.
    body->GetTransform()->SetParent(canvas->GetTransform(), false);
    Step(2);
    EXPECT_EQ(body->GetGameObject()->GetLayer(), GameLayers::Default);
    // This compares the queue alone; whether the body holds the first material again or a copy of
    // it is left open.
    EXPECT_EQ(body->GetSharedMaterial()->GetRenderQueue(), 2000);
}

TEST_F(UIEffectTest, AModelHoldsItsAttachmentBackWhileItIsHiddenAndAdoptsWhatArrives) {
    const Handle<GameObject> model = GameObject::CreateWithRect("Model");
    model->SetActive(false);
    Place(model, canvas->GetTransform(), {0, 0, 10, 10});
    const Handle<MeshRenderer> body = GameObject::Create("Body")->AddComponent<MeshRenderer>();
    body->GetTransform()->SetParent(model->GetTransform(), false);
    body->SetSharedMaterial(MaterialDatas::GetMiscSharedMaterial("opaque.mat"));
    // Forcing the body's rendering off is what makes the model count as hidden here; the objects
    // themselves stay active.
    body->SetForceRenderingOff(true);
    const Handle<MeshRenderer> ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->GetTransform()->SetParent(model->GetTransform(), false);
    // Terrain is the exception among the model's renderers. It has the same opaque material as the
    // body, so the checks at the end show that it kept both its layer and the uncloned material.
    ground->GetGameObject()->SetLayer(GameLayers::UI3DTerrain);
    ground->SetSharedMaterial(MaterialDatas::GetMiscSharedMaterial("opaque.mat"));
    const Handle<GameObjectAttach> hook = GameObject::Create("Hook")->AddComponent<GameObjectAttach>();
    hook->GetTransform()->SetParent(model->GetTransform(), false);
    // Together with the asset name this points to fx/glow.prefab from SetUp.
    hook->SetBundleName("fx");
    hook->SetAssetName("glow.prefab");
    const Handle<UI3DModel> shown = model->AddComponent<UI3DModel>();
    // The model gets orders of its own from 300 on, so its renderers leave the canvas's band.
    shown->SetUI3DOverrideOrder(300);
    const Handle<UIOverrideOrder> after = GameObject::CreateWithRect("After")->AddComponent<UIOverrideOrder>();
    after->GetGameObject()->AddComponent<Canvas>();
    after->GetTransform()->SetParent(canvas->GetTransform(), false);
    model->SetActive(true);
    // Enough frames for a load to finish if one had been started, so an empty hook means that it
    // was held back.
    Step(30);
    EXPECT_EQ(hook->GetTransform()->GetChildCount(), 0) << "held back while the body is forced off";

    body->SetForceRenderingOff(false);
    StepUntil([&] { return hook->GetTransform()->GetChildCount() > 0; });
    // The child exists now, but the model may not have taken it in yet. This gives it the time to
    // do so before layers and orders are read.
    Advance(200ms);
    const Handle<Renderer> glow = hook->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Renderer>();
    EXPECT_EQ(glow->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UI3D)) << "adopted on arrival";
    EXPECT_EQ(body->GetSortingOrder(), 300) << "its own orders, above the band";
    // The authored order 5 counts only for the ranking behind the body, so the glow gets the very
    // next order and not 305.
    EXPECT_EQ(glow->GetSortingOrder(), 301);
    // The model still holds one place in the band, 101, although its renderers are sorted from
    // 300.
    EXPECT_EQ(after->GetGameObject()->GetComponent<Canvas>()->GetSortingOrder(), 102) << "the band moved on by one";
    EXPECT_EQ(ground->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UI3DTerrain));
    // The same material on the body of the test above was replaced by a clone; here it must be the
    // shared one.
    EXPECT_EQ(ground->GetSharedMaterial(), MaterialDatas::GetMiscSharedMaterial("opaque.mat"));
}

TEST_F(UIEffectTest, AnActorAttachedToAModelAnimatesUnseenUntilItIsTakenOff) {
    const Handle<GameObject> model = GameObject::CreateWithRect("Model");
    Place(model, canvas->GetTransform(), {0, 0, 10, 10});
    const Handle<UI3DModel> shown = model->AddComponent<UI3DModel>();
    const Handle<GameObject> actor = GameObject::Create("Actor");
    // Kept inactive until the controller has its animator and setting, so it does not wake up
    // without them.
    actor->SetActive(false);
    const Handle<Animator> animator = actor->AddComponent<Animator>();
    // This mode stops an animator that no camera sees. It is the opposite of what the model has to
    // set, so the change can be noticed.
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    const Handle<ActorAnimController> controller = actor->AddComponent<ActorAnimController>();
    controller->animator = animator;
    controller->setting = Object::Create<ActorAnimControllerSetting>();
    controller->setting->sourceController = Object::Create<AnimatorOverrideController>();
    actor->GetTransform()->SetParent(model->GetTransform(), false);
    actor->SetActive(true);
    Step();

    shown->OnAddGameobject(actor);
    EXPECT_TRUE(controller->IsInUI());
    // The controller's flag changes within the call, but the culling mode is looked at after a
    // further frame.
    Step();
    EXPECT_EQ(animator->cullingMode, AnimatorCullingMode::AlwaysAnimate);

    shown->OnRemoveGameObject(actor);
    // Taking the actor off is checked by the flag alone; the culling mode after it is not tested.
    EXPECT_FALSE(controller->IsInUI());
}

TEST_F(UIEffectTest, AClippedModelDrawsOnlyInsideItsMaskAndGreysWhenAsked) {
    const Handle<GameObject> model = GameObject::CreateWithRect("Model");
    model->SetActive(false);
    Place(model, mask, {0, 0, 64, 64});
    // The quad fills the whole screen, so anything missing from the picture has been cut away by
    // the mask.
    AddQuad(model->GetTransform(), {0, 0, 64, 64}, MaterialDatas::GetMiscSharedMaterial("red.mat"));
    const Handle<UI3DModel> shown = model->AddComponent<UI3DModel>();
    shown->SetIsSupportClip(true);
    model->SetActive(true);
    Step(2);
    Render();
    // The mask is 32 of the 64 pixels wide, which leaves 32 * 64 = 2048 red ones. They are
    // expected at full strength although both groups above the model have an alpha of 0.5.
    EXPECT_EQ(CountPixels(Color::kRed, 0.1f), 32 * 64) << "only the mask's half of the screen";
    EXPECT_TRUE(RegionIs({40, 0, 24, 64}, Color::kBlack));

    shown->SetIsGrey(true);
    Render();
    EXPECT_EQ(CountPixels(Color::kRed, 0.1f), 0);
    // Grey is the brightness of the colour: pure red has 0.299 * 1 + 0.587 * 0 + 0.114 * 0 = 0.299
    // in each channel. The region keeps 4 pixels away from the edges of the mask.
    EXPECT_TRUE(RegionIs({4, 4, 24, 56}, {0.299f, 0.299f, 0.299f}, 0.05f));

    // Without clipping it draws whole, and the mask forgets it: a change to the mask after it has gone tells nobody.
    shown->SetIsSupportClip(false);
    Render();
    EXPECT_TRUE(RegionIs({40, 4, 20, 56}, {0.299f, 0.299f, 0.299f}, 0.05f));
    Object::DestroyImmediate(model);
    // A new padding makes the mask work out its clipping again. The frame after it has no
    // expectation of its own; a target left behind in the mask would have to show in the log that
    // TearDown checks.
    mask->GetGameObject()->GetComponent<RectMask2D>()->SetPadding({1, 0, 0, 0});
    Render();
}

TEST_F(UIEffectTest, AnImageAModelAnEffectAndASubCanvasDrawInHierarchyOrderAndAMoveOrdersThemAgain) {
    // The canvas's group would dim the images, and the samples below compare with pure colours.
    canvas->GetGameObject()->GetComponent<CanvasGroup>()->SetAlpha(1.0f);
    // The four squares are shifted along the diagonal: red covers 0 to 40, green 8 to 48, blue 16
    // to 56 and white 24 to 64. Each sample point therefore lies in one more square than the point
    // before it, and the topmost must win.
    const Handle<GameObject> back = GameObject::CreateWithRect("Back");
    Place(back, canvas->GetTransform(), {0, 0, 40, 40});
    back->AddComponent<Image>()->SetColor(Color::kRed);
    const Handle<GameObject> model = GameObject::CreateWithRect("Model");
    Place(model, canvas->GetTransform(), {0, 0, 64, 64});
    AddQuad(model->GetTransform(), {8, 8, 40, 40}, MaterialDatas::GetMiscSharedMaterial("green.mat"));
    model->AddComponent<UI3DModel>();
    const Handle<GameObject> effect = GameObject::CreateWithRect("Effect");
    Place(effect, canvas->GetTransform(), {0, 0, 64, 64});
    AddQuad(effect->GetTransform(), {16, 16, 40, 40}, MaterialDatas::GetMiscSharedMaterial("blue.mat"));
    effect->AddComponent<UIEffect>();
    const Handle<GameObject> sub = GameObject::CreateWithRect("Sub");
    Place(sub, canvas->GetTransform(), {24, 24, 40, 40});
    sub->AddComponent<Canvas>();
    sub->AddComponent<UIOverrideOrder>();
    Place(GameObject::CreateWithRect("White"), sub->GetTransform(), {0, 0, 40, 40})
        ->GetGameObject()
        ->AddComponent<Image>();
    Step(2);
    Render();
    // Each square lies over the one before where they overlap.
    EXPECT_TRUE(PixelIs(4, 4, Color::kRed));
    EXPECT_TRUE(PixelIs(12, 12, Color::kGreen));
    EXPECT_TRUE(PixelIs(20, 20, Color::kBlue));
    EXPECT_TRUE(PixelIs(30, 30, Color::kWhite));
    const int subOrder = sub->GetComponent<Canvas>()->GetSortingOrder();
    // The sub canvas comes after the model and the effect, so it cannot have the band's first
    // order, and it must stay within the band, which ends at 159.
    EXPECT_GT(subOrder, 101);
    EXPECT_LT(subOrder, 160);

    // A move to another parent orders the group again; a mere change of sibling index does not.
    const Handle<GameObject> front = GameObject::CreateWithRect("Front");
    Place(front, canvas->GetTransform(), {0, 0, 64, 64});
    // Keeping the world position leaves the green square at 8 to 48, so only its order can change
    // the picture.
    model->GetTransform()->SetParent(front->GetTransform(), true);
    Render();
    EXPECT_TRUE(PixelIs(30, 30, Color::kGreen)) << "the model moved above the others in the next frame";
    // The green square ends at 48, so this point still shows the white one.
    EXPECT_TRUE(PixelIs(52, 52, Color::kWhite));
}

TEST_F(UIEffectTest, AMeshSpriteDrawsItsSpriteOnAMeshOfItsOwn) {
    const Handle<Texture2D> texture = Texture2D::Create(PixelImage(8, 8, Color32{0, 255, 0, 255}));
    // At one pixel per unit the sprite is 8 units wide. The scale of 2 makes it 16 pixels, centred
    // on (48, 32): 40 to 56 across and 24 to 40 up.
    const Handle<Sprite> sprite = Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 1.0f);
    const Handle<GameObject> object = GameObject::Create("Sprite");
    object->GetTransform()->SetPosition({48, 32, 0});
    object->GetTransform()->SetLocalScale({2, 2, 1});
    const Handle<MeshFilter> filter = object->AddComponent<MeshFilter>();
    object->AddComponent<MeshRenderer>();
    const Handle<MeshSprite> shown = object->AddComponent<MeshSprite>();
    shown->SetSprite(sprite);
    Render();
    // One pixel inside the square on each side; the count after it makes sure that the whole is
    // exactly 16 by 16.
    EXPECT_TRUE(RegionIs({41, 25, 14, 14}, Color::kGreen));
    EXPECT_EQ(CountPixels(Color::kGreen), 16 * 16);

    const Handle<Mesh> first = filter->GetSharedMesh();
    // Even the same sprite builds a new mesh. The handle to the old one turns false once its
    // object is destroyed, which shows that repeated calls do not pile up meshes.
    shown->SetSprite(sprite);
    Step();
    EXPECT_FALSE(first) << "the mesh before is destroyed";
    Object::DestroyImmediate(object);
    Step();
}

}  // namespace
}  // namespace Lightfoot
