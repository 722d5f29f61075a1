/*
 * Decides for each renderer of a particle effect whether it is drawn, and pauses or stops its
 * particles to match. A test stores its result as a bit in the renderer's state,
 * usingCalcRenderingFlag or a script's override says which tests count, and UpdateRendererActive
 * combines the two and hands a change to SetRenderActive. Textures are a separate condition,
 * followed by UpdateMaterialStates. AwakeEffect sizes the states that the rest indexes, so it
 * comes first; DestroyEffect empties them. The update methods return the cost of their work, in
 * the units below.
 */
#include "client/render/effects/effect_logic.h"

#include "client/assets/materials/material_attach_base.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/assets/renderers/renderers.h"
#include "client/particles/mesh/mesh_particle_renderer.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/srp_engine.h"
#include "client/shell/system_infos.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

using Reason = RendererVisibles::RenderingReason;
using Test = EffectLogic::CalcRenderingFlag;

// In the units of the registry's budget.
constexpr int kCallCost = 1;
constexpr int kUnmovedCost = 5;
constexpr int kMovedCost = 10;
constexpr int kRendererCost = 10;
// By far the dearest step: moving an effect with 3 renderers costs kMovedCost + 3 * kBoxCost =
// 310.
constexpr int kBoxCost = 100;

constexpr float kFullSpeed = 1.0f;
constexpr float kUnseenSpeed = 0.1f;

/// A renderer that fails one of these is not expected back soon, so its particles stop rather than pause.
constexpr Test kHardTests = Test::Quality | Test::ForceRenderingOff | Test::ParticleSize;
constexpr Test kAllTests = kHardTests | Test::ScreenSize | Test::QualityLod;

ModulesSetting::WebGLEffectSetting GetWebGLEffectSetting() {
    const Handle<QevRenderPipelineAsset> asset = SRPEngine::GetPipelineAsset();
    return asset && asset->modulesSetting ? asset->modulesSetting->webGLEffect : ModulesSetting::WebGLEffectSetting();
}

SRPQualityLevel GetPipelineQualityLevel() {
    const Handle<QevRenderPipelineAsset> asset = SRPEngine::GetPipelineAsset();
    return asset ? asset->quality.qualityLevel : SRPQualityLevel::Perfect;
}

// The hidden layers add up as quality falls: at Normal the layers limited in PQ and GQ are hidden,
// at Low the NQ one too, at Perfect none.
uint32_t GetLayersHiddenAt(int level) {
    RenderingLayerMask layers{};
    SetFlags(layers, RenderingLayerMask::DefaultLimitInPQ, level >= ToUnderlying(SRPQualityLevel::Good));
    SetFlags(layers, RenderingLayerMask::DefaultLimitInGQ, level >= ToUnderlying(SRPQualityLevel::Normal));
    SetFlags(layers, RenderingLayerMask::DefaultLimitInNQ, level >= ToUnderlying(SRPQualityLevel::Low));
    return ToUnderlying(layers);
}

// Automatic pauses looping systems alone; a system that plays once keeps its time while hidden, so
// it can end unseen.
bool PausesWhenCulled(const MainModule& main) {
    return main.cullingMode == ParticleCullingMode::Pause ||
           (main.cullingMode == ParticleCullingMode::Automatic && main.loop);
}

}  // namespace

EffectLogic::~EffectLogic() {
    // Culling boxes are registered with a pointer to this object, so none may outlive it. After
    // DestroyEffect there are none left and the call returns early.
    EffectLogic::TryDisableScreenSizeCulling(false);
}

