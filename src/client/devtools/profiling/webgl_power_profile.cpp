/*
 * Runs a panel of test switches and a timed battery measurement under whatever those switches are
 * set to. A click handler flips or steps a member, relabels its button and, for the rendering and
 * Lua switches, passes the new value on at once; the download load is instead driven by Update. A
 * test run goes from OnClickTestingBtn, which appends a record, through StopAndRepot, which
 * completes it once the battery level arrives, to Report, which uploads all records. Clicks,
 * downloads and battery replies come back through callbacks that hold a handle to the profile and
 * check it first, as the profile may be gone by then.
 */
#include "client/devtools/profiling/webgl_power_profile.h"

#include "base/format.h"
#include "base/log.h"
#include "client/assets/renderers/main_camera_cull_ui.h"
#include "client/assets/renderers/renderers.h"
#include "client/devtools/profiling/profile_controls.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/render/frame/cameras.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

// The pixel ratio step is a fraction of the device's default ratio, while the camera step changes
// the scale itself.
constexpr float kPixelRatioStep = 0.1f;
constexpr float kCameraScaleStep = 0.05f;
constexpr float kLowestScale = 0.1f;
constexpr float kHighestScale = 1.0f;
// Stands as a run's starting level until the battery query answers.
constexpr int kStartPower = 100;
constexpr int kStealCacheSeconds = 1;
constexpr int64_t kBytesPerMegabyte = 1048576;
constexpr float kSecondsPerMinute = 60.0f;
constexpr std::string_view kShadersBundle = "shaders";
constexpr std::string_view kUploading = "正在上传，请稍候...";

/// A step down turns at the lowest scale and a step up at the highest, after the value is applied.
void StepScale(float& scale, int& direction, float step) {
    // The value is not clamped; the limits only choose the direction of the next call. With a step
    // of 0.1 and direction -1, 1.0 becomes 0.9, then 0.8 on the next click.
    scale += static_cast<float>(direction) * step;
    if (direction > 0 && scale >= kHighestScale) {
        direction = -1;
    } else if (direction < 0 && scale <= kLowestScale) {
        direction = 1;
    }
}

/// The bundle of the replacement materials, taken once for each switch, so that a bundle that is not open is logged
/// once. Null then.
BundlePtr GetShadersBundle() {
    BundlePtr bundle = WebGLBundleCache::GetAssetBundle(kShadersBundle);
    if (!bundle) {
        Log::Error("[WebGLPowerProfile] 没有加载{0}，不替换Material", kShadersBundle);
    }
    return bundle;
}

/// None without the bundle, or when the bundle holds no such material.
Handle<Material> LoadMaterial(const BundlePtr& bundle, std::string_view assetName) {
    return bundle ? bundle->LoadAsset<Material>(assetName) : Handle<Material>();
}

}  // namespace

void WebGLPowerProfile::SetView(const Handle<GameObject>& buttonTemplate, const Handle<Text>& consoleText,
                                const Handle<Button>& listButton) {
    panel.SetView(buttonTemplate, consoleText, listButton);
}

void WebGLPowerProfile::Start() {
    isOpen = true;
    // The panel is built once. Building it again would read the pixel ratio after the switches had
    // changed it, and take that as the default.
    if (panel.IsCreated()) {
        panel.SetVisible(true);
    } else {
        CreateView();
    }
}

void WebGLPowerProfile::Stop(ReportCallback callback) {
    isOpen = false;
    panel.SetVisible(false);
    // Nothing is uploaded here, so the caller is answered at once. Recorded runs are sent by
    // StopAndRepot.
    if (callback) {
        callback(true, "");
    }
}

