/*
 * Builds a scene's game objects from its records and keeps most of them in pools between scenes.
 * Initialize takes or creates a node for each record, places it under the root, and at the end
 * ties the linked nodes into trees; Release hides the nodes and gives them back. Renderer nodes
 * stay in one store and travel as pointers, while the other kinds are copied by value. The lists
 * keep the order of the records, since users of the tree find a node by its record's index. The
 * pools are shared by all trees.
 */
#include "client/scene/runtime/rscene_node_tree.h"

#include <deque>
#include "base/state_text.h"

#include "base/format.h"
#include "client/assets/materials/material_datas.h"
#include "client/loading/tables/string_pool.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/physics/colliders.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

using TreeNode = RSceneNodeTree::TreeNode;

using RendererNode = RSceneNodeTree::RendererNode;

/// The records of renderer nodes. A switch hands thousands of them from the scene's list to a pool and back, so they
/// stay in place, and the lists and pools hold their addresses.
struct RendererNodeRecords {
    // A deque does not move its elements when it grows at the end. A vector would, and the
    // pointers in the lists and pools would dangle.
    std::deque<RendererNode> records;
    /// Records that no list or pool holds, cleared.
    std::vector<RendererNode*> blank;

    // Cleared records are used up before the store grows. The record comes back without object or
    // components either way, so the caller must fill it.
    RendererNode& Take() {
        if (blank.empty()) {
            return records.emplace_back();
        }
        RendererNode& node = *blank.back();
        blank.pop_back();
        return node;
    }

    // The caller must drop its own pointer to the record as well, or two lists could end up
    // sharing one node.
    void GiveBack(RendererNode& node) {
        node = {};
        blank.push_back(&node);
    }
};

/// Lasts until the process ends, since the nodes of a tree point into it.
RendererNodeRecords& GetRendererNodeRecords() {
    static RendererNodeRecords& records = *new RendererNodeRecords;
    return records;
}

// Nodes that wait for the next scene, with their objects switched off. Renderer nodes that hold a
// collider are kept apart, so that a renderer without one is not given an object that still
// carries it.
struct NodePools {
    std::vector<RendererNode*> rendererNodePools;
    std::vector<RendererNode*> rendererColliderNodePools;
    std::vector<TreeNode> effectNodePools;
    std::vector<RSceneNodeTree::CameraNode> cameraNodePools;
    std::vector<RSceneNodeTree::LightNode> lightNodePools;
    std::vector<RSceneNodeTree::ReflectionProbeNode> reflectionProbeNodePools;
};

NodePools pools;

bool ArePoolsEmpty() {
    return pools.rendererNodePools.empty() && pools.rendererColliderNodePools.empty() &&
           pools.effectNodePools.empty() && pools.cameraNodePools.empty() && pools.lightNodePools.empty() &&
           pools.reflectionProbeNodePools.empty();
}

const Base::ServiceStates::Entry entry{"RSceneNodeTree", pools, ArePoolsEmpty};

TreeNode CreateNode(std::string_view kind, size_t index, const Handle<Transform>& root) {
    // The first light is named light_0. A pooled node keeps the name it was created with, so the
    // number need not match its place in a later scene.
    const Handle<GameObject> object = GameObject::Create(Format("{0}_{1}", kind, index));
    // Only a new node is put under the root. A pooled one stays under the parent it has, so reuse
    // relies on successive scenes having the same root.
    object->GetTransform()->SetParent(root, false);
    return {object, object->GetTransform()};
}

