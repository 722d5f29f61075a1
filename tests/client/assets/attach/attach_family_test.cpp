// The attach components that hold one kind of asset each, and what becomes of a template's attachments as it ages.

#include <gmock/gmock.h>

#include "client/assets/attach/font_attach.h"
#include "client/assets/attach/image_attach.h"
#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/assets/typed/prefab_pools.h"
#include "client/assets/typed/sprite_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/avatar.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/view/light.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/widgets/text.h"
#include "tests/client/assets/attach/attach_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

// Declares no properties or keywords, so a material that uses it brings no textures of its own
// into the counts.
constexpr const char* kShader = R"(Shader Game/Plain
Pass
Code
#include "vellum.glsl"
#ifdef VERTEX
void main() { gl_Position = ObjectToClip(aPosition); }
#else
void main() { fragColor = vec4(1.0); }
#endif
EndCode
)";

using AttachFamilyTest = AttachTestBase;

// Four kinds of attach component go through the same life: created, interrupted, loaded, disabled,
// enabled and destroyed. A case supplies one function that looks at the component and one that
// asks the pool for its loans, so the loop below needs to know nothing about the kind of asset.
TEST_F(AttachFamilyTest, EachShowsItsAssetOnlyOnceItHasComeAndGivesItBackOnce) {
    struct Case {
        const char* prefab;
        bool (*isShowing)(GameObject& object);
        int (*countHolders)();
        // True for the probe, whose texture stays on loan while its object is disabled. The other
        // three give theirs back at that point and take it again when enabled.
        bool holdsWhileDisabled = false;
    };
    const Case cases[] = {
        {"coin.prefab",
         [](GameObject& object) {
             // A sprite alone does not count as showing, because the image is also kept from
             // rendering until its sprite has come.
             const Handle<Image> image = object.GetComponent<Image>();
             return image->GetSprite() && !image->IsForceRenderingOff();
         },
         [] { return CountSpritesLent("icons"); }},
        {"star.prefab",
         [](GameObject& object) {
             const Handle<SpriteRenderer> renderer = object.GetComponent<SpriteRenderer>();
             return renderer->sprite && !renderer->IsForceRenderingOff();
         },
         [] { return SpritePools::pools.GetRefCount("stars", "star.png"); }},
        {"sparks.prefab",
         [](GameObject& object) {
             // The mesh and the enabled flag are both needed: a shape that has its mesh but stays
             // disabled would not count as showing it.
             const auto& shape = object.GetComponent<ParticleSystem>()->shape;
             return shape.enabled && shape.mesh;
         },
         [] { return MeshPools::pools.GetRefCount("shapes", "fan.gltf"); }},
        {"probe.prefab",
         [](GameObject& object) {
             return static_cast<bool>(object.GetComponent<ReflectionProbe>()->customBakedTexture);
         },
         [] { return TexturePools::pools.GetRefCount("skies", "noon.png"); }, true},
    };
    StartClient({
        {"icons/coin.png", MakePicture(4)},
        {"icons/images_atlas.spriteatlas", R"({"sprites": [{"image": "coin.png"}]})"},
        {"stars/star.png", MakePicture(4)},
        {"stars/star.png.import", R"({"sprites": [{}]})"},
        {"shapes/fan.gltf", kTriangle},
        {"skies/noon.png", MakePicture(4)},
        {"things/coin.prefab", R"({"components": [{"class": "Image"},
            {"class": "SpriteAttach", "guidStrId": {"$guid": "icons/coin.png"}, "useAtlas": true}]})"},
        {"things/star.prefab", R"({"components": [{"class": "SpriteRenderer"},
            {"class": "SpriteAttach", "guidStrId": {"$guid": "stars/star.png"}}]})"},
        {"things/sparks.prefab", R"({"components": [{"class": "ParticleSystem"}, {"class": "ShapeMeshAttach",
            "meshs": [{"particleSystem": {"$object": ""}, "guidStrId": {"$guid": "shapes/fan.gltf"}}]}]})"},
        {"things/probe.prefab", R"({"components": [{"class": "ReflectionProbe"}, {"class": "ReflectionProbeAttach",
            "probes": [{"reflectionProbe": {"$object": ""}, "guidStrId": {"$guid": "skies/noon.png"}}]}]})"},
    });

    for (const Case& test : cases) {
        SCOPED_TRACE(test.prefab);
        const Handle<GameObject> object = Create(test.prefab);
        EXPECT_FALSE(test.isShowing(*object));
        // The first load is cancelled on its way.
        object->SetActive(false);
        // No step lies between disabling and enabling, so the second request is made while the
        // first is still unanswered. If the cancelled one kept its loan, the count below would be
        // 2.
        object->SetActive(true);
        StepUntil([&] { return test.isShowing(*object); });
        // Gives a late answer to the cancelled load time to arrive before the holders are counted.
        Step(2);
        EXPECT_EQ(test.countHolders(), 1);

        object->SetActive(false);
        EXPECT_EQ(test.countHolders(), test.holdsWhileDisabled ? 1 : 0);
        object->SetActive(true);
        // The count is taken without a step in between, so the loan has to be taken inside
        // SetActive itself, and just once. For the probe, which kept its loan, this also shows
        // that enabling does not add a second.
        EXPECT_EQ(test.countHolders(), 1);
        Object::DestroyImmediate(object);
        EXPECT_EQ(test.countHolders(), 0);
    }
}

