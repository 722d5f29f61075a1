/*
 * Writes a statistics text each frame while shared switches say so. Update waits for the device,
 * applies the platform setting if it is still due, then either hides the overlay or shows it,
 * counts the frame, starts the recorders and rebuilds the text. SetSwich and ShowHeap leave the
 * canvas alone, which follows the switches in the next Update. The flags isProfiling and
 * isRecordering let the show, hide and recorder methods run every frame and act just on a change.
 */
#include "client/devtools/tools/show_fps.h"

#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/host/webgl_player_prefs.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_time.h"
#include "client/widgets/controls/screen_adapters.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/canvas_update_registry.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kDefaultPixelRatioKey = "QualityData.default_pixel_ratio";

/// One copy for the whole client run, restarts included.
struct SharedSwitches {
    bool isShowfps = false;
    // Has an effect only while isShowfps is set, since BuildText is not reached otherwise.
    bool isShowHeap = false;
    /// The platform setting has been applied, or a switch-on came before it; it is applied at most once.
    bool isUseShowFpsCalced = false;
    float defaultPixelRatio = 0;
};

SharedSwitches switches;
std::function<double()> luaMemorySource;

void SetForceUpdate(bool isShow) {
    CanvasUpdateRegistry::SetForceUpdateFlagInRGUI(isShow, ForceUpdateFlag::ShowFPS);
}

// A stored ratio wins whenever its key exists, even if the value is 0; the host is asked only when
// the key is absent.
float ReadDefaultPixelRatio() {
    if (WebGLPlayerPrefs::HasKey(kDefaultPixelRatioKey)) {
        return WebGLPlayerPrefs::GetFloat(kDefaultPixelRatioKey, 0);
    }
    // The host page's ratio, which a host without a page reports as 0.
    return WebGLChannelAgent::GetDevicePixelRatio();
}

}  // namespace

// Switching off returns before isUseShowFpsCalced is touched. If the platform setting has not been
// applied yet, it may therefore still switch the overlay on afterwards.
void ShowFPS::SetSwich(bool isShow) {
    if (!isShow) {
        switches.isShowfps = false;
        SetForceUpdate(false);
        return;
    }
    // The level arrives later, when this component may be gone, so the callback holds a handle and
    // tests it instead of capturing a bare pointer.
    WebGLDevice::GetSystemBatteryAsync([self = Handle<ShowFPS>(this)](int level) {
        if (self) {
            self->battery.Observe(level);
        }
    });
    switches.defaultPixelRatio = ReadDefaultPixelRatio();
    // Marks the platform setting as dealt with, or a later update would overwrite this explicit
    // switch-on.
    switches.isUseShowFpsCalced = true;
    switches.isShowfps = true;
    SetForceUpdate(true);
}

// Passing false turns the whole overlay off, not just the heap mode. SetSwich alone leaves
// isShowHeap as it was, so leaving heap mode with the overlay on takes ShowHeap(false) and then
// SetSwich(true).
void ShowFPS::ShowHeap(bool isShow) {
    SetSwich(isShow);
    switches.isShowHeap = isShow;
}

void ShowFPS::SetLuaMemorySource(std::function<double()> source) {
    luaMemorySource = std::move(source);
}

// The Lua memory source lies outside the struct and so survives this.
void ShowFPS::Forget() {
    switches = {};
}

// The shared switches are not among the fields, so an object's configuration cannot turn the
// overlay on.
void ShowFPS::Fields(FieldArchive& archive) {
    archive.Value("fpsMeasuringDelta", frameRate.fpsMeasuringDelta);
    archive.Value("text", text);
    archive.Value("isUseRecored", isUseRecored);
}

void ShowFPS::OnEnable() {
    canvas = GetGameObject()->GetComponent<Canvas>();
    safeAreaAdpater = GetGameObject()->GetComponentInChildren<SafeAreaAdpater>(true);
    if (canvas) {
        canvas->SetEnabled(false);
    }
    if (safeAreaAdpater) {
        safeAreaAdpater->SetEnabled(false);
    }
    frameRate.timePassed = 0;
}

// Once enabled again, the next shown frame starts the recorders afresh, because isRecordering is
// false by then.
void ShowFPS::OnDisable() {
    StopRecorders();
}

