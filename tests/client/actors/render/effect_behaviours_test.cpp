/*
 * Builds small objects from prefab text or in code, steps a test client by hand and compares the
 * component state left behind. The circle tests load prefabs through the asset loader, while the
 * sorting, mip bias and fade tests assemble an inactive object first and activate it once its
 * fields are set. Time moves only through the steps a test asks for, so speeds and fade ends can
 * be checked against worked values. The record test needs no client and reads raw bytes.
 */
#include <gmock/gmock.h>

#include "client/actors/render/actor_fadeout.h"
#include "client/actors/render/effect_behaviours.h"
#include "client/actors/render/fazhen.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "client/assets/objects/game_objects.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/shading/shader.h"
#include "engine/scene/game_object.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

// The two prefabs differ in what drives the circle: the first has an Animator with one clip of 4
// seconds, the second has an Animation player holding clips of 1 and 2 seconds and no Animator.
// The second also has an original size of zero on one axis, so one prefab serves both the clip
// player test and the scale test.
const SourceFiles kFiles = {
    {"fx/long.anim", R"({"length": 4, "isLooping": true})"},
    {"fx/one.anim", R"({"length": 1})"},
    {"fx/two.anim", R"({"length": 2})"},
    {"fx/circle.controller",
     R"({"layers": [{"name": "Base", "states": [{"name": "Spin", "clip": {"$asset": "fx/long.anim"}}]}]})"},
    {"fx/circle.prefab", R"({"components": [{"class": "Animator", "controller": {"$asset": "fx/circle.controller"}},
        {"class": "Fazhen", "originalSize": [2, 4], "animator": {"$object": ""}}]})"},
    {"fx/legacy.prefab", R"({"components": [
        {"class": "Animation", "clip": {"$asset": "fx/one.anim"}, "playAutomatically": false,
         "states": [{"name": "one", "clip": {"$asset": "fx/one.anim"}}, {"name": "two", "clip": {"$asset": "fx/two.anim"}}]},
        {"class": "Fazhen", "originalSize": [2, 0]}]})"},
};

class EffectBehavioursTest : public ClientTest {
protected:
    // Set in the constructor because SetUp, which starts the client, runs after it.
    EffectBehavioursTest() { usesRGUI = false; }

    void SetUp() override {
        ClientTest::SetUp();
        StartClient(kFiles);
    }

    // The loader hands the object to a callback that writes to a local variable by reference.
    // Stepping until that variable is filled therefore also makes sure the callback has run before
    // the local goes away.
    Handle<GameObject> Create(std::string_view name) {
        Handle<GameObject> created;
        GameObjects::Create(
            "fx", name, false, [&](int, const Handle<GameObject>& made) { created = made; }, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(created); });
        return created;
    }
};

