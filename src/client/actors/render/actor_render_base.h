#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/actors/render/actor_render_effects.h"
#include "client/scene/quality/webgl_actors.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"

namespace Vellum {
class MeshRenderer;
}

namespace Lightfoot {

class ActorAnimControllerBase;
class MaterialAttachBase;
class MeshAttachBase;

/// Material qualities: which of its two materials each renderer of an actor draws with.
inline constexpr int MATERIAL_QUALITY_PBR = 0;
inline constexpr int MATERIAL_QUALITY_UI = 1;
inline constexpr int MATERIAL_QUALITY_HIGH = 2;
inline constexpr int MATERIAL_QUALITY_LOW = 3;

/// How an actor is drawn, for both toolkits: the render list with its two materials per renderer, shadows, the toon
/// edge, post effects, a swapped main texture, an occlusion material, the levels of detail and the timed effects. It
/// keeps every renderer hidden while the actor's meshes or textures load, and while the animation controller asks.
///
/// The engine behaviour and the RGUI component derive from it, give it their attachments, controller and effects, and
/// call the On... steps from their life cycles. Every setter returns at once when the value does not change. Main
/// thread only.
class ActorRenderBase : public IActorRender {
public:
    // Bits of the renderers' rendering layer mask.
    static constexpr uint32_t kShadowLayerBit = 0x4;
    static constexpr uint32_t kToonEdgeLayerBit = 0x200;

    /// Back to neutral, for reuse of the actor.
    void Clear();

    // Gathered from the render list at the first call and kept; a missing renderer stays missing in the first.
    std::vector<Handle<Renderer>> GetRenderers() override;
    std::vector<Handle<MeshRenderer>> GetMeshRenderers();
    std::vector<Handle<SkinnedMeshRenderer>> GetSkinnedMeshRenderers() override;

    /// Only one at a time; a second is ignored until the first is removed.
    void AddOcclusion(const Handle<Material>& material);
    void RemoveOcclusion();

    void SetIsUseLODCulling(bool useCulling, int lodLevelBias);
    void SetUseMeshLODLevel(int meshLodLevel) override;
    /// Counts from the next material choice.
    void SetUseMaterialLODLevel(int materialLodLevel) override;

    /// 0 to 3 choose the materials; any other value is only stored.
    void SetMaterialQuality(int materialQuality);
    int GetMaterialQuality() const { return materialQuality; }

    /// Type 1 is grey, 2 multi-colour; others switch both off. An effect replaces all the others that show.
    void SetPostEffect(bool isEnable, int postEffectType, const Vector4& postEffectParam);
    void SetIsGray(bool value);
    void SetIsMultiColor(bool value, const Color& color);
    void SetIsCastShadow(bool value);
    void SetIsToonEdge(bool value);
    void SetSkinQuality(SkinQuality quality);

    // Handed to the animation controller, when the actor has one.
    void SetAnimatorIsInUI(bool value);
    void SetAnimatorIsAlwaysAnimate(bool value);
    void SetIsMainRole(bool value);

    void SetIsDisableAllAttachEffects(bool isDisableAllAttachEffect, int effectQualityLevel);

    /// The readiness checks of the attachments, in asset-bundle mode.
    void UpdateAttachVisibility();

    /// Repeated swaps keep the texture from before the first, which the reset puts back.
    void SetMainTexture(const Handle<Texture>& texture);
    void ResetMainTexture();

    void StopAllRenderEffects();

    /// Restarts the dissolve from the beginning.
    void PlayDissolveEffect(const Handle<Texture>& texture);
    void PlayFadeEffect(bool isFadeIn, float time, IActorRenderEffect::Callback callback);
    /// Does nothing while a blink plays.
    void PlayBlinkEffect();

    /// The slot of that type, made on first use. Null for a type that has no effect.
    std::shared_ptr<IActorRenderEffect> GetRenderEffect(ActoRenderEffectType type);

    // Both run the material choice for the whole list, also when no item has the renderer. The first keeps the ids.
    void ChangeRenderMaterial(const Handle<Renderer>& renderer, const Handle<Material>& pbrMaterial,
                              const Handle<Material>& uiMaterial);
    void ChangeRenderMaterial(const Handle<Renderer>& renderer, int pbrMaterialId, int uiMaterialId);

    /// Calls back at once when the actor has no animation controller.
    void PreActiveAnimationClip(std::string_view clipNameStr, bool isForceRenderingOff, std::function<void()> callback);

    /// The node of that name; of two the first. The id is one of the strings that scripts handed in.
    Handle<GameObject> FindNode(std::string_view name);
    Handle<GameObject> FindNode(int nameStrId);

