/*
 * Ties the shared mesh loading to engine components that live on a template. Enabling asks for the
 * meshes, each Update polls them, and a renderer mesh that has arrived comes back through
 * ApplyMesh, while disabling releases the loads. The static Fields functions archive single
 * entries of the two meshs lists, and the member Fields archive the lists themselves.
 */
#include "client/assets/attach/mesh_attach.h"

#include "client/loading/tables/webgl_database.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

static void Fields(FieldArchive& archive, MeshAttachBase::MeshItem& item) {
    archive.Value("renderer", item.renderer);
    archive.Value("guidStrId", item.guidStrId);
    archive.Value("guidStrIdLod1", item.guidStrIdLod1);
    archive.Value("guidStrIdLod2", item.guidStrIdLod2);
}

static void Fields(FieldArchive& archive, ShapeMeshAttachBase::ShapeMeshItem& item) {
    archive.Value("particleSystem", item.particleSystem);
    archive.Value("guidStrId", item.guidStrId);
}

void MeshAttach::TryDynamicEnable(int lodLevel) {
    // In DynamicEnable mode this call counts as the first enable, so IsCanRendering may turn true
    // before OnEnable has run. The |= never clears a flag that is already set.
    isInitialized |= lodEnableMethod == LodEnableMethod::DynamicEnable;
    MeshAttachBase::TryDynamicEnable(lodLevel);
}

void MeshAttach::GetAttachABNames(std::set<std::string>& abNames) const {
    for (const MeshItem& item : meshs) {
        // An id that has no path in the table is passed over.
        if (const auto path = WebGLDatabase::GuidToPath(item.guidStrId)) {
            abNames.insert(path->abName);
        }
    }
}

void MeshAttach::Fields(FieldArchive& archive) {
    archive.Value("meshs", meshs);
    archive.Value("lodEnableMethod", lodEnableMethod);
}

void MeshAttach::OnEnable() {
    // This alone does not make IsCanRendering true: in DynamicEnable mode EnableMeshes asks for
    // nothing, and HasAsked stays false for a list with entries until they are requested.
    isInitialized = true;
    EnableMeshes();
}

void MeshAttach::ApplyMesh(size_t itemIndex, const AssetSlot& slot) {
    // The renderer is dereferenced unchecked because TryGetMesh calls this only while it is alive.
    SetEngineMesh(*meshs[itemIndex].renderer, slot.GetAsset().As<Mesh>(), *this);
}

void ShapeMeshAttach::Fields(FieldArchive& archive) {
    archive.Value("meshs", meshs);
}

}  // namespace Lightfoot
