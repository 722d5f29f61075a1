#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton.h"

namespace Vellum {

/// The track on which a skeleton's animations play. A new animation mixes in over what was showing, which goes on
/// playing underneath, so that changing again in the middle of a mix never jumps.
class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> skeletonData);

    /// Mixes in over the data's mix time; the first animation shows at once. One that does not loop holds its last
    /// pose. An unknown name is logged and changes nothing.
    void SetAnimation(std::string_view name, bool loop);

    /// Mixes out to the rest pose.
    void SetEmptyAnimation(float mixDuration);

    /// The animation set last; empty for the empty animation.
    std::string_view GetAnimationName() const;

    void Update(float deltaTime);

    /// Poses a skeleton that was made from the same data.
    void Apply(Skeleton& skeleton);

private:
    struct Entry {
        /// Null for the empty animation.
        const SkeletonAnimation* animation = nullptr;
        bool loop = false;
        float mixDuration = 0.0f;
        float time = 0.0f;
        float mixTime = 0.0f;

        float GetWeight() const;
    };

    void Push(const Entry& entry);
    void Sample(const Entry& entry, SkeletonPose& pose) const;

    std::shared_ptr<const SkeletonData> data;
    /// The oldest first. That one always has its full weight.
    std::vector<Entry> entries;
    SkeletonPose mixingPose;
};

}  // namespace Vellum
