/*
 * Works out poses from keyed animations, blends them and places bones. Sample finds the keys
 * around a time for each animated value and changes a pose that starts as the rest pose;
 * BlendToward mixes two such poses, and PlaceBones turns the result into one matrix per bone.
 * Indices into bones and slots are used unchecked, so they must be valid beforehand.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

namespace Vellum {
namespace {

constexpr float kAttachmentChangeWeight = 0.5f;

template <class Value>
using Keys = std::vector<SkeletonAnimation::Key<Value>>;

template <class Value>
auto FirstKeyAfter(const Keys<Value>& keys, float time) {
    // The key found is strictly later than the time. Of several keys at one time the last
    // therefore counts, and the two keys around a time never share theirs, which keeps the
    // division in Interpolate from being by zero.
    return std::ranges::upper_bound(keys, time, {}, &SkeletonAnimation::Key<Value>::time);
}

template <class Value>
Value Interpolate(const Keys<Value>& keys, float time, Value unkeyed) {
    const auto next = FirstKeyAfter(keys, time);
    if (next == keys.begin()) {
        return unkeyed;
    }
    const auto& key = *std::prev(next);
    if (next == keys.end() || key.ease == SkeletonAnimation::Ease::Step) {
        return key.value;
    }
    float progress = (time - key.time) / (next->time - key.time);
    if (key.ease == SkeletonAnimation::Ease::Smooth) {
        progress = SmoothStep(0.0f, 1.0f, progress);
    }
    // Keys of 10 at second 1 and 20 at second 3 give 15 at second 2. Rotations pass through here
    // as plain numbers, so keys of 0 and 720 make two full turns.
    return key.value + (next->value - key.value) * progress;
}

template <class Item>
const Item* FindNamed(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &Item::name);
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

Matrix4x4 SkeletonBonePose::ToMatrix() const {
    return Matrix4x4::TRS(ToVector3(position), Quaternion::AngleAxis(rotation, Vector3::kForward),
                          ToVector3(scale, 1.0f));
}

void SkeletonPose::BlendToward(const SkeletonPose& target, float weight) {
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i].position = Vector2::Lerp(bones[i].position, target.bones[i].position, weight);
        bones[i].rotation = LerpAngle(bones[i].rotation, target.bones[i].rotation, weight);
        bones[i].scale = Vector2::Lerp(bones[i].scale, target.bones[i].scale, weight);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = Color::Lerp(slots[i].color, target.slots[i].color, weight);
        if (weight >= kAttachmentChangeWeight) {
            slots[i].attachment = target.slots[i].attachment;
        }
    }
}

const SkeletonAttachment* SkeletonSkin::Find(int slot, int attachmentName) const {
    const auto found = std::ranges::find(slots[slot], attachmentName, &Entry::name);
    // kNoAttachment finds nothing, because the reader numbers names from 0.
    return found == slots[slot].end() ? nullptr : &found->attachment;
}

void SkeletonAnimation::Sample(float time, SkeletonPose& pose) const {
    for (const BoneKeys& keys : bones) {
        SkeletonBonePose& bone = pose.bones[keys.bone];
        // Position and rotation are added and scale is multiplied, so the values for "no key yet"
        // are 0, 0 and 1. Sampling twice into one pose would apply the change twice.
        bone.position += Interpolate(keys.position, time, Vector2::kZero);
        bone.rotation += Interpolate(keys.rotation, time, 0.0f);
        bone.scale *= Interpolate(keys.scale, time, Vector2::kOne);
    }
    for (const SlotKeys& keys : slots) {
        SkeletonSlotPose& slot = pose.slots[keys.slot];
        slot.color = Interpolate(keys.color, time, slot.color);
        if (const auto next = FirstKeyAfter(keys.attachment, time); next != keys.attachment.begin()) {
            slot.attachment = std::prev(next)->value;
        }
    }
}

const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    return FindNamed(skins, name);
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    return FindNamed(animations, name);
}

void SkeletonData::PlaceBones(const SkeletonPose& pose, const Matrix4x4& root, std::vector<Matrix4x4>& matrices) const {
    matrices.resize(boneParents.size());
    for (size_t bone = 0; bone < boneParents.size(); ++bone) {
        const int parent = boneParents[bone];
        // One pass is enough because a parent's matrix is already final when its child is reached.
        matrices[bone] = (parent == kNoParent ? root : matrices[parent]) * pose.bones[bone].ToMatrix();
    }
}

}  // namespace Vellum