/// Appends a pooled node to the list, or else a new one, which has no components yet.
template <class Node>
Node& TakeNode(std::vector<Node>& pool, std::vector<Node>& nodes, std::string_view kind,
               const Handle<Transform>& root) {
    // An object may have been destroyed while it lay in the pool, so dead nodes are dropped from
    // the back until a live one turns up.
    while (!pool.empty() && !pool.back().gameObject) {
        pool.pop_back();
    }
    if (pool.empty()) {
        Node& node = nodes.emplace_back();
        // Fills only the object and the transform. The component handles of the derived node stay
        // empty, and EnsureComponent then adds what they need. The node is already in the list,
        // hence the size less one.
        static_cast<TreeNode&>(node) = CreateNode(kind, nodes.size() - 1, root);
        return node;
    }
    // The reference holds until the list next grows, so a caller must be done with one node before
    // it takes another.
    Node& node = nodes.emplace_back(std::move(pool.back()));
    pool.pop_back();
    return node;
}

/// A renderer node that has been taken, with its object.
struct TakenRendererNode {
    RendererNode& node;
    GameObject& object;
};

/// The renderer's counterpart of TakeNode. The object is the one that the test for a live node followed, so that
/// placing it need not follow its handle again: a scene switch takes thousands of renderer nodes.
TakenRendererNode TakeRendererNode(std::vector<RendererNode*>& pool, std::vector<RendererNode*>& nodes,
                                   const Handle<Transform>& root) {
    // Left by the loop at the object of the last node tested. It is null only when the pool has
    // run empty, and then the branch for a new node returns without using it.
    GameObject* object = nullptr;
    while (!pool.empty() && !(object = pool.back()->gameObject.Get())) {
        GetRendererNodeRecords().GiveBack(*pool.back());
        pool.pop_back();
    }
    if (pool.empty()) {
        RendererNode& node = GetRendererNodeRecords().Take();
        // The node is not in the list yet, so the size itself is its index here, unlike in
        // TakeNode.
        static_cast<TreeNode&>(node) = CreateNode("renderer", nodes.size(), root);
        nodes.push_back(&node);
        return {node, *node.gameObject};
    }
    nodes.push_back(pool.back());
    pool.pop_back();
    return {*nodes.back(), *object};
}

template <class T>
T& EnsureComponent(const TreeNode& node, Handle<T>& component) {
    // Empty for a new node, and also when the component of a pooled one has been destroyed.
    // Otherwise the pooled component is used again.
    if (!component) {
        component = node.gameObject->AddComponent<T>();
    }
    return *component;
}

template <class Node>
void GiveBack(std::vector<Node>& nodes, std::vector<Node>& pool) {
    // The list is emptied by the exchange, and nodes whose object is gone are dropped rather than
    // pooled.
    for (const Node& node : std::exchange(nodes, {})) {
        if (node.gameObject) {
            node.gameObject->SetActive(false);
            pool.push_back(node);
        }
    }
}

// Given by reference, so that stripping thousands of renderers makes no empty handles of its own.
const Handle<Material> kNoMaterial;
const Handle<Mesh> kNoMesh;

/// Returns whether the node holds a collider, which decides the pool that it goes back to.
bool Strip(RSceneNodeTree::RendererNode& node) {
    // The renderer, the filter and the collider let go of their assets, so a pooled node does not
    // hold on to those of a scene that has ended.
    if (node.meshRenderer) {
        node.meshRenderer->SetSharedMaterial(kNoMaterial);
    }
    if (node.meshFilter) {
        node.meshFilter->SetSharedMesh(kNoMesh);
    }
    MeshCollider* const collider = node.collider.Get();
    if (collider) {
        collider->SetSharedMesh(kNoMesh);
    }
    // Cleared along with the material. Whoever has references to give back must read the id before
    // this call.
    node.materialId = 0;
    return collider != nullptr;
}

/// The length of the run of records from `start` that name the same material.
template <class Items, class MaterialOf>
size_t CountRun(const Items& items, size_t start, MaterialOf materialOf) {
    // The start must be a valid index. The result is at least 1, so loops that step by it always
    // advance. With the ids 5, 5, 5, 9, a start of 0 gives 3 and a start of 3 gives 1.
    size_t end = start + 1;
    while (end < items.size() && materialOf(items[end]) == materialOf(items[start])) {
        ++end;
    }
    return end - start;
}

}  // namespace

