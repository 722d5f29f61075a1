#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/renderers/drawable.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/property_block.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas/canvas.h"

namespace Vellum {

class CanvasGroup;
class CanvasRenderer;

/// The geometry of one canvas that is sorted by itself, as one mesh and as few draws as its order allows.
///
/// Nothing reports changes to it. It keeps a flat list of the objects beneath the canvas with what it last saw of
/// each, and compares. Vertices are in the root canvas's space and are worked out from local poses alone, so a root
/// that follows its camera changes none of them. An object without a canvas group whose transform, renderer and mesh
/// have the change stamps that they had when it was last compared, and that had the same renderer and no group then,
/// beneath a parent that neither moved nor changed its alpha, is passed by without being visited.
class CanvasBatch {
public:
    /// A canvas beneath this one that has a batch of its own.
    struct Nested {
        Canvas* canvas = nullptr;
        int node = 0;
    };

    explicit CanvasBatch(Canvas& canvas) : canvas(canvas) {}
    CanvasBatch(const CanvasBatch&) = delete;
    CanvasBatch& operator=(const CanvasBatch&) = delete;
    ~CanvasBatch();

    /// For changes that the tree version does not show: a canvas beneath was switched, or its sorting was.
    void InvalidateTree() { treeVersion = 0; }

    /// Takes the canvas's pose in the root's space, and the alpha of the groups above it.
    void Update(const Matrix4x4& canvasToRoot, float alphaAbove);

    void AppendDrawItems(std::vector<DrawItem>& items, const Matrix4x4& rootToWorld) const;
    Bounds GetBoundsInRoot();
    int GetRendererCount() const { return rendererCount; }

    // Good from Update until a callback runs.
    std::span<const Nested> GetNested() const { return nested; }
    const Matrix4x4& GetPoseOf(const Nested& entry) const { return nodes[entry.node].toRoot; }
    float GetAlphaAbove(const Nested& entry) const { return nodes[entry.node].groupAlpha; }

private:
    static constexpr int kNoParent = -1;

    /// What the walk over all objects reads of one to decide whether to pass it by, kept apart from the rest, so that
    /// passing an unchanged object by reads this small record alone.
    struct Watch {
        // Handle slots, and the change stamps they had when the node was last followed; 0 while unknown. The mesh is
        // the renderer's, whether drawable or not, while it is shown; slot 0 is no object.
        uint32_t transformSlot = 0;
        uint32_t rendererSlot = 0;
        uint32_t meshSlot = 0;
        uint32_t transformStamp = 0;
        uint32_t rendererStamp = 0;
        uint32_t meshStamp = 0;
        int parent = kNoParent;

        bool isNew = true;
        bool hasMoved = false;
        /// Whether the group alpha differs, to the bit, from the last update's.
        bool hasNewAlpha = false;
        /// A group is looked at in every update.
        bool hasGroup = false;
    };

    /// One active object. Its pointers are followed only while the tree version stands. The rest is kept by value, so
    /// it stays a true record of what was drawn even when another object takes the place.
    struct Node {
        // In the order in which following a changed renderer and writing its vertices read them, so that they share
        // as few lines as can be; the local pose, read only when the transform changed, comes last.
        Transform* transform = nullptr;
        CanvasRenderer* renderer = nullptr;
        CanvasGroup* group = nullptr;
        float groupAlpha = 1.0f;

        /// Null while nothing is drawn.
        const Mesh* mesh = nullptr;
        uint32_t meshVersion = 0;
        uint32_t shapeVersion = 0;
        uint64_t drawStamp = 0;
        Color tint;
        bool isStale = false;
        /// Of the mesh's vertices, those to be written again while `isStale`.
        Mesh::VertexRange staleVertices;
        int firstVertex = -1;
        Matrix4x4 toRoot;

        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    /// Each renderer has two: one before its descendants, and one after them for its pop material.
    struct Step {
        int node = 0;
        bool isPop = false;

        bool operator==(const Step&) const = default;
    };

    /// A run of neighbours that look alike.
    struct Draw {
        Handle<Material> material;
        Handle<Texture> texture;
        std::optional<Rect> clipRect;
        MaterialPropertyBlock properties;
    };

    void CollectTree();
    void Collect(Transform& transform, int parent);
    int AddNode(Transform& transform, int parent);
    /// The node's renderer and group, either of which may be null; a node that lost either is followed afresh.
    void TakeParts(int index, CanvasRenderer* renderer, CanvasGroup* group);

    static void Prefetch(const Node& node, bool withPose);
    /// Whether the node's local pose and parent are as they were, as far as its own transform goes.
    [[gnu::always_inline]] static bool HasKeptPose(const Watch& watch, std::span<const uint32_t> stamps);
    /// The same for its renderer and the mesh it shows.
    [[gnu::always_inline]] static bool HasKeptLook(const Watch& watch, std::span<const uint32_t> stamps);
    static void TakeStamps(Watch& watch, std::span<const uint32_t> stamps);
    void FollowPose(int index);
    void FollowLook(int index, float alphaAbove);
    void MarkStale(Node& node, Mesh::VertexRange vertices);
    bool WantsExtraChannels() const;

    void LayOut();
    void AddToDraws(const Node& node, const Handle<Material>& material);
    void WriteStaleVertices();

    Canvas& canvas;
    uint32_t treeVersion = 0;
    /// Side by side, by node.
    std::vector<Watch> watches;
    std::vector<Node> nodes;
    int nodeCount = 0;
    int rendererCount = 0;
    std::vector<Step> steps;
    std::vector<Nested> nested;
    std::vector<Canvas*> mergedCanvases;

    bool needsLayout = true;
    bool hasStaleVertices = false;
    /// The nodes marked stale since the vertices were last written, each once.
    std::vector<int> staleNodes;
    bool wantsExtraChannels = false;

    std::vector<uint32_t> indices;
    std::vector<Draw> draws;
    std::vector<SubMesh> subMeshes;
    Handle<Mesh> mesh;
    std::optional<Bounds> bounds;
};

}  // namespace Vellum