void EffectLogic::AwakeEffect() {
    states.resize(cullingRendererList.size());
    actParticleSystemCount = CountRenderers();
    // A positive speed switches speed control on: UpdateSimulationSpeed returns at once while it
    // is 0 or less.
    if (SystemInfos::GetIsAssetBundle() && GetWebGLEffectSetting().useDynaimcSimulationSpeed) {
        simulationSpeed = kFullSpeed;
    }
    for (const RenderCullingItem& item : cullingRendererList) {
        if (item.renderer) {
            Renderers::Add(item.renderer, Renderers::RendererTag::Effect);
        }
    }
    // Scripts may have set overrides on the sleeping object.
    if (overrideQualityLevel >= 0) {
        CalcRenderersQualityActive(overrideQualityLevel, Test::Quality);
    }
    UpdateAllRenderers();
}

void EffectLogic::EnableEffect() {
    // DisableEffect sets Disable, not None, so this holds for the first enabling alone.
    // Registration, quality and the size test are thus set up once, and not at all for UI effects.
    const bool isFirstTime = std::exchange(activeState, ActiveState::Enable) == ActiveState::None;
    if (isFirstTime && !HasAny(assetMask, AssetMaskFlag::UI)) {
        Effects::AddEffect(*this);
        SetQualityLevel(GetPipelineQualityLevel());
        CalcPartilceAvageSize();
    }
    isDirtyScreenSizeCulling = true;
    Effects::OnEffectEnable(*this);
    isNeedUpdateMatActState = true;
    for (RendererState& state : states) {
        state.materialState = MaterialActiveState::None;
    }
    // With LOD textures the renderers are hidden until a later UpdateEffect finds their textures;
    // otherwise the check is made now, so textures already in place show without delay.
    if (Effects::isUseLodTexture) {
        TrySetAllMaterialRenderingOff();
    } else {
        UpdateMaterialStates();
    }
}

void EffectLogic::UpdateEffect() {
    UpdateSimulationSpeed();
    UpdateMaterialStates();
}

void EffectLogic::DisableEffect() {
    activeState = ActiveState::Disable;
    isDirtyScreenSizeCulling = true;
    Effects::OnEffectDisable(*this);
}

void EffectLogic::DestroyEffect() {
    for (const RenderCullingItem& item : cullingRendererList) {
        Renderers::Remove(item.renderer);
        RendererVisibles::UnRegister(item.renderer);
    }
    Effects::OnEffectDestroy(*this);
    Effects::RemoveEffect(*this);
    // Needs the box ids in states, so it comes before they are cleared. The false leaves the
    // renderers as they are.
    TryDisableScreenSizeCulling(false);
    states.clear();
}

void EffectLogic::DisableOptimizeInUI() {
    isUsingInUI = true;
    SetForceRendereringOff(false);
    SetOverrideQualityLevel(ToUnderlying(SRPQualityLevel::Perfect));
    // 0 is an override with no test in force, so no renderer can fail. ResumeOptimizeInUI passes
    // kNoOverride, which gives the effect's own tests back.
    SetOverrideCalcRenderingFlag(0);
}

void EffectLogic::ResumeOptimizeInUI() {
    isUsingInUI = false;
    SetOverrideQualityLevel(kNoOverride);
    SetOverrideCalcRenderingFlag(kNoOverride);
}

void EffectLogic::SetForceRendereringOff(bool isOff) {
    SetFlags(usingCalcRenderingFlag, Test::ForceRenderingOff, isOff);
    if (IsActive()) {
        hasRenderingFlags = true;
        UpdateAllRenderers();
    }
}

void EffectLogic::SetOverrideQualityLevel(int level) {
    if (std::exchange(overrideQualityLevel, level) != level) {
        CalcRenderersQualityActive(level >= 0 ? level : ToUnderlying(qualityLevel), Test::Quality);
    }
}

void EffectLogic::SetOverrideCalcRenderingFlag(int flags) {
    if (std::exchange(overrideCalcRenderingFlag, flags) != flags) {
        hasRenderingFlags = true;
        UpdateAllRenderers();
    }
}

