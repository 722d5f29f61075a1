/*
 * Checks how images, atlases, meshes and clips are requested, shown and given back, against a
 * small set of sources with which SetUp starts the client anew for each test. The tests hold back
 * the server's answers to catch the states in between, step the client until a condition comes
 * true, and then compare the pools' loan counts with what the objects show. An error left in the
 * log fails a test at its end, so a test that provokes one has to take it out of the log first.
 */
#include <gmock/gmock.h>

#include "base/service_states.h"
#include "client/assets/attach/animation_attach.h"
#include "client/assets/attach/image_attach.h"
#include "client/assets/attach/mesh_attach.h"
#include "client/assets/attach/raw_image_attach.h"
#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/typed/animation_pools.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/packs/webgl_base_res.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "tests/client/assets/attach/attach_test.h"

namespace Lightfoot {
namespace {

// The pictures differ in size so that a width tells which one is shown: dawn and frame are 16
// pixels wide, dusk 8 and coin 4. "Dusk.png" and "Rock.prefab" are written with capitals in the
// settings although the files are in lower case, and the test about letters depends on that. The
// sprites of "icons" and "badges" are pictures that lie in the folder "uis/bag".
SourceFiles MakeSources() {
    return {
        {"cook.json", R"({"nativeBundles": ["uis/banners", "meshes"],
            "uiLodPacks": [{"name": "lzmas/bag_lod_brotli", "bundles": ["uis/lods/*"]}]})"},
        {"misc/bundle/baseressetting.asset", R"({"class": "WebGLBaseResSetting", "notUnloadNames": ["Dusk.png"],
            "notDestoryPrefabAndAttach": ["Rock.prefab"]})"},
        {"misc/bundle/uilodssetting.asset", R"({"class": "UILodsSetting", "isUse": true, "prefabs": [
            {"abNameStrId": {"$string": "things"}, "assetNameStrId": {"$string": "banner.prefab"},
             "packageStrIdList": [{"$string": "lzmas/bag_lod_brotli"}]}]})"},
        {"uis/banners/dawn.png", MakePicture(16)},
        {"uis/banners/dusk.png", MakePicture(8)},
        {"uis/bag/images_atlas.rguiatlas", R"({"sprites": [{"image": "frame.png", "border": [4, 4, 4, 8]}]})"},
        {"uis/bag/frame.png", MakePicture(16)},
        {"uis/bag/coin.png", MakePicture(4)},
        {"icons/images_atlas.spriteatlas", R"({"sprites": [{"image": "../uis/bag/coin.png"}]})"},
        {"badges/images_atlas.spriteatlas", R"({"sprites": [{"image": "../uis/bag/frame.png"}]})"},
        {"meshes/fine.gltf", kTriangle},
        {"meshes/fine.gltf.import", R"({"isReadable": true})"},
        {"meshes/coarse.gltf", kTriangle},
        {"clips/sway.anim", "{}"},
        {"clips/show.playable", R"({"tracks": [{"class": "ControlTrack", "name": "Lights"},
            {"class": "AnimationTrack", "name": "Hero", "clips": [{"duration": 5}]}]})"},
        {"things/banner.prefab", R"({"components": [{"class": "RawImage"},
            {"class": "RawImageAttach", "bundleName": "uis/banners", "assetName": "dawn.png"}]})"},
        {"things/icon.prefab", R"({"components": [{"class": "Image"},
            {"class": "ImageAttach", "bundleName": "icons", "assetName": "coin"}]})"},
        {"things/rock.prefab", R"({"components": [{"class": "MeshFilter"}, {"class": "MeshRenderer"},
            {"class": "MeshAttach", "lodEnableMethod": "DynamicEnable", "meshs": [{"renderer": {"$object": ""},
             "guidStrId": {"$guid": "meshes/fine.gltf"}, "guidStrIdLod1": {"$guid": "meshes/coarse.gltf"}}]}]})"},
        {"things/flag.prefab", R"({"components": [{"class": "MeshRenderer"}, {"class": "Animation"},
            {"class": "AnimationAttach", "animations": [{"animation": {"$object": ""}, "renderers": [{"$object": ""}],
             "clips": [{"guidStrId": {"$guid": "clips/sway.anim"}, "nameStrId": {"$string": "sway"}}]}]}]})"},
        {"things/stage.prefab", R"({"components": [{"class": "PlayableDirector"}, {"class": "Animator"},
            {"class": "TimelineAssetAttach", "playableAssetGuidStrId": {"$guid": "clips/show.playable"},
             "tracks": [{"assetGuidStrIds": [{"$guid": "clips/sway.anim"}]}], "bindingObjects": [{"$object": ""}]}]})"},
    };
}

