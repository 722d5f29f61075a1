/*
 * Mixes clip samples into the poses of a tree's bones and writes back only certain channels. A
 * frame runs Begin, then Blend for each layer, then Apply: the working pose starts as a copy of
 * the rest poses, clips are laid over it, and the result goes to objects or to the stripped
 * skeleton. The lists of nodes, rest poses and working poses run in parallel, so one index fits
 * all three. Bindings store such indexes, which stay good because nodes are only removed by Reset.
 */
#include "engine/animation/clips/rig.h"

#include "engine/animation/clips/avatar.h"
#include "engine/animation/skinning/stripped_skeleton.h"
#include "engine/scene/game_object.h"

namespace Vellum {
namespace {

// Gives each channel its own bit, so that a node keeps a set of channels in one byte.
constexpr uint8_t BitOf(PoseChannel channel) {
    return 1 << ToUnderlying(channel);
}

constexpr uint8_t kPosition = BitOf(PoseChannel::Position);
constexpr uint8_t kRotation = BitOf(PoseChannel::Rotation);
constexpr uint8_t kScale = BitOf(PoseChannel::Scale);

// Scratch for the rig that is blending. No callback runs meanwhile, so one pair serves all.
std::vector<BonePose> beneath;
// While beneath keeps the pose from before the blend, this holds that pose with one later sample
// laid over it.
std::vector<BonePose> incoming;

void MoveTowards(Vector3& value, const Vector3& target, float share) {
    // A share of 1 or more takes the target itself, so the result is exact and does not overshoot.
    value = share >= 1.0f ? target : value + (target - value) * share;
}

void MoveTowards(Quaternion& value, const Quaternion& target, float share) {
    value = share >= 1.0f ? target : Quaternion::LerpUnclamped(value, target, share);
}

void CopyChannels(const BonePose& source, uint8_t channels, BonePose& target) {
    target.position = channels & kPosition ? source.position : target.position;
    target.rotation = channels & kRotation ? source.rotation.Normalized() : target.rotation;
    target.scale = channels & kScale ? source.scale : target.scale;
}

// Sets each channel by itself, so that what others wrote to the remaining channels stays.
void CopyChannels(const BonePose& source, uint8_t channels, Transform& target) {
    if (channels & kPosition) {
        target.SetLocalPosition(source.position);
    }
    if (channels & kRotation) {
        target.SetLocalRotation(source.rotation);
    }
    if (channels & kScale) {
        target.SetLocalScale(source.scale);
    }
}

}  // namespace

void Rig::Reset(const Handle<Avatar>& newAvatar) {
    *this = Rig();
    avatar = newAvatar;
}

void Rig::Begin(Transform& treeRoot) {
    root = &treeRoot;
    if (std::exchange(treeVersion, root->GetTreeVersion()) != root->GetTreeVersion()) {
        FollowTreeChanges();
    }
    // Comes after the tree is followed, because a node that is bound only now gets its rest pose
    // there.
    pose = rest;
}

void Rig::FollowTreeChanges() {
    const Handle<StrippedSkeleton> present = root->GetOwner().GetComponent<StrippedSkeleton>();
    // Bone indexes belong to one skeleton, so another skeleton means that all nodes are resolved
    // afresh. Otherwise only nodes without a target are looked up again.
    const bool isRebuilt = std::exchange(skeleton, present).GetKey() != present.GetKey();
    for (size_t index = 0; index < nodes.size(); ++index) {
        if (isRebuilt || !nodes[index].IsBound()) {
            Resolve(index);
        }
    }
}

void Rig::Resolve(size_t index) {
    Node& node = nodes[index];
    const int boneIndex = skeleton ? skeleton->FindBone(node.path) : -1;
    const StrippedBone* bone = boneIndex >= 0 ? &skeleton->GetBone(boneIndex) : nullptr;
    if (bone && bone->IsPosedBySkeleton()) {
        node.strippedBone = boneIndex;
        node.object = nullptr;
    } else {
        node.strippedBone = -1;
        node.object = bone ? bone->object : root->Find(node.path);
    }
    // A rest pose is taken once, at the first successful binding. By a later one, clips may
    // already have moved the object.
    if (node.hasRestPose || !node.IsBound()) {
        return;
    }
    node.hasRestPose = true;
    if (const AvatarBone* authored = avatar ? avatar->FindBone(node.path) : nullptr) {
        rest[index] = authored->restPose;
    } else {
        // Without an object the node can only be bound to a stripped bone, so bone is not null
        // here.
        rest[index] = node.object ? BonePose::Of(*node.object) : bone->pose;
    }
}

int Rig::FindOrAddNode(const std::string& path) {
    const auto [entry, isNew] = nodeOfPath.try_emplace(path, CountOf(nodes));
    if (isNew) {
        nodes.push_back({.path = path});
        rest.emplace_back();
        Resolve(entry->second);
        // Resolve has filled in the rest pose by now. The working pose must grow as well, since a
        // node may be added between Begin and Apply.
        pose.push_back(rest.back());
    }
    return entry->second;
}

const Rig::Binding& Rig::Bind(AnimationClip& clip) {
    // The map is keyed by address, which a new clip may share with a destroyed one. The handle
    // tells them apart.
    if (const auto found = bindings.find(&clip); found != bindings.end() && found->second.clip) {
        return found->second;
    }
    // Also removes a dead entry at this clip's own address, so the binding below starts with an
    // empty list.
    std::erase_if(bindings, [](const auto& entry) { return !entry.second.clip; });
    Binding& binding = bindings[&clip];
    binding.clip = Handle(&clip).Uncounted();
    for (const PoseCurve& curve : clip.GetCurves()) {
        binding.nodeOfCurve.push_back(FindOrAddNode(curve.path));
    }
    return binding;
}

void Rig::Blend(std::span<const ClipSample> samples, float weight) {
    if (samples.empty() || weight <= 0.0f) {
        return;
    }
    // Binding may add nodes, so it comes before the pose is copied.
    for (const ClipSample& sample : samples) {
        if (sample.clip) {
            Bind(*sample.clip);
        }
    }
    if (samples.size() > 1) {
        beneath = pose;
    }
    // The first sample goes straight onto the pose, and its fade is not read.
    Sample(samples.front(), weight, pose);
    for (const ClipSample& sample : samples.subspan(1)) {
        // Later samples start from the pose before the blend, not from the first one's result.
        // Over 0 with weight 0.5, samples of 10 and 20 give 5 and 10, and a fade of 0.5 makes 7.5,
        // half of their mean.
        incoming = beneath;
        Sample(sample, weight, incoming);
        FadeTowardsIncoming(sample.fade);
    }
}

void Rig::Sample(const ClipSample& sample, float weight, std::vector<BonePose>& target) {
    if (!sample.clip) {
        return;
    }
    const std::vector<PoseCurve>& curves = sample.clip->GetCurves();
    // Blend has bound this clip already, so no node is added here and the target is long enough.
    const std::vector<int>& nodeOfCurve = Bind(*sample.clip).nodeOfCurve;
    for (size_t index = 0; index < curves.size(); ++index) {
        const PoseCurve& curve = curves[index];
        const Vector4 value = curve.Sample(sample.time);
        BonePose& bone = target[nodeOfCurve[index]];
        nodes[nodeOfCurve[index]].touchedChannels |= BitOf(curve.channel);
        if (curve.channel == PoseChannel::Rotation) {
            // Between near keys it is close enough to unit length for mixing, and it is normalised as it is written.
            MoveTowards(bone.rotation, Quaternion{value.x, value.y, value.z, value.w}, weight);
        } else {
            MoveTowards(curve.channel == PoseChannel::Position ? bone.position : bone.scale, value.XYZ(), weight);
        }
    }
}

void Rig::FadeTowardsIncoming(float fade) {
    for (size_t index = 0; index < pose.size(); ++index) {
        MoveTowards(pose[index].position, incoming[index].position, fade);
        MoveTowards(pose[index].rotation, incoming[index].rotation, fade);
        MoveTowards(pose[index].scale, incoming[index].scale, fade);
    }
}

void Rig::Apply(Dropped dropped) {
    StrippedSkeleton* stripped = skeleton.Get();
    // A rect transform tells its behaviours when it moves, and they may reset this rig: so no iterators.
    for (size_t index = 0; index < nodes.size(); ++index) {
        Node& node = nodes[index];
        const uint8_t touched = std::exchange(node.touchedChannels, 0);
        const uint8_t earlier = std::exchange(node.writtenChannels, touched);
        // A channel written last time but untouched now still holds its rest value from Begin, so
        // writing it once more brings it back. The next Apply leaves it alone.
        const uint8_t channels = dropped == Dropped::ReturnsToRest ? touched | earlier : touched;
        if (Transform* object = node.object.Get()) {
            // Passes a copy, because a setter may lead to a Reset that empties the list while the
            // channels are still being written.
            CopyChannels(BonePose(pose[index]), channels, *object);
        } else if (stripped && node.strippedBone >= 0) {
            CopyChannels(pose[index], channels, stripped->EditPose(node.strippedBone));
        }
    }
    if (skeleton) {
        skeleton->FinishPose();
    }
}

}  // namespace Vellum
