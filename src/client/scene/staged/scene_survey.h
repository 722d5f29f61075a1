#pragma once

#include "base/ordered_map.h"
#include "client/scene/streaming/culling_render_item.h"
#include "engine/scene/game_object.h"

namespace Vellum {
class Mesh;
class MeshFilter;
}  // namespace Vellum

namespace Lightfoot {

class GameObjectAttach;

/// Marks a renderer that stands for several merged ones.
class SceneBatchRenderer final : public Behaviour {
    VELLUM_CLASS(SceneBatchRenderer, Behaviour)
public:
    /// Below 0 the renderer keeps its own.
    int lightmapIndex = 0;
    /// Where culling takes it to be.
    Vector3 centerPosition;

private:
    void OnEnable() override;
    void Fields(FieldArchive& archive) override;
};

/// A mark of the scene tools.
class SceneStaticBatchRenderer final : public Component {
    VELLUM_CLASS(SceneStaticBatchRenderer, Component)
};

/// The scene tools' note of a mesh that they have simplified.
class ShadowCollidersMesh final : public Component {
    VELLUM_CLASS(ShadowCollidersMesh, Component)
private:
    void Fields(FieldArchive& archive) override;

    Handle<Object> srcMesh;
    Handle<Object> optimizeMesh;
};

/// One model object of an engine scene, with the renderers in and beneath it.
struct CullingItem {
    Handle<Transform> transform;
    Vector3 postion;
    CullingDisType cullingDisType = CullingDisType::CullNone;
    std::vector<CullingRenderItem> cullingRenderers = {};
};

/// Finds what an engine scene has to cull and to stream, always in the order in which its baked arrays list it. Models
/// lie under "Models", "Waters" and "Colliders" of the root, and effects under "Effects".
class SceneSurvey {
public:
    /// The classes, an object's and then its renderers', come from the sizes outside asset-bundle mode.
    static std::vector<CullingItem> GetAllObjects(Transform& root, std::span<const CullingDisType> bakedTypes);
    static OrderedMap<CullingDisType, std::vector<Handle<Transform>>> GetFilterCullingObjects(
        Transform& root, std::span<const CullingDisType> bakedTypes);

    // Inactive ones too.
    static std::vector<Handle<MeshFilter>> GetCullingMeshFilters(Transform& root);
    static std::vector<Handle<GameObjectAttach>> GetAllEffects(Transform& root);

    static bool CalcIsRenererValid(const Renderer& renderer);

    // The class that a model, or an effect, of that size earns on its layer.
    static CullingDisType CalcCullDistanceInEditor(const GameObject& object, Vector3 size);
    static CullingDisType CalcCullEffectInEditor(const GameObject& object, float size);
};

}  // namespace Lightfoot
