/*
 * Parses a skeleton and plays each of its animations up to the finished mesh, without the engine.
 */
#include "engine/skeleton/skeleton_animation_state.h"
#include "engine/skeleton/skeleton_mesh_generator.h"
#include "fuzz/support/fuzz_target.h"
#include "tests/engine/skeleton/figure.h"

namespace Vellum {
namespace {

void PlayEveryAnimation(ByteSpan input) {
    std::string error;
    const std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(AsText(input), kRegions, error);
    if (!data) {
        return;
    }
    // These four are reused for all animations, so each one starts from what the last has left
    // behind.
    Skeleton skeleton(data);
    SkeletonAnimationState state(data);
    SkeletonRenderInstruction instruction;
    SkeletonMeshGenerator generator;
    for (const SkeletonAnimation& animation : data->animations) {
        state.SetAnimation(animation.name, true);
        // A time inside the animation: 1.5 seconds of 2.
        state.Update(animation.duration * 0.75f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        instruction.Build(skeleton);
        generator.Build(skeleton, instruction);
    }
}

std::vector<Bytes> MakeSeeds() {
    return {ToBytes(kFigure)};
}

const FuzzTarget target("skeleton", PlayEveryAnimation, MakeSeeds);

}  // namespace
}  // namespace Vellum
