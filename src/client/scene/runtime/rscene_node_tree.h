#pragma once

#include "client/korbelt/minimap_camera.h"
#include "client/scene/data/rscene_data.h"
#include "client/scene/streaming/mesh_streamer.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// Builds the objects of a scene, all directly under one root, and knows their links. Released objects wait, switched
/// off, in pools that all trees share, so that the next scene creates hardly any. Main thread only.
class RSceneNodeTree {
public:
    struct TreeNode {
        Handle<GameObject> gameObject;
        Handle<Transform> transform;
    };

    struct RendererNode : TreeNode, MeshStreamer::Holder {
        /// Of the shared material of which the node holds a reference; 0 for none.
        int materialId = 0;
    };

    struct CameraNode : TreeNode {
        Handle<Camera> camera;
        Handle<Korbelt::MinimapCamera> minimapCamera;
    };

    struct LightNode : TreeNode {
        Handle<Light> light;
    };

    struct ReflectionProbeNode : TreeNode {
        Handle<ReflectionProbe> reflectionProbe;
    };

    /// Forgets the pools. Their objects go with the root.
    static void OnGameStop();

    /// The data must last until Release. Nodes stand in the order of its records.
    void Initialize(const Handle<Transform>& sceneRoot, const RSceneData& data);
    void ReleaseRenderers();
    void Release();

    /// Turns the objects that spin.
    void Update();

    /// The records stay where they are until the process ends.
    const std::vector<RendererNode*>& GetRendererNodes() const { return rendererNodes; }
    const std::vector<TreeNode>& GetEffectNodes() const { return effectNodes; }
    const std::vector<ReflectionProbeNode>& GetRefelctionProbeNodes() const { return reflectionProbeNodes; }

    /// Empty for an id without an object.
    Handle<Transform> GetLinkTransform(int linkId) const;

    /// Also switches the object's logical descendants.
    void SetNodeIsActive(int linkId, bool isActive);

    /// The first light.
    Handle<Light> GetHeroLight() const;
    Handle<Korbelt::MinimapCamera> GetMinimapCamera() const;

    /// Follows the camera as it is now. Empty when the scene has no minimap camera.
    Korbelt::MinimapView GetMinimapView() const;

private:
    struct Link {
        Handle<Transform> transform;
        int parentLinkId = TransformItem::kNoLink;
        bool isRenderer = false;
        Link* parent = nullptr;
        std::vector<int> childs = {};
    };

    struct RSceneRotateThis {
        int linkId = 0;
        Vector3 degreesPerSecond;
    };

    void AddRenderers(const std::vector<RendererItem>& items);
    void AddRenderer(const RendererItem& item, const Handle<Material>& material);
    void AddEffect(const EffectItem& item);
    void AddCamera(const CameraItem& item);
    void AddLight(const LightItem& item);
    void AddReflectionProbe(const ReflectionProbeItem& item);
    void AddEmpty(const TransformItem& item);
    inline void UpdateNodeTransform(const TreeNode& node, const TransformItem& item, bool isRenderer = false);
    /// UpdateNodeTransform with the node's object already followed.
    void PlaceNode(const TreeNode& node, GameObject& object, const TransformItem& item, bool isRenderer);
    void BuildRelations();

    Handle<Transform> root;
    const RSceneData* sceneData = nullptr;
    std::vector<RendererNode*> rendererNodes;
    std::vector<TreeNode> effectNodes;
    std::vector<CameraNode> cameraNodes;
    std::vector<LightNode> lightNodes;
    std::vector<ReflectionProbeNode> reflectionProbeNodes;
    std::vector<TreeNode> emptys;
    std::vector<RSceneRotateThis> nodeComs;
    OrderedMap<int, Link> linkNodeDic;
};

}  // namespace Lightfoot
