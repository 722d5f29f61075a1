/*
 * Dresses an actor in a part from another view and checks which transforms the new body renderer
 * is bound to. The part stores bone numbers and the actor stores bone paths, so the skin changer
 * has to bring the two together.
 */
#include <gmock/gmock.h>

#include "client/actors/render/rgui_actor_render.h"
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
    // The part asks for bones 1, 45 and 100, and the actor names two. Number 1 is therefore the
    // second path, "Hips/Hand"; 45 lies inside the table of 100 but has no transform; 100 is one
    // past the last index, so its place stays empty and the error below is logged.
    EXPECT_EQ(bones[0], actor.transform->Find("Hips/Hand"));
    EXPECT_FALSE(bones[1]);
    EXPECT_FALSE(bones[2]);
    EXPECT_THAT(logs.TakeErrors(), testing::Contains(testing::HasSubstr("[RGUIChangeSkin] BigBug 获取不存在的骨骼点")));
}

}  // namespace
}  // namespace Lightfoot
