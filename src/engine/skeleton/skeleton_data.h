#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace Vellum {

/// Where a 2D bone lies in its parent.
struct SkeletonBonePose {
    Vector2 position;
    /// Degrees, anticlockwise.
    float rotation = 0.0f;
    Vector2 scale = Vector2::kOne;

    Matrix4x4 ToMatrix() const;
};

/// What a slot shows, and in which tint.
struct SkeletonSlotPose {
    static constexpr int kNoAttachment = -1;

    Color color = Color::kWhite;
    /// The number that was given to an attachment name; the skin decides what the name stands for.
    int attachment = kNoAttachment;
};

/// Everything about a skeleton that an animation can change.
struct SkeletonPose {
    std::vector<SkeletonBonePose> bones;
    std::vector<SkeletonSlotPose> slots;

    /// Moves toward another pose of the same skeleton. Attachments cannot blend, so they change halfway.
    void BlendToward(const SkeletonPose& target, float weight);
};

/// Triangles that follow bones: a piece of the atlas, or an area to which later slots are clipped.
struct SkeletonAttachment {
    /// One bone's share in one vertex.
    struct Influence {
        int vertex = 0;
        int bone = 0;
        /// The vertex as the bone sees it.
        Vector2 position;
        float weight = 1.0f;
    };

    int vertexCount = 0;
    std::vector<Influence> influences;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    /// Set for a clipping area: the last slot that it clips.
    std::optional<int> lastClippedSlot;
};

/// A look: for each slot, the attachment that a name stands for.
struct SkeletonSkin {
    struct Entry {
        int name = 0;
        SkeletonAttachment attachment;
    };

    std::string name;
    std::vector<std::vector<Entry>> slots;

    const SkeletonAttachment* Find(int slot, int attachmentName) const;
};

/// Keyed changes of bones and slots. Bone values are relative to the rest pose; slot values replace it.
struct SkeletonAnimation {
    /// How a value goes from one key to the next.
    enum class Ease { Linear, Step, Smooth };

    template <class Value>
    struct Key {
        float time = 0.0f;
        Value value{};
        Ease ease = Ease::Linear;
    };

    struct BoneKeys {
        int bone = 0;
        std::vector<Key<Vector2>> position;
        std::vector<Key<float>> rotation;
        std::vector<Key<Vector2>> scale;
    };

    struct SlotKeys {
        int slot = 0;
        std::vector<Key<Color>> color;
        std::vector<Key<int>> attachment;
    };

    std::string name;
    float duration = 0.0f;
    std::vector<BoneKeys> bones;
    std::vector<SlotKeys> slots;

    /// Changes a rest pose into the pose at the given time. A value is left alone before its first key.
    void Sample(float time, SkeletonPose& pose) const;
};

/// The unchanging description of a 2D figure, shared by all skeletons that show it.
struct SkeletonData {
    static constexpr int kNoParent = -1;
    static constexpr std::string_view kDefaultSkin = "default";

    /// Parents come before their children.
    std::vector<int> boneParents;
    /// Slots are drawn in order, the first at the back.
    std::vector<int> slotBones;
    SkeletonPose restPose;
    std::vector<SkeletonSkin> skins;
    std::vector<SkeletonAnimation> animations;
    /// How long one animation takes to mix into the next.
    float mixSeconds = 0.0f;

    /// Reads a skeleton and the layout of its atlas. Gives nothing, and the cause in `error`, when either is faulty.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view skeletonJson, std::string_view atlasJson,
                                                     std::string& error);

    const SkeletonSkin* FindSkin(std::string_view name) const;
    const SkeletonAnimation* FindAnimation(std::string_view name) const;

    /// Fills `matrices` with each bone's place in a space where the skeleton itself lies at `root`.
    void PlaceBones(const SkeletonPose& pose, const Matrix4x4& root, std::vector<Matrix4x4>& matrices) const;
};

}  // namespace Vellum
