/*
 * Supplies renderers, particle systems and reflection probes with the meshes and textures that
 * their template records name. The three components share one course: ReadInPool keeps a span over
 * the pooled records, OnLinkInNodeTree turns each record into an entry of the base's list, and
 * enabling starts the base's work and signs up for updates, which carry it on until disabling. The
 * records must therefore stay alive until linking is done.
 */
#include "client/rgui/graphics/attach/rgui_mesh_attach.h"

#include "base/log.h"
#include "client/particles/multi/rgui_mul_particle_renderer_cpu.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/particles/particle_system.h"

namespace Lightfoot {
namespace {

/// A mesh attach stores the number of values in its items, not the number of items.
constexpr size_t kValuesPerMeshItem = 4;

template <class T>
Handle<T> GetLinkedComponent(const RGUINode& from, int linkId) {
    const RGUINode* linked = from.GetLinkEntityNode(linkId);
    // A link without a node gives an empty handle, and the callers still add their entry with it.
    return linked ? linked->GetGameObject()->GetComponent<T>() : nullptr;
}

/// They make their own mesh out of copies of the one that is loaded.
RGUIMulParticleRendererCPU* FindParticlesDrawnBy(const Renderer& renderer) {
    // Other kinds of renderer are ruled out before the node is looked up.
    const RGUINode* node = renderer.Is<MeshRenderer>() ? RGUINodeTree::GetNodeInGo(renderer.GetGameObject()) : nullptr;
    return node ? ComAs<RGUIMulParticleRendererCPU>(node->GetCom(ComType::MulParticleRendererCPU)) : nullptr;
}

}  // namespace

void Fields(RGUIArchive& archive, MeshItemData& item) {
    archive.Link("renderer", item.rendererLinkID);
    archive.Guid("mesh", item.guidStrId);
    archive.Guid("meshLod1", item.guidStrIdLod1);
    archive.Guid("meshLod2", item.guidStrIdLod2);
}

void Fields(RGUIArchive& archive, MeshAttachItem& item) {
    archive.Value("lodEnableMethod", item.lodEnableMethod);
    // The stored count is divided by the values in an item, a link and three guids: a stored 8
    // means two items.
    archive.Elements("meshs", item.meshItems, archive.Count("meshs", kAsInt16, kValuesPerMeshItem),
                     [&](MeshItemData& mesh) { archive.Value({}, mesh); });
}

void Fields(RGUIArchive& archive, ShapeMeshItemData& item) {
    archive.Guid("mesh", item.guidStrId);
    archive.Link("particleSystem", item.particleSystemID, kAsUInt16);
}

void Fields(RGUIArchive& archive, ShapeMeshAttachItem& item) {
    archive.Array("meshs", item.meshs, kAsByte);
}

void Fields(RGUIArchive& archive, ReflectionProbeItemData& item) {
    archive.Link("reflectionProbe", item.reflectionProbeLinkId, kAsInt32);
    archive.Guid("texture", item.guidStrId);
}

void Fields(RGUIArchive& archive, ReflectionProbeAttachItem& item) {
    archive.Array("probes", item.probes, kAsByte);
}

void RGUIMeshAttach::ReadInPool(int index) {
    const auto& item = GetItem<MeshAttachItem>(index);
    lodEnableMethod = item.lodEnableMethod;
    records = item.meshItems;
}

void RGUIMeshAttach::OnLinkInNodeTree() {
    for (const MeshItemData& record : records) {
        const RGUINode* linked = node->GetLinkEntityNode(record.rendererLinkID);
        if (!linked) {
            // Only a report: the entry is still added below with an empty renderer, so that the
            // list matches the records one to one.
            Log::Error("[RGUIMeshAttach] OnLinkInNodeTree 失败，节点不存在，请重新提取！{0}", node->GetName());
        }
        meshs.push_back(
            {linked ? linked->GetRenderer() : nullptr, record.guidStrId, record.guidStrIdLod1, record.guidStrIdLod2});
    }
}

void RGUIMeshAttach::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
    EnableMeshes();
}

void RGUIMeshAttach::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    TryReleaseMesh();
}

void RGUIMeshAttach::ApplyMesh(size_t itemIndex, const AssetSlot& slot) {
    // Dereferenced without a test, so this may be called only for an item that has a renderer.
    Renderer& renderer = *meshs[itemIndex].renderer;
    const Handle<Mesh> mesh = slot.GetAsset().As<Mesh>();
    // Such particles get the loaded mesh together with its names, and the renderer's own mesh is
    // left to them. Any other renderer is given the mesh directly.
    if (RGUIMulParticleRendererCPU* particles = FindParticlesDrawnBy(renderer)) {
        particles->OnMeshLoad(mesh, slot.GetBundleName(), slot.GetAssetName());
    } else {
        SetEngineMesh(renderer, mesh, *GetGameObject());
    }
}

void RGUIShapeMeshAttach::OnLinkInNodeTree() {
    for (const ShapeMeshItemData& record : records) {
        meshs.push_back({GetLinkedComponent<ParticleSystem>(*node, record.particleSystemID), record.guidStrId});
    }
}

void RGUIShapeMeshAttach::OnEnableInNodeTree() {
    // Enabling asks for another try at the download, while OnUpdate passes false and so does not
    // ask for it at every update.
    TryGetMesh(/*isRetryDownloadAgain=*/true);
    RGUIRunners::AddUpdate(this);
}

void RGUIShapeMeshAttach::OnDisableInNodeTree() {
    TryReleaseMesh();
    RGUIRunners::RemoveUpdate(this);
}

void RGUIReflectionProbeAttach::OnLinkInNodeTree() {
    for (const ReflectionProbeItemData& record : records) {
        probes.push_back({GetLinkedComponent<ReflectionProbe>(*node, record.reflectionProbeLinkId), record.guidStrId});
    }
}

void RGUIReflectionProbeAttach::OnEnableInNodeTree() {
    TryInitialize();
    RGUIRunners::AddUpdate(this);
}

void RGUIReflectionProbeAttach::OnDisableInNodeTree() {
    // Only the updates end here. The textures stay until OnDestroyInNodeTree releases them, unlike
    // the meshes of the other two components, for which disabling calls TryReleaseMesh.
    RGUIRunners::RemoveUpdate(this);
}

}  // namespace Lightfoot
