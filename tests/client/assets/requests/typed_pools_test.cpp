/*
 * Checks two pools that keep more than a plain asset: baked meshes, which are reused while idle
 * and dropped later, and skeletons, which bring their text with them. Both tests let simulated
 * time pass and then look at weak signs of life, such as handles that turn empty and the counted
 * graphics memory.
 */
#include "client/assets/typed/bake_mesh_pools.h"
#include "client/assets/typed/skeleton_data_asset_pools.h"
#include "client/loading/memory/webgl_memory.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using TypedPoolsTest = ClientTest;

// The mesh gets texture coordinates so that the test can see that baking leaves them out.
Handle<SkinnedMeshRenderer> CreateRenderer(int vertexCount) {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertices(std::vector(vertexCount, Vector3::kUp));
    mesh->SetUVs(0, std::vector<Vector2>(vertexCount));
    const auto renderer = GameObject::Create()->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    return renderer;
}

TEST_F(TypedPoolsTest, ABakedMeshHasOneHolderAtATimeAndGoesAfterAMinuteIdle) {
    StartClient();
    const int64_t graphicMem = WebGLMemory::graphicMem;
    Handle<Mesh> first;
    Handle<Mesh> second;
    Handle<Mesh> third;
    const int id = BakeMeshPools::GetBakeMesh(CreateRenderer(3), first);
    EXPECT_EQ(first->GetVertices(), std::vector(3, Vector3::kUp));
    EXPECT_TRUE(first->GetAttribute(VertexAttribute::TexCoord0).empty());
    BakeMeshPools::ReleaseBakeMesh(id);
    // The id is already gone, so this second release must log exactly one error and change nothing
    // else.
    BakeMeshPools::ReleaseBakeMesh(id);
    EXPECT_EQ(logs.Count("不存在对应的id"), 1);

    const int secondId = BakeMeshPools::GetBakeMesh(CreateRenderer(3), second);
    const int thirdId = BakeMeshPools::GetBakeMesh(CreateRenderer(3), third);
    // The second request takes the idle mesh. The third finds it in use and gets another one.
    EXPECT_EQ(second, first);
    EXPECT_NE(third, first);
    BakeMeshPools::ReleaseBakeMesh(secondId);
    BakeMeshPools::ReleaseBakeMesh(thirdId);
    Step(59, 1s);
    EXPECT_EQ(BakeMeshPools::GetMeshCount(), 2);
    // Both meshes survive 59 seconds of idling and are gone after 63.
    Step(4, 1s);
    EXPECT_FALSE(first);
    EXPECT_EQ(WebGLMemory::graphicMem, graphicMem);

    // Leaves an idle record of six vertices, which the request for three must not get back
    // unchanged.
    BakeMeshPools::ReleaseBakeMesh(BakeMeshPools::GetBakeMesh(CreateRenderer(6), first));
    BakeMeshPools::GetBakeMesh(CreateRenderer(3), second);
    EXPECT_EQ(second->GetVertexCount(), 3) << "a recycled record must not answer for its old vertex count";
}

TEST_F(TypedPoolsTest, ASkeletonTakesItsTextsWithItAndComesBackWhole) {
    StartClient(
        {{"figures/hero.skeleton", R"({"bones": [{"name": "root"}], "slots": [], "skins": {}, "animations": {}})"},
         {"figures/hero.regions", R"({"size": [4, 4], "images": {}})"}});
    ASSERT_TRUE(LoadBundle("figures"));
    WebGLMemory::SetMemoryThreshold(0, 0, 1'000'000, 2'000'000);
    // The second round has to load the skeleton again, since the first ends with it unloaded.
    for (int round = 0; round < 2; ++round) {
        const Handle<Object> asset = AssetLoadPools::TryGetAsset("figures", "hero", ClassOf<SkeletonDataAsset>());
        EXPECT_EQ(SkeletonDataAssetPools::GetSkeletonCount(), 1);
        EXPECT_TRUE(asset.As<SkeletonDataAsset>()->GetSkeletonData());
        // Kept only to watch the text: the handle must turn empty although it is still held here.
        const Handle<TextAsset> text = asset.As<SkeletonDataAsset>()->skeletonJSON;
        AssetLoadPools::ReleaseInObj(asset);
        Step(20, 10s);
        EXPECT_FALSE(asset);
        EXPECT_FALSE(text);
    }
}

}  // namespace
}  // namespace Lightfoot
