/*
 * Poses one figure from shared skeleton data: UpdateWorldTransform turns the pose into bone
 * matrices, which ComputeVertices then uses, so a changed pose has no effect on vertices until the
 * bones are placed again.
 */
#include "engine/skeleton/skeleton.h"

#include "base/log.h"

namespace Vellum {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> skeletonData, SkeletonFlip flip)
    : data(std::move(skeletonData)),
      mirror(Matrix4x4::Scale({flip.flipX ? -1.0f : 1.0f, flip.flipY ? -1.0f : 1.0f, 1.0f})) {
    Require(data != nullptr, "A skeleton needs skeleton data");
    defaultSkin = data->FindSkin(SkeletonData::kDefaultSkin);
    pose = data->restPose;
    UpdateWorldTransform();
}

void Skeleton::SetSkin(std::string_view name) {
    if (const SkeletonSkin* found = data->FindSkin(name)) {
        // The skin belongs to `data`, whose shared ownership keeps this pointer valid.
        skin = found;
    } else {
        Log::Error("The skeleton has no skin '{0}'", name);
    }
}

const SkeletonAttachment* Skeleton::GetAttachment(int slot) const {
    const int name = pose.slots.at(slot).attachment;
    // `skin` is null until SetSkin succeeds, and the default skin may be missing too, hence the
    // null test.
    for (const SkeletonSkin* candidate : {skin, defaultSkin}) {
        if (const SkeletonAttachment* attachment = candidate ? candidate->Find(slot, name) : nullptr) {
            return attachment;
        }
    }
    return nullptr;
}

void Skeleton::UpdateWorldTransform() {
    data->PlaceBones(pose, mirror, boneMatrices);
}

void Skeleton::ComputeVertices(const SkeletonAttachment& attachment, std::vector<Vector2>& vertices) const {
    // Zeroed because influences add up: weights 0.75 and 0.25 on x positions 10 and 20 give 12.5.
    vertices.assign(attachment.vertexCount, Vector2::kZero);
    for (const SkeletonAttachment::Influence& influence : attachment.influences) {
        const Vector3 placed = boneMatrices[influence.bone].MultiplyPoint3x4(ToVector3(influence.position));
        vertices[influence.vertex] += placed.XY() * influence.weight;
    }
}

}  // namespace Vellum
