/*
 * Merges the renderers beneath one canvas into a single mesh, split into draws, and redoes only
 * what has changed. Update collects the tree when its version differs, then walks the nodes parent
 * before child, comparing change stamps to pass by those that kept theirs. What it finds is noted
 * in needsLayout and the list of stale nodes; a new layout assigns vertex runs and draws, and
 * stale vertices are written last, into those runs. Nodes and watches share one index. Draw items
 * and bounds reflect the last Update.
 */
#include "engine/ui/canvas/canvas_batch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/change_stamps.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/canvas_vertices.h"

namespace Vellum {
namespace {

const PropertyId kClipRectId = "vellum_CanvasClipRect";
const PropertyId kClipRectKeyword = "VELLUM_UI_CLIP_RECT";

/// Returns false, having appended nothing, when an index lies beyond the mesh's vertices.
template <class Index>
bool AppendShifted(const Mesh& mesh, uint32_t firstVertex, std::vector<uint32_t>& indices) {
    constexpr int kCornersOfTriangle = 3;
    const SubMesh& triangles = mesh.GetSubMesh(0);
    const uint8_t* bytes = mesh.GetIndexBufferData().data() + triangles.indexStart * sizeof(Index);
    // A rest that makes no whole triangle is dropped: 8 indices give 6.
    const size_t count = triangles.indexCount - triangles.indexCount % kCornersOfTriangle;
    const size_t start = indices.size();
    indices.resize(start + count);

    uint32_t highest = 0;
    for (size_t position = 0; position < count; ++position) {
        Index index = 0;
        std::memcpy(&index, bytes + position * sizeof index, sizeof index);
        highest = std::max<uint32_t>(highest, index);
        indices[start + position] = firstVertex + index;
    }
    // Judged by the unshifted index: with 4 vertices at firstVertex 10, index 3 becomes 13, while
    // index 4 would reach beyond the node's own run, so the whole mesh is turned down.
    const bool fits = highest < static_cast<uint32_t>(mesh.GetVertexCount());
    if (!fits) {
        indices.resize(start);
    }
    return fits;
}

bool AppendIndices(const Mesh& mesh, int firstVertex, std::vector<uint32_t>& indices) {
    return mesh.GetIndexFormat() == IndexFormat::UInt16 ? AppendShifted<uint16_t>(mesh, firstVertex, indices)
                                                        : AppendShifted<uint32_t>(mesh, firstVertex, indices);
}

/// How many nodes ahead the objects are fetched that a node's pose and look are read from. Those lie all over memory,
/// and a canvas holds hundreds of them.
constexpr int kLookAhead = 8;

/// However many the mesh has.
constexpr Mesh::VertexRange kAllVertices{0, std::numeric_limits<int>::max()};

// In 64 bits, since a run as long as kAllVertices that starts beyond 0 would overflow an int.
int64_t EndOf(Mesh::VertexRange range) {
    return int64_t{range.first} + range.count;
}

/// The smallest run that holds both.
Mesh::VertexRange Join(Mesh::VertexRange a, Mesh::VertexRange b) {
    // An empty run is left out, as its first vertex would stretch the result. Otherwise {2, 3} and
    // {10, 4} join to {2, 12}, covering the gap as well.
    if (a.count == 0 || b.count == 0) {
        return a.count == 0 ? b : a;
    }
    const int first = std::min(a.first, b.first);
    return {first, static_cast<int>(std::min<int64_t>(std::max(EndOf(a), EndOf(b)) - first, kAllVertices.count))};
}

// {8, 10} of 12 vertices becomes {8, 4}; a run wholly beyond the end, {20, 5}, becomes {12, 0}.
Mesh::VertexRange ClipTo(Mesh::VertexRange range, int vertexCount) {
    const int first = std::min(range.first, vertexCount);
    return {first, static_cast<int>(std::min<int64_t>(EndOf(range), vertexCount) - first)};
}

bool CanBeDrawn(const Mesh* mesh) {
    return mesh && mesh->IsReadable() && mesh->GetVertexCount() > 0 && mesh->GetIndexCount(0) > 0;
}

}  // namespace

CanvasBatch::~CanvasBatch() {
    Object::DestroyImmediate(mesh);
}

void CanvasBatch::Update(const Matrix4x4& canvasToRoot, float alphaAbove) {
    CollectTree();

    // Node 0 is the canvas itself, whose pose comes from the caller and not from its local
    // transform. Collect adds it only while the canvas is active and enabled, so Update may be
    // called only then.
    Watch& top = watches.front();
    top.hasMoved = std::exchange(top.isNew, false) || !nodes.front().toRoot.Equals(canvasToRoot);
    nodes.front().toRoot = canvasToRoot;
    FollowLook(0, alphaAbove);
    // Nothing below raises a stamp. Each node's stamps are compared as it comes into sight, which tells whether to
    // fetch its objects ahead; the answers wait in a ring until the node's turn.
    const std::span<const uint32_t> stamps = ChangeStamps::GetAll();
    std::array<bool, kLookAhead> hasKeptStamps{};
    const int count = CountOf(nodes);
    // Fills the ring for nodes 1 to 8, or fewer if the tree is smaller; from there on each step
    // adds the answer for the node 8 further on.
    for (int index = 1; index < std::min(count, 1 + kLookAhead); ++index) {
        hasKeptStamps[index % kLookAhead] = HasKeptPose(watches[index], stamps) && HasKeptLook(watches[index], stamps);
    }
    for (int index = 1; index < count; ++index) {
        // Read before the slot is given away: node 3 and node 11 share slot 3.
        const bool hasKeptOwnStamps = hasKeptStamps[index % kLookAhead];
        if (index + kLookAhead < count) {
            const Watch& ahead = watches[index + kLookAhead];
            const bool hasKeptPose = HasKeptPose(ahead, stamps);
            const bool hasAheadKept = hasKeptPose && HasKeptLook(ahead, stamps);
            hasKeptStamps[index % kLookAhead] = hasAheadKept;
            // A parent that is further on still holds the last update's answer, which is good enough for a guess.
            const bool mayMove = !hasKeptPose || watches[ahead.parent].hasMoved;
            if (!hasAheadKept || mayMove) {
                Prefetch(nodes[index + kLookAhead], mayMove);
            }
        }
        Watch& watch = watches[index];
        const Watch& parent = watches[watch.parent];
        // Parents stand before their children in the list, so their flags are already those of
        // this update. A node with a group is never passed by, because none of the stamps compared
        // here belongs to the group.
        if (!parent.hasMoved && !parent.hasNewAlpha && !watch.hasGroup && hasKeptOwnStamps) {
            watch.hasMoved = false;
            watch.hasNewAlpha = false;
            continue;
        }
        // A label whose text changed has a new mesh version and nothing else, so its transform is not read.
        if (!parent.hasMoved && HasKeptPose(watch, stamps)) {
            watch.hasMoved = false;
        } else {
            FollowPose(index);
        }
        FollowLook(index, nodes[watch.parent].groupAlpha);
        // After FollowLook, which chooses the mesh slot whose stamp is taken here.
        TakeStamps(watch, stamps);
    }

    const bool wantsExtras = WantsExtraChannels();
    // The exchange stands first so that the new wish is stored even when a layout is due anyway.
    // Layout precedes writing because it decides where each node's vertices go.
    if (std::exchange(wantsExtraChannels, wantsExtras) != wantsExtras || needsLayout || !mesh) {
        LayOut();
    }
    if (std::exchange(hasStaleVertices, false)) {
        WriteStaleVertices();
    }
}

void CanvasBatch::CollectTree() {
    Transform& top = *canvas.GetTransform();
    if (std::exchange(treeVersion, top.GetTreeVersion()) == top.GetTreeVersion()) {
        return;
    }
    // Kept to compare: if the same nodes draw in the same order, the change of tree alone asks for
    // no new layout. Nodes are not cleared either, so that each position can be checked against
    // what it held.
    const std::vector<Step> formerSteps = std::exchange(steps, {});
    steps.reserve(formerSteps.size());
    nested.clear();
    mergedCanvases.clear();
    nodeCount = 0;
    rendererCount = 0;

    Collect(top, kNoParent);
    nodes.resize(nodeCount);
    watches.resize(nodeCount);
    needsLayout |= steps != formerSteps;
}

void CanvasBatch::Collect(Transform& transform, int parent) {
    const GameObject& object = transform.GetOwner();
    if (!object.IsActiveSelf()) {
        return;
    }
    Canvas* ownCanvas = object.GetComponent<Canvas>().Get();
    if (ownCanvas && !ownCanvas->IsActiveAndEnabled()) {
        return;
    }
    const int index = AddNode(transform, parent);
    // A canvas sorted by itself has its own batch, so the walk ends here. Its group is left out,
    // because its own batch applies it: a group of 0.5 would otherwise count twice and give 0.25.
    if (ownCanvas && parent != kNoParent && ownCanvas->IsOverrideSorting()) {
        TakeParts(index, nullptr, nullptr);
        nested.push_back({ownCanvas, index});
        return;
    }
    if (ownCanvas) {
        mergedCanvases.push_back(ownCanvas);
    }

    CanvasRenderer* renderer = object.GetComponent<CanvasRenderer>().Get();
    TakeParts(index, renderer, object.GetComponent<CanvasGroup>().Get());
    if (renderer) {
        renderer->drawnBy = &canvas;
        renderer->depth = rendererCount++;
        // Drawn before the children, and once more after them with the pop material. A parent A
        // with child B gives the steps A, B, B pop, A pop.
        steps.push_back({index, false});
    }
    for (Transform* child = transform.GetFirstChild(); child; child = child->GetNextSibling()) {
        Collect(*child, index);
    }
    if (renderer) {
        steps.push_back({index, true});
    }
}

int CanvasBatch::AddNode(Transform& transform, int parent) {
    if (nodeCount == CountOf(nodes)) {
        nodes.emplace_back();
        watches.emplace_back();
    }
    Watch& watch = watches[nodeCount];
    // The pose in the node was worked out from the former parent, so it cannot be kept. An earlier
    // mark stays until the pose is next followed.
    watch.isNew |= watch.parent != parent;
    watch.parent = parent;
    nodes[nodeCount].transform = &transform;
    // Another object may have taken the node's place, or the slot of the one that was there.
    const uint32_t slot = Handle<Transform>(&transform).GetSlot();
    if (std::exchange(watch.transformSlot, slot) != slot) {
        // Zero means that no stamp was taken, which Holds never accepts.
        watch.transformStamp = 0;
    }
    return nodeCount++;
}

void CanvasBatch::TakeParts(int index, CanvasRenderer* renderer, CanvasGroup* group) {
    Node& node = nodes[index];
    Watch& watch = watches[index];
    const uint32_t rendererSlot = Handle<CanvasRenderer>(renderer).GetSlot();
    const bool hasOtherRenderer = std::exchange(watch.rendererSlot, rendererSlot) != rendererSlot;
    const bool hasLostGroup = std::exchange(node.group, group) && !group;
    node.renderer = renderer;
    watch.hasGroup = group != nullptr;
    // What the node drew came from the renderer that it had, and the alpha that it passed down from its group, so
    // passing it by would keep them. A group that stays is looked at anyway.
    if (hasOtherRenderer || hasLostGroup) {
        watch.transformStamp = 0;
        watch.rendererStamp = 0;
    }
}

void CanvasBatch::Prefetch(const Node& node, bool withPose) {
    // Taking a member's address reads nothing.
    if (withPose) {
        __builtin_prefetch(&node.transform->GetLocalPosition());
    }
    if (node.renderer) {
        __builtin_prefetch(&node.renderer->color);
    }
    // The mesh of the last update, which is the one read again unless it was replaced.
    __builtin_prefetch(node.mesh);
}

namespace {

/// A stamp that was taken lies within the table, which never shrinks.
bool Holds(std::span<const uint32_t> stamps, uint32_t slot, uint32_t seen) {
    // The test for zero comes first, so that a slot without a stamp is not looked up.
    return seen != 0 && stamps[slot] == seen;
}

}  // namespace

inline bool CanvasBatch::HasKeptPose(const Watch& watch, std::span<const uint32_t> stamps) {
    return !watch.isNew && Holds(stamps, watch.transformSlot, watch.transformStamp);
}

inline bool CanvasBatch::HasKeptLook(const Watch& watch, std::span<const uint32_t> stamps) {
    return watch.rendererSlot == 0 || (Holds(stamps, watch.rendererSlot, watch.rendererStamp) &&
                                       (watch.meshSlot == 0 || Holds(stamps, watch.meshSlot, watch.meshStamp)));
}

void CanvasBatch::TakeStamps(Watch& watch, std::span<const uint32_t> stamps) {
    // A slot beyond the table gets 0, so the node is looked at again in the next update.
    const auto stampOf = [stamps](uint32_t slot) { return slot < stamps.size() ? stamps[slot] : 0; };
    watch.transformStamp = stampOf(watch.transformSlot);
    watch.rendererStamp = stampOf(watch.rendererSlot);
    watch.meshStamp = stampOf(watch.meshSlot);
}

void CanvasBatch::FollowPose(int index) {
    Node& node = nodes[index];
    Watch& watch = watches[index];
    const Transform& transform = *node.transform;
    const Node& parent = nodes[watch.parent];
    // A raised stamp says only that something may have changed. Comparing the values keeps a
    // transform that was set to its old pose from moving its whole subtree. The exchange stands
    // first so that isNew is cleared in any case.
    watch.hasMoved = std::exchange(watch.isNew, false) || watches[watch.parent].hasMoved ||
                     !node.position.Equals(transform.GetLocalPosition()) ||
                     !node.rotation.Equals(transform.GetLocalRotation()) ||
                     !node.scale.Equals(transform.GetLocalScale());
    if (watch.hasMoved) {
        node.position = transform.GetLocalPosition();
        node.rotation = transform.GetLocalRotation();
        node.scale = transform.GetLocalScale();
        node.toRoot = parent.toRoot * Matrix4x4::TRS(node.position, node.rotation, node.scale);
    }
}

void CanvasBatch::FollowLook(int index, float alphaAbove) {
    Node& node = nodes[index];
    Watch& watch = watches[index];
    const float formerAlpha = node.groupAlpha;
    node.groupAlpha = alphaAbove;
    if (node.group && node.group->IsEnabled()) {
        // With 0.8 above, a group of 0.5 passes down 0.4, or 0.5 if it ignores its parents. A
        // disabled group passes on what is above.
        node.groupAlpha = node.group->GetAlpha() * (node.group->IsIgnoreParentGroups() ? 1.0f : alphaAbove);
    }
    // Compared by bits, since a NaN differs from itself and would count as new in every update.
    watch.hasNewAlpha = std::bit_cast<uint32_t>(node.groupAlpha) != std::bit_cast<uint32_t>(formerAlpha);
    if (!node.renderer) {
        node.mesh = nullptr;
        node.drawStamp = 0;
        watch.meshSlot = 0;
        return;
    }

    const CanvasRenderer& renderer = *node.renderer;
    const Color tint = renderer.color.WithAlpha(renderer.color.a * node.groupAlpha);
    // A culled or fully transparent renderer counts as having no mesh, so the layout gives it
    // neither vertices nor indices until it shows again.
    const Mesh* shown = renderer.culled || !(tint.a > 0.0f) ? nullptr : renderer.mesh.Get();
    watch.meshSlot = shown ? renderer.mesh.GetSlot() : 0;
    const uint32_t version = shown ? shown->GetVersion() : 0;
    const uint32_t shapeVersion = shown ? shown->GetShapeVersion() : 0;
    const bool isOtherShape = renderer.drawStamp != node.drawStamp || shapeVersion != node.shapeVersion;
    if (isOtherShape || (node.mesh && !shown->IsReadable())) {
        node.drawStamp = renderer.drawStamp;
        node.shapeVersion = shapeVersion;
        node.mesh = CanBeDrawn(shown) ? shown : nullptr;
        needsLayout = true;
    }
    // Vertices are written with pose and tint already applied, so a change of either touches all
    // of them.
    if (node.mesh && (isOtherShape || version != node.meshVersion || watch.hasMoved || !tint.Equals(node.tint))) {
        // A text that changes a few of its characters tells its mesh which vertices those are.
        const bool hasOnlyNewValues = !isOtherShape && !watch.hasMoved && tint.Equals(node.tint);
        MarkStale(node, hasOnlyNewValues ? node.mesh->GetChangedVertices(node.meshVersion) : kAllVertices);
        node.meshVersion = version;
        node.tint = tint;
    }
}

// The flag keeps a node in the list once; a later mark only widens its run. The node must be an
// element of nodes, as its index is found from its address.
void CanvasBatch::MarkStale(Node& node, Mesh::VertexRange vertices) {
    if (!node.isStale) {
        staleNodes.push_back(static_cast<int>(&node - nodes.data()));
    }
    node.staleVertices = node.isStale ? Join(node.staleVertices, vertices) : vertices;
    node.isStale = true;
    hasStaleVertices = true;
}

bool CanvasBatch::WantsExtraChannels() const {
    const auto wants = [](const Canvas* candidate) {
        return candidate->additionalShaderChannels != AdditionalCanvasShaderChannels::None;
    };
    return std::ranges::any_of(mergedCanvases, wants) || wants(canvas.GetRootCanvas().Get());
}

void CanvasBatch::LayOut() {
    needsLayout = false;
    indices.clear();
    subMeshes.clear();
    int vertexCount = 0;
    bool hasExtras = false;
    for (const Step& step : steps) {
        Node& node = nodes[step.node];
        if (!node.mesh) {
            continue;
        }
        if (!step.isPop) {
            // Only a push takes vertices; the pop draws the same run again. Meshes of 4, 8 and 4
            // vertices start at 0, 4 and 12. If the first vanishes, the others move to 0 and 4 and
            // have to be written anew.
            if (std::exchange(node.firstVertex, vertexCount) != vertexCount) {
                MarkStale(node, kAllVertices);
            }
            vertexCount += node.mesh->GetVertexCount();
            hasExtras = hasExtras || (wantsExtraChannels && CanvasVertices::HasExtras(*node.mesh));
        }
        AddToDraws(node, step.isPop ? node.renderer->popMaterial : node.renderer->material);
    }
    draws.resize(subMeshes.size());

    if (!mesh) {
        mesh = Object::Create<Mesh>();
    }
    // On false, the vertices written earlier are not relied on: every node writes all of its own
    // again.
    if (!CanvasVertices::Resize(*mesh, vertexCount, hasExtras)) {
        for (Node& node : nodes) {
            MarkStale(node, kAllVertices);
        }
    }
    // Set even if no node is stale, since the bounds must be found anew when a node has only gone.
    hasStaleVertices = true;
    mesh->SetIndexBuffer(std::span<const uint32_t>(indices));
    mesh->SetSubMeshes(subMeshes);
}

void CanvasBatch::AddToDraws(const Node& node, const Handle<Material>& material) {
    const int firstIndex = CountOf(indices);
    if (!material || !AppendIndices(*node.mesh, node.firstVertex, indices)) {
        return;
    }
    const CanvasRenderer& renderer = *node.renderer;
    const Draw* last = subMeshes.empty() ? nullptr : &draws[subMeshes.size() - 1];
    // Only neighbours are joined, because the order of drawing must hold: with materials A, A, B,
    // A there are three draws.
    if (!last || last->material != material || last->texture != renderer.texture ||
        last->clipRect != renderer.clipRect) {
        // The draws of the last layout are written over, which reuses their property blocks' memory.
        Draw& draw = subMeshes.size() < draws.size() ? draws[subMeshes.size()] : draws.emplace_back();
        draw.material = material;
        draw.texture = renderer.texture;
        draw.clipRect = renderer.clipRect;
        draw.properties.SetTexture(BuiltinId::kMainTex, draw.texture);
        draw.properties.SetKeyword(kClipRectKeyword, draw.clipRect.has_value());
        if (const std::optional<Rect>& clip = draw.clipRect) {
            draw.properties.SetVector(kClipRectId, {clip->XMin(), clip->YMin(), clip->XMax(), clip->YMax()});
        }
        subMeshes.push_back({.indexStart = firstIndex});
    }
    // Runs from the draw's start to the end: with start 6 and 18 indices in all it is 12, and it
    // grows with each node that joins.
    subMeshes.back().indexCount = CountOf(indices) - subMeshes.back().indexStart;
}

void CanvasBatch::WriteStaleVertices() {
    // The nodes write to runs of their own, so the order does not matter. A node may have gone with the tree since.
    // The batch is taken for writing only when something is written, since that counts as a change to send.
    std::optional<CanvasVertices::Writer> writer;
    for (const int index : staleNodes) {
        if (index >= CountOf(nodes)) {
            continue;
        }
        Node& node = nodes[index];
        const Mesh::VertexRange vertices = std::exchange(node.staleVertices, {});
        if (!std::exchange(node.isStale, false) || !node.mesh) {
            continue;
        }
        const Mesh::VertexRange shown = ClipTo(vertices, node.mesh->GetVertexCount());
        if (shown.count > 0) {
            if (!writer) {
                writer.emplace(*mesh);
            }
            writer->Write(node.firstVertex, *node.mesh, shown, node.toRoot, node.tint);
        }
    }
    staleNodes.clear();
    bounds.reset();
}

void CanvasBatch::AppendDrawItems(std::vector<DrawItem>& items, const Matrix4x4& rootToWorld) const {
    for (int index = 0; index < CountOf(draws); ++index) {
        // The items point into draws and at the caller's matrix, so both must stay as they are
        // until the items are used up.
        items.push_back({.mesh = mesh.Get(),
                         .subMesh = index,
                         .material = draws[index].material.Get(),
                         .localToWorld = &rootToWorld,
                         .ownProperties = &draws[index].properties,
                         .isTwoSided = true});
    }
}

Bounds CanvasBatch::GetBoundsInRoot() {
    // Worked out on first demand and kept until the next pass over stale vertices.
    if (!bounds) {
        bounds = mesh ? CanvasVertices::GetBounds(*mesh) : Bounds();
    }
    return *bounds;
}

}  // namespace Vellum
