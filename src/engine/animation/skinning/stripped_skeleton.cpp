/*
 * Takes the plain bones of a tree out of the scene and keeps their poses in a flat list, then
 * builds the objects again on request. Strip records the tree depth-first, points the skinned
 * renderers at the skeleton, and only then destroys objects. In between, animation edits the local
 * poses and calls FinishPose, which moves the lifted objects, while skinning asks GetLocalToWorld
 * for the stripped ones. Both rest on matrices that lead from each bone to its anchor and are
 * worked out again only when marked stale.
 */
#include "engine/animation/skinning/stripped_skeleton.h"

#include <algorithm>
#include <unordered_map>

#include "engine/animation/animator/animator.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Vellum {
namespace {

// A bare name exposes every bone that bears it, wherever it lies: "Hand" keeps both "Left/Hand"
// and "Right/Hand", while "Left/Hand" keeps only the first.
bool IsExposed(const StrippedBone& bone, std::span<const std::string> exposed) {
    return std::ranges::any_of(exposed,
                               [&](const std::string& name) { return name == bone.name || name == bone.path; });
}

/// False once somebody has destroyed the lifted object or taken it elsewhere.
bool IsStillLifted(const StrippedBone& bone) {
    return bone.isLifted && bone.object && bone.object->GetParent() == bone.anchor;
}

}  // namespace

// Restoring first means that Record sees the real objects again, and that two skeletons never sit
// on one root.
void StrippedSkeleton::Strip(GameObject& root, std::span<const std::string> exposed) {
    Restore(root);
    StrippedSkeleton& skeleton = *root.AddComponent<StrippedSkeleton>();
    const Handle<Animator> animator = root.GetComponent<Animator>();
    skeleton.Record(*root.GetTransform(), -1, animator ? animator->GetAvatar().Get() : nullptr, exposed);
    skeleton.RemoveObjects();
}

void StrippedSkeleton::Restore(GameObject& root) {
    if (const Handle<StrippedSkeleton> skeleton = root.GetComponent<StrippedSkeleton>()) {
        // The renderers must have their objects back before the skeleton that they refer to is
        // destroyed.
        skeleton->RemakeObjects();
        DestroyImmediate(skeleton);
    }
}

// Adds a bone before it descends, so parents precede children in the list, which RemakeObjects and
// RefreshMatrices rely on. The parent is passed as an index because push_back may move the
// elements.
void StrippedSkeleton::Record(Transform& parentObject, int parent, const Avatar* avatar,
                              std::span<const std::string> exposed) {
    int siblingIndex = 0;
    for (Transform* child = parentObject.GetFirstChild(); child; child = child->GetNextSibling()) {
        const GameObject& object = child->GetOwner();
        StrippedBone bone{.path = parent < 0 ? object.GetName() : bones[parent].path + "/" + object.GetName(),
                          .name = object.GetName(),
                          .parent = parent,
                          .siblingIndex = siblingIndex++,
                          .layer = object.GetLayer(),
                          .tag = object.GetTag(),
                          .pose = BonePose::Of(*child),
                          .object = child};
        const bool isPlain = object.GetComponentList().size() == 1 && !object.GetRectTransform();
        // An object that is no bone is recorded but not entered, so whatever hangs beneath it
        // stays attached to it.
        const bool isBone = avatar ? avatar->FindBone(bone.path) != nullptr : isPlain;
        const bool hasLostParent = parent >= 0 && bones[parent].isStripped;
        bone.isStripped = isBone && isPlain && object.IsActiveSelf() && !IsExposed(bone, exposed);
        bone.isLifted = hasLostParent && !bone.isStripped;
        // With Hips and Spine stripped beneath the root and Hand exposed beneath Spine, all three
        // get the root as their anchor, and Hand is lifted to it.
        bone.anchor = hasLostParent ? bones[parent].anchor : &parentObject;
        bones.push_back(std::move(bone));
        if (isBone) {
            Record(*child, CountOf(bones) - 1, avatar, exposed);
        }
    }
}

// The order matters: renderers are switched over while the handles still identify the objects, and
// lifted objects move out before their old ancestors are destroyed.
void StrippedSkeleton::RemoveObjects() {
    std::unordered_map<Handle<Transform>, int> indexOfObject;
    for (int index = 0; index < CountOf(bones); ++index) {
        if (bones[index].isStripped) {
            indexOfObject.emplace(bones[index].object, index);
        }
    }
    SkinnedMeshRenderer::ForEachBone([&](SkinnedMeshRenderer::Bone& bone) {
        if (const auto found = indexOfObject.find(bone.object); found != indexOfObject.end()) {
            bone = {.skeleton = this, .index = found->second};
        }
    });
    for (const StrippedBone& bone : bones) {
        if (bone.isLifted && bone.object && bone.anchor) {
            bone.object->SetParent(bone.anchor);
        }
    }
    for (StrippedBone& bone : bones) {
        if (bone.isStripped && bone.object) {
            DestroyImmediate(bone.object->GetGameObject());
        }
    }
}

