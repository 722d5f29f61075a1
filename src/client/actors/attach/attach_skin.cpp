/*
 * Swaps the bones of an attached object's skinned meshes for the actor's bones of the same names.
 * Awake fills `boneDict` from `rootBone` down, and everything that binds reads that map, so a
 * skeleton changed later needs ResetBoneDict before the next AttachMesh. AttachSkinObject sits on
 * the attached object and holds the bones its meshes had at its own Awake, which ClearMeshes puts
 * back.
 */
#include "client/actors/attach/attach_skin.h"

#include "base/log.h"

#include "client/actors/motion/rotation.h"
#include "client/assets/attach/game_object_attach.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

// A null object only empties `attachObj`, after which SetRootBone and ResetRootBone do nothing. An
// object attached earlier keeps its binding until ClearMeshes is called on it.
void AttachSkin::AttachMesh(const Handle<GameObject>& object) {
    attachObj = object;
    if (attachObj) {
        Attach(*attachObj);
    }
}

void AttachSkin::ClearMeshes(const Handle<GameObject>& object) {
    if (const Handle<AttachSkinObject> remembered = object ? object->GetComponent<AttachSkinObject>() : nullptr) {
        remembered->ResetBone();
    }
}

void AttachSkin::SetRootBone(const Handle<Transform>& bone) {
    GiveRootBone(bone);
}

void AttachSkin::ResetRootBone() {
    GiveRootBone(rootBone);
}

void AttachSkin::ResetBoneDict() {
    boneDict.clear();
    if (!rootBone) {
        return;
    }
    std::vector<Transform*> pending{rootBone.Get()};
    while (!pending.empty()) {
        Transform* bone = pending.back();
        pending.pop_back();
        if (!boneDict.try_emplace(bone->GetName(), bone).second) {
            continue;
        }
        // Pushed last to first, so that the children are visited in their order.
        for (int index = bone->GetChildCount(); index-- > 0;) {
            // With children A and B, B is pushed before A, so A is popped first and its whole
            // subtree is entered before B.
            pending.push_back(bone->GetChild(index).Get());
        }
    }
}

void AttachSkin::Awake() {
    // The default has to be in place before the map is built, because ResetBoneDict leaves the map
    // empty without a root.
    if (!rootBone) {
        rootBone = GetTransform();
    }
    ResetBoneDict();
}

void AttachSkin::OnEnable() {
    if (!isCG) {
        return;
    }
    if (!weapon && attachPrefab) {
        weapon = Object::Instantiate(attachPrefab);
    }
    AttachMesh(weapon);
}

void AttachSkin::Fields(FieldArchive& archive) {
    archive.Value("rootBone", rootBone);
    archive.Value("headBone", headBone);
    archive.Value("isCG", isCG);
    archive.Value("attachPrefab", attachPrefab);
    archive.Value("attachRootBone", attachRootBone);
}

void AttachSkin::Attach(GameObject& object) {
    for (const Handle<SkinnedMeshRenderer>& mesh : object.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        Rebind(*mesh);
    }
    // A point follows the actor's bone that bears the name of the point's own parent, so a point
    // under "Hand" in the object gets the actor's "Hand" as target.
    for (const Handle<GameObjectAttach>& point : object.GetComponentsInChildren<GameObjectAttach>()) {
        const Handle<Transform> parent = point->GetTransform()->GetParent();
        const std::string parentName = parent ? parent->GetName() : std::string();
        const auto bone = boneDict.find(parentName);
        if (bone == boneDict.end()) {
            // The rest of the object's points stay untied.
            Log::Error("Error bone name: {0}", parentName);
            return;
        }
        // An existing follower is reused, so attaching the same object again only changes its
        // target.
        Handle<AttachTransform> follow = point->GetGameObject()->GetComponent<AttachTransform>();
        if (!follow) {
            follow = point->GetGameObject()->AddComponent<AttachTransform>();
        }
        follow->target = bone->second;
    }
}

void AttachSkin::Rebind(SkinnedMeshRenderer& mesh) const {
    const std::vector<Handle<Transform>> ownBones = mesh.GetBones();
    // Skin weights refer to bones by index, so the new list keeps the length and order of the old
    // one, and a bone that isn't found leaves a null in its slot.
    std::vector<Handle<Transform>> bones(ownBones.size());
    for (size_t index = 0; index < ownBones.size(); ++index) {
        if (!ownBones[index]) {
            Log::Warning("The skinned mesh missing a bone at index: {0}", index);
            continue;
        }
        const std::string& name = ownBones[index]->GetName();
        if (const auto bone = boneDict.find(name); bone != boneDict.end()) {
            bones[index] = bone->second;
        } else {
            Log::Error("Can not find the bone: {0}", name);
        }
    }
    mesh.SetBones(bones);
    if (isCG && attachRootBone) {
        mesh.SetRootBone(attachRootBone);
    } else {
        mesh.SetRootBone(headBone ? headBone : rootBone);
    }
}

void AttachSkin::GiveRootBone(const Handle<Transform>& bone) const {
    if (!attachObj) {
        return;
    }
    for (const Handle<SkinnedMeshRenderer>& mesh : attachObj->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        mesh->SetRootBone(bone);
    }
}

void AttachSkin::DestroyWeapon() {
    if (weapon) {
        // The member is emptied as the object is handed over, so OnDestroy after OnDisable finds
        // nothing left to destroy.
        Object::Destroy(std::exchange(weapon, {}));
    }
}

void AttachSkinObject::ResetBone() const {
    for (const Bone& bone : boneList) {
        if (bone.mesh) {
            bone.mesh->SetBones(bone.bones);
            bone.mesh->SetRootBone(bone.rootBone);
        }
    }
}

void AttachSkinObject::Awake() {
    // A second run would record bones that Rebind may have replaced by then, and ResetBone would
    // restore the wrong ones.
    if (std::exchange(isBoneListMade, true)) {
        return;
    }
    for (const Handle<SkinnedMeshRenderer>& mesh : GetGameObject()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        boneList.push_back({.mesh = mesh, .bones = mesh->GetBones(), .rootBone = mesh->GetRootBone()});
    }
}

}  // namespace Lightfoot
