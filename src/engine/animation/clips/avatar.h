#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clips/bone_pose.h"
#include "engine/assets/asset.h"

namespace Vellum {

/// One bone of an avatar, by its path from the animator's object.
struct AvatarBone {
    std::string path;
    BonePose restPose;
};

void Fields(FieldArchive& archive, BonePose& pose);
void Fields(FieldArchive& archive, AvatarBone& bone);

/// Says which objects of a tree are its skeleton, and how they lie when no clip moves them.
class Avatar : public Asset {
    VELLUM_CLASS(Avatar, Asset)
public:
    /// Null when the skeleton has no such bone.
    const AvatarBone* FindBone(std::string_view path) const;

    std::vector<AvatarBone> bones;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Vellum
