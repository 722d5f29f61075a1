/*
 * Keeps a list of playing animations and turns it into one pose. Setting an animation appends an
 * entry, Update moves the clocks of all entries and drops those that a fully mixed one hides, and
 * Apply blends what is left, oldest first. A new time shows only when Apply runs after Update.
 */
#include "engine/skeleton/skeleton_animation_state.h"

#include <ranges>

#include "base/log.h"

namespace Vellum {

float SkeletonAnimationState::Entry::GetWeight() const {
    // A mix duration of zero fails the comparison, so the weight is 1 and nothing is divided by
    // zero.
    return mixTime < mixDuration ? mixTime / mixDuration : 1.0f;
}

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> skeletonData)
    : data(std::move(skeletonData)) {
    Require(data != nullptr, "An animation state needs skeleton data");
}

void SkeletonAnimationState::SetAnimation(std::string_view name, bool loop) {
    if (const SkeletonAnimation* animation = data->FindAnimation(name)) {
        Push({animation, loop, data->mixSeconds});
    } else {
        Log::Error("The skeleton has no animation '{0}'", name);
    }
}

void SkeletonAnimationState::SetEmptyAnimation(float mixDuration) {
    Push({.mixDuration = mixDuration});
}

std::string_view SkeletonAnimationState::GetAnimationName() const {
    return entries.empty() || !entries.back().animation ? std::string_view() : entries.back().animation->name;
}

void SkeletonAnimationState::Update(float deltaTime) {
    size_t hiddenCount = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        // The mix goes forward even when a negative step plays the animation backward.
        entry.mixTime += std::abs(deltaTime);
        entry.time += deltaTime;
        if (entry.loop && entry.animation->duration > 0.0f) {
            entry.time = Repeat(entry.time, entry.animation->duration);
        }
        if (entry.GetWeight() == 1.0f) {
            // Ends as the index of the newest entry at full weight, which is also the number of
            // older ones it hides: weights 1, 1, 0.3 give 1, so one entry goes.
            hiddenCount = i;
        }
    }
    entries.erase(entries.begin(), entries.begin() + hiddenCount);
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) {
    Require(&skeleton.GetData() == data.get(), "The skeleton was made from other data than its animation state");
    if (entries.empty()) {
        return;
    }
    // The oldest entry is taken whole whatever its weight, since nothing lies beneath it to mix
    // with.
    Sample(entries.front(), skeleton.pose);
    for (const Entry& entry : entries | std::views::drop(1)) {
        Sample(entry, mixingPose);
        skeleton.pose.BlendToward(mixingPose, entry.GetWeight());
    }
}

void SkeletonAnimationState::Push(const Entry& entry) {
    // An entry that never got any time has not been seen, and would pile up while the skeleton is frozen.
    if (!entries.empty() && entries.back().mixTime == 0.0f) {
        entries.pop_back();
    }
    entries.push_back(entry);
}

void SkeletonAnimationState::Sample(const Entry& entry, SkeletonPose& pose) const {
    pose = data->restPose;
    if (entry.animation) {
        entry.animation->Sample(entry.time, pose);
    }
}

}  // namespace Vellum
