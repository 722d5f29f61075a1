#pragma once

#include <vector>

#include "base/ordered_map.h"
#include "client/assets/materials/attach_item.h"
#include "client/assets/requests/webgl_pre_load.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// What the engine's and the interface's material attach components have in common: they keep the textures of their
/// materials loaded while they are enabled and a trigger, or the material itself, asks for it.
class MaterialAttachBase : public IAttachAssetSource {
public:
    using EnableTriggerFlag = Lightfoot::EnableTriggerFlag;
    using MaterialItem = AttachMaterial;
    using PropertyItem = MaterialTexture;

    struct RendererItem {
        Handle<Renderer> renderer;
        int materialId = 0;
    };

    /// While the component is disabled, this waits for its next enabling. `useLod` holds for all later loads.
    void EnableMaterial(const Handle<Material>& material, EnableTriggerFlag flag, bool useLod);
    void EnableAllMaterials(EnableTriggerFlag flag, bool useLod);
    void DisableMaterial(const Handle<Material>& material, EnableTriggerFlag flag);

    /// False before the first enabling. After it, true also for a material that no group lists.
    bool IsMaterialCanRendering(const Handle<Material>& material) const;
    bool IsAllMaterialCanRendering() const;

    /// A higher one also moves the loads that are under way.
    void SetLoadPriority(LoadPriority priority);
    void SetMemoryTag(WebGLMemory::MemoryTag tag) { memoryTag = tag; }

    /// A further group, such as the materials of a skin part, which is enabled at once. Ids below 0 are ignored.
    void AddAttachItem(int id, std::span<const MaterialItem> items);
    void RemoveAttachItem(int id);

    /// Adds the bundles of the full-size textures of the component's own materials.
    void GetAttachABNames(OrderedSet<std::string>& bundleNames);
    void ListAttachAssets(std::vector<AttachAsset>& assets) override;

    /// Gives back the references that TakeSharedMaterials took.
    void ReleaseMaterials() const;

    std::vector<RendererItem> renderers;

    /// The component's own. The first enabling copies them into a group.
    std::vector<MaterialItem> materials;

protected:
    ~MaterialAttachBase() = default;

    /// Gives the renderers and the items their materials from the table.
    void TakeSharedMaterials();

    // For the host's life cycle.
    void EnableGroups();
    void DisableGroups();
    void DestroyGroups();
    bool IsInitialized() const { return !attachGroupDic.empty(); }

private:
    void TryInitialize();
    void EnableInGroups(const Handle<Material>& material, EnableTriggerFlag flags);

    OrderedMap<int, AttachItem> attachGroupDic;
    OrderedMap<Handle<Material>, int> waitEnableDic;
    bool isActive = false;
    bool isUseLod = false;
    LoadPriority loadPriority = LoadPriority::Normal;
    WebGLMemory::MemoryTag memoryTag = WebGLMemory::MemoryTag::Defualt;
};

}  // namespace Lightfoot