void RSceneNodeTree::OnGameStop() {
    RendererNodeRecords& records = GetRendererNodeRecords();
    for (std::vector<RendererNode*>* pool : {&pools.rendererNodePools, &pools.rendererColliderNodePools}) {
        for (RendererNode* node : *pool) {
            // Emptying the pools alone would only drop the pointers, and the records could never
            // be taken again.
            records.GiveBack(*node);
        }
    }
    pools = {};
}

void RSceneNodeTree::Initialize(const Handle<Transform>& sceneRoot, const RSceneData& data) {
    // The root and the data are set first, because the Add methods below read both.
    root = sceneRoot;
    sceneData = &data;
    AddRenderers(data.renderers);
    std::ranges::for_each(data.effects, std::bind_front(&RSceneNodeTree::AddEffect, this));
    std::ranges::for_each(data.cameras, std::bind_front(&RSceneNodeTree::AddCamera, this));
    std::ranges::for_each(data.lights, std::bind_front(&RSceneNodeTree::AddLight, this));
    std::ranges::for_each(data.reflectionProbes, std::bind_front(&RSceneNodeTree::AddReflectionProbe, this));
    std::ranges::for_each(data.emptys, std::bind_front(&RSceneNodeTree::AddEmpty, this));
    for (const RotateThisItem& item : data.rotateThiss) {
        // Holds the link's id instead of its transform, so Update looks the node up each time and
        // finds nothing once it has been handed back. A recorded speed of 30 about y with a factor
        // of 2 makes 60 degrees a second.
        nodeComs.push_back({item.linkId, data.GetFloat3(item.rotationSpeedId) * item.rotationSpeedRadio});
    }
    // Must come last, since a link may name a parent of any kind, whose record is added later than
    // its own.
    BuildRelations();
}

// Inline, since a scene switch places thousands of renderers, and the call would need a stack frame of its own.
[[gnu::always_inline]] inline void RSceneNodeTree::UpdateNodeTransform(const TreeNode& node, const TransformItem& item,
                                                                       bool isRenderer) {
    PlaceNode(node, *node.gameObject, item, isRenderer);
}

[[gnu::always_inline]] inline void RSceneNodeTree::PlaceNode(const TreeNode& node, GameObject& object,
                                                             const TransformItem& item, bool isRenderer) {
    // The rotation that turns nothing, for a record without one. Falling back to four zeros would
    // not be a valid rotation. The scale falls back to one in the same way.
    constexpr Vector4 kNoRotation{0.0f, 0.0f, 0.0f, 1.0f};
    const Vector4 rotation = sceneData->GetFloat4(item.rotationId, kNoRotation);
    node.transform->SetLocalPose(sceneData->GetFloat3(item.positionId),
                                 {rotation.x, rotation.y, rotation.z, rotation.w},
                                 sceneData->GetFloat3(item.scaleId, Vector3::kOne));
    object.SetTag(StringPool::GetView(item.tagStrId));
    object.SetLayer(item.layer);
    if (item.linkId != TransformItem::kNoLink) {
        // If two records share an id, the first keeps it and the second is not reachable by link.
        // The parent is kept only as an id until BuildRelations.
        linkNodeDic.TryAdd(item.linkId, {node.transform, item.parentLinkId, isRenderer});
    }
    // A pooled object is inactive up to here, so it appears only with its pose, tag and layer in
    // place.
    object.SetActive(true);
}