std::vector<Handle<Renderer>> EffectLogic::ListRenderers() const {
    std::vector<Handle<Renderer>> renderers(cullingRendererList.size());
    std::ranges::transform(cullingRendererList, renderers.begin(), &RenderCullingItem::renderer);
    return renderers;
}

int EffectLogic::UpdateRendererOrder(int startOrder) {
    // The start order is added to the present one, so a second run would shift twice: 2 with a
    // start of 100 becomes 102, then 202. The flag prevents that; an empty list does not use it
    // up.
    if (cullingRendererList.empty() || std::exchange(isRenderOrdered, true)) {
        return 0;
    }
    int changed = 0;
    for (const RenderCullingItem& item : cullingRendererList) {
        if (item.renderer) {
            item.renderer->SetSortingOrder(item.renderer->GetSortingOrder() + startOrder);
            ++changed;
        }
    }
    return changed;
}

// Records the result but does not put the test in force; callers set its bit in
// usingCalcRenderingFlag themselves.
int EffectLogic::SetTestResult(int index, CalcRenderingFlag test, bool isPassed) {
    hasRenderingFlags = true;
    SetFlags(states[index].renderingFlags, test, isPassed);
    return UpdateRendererActive(index);
}

int EffectLogic::UpdateRendererActive(int index) {
    if (!GetRenderer(index)) {
        return 0;
    }
    const Test inForce = overrideCalcRenderingFlag >= 0 ? Test{overrideCalcRenderingFlag} : usingCalcRenderingFlag;
    // A test fails if it is in force and its result bit is not set; ForceRenderingOff fails
    // whenever it is in force. With quality (1) and screen size (2) in force and just quality
    // passed, 3 & (~1 | 8) = 2: the renderer is hidden, but without a hard stop, as 2 is not in
    // kHardTests. Masking with kAllTests ignores unknown bits in a script's override.
    const Test failed = inForce & (~states[index].renderingFlags | Test::ForceRenderingOff);
    SetRenderActive(index, !HasAny(failed, kAllTests), HasAny(failed, kHardTests));
    return kRendererCost;
}

void EffectLogic::UpdateAllRenderers() {
    for (int index = 0; index < CountRenderers(); ++index) {
        UpdateRendererActive(index);
    }
}

void EffectLogic::SetRenderActive(int index, bool isActive, bool isHardStop) {
    // Results are often set again unchanged; without this check the active count would drift and
    // Play or Pause would be repeated.
    if (std::exchange(states[index].isActive, isActive) == isActive) {
        return;
    }
    const int change = isActive ? 1 : -1;
    actParticleSystemCount += change;
    OnActiveCountChanged(change);
    RendererVisibles::SetForceRenderingOff(GetRenderer(index), !isActive, Reason::Culling);
    isNeedUpdateMatActState = true;

    const Handle<ParticleSystem> system = GetRenderer(index)->GetGameObject()->GetComponent<ParticleSystem>();
    if (!system) {
        return;
    }
    if (isHardStop) {
        system->Stop();
        return;
    }
    // UpdateSimulationSpeed skips hidden renderers, so a system coming back is given the current
    // speed here.
    if (simulationSpeed > 0.0f) {
        system->main.simulationSpeed = simulationSpeed;
    }
    if (PausesWhenCulled(system->main)) {
        isActive ? system->Play() : system->Pause();
    }
}

int EffectLogic::CalcRenderersQualityActive(int level, CalcRenderingFlag test) {
    usingCalcRenderingFlag |= test;
    const uint32_t hiddenLayers = GetLayersHiddenAt(level);
    int work = 0;
    for (int index = 0; index < CountRenderers(); ++index) {
        if (const Handle<Renderer>& renderer = GetRenderer(index)) {
            // One hidden layer is enough to fail, even if the renderer is on others too.
            work += SetTestResult(index, test, (renderer->GetRenderingLayerMask() & hiddenLayers) == 0);
        }
    }
    return work;
}

