#pragma once

#include <set>
#include <string>

#include "client/assets/attach/mesh_attach_base.h"

namespace Lightfoot {

/// Stands on an engine template's root in place of the meshes of its renderers.
class MeshAttach : public Behaviour, public MeshAttachBase {
    VELLUM_CLASS(MeshAttach, Behaviour)
public:
    /// Whether every renderer has what it is to have. False before the first enable.
    bool IsCanRendering() const { return isInitialized && HasAsked() && !IsWaiting(); }

    void TryDynamicEnable(int lodLevel) override;

    /// Adds the bundles of the most detailed meshes.
    void GetAttachABNames(std::set<std::string>& abNames) const;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override { TryReleaseMesh(); }
    void OnDestroy() override { TryReleaseMesh(); }

private:
    void Update() override { UpdateMeshes(); }
    void ApplyMesh(size_t itemIndex, const AssetSlot& slot) override;

    bool isInitialized = false;
};

/// The same for the shapes of its particle systems.
class ShapeMeshAttach : public Behaviour, public ShapeMeshAttachBase {
    VELLUM_CLASS(ShapeMeshAttach, Behaviour)
protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { TryGetMesh(/*isRetryDownloadAgain=*/true); }
    void OnDisable() override { TryReleaseMesh(); }

private:
    void Update() override { TryGetMesh(/*isRetryDownloadAgain=*/false); }
};

}  // namespace Lightfoot
