/*
 * Drives a skeleton from its parsed text to drawn triangles and checks the geometry that comes
 * out. The fixture parses one figure and keeps a skeleton, an animation state, a render
 * instruction and a mesh generator, which Play advances together. The last four vertices belong to
 * the fist, whose centre tells which pose was applied. The final tests leave that path: they feed
 * faulty text to the parser and load the data through assets.
 */
#include <gmock/gmock.h>

#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/math/formatters.h"
#include "engine/skeleton/skeleton_animation_state.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_mesh_buffers.h"
#include "tests/engine/skeleton/figure.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Vellum {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SkeletonTest : public EngineTest {
protected:
    // Runs one frame. Each step reads what the one before it left: the time decides the pose, the
    // pose the world transforms, those the instruction, and the instruction the vertices. The
    // seconds add to the time already played, so Play(1) and then Play(4) shows second 5.
    void Play(float seconds) {
        state.Update(seconds);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        instruction.Build(skeleton);
        generator.Build(skeleton, instruction);
    }

    Vector3 GetFistCenter() const { return Bounds::Around(generator.GetVertices().last(4)).center; }

    float GetDrawnArea() const {
        const std::span<const int> indices = generator.GetTriangles();
        const auto corner = [&](size_t i) { return generator.GetVertices()[indices[i]]; };
        float area = 0.0f;
        for (size_t i = 0; i < indices.size(); i += 3) {
            // Half the length of the cross product of two edges is a triangle's area, whatever its
            // winding. Triangles that overlapped would count twice.
            area += Vector3::Cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i)).Magnitude() / 2;
        }
        return area;
    }

    // Has to stand before data, since members are initialised in this order and Parse takes it as
    // an argument.
    std::string error;
    std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(kFigure, kRegions, error);
    Skeleton skeleton{data};
    SkeletonAnimationState state{data};
    SkeletonRenderInstruction instruction;
    SkeletonMeshGenerator generator;
};

TEST_F(SkeletonTest, RegionShowsItsPartOfTheAtlasAtItsBone) {
    Play(0);
    // Unscaled, the fist is a 2 by 2 square around (3, 0), its centre in the rest pose.
    generator.ScaleVertices(10);
    EXPECT_THAT(generator.GetVertices(),
                ElementsAre(Vector3(20, -10), Vector3(20, 10), Vector3(40, 10), Vector3(40, -10)));
    EXPECT_THAT(generator.GetUvs(),
                ElementsAre(Vector2(0, 0.75f), Vector2(0, 1), Vector2(0.125f, 1), Vector2(0.125f, 0.75f)));

    skeleton = Skeleton(data, {.flipX = true, .flipY = true});
    skeleton.SetSkin("gloved");
    Play(0);
    EXPECT_EQ(GetFistCenter(), Vector3(-3, -1));
}

TEST_F(SkeletonTest, AnimationLoopsOrHoldsItsLastPose) {
    for (const auto& [loop, expected] : {std::pair(true, Vector3(1, 2)), {false, Vector3(-1, 0)}}) {
        state = SkeletonAnimationState(data);
        state.SetAnimation("raise", loop);
        Play(1);
        EXPECT_EQ(GetFistCenter(), Vector3(1, 2));
        Play(4);
        EXPECT_EQ(GetFistCenter(), expected);
    }
}

TEST_F(SkeletonTest, MixesOutToTheRestPoseAndNeverJumpsWhenInterrupted) {
    state.SetAnimation("reach", false);
    Play(1);
    // Reach holds the fist at 7 and the rest pose at 3, so a quarter of the way through this mix
    // of two seconds it is at 7 - 4 / 4 = 6.
    state.SetEmptyAnimation(2);
    Play(0.5f);
    EXPECT_EQ(GetFistCenter(), Vector3(6, 0));

    // Interrupts that mix at 6. Half a second later the old mix has come to 5, while the new one,
    // which takes a second, is half done: (5 + 7) / 2 = 6.
    state.SetAnimation("reach", false);
    Play(0);
    EXPECT_EQ(GetFistCenter(), Vector3(6, 0));
    Play(0.5f);
    EXPECT_EQ(GetFistCenter(), Vector3(6, 0)) << "halfway between 5 and 7";
    Play(0.5f);
    EXPECT_EQ(GetFistCenter(), Vector3(7, 0));

    state.SetEmptyAnimation(0);
    Play(0);
    EXPECT_EQ(GetFistCenter(), Vector3(3, 0));
}

TEST_F(SkeletonTest, MeshVerticesFollowTheirBonesByWeight) {
    skeleton.SetSkin("gloved");
    state.SetAnimation("bend", false);
    Play(0);
    EXPECT_THAT(generator.GetVertices().first(3), ElementsAre(Vector3(1, 0), Vector3(3.5f, 0.5f), Vector3(3, 2)));
}