void WebGLPowerProfile::CreateView() {
    using Handler = void (WebGLPowerProfile::*)();
    // Stores the new button's text in the given member, so that the handler can relabel it later.
    // The click keeps a handle instead of a bare this, and does nothing once the profile is gone.
    const auto add = [this](Handle<Text>& label, const std::string& text, Handler handler) {
        label = panel.AddButton(text, [profile = Handle<WebGLPowerProfile>(this), handler] {
            if (profile) {
                (profile.Get()->*handler)();
            }
        });
    };
    panel.Begin();
    add(sceneVisibiltiyBtn, "隐藏场景", &WebGLPowerProfile::OnClickSceneVisibilityBtn);
    add(effectVisibiltiyBtn, "隐藏特效", &WebGLPowerProfile::OnClickEffectVisibilityBtn);
    add(roleVisibiltiyBtn, "隐藏角色", &WebGLPowerProfile::OnClickRoleVisibilityBtn);
    add(uiVisibiltiyBtn, "隐藏UI", &WebGLPowerProfile::OnClickUIVisibilityBtn);
    // Read before any click can change it, as every later ratio is a multiple of this value.
    defaultPixelRatio = WebGLProfiles::GetPixelRatio();
    add(pixelRatioBtn, Format("PixelRatio({0:0.0})", defaultPixelRatio), &WebGLPowerProfile::OnClickPixelRationBtn);
    // Starts from the camera's current scale, so that the first click steps from what is on
    // screen.
    cameraScale = Cameras::GetMainCameraScale();
    add(cameraScaleBtn, Format("CameraScale({0:0.00})", cameraScale), &WebGLPowerProfile::OnClickCameraScaleBtn);
    add(overrideMaterialBtn, "替换Material", &WebGLPowerProfile::OnClickOverrideMaterialBtn);
    add(overdrawMaterialBtn, "开启Overdraw", &WebGLPowerProfile::OnClickOverdrawMaterialBtn);
    add(luaGCBtn, "暂停LuaGC", &WebGLPowerProfile::OnClickLuaGCBtn);
    add(startDownloadBtn, "开始下载", &WebGLPowerProfile::OnClickDownloadBtn);
    add(startLoadBtn, "开始加载", &WebGLPowerProfile::OnClickLoadBtn);
    add(testingBtn, "开始Testing", &WebGLPowerProfile::OnClickTestingBtn);
    testingState = TestingState::None;
    panel.Finish();
}

void WebGLPowerProfile::OnClickSceneVisibilityBtn() {
    sceneVisible = !sceneVisible;
    SetLabel(sceneVisibiltiyBtn, sceneVisible ? "隐藏场景" : "显示场景");
    // The renderers take "off" rather than "visible", hence the negation. The label names what the
    // next click will do, not the present state.
    Renderers::SetForceRenderingOffInPowerTesting(Renderers::RendererTag::Scene, !sceneVisible);
}

void WebGLPowerProfile::OnClickEffectVisibilityBtn() {
    effectVisible = !effectVisible;
    SetLabel(effectVisibiltiyBtn, effectVisible ? "隐藏特效" : "显示特效");
    Renderers::SetForceRenderingOffInPowerTesting(Renderers::RendererTag::Effect, !effectVisible);
}

void WebGLPowerProfile::OnClickRoleVisibilityBtn() {
    roleVisible = !roleVisible;
    SetLabel(roleVisibiltiyBtn, roleVisible ? "隐藏角色" : "显示角色");
    Renderers::SetForceRenderingOffInPowerTesting(Renderers::RendererTag::Actor, !roleVisible);
}

void WebGLPowerProfile::OnClickUIVisibilityBtn() {
    uiVisible = !uiVisible;
    SetLabel(uiVisibiltiyBtn, uiVisible ? "隐藏UI" : "显示UI");
    MainCamerCullUIs::SetAllForceRenderingOff(!uiVisible);
}

void WebGLPowerProfile::OnClickPixelRationBtn() {
    StepScale(pixelRatioScale, pixelRatioScaleDir, kPixelRatioStep);
    // Scales the stored default, not the current ratio, so steps do not compound: with a default
    // of 2.0 the first click gives 1.8 and the second 1.6.
    const float ratio = pixelRatioScale * defaultPixelRatio;
    WebGLProfiles::SetPixelRatio(ratio);
    SetLabel(pixelRatioBtn, Format("PixelRatio {0:0.0}", ratio));
}

void WebGLPowerProfile::OnClickCameraScaleBtn() {
    StepScale(cameraScale, cameraScaleDir, kCameraScaleStep);
    Cameras::SetMainCameraScale(cameraScale);
    SetLabel(cameraScaleBtn, Format("CameraScale {0:0.00}", cameraScale));
}

void WebGLPowerProfile::OnClickOverrideMaterialBtn() {
    isUseOverrideMaterial = !isUseOverrideMaterial;
    SetLabel(overrideMaterialBtn, isUseOverrideMaterial ? "恢复Material" : "替换Material");
    if (isUseOverrideMaterial) {
        // One lookup serves both materials. Without the bundle both handles are null, the same
        // arguments that switching off passes.
        const BundlePtr shaders = GetShadersBundle();
        RenderPipelineUtil::SetOverrideMaterial(LoadMaterial(shaders, "unlitopaquemat.mat"),
                                                LoadMaterial(shaders, "unlittransparentmat.mat"));
    } else {
        RenderPipelineUtil::SetOverrideMaterial({}, {});
    }
}

