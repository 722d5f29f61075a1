/*
 * Finds a skeleton's bones by path and names the fields under which their rest poses are stored.
 */
#include "engine/animation/clips/avatar.h"

#include <algorithm>

#include "engine/scene/field_archive.h"

namespace Vellum {

void Fields(FieldArchive& archive, BonePose& pose) {
    archive.Value("localPosition", pose.position);
    archive.Value("localRotation", pose.rotation);
    archive.Value("localScale", pose.scale);
}

void Fields(FieldArchive& archive, AvatarBone& bone) {
    archive.Value("path", bone.path);
    // Puts the pose's fields beside the path, not in a nested value.
    Fields(archive, bone.restPose);
}

// The first of several equal paths wins. The pointer leads into bones, so it lasts only until that
// vector changes.
const AvatarBone* Avatar::FindBone(std::string_view path) const {
    const auto found = std::ranges::find(bones, path, &AvatarBone::path);
    return found == bones.end() ? nullptr : &*found;
}

void Avatar::Fields(FieldArchive& archive) {
    archive.Value("bones", bones);
}

}  // namespace Vellum
