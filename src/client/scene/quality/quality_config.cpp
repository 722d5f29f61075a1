/*
 * Keeps the number of the chosen quality level, applies the matching QualityLevel to the engine,
 * and switches single options of the pipeline asset in use. The number and the configuration may
 * arrive in either order: SetQualityLevel applies the level if the configuration is there, and
 * OnEnable applies the number already chosen once it loads. Both go through ForceOnEnable. The
 * option switches write straight into the current pipeline asset, so they concern another asset
 * after a level has replaced it.
 */
#include "client/scene/quality/quality_config.h"

#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/render/settings/modules_setting.h"
#include "client/render/settings/terrain_setting.h"
#include "client/render/srp_engine.h"
#include "client/shell/system_infos.h"
#include "engine/assets/resources.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot::Korbelt {
namespace {

// A process starts at 0 instead. After a stop, setting 2 counts as no change and applies nothing;
// ForceOnEnable does apply it.
constexpr int kLevelAfterStop = 2;

/// The configuration in force; the component sets and clears it, and is not part of the state.
Handle<QualityConfig> instance;

struct State {
    int qualityLevel = 0;
    // The keys only rise, so the order of the keys is also the order of registration.
    OrderedMap<int, std::function<void()>> onQualityChanged;
};

State state;
/// Rises for the process, so that a listener id of an earlier run names nobody.
int lastListenerNode = 0;

/// The level is left out: a stop sets it to the one that the game expects of a restart, not to the first run's.
const Base::ServiceStates::Entry entry{"QualityConfig", state, [] { return state.onQualityChanged.empty(); }};

// The order of the tests matters: without asset bundles the editor's pipeline wins on any host,
// and the app is asked about before the PC web. A platform that is neither of the two iOS names
// gets the Android pipeline. The result refers into the level, so it must not outlive it, and it
// may be null.
const Handle<QevRenderPipelineAsset>& ChoosePipeline(const QualityLevel& level) {
    if (!SystemInfos::GetIsAssetBundle()) {
        return level.editorRenderPipeline;
    }
    if (WebGLChannelAgent::IsApp()) {
        return level.appRenderPipeline;
    }
    if (WebGLDevice::IsPCWeb()) {
        return level.pcWebRenderPipeline;
    }
    const bool isIos = WebGLDevice::platform == "ios" || WebGLDevice::platform == "iosWeb";
    return isIos ? level.iosWebRenderPipeline : level.androidWebRenderPipeline;
}

// Needs a pipeline asset in use that has its modules setting, as neither is checked.
ModulesSetting& GetModules() {
    return *SRPEngine::GetPipelineAsset()->modulesSetting;
}

}  // namespace

void QualityLevel::Active() const {
    if (const Handle<QevRenderPipelineAsset>& pipeline = ChoosePipeline(*this)) {
        GraphicsSettings::SetRenderPipelineAsset(pipeline);
    }
    // These are set even when the level brought no pipeline, so such a level still has an effect.
    QualitySettings& settings = QualitySettings::Get();
    settings.anisotropicFiltering = anisotropicFiltering;
    settings.antiAliasing = antiAliasing;
    settings.billboardsFaceCameraPosition = billboardsFaceCameraPosition;
    settings.skinWeights = blendWeights;
    settings.vSyncCount = vSyncCount;
    settings.lodBias = lodBias;
    settings.maximumLODLevel = maximumLODLevel;
    settings.particleRaycastBudget = particleRaycastBudget;
    settings.maxQueuedFrames = maxQueuedFrames;
    settings.asyncUploadBufferSize = asyncUploadBufferSize;
    settings.asyncUploadTimeSlice = asyncUploadTimeSlice;
}

Handle<QualityConfig> QualityConfig::GetInstance() {
    return instance;
}

// Neither applies the level nor unloads the configuration that it replaces.
void QualityConfig::SetInstance(const Handle<QualityConfig>& value) {
    instance = value;
}

void QualityConfig::ClearInstance() {
    // The instance is emptied before the unloading, so anything that runs during it already finds
    // none.
    if (const Handle<QualityConfig> loaded = std::exchange(instance, nullptr)) {
        Resources::UnloadAsset(loaded);
    }
}

int QualityConfig::GetQualityLevel() {
    return state.qualityLevel;
}

void QualityConfig::SetQualityLevel(int value) {
    // The exchange stores the new number and returns the old one. From 1, setting 1 ends here;
    // setting 2 stores 2 and goes on.
    if (std::exchange(state.qualityLevel, value) == value) {
        return;
    }
    // Comes before the listeners, so that they find the new settings in place. They get no
    // argument and ask GetQualityLevel for the number.
    ForceOnEnable();
    for (const std::function<void()>& listener : state.onQualityChanged.GetValues()) {
        // An empty function can be registered, and calling one would throw.
        if (listener) {
            GuardedCall(listener);
        }
    }
}

void QualityConfig::ForceOnEnable() {
    // With three levels, 0 to 2 pass. Another number stays in the state and takes effect once a
    // configuration that has such a level is enabled.
    if (instance && IsIndexOf(state.qualityLevel, instance->levels)) {
        instance->levels[state.qualityLevel].Active();
    }
}