class AttachTest : public AttachTestBase {
protected:
    void SetUp() override { StartClient(MakeSources()); }

    static int CountBannerHolders(std::string_view name) {
        return TexturePools::pools.GetRefCount("uis/banners", name);
    }
};

TEST_F(AttachTest, ARawImageShowsItsLowResolutionTextureAndThenTheRealOne) {
    // With the bundle of the real texture held back, the small picture is the one thing the image
    // can show.
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "uis/banners"});
    const Handle<RawImage> image = Create("banner.prefab")->GetComponent<RawImage>();
    Step(2);
    // A quarter of dawn's 16 pixels.
    EXPECT_EQ(image->GetTexture()->GetWidth(), 4);
    EXPECT_FALSE(image->IsForceRenderingOff());
    // The frame's border of 4, 4, 4 and 8 adds up to 8 pixels across and 12 in height. At a
    // quarter of the size that makes 2 and 3, so the border has to shrink along with the picture.
    EXPECT_TRUE(UILods::TryGetLodSprite("uis/bag", "frame")->GetMinSize() == Vector2(2, 3));
    EXPECT_GT(UILods::GetTotalTextureCount(), 0);
    EXPECT_GT(UILods::GetTotalTextureSize(), 0);

    StepUntil([&] {
        // The fault stays in force and would hold later requests for the bundle too, so the held
        // answers are released again at each check of the condition.
        server.ReleaseHeld();
        return image->GetTexture()->GetWidth() == 16;
    });
    EXPECT_EQ(CountBannerHolders("dawn.png"), 1);
    image->GetGameObject()->SetActive(false);
    EXPECT_EQ(CountBannerHolders("dawn.png"), 0);

    // The small pictures stay until the game stops.
    ASSERT_TRUE(RestartClient());
    EXPECT_EQ(UILods::GetTotalTextureCount(), 0);
    EXPECT_EQ(UILods::GetTotalTextureSize(), 0);
}

TEST_F(AttachTest, ATemplateDoesNotWaitForItsPackOnceThePacksAreSwitchedOff) {
    // The pack is held until the test ends, so it cannot be its arrival that turns the second
    // answer to complete; only the switch lies between the two checks.
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "bag_lod"});
    UILods::TryLoadPrefabLod("things", "banner.prefab", LoadPriority::Sync);
    EXPECT_TRUE(UILods::IsUILodSyncLoading());
    EXPECT_FALSE(UILods::IsPrefabLodLoadComplete("things", "banner.prefab"));
    UILods::SetIsUse(false);
    EXPECT_TRUE(UILods::IsPrefabLodLoadComplete("things", "banner.prefab"));
}

// A pool's asset is one whatever the letters of the request that made it, and so is what the lists say of it.
TEST_F(AttachTest, WhatTheListsSayOfAnAssetHoldsWhateverItsLettersInTheFirstRequest) {
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "uis/banners"});
    // The settings say "banner.prefab". If the list were searched with the letters of this
    // request, no pack would be found for the template and it would be created without its small
    // picture.
    const Handle<GameObject> banner = Create("BANNER.prefab");
    Step(2);
    const Handle<Texture> shown = banner->GetComponent<RawImage>()->GetTexture();
    EXPECT_TRUE(shown && shown->GetWidth() == 4) << "the template has waited for its small pictures";
    EXPECT_EQ(UILods::TryGetLodTexture("DAWN.png"), shown);
    // The fault goes before the held answers are released, so that a request made afterwards is
    // not held again.
    server.ClearFaults();
    server.ReleaseHeld();
    Object::DestroyImmediate(banner);

    Create("ROCK.prefab");
    WebGLBaseRes& baseRes = *WebGLBundleCache::GetBaseRes();
    // The setting says "Rock.prefab" and the request said "ROCK.prefab", yet the entry stands
    // under lower-case letters, which is how it has to be looked up.
    const auto kept = baseRes.goDestroyPolicyDic.find("rock.prefab");
    EXPECT_TRUE(kept != baseRes.goDestroyPolicyDic.end() && kept->second == WebGLMemory::GoDestroyPolicy::NotDestroy);
    // The mesh is not listed itself. It gets its policy from the prefab that attaches it, which is
    // listed along with its attachments.
    EXPECT_EQ(baseRes.GetAssetUnloadPolicy("meshes", "fine.gltf"), WebGLMemory::AssetUnloadPolicy::NotUnload);

    // Dusk is loaded and given back first. By the time dawn has been unloaded, dusk has gone
    // unused for at least as long, so its age cannot be what kept it.
    for (const std::string_view name : {"dusk.png", "dawn.png"}) {
        StepUntil([&] { return !!TexturePools::pools.TryGetOrLoadAsset("uis/banners", name, LoadPriority::High); });
        TexturePools::pools.ReleaseAsset("uis/banners", name);
    }
    AgeUntil([] { return !TexturePools::pools.IsExistsAsset("uis/banners", "dawn.png"); });
    EXPECT_TRUE(TexturePools::pools.IsExistsAsset("uis/banners", "dusk.png")) << "listed as never to be unloaded";
}

