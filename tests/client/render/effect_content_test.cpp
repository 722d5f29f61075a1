/*
 * Starts a client on a handful of files held in memory, loads an effect prefab through the normal
 * asynchronous path and follows the material of its renderer. SetUp steps the client until the
 * object exists, so each test begins with the object present but its texture possibly still on the
 * way. The tests then watch the renderer being hidden and shown, by loading and by script, and its
 * material being swapped and given back by planar reflections.
 */
#include <gmock/gmock.h>

#include "client/assets/materials/material_datas.h"
#include "client/assets/objects/game_objects.h"
#include "client/render/effects/srp_effect.h"
#include "client/render/reflections/srp_scene_planar_reflections.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/view/camera.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

constexpr const char* kShader = R"(Shader Game/Flame
Property _MainTex Texture white
Pass
Code
void main() {}
EndCode
)";

/// An effect whose material comes from the material table, and its texture from the server.
class EffectContentTest : public ClientTest {
protected:
    void SetUp() override {
        StoredSettings::SetInt("open_rgui", 0);
        addsProjectContent = true;
        // The mesh renderer names no material itself: MaterialAttach refers to flame.material,
        // which in turn refers to the shader and the texture, so the texture is the last link to
        // load.
        StartClient({
            {"shaders/flame.shader", kShader},
            {"textures/flame.png", std::string(AsText(PixelImage(4, 4).EncodePng()))},
            {"effects/flame.material", R"({"shader": {"$asset": "shaders/flame.shader"},
                "textures": {"_MainTex": {"$asset": "textures/flame.png"}}})"},
            {"effects/flame.prefab", R"({"components": [{"class": "MeshRenderer", "renderingLayerMask": 32},
                {"class": "MaterialAttach",
                 "renderers": [{"renderer": {"$object": ""}, "materialId": {"$material": "effects/flame.material"}}],
                 "materials": [{"materialId": {"$material": "effects/flame.material"}, "isAutoEnable": false}]},
                {"class": "SRPEffect", "cullingRendererList": [{"renderer": {"$object": ""}, "size": 1}]}]})"},
        });
        const auto keep = [this](int, const Handle<GameObject>& object) { flame = object; };
        GameObjects::Create("effects", "flame.prefab", false, keep, LoadPriority::High);
        // Create hands the object over through the callback, so nothing below may touch flame
        // before this wait ends.
        StepUntil([&] { return static_cast<bool>(flame); });
        flame->SetName("Flame");
        renderer = flame->GetComponent<Renderer>();
    }

    void TearDown() override {
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        ClientTest::TearDown();
    }

    Handle<GameObject> flame;
    Handle<Renderer> renderer;
};

TEST_F(EffectContentTest, StaysHiddenUntilItsTexturesArriveAndObeysScripts) {
    EXPECT_TRUE(renderer->IsForceRenderingOff());
    StepUntil([&] { return !renderer->IsForceRenderingOff(); });
    // Four is the width of the picture encoded in SetUp, which shows that the loaded texture is in
    // place.
    EXPECT_EQ(renderer->GetSharedMaterial()->GetMainTexture()->GetWidth(), 4);

    // The script variable is global on purpose: the second Run below still uses it.
    Run("effect = Vellum.GameObject.Find('Flame'):GetComponent(SRPEffect); effect:SetOverrideQualityLevel(3)");
    Step();
    EXPECT_TRUE(renderer->IsForceRenderingOff());
    EXPECT_EQ(flame->GetComponent<SRPEffect>()->GetRendererStates()[0].materialState,
              SRPEffect::MaterialActiveState::Disable);
    Run("effect:DisableOptimizeInUI()");
    StepUntil([&] { return !renderer->IsForceRenderingOff(); });
}

TEST_F(EffectContentTest, ReflectionsBorrowATableClone) {
    const Handle<Material> shared = renderer->GetSharedMaterial();
    const Handle<GameObject> view = GameObject::Create("View");
    view->SetTag("MainCamera");
    view->AddComponent<Camera>();
    view->AddComponent<SRPScenePlanarReflections>()->planars = {flame};
    Step();
    EXPECT_TRUE(MaterialDatas::IsCloneMaterial(renderer->GetSharedMaterial()));
    Object::DestroyImmediate(view);
    // DestroyImmediate has to give the material back at once, as no frame runs in between.
    EXPECT_EQ(renderer->GetSharedMaterial(), shared);
}

}  // namespace
}  // namespace Lightfoot