void WebGLPowerProfile::OnClickOverdrawMaterialBtn() {
    isUseOverdrawMaterial = !isUseOverdrawMaterial;
    SetLabel(overdrawMaterialBtn, isUseOverdrawMaterial ? "结束Overdraw" : "开启Overdraw");
    // The bundle is looked up only when switching on, so switching off cannot log a missing
    // bundle.
    RenderPipelineUtil::SetOverdrawMaterial(isUseOverdrawMaterial ? LoadMaterial(GetShadersBundle(), "overdrawtmat.mat")
                                                                  : Handle<Material>());
}

void WebGLPowerProfile::OnClickLuaGCBtn() {
    isLuaGC = !isLuaGC;
    SetLabel(luaGCBtn, isLuaGC ? "暂停LuaGC" : "恢复LuaGC");
    WebGLProfiles::SetLuaGCState(isLuaGC);
}

void WebGLPowerProfile::OnClickDownloadBtn() {
    isDownloading = !isDownloading;
    SetLabel(startDownloadBtn, isDownloading ? "停止下载" : "开始下载");
    // Stopping only keeps Update from starting more requests; those in flight still end in
    // OnStealDownloaded and are counted.
    if (isDownloading) {
        downloadIndex = 0;
        downloadingCount = 0;
        totalDownloadCount = 0;
        totalDownloadSize = 0;
        downloadABNameList = WebGLAssetBundleManifest::GetABNameList();
    }
}

void WebGLPowerProfile::OnClickLoadBtn() {
    isLoading = !isLoading;
    SetLabel(startLoadBtn, isLoading ? "停止加载" : "开始加载");
}

void WebGLPowerProfile::Update() {
    if (!isOpen) {
        return;
    }
    consoleSb.clear();
    if (isDownloading) {
        InternalDownloadAb();
        // Whole megabytes, rounded down: 3500000 bytes show as 3.
        consoleSb += Format("下载总个数：{0}个, 大小：{1}M", totalDownloadCount, totalDownloadSize / kBytesPerMegabyte);
    }
    const bool isTesting = testingState == TestingState::Testing;
    // The list cannot be empty here, because the Testing state is entered together with a new
    // record.
    const float elapsed = isTesting ? SRPTime::GetFrameTime() - recordList.back().startTime : 0.0f;
    if (isTesting) {
        consoleSb += Format("当前收集时间:{0}s", static_cast<int>(elapsed));
    }
    // With nothing to show the console is left alone, so the result of an upload stays readable
    // after the test has ended.
    if (!consoleSb.empty()) {
        panel.SetConsole(consoleSb);
    }
    // After the console line, so that a test that stops itself shows its upload there.
    if (isTesting && elapsed >= static_cast<float>(kTestingReportTime)) {
        StopAndRepot();
    }
}

void WebGLPowerProfile::InternalDownloadAb() {
    // A request that completes at once frees its slot at once; so a frame starts six at most, or it might never end.
    for (int started = 0;
         started < kMaxDownloading && downloadingCount < kMaxDownloading && !downloadABNameList.empty(); ++started) {
        // Walks the list in a circle, so the load goes on until it is switched off. The index
        // moves before it is used: three names are requested in the order 1, 2, 0, 1. The loop's
        // check for an empty list also protects this modulo.
        downloadIndex = (downloadIndex + 1) % static_cast<int>(downloadABNameList.size());
        // Counted before the call, since a request that completes at once lowers the count from
        // inside it.
        ++downloadingCount;
        WebGLLoadUtility::StealDownload(
            downloadABNameList[downloadIndex], true,
            [profile = Handle<WebGLPowerProfile>(this)](const std::string& bundleName, bool /*isAllSuccess*/) {
                if (profile) {
                    profile->OnStealDownloaded(bundleName);
                }
            },
            kStealCacheSeconds);
    }
}

void WebGLPowerProfile::OnStealDownloaded(const std::string& bundleName) {
    // A failed bundle counts like one that came.
    ++totalDownloadCount;
    // The size comes from the manifest by name, not from the bytes received.
    totalDownloadSize += WebGLAssetBundleManifest::TryGetABSize(bundleName);
    // Frees a slot that InternalDownloadAb can fill again.
    --downloadingCount;
}

