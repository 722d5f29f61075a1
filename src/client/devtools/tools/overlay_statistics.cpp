/*
 * Builds the long part of the statistics overlay by polling the services' counters and appending
 * labelled figures to the caller's string. AppendTo runs the section methods in display order;
 * they read their figures, pass some through Raise to update a maximum held in the object, and
 * format the result. The maxima move only while a text is being built, so a spike between two
 * calls goes unseen. FormatHeapOnly is the short alternative and shares the heap maximum with the
 * full text.
 */
#include "client/devtools/tools/overlay_statistics.h"

#include <algorithm>

#include "base/format.h"
#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/native/rgui_textures.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/assets/requests/asset_load_pools.h"
#include "client/assets/scenes/scene_loads.h"
#include "client/assets/typed/animation_pools.h"
#include "client/assets/typed/bake_mesh_pools.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/assets/typed/skeleton_data_asset_pools.h"
#include "client/assets/typed/sprite_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/host/webgl_player_prefs.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_disk_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/memory/native_mems.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/memory/webgl_shared_buffers.h"
#include "client/net/base_net_client.h"
#include "client/render/frame/cameras.h"
#include "client/render/targets/render_textures.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/graphics/attach/rgui_sprite_pools.h"
#include "client/rgui/graphics/graphic/rgui_graphic_mesh.h"
#include "client/rgui/graphics/text/rgui_text_generators.h"
#include "client/shell/system_infos.h"
#include "client/startup/audio/clip_pool_audio.h"
#include "client/startup/audio/webgl_web_audio.h"
#include "engine/platform/device_info.h"

