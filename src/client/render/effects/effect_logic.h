#pragma once

#include <optional>
#include <vector>

#include "client/render/effects/effects.h"
#include "client/render/effects/webgl_bounds_cullings.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

class MaterialAttachBase;

/// What the engine's and the interface's effect components have in common. It decides for each renderer of the effect
/// whether it is drawn: by quality level, distance, size on screen and particle size, and by whether its textures have
/// arrived. Missing renderers are passed over. Main thread only.
class EffectLogic : public ISrpEffect, public IBoundsCullingObserver {
public:
    /// The optimisations that an effect allows.
    LIGHTFOOT_MEMBER_FLAGS(CullingFlag, int, ScreenSize = 1, QualityLod = 2, ParticleAvageSize = 4);

    /// The tests that a renderer can fail.
    LIGHTFOOT_MEMBER_FLAGS(CalcRenderingFlag, int, Quality = 1, ScreenSize = 2, QualityLod = 4, ForceRenderingOff = 8,
                           ParticleSize = 16);
    LIGHTFOOT_MEMBER_ENUM(MaterialActiveState, int, None, EnableAndLoading, EnableAndLoaded, Disable);
    LIGHTFOOT_MEMBER_ENUM(ActiveState, int, None, Enable, Disable);

    struct RenderCullingItem {
        Handle<Renderer> renderer;
        /// The authored size of its particles, which is also that of its culling box.
        float size = 0.0f;
    };

    /// What is known of one renderer at run time.
    struct RendererState {
        /// The tests that it passes: at first all.
        CalcRenderingFlag renderingFlags{-1};
        bool isActive = true;
        MaterialActiveState materialState = MaterialActiveState::None;
        std::optional<int> cullingId;
    };

    static constexpr int kNoOverride = -1;

    void DisableOptimizeInUI() override;
    void ResumeOptimizeInUI();
    void SetForceRendereringOff(bool isOff);

    // A negative value ends the override.
    void SetOverrideQualityLevel(int level);
    void SetOverrideCalcRenderingFlag(int flags);

    /// A missing renderer keeps its place.
    std::vector<Handle<Renderer>> ListRenderers() const;
    int GetActParticleSystemCount() const { return actParticleSystemCount; }

    /// In the order of the renderers; empty until the effect is awake.
    std::span<const RendererState> GetRendererStates() const { return states; }

    AssetMaskFlag GetAssetMask() const override { return assetMask; }
    int GetOverdraw() const override { return overdraw; }
    bool IsActive() const override { return activeState == ActiveState::Enable; }
    int UpdateRendererOrder(int startOrder) override;
    void SetDirtyScreenSizeCulling() override { isDirtyScreenSizeCulling = true; }
    int TryDisableScreenSizeCulling(bool showsRenderers) override;
    void TryDisableQualityLod() override;
    int SetQualityLevel(SRPQualityLevel level) override;
    int TryCalcBounds(const EffectSetting& setting) override;
    int TryEnableScreenSizeCulling(const EffectSetting& setting) override;
    int UpdateQualityLod(const EffectSetting& setting, Vector3 cameraPosition, SRPQualityLevel level) override;
    void OnCullingInvoke(bool isVisible, int param) override { SetRendererCullingState(param, isVisible); }

    AssetMaskFlag assetMask = AssetMaskFlag::Default;
    CullingFlag cullingFlag = CullingFlag::ScreenSize | CullingFlag::QualityLod | CullingFlag::ParticleAvageSize;

    // Above 0, these replace the values of the settings.
    float cullingNear = 0.0f;
    float screenSizeCulling = 0.0f;
    int overdraw = 0;

    /// It must not change once the effect is awake.
    std::vector<RenderCullingItem> cullingRendererList;

protected:
    ~EffectLogic() override;

    // For the host's life cycle.
    void AwakeEffect();
    void EnableEffect();
    void UpdateEffect();
    void DisableEffect();
    void DestroyEffect();

    /// What loads the textures of the effect's materials. Without one, no renderer waits for them.
    virtual MaterialAttachBase* GetMaterialAttach() const = 0;

    /// A move and a rescale both shorter than this, squared, leave the culling bounds as they are.
    virtual float GetLeastBoundsChangeSquared() const = 0;

    /// One renderer more or fewer is drawn.
    virtual void OnActiveCountChanged(int /*change*/) {}

private:
    int CountRenderers() const { return CountOf(states); }
    const Handle<Renderer>& GetRenderer(int index) const { return cullingRendererList[index].renderer; }
    bool Allows(CullingFlag flag) const { return IsActive() && HasAny(cullingFlag, flag) && !states.empty(); }

    int SetTestResult(int index, CalcRenderingFlag test, bool isPassed);
    int UpdateRendererActive(int index);
    void UpdateAllRenderers();
    void SetRenderActive(int index, bool isActive, bool isHardStop);
    int CalcRenderersQualityActive(int level, CalcRenderingFlag test);
    void CalcPartilceAvageSize();

    int SetRendererCullingState(int index, bool isVisible);
    void TakeCullingDefaults(const EffectSetting& setting);
    int PlaceCullingBox(int index);

    void UpdateMaterialStates();
    bool UpdateMaterialState(int index, MaterialAttachBase& attach);
    void TrySetAllMaterialRenderingOff();
    void UpdateSimulationSpeed();

    std::vector<RendererState> states;
    ActiveState activeState = ActiveState::None;
    int actParticleSystemCount = 0;
    CalcRenderingFlag usingCalcRenderingFlag{};
    int overrideCalcRenderingFlag = kNoOverride;
    SRPQualityLevel qualityLevel = SRPQualityLevel::Perfect;
    int overrideQualityLevel = kNoOverride;
    int qualityLodLevel = 0;
    float defaultCullingNear = 0.0f;
    float defaultCullingSize = 0.0f;
    Vector3 oldPositionWS;
    Vector3 oldScaleWS;

    /// 0 when the effect leaves the speed of its particles alone.
    float simulationSpeed = 0.0f;
    bool hasCullingBoxes = false;
    bool isDirtyScreenSizeCulling = false;
    bool isRenderOrdered = false;
    bool isNeedUpdateMatActState = true;
    bool isUsingInUI = false;

    /// Whether a test or an override has ever been applied. Until then the speed stays as it is.
    bool hasRenderingFlags = false;
};

}  // namespace Lightfoot