TEST_F(AttachTest, ACompletionKeepsADisabledImageLoadingAndNewNamesGiveTheOldTextureBack) {
    const Handle<GameObject> banner = Create("banner.prefab");
    const Handle<RawImageAttach> attach = banner->GetComponent<RawImageAttach>();
    banner->SetActive(false);
    int completions = 0;
    // The object is disabled, and without a completion to run it would have no reason to load. The
    // completion makes it go on and take a loan all the same.
    attach->LoadTexture("uis/banners", "dusk.png", [&] { ++completions; });
    StepUntil([&] { return completions > 0; });
    EXPECT_EQ(CountBannerHolders("dusk.png"), 1);

    // New names give the old texture back at once, while the object is still disabled and before
    // dawn is shown.
    attach->LoadTexture("uis/banners", "dawn.png", nullptr);
    EXPECT_EQ(CountBannerHolders("dusk.png"), 0);
    banner->SetActive(true);
    StepUntil([&] { return banner->GetComponent<RawImage>()->GetTexture()->GetWidth() == 16; });
    // The completion belonged to the request for dusk, so showing dawn must not run it a second
    // time.
    EXPECT_EQ(completions, 1);
}

TEST_F(AttachTest, AnObjectWithoutAnImagePreloadsOneTextureAfterAnotherAndHoldsNone) {
    const Handle<RawImageAttach> attach = GameObject::Create("Preloader")->AddComponent<RawImageAttach>();
    // There is no RawImage on this object, so the attach has nowhere to show a texture. Its
    // completions call back into it: the first starts another load and the second destroys the
    // object the attach sits on, so it must stand being changed and destroyed from within its own
    // completion.
    attach->LoadTexture("uis/banners", "dawn.png", [&] {
        attach->LoadTexture("uis/banners", "dusk.png", [&] { Object::DestroyImmediate(attach->GetGameObject()); });
    });
    StepUntil([&] { return !attach; });
    // The texture is in the pool although nobody holds it, which is what preloading is for.
    EXPECT_TRUE(TexturePools::IsExistsTexture("uis/banners", "dusk.png"));
    EXPECT_EQ(CountBannerHolders("dawn.png") + CountBannerHolders("dusk.png"), 0);
}

TEST_F(AttachTest, AnImageIsHiddenUntilItsSpriteComesAndAnAtlasGoesWithItsLastUser) {
    const Handle<GameObject> icon = Create("icon.prefab");
    const Handle<Image> image = icon->GetComponent<Image>();
    EXPECT_TRUE(image->IsForceRenderingOff());
    StepUntil([&] { return !image->IsForceRenderingOff(); });
    const Handle<Sprite> coin = image->GetSprite();
    EXPECT_EQ(CountSpritesLent("icons"), 1);

    // The script finds the object by this name, so it has to be set before the script runs.
    icon->SetName("Icon");
    Run(R"(Vellum.GameObject.Find("Icon"):GetComponent(ImageAttach):LoadSprite("badges", "frame",
        function() arrived = true end))");
    StepUntilLua("arrived");
    EXPECT_EQ(image->GetSprite()->GetRect().width, 16);
    // The loan of the old atlas is given back once the new sprite is shown, which leaves "icons"
    // without a user.
    EXPECT_EQ(CountSpritesLent("icons"), 0);

    // The sprite's handle turns false when its atlas is unloaded. The one atlas then left is
    // "badges", whose sprite is still shown.
    AgeUntil([&] { return !coin; });
    EXPECT_EQ(SpriteAtlasPools::GetSpriteAtlasCount(), 1);
    icon->GetComponent<ImageAttach>()->LoadSprite("icons", "coin", nullptr);
    // The texture is checked as well, because "icons" has been unloaded once and a sprite of the
    // right size could still lack its picture.
    StepUntil([&] { return image->GetSprite()->GetRect().width == 4 && image->GetSprite()->GetTexture(); });
}

TEST_F(AttachTest, TheRestartTestSeesAnAtlasOnItsWay) {
    using testing::Contains;
    // The first request can do no more than start the load, so it returns no sprite. An atlas that
    // is still on its way must already be enough for the service to be listed as not initial.
    EXPECT_FALSE(SpriteAtlasPools::TryGetOrLoadSprite("icons", "coin", SpriteAtlasPools::AliasAtlasType::None,
                                                      LoadPriority::High, false));
    EXPECT_THAT(Base::ServiceStates::NotInitial(), Contains("SpriteAtlasPools"))
        << "a stop that kept the atlas's loan would pass";
}