void StrippedSkeleton::RemakeObjects() {
    const Handle<StrippedSkeleton> self = this;
    const Handle<Transform> root = GetTransform();
    for (StrippedBone& bone : bones) {
        // Parents come first, so a stripped parent has its new object by now. If the parent is
        // gone, its stripped descendants are not remade either.
        const Handle<Transform> parent = bone.parent < 0 ? root : bones[bone.parent].object;
        if (bone.isStripped && parent) {
            const Handle<GameObject> object = GameObject::CreateTemplate(bone.name);
            object->SetLayer(bone.layer);
            object->SetTag(bone.tag);
            bone.object = object->GetTransform();
        } else if (!IsStillLifted(bone) || !parent) {
            continue;
        }
        // A lifted object has been wearing its pose relative to the anchor. The recorded pose is
        // relative to the old parent, so it is put on again and kept as the local one.
        bone.pose.PutOn(*bone.object);
        bone.object->SetParent(parent, false);
    }
    // Only now, when the lifted objects have left their anchors, are the old places free again.
    for (const StrippedBone& bone : bones) {
        if (bone.isStripped && bone.object) {
            // Ascending order makes each index right at once: with A and C kept and B and D
            // remade, the children A, C, B, D become A, B, C, D when B goes to 1, and D is then
            // already at 3.
            bone.object->SetSiblingIndex(bone.siblingIndex);
        }
    }
    SkinnedMeshRenderer::ForEachBone([&](SkinnedMeshRenderer::Bone& bone) {
        if (bone.skeleton == self) {
            bone = {.object = bones.at(bone.index).object};
        }
    });
}

int StrippedSkeleton::FindBone(std::string_view path) const {
    const auto found = std::ranges::find(bones, path, &StrippedBone::path);
    return found == bones.end() ? -1 : static_cast<int>(found - bones.begin());
}

void StrippedSkeleton::FinishPose() {
    areMatricesStale = true;
    for (size_t index = 0; index < bones.size(); ++index) {
        if (IsStillLifted(bones[index])) {
            // Only the first lifted bone causes any work here, as the call clears the stale mark.
            // Without lifted bones the matrices wait for GetLocalToWorld.
            RefreshMatrices();
            BonePose::Of(matrices[index]).PutOn(*bones[index].object);
        }
    }
}

void StrippedSkeleton::RefreshMatrices() {
    if (!std::exchange(areMatricesStale, false)) {
        return;
    }
    matrices.resize(bones.size());
    for (size_t index = 0; index < bones.size(); ++index) {
        const StrippedBone& bone = bones[index];
        const bool hasLostParent = bone.parent >= 0 && bones[bone.parent].isStripped;
        // A bone at height 0.5 on a stripped parent at height 1, both unrotated and unscaled, ends
        // at 1.5 above the anchor. Where the parent was kept, that parent is the anchor and the
        // bone's own pose is enough.
        matrices[index] = hasLostParent ? matrices[bone.parent] * bone.pose.ToMatrix() : bone.pose.ToMatrix();
    }
}

std::optional<Matrix4x4> StrippedSkeleton::GetLocalToWorld(int index) {
    const Transform* anchor = GetBone(index).anchor.Get();
    RefreshMatrices();
    // The anchor's matrix is read on every call, so a moving anchor carries its bones along
    // without a refresh.
    return anchor ? std::optional(anchor->GetLocalToWorldMatrix() * matrices[index]) : std::nullopt;
}

void Fields(FieldArchive& archive, StrippedBone& bone) {
    archive.Value("path", bone.path);
    archive.Value("name", bone.name);
    archive.Value("parent", bone.parent);
    archive.Value("siblingIndex", bone.siblingIndex);
    archive.Value("layer", bone.layer);
    archive.Value("tag", bone.tag);
    archive.Value("pose", bone.pose);
    archive.Value("isStripped", bone.isStripped);
    archive.Value("isLifted", bone.isLifted);
    archive.Value("object", bone.object);
    archive.Value("anchor", bone.anchor);
}

/// For cloning only: the class is not registered, so no content can hold one.
void StrippedSkeleton::Fields(FieldArchive& archive) {
    // The matrices are left out because a new skeleton starts with them marked stale and derives
    // them from the poses.
    archive.Value("bones", bones);
}

}  // namespace Vellum