TEST_F(SkeletonTest, ClipsToAConcaveOutlineUpToItsLastSlot) {
    constexpr float kFistArea = 4.0f;
    skeleton.color = Color::kRed;
    state.SetAnimation("wave", false);
    Play(0.5f);
    // The banner is 8 by 8 and still whole here; at one second the outline leaves 3 of its 64. The
    // fist comes after the last clipped slot, so it keeps its full area both times.
    EXPECT_FLOAT_EQ(GetDrawnArea(), 64 + kFistArea);
    EXPECT_EQ(generator.GetColors().front(), Color32(255, 0, 0, 215));

    Play(0.5f);
    EXPECT_FLOAT_EQ(GetDrawnArea(), 3 + kFistArea);
    // Leaves out the fist's four vertices. Corners made by the clipping need uvs that fit their
    // position: the banner starts at (-3, -4), so the point (1, 0) is halfway along both sides and
    // has the uv (0.75, 0.25).
    for (size_t i = 0; i + 4 < generator.GetVertices().size(); ++i) {
        const Vector2 inBanner = (generator.GetVertices()[i].XY() + Vector2(3, 4)) / 8;
        EXPECT_EQ(generator.GetUvs()[i], Vector2(0.5f, 0) + inBanner / 2);
    }
}

TEST_F(SkeletonTest, AlternatingMeshesGetNewTrianglesOnlyWhenTheGeometryChanges) {
    SkeletonMeshBuffers buffers;
    std::vector<bool> rewrites;
    state.SetAnimation("wave", true);
    for (int frame = 0; frame < 10; ++frame) {
        Play(frame == 0 ? 0.0f : 0.3f);
        SkeletonMeshBuffers::Buffer& buffer = buffers.GetNext();
        // Has to be asked before the buffer takes over the new instruction below. As the buffers
        // alternate, a frame is compared with the one two before it.
        rewrites.push_back(instruction.GeometryDiffersFrom(buffer.instructionUsed));
        generator.FillMesh(*buffer.mesh, rewrites.back());
        buffer.instructionUsed = instruction;
        EXPECT_THAT(buffer.mesh->GetTriangles(), testing::ElementsAreArray(generator.GetTriangles()));
        EXPECT_THAT(buffer.mesh->GetVertices(), testing::ElementsAreArray(generator.GetVertices()));
    }
    EXPECT_THAT(rewrites, ElementsAre(true, true, false, false, true, true, true, true, true, false));
}

TEST_F(SkeletonTest, UnknownNamesAreLoggedAndChangeNothing) {
    LogCapture log;
    state.SetAnimation("raise", true);
    state.SetAnimation("fly", true);
    skeleton.SetSkin("golden");
    Play(1);
    EXPECT_EQ(GetFistCenter(), Vector3(1, 2));
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("'fly'"), HasSubstr("'golden'")));
}

TEST_F(SkeletonTest, FaultyDataIsRefusedWithItsCause) {
    const std::array<std::string_view, 3> faults[] = {
        {R"("parent": "root")", R"("parent": "hand")", "unknown bone 'hand'"},
        {R"({"name": "arm", "parent")", R"({"name": "root", "parent")", "'root' is declared twice"},
        {R"("image": "fist")", R"("image": "foot")", "no image 'foot'"},
        {"[0, 1, 2]", "[0, 1, 3]", "vertex that the mesh lacks"},
        {"[0, 1, 2]", "[0, 1]", "incomplete triangle"},
        {"[1, 0], [1, 1]]", "[1, 0]]", "one uv for each vertex"},
        {R"({"hand": 1})", "{}", "no weight"},
        {R"("time": 8)", R"("time": -8)", "order of time"},
        {R"("time": 8)", R"("time": 8e99)", "too large"},
        {R"("time": 8)", R"("time": "late")", "must be number"},
        {R"("mix": 1,)", "[", "syntax error"},
    };
    for (const auto& [sound, faulty, cause] : faults) {
        std::string text(kFigure);
        // Changes the first occurrence in a new copy, so that each text has a single fault. If the
        // figure no longer held the sound text, find would return npos and replace would throw.
        text.replace(text.find(sound), sound.size(), faulty);
        EXPECT_FALSE(SkeletonData::Parse(text, kRegions, error)) << cause;
        EXPECT_THAT(error, HasSubstr(cause));
    }
}

TEST_F(SkeletonTest, CookedAssetHoldsItsDataAndAMaterial) {
    SourceFiles files{{"monk.skeleton", std::string(kFigure)}, {"monk.regions", std::string(kRegions)}};
    const Handle<SkeletonDataAsset> asset = CookAndOpen(files)->LoadAsset<SkeletonDataAsset>("monk.skeleton");
    ASSERT_TRUE(asset->GetSkeletonData());
    EXPECT_EQ(asset->GetSkeletonData()->FindAnimation("reach")->duration, 8.0f);

    const Handle<Material> material = asset->atlasAssets.at(0)->materials.at(0);
    const Handle<Texture2D> texture = Object::Create<Texture2D>();
    material->SetMainTexture(texture);
    EXPECT_EQ(material->GetMainTexture(), texture);

    files["monk.regions"] = R"({"size": [1, 1], "images": {}})";
    EXPECT_THAT(GetCookErrors(files), ElementsAre(HasSubstr("the atlas has no image")));
}

TEST_F(SkeletonTest, AssetWithoutAnAtlasGivesNoDataAndOneError) {
    LogCapture log;
    const Handle<SkeletonDataAsset> asset = Object::Create<SkeletonDataAsset>();
    asset->skeletonJSON = Object::Create<TextAsset>(ToBytes(kFigure));
    EXPECT_FALSE(asset->GetSkeletonData());
    // Asking again must neither succeed nor log a second error.
    EXPECT_FALSE(asset->GetSkeletonData());
    EXPECT_EQ(log.GetErrors().size(), 1u);
}

}  // namespace
}  // namespace Vellum
