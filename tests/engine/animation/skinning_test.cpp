/*
 * Checks skinned meshes against a plain calculation, both as baked vertices and as pixels. Show()
 * cooks a glTF text, plays one of its clips and keeps the figure and its skin; a test lets time
 * pass, and ExpectShape() compares the outcome with vertices that the test or the Serpent worked
 * out. On that path run the tests of bone weights, missing bones, and stripped, restored and
 * cloned skeletons. Levels of detail and the errors for broken models are tested without it.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/skinning/lod_group.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/animation/skinning/stripped_skeleton.h"
#include "tests/engine/animation/serpent.h"
#include "tests/support/cooked_content.h"
#include "tests/support/graphics_test.h"

namespace Vellum {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kSide = 256;
constexpr Color kWhite{1, 1, 1, 1};

std::string ReadModel(const std::string& path) {
    // Reads sample models from where the Assimp library's files are installed, so these tests
    // depend on them being there.
    return std::string(AsText(ReadFile("/usr/share/assimp/models/glTF2/" + path).value()));
}

class SkinningTest : public GraphicsTest {
protected:
    SkinningTest() : GraphicsTest(kSide, kSide) { AddPixelCamera(); }

    /// Puts the model on the screen, playing the clip.
    void Show(const std::string& gltf, const std::string& clip) {
        const Handle<AssetBundle> bundle = CookAndOpen(
            {{"m.gltf", gltf},
             {"m.gltf.import", R"({"controller": "m.controller"})"},
             {"m.controller", R"({"layers": [{"states": [{"clip": {"$asset": "m.gltf#)" + clip + R"("}}]}]})"}});
        figure = Object::Instantiate(bundle->LoadAsset<GameObject>("m.gltf"));
        // Scaled by 60, the Serpent is 177 pixels high and stands on row 64, so it fits the
        // picture of 256 when stretched out.
        figure->GetTransform()->SetLocalPose({kSide / 2, kSide / 4, 0}, Quaternion::kIdentity, Vector3::kOne * kScale);
        skin = figure->GetComponentInChildren<SkinnedMeshRenderer>();
        skin->SetSharedMaterial(MakeColorMaterial(kWhite, "Cull Off"));
    }

    /// Compares the baked mesh and the picture with vertices in glTF's space. Time stands still meanwhile.
    void ExpectShape(std::vector<Vector3> expected) {
        const Handle<Mesh> mesh = Object::Create<Mesh>();
        skin->BakeMesh(*mesh);
        const std::vector<Vector3> baked = mesh->GetVertices();
        ASSERT_EQ(baked.size(), expected.size());
        for (size_t index = 0; index < baked.size(); ++index) {
            Vector3& vertex = expected[index];
            // glTF's x axis points the other way. The baked vertices contain the figure's scale
            // but not its position, so the scale is applied here and the position is given to the
            // plain object below.
            vertex = Vector3{-vertex.x, vertex.y, vertex.z} * kScale;
            ASSERT_LT(Vector3::Distance(baked[index], vertex), 0.1f) << "vertex " << index;
        }

        // What the skinned renderer draws is blue; what the calculation says is added in red.
        mesh->SetVertices(expected);
        const Handle<MeshRenderer> plain =
            AddMesh(mesh, MakeColorMaterial({1, 0, 0, 1}, "Cull Off\nBlend One One\nZWrite Off"));
        plain->GetTransform()->SetPosition(figure->GetTransform()->GetPosition());
        skin->SetSharedMaterial(MakeColorMaterial({0, 0, 1, 1}, "Cull Off\nBlend One One\nZWrite Off"));
        // Rendering must not move the clip on, or the picture would be later than the expected
        // vertices; a test may also compare several times at one moment.
        figure->GetComponent<Animator>()->speed = 0;
        Render();
        figure->GetComponent<Animator>()->speed = 1;
        // Both colours together give magenta. The Serpent at rest covers about 12 x 177 = 2124
        // pixels, so 1000 rules out an empty picture, and fewer than 20 pixels may show one colour
        // alone.
        EXPECT_GT(CountPixels({1, 0, 1, 1}), 1000);
        EXPECT_LT(CountPixels({1, 0, 0, 1}) + CountPixels({0, 0, 1, 1}), 20);
        // Otherwise the red shape would still be there in the next comparison.
        Object::DestroyImmediate(plain->GetGameObject());
    }

    static constexpr float kScale = 60;

    Handle<GameObject> figure;
    Handle<SkinnedMeshRenderer> skin;
    const Serpent serpent;
};

TEST_F(SkinningTest, AFileThatWeDidNotMakeDeformsAsCalculated) {
    // Five rows of two vertices, which pass from the first joint to the second. That one turns 90 degrees in a second.
    const auto deform = [](float degrees) {
        std::vector<Vector3> vertices;
        for (const float y : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) {
            for (const float x : {-0.5f, 0.5f}) {
                const Vector3 inJoint{x, y - 1, 0};
                const Vector3 turned = Quaternion::AngleAxis(degrees, Vector3::kForward) * inJoint;
                // The second joint sits at a height of 1 and its weight grows from 0 at the bottom
                // to 1 at the top. At 90 degrees the corner (0.5, 2) lies at (0.5, 1) from the
                // joint, turns to (-1, 0.5) and ends at (-1, 1.5).
                vertices.push_back(Vector3::kUp + Vector3::Lerp(inJoint, turned, y / 2));
            }
        }
        return vertices;
    };
    Show(ReadModel("simple_skin/simple_skin.gltf"), "clip0");
    Advance(400ms);
    ExpectShape(deform(36));

    // Stripped in the middle of the clip, which has to go on from 0.4 s and reach 90 degrees at 1
    // s.
    StrippedSkeleton::Strip(*figure, {});
    EXPECT_EQ(skin->GetTransform()->GetChildCount(), 0);
    Advance(600ms);
    ExpectShape(deform(90));
}

TEST_F(SkinningTest, SixtyBonesDeformAsCalculatedWithOneTwoOrFourWeights) {
    Show(serpent.ToGltf(), "coil");
    Advance(500ms);
    std::vector<Handle<Transform>> padded = skin->GetBones();
    // The forty added bones are null and no vertex uses them; they must not disturb the others.
    padded.resize(100);
    skin->SetBones(padded);
    for (const SkinQuality quality : {SkinQuality::Bone1, SkinQuality::Bone2, SkinQuality::Bone4}) {
        skin->quality = quality;
        // The value of the quality is the number of weights, 1, 2 or 4.
        ExpectShape(serpent.Deform(0.5f, ToUnderlying(quality)));
    }

    // With three null bones, and none for the higher joints, the mesh must show its shape at rest,
    // which is that of 0 s.
    skin->SetBones(std::vector<Handle<Transform>>(3));
    ExpectShape(serpent.Deform(0, 4));
}

TEST_F(SkinningTest, AStrippedSkeletonMovesItsSkinsAndExposedBonesAndComesBack) {
    Show(serpent.ToGltf(), "coil");
    // The copy keeps its bones and plays in time with the figure, so it tells where an exposed
    // bone belongs. Its renderer is off, so that it adds nothing to the picture.
    const Handle<GameObject> whole = Object::Instantiate(figure);
    const Handle<SkinnedMeshRenderer> wholeSkin = whole->GetComponentInChildren<SkinnedMeshRenderer>();
    wholeSkin->SetEnabled(false);
    const Handle<Transform> exposed = skin->GetBones()[30];
    const Handle<GameObject> sword = GameObject::Create("Sword");
    sword->GetTransform()->SetParent(exposed);
    // From now on the bones belong to another hierarchy than the renderer.
    skin->GetTransform()->SetParent(nullptr);

    StrippedSkeleton::Strip(*figure, std::vector<std::string>{"b30"});
    // The figure itself, b30 and the sword on it.
    EXPECT_EQ(figure->GetComponentsInChildren<Transform>().size(), 3);
    Advance(600ms);
    EXPECT_LT(Vector3::Distance(exposed->GetPosition(), wholeSkin->GetBones()[30]->GetPosition()), 0.01f);
    ExpectShape(serpent.Deform(0.6f, 4));

    StrippedSkeleton::Restore(*figure);
    EXPECT_EQ(exposed->GetParent(), skin->GetBones()[29]);
    EXPECT_EQ(sword->GetTransform()->GetParent(), exposed);
    // Compared before any time passes: the restored bones must already have the pose of 0.6 s.
    ExpectShape(serpent.Deform(0.6f, 4));
    Advance(200ms);
    ExpectShape(serpent.Deform(0.8f, 4));
}

TEST_F(SkinningTest, ACloneOfAStrippedFigureHasASkeletonOfItsOwn) {
    Show(serpent.ToGltf(), "coil");
    StrippedSkeleton::Strip(*figure, {});
    // The copy is made first, then takes the figure's place, and the original is destroyed at
    // once, so a copy that still leaned on the original's skeleton would fail.
    Object::DestroyImmediate(std::exchange(figure, Object::Instantiate(figure)));
    // The old handle pointed into the destroyed original.
    skin = figure->GetComponentInChildren<SkinnedMeshRenderer>();
    Advance(500ms);
    ExpectShape(serpent.Deform(0.5f, 4));
}

TEST_F(SkinningTest, AGroupShowsTheLevelThatItsSizeOnScreenCallsFor) {
    const Handle<MeshRenderer> fine = AddQuad({0, 0, 4, 4}, MakeColorMaterial(kWhite));
    const Handle<MeshRenderer> coarse = AddQuad({10, 0, 1, 1}, MakeColorMaterial(kWhite));
    const Handle<LODGroup> group = GameObject::Create()->AddComponent<LODGroup>();
    group->SetLODs({{0.5f, {fine}}, {0.1f, {coarse}}});
    // The size is taken as a share of the picture's height: 200 / 256 = 0.78 reaches 0.5 and shows
    // the 16 pixels, 100 / 256 = 0.39 reaches 0.1 and shows the one, and 10 / 256 = 0.04 shows
    // none.
    for (const auto& [size, pixels] : {std::pair(200.0f, 16), {100.0f, 1}, {10.0f, 0}}) {
        group->size = size;
        Render();
        EXPECT_EQ(CountPixels(kWhite), pixels);
    }
    group->SetEnabled(false);
    Render();
    // A disabled group lets go of its renderers, and both are drawn: 16 + 1.
    EXPECT_EQ(CountPixels(kWhite), 17);
}

TEST_F(SkinningTest, BrokenModelsGetAClearError) {
    EXPECT_THAT(GetCookErrors({{"m.gltf", ReadModel("IndexOutOfRange/IndexOutOfRange.gltf")},
                               {"IndexOutOfRange.bin", ReadModel("IndexOutOfRange/IndexOutOfRange.bin")}}),
                ElementsAre(HasSubstr("has the index")));
    // The buffer's file is left out here on purpose, and the error has to name it.
    EXPECT_THAT(GetCookErrors({{"m.gltf", ReadModel("MissingBin/BoxTextured.gltf")}}),
                ElementsAre(HasSubstr("BoxTextured0.bin")));
    EXPECT_THAT(GetCookErrors({{"m.gltf", ReadModel("RecursiveNodes/RecursiveNodes.gltf")}}),
                ElementsAre(HasSubstr("its own ancestor")));
}

}  // namespace
}  // namespace Vellum