TEST_F(AttachTest, MeshesFollowTheirLevelOfDetail) {
    const Handle<GameObject> rock = Create("rock.prefab");
    const Handle<MeshAttach> attach = rock->GetComponent<MeshAttach>();
    // Asks for a level, waits until the attach says it can render, and returns the mesh the filter
    // then has. At a level without a mesh the attach must still become able to render, or the wait
    // would not end.
    const auto showLevel = [&](int level) {
        attach->TryDynamicEnable(level);
        StepUntil([&] { return attach->IsCanRendering(); });
        return rock->GetComponent<MeshFilter>()->GetSharedMesh();
    };
    EXPECT_FALSE(attach->IsCanRendering());

    EXPECT_THAT(showLevel(0)->GetVertices(), testing::Contains(Vector3(0, 1, 0)));
    // The prefab names a mesh for level 0 and another as Lod1. Level 2 makes do with the Lod1
    // mesh, and level 3 shows none and gives the loan back.
    EXPECT_EQ(showLevel(2)->GetName(), "coarse.gltf");
    EXPECT_EQ(MeshPools::pools.GetRefCount("meshes", "fine.gltf"), 0);
    EXPECT_EQ(MeshPools::pools.GetRefCount("meshes", "coarse.gltf"), 1);
    EXPECT_FALSE(showLevel(3));
    EXPECT_EQ(MeshPools::pools.GetRefCount("meshes", "coarse.gltf"), 0);
}

TEST_F(AttachTest, ClipsReachTheirPlayerAndTheirTimelineAndAreGivenBack) {
    const Handle<GameObject> flag = Create("flag.prefab");
    const Handle<Renderer> cloth = flag->GetComponent<Renderer>();
    EXPECT_TRUE(cloth->IsForceRenderingOff());
    // Asked for before the clip has come. The cloth, which the attach lists among the clip's
    // renderers, stays hidden until then, so it is not seen in an unanimated pose.
    flag->GetComponent<AnimationAttach>()->PlayClip(flag->GetComponent<Animation>(), "sway");
    StepUntil([&] { return !cloth->IsForceRenderingOff(); });
    const Handle<AnimationClip> sway = flag->GetComponent<Animation>()->GetClip();

    const Handle<GameObject> stage = Create("stage.prefab");
    const Handle<PlayableDirector> director = stage->GetComponent<PlayableDirector>();
    StepUntil([&] { return director->GetState() == PlayState::Playing; });
    // The outputs are the control track "Lights" and the animation track "Hero", so Hero is number
    // 1. The attach has a single entry for tracks and a single binding, and both must reach Hero:
    // the control track uses up neither.
    const Handle<TrackAsset> hero = director->GetPlayableAsset()->GetOutputs().at(1);
    // The timeline and the Animation component share one clip object from the pool.
    EXPECT_TRUE(sway && hero->clips.at(0).animationClip == sway);
    EXPECT_TRUE(director->GetGenericBinding(hero));

    Object::DestroyImmediate(flag);
    Object::DestroyImmediate(stage);
    EXPECT_EQ(AnimationClipPools::pools.GetRefCount("clips", "sway.anim"), 0);
    EXPECT_EQ(AssetLoadPools::GetAssetCount(), 0);
}

TEST_F(AttachTest, ANativeBundleDecodesEachAssetOnceAndCanLeaveThemBehind) {
    const BundlePtr bundle = LoadBundle("uis/bag");
    // The source is called images_atlas.rguiatlas, but the atlas is asked for with the ending
    // .spriteatlas.
    const auto atlas = bundle->LoadAsset<RGUISpriteAtlas>("images_atlas.spriteatlas");
    EXPECT_TRUE(bundle->LoadAsset<RGUISpriteAtlas>("images_atlas.spriteatlas") == atlas);
    EXPECT_FALSE(bundle->LoadAsset<Texture>("missing.png"));
    // The one failed load logs two errors. Taking them empties the log, which has to be empty at
    // the end of the test.
    EXPECT_EQ(logs.TakeErrors().size(), 2u);

    // With false, the bundle goes but what was loaded from it stays, so the sprites must still be
    // found below.
    bundle->Unload(false);
    // The atlas source lists only frame.png. The coin lies beside it in the folder and is a sprite
    // of the atlas too, with the picture's own size.
    EXPECT_TRUE(atlas->GetSprite("coin")->GetSize() == Vector2(4, 4));
    EXPECT_TRUE(atlas->GetSprite("frame")->border == Vector4(4, 4, 4, 8));
}

}  // namespace
}  // namespace Lightfoot