TEST_F(AttachFamilyTest, ATextGetsTheDefaultFontWhenItHasCome) {
    // The font service runs only with RGUI.
    usesRGUI = true;
    StartClient({{"ttfs/gamefont/gamefont.ttf", std::string(AsText(*ReadFile(kTestFontPath)))}});
    const Handle<GameObject> title = GameObject::Create("Title");
    // Kept inactive while it is put together, so that FontAttach has its fontType before it is
    // enabled for the first time.
    title->SetActive(false);
    const Handle<Text> text = title->AddComponent<Text>();
    title->AddComponent<FontAttach>()->fontType = FontAttach::FontType::MainSceneDefaultTTF;
    title->SetActive(true);
    // The name is compared as well, to tell the font from the file apart from whatever font the
    // text may have had before.
    StepUntil([&] { return text->GetFont() && text->GetFont()->GetName().starts_with("gamefont"); });
}

// Two rounds with the same template. In the first it is unloaded while its bundle stays open, and
// its avatar and material must go with it. In the second it is read again from the bundle that was
// open all along, and must get both back.
TEST_F(AttachFamilyTest, ATemplateThatAgesOutOfAnOpenBundleGivesItsAttachmentsBackAndReturnsWithThem) {
    StartClient({
        {"shaders/plain.shader", kShader},
        {"things/skin.material", R"({"shader": {"$asset": "shaders/plain.shader"}})"},
        {"things/bones.asset", R"({"class": "Avatar", "bones": [{"path": "Hip"}]})"},
        {"things/stone.prefab", "{}"},
        {"things/hero.prefab", R"({"components": [{"class": "Animator"}, {"class": "MeshRenderer"},
            {"class": "AvatarAttach",
             "avatars": [{"animator": {"$object": ""}, "avatar": {"$asset": "things/bones.asset"}}]},
            {"class": "MaterialAttach",
             "renderers": [{"renderer": {"$object": ""}, "materialId": {"$material": "things/skin.material"}}]}]})"},
    });
    // This one keeps the bundle open.
    Create("stone.prefab");
    Handle<GameObject> hero = Create("hero.prefab");
    const Handle<Avatar> firstAvatar = hero->GetComponent<Animator>()->GetAvatar();
    EXPECT_TRUE(firstAvatar);
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 1);

    // With its one instance handed back, the template has no user left and can be unloaded once
    // enough time has passed.
    GameObjects::ReleaseInObj(hero, nullptr);
    AgeUntil([] { return !PrefabPools::pools.IsExistsAsset("things", "hero.prefab"); });
    // A handle turns false when its object is gone, so this shows that the avatar itself was
    // unloaded and not merely taken off the animator.
    EXPECT_FALSE(firstAvatar);
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 0);

    hero = Create("hero.prefab");
    EXPECT_TRUE(hero->GetComponent<Animator>()->GetAvatar());
    // Asks whether the material is one that MaterialDatas manages, which a leftover of the first
    // round would not be, since the count had fallen to 0.
    EXPECT_TRUE(MaterialDatas::IsSharedMaterial(hero->GetComponent<Renderer>()->GetSharedMaterial()));
}

