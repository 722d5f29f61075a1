/*
 * Measures a frame of 100 animated actors, each mixing two clips over 60 bones, against the bare
 * arithmetic of sampling and skinning. The helpers write clips and a prefab as JSON text; Crowd
 * serves them to the test client, creates the actors and waits until the full clips replace the
 * empty ones. StepCrowd then steps the client and asks each skin for its draw items, while
 * SampleAndSkin builds a Crowd only to read its clips and does the sums itself. Hierarchy, curves,
 * mesh and sums all number the bones alike.
 */
#include "base/format.h"
#include "bench/support/bench.h"
#include "client/actors/animation/actor_anim_controller.h"
#include "client/actors/render/actor_render.h"
#include "client/assets/objects/game_objects.h"
#include "client/rgui/scene/animation/actor_anim_controller_setting.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

constexpr int kActorCount = 100;
constexpr int kBoneCount = 60;
constexpr int kKeyCount = 31;
// The same 16 ms as kFrameTime, in the type that the sums need. Change both together, or the two
// sides advance their clips at different rates.
constexpr float kFrameSeconds = 0.016f;
constexpr std::chrono::milliseconds kFrameTime{16};

/// Longer than any run, so that every frame mixes two clips.
constexpr float kFadeSeconds = 1e6f;

/// Bones hang in limbs of six from the root.
int ParentOf(int bone) {
    // Bones 0, 6, 12 and so on have no parent here; bone 8 hangs from 7, and 7 from 6. A parent's
    // number is always below its child's, which SampleAndSkin relies on.
    return bone % 6 == 0 ? -1 : bone - 1;
}

std::string PathOf(int bone) {
    // Builds the path from the top of the limb down: PathOf(8) is b6/b7/b8, which must match the
    // nesting that MakeActor writes.
    return ParentOf(bone) < 0 ? Format("b{0}", bone) : Format("{0}/b{1}", PathOf(ParentOf(bone)), bone);
}

/// A position and a rotation curve for each bone, with keys enough to be sampled between.
std::string MakeClip(float phase) {
    std::string curves;
    // SampleAndSkin finds curves by their place in the list, so each bone must write its position
    // curve first and its rotation curve second: bone 4 owns curves 8 and 9.
    for (int bone = 0; bone < kBoneCount; ++bone) {
        std::string positions;
        std::string rotations;
        for (int key = 0; key < kKeyCount; ++key) {
            const float swing = std::sin(phase + static_cast<float>(bone) + static_cast<float>(key) * 0.2f);
            const float time = static_cast<float>(key) / (kKeyCount - 1.0f);
            const std::string_view comma = key == 0 ? "" : ", ";
            positions += Format("{0}{{\"time\": {1}, \"value\": [0, {2}, 0]}}", comma, time, 1 + swing / 10);
            rotations += Format("{0}{{\"time\": {1}, \"value\": [{2}, {3}, 0]}}", comma, time, 30 * swing, 10 * swing);
        }
        curves += Format(R"({0}{{"path": "{1}", "channel": "Position", "keys": [{2}]}},
                             {{"path": "{1}", "channel": "Rotation", "keys": [{3}]}})",
                         bone == 0 ? "" : ", ", PathOf(bone), positions, rotations);
    }
    return Format(R"({{"length": 1, "isLooping": true, "curves": [{0}]}})", curves);
}

/// The actor: its bones, one skinned renderer over them, and the parts that load its two full clips.
std::string MakeActor() {
    // The lambda calls itself through the std::function that it captures by reference. Each call
    // nests the next bone until the sixth of the limb: limb(6) holds b7 to b11, one inside the
    // other.
    std::function<std::string(int)> limb = [&](int bone) {
        const std::string child = bone % 6 == 5 ? "" : Format(R"(, "children": [{0}])", limb(bone + 1));
        return Format(R"({{"name": "b{0}"{1}}})", bone, child);
    };
    std::string limbs;
    std::string bones;
    for (int bone = 0; bone < kBoneCount; ++bone) {
        // One call of limb writes a whole chain, so only top bones are added as children. Every
        // bone enters the renderer's list in number order, the order that the mesh's blend indices
        // and bind poses follow.
        if (ParentOf(bone) < 0) {
            limbs += Format("{0}{1}", limbs.empty() ? "" : ", ", limb(bone));
        }
        bones += Format(R"({0}{{"$object": "{1}"}})", bone == 0 ? "" : ", ", PathOf(bone));
    }
    return Format(R"({{"components": [
        {{"class": "Animator", "controller": {{"$asset": "actors/crowd_override.asset"}}}},
        {{"class": "ActorRender", "renderList": [{{"renderer": {{"$object": "Skin"}}}}]}},
        {{"class": "ActorAnimController", "animator": {{"$object": ""}},
          "setting": {{"$asset": "actors/crowd_setting.asset"}}}}],
      "children": [{0}, {{"name": "Skin", "components": [{{"class": "SkinnedMeshRenderer", "bones": [{1}]}}]}}]}})",
                  limbs, bones);
}

