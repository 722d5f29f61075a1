#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Lightfoot {

/// The last completed frame's render counters, as the overlay's recorders read them.
struct OverlayRenderCounts {
    int64_t setPassCalls = 0;
    int64_t drawCalls = 0;
    int64_t triangles = 0;
};

/// What the overlay measures itself, beside the services' counters.
struct OverlayFrameReadings {
    /// Empty while the render counters are not in use; the figure is then the empty text.
    std::optional<OverlayRenderCounts> renderCounts;
    /// Kilobytes of the scripts' heap.
    double luaKilobytes = 0;
    /// The pixel ratio captured at the last switch-on.
    float defaultPixelRatio = 0;
};

/// The statistics overlay's figures after the battery drain: each frame it reads the counters that the loading,
/// pooling, memory, network and RGUI services publish, raises the highest values seen, and appends every figure with
/// the label before it. Sizes show in whole megabytes, each term truncated before any addition. The highest values
/// live as long as the overlay object and are never lowered. Main thread only.
class OverlayStatistics {
public:
    /// Appends from ", dc:" on; the text then holds its seven lines.
    void AppendTo(std::string& text, const OverlayFrameReadings& readings);

    /// The heap-only text: the used heap in megabytes, and the highest seen, as "52/60".
    std::string FormatHeapOnly();

    int64_t maxSetPass = 0;
    int64_t maxDC = 0;
    int64_t maxTriangle = 0;
    int64_t maxTotalMem = 0;
    int64_t maxTotalReserver = 0;
    int64_t maxHeap = 0;
    int64_t maxLuaMemory = 0;
    int64_t maxGraphicMem = 0;
    int64_t maxABSize = 0;
    int64_t maxAudioCount = 0;
    int64_t maxAudioSize = 0;
    int64_t maxAnimClipCount = 0;
    int64_t maxSkeletonCount = 0;
    int64_t maxSpriteAtlasCount = 0;
    int64_t maxSpriteAtlasMemSize = 0;
    int64_t maxTextureCount = 0;
    int64_t maxTextureSize = 0;
    int64_t maxMeshCount = 0;
    int64_t maxMeshSize = 0;
    int64_t maxGoCount = 0;
    int64_t maxOtherAssetCount = 0;

private:
    void AppendMemory(std::string& text, const OverlayFrameReadings& readings);
    void AppendLoading(std::string& text);
    void AppendAssets(std::string& text);
    void AppendObjects(std::string& text);
    void AppendScreen(std::string& text, const OverlayFrameReadings& readings);
    void AppendInterface(std::string& text);
};

}  // namespace Lightfoot
