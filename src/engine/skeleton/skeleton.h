#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace Vellum {

struct SkeletonFlip {
    bool flipX = false;
    bool flipY = false;
};

/// One 2D figure in one pose. It starts in the rest pose, with the default skin.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> skeletonData, SkeletonFlip flip = {});

    const SkeletonData& GetData() const { return *data; }

    /// What the skin lacks comes from the default skin. An unknown name is logged and changes nothing.
    void SetSkin(std::string_view name);

    /// What the slot shows now, or null.
    const SkeletonAttachment* GetAttachment(int slot) const;

    /// Advances the skeleton's own clock.
    void Update(float deltaTime) { time += deltaTime; }
    float GetTime() const { return time; }

    /// Places the bones after the pose has changed.
    void UpdateWorldTransform();

    /// Where the attachment's vertices lie, with the bones as they were last placed.
    void ComputeVertices(const SkeletonAttachment& attachment, std::vector<Vector2>& vertices) const;

    /// Only the values may be changed, not the numbers of bones and slots.
    SkeletonPose pose;
    /// Tints every slot.
    Color color = Color::kWhite;

private:
    std::shared_ptr<const SkeletonData> data;
    const SkeletonSkin* defaultSkin = nullptr;
    const SkeletonSkin* skin = nullptr;
    Matrix4x4 mirror;
    std::vector<Matrix4x4> boneMatrices;
    float time = 0.0f;
};

}  // namespace Vellum
