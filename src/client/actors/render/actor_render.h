#pragma once

#include "client/actors/render/actor_render_base.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

class ActorAnimController;
class GameObjectAttach;
class MaterialAttach;
class MeshAttach;

/// The actor render of an engine template: see ActorRenderBase. The template gives the render list, the nodes and
/// the two attachments.
class ActorRender final : public Behaviour, public ActorRenderBase {
    VELLUM_CLASS(ActorRender, Behaviour)
public:
    Handle<GameObject> GetGameObject() const override { return Behaviour::GetGameObject(); }

    /// The bone names of the first skinned mesh renderer in the actor, in bone order; built at the first call.
    const std::vector<std::string>& TryGetBonesNameList();

    /// The effect attachments under the actor, active ones only, gathered at the first call.
    const std::vector<Handle<GameObjectAttach>>& GetAllAttachEffects();

    void GetAttach(Handle<MeshAttach>& mesh, Handle<MaterialAttach>& material) const;
    using ActorRenderBase::GetAttach;

    /// The controller of the same object, looked up when the stored one is missing.
    Handle<ActorAnimController> GetActorAnimControllerComponent();

    Handle<MaterialAttach> materialAttach;
    Handle<MeshAttach> meshAttach;

private:
    void Awake() override { OnCreated(/*takeMaterialsById=*/IsAssetBundleMode()); }
    void OnEnable() override { OnEnabled(); }
    void OnDisable() override { OnDisabled(); }
    void Update() override { OnFrame(); }
    void OnDestroy() override { OnDestroyed(); }
    void Fields(FieldArchive& archive) override;

    static bool IsAssetBundleMode();

    MaterialAttachBase* FindMaterialAttach() override;
    MeshAttachBase* FindMeshAttach() override;
    IMaterialAttach* FindMaterialAttachInterface() override;
    bool IsMeshCanRendering() override;
    ActorAnimControllerBase* FindAnimController() override;
    std::shared_ptr<IActorRenderEffect> MakeEffect(ActoRenderEffectType type) override;
    void EnablePostKeyword(const Handle<Material>& material, std::string_view keyword) override;
    void DisablePostKeyword(const Handle<Material>& material, std::string_view keyword) override;
    void SetAttachEffectsOptimize(bool isDisable, int effectQualityLevel) override;

    std::optional<std::vector<Handle<GameObjectAttach>>> allAttachEffects;
    std::optional<std::vector<std::string>> bonesNameList;
    Handle<ActorAnimController> m_actorAnimController;
};

}  // namespace Lightfoot
