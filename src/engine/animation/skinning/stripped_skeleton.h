#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clips/bone_pose.h"
#include "engine/scene/component.h"

namespace Vellum {

class Avatar;

/// One object of a tree as it was before the tree was stripped.
struct StrippedBone {
    std::string path;
    std::string name;
    /// -1 for a child of the root. Parents come before their children.
    int parent = -1;
    int siblingIndex = 0;
    int layer = 0;
    std::string tag;
    BonePose pose;

    bool isStripped = false;
    /// It was kept but its parent was not, so it has been moved up and the skeleton places it.
    bool isLifted = false;
    /// Empty while it is stripped.
    Handle<Transform> object;
    /// Its nearest ancestor that is still an object.
    Handle<Transform> anchor;

    bool IsPosedBySkeleton() const { return isStripped || isLifted; }
};

/// Holds the pose of bones whose objects have been taken out of the scene, which saves their memory and their upkeep.
/// It sits on the tree's root between Strip and Restore; animation and skinning go on through it.
class StrippedSkeleton : public Component {
    VELLUM_CLASS(StrippedSkeleton, Component)
public:
    /// Destroys the bones beneath the root: the active objects without components that its animator's avatar lists, or
    /// without an avatar those that lie beneath no object with components. Those with an exposed name or path stay,
    /// and follow the pose as children of their nearest ancestor that stays. A stripped tree is restored first.
    static void Strip(GameObject& root, std::span<const std::string> exposed);

    /// Makes the bones anew, in their present pose, and hands them to the skinned renderers that used them.
    static void Restore(GameObject& root);

    /// -1 when there was no such object.
    int FindBone(std::string_view path) const;
    const StrippedBone& GetBone(int index) const { return bones.at(index); }

    /// Of a bone that is stripped or lifted. FinishPose follows the changes.
    BonePose& EditPose(int index) { return bones[index].pose; }
    void FinishPose();

    /// Of a stripped bone. Nothing when its anchor has been destroyed.
    std::optional<Matrix4x4> GetLocalToWorld(int index);

protected:
    void Fields(FieldArchive& archive) override;

private:
    void Record(Transform& parentObject, int parent, const Avatar* avatar, std::span<const std::string> exposed);
    void RemoveObjects();
    void RemakeObjects();
    void RefreshMatrices();

    std::vector<StrippedBone> bones;
    /// From each bone to its anchor.
    std::vector<Matrix4x4> matrices;
    bool areMatricesStale = true;
};

}  // namespace Vellum
