#include <gmock/gmock.h>

#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/skin/change_skin.h"
#include "client/actors/skin/rgui_change_skin.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using RGUIChangeSkinTest = TemplateTest;

TEST_F(RGUIChangeSkinTest, APartsBonesAreIndicesIntoTheActorsTableAndOneBeyondItIsReported) {
    Show(R"({"components": [{"class": "ChangeSkin", "bones": ["Hips", "Hips/Hand"]}], "children": [
                {"name": "Hips", "children": [{"name": "Hand"}]},
                {"name": "HeroBody", "components": [{"class": "SkinnedMeshRenderer"}]}]})",
         {{"views/robe.rgui", R"({"components": [{"class": "ActorRender", "bonesID": [1, 45, 100]}],
                                  "children": [{"name": "Skin", "components": [{"class": "SkinnedMeshRenderer"}]}]})"}});
    RGUINode& actor = *view;
    auto& skin = Find<RGUIChangeSkin>("", ComType::ChangeSkin);
    EXPECT_EQ(skin.allBones.size(), 100u);
    RGUINode& robe = Open("views/robe.rgui");
    auto* part = ComAs<RGUIActorRender>(robe.GetCom(ComType::ActorRender));
    ASSERT_NE(part, nullptr);

    skin.ChangeBody(part, 3);
    const Handle<SkinnedMeshRenderer> body = skin.GetSkinDic()[0];
    ASSERT_TRUE(body);
    const std::vector<Handle<Transform>> bones = body->GetBones();
    ASSERT_EQ(bones.size(), 100u);
    EXPECT_EQ(bones[0], actor.transform->Find("Hips/Hand"));
    EXPECT_FALSE(bones[1]);
    EXPECT_FALSE(bones[2]);
    EXPECT_THAT(logs.TakeErrors(), testing::Contains(testing::HasSubstr("[RGUIChangeSkin] BigBug 获取不存在的骨骼点")));
}

TEST_F(RGUIChangeSkinTest, AStrippedActorOfANodeTreeGoesOnlyToARequestForItsOwnParts) {
    Show(R"({"components": [{"class": "ChangeSkin", "exposedTransformStrIds": [{"$string": "Hand"}],
                             "bones": ["Hips", "Hips/Hand"]}], "children": [
                {"name": "Hips", "children": [{"name": "Hand"}]},
                {"name": "HeroBody", "components": [{"class": "SkinnedMeshRenderer"}]}]})",
         {{"views/robe.rgui", R"({"components": [{"class": "ActorRender", "bonesID": [1]}],
                                  "children": [{"name": "Skin", "components": [{"class": "SkinnedMeshRenderer"}]}]})"}});
    RGUINode& actor = *view;
    auto& skin = Find<RGUIChangeSkin>("", ComType::ChangeSkin);
    auto* part = ComAs<RGUIActorRender>(Open("views/robe.rgui").GetCom(ComType::ActorRender));
    skin.TryUseBoneOptimize();
    skin.ChangeBody(part, 3);
    skin.ChangeFace(part, 7);
    skin.ChangeHair(part, 9);
    logs.TakeErrors();
    Advance(1100ms);
    ASSERT_TRUE(skin.IsBoneBeOptimized());
    EXPECT_TRUE(actor.transform->Find("Hips/Hand") || actor.transform->Find("Hand"));

    using Requester = ChangeSkinBones::ChangeSkinBoneObjRequester;
    Requester pooled;
    pooled.OnCreate(actor.GetGameObject());
    Requester same;
    same.bodyResId = 3;
    same.faceResId = 7;
    same.hairResId = 9;
    Requester other = same;
    other.faceResId = 8;
    EXPECT_TRUE(pooled.IsCanGetInObjPool(&same));
    EXPECT_FALSE(pooled.IsCanGetInObjPool(&other));

    skin.ChangeFace(part, 8);
    EXPECT_FALSE(skin.IsBoneBeOptimized());
    EXPECT_TRUE(pooled.IsCanGetInObjPool(nullptr));
    logs.TakeErrors();
}

TEST_F(RGUIChangeSkinTest, APooledSkinReusedWithoutARecordKeepsNoBonesTrackerOrParts) {
    Show(R"({"components": [{"class": "ChangeSkin", "exposedTransformStrIds": [{"$string": "Hand"}],
                             "bones": ["Hips"]}], "children": [{"name": "Hips"},
                {"name": "HeroBody", "components": [{"class": "SkinnedMeshRenderer"}]}]})",
         {{"views/plain.rgui", R"({"components": [{"class": "ChangeSkin"}]})"}});
    auto& used = Find<RGUIChangeSkin>("", ComType::ChangeSkin);
    used.TryUseBoneOptimize();
    ASSERT_TRUE(used.skinBone);
    used.GetSkinDic();
    RGUIGameObjects::Destroy(view->GetGameObject());
    Step(3);
    Open("views/plain.rgui");
    auto& reused = Find<RGUIChangeSkin>("", ComType::ChangeSkin);
    EXPECT_FALSE(reused.skinBone);
    EXPECT_THAT(reused.exposedTransformStrIds, testing::IsEmpty());
    EXPECT_THAT(reused.allBones, testing::Each(testing::Eq(Handle<Transform>())));
    EXPECT_FALSE(reused.GetSkinDic()[0]);
}

}  // namespace
}  // namespace Lightfoot
