#pragma once

// The components that stand in a template in place of its meshes and of the textures of its reflection probes.

#include "client/assets/attach/mesh_attach_base.h"
#include "client/assets/attach/reflection_probe_attach.h"
#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/core/objects/rgui_game_objects.h"

namespace Lightfoot {

struct MeshItemData {
    int16_t rendererLinkID = -1;
    int32_t guidStrId = 0;
    int32_t guidStrIdLod1 = 0;
    int32_t guidStrIdLod2 = 0;
};

struct MeshAttachItem {
    MeshAttachBase::LodEnableMethod lodEnableMethod = MeshAttachBase::LodEnableMethod::AutoEnableLevel0;
    std::vector<MeshItemData> meshItems;
};

struct ShapeMeshItemData {
    int32_t guidStrId = 0;
    uint16_t particleSystemID = 0;
};

struct ShapeMeshAttachItem {
    std::vector<ShapeMeshItemData> meshs;
};

struct ReflectionProbeItemData {
    int32_t reflectionProbeLinkId = -1;
    int32_t guidStrId = 0;
};

struct ReflectionProbeAttachItem {
    std::vector<ReflectionProbeItemData> probes;
};

void Fields(RGUIArchive& archive, MeshAttachItem& item);
void Fields(RGUIArchive& archive, ShapeMeshAttachItem& item);
void Fields(RGUIArchive& archive, ReflectionProbeAttachItem& item);

/// Loads the meshes of a template's renderers: see MeshAttachBase.
class RGUIMeshAttach final : public RGUICom, public MeshAttachBase, public IRGUIAttachLoader {
public:
    /// False only while a mesh that has been asked for is awaited.
    bool IsCanRendering() const { return !IsWaiting(); }

    /// The list is the component's own.
    void GetInspectorInfo(const std::vector<MeshItem>*& meshs, LodEnableMethod& method) const {
        meshs = &this->meshs;
        method = lodEnableMethod;
    }
    void SetLoadPriority(LoadPriority priority) override { MeshAttachBase::SetLoadPriority(priority); }

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnUpdate() override { UpdateMeshes(); }
    void OnDisableInNodeTree() override;

    /// A level may have been chosen while it was disabled.
    void Release() override { TryReleaseMesh(); }

private:
    void ApplyMesh(size_t itemIndex, const AssetSlot& slot) override;

    std::span<const MeshItemData> records;
};

/// Loads the meshes from which a template's particle systems emit: see ShapeMeshAttachBase.
class RGUIShapeMeshAttach final : public RGUICom, public ShapeMeshAttachBase, public IRGUIAttachLoader {
public:
    void SetLoadPriority(LoadPriority priority) override { ShapeMeshAttachBase::SetLoadPriority(priority); }

    /// The list is the component's own.
    void GetInspectorInfo(const std::vector<ShapeMeshItem>*& meshs) const { meshs = &this->meshs; }

    void ReadInPool(int index) override { records = GetItem<ShapeMeshAttachItem>(index).meshs; }
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnUpdate() override { TryGetMesh(/*isRetryDownloadAgain=*/false); }
    void OnDisableInNodeTree() override;

private:
    std::span<const ShapeMeshItemData> records;
};

/// Loads the textures of a template's reflection probes: see ReflectionProbeAttachBase.
class RGUIReflectionProbeAttach final : public RGUICom, public ReflectionProbeAttachBase {
public:
    void ReadInPool(int index) override { records = GetItem<ReflectionProbeAttachItem>(index).probes; }
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnUpdate() override { UpdateProbes(); }
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { ReleaseProbes(); }

private:
    std::span<const ReflectionProbeItemData> records;
};

}  // namespace Lightfoot
