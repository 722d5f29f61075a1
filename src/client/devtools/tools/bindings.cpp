#include "client/devtools/tools/bindings.h"

#include "client/devtools/tools/editor_tools.h"
#include "client/devtools/tools/fly_camera.h"
#include "client/devtools/tools/fps_sampler.h"
#include "client/devtools/tools/scene_driver.h"
#include "client/devtools/tools/scene_way_cache.h"
#include "client/devtools/tools/show_fps.h"
#include "engine/platform/http_request.h"
#include "engine/scene/object_class.h"
#include "engine/ui/widgets/text.h"
#include "script/script_registry.h"

namespace Lightfoot {

void RegisterDeveloperToolClasses() {
    ClassRegistry::Register<FPSSampler, ShowFPS, StaticBatchStatistics, FlyCamera, DrawColorBoxColider,
                            SRPBatcherProfiler>();
    ClassRegistry::Register<SceneDriver, SceneWayCache, SceneDetails, TestCase>();
}

void BindDeveloperTools(ScriptRegistry& registry) {
    registry.Class<FPSSampler, Behaviour>("FPSSampler")
        .Property("SamplePeriod", &FPSSampler::GetSamplePeriod, &FPSSampler::SetSamplePeriod)
        .Property("ThresholdDeltaTime", &FPSSampler::GetThresholdDeltaTime, &FPSSampler::SetThresholdDeltaTime)
        .SettableEvent("FPSEvent", &FPSSampler::FPSEvent);
    registry.Class<ShowFPS, Behaviour>("ShowFPS").Field("text", &ShowFPS::text);

    // The driver of test scenes alone asks the loader for templates.
    registry.StaticClass("EditorResourceMgr")
        .Static("IsExistsAsset", &EditorResourceMgr::IsExistsAsset)
        .Static("LoadObject", &EditorResourceMgr::LoadObject)
        .Static("LoadLevelSync", &EditorResourceMgr::LoadLevelSync)
        .Static("LoadLevelAsync", &EditorResourceMgr::LoadLevelAsync)
        .Static("CacheOrginalInstanceMapping", &EditorResourceMgr::CacheOrginalInstanceMapping)
        .Static("SweepOriginalInstanceIdMap", &EditorResourceMgr::SweepOriginalInstanceIdMap)
        .Static("IsCanLoadAssetInGameObj", &EditorResourceMgr::IsCanLoadAssetInGameObj);
    registry.StaticClass("RuntimeAssetHelper")
        .Static("TryWriteWebRequestData", &RuntimeAssetHelper::TryWriteWebRequestData)
        .Static("DeleteDirectory", &RuntimeAssetHelper::DeleteDirectory);
    registry.Class<RuntimeGUIMgr>("RuntimeGUIMgr")
        .StaticProperty("Instance", [] { return ScriptBorrow(&RuntimeGUIMgr::Instance()); })
        .Method("IsGUIOpening", &RuntimeGUIMgr::IsGUIOpening)
        .Method("GetGameSpeed", &RuntimeGUIMgr::GetGameSpeed)
        .Method("OnLoadObject", &RuntimeGUIMgr::OnLoadObject);
}

}  // namespace Lightfoot
