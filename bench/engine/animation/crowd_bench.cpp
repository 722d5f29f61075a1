/*
 * Times the animation of 100 characters of 60 bones, each mixing two clips, against sampling the
 * same curves and multiplying the matrices directly. The engine side builds real objects, steps
 * once, and then repeats only the animator update and the reading of world matrices. The bare side
 * relies on two orders set up here: a bone's curves lie in pairs, and a parent's number is lower
 * than its child's.
 */
#include "base/format.h"
#include "bench/support/bench.h"
#include "engine/animation/animator/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace Vellum {
namespace {

using namespace std::chrono_literals;

constexpr int kCharacterCount = 100;
constexpr int kBoneCount = 60;
// 31 keys span 30 intervals, so the last time is 30 / 30 = 1, exactly the clip's length.
constexpr int kKeyCount = 31;
constexpr float kFrameSeconds = 0.016f;

/// Longer than any run, so that every frame mixes two clips.
constexpr float kFadeSeconds = 1e6f;

/// Bones hang in limbs of six from the root.
int ParentOf(int bone) {
    // Bones 0, 6, 12 and so on have no parent bone, while 7 hangs from 6 and 8 from 7, which makes
    // ten limbs.
    return bone % 6 == 0 ? -1 : bone - 1;
}

std::string PathOf(int bone) {
    // Builds the path from the limb's first bone down by recursion: bone 8 gives "b6/b7/b8". The
    // names must match those given to the objects, or the curves would find no target.
    return Format("{0}{1}b{2}", ParentOf(bone) < 0 ? "" : PathOf(ParentOf(bone)), ParentOf(bone) < 0 ? "" : "/", bone);
}

/// A position and a rotation curve for each bone, in that order.
AnimationClipData MakeClip(float phase) {
    AnimationClipData clip{.length = 1, .isLooping = true};
    for (int bone = 0; bone < kBoneCount; ++bone) {
        PoseCurve position{PathOf(bone), PoseChannel::Position};
        PoseCurve rotation{PathOf(bone), PoseChannel::Rotation};
        for (int key = 0; key < kKeyCount; ++key) {
            // The phase shifts the whole wave, so the two clips hold different poses at the same
            // time and mixing them is real work.
            const float swing = std::sin(phase + bone + key * 0.2f);
            const Quaternion turn = Quaternion::Euler(30 * swing, 10 * swing, 0);
            position.times.push_back(key / (kKeyCount - 1.0f));
            position.values.push_back({0, 1 + swing / 10, 0, 0});
            rotation.values.push_back({turn.x, turn.y, turn.z, turn.w});
        }
        rotation.times = position.times;
        // Position goes to index 2 * bone and rotation to 2 * bone + 1, the places from which the
        // bare side reads them.
        clip.curves.push_back(position);
        clip.curves.push_back(rotation);
    }
    return clip;
}

Handle<AnimatorController> MakeController() {
    AnimatorLayer layer;
    layer.states.push_back({"Walk", Object::Create<AnimationClip>(MakeClip(0))});
    layer.states.push_back({"Run", Object::Create<AnimationClip>(MakeClip(1))});
    return Object::Create<AnimatorController>(StateGraph{.layers = {layer}});
}

void AddCharacter(const Handle<AnimatorController>& controller, float startTime, std::vector<Transform*>& bones) {
    const Handle<GameObject> root = GameObject::Create();
    for (int bone = 0; bone < kBoneCount; ++bone) {
        Transform& object = *GameObject::Create(Format("b{0}", bone))->GetTransform();
        // The vector is shared by all characters, so its last entry is the previous bone of this
        // one. That is the right parent because a bone inside a limb always hangs from the one
        // before it.
        object.SetParent(ParentOf(bone) < 0 ? root->GetTransform() : bones.back());
        bones.push_back(&object);
    }
    Animator& animator = *root->AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    animator.Play("Walk", 0, startTime);
    // Has to follow the call that starts "Walk", so that there is a state to fade from.
    animator.CrossFadeInFixedTime("Run", kFadeSeconds);
}

void AnimateCrowd(benchmark::State& state) {
    // Declared before the engine starts and alive until after it stops, as the engine is given its
    // address.
    ManualClock clock;
    Engine::Start({.clock = &clock});
    const Handle<AnimatorController> controller = MakeController();
    std::vector<Transform*> bones;
    for (int character = 0; character < kCharacterCount; ++character) {
        // Staggers the characters by one frame each, from 0 to 1.584 for the last, so they are not
        // all at the same point of the clip.
        AddCharacter(controller, character * kFrameSeconds, bones);
    }
    clock.Advance(16ms);
    Engine::Step();
    // The frame's delta time stays as it is, so the animation step can be repeated without the rest of the frame.
    for (auto _ : state) {
        Animator::UpdateAll();
        // Reading every bone's world matrix brings the cost of the hierarchy into the time, as the
        // bare side multiplies its matrices too.
        for (const Transform* bone : bones) {
            benchmark::DoNotOptimize(&bone->GetLocalToWorldMatrix());
        }
    }
    Engine::Stop();
}

Quaternion SampleRotation(const PoseCurve& curve, float time) {
    const Vector4 value = curve.Sample(time);
    return {value.x, value.y, value.z, value.w};
}

void SampleAndMultiply(benchmark::State& state) {
    const std::vector<PoseCurve> walk = MakeClip(0).curves;
    const std::vector<PoseCurve> run = MakeClip(1).curves;
    std::vector<Matrix4x4> matrices(kCharacterCount * kBoneCount);
    constexpr float kFade = 0.3f;
    float runTime = 0;
    for (auto _ : state) {
        // Wraps at the clip's length of 1: 0.992 + 0.016 = 1.008 becomes 0.008.
        runTime = Repeat(runTime + kFrameSeconds, 1);
        for (int character = 0; character < kCharacterCount; ++character) {
            const float walkTime = Repeat(runTime + character * kFrameSeconds, 1);
            Matrix4x4* own = &matrices[character * kBoneCount];
            for (int bone = 0; bone < kBoneCount; ++bone) {
                const Vector3 from = walk[2 * bone].Sample(walkTime).XYZ();
                const Vector3 to = run[2 * bone].Sample(runTime).XYZ();
                const Quaternion rotation = Quaternion::LerpUnclamped(
                    SampleRotation(walk[2 * bone + 1], walkTime), SampleRotation(run[2 * bone + 1], runTime), kFade);
                const Matrix4x4 local = Matrix4x4::TRS(from + (to - from) * kFade, rotation, Vector3::kOne);
                // Bones are visited in rising order, so the parent's matrix has already been
                // computed for this frame when a child multiplies by it.
                own[bone] = ParentOf(bone) < 0 ? local : own[ParentOf(bone)] * local;
            }
        }
        benchmark::DoNotOptimize(matrices.data());
    }
}

const Benchmark crowd("animation/crowd", 2.0, AnimateCrowd, SampleAndMultiply);

}  // namespace
}  // namespace Vellum
