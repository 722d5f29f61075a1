#pragma once

#include "client/scene/runtime/rscene_node_tree.h"
#include "client/scene/streaming/material_streamer.h"

namespace Lightfoot {

/// Streams the meshes that a scene's renderer records name.
class RSceneMeshs : public MeshStreamer {
public:
    RSceneMeshs();

    void Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree);
};

/// Streams the materials that a scene's renderer records name.
class RSceneMaterials : public MaterialStreamer {
public:
    RSceneMaterials();

    void Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree);
};

/// Shows the renderers that are near the centre, a slice of them in each frame, and has their assets loaded.
class RSceneCulling {
public:
    /// The shader parameter while nothing is culled.
    static constexpr float kCullingOffFactor = 9999.0f;

    RSceneCulling(MeshStreamer& meshs, MaterialStreamer& materials) : sceneMeshs(meshs), sceneMaterials(materials) {}

    void Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree);
    void ForgetRenderers();
    void Release();
    void Update();

    /// Hides every renderer, and shows those that are in range from where the round stands to the end.
    void StartCullingForLoad();

    // Neither of these ends a rest.
    void SetCullEnable(bool enable, bool immediately);
    void SetCullingDistanceFactor(float factor);

    void SetCenterPosition(Vector3 position) { round.centerPosition = position; }

    /// The centre and the factor.
    Vector4 GetShaderCullingParam() const;

private:
    void UpdateCull(int maxCheckCount);
    void SetRendererActive(int index, bool isActive);

    MeshStreamer& sceneMeshs;
    MaterialStreamer& sceneMaterials;
    std::vector<CullingRenderItem> cullingList;
    CullingRound round;
    /// Follows the round's factor.
    RendererReach reach;
    bool isCullEnable = true;
};

/// Creates the placed effects that are near the centre, and gives back the others.
class RSceneEffects {
public:
    void Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree);
    void Release();
    void Update();

    void SetCenterPosition(Vector3 position) { round.centerPosition = position; }
    void SetCullingDistanceFactor(float factor) { round.cullingDistanceFactor = factor; }

private:
    struct PlacedEffect {
        void SetActive(bool value);

        EffectItem record;
        Handle<Transform> transform;
        Vector3 position;
        bool isActive = false;
        int goItemId = 0;
    };

    std::vector<PlacedEffect> effectList;
    CullingRound round;
};

}  // namespace Lightfoot
