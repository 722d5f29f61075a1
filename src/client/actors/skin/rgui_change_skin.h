#pragma once

#include <vector>

#include "client/actors/skin/skin_parts.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIActorRender;

struct RGUIChangeSkinItem {
    /// Ids of the content string pool.
    std::vector<int32_t> exposedTransformStrIds;
    /// Link ids of the actor's bones in bone-index order.
    std::vector<uint16_t> bonesID;
};

void Fields(RGUIArchive& archive, RGUIChangeSkinItem& item);

/// Changes the fashion parts of an actor of a node tree, as its engine twin does, but binds a part's bones by their
/// indices into the actor's bone table. Three-part queues and creation with a requester are not its business.
class RGUIChangeSkin final : public RGUICom, public SkinChangeLogic {
public:
    void GetInspectorInfo(std::vector<int32_t>& exposed, std::vector<Handle<Transform>>& bones) const {
        exposed = exposedTransformStrIds;
        bones = allBones;
    }

    void Release() override { ReturnBones(); }
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override { UpdateBones(); }

    void ChangeBody(RGUIActorRender* newPartAR, int resId) { ChangePart(SkinType::Body, newPartAR, resId); }
    void ChangeFace(RGUIActorRender* newPartAR, int resId) { ChangePart(SkinType::Face, newPartAR, resId); }
    void ChangeHair(RGUIActorRender* newPartAR, int resId) { ChangePart(SkinType::Hair, newPartAR, resId); }
    void Change(const Handle<SkinnedMeshRenderer>& oldRenderer, RGUIActorRender* newPartAR, SkinType type);

    static void ClearBoneArray() { useBonesPool.Clear(); }

    std::vector<uint16_t> bonesID;
    /// The actor's bones by index, from the pool: 100 entries for up to 100 bones.
    std::vector<Handle<Transform>> allBones;

private:
    Handle<GameObject> GetActorObject() const override { return GetGameObject(); }
    void ChangePart(SkinType type, RGUIActorRender* newPartAR, int resId);
    RGUIActorRender* GetActorRender() const;
    void ReturnBones();

    /// Bone arrays for the part changes of this kind of actor, kept for the whole run.
    static inline BoneArrayPool useBonesPool;
};

}  // namespace Lightfoot
