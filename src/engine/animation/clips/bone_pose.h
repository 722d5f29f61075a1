/*
 * Holds a bone's position, rotation and scale, and converts them from and to a transform or a
 * matrix.
 */
#pragma once

#include "engine/scene/transform.h"

namespace Vellum {

/// Where a bone lies in its parent.
struct BonePose {
    Vector3 position;
    // Rotation and scale start at their neutral values, so a default pose neither turns nor
    // resizes the bone.
    Quaternion rotation = Quaternion::kIdentity;
    Vector3 scale = Vector3::kOne;

    static BonePose Of(const Transform& object) {
        return {object.GetLocalPosition(), object.GetLocalRotation(), object.GetLocalScale()};
    }

    /// Skew is dropped.
    static BonePose Of(const Matrix4x4& matrix) {
        return {matrix.GetPosition(), matrix.GetRotation(), matrix.GetLossyScale()};
    }

    void PutOn(Transform& object) const { object.SetLocalPose(position, rotation, scale); }
    Matrix4x4 ToMatrix() const { return Matrix4x4::TRS(position, rotation, scale); }
};

}  // namespace Vellum