int QualityConfig::ListenQualityChanged(std::function<void()> listener) {
    // Counts up first, so the first listener gets 1 and 0 is free to mean none.
    state.onQualityChanged.Add(++lastListenerNode, std::move(listener));
    return lastListenerNode;
}

void QualityConfig::UnlistenQualtiy(int node) {
    state.onQualityChanged.Remove(node);
}

void QualityConfig::OnGameStop() {
    // Replaces the whole state, so a member added to State is reset here too. The instance stays
    // loaded.
    state = {.qualityLevel = kLevelAfterStop};
}

// Returns a copy of the first level with that name, so changes to it do not reach the
// configuration.
std::optional<QualityLevel> QualityConfig::FindLevel(std::string_view name) const {
    const auto found = std::ranges::find(levels, name, &QualityLevel::name);
    return found == levels.end() ? std::nullopt : std::optional(*found);
}

bool QualityConfig::GetOpenSceneObjCulling() {
    return GetModules().sceneObjBoundsCullingSetting.useBoundsCulling;
}

void QualityConfig::SetOpenSceneObjCulling(bool value) {
    GetModules().sceneObjBoundsCullingSetting.useBoundsCulling = value;
}

bool QualityConfig::GetOpenActorLOD() {
    return GetModules().actorSetting.useActorLod;
}

void QualityConfig::SetOpenActorLOD(bool value) {
    GetModules().actorSetting.useActorLod = value;
    // Raised even when the value is the same as before.
    GetModules().actorSetting.isDirty = true;
}

bool QualityConfig::GetTerrainDetailsSync() {
    return SRPEngine::GetPipelineAsset()->terrainSetting->detail.cpuSetting.isSync;
}

void QualityConfig::SetTerrainDetailsSync(bool value) {
    SRPEngine::GetPipelineAsset()->terrainSetting->detail.cpuSetting.isSync = value;
}

bool QualityConfig::GetOpenShadowNoCascades() {
    // Tells whether shadows are on at all; the cascades are not looked at.
    return SRPEngine::GetPipelineAsset()->shadow.isSupportShadow;
}

void QualityConfig::SetOpenShadowNoCascades(bool value) {
    PipelineShadowSetting& shadow = SRPEngine::GetPipelineAsset()->shadow;
    shadow.isSupportShadow = value;
    // Switching off leaves the cascades alone, and switching on does not bring back an earlier
    // choice of them.
    if (value) {
        shadow.shadowCascades = ShadowCascadesOption::NoCascades;
    }
}

void QualityConfig::OnEnable() {
    // Must come first, since ForceOnEnable works on the instance and not on this object.
    instance = this;
    ForceOnEnable();
}

void QualityConfig::OnDisable() {
    // If a second configuration was enabled meanwhile, disabling the first must not clear the
    // second.
    if (instance == this) {
        instance = nullptr;
    }
}

static void Fields(FieldArchive& archive, QualityLevel& level) {
    archive.Value("name", level.name);
    archive.Value("editorRenderPipeline", level.editorRenderPipeline);
    archive.Value("androidWebRenderPipeline", level.androidWebRenderPipeline);
    archive.Value("iosWebRenderPipeline", level.iosWebRenderPipeline);
    archive.Value("pcWebRenderPipeline", level.pcWebRenderPipeline);
    archive.Value("appRenderPipeline", level.appRenderPipeline);
    archive.Value("anisotropicFiltering", level.anisotropicFiltering);
    archive.Value("antiAliasing", level.antiAliasing);
    archive.Value("billboardsFaceCameraPosition", level.billboardsFaceCameraPosition);
    archive.Value("blendWeights", level.blendWeights);
    archive.Value("vSyncCount", level.vSyncCount);
    archive.Value("lodBias", level.lodBias);
    archive.Value("maximumLODLevel", level.maximumLODLevel);
    archive.Value("particleRaycastBudget", level.particleRaycastBudget);
    archive.Value("maxQueuedFrames", level.maxQueuedFrames);
    archive.Value("asyncUploadTimeSlice", level.asyncUploadTimeSlice);
    archive.Value("asyncUploadBufferSize", level.asyncUploadBufferSize);
}

void QualityConfig::Fields(FieldArchive& archive) {
    // A level's position in this list is its number, so reordering the list changes what each
    // number selects. It has to be filled before OnEnable, which would otherwise find no level to
    // apply.
    archive.Value("levels", levels);
    archive.Value("useShadow", useShadow);
    archive.Value("useScreenShadow", useScreenShadow);
}

static void Fields(FieldArchive& archive, QualityControlActive::ControlItem& item) {
    archive.Value("Target", item.Target);
    archive.Value("EnabledLevels", item.EnabledLevels);
}

// Only carries the values, so that scenes and templates which contain them keep their data.
void QualityControlActive::Fields(FieldArchive& archive) {
    archive.Value("controls", controls);
    archive.Value("overrideLevel", overrideLevel);
    archive.Value("isBestFlagByArt", isBestFlagByArt);
}

}  // namespace Lightfoot::Korbelt