int EffectLogic::SetQualityLevel(SRPQualityLevel level) {
    // Summed in 64 bits so that a large bias cannot overflow, then capped: level 2 with a bias of
    // 3 gives 5, cut to Low (3).
    const int64_t biased = int64_t{ToUnderlying(level)} + GetWebGLEffectSetting().qualityLodBias;
    const auto wanted = static_cast<SRPQualityLevel>(std::min<int64_t>(biased, ToUnderlying(SRPQualityLevel::Low)));
    // The new level is stored before the override is looked at, so that SetOverrideQualityLevel
    // can fall back to it when the override ends.
    if (std::exchange(qualityLevel, wanted) == wanted || overrideQualityLevel >= 0) {
        return 0;
    }
    return CalcRenderersQualityActive(ToUnderlying(wanted), Test::Quality);
}

int EffectLogic::UpdateQualityLod(const EffectSetting& setting, Vector3 cameraPosition, SRPQualityLevel level) {
    if (!Allows(CullingFlag::QualityLod)) {
        return 0;
    }
    const float distance = Vector3::Distance(cameraPosition, GetGameObject()->GetTransform()->GetPosition());
    const int nearLevel = overrideQualityLevel >= 0 ? overrideQualityLevel : ToUnderlying(level);
    // The first match in list order wins, not the farthest: with items for distances 20 and 50 in
    // that order, both worse than the near level, an effect at 60 gets the one for 20. An item can
    // lower the quality but not raise it.
    const auto lod = std::ranges::find_if(setting.qualityLods, [&](const ModulesSetting::QualityLodItem& item) {
        return HasAny(item.assetMask, assetMask) && item.distance < distance &&
               ToUnderlying(item.QualityLevel) > nearLevel;
    });
    const int wanted = lod != setting.qualityLods.end() ? ToUnderlying(lod->QualityLevel) : nearLevel;
    if (std::exchange(qualityLodLevel, wanted) == wanted) {
        return kCallCost;
    }
    return kCallCost + CalcRenderersQualityActive(wanted, Test::QualityLod);
}

void EffectLogic::TryDisableQualityLod() {
    qualityLodLevel = ToUnderlying(SRPQualityLevel::Perfect);
    usingCalcRenderingFlag &= ~Test::QualityLod;
    for (int index = 0; hasRenderingFlags && index < CountRenderers(); ++index) {
        SetTestResult(index, Test::QualityLod, false);
    }
}

void EffectLogic::CalcPartilceAvageSize() {
    const ModulesSetting::WebGLEffectSetting setting = GetWebGLEffectSetting();
    if (!Allows(CullingFlag::ParticleAvageSize) || !setting.useParticleAvageSizeCulling ||
        CountRenderers() <= setting.avageSizeCountLimit) {
        return;
    }
    float sum = 0.0f;
    int count = 0;
    for (const RenderCullingItem& item : cullingRendererList) {
        // Large renderers are left out so that they do not raise the average. Sizes 1, 5 and 50
        // with a limit of 10 average 3; an avageSizePercent of 0.5 makes the threshold 1.5, and
        // just the first fails.
        if (item.size < static_cast<float>(setting.avageSizeCalceSizeLimit)) {
            sum += item.size;
            ++count;
        }
    }
    // With no renderer under the limit there is no average to divide for, and the test stays out
    // of force.
    if (count == 0) {
        return;
    }
    usingCalcRenderingFlag |= Test::ParticleSize;
    const float threshold = sum / static_cast<float>(count) * setting.avageSizePercent;
    for (int index = 0; index < CountRenderers(); ++index) {
        SetTestResult(index, Test::ParticleSize, cullingRendererList[index].size >= threshold);
    }
}