    /// Hides the renderers while a clip loads.
    void SetForceRenderingOffInAnim(bool value);

    /// The animation controller of the same object, or null.
    ActorAnimControllerBase* GetActorAnimController() { return FindAnimController(); }

    // The attachments of the same object, or null; a part change hands on the part's.
    MaterialAttachBase* GetMaterialAttach() { return FindMaterialAttach(); }
    MeshAttachBase* GetMeshAttach() { return FindMeshAttach(); }

    // IActorRender.
    void GetAttach(IMeshAttach*& meshAttach, IMaterialAttach*& materialAttach) override;
    Vector3 GetBoundExtents() override;
    bool IsUseToonEdge() const override { return isToonEdge; }

    bool IsCastShadow() const { return isCastShadow; }
    bool IsGray() const { return isGray; }
    bool IsMultiColor() const { return isMultiColor; }
    bool IsMainRole() const { return isMainRole; }
    int GetMeshLodLevel() const { return meshLodLevel; }

    /// The template's, or the record's: each renderer with its materials.
    RenderList renderList;

    /// The bones and mount points that FindNode looks up.
    std::vector<Handle<GameObject>> nodeArray;

protected:
    ActorRenderBase() = default;
    ~ActorRenderBase() = default;

    // What each toolkit gives. All may return null.
    virtual MaterialAttachBase* FindMaterialAttach() = 0;
    virtual MeshAttachBase* FindMeshAttach() = 0;
    virtual IMaterialAttach* FindMaterialAttachInterface() = 0;
    /// Asked only while FindMeshAttach gives one.
    virtual bool IsMeshCanRendering() = 0;
    virtual ActorAnimControllerBase* FindAnimController() = 0;
    virtual std::shared_ptr<IActorRenderEffect> MakeEffect(ActoRenderEffectType type) = 0;
    virtual void EnablePostKeyword(const Handle<Material>& material, std::string_view keyword) = 0;
    virtual void DisablePostKeyword(const Handle<Material>& material, std::string_view keyword) = 0;
    /// Hands the two values to the effect attachments under the actor, gathered at the first call. A toolkit whose
    /// templates carry none has nobody to hand them to.
    virtual void SetAttachEffectsOptimize(bool /*isDisable*/, int /*effectQualityLevel*/) {}

    // The life cycle, which each toolkit maps.

    /// `takeMaterialsById` takes the shared materials by id and registers the renderers.
    void OnCreated(bool takeMaterialsById);
    void OnEnabled();
    void OnDisabled() { WebGLActors::OnDisable(*this); }
    void OnFrame();
    void OnDestroyed();

    /// The dissolve last played, or null.
    std::shared_ptr<IActorRenderEffect> dissolveEffect;

private:
    void UpdateSharedMaterial();
    /// Applies and stores, whatever was stored before.
    void ApplyPostEffect(bool isEnable, int postEffectType, const Vector4& postEffectParam);
    void SetReason(int reason, bool isForceRenderingOff);
    void SetLayerBit(uint32_t bit, bool value);
    void RearmAfterMaterialChange();

    std::vector<Handle<Material>> orignalMaterialSet;
    int materialQuality = -1;
    bool isCastShadow = false;
    bool isToonEdge = false;
    bool isDisableAllAttachEffect = false;
    int effectQualityLevel = -1;
    bool isGray = false;
    bool isMultiColor = false;
    Color multiColor = Color::kWhite;
    bool isChangeMainTex = false;
    /// Each renderer's main texture from before the first swap, in the order met.
    std::optional<std::vector<std::pair<Handle<Renderer>, Handle<Texture>>>> mainDir;
    std::vector<std::shared_ptr<IActorRenderEffect>> rendEffects;
    std::optional<std::vector<Handle<MeshRenderer>>> meshRenderers;
    bool postEffectIsEnable = false;
    int postEffectType = 0;
    Vector4 postEffectParam;
    bool isMainRole = false;
    bool isNeedCalcMatRenderering = false;
    bool isNeedCalcMeshRenderering = false;
    std::optional<std::unordered_map<std::string, Handle<GameObject>>> nodeDic;
    int meshLodLevel = 0;
    int materialLodLevel = 0;
    Handle<Material> occlusionMat;
    bool isForceRenderingOffInAnim = false;
    /// Whether the shared materials were taken by id, so that they are given back.
    bool holdsSharedMaterials = false;
    std::optional<std::vector<Handle<Renderer>>> renderers;
    std::optional<std::vector<Handle<SkinnedMeshRenderer>>> skinneMeshRenderers;
};

}  // namespace Lightfoot