const char* kController = R"({"layers": [{"name": "Base", "states": [
    {"name": "Walk", "clip": {"$asset": "actors/walk.anim"}, "behaviours": [{"class": "ActorAnimStateMachineBehaviour"}]},
    {"name": "Run", "clip": {"$asset": "actors/run.anim"}, "behaviours": [{"class": "ActorAnimStateMachineBehaviour"}]}]}]})";

/// Bound to every bone, with an inverse bind pose each.
Handle<Mesh> MakeMesh() {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    std::vector<Vector3> positions;
    std::vector<Vector4> weights;
    std::vector<Vector4> indices;
    std::vector<Matrix4x4> bindposes;
    for (int bone = 0; bone < kBoneCount; ++bone) {
        // One vertex per bone, bound to it with full weight. The bind pose takes back one unit of
        // height for each bone above it in the limb: bone 8 has b6 and b7 above it and moves by
        // -2.
        positions.push_back({0.0f, static_cast<float>(bone), 0.0f});
        weights.push_back({1.0f, 0.0f, 0.0f, 0.0f});
        indices.push_back({static_cast<float>(bone), 0.0f, 0.0f, 0.0f});
        bindposes.push_back(Matrix4x4::Translate({0.0f, -static_cast<float>(bone % 6), 0.0f}));
    }
    mesh->SetVertices(positions);
    mesh->SetAttribute(VertexAttribute::BlendWeight, 4, weights);
    mesh->SetAttribute(VertexAttribute::BlendIndices, 4, indices);
    mesh->SetBindposes(bindposes);
    return mesh;
}

/// The tests' client with a crowd whose full clips have come, walking into a run that does not end.
class Crowd final : public ClientTest {
public:
    Crowd() {
        usesRGUI = false;
        // The clips under actors have no curves. The setting names a clip under full to replace
        // each of them, so the bones are posed only once the full clips are in.
        StartClient({
            {"actors/walk.anim", R"({"length": 1, "isLooping": true})"},
            {"actors/run.anim", R"({"length": 1, "isLooping": true})"},
            {"full/walk.anim", MakeClip(0.0f)},
            {"full/run.anim", MakeClip(1.0f)},
            {"actors/crowd.controller", kController},
            {"actors/crowd_override.asset",
             R"({"class": "AnimatorOverrideController", "controller": {"$asset": "actors/crowd.controller"}})"},
            {"actors/crowd_setting.asset", R"({"class": "ActorAnimControllerSetting",
                "sourceController": {"$asset": "actors/crowd_override.asset"}, "overrideClipItems": [
                {"clip": {"$asset": "actors/walk.anim"}, "overrideBundleName": "full", "overrideAssetName": "walk.anim",
                 "length": 1},
                {"clip": {"$asset": "actors/run.anim"}, "overrideBundleName": "full", "overrideAssetName": "run.anim",
                 "length": 1}]})"},
            {"actors/crowd.prefab", MakeActor()},
        });
        const Handle<Mesh> mesh = MakeMesh();
        std::vector<Handle<GameObject>> made;
        for (int actor = 0; actor < kActorCount; ++actor) {
            // The callback writes to the local vector, so the wait below must see all 100 actors
            // before the loop after it indexes them.
            GameObjects::Create(
                "actors", "crowd.prefab", false, [&](int, const Handle<GameObject>& object) { made.push_back(object); },
                LoadPriority::High);
        }
        StepUntil([&] { return CountOf(made) == kActorCount; });
        for (int index = 0; index < kActorCount; ++index) {
            ActorRender& render = *made[index]->GetComponent<ActorRender>();
            // In the interface they animate without a camera.
            render.SetAnimatorIsInUI(true);
            const Handle<SkinnedMeshRenderer> skin = render.GetSkinnedMeshRenderers().at(0);
            skin->SetSharedMesh(mesh);
            skins.push_back(skin);
            const Handle<Animator> animator = made[index]->GetComponent<Animator>();
            // Each actor starts 0.016 further into the walk than the one before, so neighbours do
            // not share a pose: actor 10 begins at 0.16.
            animator->Play("Walk", 0, static_cast<float>(index) * kFrameSeconds);
            animator->CrossFadeInFixedTime("Run", kFadeSeconds);
        }
        setting = made[0]->GetComponent<ActorAnimController>()->setting;
        // The prefab gives every actor the same setting asset, so the first actor's setting is the
        // one to wait on.
        StepUntil([&] { return setting->IsActiveClipsAllLoaded() && setting->IsAllOVerrided(); });
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // Disabled, the camera serves here as the argument of PrepareForCamera in StepFrame.
        camera->SetEnabled(false);
        Step(1, kFrameTime);
        // The full curves keep a bone's height between 0.9 and 1.1, while the prefab and the empty
        // clips give it none, so 0.5 tells the two apart.
        Require(skins[0]->GetBones().at(1)->GetLocalPosition().y > 0.5f, "The full clips pose the bones");
    }

    ~Crowd() override { TearDown(); }

    /// One frame of the client, then each actor's skin as a camera would ask for it.
    void StepFrame() {
        Step(1, kFrameTime);
        for (const Handle<SkinnedMeshRenderer>& skin : skins) {
            items.clear();
            skin->PrepareForCamera(*camera);
            skin->AppendDrawItems(items);
        }
    }

    Handle<ActorAnimControllerSetting> setting;