int EffectLogic::TryEnableScreenSizeCulling(const EffectSetting& setting) {
    if (!std::exchange(isDirtyScreenSizeCulling, false)) {
        return 0;
    }
    const bool isAllowed = Allows(CullingFlag::ScreenSize);
    // Old boxes go first, since new ones are placed below. If culling is not allowed, the
    // renderers it had hidden may show again.
    int work = kCallCost + TryDisableScreenSizeCulling(!isAllowed);
    if (!isAllowed) {
        return work;
    }
    TakeCullingDefaults(setting);
    hasCullingBoxes = true;
    for (int index = 0; index < CountRenderers(); ++index) {
        // Counts as visible until SetRendererCullingState says otherwise.
        work += SetTestResult(index, Test::ScreenSize, true);
        work += GetRenderer(index) ? PlaceCullingBox(index) : kCallCost;
    }
    usingCalcRenderingFlag |= Test::ScreenSize;
    return work;
}

int EffectLogic::TryDisableScreenSizeCulling(bool showsRenderers) {
    usingCalcRenderingFlag &= ~Test::ScreenSize;
    if (!std::exchange(hasCullingBoxes, false)) {
        return 0;
    }
    int work = kCallCost;
    for (int index = 0; index < CountRenderers(); ++index) {
        if (const std::optional<int> id = std::exchange(states[index].cullingId, std::nullopt)) {
            WebGLBoundsCullings::RemoveCullingBounds(*id);
            work += showsRenderers ? SetRendererCullingState(index, true) : 0;
        }
    }
    return work;
}

int EffectLogic::TryCalcBounds(const EffectSetting& setting) {
    if (!hasCullingBoxes || !Allows(CullingFlag::ScreenSize)) {
        return 0;
    }
    const Handle<Transform> transform = GetGameObject()->GetTransform();
    const float least = GetLeastBoundsChangeSquared();
    // Measured from the last refresh made here, not from the last call, so a slow drift adds up
    // until it counts. Both sides are squared, which saves the roots.
    const bool isMoved = (transform->GetPosition() - oldPositionWS).SqrMagnitude() >= least;
    const bool isRescaled = (transform->GetLossyScale() - oldScaleWS).SqrMagnitude() >= least;
    if (!isMoved && !isRescaled) {
        return kUnmovedCost;
    }
    oldPositionWS = transform->GetPosition();
    oldScaleWS = transform->GetLossyScale();
    TakeCullingDefaults(setting);
    int work = kMovedCost;
    for (int index = 0; index < CountRenderers(); ++index) {
        work += GetRenderer(index) ? PlaceCullingBox(index) : 0;
    }
    return work;
}

int EffectLogic::SetRendererCullingState(int index, bool isVisible) {
    const bool isPresent = IsIndexOf(index, states) && GetRenderer(index);
    return isPresent ? SetTestResult(index, Test::ScreenSize, isVisible) : kCallCost;
}

void EffectLogic::TakeCullingDefaults(const EffectSetting& setting) {
    const auto applies = [&](const ModulesSetting::CullingItem& item) { return HasAny(item.assetMask, assetMask); };
    if (const auto item = std::ranges::find_if(setting.cullings, applies); item != setting.cullings.end()) {
        defaultCullingNear = item->cullingNear;
        defaultCullingSize = item->screenSizeCulling;
    }
}

int EffectLogic::PlaceCullingBox(int index) {
    const RenderCullingItem& item = cullingRendererList[index];
    const Vector3 center = item.renderer->GetBounds().center;
    // The extents are half the size times the scale, sign dropped: size 4 with scale (1, -2, 1)
    // gives (2, 4, 2).
    const Vector3 scale = item.renderer->GetTransform()->GetLossyScale();
    // A mirrored renderer is as large as any other.
    const Vector3 extents = Vector3::Max(scale, -scale) * (item.size * 0.5f);
    // A value of 0 or less on the effect means that the default from TakeCullingDefaults applies.
    const float near = cullingNear > 0.0f ? cullingNear : defaultCullingNear;
    const float minSize = screenSizeCulling > 0.0f ? screenSizeCulling : defaultCullingSize;
    if (std::optional<int>& id = states[index].cullingId) {
        WebGLBoundsCullings::UpdateCullingBounds(*id, center, extents, near, minSize);
    } else {
        id = WebGLBoundsCullings::AddCullingBounds(center, extents, near, minSize, this, index);
    }
    return kBoxCost;
}

