#pragma once

#include <vector>

#include "client/render/settings/modules_setting.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

struct PipelineContext;

/// Draws lists of identical meshes for the main camera, after its sky: one draw a list, and no culling. Main thread
/// only.
class GPUInstances {
public:
    /// Returns a key, which is never used again. A negative lightmap index means no lightmap; otherwise there is a
    /// scale and offset for each matrix.
    static int AddInstancing(const Handle<Mesh>& mesh, const Handle<Material>& material,
                             std::vector<Matrix4x4> matrices, bool oddNegativeScaling, int lightmapIndex,
                             std::vector<Vector4> lightmapScaleOffsets);

    /// An unknown key is ignored.
    static void RemoveInstancing(int key);

    static void Draw(PipelineContext& context);
};

/// Has a scene's baked instance lists drawn while it is enabled.
class SRPScene : public Behaviour {
    VELLUM_CLASS(SRPScene, Behaviour)
public:
    struct InstancingDrawItem {
        Handle<Mesh> mesh;
        Handle<Material> material;
        bool oddNegativeScaling = false;
        std::vector<Matrix4x4> matrices;
        int lightmapIndex = -1;
        std::vector<Vector4> lightmapScaleOffsets;
    };

    void SetInstances(std::vector<InstancingDrawItem> items);

    AssetMaskFlag assetMask = AssetMaskFlag::Scene;
    Handle<GameObject> instancingObjectsBake;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { CreateInstancing(); }
    void OnDisable() override { DelInstancing(); }

private:
    void CreateInstancing();
    void DelInstancing();

    std::vector<InstancingDrawItem> instances;
    std::vector<int> instatncingKeys;
};

}  // namespace Lightfoot