void ShowFPS::Update() {
    if (!WebGLDevice::IsInitialized()) {
        return;
    }
    // Comes before the test of the switch, so that battery levels are observed while the overlay
    // is hidden too.
    battery.Observe(SystemInfos::GetBatteryLevel());
    ApplyPlatformSetting();
    if (!switches.isShowfps) {
        Hide();
        return;
    }
    Show();
    frameRate.Count(Time::GetDeltaTime());
    StartRecorders();
    if (text) {
        text->SetText(BuildText());
    }
}

// While the host has no setting yet, this returns without setting the flag and so tries again next
// frame. A setting of false also counts as applied.
void ShowFPS::ApplyPlatformSetting() {
    if (switches.isUseShowFpsCalced || !WebGLChannelAgent::HasPlatSetting()) {
        return;
    }
    switches.isUseShowFpsCalced = true;
    switches.isShowfps = WebGLChannelAgent::GetPlatSetting().useShowfps;
    SetForceUpdate(switches.isShowfps);
}

void ShowFPS::Hide() {
    if (!isProfiling) {
        return;
    }
    StopRecorders();
    isProfiling = false;
    if (safeAreaAdpater) {
        safeAreaAdpater->SetEnabled(false);
    }
    if (canvas) {
        canvas->SetEnabled(false);
    }
}

void ShowFPS::Show() {
    if (isProfiling) {
        return;
    }
    isProfiling = true;
    if (canvas) {
        canvas->SetEnabled(true);
    }
    if (safeAreaAdpater) {
        safeAreaAdpater->SetEnabled(true);
    }
}

// The three recorders share one flag, so they must be started and disposed together. Starting
// waits for the first shown frame, so a hidden overlay records nothing.
void ShowFPS::StartRecorders() {
    if (!isUseRecored || isRecordering) {
        return;
    }
    setPassCallsRecorder = Vellum::FrameRecorder::StartNew("SetPass Calls Count");
    drawCallsRecorder = Vellum::FrameRecorder::StartNew("Draw Calls Count");
    trianglesRecorder = Vellum::FrameRecorder::StartNew("Triangles Count");
    isRecordering = true;
}

// Both Hide and OnDisable come here; the flag makes a second call do nothing, so each start is
// matched by one disposal.
void ShowFPS::StopRecorders() {
    if (!isRecordering) {
        return;
    }
    isRecordering = false;
    setPassCallsRecorder.Dispose();
    drawCallsRecorder.Dispose();
    trianglesRecorder.Dispose();
}

std::string ShowFPS::BuildText() {
    // Heap-only mode leaves before battery.Measure, so no drain is measured while it lasts.
    if (switches.isShowHeap) {
        return statistics.FormatHeapOnly();
    }
    const float frameTime = SRPTime::GetFrameTime();
    const int level = SystemInfos::GetBatteryLevel();
    // The cast drops the fraction, so 12.9 is passed as 12. Measuring precedes battery.Format
    // below, which therefore sees this frame's measurement.
    battery.Measure(level, static_cast<int>(frameTime));

    // The source is tested first because calling an empty std::function throws.
    OverlayFrameReadings readings{.luaKilobytes = luaMemorySource ? luaMemorySource() : 0,
                                  .defaultPixelRatio = switches.defaultPixelRatio};
    // Without the configuration flag the recorders were never started, so renderCounts keeps its
    // default. With it, Update has called StartRecorders before this point.
    if (isUseRecored) {
        readings.renderCounts = OverlayRenderCounts{.setPassCalls = setPassCallsRecorder.GetLastValue(),
                                                    .drawCalls = drawCallsRecorder.GetLastValue(),
                                                    .triangles = trianglesRecorder.GetLastValue()};
    }
    std::string built = FormatPlayTime(frameTime, frameRate.m_FPS);
    built += ", bl:";
    built += battery.Format(level);
    statistics.AppendTo(built, readings);
    return built;
}

void StaticBatchStatistics::Clear() {
    triangleCount = 0;
    oldRendererCount = 0;
    batchRendererCount = 0;
}

void StaticBatchStatistics::Fields(FieldArchive& archive) {
    archive.Value("triangleCount", triangleCount);
    archive.Value("oldRendererCount", oldRendererCount);
    archive.Value("batchRendererCount", batchRendererCount);
    archive.Value("pbrTriangleCount", pbrTriangleCount);
    archive.Value("pbrOldRendererCount", pbrOldRendererCount);
    archive.Value("pbrBatchRendererCount", pbrBatchRendererCount);
}

}  // namespace Lightfoot
