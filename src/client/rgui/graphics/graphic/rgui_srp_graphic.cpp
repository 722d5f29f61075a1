/*
 * Shows graphics on canvases of their own sorting order by means of proxies. CreateGraphic hands
 * out an idle or new proxy, and the caller gives it a source and what to draw. While it is
 * enabled, each post-render update copies the source's alpha and placement to it, until
 * ReleaseGraphic clears the source and parks or destroys it. The canvases by order and the idle
 * proxies lie in one static state, which a stop empties.
 */
#include "client/rgui/graphics/graphic/rgui_srp_graphic.h"

#include <map>
#include "base/state_text.h"

#include "base/format.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/graphics/canvas/rgui_canvas.h"
#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/widgets/override_canvases.h"

namespace Lightfoot {
namespace {

constexpr size_t kMostIdleProxies = 31;

struct State {
    std::map<int, Handle<Canvas>> overrideCanvasDic;
    std::vector<Ref<RGUISrpGraphic>> idleProxies;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"RGUISrpGraphics", state};

// Falls back to a plain canvas node when there is no prefab, when it lacks a Canvas, or when
// instantiating it gives no node. The plain node takes over the object layer of its parent.
RGUINode& CreateCanvasNodeUnder(const Handle<Transform>& layer) {
    const Handle<GameObject>& prefab = OverrideCanvases::CanvasPrefab;
    RGUINode* node =
        prefab && prefab->GetComponent<Canvas>() ? RGUIGameObjects::InstantiateNode(prefab, layer) : nullptr;
    if (!node) {
        node = RGUIGameObjects::CreateCanvasNode({}, layer);
        node->GetGameObject()->SetLayer(layer->GetOwner().GetLayer());
    }
    return *node;
}

// With the anchors at the parent's corners, a zero size delta means exactly the parent's size, and
// the rect follows when the parent is resized.
void StretchOverParent(RectTransform& rect) {
    rect.SetAnchorMin(Vector2::kZero);
    rect.SetAnchorMax(Vector2::kOne);
    rect.SetAnchoredPosition3D(Vector3::kZero);
    rect.SetSizeDelta(Vector2::kZero);
}

Handle<Canvas> CreateOverrideCanvas(int order) {
    const Handle<GameObject> layer = GameObject::Find(OverrideCanvases::kLayerPath);
    if (!layer) {
        return nullptr;
    }
    RGUINode& node = CreateCanvasNodeUnder(layer->GetTransform());
    node.MarkLogicRootTransform();
    node.GetGameObject()->SetName(Format("GraphicCanvas_{0}", order));
    StretchOverParent(*node.rectTransform);

    node.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    if (const Handle<GameObject> camera = GameObject::Find(OverrideCanvases::kCameraPath)) {
        node.canvas->SetWorldCamera(camera->GetComponent<Camera>());
    }
    // Through the wrapper, which would otherwise put its own sorting back.
    auto* wrapper = ComAs<RGUICanvas>(node.entity->GetOrAddCom(ComType::Canvas));
    wrapper->SetOverrideSorting(true);
    wrapper->SetSortingOrder(order);
    return node.canvas;
}

}  // namespace

void RGUISrpGraphic::SetRenderMesh(const Handle<Mesh>& value) {
    mesh = value;
    node->canvasRenderer->SetMesh(value);
}

void RGUISrpGraphic::SetRenderMaterial(const Handle<Material>& value) {
    node->canvasRenderer->SetMaterial(value);
}

void RGUISrpGraphic::SetRenderTexture(const Handle<Texture>& value) {
    node->canvasRenderer->SetTexture(value);
}

void RGUISrpGraphic::SetRendereAlpha(float alpha) {
    // A source that inherits 0.5 and is drawn at 0.8 gives 0.4. The proxy hangs under another
    // canvas, so the source's groups must be multiplied in here.
    const float faded = sourceGraphic->node->canvasRenderer->GetInheritedAlpha() * alpha;
    if (!Approximately(faded, node->canvasRenderer->GetAlpha())) {
        node->canvasRenderer->SetAlpha(faded);
    }
}

void RGUISrpGraphic::OnEnableInNodeTree() {
    RGUIGraphic::OnEnableInNodeTree();
    // Forces one placement after each enabling, since a reused proxy still stands where its last
    // source was.
    isPlaced = false;
    RGUIRunners::AddPostRenderCanvasesUpdate(this);
}

void RGUISrpGraphic::OnDisableInNodeTree() {
    RGUIGraphic::OnDisableInNodeTree();
    RGUIRunners::RemovePostRenderCanvasesUpdate(this);
}

void RGUISrpGraphic::OnPostWillRenderCanvases() {
    if (sourceGraphic && sourceGraphic->node->canvasRenderer && node->canvasRenderer) {
        SetRendereAlpha(sourceGraphic->GetCanvasRenderAlpha());
        UpdateTransform(*sourceGraphic->node);
    }
}

void RGUISrpGraphic::UpdateTransform(const RGUINode& source) {
    const Handle<Transform> parent = node->transform->GetParent();
    // The position is expressed in the parent's space, so there is nothing to compute without a
    // parent. An inactive source leaves the proxy where it was.
    if (!parent || !node->canvas || !source.IsActive()) {
        return;
    }
    const float canvasScale = parent->GetLossyScale().x;
    // A parent scaled to zero cannot be divided by. A proxy not yet placed stays so, and is tried
    // again at the next update.
    if ((source.canvasRenderer->HasMoved() || !isPlaced) && canvasScale != 0.0f) {
        node->transform->SetLocalPosition(parent->InverseTransformPoint(source.transform->GetPosition()));
        // Cancels the parent's scale: a source at world scale 2 under a parent of 0.5 gets local
        // scale 4. The x of the parent stands for all axes, which presumes a uniform scale.
        node->transform->SetLocalScale(source.transform->GetLossyScale() / canvasScale);
        isPlaced = true;
    }
}

Handle<Canvas> RGUISrpGraphics::GetOverrideCanvas(int order) {
    // The lookup adds an empty entry for a new order. If no canvas can be made, that entry stays
    // empty and the next call tries again.
    Handle<Canvas>& canvas = state.overrideCanvasDic[order];
    if (!canvas || !RGUINodeTree::GetNodeInGo(canvas->GetGameObject())) {
        canvas = CreateOverrideCanvas(order);
    }
    return canvas;
}

RGUISrpGraphic& RGUISrpGraphics::CreateGraphic() {
    // Idle proxies may have lost their object or renderer while they waited, so unusable ones are
    // dropped until one serves or the list is empty.
    while (!state.idleProxies.empty()) {
        RGUISrpGraphic* idle = state.idleProxies.back().Get();
        state.idleProxies.pop_back();
        if (idle && !idle->node->IsInValid() && idle->node->canvasRenderer) {
            idle->SetIsEnabled(true);
            return *idle;
        }
    }
    RGUINode* node = RGUIGameObjects::CreateRectTransformNode("SrpGraphic");
    return *ComAs<RGUISrpGraphic>(node->entity->GetOrAddCom(ComType::SrpGraphic));
}

void RGUISrpGraphics::ReleaseGraphic(RGUISrpGraphic& graphic) {
    // Comes first, so that a post-render update finds no source to follow, whichever way the proxy
    // ends below.
    graphic.sourceGraphic = nullptr;
    if (graphic.node->IsInValid()) {
        return;
    }
    // With 31 already idle, the next one released is destroyed instead of kept.
    if (state.idleProxies.size() >= kMostIdleProxies) {
        RGUIGameObjects::Destroy(graphic.GetGameObject());
        return;
    }
    graphic.SetIsEnabled(false);
    graphic.SetRendererCull(true);
    state.idleProxies.emplace_back(&graphic);
}

void RGUISrpGraphics::OnSetIsInFullScreenView(bool isOn) {
    for (const auto& [order, canvas] : state.overrideCanvasDic) {
        if (canvas) {
            RGUINodeTree::SetIsOffLoigcInLogicRoot(canvas->GetGameObject(), isOn);
        }
    }
}

void RGUISrpGraphics::OnGameStop() {
    // The state is emptied before the first proxy is destroyed, so nothing that runs during the
    // loop can find the old entries. Canvases are only forgotten here, and proxies still in use
    // are not touched.
    for (const Ref<RGUISrpGraphic>& idle : std::exchange(state, {}).idleProxies) {
        if (idle) {
            RGUIGameObjects::Destroy(idle->GetGameObject());
        }
    }
}

}  // namespace Lightfoot
