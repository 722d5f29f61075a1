#pragma once

#include <functional>

#include "client/devtools/tools/overlay_figures.h"
#include "client/devtools/tools/overlay_statistics.h"
#include "engine/graphics/frame_recorder.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Canvas;
class Text;
}  // namespace Vellum

namespace Lightfoot {

class SafeAreaAdpater;

/// The statistics overlay for developers and testers, on "GameRoot/UILayer/FPSControl". While it is switched on it
/// rewrites its text every frame with the play time and frame rate, the battery drain, the render counters and the
/// counters that the services publish; while it is off it keeps its canvas disabled and costs a few tests a frame.
/// The switches are shared by the whole client: the platform setting switches it once, the scripts at any time.
/// Main thread only.
class ShowFPS final : public Behaviour {
    VELLUM_CLASS(ShowFPS, Behaviour)
public:
    /// Takes effect in the next update. Switching on also asks the host for the battery level and captures the
    /// pixel ratio; switching off leaves the platform setting's one-time switch as it is.
    void SetSwich(bool isShow);

    /// The same switch, then heap-only mode to match: the text shows only the used heap and its highest value.
    void ShowHeap(bool isShow);

    /// Where the scripts' heap size comes from, in kilobytes; without one it reads 0. The root installs it.
    static void SetLuaMemorySource(std::function<double()> source);

    /// Forgets the shared switches, as a new launch of the process starts; the platform setting may then apply again.
    static void Forget();

    /// The text that receives the statistics. The scripts may read and replace it.
    Handle<Text> text;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Applies the platform setting once, unless a switch-on came first.
    void ApplyPlatformSetting();
    void Hide();
    void Show();
    void StartRecorders();
    void StopRecorders();
    std::string BuildText();

    OverlayFrameRate frameRate;
    BatteryDrain battery;
    OverlayStatistics statistics;
    Handle<Canvas> canvas;
    Handle<SafeAreaAdpater> safeAreaAdpater;
    /// Configuration: the render counters run only when it is set.
    bool isUseRecored = false;
    bool isRecordering = false;
    /// The canvas and the safe-area adapter are enabled.
    bool isProfiling = false;
    Vellum::FrameRecorder setPassCallsRecorder;
    Vellum::FrameRecorder drawCallsRecorder;
    Vellum::FrameRecorder trianglesRecorder;
};

/// Counters of static batching, kept on an object for whoever inspects it; they come from the object's configuration.
class StaticBatchStatistics final : public Behaviour {
    VELLUM_CLASS(StaticBatchStatistics, Behaviour)
public:
    /// Zeroes the first three; the PBR counters stay.
    void Clear();

    int triangleCount = 0;
    int oldRendererCount = 0;
    int batchRendererCount = 0;
    int pbrTriangleCount = 0;
    int pbrOldRendererCount = 0;
    int pbrBatchRendererCount = 0;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
