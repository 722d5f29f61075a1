// A model that nobody here made becomes a template that is made alike from the engine's bundle and from the data file.

#include <gmock/gmock.h>

#include "base/files.h"
#include "client/assets/objects/game_objects.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "tests/support/client_test.h"
#include "tests/support/model_files.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

const char* const kModel = "/usr/share/assimp/models/glTF2/simple_skin/simple_skin.gltf";

/// Its second joint turns by a quarter about z in its one clip, and carries the upper half of the strip.
SourceFiles MakeGame(std::string_view materials) {
    return {
        {"models/simple_skin.gltf", std::string(AsText(ReadFile(kModel).value()))},
        {"models/simple_skin.gltf.import",
         Format(R"({{"controller": "models/bend.controller", "materials": [{0}]}})", materials)},
        {"models/bend.controller",
         R"({"layers": [{"states": [{"clip": {"$asset": "models/simple_skin.gltf#clip0"}}]}]})"},
        {"models/orange.material",
         R"({"shader": {"$asset": "resources/shaders/unlit.shader"}, "colors": {"_Color": "#FF8000"}})"},
    };
}

/// With RGUI on and off.
class ModelTemplatesTest : public ClientTest, public testing::WithParamInterface<bool> {
protected:
    ModelTemplatesTest() {
        usesRGUI = GetParam();
        addsProjectContent = true;
    }

    Handle<GameObject> Create(std::string_view assetName = "simple_skin.gltf") {
        Handle<GameObject> created;
        GameObjects::Create(
            "models", assetName, false, [&](int, const Handle<GameObject>& object) { created = object; },
            LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(created); });
        return created;
    }
};

TEST_P(ModelTemplatesTest, ASkinnedAnimatedModelIsMadeWithItsBonesMeshMaterialAndController) {
    StartClient(MakeGame(R"({"$material": "models/orange.material"})"));
    const Handle<GameObject> model = Create();
    const Handle<SkinnedMeshRenderer> skin = model->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    StepUntil([&] { return skin->GetSharedMesh() && skin->GetSharedMaterial(); });
    EXPECT_EQ(skin->GetSharedMaterial()->GetColor("_Color"), (Color{1, 128.0f / 255, 0, 1}));
    ASSERT_EQ(skin->GetBones().size(), 2u);
    EXPECT_EQ(skin->GetRootBone(), skin->GetBones()[0]);
    EXPECT_EQ(skin->GetBones()[1]->GetParent(), skin->GetBones()[0]);

    const Handle<Animator> animator = model->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    StepUntil([&] { return static_cast<bool>(animator->GetRuntimeAnimatorController()); });
    const Quaternion rest = skin->GetBones()[1]->GetLocalRotation();
    Advance(1s);
    EXPECT_GT(Quaternion::Angle(rest, skin->GetBones()[1]->GetLocalRotation()), 45.0f);
    logs.Clear();
}

TEST_P(ModelTemplatesTest, AnAnimatedModelWithoutASkinGetsTheMeshOfItsFilter) {
    const std::string folder = "/usr/share/assimp/models/glTF2/glTF-Sample-Models/AnimatedMorphCube-glTF/";
    SourceFiles files;
    for (const char* name : {"AnimatedMorphCube.gltf", "AnimatedMorphCube.bin"}) {
        files[Format("models/{0}", name)] = std::string(AsText(ReadFile(folder + name).value()));
    }
    StartClient(files);
    const Handle<MeshFilter> filter = Create("animatedmorphcube.gltf")->GetComponentInChildren<MeshFilter>();
    ASSERT_TRUE(filter);
    StepUntil([&] { return static_cast<bool>(filter->GetSharedMesh()); });
    EXPECT_EQ(filter->GetSharedMesh()->GetVertexCount(), 24);
    logs.Clear();
}

TEST_P(ModelTemplatesTest, AMaterialThatIsNoPathOrTableEntryIsRefusedByItsField) {
    EXPECT_THAT([&] { CookSources(MakeGame("7.5")); },
                testing::ThrowsMessage<Cook::CookError>(testing::HasSubstr("materials[0]")));
}

template <class T>
std::string AsString(std::initializer_list<T> values) {
    return {reinterpret_cast<const char*>(std::data(values)), values.size() * sizeof(T)};
}

/// Three triangles under one root, the first of which steps forward in the one clip, and two pictures inside the file:
/// one without a name of 3 x 2 pixels, and "Fur" of 1 x 1. The second triangle has the file's second material.
std::string MakeWalker() {
    const std::string triangle = AsString({0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f});
    const std::string times = AsString({0.0f, 1.0f});
    const std::string steps = AsString({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f});
    const std::vector<uint8_t> red = PixelImage(3, 2, Color32{255, 0, 0, 255}).EncodePng();
    const std::vector<uint8_t> fur = PixelImage(1, 1, Color32{90, 60, 30, 255}).EncodePng();
    const std::string pictures = std::string(AsText(red)) + std::string(AsText(fur));
    const size_t picturesAt = triangle.size() + times.size() + steps.size();
    const std::string json =
        Format(R"({{"asset": {{"version": "2.0"}}, "scene": 0, "scenes": [{{"nodes": [0]}}],
        "nodes": [{{"name": "Walker", "children": [1, 2, 3]}}, {{"name": "Leg", "mesh": 0}}, {{"name": "Arm", "mesh": 1}},
                  {{"name": "Head", "mesh": 2}}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}},
                   {{"primitives": [{{"attributes": {{"POSITION": 0}}, "material": 1}}]}},
                   {{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}],
        "materials": [{{}}, {{}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}},
                      {{"bufferView": 1, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]}},
                      {{"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC3"}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 36}}, {{"buffer": 0, "byteOffset": 36, "byteLength": 8}},
                        {{"buffer": 0, "byteOffset": 44, "byteLength": 24}},
                        {{"buffer": 0, "byteOffset": {0}, "byteLength": {1}}},
                        {{"buffer": 0, "byteOffset": {2}, "byteLength": {3}}}],
        "buffers": [{{"byteLength": {4}}}],
        "animations": [{{"channels": [{{"sampler": 0, "target": {{"node": 1, "path": "translation"}}}}],
                        "samplers": [{{"input": 1, "output": 2}}]}}],
        "images": [{{"bufferView": 3, "mimeType": "image/png"}},
                   {{"name": "Fur", "bufferView": 4, "mimeType": "image/png"}}]}})",
               picturesAt, red.size(), picturesAt + red.size(), fur.size(), picturesAt + pictures.size());
    return MakeGlb(json, triangle + times + steps + pictures);
}

