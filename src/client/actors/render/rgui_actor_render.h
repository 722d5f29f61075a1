#pragma once

#include "client/actors/render/actor_render_base.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIActorAnimController;
class RGUIGameObjecAttach;
class RGUIMaterialAttach;
class RGUIMeshAttach;

struct ActorRenderItem {
    struct RendererItem {
        uint16_t rendererLinkId = 0;
        uint16_t pbrMaterialId = 0;
        uint16_t uiMaterialId = 0;
    };

    uint16_t meshAttachLinkId = 0;
    uint16_t materialAttachLinkId = 0;
    std::vector<uint16_t> nodeArrayLinkIds;
    std::vector<RendererItem> rendererItems;
    /// The bones by index, for the skin change.
    std::vector<uint16_t> bonesID;
};

void Fields(RGUIArchive& archive, ActorRenderItem::RendererItem& item);
void Fields(RGUIArchive& archive, ActorRenderItem& item);

/// The actor render of an RGUI template: see ActorRenderBase. It takes its materials by id in every run mode, makes
/// its effects through the bridge, and reports no toon edge while a dissolve plays.
class RGUIActorRender final : public RGUICom, public ActorRenderBase {
public:
    Handle<GameObject> GetGameObject() const override { return RGUICom::GetGameObject(); }
    bool IsUseToonEdge() const override;

    /// The inspector's view.
    void GetInspectorInfo(const RenderList*& renderListOut, const std::vector<Handle<GameObject>>*& nodes) const {
        renderListOut = &renderList;
        nodes = &nodeArray;
    }

    const std::vector<uint16_t>& GetBonesID() const { return bonesID; }
    RGUIMaterialAttach* GetMaterialAttach() const { return materialAttach; }
    RGUIMeshAttach* GetMeshAttach() const { return meshAttach; }

    /// The renderer link id of each item of the render list.
    std::vector<int> renderLinkList;

    void Release() override;
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override { OnCreated(/*takeMaterialsById=*/true); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override { OnFrame(); }

private:
    MaterialAttachBase* FindMaterialAttach() override;
    MeshAttachBase* FindMeshAttach() override;
    IMaterialAttach* FindMaterialAttachInterface() override;
    bool IsMeshCanRendering() override;
    ActorAnimControllerBase* FindAnimController() override;
    std::shared_ptr<IActorRenderEffect> MakeEffect(ActoRenderEffectType type) override;
    void EnablePostKeyword(const Handle<Material>& material, std::string_view keyword) override;
    void DisablePostKeyword(const Handle<Material>& material, std::string_view keyword) override;
    void SetAttachEffectsOptimize(bool isDisable, int effectQualityLevel) override;

    uint16_t meshAttachLinkId = 0;
    uint16_t materialAttachLinkId = 0;
    std::vector<uint16_t> nodeArrayLinkIds;
    std::vector<uint16_t> bonesID;
    RGUIMaterialAttach* materialAttach = nullptr;
    RGUIMeshAttach* meshAttach = nullptr;
    RGUIActorAnimController* m_actorAnimController = nullptr;
    /// Gathered on the first switch and kept for this use; a node destroyed under the actor ends its entry.
    std::optional<std::vector<Ref<RGUIGameObjecAttach>>> allAttachEffects;
    bool isDestroyed = false;
};

}  // namespace Lightfoot
