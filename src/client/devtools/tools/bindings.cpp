/*
 * Makes the developer tools known in two places: the class registry, by which templates and
 * AddComponent name a behaviour, and the script registry, which holds what scripts can call.
 * FPSSampler and ShowFPS go into both, while the other behaviours registered here get no script
 * members in this code. The editor helpers are not behaviours, so they appear in the script part
 * alone. Within a declaration, Describe documents whatever was declared just before it, so the
 * order of the chain matters.
 */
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
    // DrawColorBoxColider destroys itself in Awake and SRPBatcherProfiler has no code of its own,
    // yet both need their entry so that a template that names them can still be resolved.
    ClassRegistry::Register<FPSSampler, ShowFPS, StaticBatchStatistics, FlyCamera, DrawColorBoxColider,
                            SRPBatcherProfiler>();
    ClassRegistry::Register<SceneDriver, SceneWayCache, SceneDetails, TestCase>();
}

void BindDeveloperTools(ScriptRegistry& registry) {
    registry.Class<FPSSampler, Behaviour>("FPSSampler")
        .Describe(
            "Measures the frame rate over long periods, a minute by default, and tells its listeners the whole frames "
            "per second of each.")
        .Property("SamplePeriod", &FPSSampler::GetSamplePeriod, &FPSSampler::SetSamplePeriod)
        .Describe("the length of a period in seconds; a new one takes effect when the running period ends.")
        .Property("ThresholdDeltaTime", &FPSSampler::GetThresholdDeltaTime, &FPSSampler::SetThresholdDeltaTime)
        .Describe("the longest that one frame counts for, in seconds; a new one applies from the next frame.")
        .SettableEvent("FPSEvent", &FPSSampler::FPSEvent)
        .Describe(
            "raised with the whole frames per second at the end of each period; assigning a function makes it the only "
            "listener.");
    // The member itself is exposed here, not a getter and setter pair as for FPSSampler, so a
    // script that assigns the text runs no code of ShowFPS.
    registry.Class<ShowFPS, Behaviour>("ShowFPS")
        .Describe(
            "The statistics overlay for developers and testers: play time, frame rate, battery drain and the render "
            "and service counters.")
        .Field("text", &ShowFPS::text)
        .Describe("the text that receives the statistics, which a script may replace.");

    // The driver of test scenes alone asks the loader for templates.
    registry.StaticClass("EditorResourceMgr")
        .Describe("The loader of an editor, which this client has not: nothing exists and nothing loads.")
        .Static("IsExistsAsset", &EditorResourceMgr::IsExistsAsset)
        .Describe("false: no asset exists here.")
        .Static("LoadObject", &EditorResourceMgr::LoadObject)
        .Describe("nil: nothing loads here.")
        .Static("LoadLevelSync", &EditorResourceMgr::LoadLevelSync)
        .Describe("false: no level loads here.")
        .Static("LoadLevelAsync", &EditorResourceMgr::LoadLevelAsync)
        .Describe("nil: no level loads here.")
        .Static("CacheOrginalInstanceMapping", &EditorResourceMgr::CacheOrginalInstanceMapping)
        .Describe("does nothing here.")
        .Static("SweepOriginalInstanceIdMap", &EditorResourceMgr::SweepOriginalInstanceIdMap)
        .Describe("does nothing here.")
        .Static("IsCanLoadAssetInGameObj", &EditorResourceMgr::IsCanLoadAssetInGameObj)
        .Describe("true: any asset may be loaded into any object.");
    // The two calls report failure differently. TryWriteWebRequestData answers false and itself
    // logs just a refused path, so a script has to look at the result. DeleteDirectory returns
    // nothing: a refused path or an entry that stays shows up in the error log, and a path that is
    // no folder is passed over silently.
    registry.StaticClass("RuntimeAssetHelper")
        .Describe(
            "File helpers for scripts, which write and remove only below the data folder: a relative path is taken "
            "there, an absolute one only when it lies there, and any other path, or one that a link in the folder "
            "leads out of it, is logged as an error and changes nothing.")
        .Static("TryWriteWebRequestData", &RuntimeAssetHelper::TryWriteWebRequestData)
        .Describe(
            "writes what a finished request received to a file, under a temporary name and then renamed so that a "
            "failed write keeps the old file; false without a request, without bytes, or when the write fails.")
        .Static("DeleteDirectory", &RuntimeAssetHelper::DeleteDirectory)
        .Describe(
            "removes a folder and everything below it; a link, named or met below, is removed and never followed, and "
            "each entry that cannot be removed is logged as an error while the rest still goes.");
    // These are instance methods, so scripts reach them through Instance, which lends them the C++
    // singleton by its address.
    registry.Class<RuntimeGUIMgr>("RuntimeGUIMgr")
        .Describe("The editor's in-game tool window, which this client has not.")
        .StaticProperty("Instance", [] { return ScriptBorrow(&RuntimeGUIMgr::Instance()); })
        .Describe("the one window.")
        .Method("IsGUIOpening", &RuntimeGUIMgr::IsGUIOpening)
        .Describe("false: the window is never open.")
        .Method("GetGameSpeed", &RuntimeGUIMgr::GetGameSpeed)
        .Describe("-1: the window sets no game speed of its own.")
        .Method("OnLoadObject", &RuntimeGUIMgr::OnLoadObject)
        .Describe("does nothing here.");
}

}  // namespace Lightfoot