void WebGLPowerProfile::OnClickTestingBtn() {
    switch (testingState) {
        case TestingState::None: {
            SetLabel(testingBtn, "停止并上报");
            testingState = TestingState::Testing;
            // Earlier runs stay in the list, and each upload sends them again with the new one.
            // The record must exist before the battery query, whose reply writes into it.
            recordList.push_back({.startTime = SRPTime::GetFrameTime(),
                                  .startTimeStr = Time::GetLongTimeText(),
                                  .startPower = kStartPower});
            // The reply keeps an index, not a reference, because a later push_back may move the
            // records.
            const size_t run = recordList.size() - 1;
            WebGLProfiles::GetSystemBatteryAsync([profile = Handle<WebGLPowerProfile>(this), run](int level) {
                if (profile) {
                    profile->recordList[run].startPower = level;
                }
            });
            break;
        }
        case TestingState::Testing:
        // After a failed upload the same click tries again; StopAndRepot then fills in the end of
        // the last run anew.
        case TestingState::UploadFail:
            StopAndRepot();
            break;
        // Clicks during an upload are ignored, so a second one cannot be started from the button.
        case TestingState::Uploading:
        case TestingState::UploadSucc:
            break;
    }
}

void WebGLPowerProfile::StopAndRepot(ReportCallback callback) {
    // Without a run in progress or waiting for upload there is nothing to complete, and the list
    // may be empty, which back() below does not allow.
    if (testingState == TestingState::None) {
        if (callback) {
            callback(true, "");
        }
        return;
    }
    WebGLProfiles::GetSystemBatteryAsync(
        [profile = Handle<WebGLPowerProfile>(this), callback = std::move(callback)](int level) {
            if (!profile) {
                return;
            }
            RecordItem& run = profile->recordList.back();
            // Time and level are both taken when the reply arrives, so that they describe the same
            // moment.
            run.endTime = SRPTime::GetFrameTime();
            run.endTimeStr = Time::GetLongTimeText();
            run.endPower = level;
            // Assigned rather than appended, so a repeated attempt does not double the text. It
            // lists the switches as they stand at the end of the run.
            run.desc = Format("PixelRatio:{0}; ", WebGLProfiles::GetPixelRatio());
            run.desc += profile->sceneVisible ? "" : "隐藏场景; ";
            run.desc += profile->roleVisible ? "" : "隐藏角色; ";
            run.desc += profile->effectVisible ? "" : "隐藏特效; ";
            run.desc += profile->uiVisible ? "" : "隐藏UI; ";
            // Set before Report, whose callback writes the final state; the other way round, a
            // callback that came at once would be overwritten.
            profile->testingState = TestingState::Uploading;
            SetLabel(profile->testingBtn, "上报中");
            profile->panel.SetConsole(std::string(kUploading));
            profile->Report([profile, callback](bool success, const std::string& info) {
                if (profile) {
                    profile->panel.SetConsole(success ? "上传成功" : "上传失败");
                    SetLabel(profile->testingBtn, success ? "开始Testing" : "继续上报");
                    // Success returns to None, so the next click begins a new run. Failure keeps
                    // the state from which a click uploads again.
                    profile->testingState = success ? TestingState::None : TestingState::UploadFail;
                }
                // Called even when the profile is gone, since the caller still waits for the
                // result.
                if (callback) {
                    callback(success, info);
                }
            });
        });
}

void WebGLPowerProfile::Report(ReportCallback callback) {
    std::string text = "开始时间, 结束时间, 开始电量, 结束电量, 耗时(min), 耗电, 平均值, 描述,\n";
    for (const RecordItem& run : recordList) {
        const float minutes = (run.endTime - run.startTime) / kSecondsPerMinute;
        const int64_t drain = run.endPower - run.startPower;
        // A run of no length has no average.
        const float average = minutes == 0 ? 0.0f : static_cast<float>(drain) / minutes;
        // The minutes are cut to a whole number only for printing: a run of 90 seconds shows 1,
        // while its average was divided by 1.5.
        text += Format("{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}\n", run.startTimeStr, run.endTimeStr, run.startPower,
                       run.endPower, static_cast<int>(minutes), drain, average, run.desc);
    }
    WebGLProfiles::UploadReport("{0}_power.csv", text, "application/csv", std::move(callback));
}

}  // namespace Lightfoot
