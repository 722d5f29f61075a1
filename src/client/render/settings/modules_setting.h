/*
 * Gathers the budgets, switches and limits of several optimisation modules in one asset, a nested
 * structure to each module. Items in the effect lists choose their effects by a mask of kinds, so
 * that one item can cover several kinds. After an edit, MarkDirty raises the flags held inside the
 * effect and actor groups.
 */
#pragma once

#include "client/render/settings/render_enums.h"
#include "engine/assets/settings_asset.h"

namespace Lightfoot {

/// The kinds of effect. An item of the settings applies to the effects that share a bit with it.
LIGHTFOOT_FLAGS(AssetMaskFlag, int, Default = 1, UI = 2, Scene = 4, SoftParticle = 8);

/// The settings of the modules that cull and simplify effects, scene objects and actors.
class ModulesSetting : public SettingsAsset {
    VELLUM_CLASS(ModulesSetting, SettingsAsset)
public:
    struct BoundsCullingSetting {
        bool useBoundsCpuCulling = true;
        int budgetPerFrame = 10000;
    };

    struct CullingItem {
        // A mask of 6 joins UI (2) and Scene (4). It shares a bit with a Scene effect, as 6 & 4 is
        // 4, but none with a SoftParticle one, as 6 & 8 is 0.
        AssetMaskFlag assetMask = AssetMaskFlag::Default;
        float cullingNear = 30.0f;
        float screenSizeCulling = 0.1f;
    };

    struct QualityLodItem {
        AssetMaskFlag assetMask = AssetMaskFlag::Default;
        float distance = 0.0f;
        SRPQualityLevel QualityLevel = SRPQualityLevel::Perfect;
    };

    struct EffectSetting {
        // Belongs to this group alone, so effects and actors can be refreshed separately. It is
        // not passed to the archive.
        bool isDirty = false;
        int budgetPerFrame = 10000;
        bool useOrder = false;
        bool useCulling = false;
        bool useQualityLod = false;
        // Both lists start empty and their switches start off, so neither holds a rule until one
        // is added.
        std::vector<CullingItem> cullings;
        std::vector<QualityLodItem> qualityLods;
    };

    struct WebGLEffectSetting {
        int qualityLodBias = 0;
        int maxLoopParticleCount = 100;
        int maxParticleCount = 1000;
        bool useParticleAvageSizeCulling = false;
        int avageSizeCountLimit = 3;
        int avageSizeCalceSizeLimit = 20;
        float avageSizePercent = 1.0f;
        bool useDynaimcSimulationSpeed = false;
    };

    struct SceneObjBoundsCullingSetting {
        bool useBoundsCulling = true;
        int budgetPerFrame = 10000;
    };

    struct ActorSetting {
        LIGHTFOOT_MEMBER_ENUM(ActorLodFlag, int, Auto, Low);

        bool isDirty = false;
        bool useActorLod = true;
        float screenSizeFactor = 1.0f;
        float minDistance = 10.0f;
        ActorLodFlag flag = ActorLodFlag::Auto;
        int budgetPerFrame = 1000;
    };

    struct DynamicResoluctionSetting {
        bool useDynaimcResoluction = false;
        bool useAutoScaleInCameraMove = false;
        float autoScaleMin = 0.7f;
        // By default the scale's resume speed is ten times this one, 0.1 against 0.01.
        float autoScaleSpeed = 0.01f;
        float autoResumeSpeed = 0.1f;
    };

    void MarkDirty();

    // The Chinese text says that the asset holds general modules shared by project groups, which
    // serve performance or resource checks and not business logic. It is passed to the archive
    // like any other field.
    std::string desc = "放置各项目组的通用功能模块设置，这些模块一般不处理业务逻辑, 只对性能优化或资源检测负责";
    std::vector<std::string> assetMaskNames;
    BoundsCullingSetting boundsCPUCulling;
    EffectSetting effect;
    WebGLEffectSetting webGLEffect;
    SceneObjBoundsCullingSetting sceneObjBoundsCullingSetting;
    ActorSetting actorSetting;
    DynamicResoluctionSetting dynamicResoluction;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