TEST_F(AttachFamilyTest, ATemplateOfAPackReturnsWithWhatItNeedsFromOtherBundles) {
    StartClient({
        {"cook.json", R"({"packs": [{"name": "lzmas/things_brotli", "bundles": ["things"]}]})"},
        {"shapes/fan.gltf", kTriangle},
        {"things/stone.prefab", R"({"components": [{"class": "MeshFilter", "mesh": {"$asset": "shapes/fan.gltf"}}]})"},
    });
    // The template's bundle, "things", comes in a pack, but its mesh lives in "shapes", which does
    // not. The two can therefore be unloaded at different times.
    const Handle<GameObject> stone = Create("stone.prefab");
    const Handle<Mesh> firstMesh = stone->GetComponent<MeshFilter>()->GetSharedMesh();
    ASSERT_TRUE(firstMesh);
    // A pack's bundle that is in use when its time is up stays open for good.
    Step(1, std::chrono::seconds(301));
    GameObjects::ReleaseInObj(stone, nullptr);
    // The mesh belongs to "shapes", so its end shows that the other bundle's asset was let go,
    // while the next check shows that "things" is still open.
    AgeUntil([&] { return !firstMesh; });
    ASSERT_TRUE(WebGLBundleCache::IsExistsBundle("things"));

    // Since "things" was not opened a second time, the mesh is there only if creating the template
    // also fetches again what it needs from "shapes".
    EXPECT_TRUE(Create("stone.prefab")->GetComponent<MeshFilter>()->GetSharedMesh());
}

TEST_F(AttachFamilyTest, ImagesLeaveTheNewbieAtlasOnceTheRoleHasOutgrownIt) {
    constexpr std::string_view kNewbieAtlas = WebGLAliasAtlas::aliasAtlasAbName_Xinshou0;
    // The picture sizes tell the atlases apart: the copy of the coin in the newbie atlas is 2
    // pixels wide, the coin in "icons" is 4 and the gem is 8.
    StartClient({
        {"cook.json", R"({"aliasAtlases": [{"name": "Xinshou0", "bundle": "uis/icons/aliasatlas/xinshou0_atlas",
            "sprites": [{"source": "icons/coin", "name": "copy"}]}]})"},
        {"icons/coin.png", MakePicture(4)},
        {"icons/gem.png", MakePicture(8)},
        {"icons/images_atlas.spriteatlas", R"({"sprites": [{"image": "coin.png"}, {"image": "gem.png"}]})"},
        {"uis/icons/aliasatlas/xinshou0_atlas/copy.png", MakePicture(2)},
        {"uis/icons/aliasatlas/xinshou0_atlas/images_atlas.spriteatlas", R"({"sprites": [{"image": "copy.png"}]})"},
        {"things/icon.prefab", R"({"components": [{"class": "Image"},
            {"class": "ImageAttach", "bundleName": "icons", "assetName": "coin"}]})"},
    });
    WebGLGameEngineEvent::loginStepAction = WebGLGameEngineEvent::LoginStepAction::LoginStep_EnterGameScene;
    // The last level that still gets the copy. Level 11, set further down, is the first that does
    // not, so the test stands on both sides of the limit.
    WebGLGameEngineEvent::roleLevel = 10;
    const Handle<Image> coin = Create("icon.prefab")->GetComponent<Image>();
    StepUntil([&] { return static_cast<bool>(coin->GetSprite()); });
    EXPECT_EQ(CountSpritesLent(kNewbieAtlas), 1);

    // The change is noticed when some other image takes a sprite.
    WebGLGameEngineEvent::roleLevel = 11;
    // The prefab asks for the coin by itself; this call replaces that request with the gem.
    Create("icon.prefab")->GetComponent<ImageAttach>()->LoadSprite("icons", "gem", nullptr);
    StepUntil([&] { return coin->GetSprite()->GetRect().width == 4; });
    EXPECT_EQ(CountSpritesLent(kNewbieAtlas), 0);
    // One loan for the coin that has moved over and one for the gem. The second icon's replaced
    // request for the coin must not be counted as a third.
    EXPECT_EQ(CountSpritesLent("icons"), 2);
}

}  // namespace
}  // namespace Lightfoot