void RSceneNodeTree::AddRenderers(const std::vector<RendererItem>& items) {
    rendererNodes.reserve(items.size());
    // Renderers of one material tend to stand together, so its references are taken a run at a time.
    for (size_t start = 0; start < items.size();) {
        const int materialId = items[start].materialId;
        const size_t count = CountRun(items, start, [](const RendererItem& item) { return item.materialId; });
        // Takes as many references in one call as the run has renderers: 40 neighbours of one
        // material make one call with a count of 40. An id of 0 means no material and takes none.
        // ReleaseRenderers gives them back, again by runs.
        const Handle<Material> material =
            materialId == 0 ? nullptr : MaterialDatas::GetSharedMaterial(materialId, static_cast<int>(count));
        for (const size_t end = start + count; start < end; ++start) {
            AddRenderer(items[start], material);
        }
    }
}

void RSceneNodeTree::AddRenderer(const RendererItem& item, const Handle<Material>& material) {
    // Must agree with the result of Strip, which sorts the nodes into the same two pools on their
    // way back.
    auto& pool = item.useCollider ? pools.rendererColliderNodePools : pools.rendererNodePools;
    const auto [node, object] = TakeRendererNode(pool, rendererNodes, root);
    EnsureComponent(node, node.meshFilter);
    if (!node.meshRenderer) {
        node.meshRenderer = object.AddComponent<MeshRenderer>();
    }
    if (item.useCollider) {
        EnsureComponent(node, node.collider);
    }
    PlaceNode(node, object, item.transform, true);

    // Stays 0 when no material was found, so ReleaseRenderers has nothing to give back for this
    // node.
    node.materialId = material ? item.materialId : 0;
    Renderer& renderer = *node.meshRenderer;
    // A pooled renderer still carries the settings of its last scene, so each one is written
    // again, even where the record has only a default. The record's own mark for no lightmap
    // becomes -1. The mesh is not set here; RSceneMeshs streams it.
    renderer.SetLightmapIndex(item.lightmapIndex == RendererItem::kNoLightmap ? -1 : item.lightmapIndex);
    renderer.SetLightmapScaleOffset(sceneData->GetFloat4(item.lightmapScaleOffsetId, kUnitScaleOffset));
    renderer.SetSharedMaterial(material);
    renderer.SetReflectionProbeUsage(item.reflectionProbeUsage);
    renderer.SetRenderingLayerMask(ToUnderlying(item.renderingLayerMask));
}

void RSceneNodeTree::AddEffect(const EffectItem& item) {
    UpdateNodeTransform(TakeNode(pools.effectNodePools, effectNodes, "effect", root), item.transform);
}

void RSceneNodeTree::AddCamera(const CameraItem& item) {
    CameraNode& node = TakeNode(pools.cameraNodePools, cameraNodes, "camera", root);
    Camera& camera = EnsureComponent(node, node.camera);
    UpdateNodeTransform(node, item.transform);
    camera.SetEnabled(item.enabled);
    camera.orthographic = item.orthographic;
    camera.orthographicSize = item.orthographicSize;
    camera.clearFlags = item.clearFlags;
    camera.backgroundColor = sceneData->GetColor(item.colorId);
    camera.cullingMask = item.cullingMask;
    camera.fieldOfView = item.fieldOfView;
    camera.nearClipPlane = item.nearClipPlane;
    camera.farClipPlane = item.farClipPlane;
    camera.depth = item.depth;
    if (!item.isMinimapCamera) {
        // A pooled camera may have served as the minimap before. The component goes at once and
        // its handle is cleared, or GetMinimapCamera would take this node for the minimap.
        Object::DestroyImmediate(std::exchange(node.minimapCamera, nullptr));
        return;
    }
    // A new component switches its camera off, and a reused node must not differ from a new one.
    camera.SetEnabled(false);
    Korbelt::MinimapCamera& minimap = EnsureComponent(node, node.minimapCamera);
    minimap.mapTextureWidth = item.minimapTextureWidth;
    minimap.mapTextureHeight = item.minimapTextureHeight;
    minimap.snapEulerAnglesY = item.minimapSnapEulerAnglesY;
    minimap.Refresh();
}