void EffectLogic::UpdateMaterialStates() {
    MaterialAttachBase* attach = isNeedUpdateMatActState ? GetMaterialAttach() : nullptr;
    if (!attach) {
        return;
    }
    int shown = 0;
    for (int index = 0; index < CountRenderers(); ++index) {
        if (GetRenderer(index) && UpdateMaterialState(index, *attach)) {
            ++shown;
        }
    }
    isNeedUpdateMatActState = shown < CountRenderers();
}

/// Returns whether the renderer's textures have just been found in place.
bool EffectLogic::UpdateMaterialState(int index, MaterialAttachBase& attach) {
    MaterialActiveState& state = states[index].materialState;
    const bool isActive = states[index].isActive;
    // True once EnableMaterial has been called, until the material is disabled or EnableEffect
    // resets the state. A material still loading is thus polled on later passes, not requested
    // again.
    const bool isRequested = state != MaterialActiveState::None && state != MaterialActiveState::Disable;
    if (isActive ? state == MaterialActiveState::EnableAndLoaded : !isRequested) {
        return false;
    }
    const Handle<Material> material = MaterialMgr::GetSharedMaterial(GetRenderer(index));
    if (!isActive) {
        attach.DisableMaterial(material, EnableTriggerFlag::SRPEffect);
        state = MaterialActiveState::Disable;
        return false;
    }
    if (!isRequested) {
        const bool usesLod = Effects::isUseLodTexture && !isUsingInUI && !HasAny(assetMask, AssetMaskFlag::UI);
        attach.EnableMaterial(material, EnableTriggerFlag::SRPEffect, usesLod);
    }
    const bool isLoaded = attach.IsMaterialCanRendering(material);
    RendererVisibles::SetForceRenderingOff(GetRenderer(index), !isLoaded, Reason::Material);
    state = isLoaded ? MaterialActiveState::EnableAndLoaded : MaterialActiveState::EnableAndLoading;
    return isLoaded;
}

void EffectLogic::TrySetAllMaterialRenderingOff() {
    // Without an attach object UpdateMaterialStates does nothing, so it could not lift the hiding
    // again.
    if (!GetMaterialAttach()) {
        return;
    }
    for (const RenderCullingItem& item : cullingRendererList) {
        RendererVisibles::SetForceRenderingOff(item.renderer, true, Reason::Material);
    }
}

void EffectLogic::UpdateSimulationSpeed() {
    if (simulationSpeed <= 0.0f || !hasRenderingFlags) {
        return;
    }
    const bool isSeen = HasAny(assetMask, AssetMaskFlag::UI) || isUsingInUI || Cameras::IsMainCameraEnable();
    // Unseen means that the main camera is off; effects in the interface count as seen and keep
    // full speed.
    const float speed = isSeen || Effects::GetIsDynamicSimulationSpeedOff() ? kFullSpeed : kUnseenSpeed;
    if (std::exchange(simulationSpeed, speed) == speed) {
        return;
    }
    for (int index = 0; index < CountRenderers(); ++index) {
        if (!GetRenderer(index) || !states[index].isActive) {
            continue;
        }
        const Handle<GameObject> object = GetRenderer(index)->GetGameObject();
        if (const Handle<ParticleSystem> system = object->GetComponent<ParticleSystem>()) {
            system->main.simulationSpeed = speed;
        } else if (const Handle<MeshParticleRenderer> particle = object->GetComponent<MeshParticleRenderer>()) {
            particle->simulationSpeed = speed;
        }
    }
}

}  // namespace Lightfoot
