// A model that nobody here made becomes a template that is made alike from the engine's bundle and from the data file.

#include <gmock/gmock.h>

#include "base/files.h"
#include "client/assets/objects/game_objects.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/shading/material.h"
#include "tests/support/client_test.h"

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

INSTANTIATE_TEST_SUITE_P(RGUI, ModelTemplatesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace Lightfoot