void RSceneNodeTree::AddLight(const LightItem& item) {
    LightNode& node = TakeNode(pools.lightNodePools, lightNodes, "light", root);
    Light& light = EnsureComponent(node, node.light);
    UpdateNodeTransform(node, item.transform);
    light.type = item.type;
    light.color = sceneData->GetColor(item.colorId);
    light.intensity = item.intensity;
    light.cullingMask = item.cullingMask;
    light.renderingLayerMask = static_cast<uint32_t>(item.renderingLayerMask);
}

void RSceneNodeTree::AddReflectionProbe(const ReflectionProbeItem& item) {
    ReflectionProbeNode& node = TakeNode(pools.reflectionProbeNodePools, reflectionProbeNodes, "reflectionprobe", root);
    ReflectionProbe& probe = EnsureComponent(node, node.reflectionProbe);
    UpdateNodeTransform(node, item.transform);
    probe.mode = ReflectionProbeMode::Custom;
    // Keeps a pooled probe from showing the last scene's cube until RSceneReflectionProbes hands
    // out the new ones.
    probe.customBakedTexture = nullptr;
    probe.importance = item.importance;
    probe.intensity = item.intensity;
    probe.blendDistance = item.blendDistance;
    probe.size = sceneData->GetFloat3(item.sizeId);
    probe.center = sceneData->GetFloat3(item.centerId);
}

void RSceneNodeTree::AddEmpty(const TransformItem& item) {
    UpdateNodeTransform(emptys.emplace_back(CreateNode("empty", emptys.size(), root)), item);
}

// Gives each link its parent, unless that would close a cycle. The relation lives only in the
// links: the transforms all stay directly under the root. Parent pointers lead into the dictionary
// itself, so links must all have been added before.
void RSceneNodeTree::BuildRelations() {
    for (auto& [linkId, link] : linkNodeDic) {
        Link* parent = linkNodeDic.Find(link.parentLinkId);
        const Link* ancestor = parent;
        // Climbs from the parent until it runs out of ancestors or meets the link itself. If 1 and
        // 2 name each other and 1 comes first, 1 gets 2 as its parent; for 2 the climb goes to 1
        // and back to 2, so 2 stays a root. A link that names itself is met at once. The climb
        // ends because the relations made so far hold no cycle.
        while (ancestor && ancestor != &link) {
            ancestor = ancestor->parent;
        }
        // A link that is its own ancestor would close a cycle.
        if (parent && !ancestor) {
            link.parent = parent;
            parent->childs.push_back(linkId);
        }
    }
}

void RSceneNodeTree::ReleaseRenderers() {
    const auto materialOf = [](const RendererNode* node) { return node->materialId; };
    for (size_t start = 0; start < rendererNodes.size();) {
        const int materialId = rendererNodes[start]->materialId;
        // Counted before the run is stripped, since Strip clears the ids that are compared.
        const size_t count = CountRun(rendererNodes, start, materialOf);
        for (const size_t end = start + count; start < end; ++start) {
            RendererNode& node = *rendererNodes[start];
            // A node whose object is gone is pooled all the same. TakeRendererNode finds it dead
            // later and returns its record to the store.
            if (node.gameObject) {
                node.gameObject->SetActive(false);
            }
            (Strip(node) ? pools.rendererColliderNodePools : pools.rendererNodePools).push_back(&node);
        }
        // Follows the stripping, so the references are given back only when no renderer of the run
        // uses the material any more.
        if (materialId != 0) {
            MaterialDatas::ReleaseSharedMaterial(materialId, static_cast<int>(count));
        }
    }
    rendererNodes.clear();
    // These objects are about to serve another scene, which this one must not turn or switch.
    for (auto& [linkId, link] : linkNodeDic) {
        // The link itself stays, because SetNodeIsActive still has to pass through it to reach its
        // children.
        if (link.isRenderer) {
            link.transform = nullptr;
        }
    }
}

