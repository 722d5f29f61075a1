#pragma once

#include "engine/math/matrix.h"

namespace Vellum {

/// Where a bone lies in its parent.
struct BonePose {
    Vector3 position;
    Quaternion rotation = Quaternion::kIdentity;
    Vector3 scale = Vector3::kOne;

    Matrix4x4 ToMatrix() const { return Matrix4x4::TRS(position, rotation, scale); }
};

}  // namespace Vellum