namespace Lightfoot {
namespace {

using MemoryTag = WebGLMemory::MemoryTag;

constexpr int64_t kBytesPerMegabyte = 1048576;
constexpr float kBytesPerKilobyte = 1024.0f;
constexpr float kTrianglesPerUnit = 1000.0f;

/// Whole megabytes, truncated.
int64_t Mb(int64_t bytes) {
    // 3,000,000 bytes give 2, and a positive size under 1,048,576 gives 0.
    return bytes / kBytesPerMegabyte;
}

/// Megabytes in single precision, for the figures that show decimals.
float MbFloat(int64_t bytes) {
    return static_cast<float>(bytes) / kBytesPerKilobyte / kBytesPerKilobyte;
}

/// Raises the highest value seen to the current one, and gives the highest.
int64_t Raise(int64_t& highest, int64_t current) {
    // The result is a copy, so a call can sit among the format arguments. Their evaluation order
    // is unspecified, but a call changes only its own maximum, which no other argument reads.
    highest = std::max(highest, current);
    return highest;
}

template <class... Args>
void Append(std::string& text, std::string_view label, std::string_view pattern, const Args&... args) {
    // The label goes in as it stands, with its separator or line break; only the pattern is parsed
    // for placeholders.
    text += label;
    Base::AppendFormat(text, pattern, args...);
}

}  // namespace

// The call order is the display order. The sections write six line breaks between them, so the
// incoming text must be a single line for the result to have seven.
void OverlayStatistics::AppendTo(std::string& text, const OverlayFrameReadings& readings) {
    AppendMemory(text, readings);
    AppendLoading(text);
    AppendAssets(text);
    AppendObjects(text);
    AppendScreen(text, readings);
    AppendInterface(text);
}

// Raises the same maxHeap as AppendMemory, so the maximum carries over when the display switches
// between the two texts.
std::string OverlayStatistics::FormatHeapOnly() {
    const int64_t heap = Mb(Vellum::DeviceInfo::GetUsedHeapSize());
    return Base::Format("{0}/{1}", heap, Raise(maxHeap, heap));
}

void OverlayStatistics::AppendMemory(std::string& text, const OverlayFrameReadings& readings) {
    // The label is written even without counters, so the figure keeps its place in the text while
    // its three maxima stay as they were.
    text += ", dc:";
    if (const std::optional<OverlayRenderCounts>& counts = readings.renderCounts) {
        // Truncated before the maximum is taken, so 12,900 triangles show as 12k and count as 12
        // for maxTriangle too.
        const auto thousands = static_cast<int64_t>(static_cast<float>(counts->triangles) / kTrianglesPerUnit);
        Base::AppendFormat(text, "{0}/{1}/{2}/{3}/{4}k/{5}k", counts->setPassCalls,
                           Raise(maxSetPass, counts->setPassCalls), counts->drawCalls, Raise(maxDC, counts->drawCalls),
                           thousands, Raise(maxTriangle, thousands));
    }
    Append(text, ", all:", "{0}/{1}/{2:0.0}", WebGLMemory::curMemMb, Raise(maxTotalMem, WebGLMemory::curMemMb),
           WebGLMemory::curKillLessHpPercent);
    // The maximum is kept in whole megabytes, so growth within one megabyte does not move it.
    const int64_t reserve = Mb(WebGLMemory::reserveMem);
    Append(text, " \nreserve:", "{0}/{1}", reserve, Raise(maxTotalReserver, reserve));
    const int64_t graphic = Mb(WebGLMemory::graphicMem);
    Append(text, " graphic:", "{0}/{1}", graphic, Raise(maxGraphicMem, graphic));
    const int64_t heap = Mb(Vellum::DeviceInfo::GetUsedHeapSize());
    Append(text, ", heap:", "{0}/{1}", heap, Raise(maxHeap, heap));
    // The script heap arrives in kilobytes, so one division is enough: 52,700 becomes 51. The
    // third figure is a separate byte count and has no maximum.
    const auto lua = static_cast<int64_t>(static_cast<float>(readings.luaKilobytes) / kBytesPerKilobyte);
    Append(text, ", lua:", "{0}/{1}/{2}m", lua, Raise(maxLuaMemory, lua),
           Mb(WebGLLuaNativeDatas::GetTotalNativeMemSize()));
    const WebGLSharedBuffers::Totals& buffers = WebGLSharedBuffers::GetTotals();
    Append(text, ", buffer:", "{0}/{1}/{2}/{3}", Mb(buffers.allocatedSize), Mb(buffers.allocatedFixedSize),
           Mb(buffers.totalBufferSize), Mb(buffers.usingBufferSize));
    Append(text, ": native:", "{0}/{1}", NativeMems::totalCount, Mb(NativeMems::totalSize));
    // Three decimals keep light traffic visible: 52,429 bytes show as 0.050m, where Mb would give
    // 0.
    Append(text, ", net:", "{0:0.000}m", MbFloat(BaseNetClient::totalTransportSize));
}

// Nothing here starts a new line, so these figures continue the line that the memory section
// opened.
void OverlayStatistics::AppendLoading(std::string& text) {
    const WebGLLoadUtility::Statistics& downloads = WebGLLoadUtility::GetStatistics();
    Append(text, ", download:", "{0}m/{1}m/{2}/{3}", Mb(downloads.downloadedAssetBundleSize),
           Mb(downloads.totalDownloadedAssetBundleSize), downloads.downloadedAsstetBundleCount,
           downloads.totaDownloadCount);
    const WebGLBundleCache::Totals& bundles = WebGLBundleCache::GetTotals();
    // Held in a local because it is both shown and compared; maxABSize follows this size, not the
    // bundle memory printed before it.
    const int64_t nativeDataMb = Mb(bundles.totalNativeDataBudleMemSize);
    Append(text, ", ab:", "{0}/{1}/{2}m/{3}m/{4}m", bundles.totalAssetBundleCount, bundles.totalNativeDataBudleCount,
           Mb(bundles.totalAssetBundleMemSize), nativeDataMb, Raise(maxABSize, nativeDataMb));
    // The sprite and texture sizes are truncated separately before the addition: 1.6 and 1.6
    // megabytes show as 2m, not 3m.
    Append(text, ", load:", "{0}m/{1}m/{2}m",
           Mb(SpritePools::GetTotalLoadTextureSize()) + Mb(TexturePools::GetTotalLoadTextureSize()),
           Mb(SpriteAtlasPools::GetTotalLoadTextureSize()), Mb(MeshPools::GetTotalLoadMeshSize()));
}

void OverlayStatistics::AppendAssets(std::string& text) {
    const int64_t clips = AnimationClipPools::GetClipCount();
    Append(text, "\nanim:", "{0}/{1}", clips, Raise(maxAnimClipCount, clips));
    const int64_t skeletons = SkeletonDataAssetPools::GetSkeletonCount();
    Append(text, ", skeleton:", "{0}/{1}", skeletons, Raise(maxSkeletonCount, skeletons));
    Append(text, ", rt:", "{0}/{1}m", RenderTextures::GetTotalRtCount(), Mb(RenderTextures::GetTotalRtSize()));
    // Count and size both join the texture and sprite pools. Their two maxima rise independently,
    // so they may come from different frames.
    const int64_t textures = TexturePools::GetTextureCount() + SpritePools::GetSpriteCount();
    const int64_t textureMb = Mb(SpritePools::GetTextureSize()) + Mb(TexturePools::GetTextureSize());
    Append(text, ", atexture:", "{0}/{1}/{2}m/{3}m", textures, Raise(maxTextureCount, textures), textureMb,
           Raise(maxTextureSize, textureMb));
    const int64_t atlases = RGUISpriteAtlasPools::GetSpriteAtlasCount();
    const int64_t atlasMb = Mb(RGUISpriteAtlasPools::GetSpriteAtlasMemSize());
    Append(text, ", atlas:", "{0}/{1}/{2}m/{3}m", atlases, Raise(maxSpriteAtlasCount, atlases), atlasMb,
           Raise(maxSpriteAtlasMemSize, atlasMb));
    Append(text, ", mat:", "{0}/{1}", MaterialDatas::GetUsingMaterialCount(), MaterialDatas::GetMaterialPoolCount());
    // Baked meshes are added to the pooled ones before comparing, so each maximum is that of the
    // sum, not a sum of separate maxima.
    const int64_t meshes = MeshPools::GetMeshCount() + BakeMeshPools::GetMeshCount();
    const int64_t meshMb = Mb(MeshPools::GetMeshSize()) + Mb(BakeMeshPools::GetMeshSize());
    Append(text, ", amesh:", "{0}/{1}/{2}m/{3}m", meshes, Raise(maxMeshCount, meshes), meshMb,
           Raise(maxMeshSize, meshMb));
    Append(text, ", prefab:", "{0}/{1}", RGUIPrefabPools::totalPrefabIdentifierCount,
           RGUIPrefabPools::totalPrefabCount);
}

void OverlayStatistics::AppendObjects(std::string& text) {
    // One snapshot serves the whole method: its object counts are printed here and its waiting
    // creations further down.
    const GameObjects::Statistics objects = GameObjects::GetStatistics();
    Append(text, "\ngo:", "{0}/{1}/{2}", objects.goCountInPool, objects.goCount, Raise(maxGoCount, objects.goCount));

    // The web back end's downloads stand in for the highest values once it has fetched any clip.
    const WebAudioClips::Totals& webAudio = WebGLWebAudio::GetTotals();
    const int64_t audioClips = WebGLWXAudio.totalAudioClipCount + webAudio.totalAudioClipCount;
    const int64_t audioBytes = WebGLWXAudio.totalAudioClipSize + webAudio.totalAudioClipSize;
    // The results are ignored here because the download totals below may replace the maxima before
    // they are printed.
    Raise(maxAudioCount, audioClips);
    Raise(maxAudioSize, audioBytes);
    // Count and size are tested apart, so a nonzero count with a zero size replaces only
    // maxAudioCount.
    if (webAudio.totalDownloadAudioClipCount > 0) {
        maxAudioCount = webAudio.totalDownloadAudioClipCount;
    }
    if (webAudio.totalDownloadAudioClipSize > 0) {
        maxAudioSize = webAudio.totalDownloadAudioClipSize;
    }
    // Unlike the other size maxima, maxAudioSize is held in bytes, which preserves the decimal:
    // 5,767,168 bytes show as 5.5m.
    Append(text, ",  audio:", "{0}/{1}/{2:0.0}m/{3:0.0}m", audioClips, maxAudioCount, MbFloat(audioBytes),
           MbFloat(maxAudioSize));

    const int64_t assets = AssetLoadPools::GetAssetCount();
    Append(text, ", asset:", "{0}/{1}", assets, Raise(maxOtherAssetCount, assets));
    Append(text, ", wait:", "{0}/{1}/{2}/{3}", WebGLLoadUtility::downloadingCount,
           WebGLAssetPools::GetTotalPoolWaitDownloadCount(), WebGLAssetPools::GetTotalPoolWaitLoadCount(),
           objects.waitCreatCount);
    // Two pairs of index and target: the download pair is followed by its size, the load pair by
    // the disk cache's wait count.
    Append(text, ", steal:", "{0}/{1}/{2}m/{3}/{4}/{5}", WebGLStealDownload::GetStealDownloadIndex(),
           WebGLStealDownload::GetTargetDownloadIndex(), Mb(WebGLStealDownload::GetStealDownloadSize()),
           WebGLStealLoad::GetStealLoadIndex(), WebGLStealLoad::GetTargetLoadIndex(), WebGLDiskCache::GetWaitCount());
    // Shown in kilobytes with two decimals, so 1,536 bytes appear as 1.50kb.
    Append(text, ", storge:", "{0}/{1:0.00}kb", WebGLPlayerPrefs::totalTimes,
           static_cast<float>(WebGLPlayerPrefs::totalSize) / kBytesPerKilobyte);

    const WebGLLoadUtility::Statistics& downloads = WebGLLoadUtility::GetStatistics();
    const WebGLAssetPools::GlobalStatistics& pools = WebGLAssetPools::GetGlobalStatistics();
    const SceneLoads::Statistics& scenes = SceneLoads::GetStatistics();
    // Widening the first term makes the whole sum 64-bit, since the additions run from left to
    // right.
    const int64_t loads =
        static_cast<int64_t>(pools.totalPoolLoadAssetTimes) + scenes.totalLoadTimes + downloads.totaDownloadCount;
    // Bytes are added before a single truncation, so two parts of 0.6 megabytes show as 1m here,
    // where truncating each part would give 0.
    const int64_t loadBytes =
        pools.totalPoolLoadAssetSize + scenes.totalLoadMeshSize + downloads.totalDownloadedAssetBundleSize;
    Append(text, ", io:", "{0}/{1}m", loads, Mb(loadBytes));
}

void OverlayStatistics::AppendScreen(std::string& text, const OverlayFrameReadings& readings) {
    // The last two figures put the current device pixel ratio beside the one captured at
    // switch-on, so a change since then can be seen.
    Append(text, "\nscreen:", "{0}/{1}/{2}/{3}/{4}/{5}/{6}", Cameras::GetMainCameraPixelWidth(),
           Cameras::GetMainCameraPixelHeight(), Cameras::GetMainCameraWidth(), Cameras::GetMainCamerHeight(),
           Cameras::GetMainCameraScale(), SystemInfos::GetDevicePixelRatio(), readings.defaultPixelRatio);
    text += ", memtag:";
    // The list order is the display order. The slash test names the first entry, so a new first
    // entry must be named there too; otherwise the figures would open with a slash and
    // SceneTexture would run into the one before it.
    for (const MemoryTag tag : {MemoryTag::SceneTexture, MemoryTag::SceneMesh, MemoryTag::ActorTexture,
                                MemoryTag::ActorMesh, MemoryTag::UIRawImage, MemoryTag::UIIconSpriteAtlas}) {
        if (tag != MemoryTag::SceneTexture) {
            text += '/';
        }
        Base::AppendFormat(text, "{0}", Mb(WebGLMemory::GetMemoryTagSize(tag)));
    }
    Append(text, ", uiLodStr:", "{0}/{1}m", UILods::GetTotalTextureCount(), Mb(UILods::GetTotalTextureSize()));
    Append(text, ", rTexture:", "{0}/{1}", RGUITextures::GetSuccCount(), RGUITextures::GetFailCount());
}

// Prints current counters only, so nothing here raises a maximum.
void OverlayStatistics::AppendInterface(std::string& text) {
    Append(text, "\nrGo:", "{0}/{1}/{2}", RGUIGameObjects::totalGoCount, RGUIGameObjectPool::inPoolGoCount,
           RGUIGameObjectPool::waitBackPoolGoCount);
    Append(text, ", rNode:", "{0}/{1}/{2}", RGUINodeTree::totalNodeCount, RGUINodeTree::GetPoolNodeCount(),
           RGUINodeTree::waitReleaseNodeCount);
    Append(text, ", textGen:", "{0}/{1}", RGUITextGenerators::totalGeneratorCount,
           RGUITextGenerators::usingGeneratorCount);
    Append(text, "\nuimesh:", "{0}/{1}/{2}/{3}", RGUIGraphicMeshPool::totalIdentifierCount,
           RGUIGraphicMeshPool::totalPoolGraphicMeshCount, RGUIGraphicMeshPool::totalUsingGraphicMeshCount,
           RGUIGraphicMeshPool::totalSharedGraphicMeshCount);
    // The two buffer sizes are converted from bytes, and the cast cuts the fraction off gcTime.
    Append(text, ", gc: ", "{0}/{1}/{2}/{3}", Mb(WebGLJSGC::allocateGlBufferMem),
           Mb(WebGLJSGC::allocateDownloadBufferMem), static_cast<int>(WebGLJSGC::gcTime), WebGLJSGC::gcCount);
}

}  // namespace Lightfoot