std::string MakeMaterial(std::string_view picture) {
    const std::string textures =
        picture.empty() ? "" : Format(R"(, "textures": {{"_MainTex": {{"$asset": "{0}"}}}})", picture);
    return Format(R"({{"shader": {{"$asset": "resources/shaders/unlit.shader"}}{0}}})", textures);
}

/// The walker, whose file name has capitals, with materials of the table that take the given pictures.
SourceFiles MakeWalkerGame(std::string_view firstPicture = {}, std::string_view secondPicture = {}) {
    return {
        {"models/Walker.glb", MakeWalker()},
        {"models/Walker.glb.import",
         R"({"materials": [{"$material": "models/first.material"}, {"$material": "models/second.material"}]})"},
        {"models/first.material", MakeMaterial(firstPicture)},
        {"models/second.material", MakeMaterial(secondPicture)},
    };
}

bool IsDressed(const MeshRenderer& renderer) {
    return renderer.GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh() && renderer.GetSharedMaterial();
}

TEST_P(ModelTemplatesTest, AModelIsFoundByItsNameInAnyCaseOfLetters) {
    StartClient(MakeWalkerGame());
    EXPECT_TRUE(Create("Walker.glb"));
    EXPECT_TRUE(Create("WALKER.GLB"));
    logs.Clear();
}

TEST_P(ModelTemplatesTest, EveryAssetOfAModelIsListedSoThatNoneIsCountedBeyondItsBundle) {
    StartClient(MakeWalkerGame());
    const std::vector<Handle<MeshRenderer>> renderers = Create("walker.glb")->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 3u);
    StepUntil(
        [&] { return std::ranges::all_of(renderers, [](const auto& renderer) { return IsDressed(*renderer); }); });
    EXPECT_EQ(logs.Count("BigBug"), 0);
    logs.Clear();
}

TEST_P(ModelTemplatesTest, APictureInsideAModelServesAsATextureByItsNameOrIndex) {
    StartClient(MakeWalkerGame("models/Walker.glb#image0", "models/Walker.glb#fur"));
    const std::vector<Handle<MeshRenderer>> renderers = Create("walker.glb")->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 3u);
    const auto textureOf = [&](size_t index) { return renderers[index]->GetSharedMaterial()->GetTexture("_MainTex"); };
    StepUntil([&] { return IsDressed(*renderers[0]) && IsDressed(*renderers[1]) && textureOf(0) && textureOf(1); });
    EXPECT_EQ(textureOf(0)->GetWidth(), 3);
    EXPECT_EQ(textureOf(0)->GetHeight(), 2);
    EXPECT_EQ(textureOf(1)->GetWidth(), 1);
    logs.Clear();
}

TEST_P(ModelTemplatesTest, AMaterialThatNamesAPictureTheModelLacksIsRefusedByItsOwnField) {
    SourceFiles files = MakeWalkerGame();
    files["models/Walker.glb.import"] = R"({"materials": ["models/fur.mat"]})";
    files["models/fur.mat"] = R"({"shader": {"$asset": "resources/shaders/unlit.shader"}, "floats": {"_Cutoff": 0.5},
                                 "textures": {"_MainTex": {"$asset": "models/Walker.glb#image7"}}})";
    EXPECT_THAT([&] { CookSources(files); },
                testing::ThrowsMessage<Cook::CookError>(testing::HasSubstr("models/fur.mat: textures._MainTex: ")));
    // The table's materials name their pictures before any bundle is cooked, and would otherwise wait for them forever.
    EXPECT_THAT([&] { CookSources(MakeWalkerGame({}, "models/Walker.glb#image7")); },
                testing::ThrowsMessage<Cook::CookError>(
                    testing::HasSubstr("models/second.material: textures._MainTex: there is no asset")));
}

INSTANTIATE_TEST_SUITE_P(RGUI, ModelTemplatesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace Lightfoot
