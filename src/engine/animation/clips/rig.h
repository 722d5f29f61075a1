#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/clips/animation_clip.h"
#include "engine/animation/clips/bone_pose.h"

namespace Vellum {

class Avatar;
class StrippedSkeleton;

/// A moment of a clip. Without a clip it stands for the pose as it was.
struct ClipSample {
    AnimationClip* clip = nullptr;
    float time = 0.0f;
    /// How far it has taken over from the samples before it.
    float fade = 1.0f;
};

/// Mixes clips into one pose and puts that on a tree, whether its bones are objects or stripped. A path is bound when
/// a clip first names it, and its pose of that moment is its rest pose unless the avatar has one.
class Rig {
public:
    /// What Apply does with a channel that it wrote last time and that no clip has touched since.
    enum class Dropped { Stays, ReturnsToRest };

    /// Forgets all bindings and rest poses.
    void Reset(const Handle<Avatar>& newAvatar);

    /// Starts a pose, from rest.
    void Begin(Transform& treeRoot);

    /// Fades the samples into each other, and lays the result over the pose by the weight.
    void Blend(std::span<const ClipSample> samples, float weight);

    /// Writes the channels that clips have touched since Begin.
    void Apply(Dropped dropped);

private:
    struct Node {
        std::string path;
        Handle<Transform> object;
        int strippedBone = -1;
        uint8_t touchedChannels = 0;
        uint8_t writtenChannels = 0;
        bool hasRestPose = false;

        bool IsBound() const { return object || strippedBone >= 0; }
    };

    struct Binding {
        /// Not a holder of the clip.
        Handle<AnimationClip> clip;
        std::vector<int> nodeOfCurve;
    };

    void FollowTreeChanges();
    void Resolve(size_t index);
    int FindOrAddNode(const std::string& path);
    const Binding& Bind(AnimationClip& clip);
    void Sample(const ClipSample& sample, float weight, std::vector<BonePose>& target);
    void FadeTowardsIncoming(float fade);

    Transform* root = nullptr;
    uint32_t treeVersion = 0;
    Handle<Avatar> avatar;
    Handle<StrippedSkeleton> skeleton;

    std::vector<Node> nodes;
    std::unordered_map<std::string, int> nodeOfPath;
    std::unordered_map<const AnimationClip*, Binding> bindings;
    std::vector<BonePose> rest;
    std::vector<BonePose> pose;
};

}  // namespace Vellum
