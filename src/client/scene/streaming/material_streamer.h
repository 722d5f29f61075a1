#pragma once

#include "base/ordered_map.h"
#include "client/assets/materials/attach_item.h"
#include "client/scene/streaming/asset_batch.h"
#include "client/scene/streaming/culling_render_item.h"

namespace Lightfoot {

/// Gives the static renderers of one scene their shared materials, and loads the textures: first all that have a low
/// resolution, at once, and then in full those whose renderers come into range. No renderer may be drawn before the low
/// stage has ended. Main thread only.
class MaterialStreamer {
public:
    /// A low-resolution texture takes part in the first stage only when its bundle's name has this in it.
    static constexpr std::string_view kLodBundleMark = "env_textures_lod1";

    /// The message is logged when the full stage is asked for before the low one has ended.
    explicit MaterialStreamer(std::string_view tooEarly) : tooEarlyMessage(tooEarly) {}

    /// Renderers are known by the order in which they are added, from 0. One with the id 0 gets no material.
    void AddRenderer(Renderer& renderer, int materialId);
    void ReserveRenderers(size_t count) { renderers.reserve(count); }

    /// After the last renderer.
    void InitializeAttach(std::string_view name);

    /// Only the low stage reports: false when a texture is unknown or has failed.
    void StartLoadMaterial(bool isLod, LoadCompletion complete);
    void Update();

    /// For a renderer that comes into range, and one that leaves it. The item must last until ForgetRenderers.
    void OnRangeChanged(int rendererIndex, CullingRenderItem& cullingItem);

    /// Lets go of the renderers, which may then serve another scene, but keeps the materials.
    void ForgetRenderers() { renderers.clear(); }
    void Release();

private:
    enum class LoadState { None, WaitLoad, Loading, LoadBeCancel, LoadSucc };

    /// Its state is that of its full textures.
    struct MaterialItem {
        AttachMaterial attach;
        LoadState loadState = LoadState::None;
        bool highPriority = false;
        int waitingCount = 0;
    };

    struct RendererEntry {
        MaterialItem* material = nullptr;
        /// Set while the renderer waits for its material.
        CullingRenderItem* waiting = nullptr;
    };

    /// AddRenderer once its common path is ready for this material id: the item, taken on its first use, is the one
    /// found last, and the list has room.
    void AddAfterPreparing(Renderer& renderer, int materialId);
    void TryLoadMaterial(int rendererIndex, CullingRenderItem& cullingItem);
    void TryCancelLoadMaterial(int rendererIndex);
    bool TryCheckVaildLodMateralAttach() const;
    void StartLodLoading();
    void UpdateLodLoading();
    void FinishLodLoading(bool isSuccess);
    void UpdateLoading(bool isOnlyHighPriority);

    std::string_view tooEarlyMessage;
    std::string sceneName;
    OrderedMap<int, MaterialItem> sharedMaterialDic;
    std::vector<RendererEntry> renderers;
    MaterialItem* lastAdded = nullptr;
    AttachItem attachItem;
    std::vector<MaterialItem*> waitLoadMaterialList;
    std::vector<const AttachMaterial*> wailLoadLodMaterialList;
    LoadCompletion loadCompleteCallback;
    LoadState lodLoadState = LoadState::None;
    bool hasLodFailed = false;
    bool isInFullStage = false;
};

}  // namespace Lightfoot