private:
    void TestBody() override {}

    std::vector<Handle<SkinnedMeshRenderer>> skins;
    Handle<Camera> camera;
    std::vector<DrawItem> items;
};

void StepCrowd(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        crowd.StepFrame();
    }
}

Quaternion SampleRotation(const PoseCurve& curve, float time) {
    const Vector4 value = curve.Sample(time);
    return {value.x, value.y, value.z, value.w};
}

/// The same two clips sampled, mixed and multiplied down the bones and by the bind poses, and nothing else.
void SampleAndSkin(benchmark::State& state) {
    Crowd crowd;
    const auto overrides = crowd.setting->sourceController;
    const std::vector<PoseCurve>& walk = overrides->GetClip("walk")->GetCurves();
    const std::vector<PoseCurve>& run = overrides->GetClip("run")->GetCurves();
    const std::vector<Matrix4x4> bindposes = MakeMesh()->GetBindposes();
    std::vector<Matrix4x4> locals(kBoneCount);
    std::vector<Matrix4x4> matrices(kActorCount * kBoneCount);
    constexpr float kFade = 0.3f;
    float runTime = 0;
    for (auto _ : state) {
        // Repeat keeps the time within the clip's one second. The walk is shifted per actor, as in
        // the crowd: at runTime 0.5, actor 50 samples the walk at 0.5 + 0.8 - 1 = 0.3.
        runTime = Repeat(runTime + kFrameSeconds, 1);
        for (int actor = 0; actor < kActorCount; ++actor) {
            const float walkTime = Repeat(runTime + static_cast<float>(actor) * kFrameSeconds, 1);
            Matrix4x4* skin = &matrices[actor * kBoneCount];
            for (int bone = 0; bone < kBoneCount; ++bone) {
                const Vector3 from = walk[2 * bone].Sample(walkTime).XYZ();
                const Vector3 to = run[2 * bone].Sample(runTime).XYZ();
                // A linear mix of two unit quaternions can be shorter than one, so it is
                // normalized before it goes into a matrix.
                const Quaternion rotation = Quaternion::LerpUnclamped(SampleRotation(walk[2 * bone + 1], walkTime),
                                                                      SampleRotation(run[2 * bone + 1], runTime), kFade)
                                                .Normalized();
                const Matrix4x4 local = Matrix4x4::TRS(from + (to - from) * kFade, rotation, Vector3::kOne);
                // The parent has a lower number, so its entry is ready and already holds the whole
                // chain above this bone: the entry of bone 8 is the product of the matrices of b6,
                // b7 and b8, in that order.
                locals[bone] = ParentOf(bone) < 0 ? local : locals[ParentOf(bone)] * local;
                skin[bone] = locals[bone] * bindposes[bone];
            }
        }
        benchmark::DoNotOptimize(matrices.data());
    }
}

const Benchmark crowd("actors/crowd", 2.5, StepCrowd, SampleAndSkin);

}  // namespace
}  // namespace Lightfoot
