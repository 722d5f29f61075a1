#pragma once

// How the renderers and particle shapes of a template of either toolkit get their meshes. Main thread only.

#include <vector>

#include "client/assets/attach/asset_slot.h"
#include "client/assets/renderers/attach_interfaces.h"
#include "client/assets/requests/webgl_pre_load.h"
#include "engine/graphics/renderers/renderer.h"

namespace Vellum {
class Mesh;
class ParticleSystem;
}  // namespace Vellum

namespace Lightfoot {

/// Loads a mesh for each renderer while its host is enabled. A renderer keeps its mesh until another arrives.
class MeshAttachBase : public IMeshAttach, public IAttachAssetSource {
public:
    LIGHTFOOT_MEMBER_ENUM(LodEnableMethod, uint8_t, AutoEnableLevel0, AutoEnableLevel1, DynamicEnable,
                          AutoEnableLevel2);

    /// An id below 1 means that there is no such level.
    struct MeshItem {
        Handle<Renderer> renderer;
        int guidStrId = 0;
        int guidStrIdLod1 = 0;
        int guidStrIdLod2 = 0;

        friend bool operator==(const MeshItem&, const MeshItem&) = default;
    };

    int GetUseLodLevel() const override { return dynamicUseLodLevel; }
    void TryDynamicEnable(int lodLevel) override;
    void ListAttachAssets(std::vector<AttachAsset>& assets) override;

    /// The first of that renderer, or null.
    const MeshItem* GetMeshItem(const Handle<Renderer>& renderer) const;
    void ChangeRendererUseMeshData(const Handle<Renderer>& renderer, int guidStrId, int guidStrIdLod1,
                                   int guidStrIdLod2);

    /// A higher one also reaches the loads that are under way.
    void SetLoadPriority(LoadPriority priority);
    void SetMemoryTag(WebGLMemory::MemoryTag tag) { memoryTag = tag; }

    std::vector<MeshItem> meshs;
    LodEnableMethod lodEnableMethod = LodEnableMethod::AutoEnableLevel0;

protected:
    ~MeshAttachBase() = default;

    // As the host is enabled, in each frame, and as it is disabled or destroyed.
    void EnableMeshes();
    void UpdateMeshes();
    void TryReleaseMesh();

    /// Whether the meshes have been asked for, and whether any is still awaited.
    bool HasAsked() const { return loadedMeshAssets.size() == meshs.size(); }
    bool IsWaiting() const;

    /// The item's renderer is alive. The slot is empty when it is to show nothing.
    virtual void ApplyMesh(size_t itemIndex, const AssetSlot& slot) = 0;

    /// Gives the mesh to the engine's own components. Logs, under the owner's name, a renderer that takes none.
    static void SetEngineMesh(Renderer& renderer, const Handle<Mesh>& mesh, const Object& owner);

private:
    struct MeshLoadedItem {
        AssetSlot slot;
        bool isSettled = false;
    };

    int ChooseGuid(const MeshItem& item) const;
    void TryGetMesh(bool isRetryDownloadAgain);

    std::vector<MeshLoadedItem> loadedMeshAssets;
    LoadPriority loadPriority = LoadPriority::Normal;
    WebGLMemory::MemoryTag memoryTag = WebGLMemory::MemoryTag::Defualt;
    int dynamicUseLodLevel = 0;
    bool isHadDynamicEnable = false;
};

/// Loads the meshes from which particle systems emit. A system has no shape until its mesh is there.
class ShapeMeshAttachBase {
public:
    struct ShapeMeshItem {
        Handle<ParticleSystem> particleSystem;
        int guidStrId = 0;
    };

    void SetLoadPriority(LoadPriority priority);

    std::vector<ShapeMeshItem> meshs;

protected:
    ~ShapeMeshAttachBase() = default;

    /// With a retry as the host is enabled, and without in each frame.
    void TryGetMesh(bool isRetryDownloadAgain);
    void TryReleaseMesh();

private:
    struct MeshLoadedItem {
        Handle<ParticleSystem> particleSystem;
        AssetSlot slot;
    };

    void TryInitialize();

    std::vector<MeshLoadedItem> loadedMeshAssets;
    LoadPriority loadPriority = LoadPriority::Normal;
    bool isInitialized = false;
};

}  // namespace Lightfoot