TEST_F(EffectBehavioursTest, ACircleTakesItsSizeOnTheGroundAndIgnoresSizesItCannotTake) {
    const Handle<GameObject> circle = Create("circle.prefab");
    Fazhen& fazhen = *circle->GetComponent<Fazhen>();
    fazhen.SetSize({3.0f, 2.0f});
    // Each axis is the wanted size over the original one: 3 / 2 = 1.5 and 2 / 4 = 0.5. The second
    // ratio is used for both y and z.
    EXPECT_EQ(circle->GetTransform()->GetLocalScale(), Vector3(1.5f, 0.5f, 0.5f));
    fazhen.SetSize({0.0f, 0.0f});
    // A size of zero is dropped as a whole, so the scale of the call before it stays.
    EXPECT_EQ(circle->GetTransform()->GetLocalScale(), Vector3(1.5f, 0.5f, 0.5f));

    // Its original size is zero on one axis, which would divide by zero.
    const Handle<GameObject> flat = Create("legacy.prefab");
    flat->GetComponent<Fazhen>()->SetSize({3.0f, 2.0f});
    EXPECT_EQ(flat->GetTransform()->GetLocalScale(), Vector3::kOne);

    // The tilt on x is set first to show that turning the circle replaces the y angle alone.
    circle->GetTransform()->SetEulerAngles({10.0f, 0.0f, 0.0f});
    fazhen.SetRotateY(90.0f);
    EXPECT_NEAR(circle->GetTransform()->GetEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(circle->GetTransform()->GetEulerAngles().x, 10.0f, 1e-3f);
}

TEST_F(EffectBehavioursTest, ACircleRunsItsAnimationOnceOverTheGivenTime) {
    const Handle<GameObject> circle = Create("circle.prefab");
    Step();
    const Handle<Animator> animator = circle->GetComponent<Animator>();
    circle->GetComponent<Fazhen>()->Play(1.0f, 2.0f);
    // The clip lasts 4 seconds and has to fit into 2, which gives a speed of 4 / 2 = 2.
    EXPECT_EQ(animator->speed, 2.0f);
    // A step of no length lets the animator take up its new position without moving on. One second
    // in, at speed 2, is 2 seconds of the clip, and 2 / 4 = 0.5.
    Step(1, 0ms);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
    circle->GetComponent<Fazhen>()->Play(1.0f, 0.0f);
    // No speed can be derived from a time of zero, so the call leaves the earlier 2 in place.
    EXPECT_EQ(animator->speed, 2.0f);
}

TEST_F(EffectBehavioursTest, WithoutAnAnimatorACircleScalesTheSpeedsOfItsClipPlayer) {
    const Handle<GameObject> circle = Create("legacy.prefab");
    circle->GetComponent<Fazhen>()->Play(0.0f, 4.0f);
    const std::span<AnimationState> states = circle->GetComponent<Animation>()->GetStates();
    ASSERT_EQ(states.size(), 2u);
    // Each clip gets its own speed so that both fill the same 4 seconds: 1 / 4 = 0.25 and 2 / 4 =
    // 0.5.
    EXPECT_EQ(states[0].speed, 0.25f);
    EXPECT_EQ(states[1].speed, 0.5f);
    EXPECT_TRUE(circle->GetComponent<Animation>()->IsPlaying());
}

TEST(RGUIFazhenRecordTest, NamesItsSizeInThePoolOfPairs) {
    RGUIValuePools pools;
    pools.float2Pool = {{0.0f, 0.0f}, {2.0f, 4.0f}};
    // The bytes are two little-endian 16-bit numbers. The first, 1, is an index into the pool of
    // pairs and picks its second entry; the other, 7, is kept as an id.
    const FazhenItem item = ReadItem<FazhenItem>({1, 0, 7, 0}, pools);
    EXPECT_EQ(item.originalSize, Vector2(2.0f, 4.0f));
    EXPECT_EQ(item.animatorID, 7);
}

TEST_F(EffectBehavioursTest, ASortingAidWritesOnlyWhileItIsSwitchedOnAndPutsTheQueueBackAfter) {
    const Handle<GameObject> object = GameObject::Create("Sorted");
    // The object stays inactive until the renderer has its material and order, so the component
    // meets a finished renderer when it is switched on. The order 5 in place by then is the one
    // expected back later.
    object->SetActive(false);
    const Handle<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    const Handle<Material> material = Material::Create(Shader::Find("Vellum/Sprite"));
    material->SetRenderQueue(3000);
    renderer->SetSharedMaterial(material);
    renderer->SetSortingOrder(5);
    const Handle<SortingOrderCheck> check = object->AddComponent<SortingOrderCheck>();
    object->SetActive(true);
    Step();
    renderer->SetSortingOrder(9);
    Step();
    EXPECT_EQ(renderer->GetSortingOrder(), 9);

    check->needSet = true;
    check->renderQueue = 3100;
    Step();
    // With the switch on, the component writes its own order over the 9 that was set from outside.
    EXPECT_EQ(renderer->GetSortingOrder(), 5);
    EXPECT_EQ(material->GetRenderQueue(), 3100);
    check->SetEnabled(false);
    // No step lies between disabling and this check, so the queue has to be put back by the
    // disabling itself.
    EXPECT_EQ(material->GetRenderQueue(), 3000);
}

TEST_F(EffectBehavioursTest, AMipMapControlSetsItsBiasWhileEnabledAndZeroAfter) {
    const Handle<GameObject> object = GameObject::Create("Sharp");
    object->SetActive(false);
    const Handle<Texture2D> texture = Texture2D::Create(4, 4, TextureFormat::RGBA32, {.mipChain = true});
    texture->SetMipMapBias(2.0f);
    const Handle<MipmapControl> control = object->AddComponent<MipmapControl>();
    // The empty entry checks that a missing texture is passed over.
    control->textures = {texture, nullptr};
    object->SetActive(true);
    EXPECT_EQ(texture->GetMipMapBias(), -1.0f);
    object->SetActive(false);
    // The bias goes to zero, not back to the 2 the texture had before.
    EXPECT_EQ(texture->GetMipMapBias(), 0.0f);
}

class ActorFadeoutTest : public ClientTest {};

TEST_F(ActorFadeoutTest, AFadeInAfterAFinishedFadeOutStartsFromTheOwnMaterial) {
    StartClient();
    const Handle<GameObject> object = GameObject::Create("Ghost");
    object->SetActive(false);
    const Handle<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    const Handle<Material> own = Material::Create(Shader::Find("Vellum/Sprite"));
    const Handle<Material> fading = Material::Create(Shader::Find("Vellum/Sprite"));
    renderer->SetSharedMaterial(own);
    const Handle<ActorFadeout> fadeout = object->AddComponent<ActorFadeout>();
    fadeout->renderList.push_back({.renderer = renderer, .materal = fading});
    object->SetActive(true);

    int calls = 0;
    // The fade writes its alpha to the renderer's property block, so it is read from there and not
    // from the material.
    const auto alpha = [&] {
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetColor(ShaderProperty::MainColor()).a;
    };
    fadeout->Fadeout(0.5f, [&] { ++calls; });
    EXPECT_EQ(renderer->GetSharedMaterial(), fading);
    Step(1, 250ms);
    // One step into a fade of 0.5 seconds the alpha is still full. The second step brings the time
    // to 2 * 250 ms = 0.5 s, which ends the fade, calls back once and returns the own material.
    EXPECT_EQ(alpha(), 1.0f);
    Step(1, 250ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(renderer->GetSharedMaterial(), own);

    fadeout->Fadein(0.5f, [&] { ++calls; });
    // The alpha of a fade in is already zero before the first step, so the object does not show at
    // full strength for a frame.
    EXPECT_EQ(alpha(), 0.0f);
    Step(1, 250ms);
    Step(1, 250ms);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(alpha(), 1.0f);

    // Without time the fade ends at once, and leaves no fade material behind.
    fadeout->Fadeout(0.0f, [&] { ++calls; });
    Step();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(renderer->GetSharedMaterial(), own);
}

}  // namespace
}  // namespace Lightfoot