void RSceneNodeTree::Release() {
    // Does nothing if the renderers were handed back earlier, as their list is then empty.
    ReleaseRenderers();
    GiveBack(effectNodes, pools.effectNodePools);
    GiveBack(cameraNodes, pools.cameraNodePools);
    GiveBack(lightNodes, pools.lightNodePools);
    GiveBack(reflectionProbeNodes, pools.reflectionProbeNodePools);
    for (const TreeNode& node : std::exchange(emptys, {})) {
        // Empty nodes have no components worth keeping, so they are destroyed instead of pooled.
        Object::Destroy(node.gameObject);
    }
    nodeComs.clear();
    linkNodeDic.Clear();
    root = nullptr;
    sceneData = nullptr;
}

void RSceneNodeTree::Update() {
    for (const RSceneRotateThis& spin : nodeComs) {
        if (const Handle<Transform> transform = GetLinkTransform(spin.linkId)) {
            // The speed is scaled by the frame's time: 60 degrees a second over 0.05 seconds turns
            // the node by 3 degrees.
            const Quaternion turn = Quaternion::Euler(spin.degreesPerSecond * Time::GetDeltaTime());
            // Multiplied on the right, the turn is about the node's own axes. Normalizing each
            // time keeps rounding errors from building up over many frames.
            transform->SetLocalRotation((transform->GetLocalRotation() * turn).Normalized());
        }
    }
}

Handle<Transform> RSceneNodeTree::GetLinkTransform(int linkId) const {
    // Finds nothing for kNoLink, since PlaceNode adds no link under that id. A renderer's link is
    // found after ReleaseRenderers, but its transform is null.
    const Link* link = linkNodeDic.Find(linkId);
    return link ? link->transform : nullptr;
}

// Switches a link and all its descendants. The objects are siblings under the root, so switching
// the parent's object alone would not reach them.
void RSceneNodeTree::SetNodeIsActive(int linkId, bool isActive) {
    // A file may chain thousands of links, too many for recursion.
    for (std::vector<int> pending{linkId}; !pending.empty();) {
        const Link* link = linkNodeDic.Find(pending.back());
        pending.pop_back();
        if (link) {
            // Pushed in reverse, so that the first child is popped first: children 2 and 3 go in
            // as 3, 2, and the whole branch of 2 is done before 3. A link without a transform
            // still passes its children on.
            pending.insert(pending.end(), link->childs.rbegin(), link->childs.rend());
        }
        if (link && link->transform) {
            link->transform->GetGameObject()->SetActive(isActive);
        }
    }
}

Handle<Light> RSceneNodeTree::GetHeroLight() const {
    // The first light in the order of the scene's records counts as the hero light.
    return lightNodes.empty() ? nullptr : lightNodes.front().light;
}

Handle<Korbelt::MinimapCamera> RSceneNodeTree::GetMinimapCamera() const {
    const auto found = std::ranges::find_if(cameraNodes, [](const CameraNode& node) { return !!node.minimapCamera; });
    return found == cameraNodes.end() ? nullptr : found->minimapCamera;
}

Korbelt::MinimapView RSceneNodeTree::GetMinimapView() const {
    for (size_t index = 0; index < cameraNodes.size(); ++index) {
        if (const CameraNode& node = cameraNodes[index]; node.minimapCamera && node.camera) {
            // Camera nodes and camera records share their index. After Release the node list is
            // empty, so the data, null by then, is not read.
            const CameraItem& item = sceneData->cameras[index];
            // A snap angle of 0 stands for none, and the camera's own yaw is used: 90 gives 90,
            // while 0 on a node turned by 45 gives 45.
            const float snapYaw = item.minimapSnapEulerAnglesY;
            return {node.transform->GetPosition(), node.camera->orthographicSize, item.minimapTextureWidth,
                    item.minimapTextureHeight, snapYaw == 0.0f ? node.transform->GetEulerAngles().y : snapYaw};
        }
    }
    return {};
}

}  // namespace Lightfoot
