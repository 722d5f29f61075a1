/*
 * Collects the effect's renderers once in Awake and from then on passes interface state to them,
 * mainly through property blocks. What depends on the ancestors (order group, canvas groups,
 * rectangle mask, stencil mask) is looked up on enabling and again when the parent changes, while
 * alpha and stencil values are refreshed after graphic updates. For stencil masks, effects under
 * one mask share a clear graphic, which one of them creates and holds. The flags for clipping and
 * masking record what was written to the renderers, so that it can be taken back.
 */
#include "client/widgets/effects/ui_effect.h"

#include <array>
#include <cmath>

#include "base/log.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "client/assets/renderers/material_property_blocks.h"
#include "client/render/effects/srp_effect.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/timing/srp_time.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "client/widgets/order/ui_override_order.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/view/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/masks/stencil_materials.h"
#include "engine/ui/widgets/canvas_scaler.h"

namespace Lightfoot {
namespace {

using Blocks = MaterialPropertyBlocks;
using ShaderID = MaterialPropertyBlocks::ShaderID;

constexpr RendererBlocks kBlocks{Blocks::SetPropertyBlockInt, Blocks::SetPropertyBlockFloat,
                                 Blocks::SetPropertyBlockVector};
constexpr bool kNotShared = false;
constexpr float kDepthTestAlways = 8.0f;
// Time scales smaller than this count as stopped.
constexpr float kStoppedTimeScale = 1e-6f;

/// What the renderers take when no stencil mask applies: always pass, keep, all bits, all colours.
constexpr std::array kStencilDefaults = {8, 0, 0, 255, 255, 15};

// The order must match kStencilDefaults, since RestoreClipAndMask pairs the two by index. The
// array is built on the first call, so the ids are not read during static initialisation.
const std::array<PropertyId, 6>& GetStencilPropertyIds() {
    static const std::array ids = {ShaderID::stencilComp,     ShaderID::stencil,
                                   ShaderID::stencilOp,       ShaderID::stencilWriteMask,
                                   ShaderID::stencilReadMask, ShaderID::stencilRea_ColorMaskdMask};
    return ids;
}

/// The stencil mask nearest above, when it is on.
Handle<Mask> FindRunningMask(const GameObject& object) {
    // Only the nearest mask is looked at: if that one is off, the result is null even when a mask
    // further up is on.
    const Handle<Mask> mask = object.GetComponentInParent<Mask>();
    return mask && mask->IsActiveAndEnabled() ? mask : nullptr;
}

// Takes the mask through its disable and enable steps again after a clear graphic has been added
// or removed below it.
void RestartMask(const Handle<Mask>& mask) {
    mask->SetEnabled(false);
    mask->SetEnabled(true);
}

}  // namespace

UIEffect::UIEffect() {
    // The effect must not catch pointer events meant for the interface around it.
    raycastTarget = false;
}

Handle<GameObject> UIEffect::GetTarget() const {
    return GetGameObject();
}

Handle<Canvas> UIEffect::GetOrderSharingCanvas() const {
    return GetGameObject()->GetComponentInParent<Canvas>(true);
}

void UIEffect::SetOverrideOrder(int order, int, int maxOrder, int& incOrder) {
    incOrder = renderers.SetOverrideOrder(order, maxOrder, overrideSortingOrder, orderOffset);
}

void UIEffect::Awake() {
    Graphic::Awake();
    // Asks for OnGraphicUpdateComplete, on which the alpha and stencil updates depend.
    SetCallsUpdateComplete(true);
    ResetRootCanvas();
    const auto adopt = [this](const Handle<Renderer>& renderer) {
        // UIGrey leaves out graphics on this layer, so the move also keeps the effect's objects
        // from being greyed.
        renderer->GetGameObject()->SetLayer(GameLayers::UIEffect1);
        renderers.Adopt(renderer);
    };
    // An SRPEffect brings its own list of renderers, which replaces the search through the
    // children. An empty entry is logged and skipped, and the rest are still adopted.
    if (const Handle<SRPEffect> effect = GetGameObject()->GetComponent<SRPEffect>()) {
        effect->assetMask = AssetMaskFlag::UI;
        for (const Handle<Renderer>& renderer : effect->ListRenderers()) {
            if (renderer) {
                adopt(renderer);
            } else {
                Log::Error("[UIEffect] Awake出错，需要重新提取SRPEffect, {0}", GetGameObject()->GetName());
            }
        }
    } else {
        for (const Handle<Renderer>& renderer : GetGameObject()->GetComponentsInChildren<Renderer>(true)) {
            adopt(renderer);
        }
    }
    onCullStateChanged.Add(this, &UIEffect::OnCullStateChanged);
    const Handle<Canvas> canvas = GetGameObject()->GetComponentInParent<Canvas>(true);
    // Read once, here. Without it SetClipRect returns at once and the effect is not clipped.
    rootCamera = canvas ? canvas->GetWorldCamera() : nullptr;
}

void UIEffect::OnEnable() {
    Graphic::OnEnable();
    // Has to come before the flags are cleared below, because it undoes only what they say was
    // written.
    RestoreClipAndMask();
    ResetCanvasGroupList();
    ApplyAlpha();
    isOffZTest = needOffZTest;
    ApplyZTest();
    AddClearMask();
    isMasked = false;
    isCliped = false;
    // With isSupportMask on, this effect is itself found under the mask, so the graphic just added
    // stays. With it off, a clear graphic still held from earlier can go.
    RemoveClearMask();
    // A first step at a stopped time scale would otherwise cover all the time since the effect last ran.
    timeAtLastFrame = SRPTime::GetFrameTime();
    ResetRootCanvas();
    JoinMask();
}

void UIEffect::OnDisable() {
    Graphic::OnDisable();
    isMasked = false;
    isCliped = false;
    isOffZTest = false;
    RemoveClearMask();
    LeaveMask();
}

void UIEffect::OnDestroy() {
    Graphic::OnDestroy();
    // The exchange empties the field as it leaves the group, so the canvas cannot be used for a
    // second removal.
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(std::exchange(groupCanvas, nullptr), this);
    rootCanvasTransform = nullptr;
    onCullStateChanged.Remove(this, &UIEffect::OnCullStateChanged);
    for (EffectRenderers::Item& item : renderers.GetItems()) {
        Blocks::UnRegister(item.renderer);
        // Shared materials are put back only on renderers that were given a clone, and the
        // exchange drops the clone's handle in the same step.
        if (std::exchange(item.clonedMaterial, nullptr)) {
            MaterialMgr::ResumeSharedMaterials(item.renderer);
        }
    }
    renderers = {};
    canvasGroupList.clear();
    LeaveMask();
}

void UIEffect::OnTransformParentChanged() {
    Graphic::OnTransformParentChanged();
    // Undoes the clip and stencil values from the old parent while the flags still tell that they
    // were written.
    RestoreClipAndMask();
    ResetRootCanvas();
    // Marked after the group has been looked up again, so it is the group under the new parent
    // that gets sorted.
    OverrideOrderGroupMgr::Instance().SetGroupCanvasDirty(groupCanvas);
    ResetCanvasGroupList();
    // Works on the old mask even after the move, since it starts from the clear graphic's parent
    // and not from this object's ancestors. AddClearMask then looks for a mask above the new
    // place.
    RemoveClearMask();
    AddClearMask();
    isMasked = false;
    isOffZTest = false;
    isCliped = false;
    RemoveClearMask();
    JoinMask();
}

void UIEffect::ResetRootCanvas() {
    // Leaving first makes repeated calls harmless: Awake and OnEnable both come here, and the
    // effect is in one group at most. With no CanvasScaler above, both fields stay null and
    // SetClipRect does nothing.
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(std::exchange(groupCanvas, nullptr), this);
    rootCanvasTransform = nullptr;
    if (const Handle<CanvasScaler> scaler = GetGameObject()->GetComponentInParent<CanvasScaler>(true)) {
        groupCanvas = OverrideOrderGroupMgr::Instance().AddToGroup(this);
        rootCanvasTransform = scaler->GetTransform();
    }
}

void UIEffect::JoinMask() {
    // With maskable off the result is null, so an effect that had joined a mask leaves it below.
    const Handle<RectMask2D> mask = maskable ? RectMask2D::FindAbove(*GetTransform()) : nullptr;
    // Staying under the same mask needs no new registration.
    if (mask == lastMask) {
        return;
    }
    LeaveMask();
    if (mask) {
        mask->AddClippable(*this);
    }
    lastMask = mask;
}

void UIEffect::LeaveMask() {
    // Emptying the field lets OnDisable and OnDestroy both call this, with the second call finding
    // nothing to leave.
    if (const Handle<RectMask2D> mask = std::exchange(lastMask, nullptr)) {
        mask->RemoveClippable(*this);
    }
}

void UIEffect::SetClipRect(const Rect& rect, bool valid) {
    if (!rootCamera || !rootCanvasTransform) {
        return;
    }
    // An invalid rectangle means that no clipping applies, so the renderers are opened up and not
    // clipped to nothing.
    if (!valid || !groupCanvas) {
        renderers.DisableClip(kBlocks);
        return;
    }
    // Set before the camera is known; at worst RestoreClipAndMask later turns off a clip that was
    // not on.
    isCliped = true;
    const Handle<Camera> camera = groupCanvas->GetWorldCamera();
    if (!camera) {
        return;
    }
    curClipRect = EffectRenderers::ToScreenRect(rect, *rootCanvasTransform, *camera);
    int mask = 0;
    // The rectangle is stored either way, but clipping is turned on only if a mask is known for
    // this keyword.
    if (OptimizeShaderKeywordAsset::TryGetMask("Mask_ClipRect", mask)) {
        renderers.EnableClip(kBlocks, mask, curClipRect);
    }
}

void UIEffect::RestoreClipAndMask() {
    if (std::exchange(isCliped, false)) {
        renderers.DisableClip(kBlocks);
    }
    if (std::exchange(isMasked, false)) {
        for (const EffectRenderers::Item& item : renderers.GetItems()) {
            // Writes by index: the first id takes 8, the last one 15.
            for (size_t id = 0; id < kStencilDefaults.size(); ++id) {
                Blocks::SetPropertyBlockInt(item.renderer, GetStencilPropertyIds()[id], kStencilDefaults[id],
                                            kNotShared);
            }
        }
    }
}

void UIEffect::ResetCanvasGroupList() {
    // The list is rebuilt only on enabling and on a change of parent, so a canvas group added
    // above in between is not seen until then.
    canvasGroupList = GetGameObject()->GetComponentsInParent<CanvasGroup>();
}

void UIEffect::ApplyAlpha() {
    // The groups multiply: 0.5 above 0.8 gives 0.4. With no groups it is 1, and groups that have
    // been destroyed are passed over.
    float alpha = 1.0f;
    for (const Handle<CanvasGroup>& group : canvasGroupList) {
        if (group) {
            alpha *= group->GetAlpha();
        }
    }
    // The exchange stores the new value and returns the old one, so the renderers are written to
    // only when the product has changed.
    if (std::exchange(canvasGroupAlpha, alpha) != alpha) {
        renderers.SetFloat(kBlocks, ShaderID::alphaMultiplier, alpha);
    }
}

void UIEffect::ApplyZTest() {
    if (isOffZTest) {
        renderers.SetFloat(kBlocks, ShaderID::zTest, kDepthTestAlways);
    }
}

void UIEffect::OnGraphicUpdateComplete() {
    // The engine tells no graphic that a canvas group changed, so the alpha is compared each frame.
    ApplyAlpha();
    if (isSupportMask) {
        ApplyStencil();
    }
}

void UIEffect::ApplyStencil() {
    // This graphic draws no geometry, but its canvas renderer still holds a material, and the
    // stencil values on it are the ones the effect's renderers must use.
    const Handle<Material> material = GetCanvasRenderer()->GetMaterial();
    const Handle<Mask> mask = material ? GetGameObject()->GetComponentInParent<Mask>() : nullptr;
    const Handle<Graphic> maskGraphic = mask ? mask->GetGameObject()->GetComponent<Graphic>() : nullptr;
    if (!maskGraphic) {
        return;
    }
    // The clear graphic sets the stencil back where the effects drew, so the mask's own closing draw is left out.
    maskGraphic->GetCanvasRenderer()->SetPopMaterial(nullptr);
    for (const EffectRenderers::Item& item : renderers.GetItems()) {
        for (const PropertyId& id : GetStencilPropertyIds()) {
            // A property the material lacks is skipped, and the renderer keeps the value it had.
            if (material->HasProperty(id)) {
                Blocks::SetPropertyBlockInt(item.renderer, id, material->GetInt(id), kNotShared);
            }
        }
    }
    // Lets RestoreClipAndMask know that the stencil defaults have to be written back.
    isMasked = true;
}

void UIEffect::OnCullStateChanged(bool culled) {
    // Covers particle systems below this object that are not among the adopted renderers; the
    // second loop covers the adopted ones, whatever their kind.
    for (const Handle<ParticleSystem>& system : GetGameObject()->GetComponentsInChildren<ParticleSystem>()) {
        if (const auto renderer = system->GetRenderer()) {
            renderer->SetEnabled(!culled);
        }
    }
    for (const EffectRenderers::Item& item : renderers.GetItems()) {
        if (item.renderer) {
            item.renderer->SetEnabled(!culled);
        }
    }
}

void UIEffect::Update() {
    if (!IsIgnoreTimeScale) {
        return;
    }
    // The search runs once, on the first update that needs it, and takes in inactive systems.
    // Particle systems added later are not stepped.
    if (!hasParticleSystems) {
        hasParticleSystems = true;
        particleSystems = GetGameObject()->GetComponentsInChildren<ParticleSystem>(true);
    }
    const float frameTime = SRPTime::GetFrameTime();
    // Measured at any time scale, so that the first step after time stops covers one frame and not
    // the whole time before: from 10.00 to 10.02 it is 0.02.
    deltaTime = frameTime - std::exchange(timeAtLastFrame, frameTime);
    if (std::abs(Time::GetTimeScale()) < kStoppedTimeScale) {
        for (const Handle<ParticleSystem>& system : particleSystems) {
            if (system) {
                system->Simulate(deltaTime, false);
                system->Play();
            }
        }
    }
}

void UIEffect::SetIsSupportMask(bool value) {
    if (value == isSupportMask) {
        return;
    }
    RemoveClearMask();
    isSupportMask = value;
    AddClearMask();
    SetMaterialDirty();
}

void UIEffect::AddClearMask() {
    const Handle<Mask> mask = isSupportMask ? FindRunningMask(*GetGameObject()) : nullptr;
    if (!mask) {
        return;
    }
    // Inactive ones count too, so that a mask does not get a second clear graphic.
    const Handle<ClearMaskGraphic> existing = mask->GetGameObject()->GetComponentInChildren<ClearMaskGraphic>(true);
    // A graphic this effect holds under some other mask goes first, because the field can keep
    // track of only one.
    if (clearMaskGraphic && clearMaskGraphic != existing) {
        DestroyClearMask();
    }
    // Another effect may have made it. This one then uses it without holding it, and its
    // RemoveClearMask has nothing to remove.
    if (existing) {
        return;
    }
    const Handle<GameObject> object = GameObject::CreateWithRect("ClearMask");
    const Handle<RectTransform> rect = object->GetRectTransform();
    rect->SetParent(mask->GetTransform(), false);
    // Anchors at opposite corners and no extra size stretch it over the mask's whole rectangle.
    rect->SetAnchorMin(Vector2::kZero);
    rect->SetAnchorMax(Vector2::kOne);
    rect->SetSizeDelta(Vector2::kZero);
    clearMaskGraphic = object->AddComponent<ClearMaskGraphic>();
    // A canvas and an order of its own let it be sorted apart from the mask's graphic, as it has
    // to draw after the effects.
    object->AddComponent<Canvas>();
    object->AddComponent<UIOverrideOrder>();
    RestartMask(mask);
}

// Needs clearMaskGraphic to be set, which both callers check before they come here.
void UIEffect::DestroyClearMask() {
    // Taken out first, since destroying waits for the end of the frame and the next effect looks for one.
    const Handle<GameObject> object = std::exchange(clearMaskGraphic, nullptr)->GetGameObject();
    object->GetTransform()->SetParent(nullptr, false);
    Object::Destroy(object);
}

void UIEffect::RemoveClearMask() {
    const Handle<Transform> parent = clearMaskGraphic ? clearMaskGraphic->GetTransform()->GetParent() : nullptr;
    // Searched from the clear graphic's parent, which is the mask it was made under. If that mask
    // is off or gone, nothing is removed.
    const Handle<Mask> mask = parent ? FindRunningMask(parent->GetOwner()) : nullptr;
    if (!mask) {
        return;
    }
    // This one counts too while its object is active, as when it has only been enabled.
    for (const Handle<UIEffect>& other : mask->GetGameObject()->GetComponentsInChildren<UIEffect>()) {
        // One effect that still needs the mask is enough to keep the shared graphic.
        if (other->isSupportMask) {
            return;
        }
    }
    DestroyClearMask();
    RestartMask(mask);
}

void UIEffect::Fields(FieldArchive& archive) {
    Graphic::Fields(archive);
    archive.Value("IsIgnoreTimeScale", IsIgnoreTimeScale);
    archive.Value("needOffZTest", needOffZTest);
    archive.Value("orderOffset", orderOffset);
    archive.Value("overrideSortingOrder", overrideSortingOrder);
    archive.Value("isSupportMask", isSupportMask);
}

Handle<Material> ClearMaskGraphic::GetModifiedMaterial(const Handle<Material>& baseMaterial) {
    // Compares as always passing, writes zero and draws no colour, so the stencil is cleared
    // wherever the graphic covers. The new material is taken before the old one is given back, and
    // OnDisable gives back the last.
    const Handle<Material> unmask =
        StencilMaterials::Add(baseMaterial, 1, StencilOp::Zero, CompareFunction::Always, ColorWriteMask::None);
    if (m_UnmaskMaterial) {
        StencilMaterials::Remove(m_UnmaskMaterial);
    }
    m_UnmaskMaterial = unmask;
    return unmask;
}

void ClearMaskGraphic::OnDisable() {
    // The field is emptied too, so that the next GetModifiedMaterial does not give the same
    // material back twice.
    if (const Handle<Material> unmask = std::exchange(m_UnmaskMaterial, nullptr)) {
        StencilMaterials::Remove(unmask);
    }
    Graphic::OnDisable();
}

void UIGrey::SetIsGrey(bool value, const Handle<Material>& greyMaterial) {
    // Grey without a material is refused before isGrey changes, so a later call that has one still
    // works. Since an equal value returns early, graphics added while grey is on are reached only
    // by turning it off and on again.
    if (value == isGrey || (value && !greyMaterial)) {
        return;
    }
    isGrey = value;
    for (const Handle<Graphic>& graphic : GetGameObject()->GetComponentsInChildren<Graphic>(true)) {
        const GameObject& object = *graphic->GetGameObject();
        const int layer = object.GetLayer();
        // Skipped in both directions: effects were not greyed, so turning grey off must not
        // replace their materials either.
        if (graphic->As<UIEffect>() || object.CompareTag("UIEffect") || layer == GameLayers::UIEffect1 ||
            layer == GameLayers::UI3DEffect) {
            continue;
        }
        graphic->SetMaterial(value ? greyMaterial : nullptr);
    }
}

}  // namespace Lightfoot
