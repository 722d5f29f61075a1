#pragma once

#include "client/render/frame/execute.h"
#include "client/render/settings/modules_setting.h"
#include "engine/math/vector.h"

namespace Vellum {
class GameObject;
}

namespace Lightfoot {

/// An effect as its registry sees it. Unless said otherwise, an int result is the work done, in the units of the
/// frame's budget. An effect leaves the registry as it is destroyed.
class ISrpEffect {
public:
    using EffectSetting = ModulesSetting::EffectSetting;

    virtual ~ISrpEffect();

    /// For an effect that is shown in the interface: no culling, and full quality.
    virtual void DisableOptimizeInUI() = 0;
    virtual AssetMaskFlag GetAssetMask() const = 0;

    /// The authored figure, for profiling.
    virtual int GetOverdraw() const = 0;
    virtual Handle<GameObject> GetGameObject() const = 0;

    /// Adds to the sorting order of each renderer, once in the effect's life. Returns how many it changed.
    virtual int UpdateRendererOrder(int startOrder) = 0;

    virtual void SetDirtyScreenSizeCulling() = 0;
    virtual int TryDisableScreenSizeCulling(bool showsRenderers) = 0;
    virtual void TryDisableQualityLod() = 0;
    virtual bool IsActive() const = 0;
    virtual int SetQualityLevel(SRPQualityLevel level) = 0;
    virtual int TryCalcBounds(const EffectSetting& setting) = 0;
    virtual int TryEnableScreenSizeCulling(const EffectSetting& setting) = 0;
    virtual int UpdateQualityLod(const EffectSetting& setting, Vector3 cameraPosition, SRPQualityLevel level) = 0;
};

/// Keeps the quality and the culling of all live effects up to date. It visits them in rotation as the main camera
/// begins, as far as a fixed budget reaches, so a frame's cost does not grow with their number. Main thread only.
class Effects {
public:
    /// Join and leave the frame. Effects stay registered.
    static void Initialize();
    static void Dispose();

    /// Also gives the effect the sorting offset that all effects of its object's name share.
    static void AddEffect(ISrpEffect& effect);
    static void RemoveEffect(const ISrpEffect& effect);

    // For the profiles.
    static void OnEffectEnable(ISrpEffect& effect);
    static void OnEffectDisable(ISrpEffect& effect);
    static void OnEffectDestroy(ISrpEffect& effect);

    /// Keeps effects at full speed even while there is no main camera.
    static void SetIsDynamicSimulationSpeedOff(bool value);
    static bool GetIsDynamicSimulationSpeedOff();

    /// Whether effects ask for their reduced textures, and stay hidden until those are there. On again after a dispose.
    static const bool& isUseLodTexture;
    static void SetIsUseLodTexture(bool isUse);
};

}  // namespace Lightfoot
