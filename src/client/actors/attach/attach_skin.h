#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/behaviour.h"

namespace Vellum {
class SkinnedMeshRenderer;
}

namespace Lightfoot {

/// Dresses an actor with skinned parts, such as a weapon or a cloak: it keeps the actor's bones by name, binds the
/// skinned meshes of an attached object to them, and ties the object's attach points to the same bones.
class AttachSkin final : public Behaviour {
    VELLUM_CLASS(AttachSkin, Behaviour)
public:
    /// Makes `attachObj` the attached object and binds it.
    void AttachMesh(const Handle<GameObject>& attachObj);

    /// Gives the object's skinned meshes their own bones back, as they were remembered.
    static void ClearMeshes(const Handle<GameObject>& attachObj);

    // The root bone of the attached object's skinned meshes.
    void SetRootBone(const Handle<Transform>& bone);
    void ResetRootBone();

    /// Where bone names are looked up. The first bone of a name met depth first wins, and what lies under a later
    /// one of the same name is left out.
    void ResetBoneDict();

    /// The actor's own transform unless the template names another.
    Handle<Transform> rootBone;
    Handle<Transform> headBone;

    /// In a cutscene the behaviour brings its own weapon, made from this template while it is enabled, with a root
    /// bone of its own.
    bool isCG = false;
    Handle<GameObject> attachPrefab;
    Handle<Transform> attachRootBone;

    std::unordered_map<std::string, Handle<Transform>> boneDict;
    Handle<GameObject> weapon;
    Handle<GameObject> attachObj;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { DestroyWeapon(); }
    void OnDestroy() override { DestroyWeapon(); }
    void Fields(FieldArchive& archive) override;

    void Attach(GameObject& object);
    void Rebind(SkinnedMeshRenderer& mesh) const;
    void GiveRootBone(const Handle<Transform>& bone) const;
    void DestroyWeapon();
};

/// Remembers the bones of an attachable object's skinned meshes, so that they can be put back once it is taken off.
class AttachSkinObject final : public Behaviour {
    VELLUM_CLASS(AttachSkinObject, Behaviour)
public:
    struct Bone {
        Handle<SkinnedMeshRenderer> mesh;
        std::vector<Handle<Transform>> bones;
        Handle<Transform> rootBone;
    };

    void ResetBone() const;

    std::vector<Bone> boneList;

private:
    void Awake() override;

    bool isBoneListMade = false;
};

}  // namespace Lightfoot
