#pragma once

#include "client/render/settings/qev_render_pipeline_asset.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/component.h"

namespace Lightfoot::Korbelt {

/// A pipeline asset for each kind of host, and the engine's quality settings.
struct QualityLevel {
    /// Puts both to use. The pipeline stays as it is when the level names none for this host.
    void Active() const;

    std::string name;
    Handle<QevRenderPipelineAsset> editorRenderPipeline;
    Handle<QevRenderPipelineAsset> androidWebRenderPipeline;
    Handle<QevRenderPipelineAsset> iosWebRenderPipeline;
    Handle<QevRenderPipelineAsset> pcWebRenderPipeline;
    Handle<QevRenderPipelineAsset> appRenderPipeline;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    int antiAliasing = 0;
    bool billboardsFaceCameraPosition = true;
    SkinWeights blendWeights = SkinWeights::FourBones;
    int vSyncCount = 1;
    float lodBias = 2.0f;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 4096;
    int maxQueuedFrames = 2;
    int asyncUploadTimeSlice = 2;
    int asyncUploadBufferSize = 4;
};

/// The client's quality levels. The asset becomes the instance as it is loaded, and applies the level that the scripts
/// have chosen. Main thread only.
class QualityConfig final : public SettingsAsset {
    VELLUM_CLASS(QualityConfig, SettingsAsset)

public:
    static Handle<QualityConfig> GetInstance();
    static void SetInstance(const Handle<QualityConfig>& value);

    /// Unloads the asset.
    static void ClearInstance();

    /// A change is applied if there is such a level, and told to the listeners in any case.
    static int GetQualityLevel();
    static void SetQualityLevel(int value);

    /// Applies the level again.
    static void ForceOnEnable();

    /// Returns the number that removes the listener.
    static int ListenQualityChanged(std::function<void()> listener);
    static void UnlistenQualtiy(int node);

    /// Drops the listeners, and chooses the level 2 without applying it.
    static void OnGameStop();

    /// Throws for an index that names no level.
    const QualityLevel& GetLevel(int index) const { return levels.at(index); }
    std::optional<QualityLevel> FindLevel(std::string_view name) const;
    int GetLevelCount() const { return CountOf(levels); }
    static int GetMaxQualityLevel() { return 0; }

    // Switches of the pipeline asset in use.
    static bool GetOpenSceneObjCulling();
    static void SetOpenSceneObjCulling(bool value);
    static bool GetOpenActorLOD();
    static void SetOpenActorLOD(bool value);
    static bool GetTerrainDetailsSync();
    static void SetTerrainDetailsSync(bool value);
    static bool GetOpenShadowNoCascades();
    static void SetOpenShadowNoCascades(bool value);

    std::vector<QualityLevel> levels;
    // Stored for the scripts; nothing reads them.
    bool useShadow = true;
    bool useScreenShadow = true;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Kept for the scenes and templates that carry it. It switches nothing.
class QualityControlActive final : public Component {
    VELLUM_CLASS(QualityControlActive, Component)

public:
    struct ControlItem {
        Handle<GameObject> Target;
        /// For each level, 1 when the target is meant to show.
        std::vector<int> EnabledLevels;
    };

    void SetOverrideLevel(int level) { overrideLevel = level; }

    std::vector<ControlItem> controls;
    int overrideLevel = -1;
    bool isBestFlagByArt = false;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot::Korbelt
