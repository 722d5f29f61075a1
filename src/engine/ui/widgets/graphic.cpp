/*
 * The base of everything a canvas draws. Setters mark vertices or material dirty and queue the
 * graphic, and RebuildGraphic later fills a pooled mesh and gives mesh, material and texture to
 * the CanvasRenderer. Static passes over the enabled graphics then clip them, report completion
 * and update proxies. A proxy is a second renderer under an override canvas, which shows the mesh
 * instead of the graphic's own. OnEnable and OnDisable bracket all of this: what is borrowed from
 * the pools goes back when the graphic is switched off.
 */
#include "engine/ui/widgets/graphic.h"

#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/raycaster.h"
#include "engine/ui/masks/clipping.h"
#include "engine/ui/masks/masks.h"
#include "engine/ui/masks/stencil_materials.h"
#include "engine/ui/meshes/image_mesh.h"
#include "engine/ui/widgets/override_canvases.h"

namespace Vellum {
namespace {

// Plain pointers, not owned: OnEnable adds an entry and OnDisable takes it out. Removal moves the
// last entry into the gap, so the order means nothing.
std::vector<Graphic*> enabledGraphics;

/// Calls `visit(Interface&)` for the object's running behaviours that implement the interface, in component order.
template <class Interface, class Visitor>
void ForEachRunning(const GameObject& object, Visitor&& visit) {
    object.ForEachInterface<Interface>([&](Component& component, Interface& implementation) {
        if (const Behaviour* behaviour = component.As<Behaviour>(); behaviour && behaviour->IsActiveAndEnabled()) {
            visit(implementation);
        }
    });
}

void CopyLook(const CanvasRenderer& source, CanvasRenderer& proxy) {
    proxy.SetMaterial(source.GetMaterial());
    proxy.SetTexture(source.GetTexture());
    proxy.SetCull(source.IsCulled());
    // The proxy lives under another canvas and does not inherit the alpha of the groups above the
    // source, so that alpha is folded into its colour: 0.5 of its own and 0.5 inherited give 0.25.
    proxy.SetColor(source.GetColor().WithAlpha(source.GetAlpha() * source.GetInheritedAlpha()));
}

void CopyWorldPose(const Transform& source, Transform& proxy) {
    proxy.SetPositionAndRotation(source.GetPosition(), source.GetRotation());
    // Turns a world scale into a local one, taking the parent's scale to be the same on every
    // axis. A world scale of 2 under a parent of 0.01 becomes 200. Under a parent of zero scale
    // the old value stays.
    if (const float parentScale = proxy.GetParent()->GetLossyScale().x; parentScale != 0.0f) {
        proxy.SetLocalScale(source.GetLossyScale() / parentScale);
    }
}

}  // namespace

std::span<Graphic* const> Graphic::GetEnabledGraphics() {
    // The span is valid only until a graphic is switched on or off, since that changes the vector
    // beneath it.
    return enabledGraphics;
}

Handle<Material> Graphic::GetMaterial() const {
    return material ? material : GetDefaultMaterial();
}

Handle<Material> Graphic::GetDefaultMaterial() const {
    return CanvasMaterials::GetDefault();
}

void Graphic::SetMaterial(const Handle<Material>& value) {
    if (std::exchange(material, value) != value) {
        SetMaterialDirty();
    }
}

Handle<Material> Graphic::GetMaterialForRendering() {
    Handle<Material> modified = GetMaterial();
    // Each modifier receives the result of the one before it, so component order decides the
    // outcome.
    ForEachRunning<IMaterialModifier>(
        *GetGameObject(), [&](IMaterialModifier& modifier) { modified = modifier.GetModifiedMaterial(modified); });
    // The masks above test the stencil with whatever material the modifiers chose, so it comes last. A graphic that
    // is a mask itself has a depth of 0 here: its mask writes the stencil as its modifier.
    const int stencilDepth = maskable && IsActiveAndEnabled() ? Mask::GetStencilDepth(*GetTransform()) : 0;
    const Handle<Material> result = StencilMaterials::AddForMasked(modified, stencilDepth);
    // The field remembers what must be handed back later, which is only a material made for a
    // depth above 0. The new one is added before the old one is removed, so a material that is
    // asked for again keeps a claim throughout.
    StencilMaterials::Remove(std::exchange(stencilMaterial, stencilDepth > 0 ? result : nullptr));
    return result;
}

Handle<Texture> Graphic::GetMainTexture() const {
    return material ? material->GetMainTexture() : nullptr;
}

void Graphic::SetForceRenderingOff(bool value) {
    forceRenderingOff = value;
    ShowMesh();
}

void Graphic::SetUseOverrideCanvas(bool use, int order) {
    if (use != useOverrideCanvas || order != overrideCanvasOrder) {
        useOverrideCanvas = use;
        overrideCanvasOrder = order;
        // The old proxy belongs to the former order's canvas. ShowMesh returns the mesh to the
        // graphic's own renderer until UpdateProxies makes a new proxy.
        DropProxy();
        ShowMesh();
    }
}

Handle<Canvas> Graphic::GetCanvas() const {
    return GetGameObject()->GetComponentInParent<Canvas>(true);
}

Handle<CanvasRenderer> Graphic::GetCanvasRenderer() const {
    return GetGameObject()->GetOrAddComponent<CanvasRenderer>();
}

Handle<RectTransform> Graphic::GetRectTransform() const {
    return GetGameObject()->GetOrAddComponent<RectTransform>();
}

Rect Graphic::GetPixelAdjustedRect() const {
    return RectTransformUtility::PixelAdjustRect(*GetRectTransform(), GetCanvas());
}

void Graphic::ResizeTo(Vector2 size) {
    const Handle<RectTransform> rect = GetRectTransform();
    // With both anchors at one point, the size delta is the size itself.
    rect->SetAnchorMax(rect->GetAnchorMin());
    rect->SetSizeDelta(size);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetMaterialDirty();
    SetVerticesDirty();
}

void Graphic::SetLayoutDirty() {
    // A disabled graphic ignores all three dirty calls, and loses nothing by it because OnEnable
    // marks everything dirty.
    if (IsActiveAndEnabled()) {
        GuardedInvoke(CanvasUpdateRegistry::layoutDirtied, GetRectTransform());
        GuardedInvoke(onDirtyLayout);
    }
}

void Graphic::SetVerticesDirty() {
    if (IsActiveAndEnabled()) {
        verticesDirty = true;
        // The queue is a set, so many changes in a frame cost one rebuild. The flag tells
        // RebuildGraphic which half of the work is due.
        CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
        GuardedInvoke(onDirtyVertices);
    }
}

void Graphic::SetMaterialDirty() {
    if (IsActiveAndEnabled()) {
        materialDirty = true;
        CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
        GuardedInvoke(onDirtyMaterial);
    }
}

void Graphic::RebuildGraphic() {
    // Each flag is cleared before its work, so what is dirtied during the work is not lost.
    if (IsActiveAndEnabled() && std::exchange(verticesDirty, false)) {
        UpdateGeometry();
    }
    // Asked again, because building the geometry runs overrides and modifiers that may have
    // switched the graphic off.
    if (IsActiveAndEnabled() && std::exchange(materialDirty, false)) {
        const Handle<CanvasRenderer> renderer = GetCanvasRenderer();
        const Handle<Material> modified = GetMaterialForRendering();
        renderer->SetMaterial(modified);
        renderer->SetTexture(GetMainTexture());
        UpdateRectMask();
    }
}

// Runs only as part of a material rebuild, so whatever may change the masks above must mark the
// material dirty.
void Graphic::UpdateRectMask() {
    const Handle<RectMask2D> found = maskable ? RectMask2D::FindAbove(*GetTransform()) : nullptr;
    // UpdateClipping passes over graphics without a mask, so one that has just lost its mask must
    // be unclipped and shown here, or it would stay as the mask left it.
    if (std::exchange(rectMask, found) != found && !found) {
        GetCanvasRenderer()->DisableRectClipping();
        SetCulled(false);
    }
}

void Graphic::UpdateClipping() {
    // Graphics of one mask mostly lie together, so the last answer usually serves.
    const RectMask2D* lastMask = nullptr;
    std::optional<Rect> clipRect;
    // By index and with a fresh size each time, since a listener to the culling change may switch
    // graphics and so alter the vector.
    for (size_t index = 0; index < enabledGraphics.size(); ++index) {
        Graphic* graphic = enabledGraphics[index];
        if (const RectMask2D* mask = graphic->rectMask.Get()) {
            if (std::exchange(lastMask, mask) != mask) {
                clipRect = mask->FindClipRect();
            }
            // If the mask yields no clip rectangle, the graphic gets an empty one and is culled.
            graphic->GetCanvasRenderer()->EnableRectClipping(clipRect.value_or(Rect{}));
            graphic->SetCulled(!clipRect || graphic->LiesWhollyOutside(*clipRect));
        }
    }
    RectMask2D::UpdateClippables();
}

void Graphic::CompleteUpdates() {
    // A snapshot, since what a graphic does then may switch others.
    static std::vector<Handle<Graphic>> asking;
    asking.clear();
    for (Graphic* graphic : enabledGraphics) {
        if (graphic->callsUpdateComplete) {
            asking.emplace_back(graphic);
        }
    }
    for (const Handle<Graphic>& graphic : asking) {
        // Checked again because an earlier callback may have destroyed or disabled this one.
        if (graphic && graphic->IsActiveAndEnabled()) {
            GuardedCall([&] { graphic->OnGraphicUpdateComplete(); }, graphic.Get());
        }
    }
}

bool Graphic::LiesWhollyOutside(const Rect& clipRect) const {
    const Handle<Canvas> canvas = GetCanvas();
    if (!canvas) {
        return false;
    }
    // Both rectangles are in the space of the root canvas. The comparisons are strict, so one that
    // merely touches the clip edge is not outside: 100 to 150 against 0 to 100 is still drawn.
    const Rect own = GetRectInSpaceOf(*GetRectTransform(), *canvas->GetRootCanvas()->GetTransform());
    return own.XMax() < clipRect.x || own.x > clipRect.XMax() || own.YMax() < clipRect.y || own.y > clipRect.YMax();
}

void Graphic::SetCulled(bool value) {
    const Handle<CanvasRenderer> renderer = GetCanvasRenderer();
    // Listeners hear of changes only, although clipping calls this every frame.
    if (renderer && renderer->IsCulled() != value) {
        renderer->SetCull(value);
        onCullStateChanged.Invoke(value);
    }
}

void Graphic::UpdateGeometry() {
    // Rebuilds never nest, so one helper's memory serves them all.
    static VertexHelper geometry;
    geometry.Clear();
    // A negative size produces no vertices, but the steps below still run, so a mesh filled
    // earlier is emptied.
    if (const Vector2 size = GetRectTransform()->GetSize(); size.x >= 0.0f && size.y >= 0.0f) {
        OnPopulateMesh(geometry);
    }
    if (IsActiveAndEnabled()) {
        // Disabled modifiers are asked too, and each tests its own state: some act while they exist.
        GetGameObject()->ForEachInterface<IMeshModifier>(
            [](Component&, IMeshModifier& modifier) { modifier.ModifyMesh(geometry); });
    }
    // The calls above may have disabled the graphic, and OnDisable then gave its mesh back. Taking
    // one now would keep it out of the pool while the graphic is off.
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (!mesh) {
        mesh = GraphicMeshPool::Take(GetMeshKind());
    }
    geometry.FillMesh(*mesh);
    ShowMesh();
}

// The plain version: one quad over the pixel-adjusted rectangle, with the whole texture, in the
// graphic's colour.
void Graphic::OnPopulateMesh(VertexHelper& geometry) {
    const Rect rect = GetPixelAdjustedRect();
    geometry.AddQuad(ImageQuad::FromMinMax(rect.Min(), rect.Max(), Vector2::kZero, Vector2::kOne), ToColor32(color));
}

void Graphic::ShowMesh() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Handle<Mesh> shown = forceRenderingOff ? nullptr : mesh;
    // Exactly one of the two renderers gets the mesh, or the graphic would be drawn twice.
    GetCanvasRenderer()->SetMesh(proxy ? nullptr : shown);
    if (proxy) {
        proxy->SetMesh(shown);
    }
}

void Graphic::UpdateProxies() {
    // Making a canvas runs callbacks, which may switch graphics.
    for (size_t index = 0; index < enabledGraphics.size(); ++index) {
        if (enabledGraphics[index]->useOverrideCanvas) {
            enabledGraphics[index]->UpdateProxy();
        }
    }
}

void Graphic::UpdateProxy() {
    if (!proxy) {
        const Handle<Canvas> canvas = OverrideCanvases::GetOrCreate(overrideCanvasOrder);
        // Without a canvas the graphic keeps drawing through its own renderer, and the next pass
        // tries again. Its state is tested after the canvas is made, as that may have switched it
        // off.
        if (!canvas || !IsActiveAndEnabled()) {
            return;
        }
        const Handle<GameObject> object = GameObject::Create(GetName());
        object->GetTransform()->SetParent(canvas->GetTransform(), false);
        proxy = object->AddComponent<CanvasRenderer>();
        ShowMesh();
    }
    // Copied on every pass, not just on creation, since the graphic may move, fade or be culled
    // without a rebuild.
    CopyLook(*GetCanvasRenderer(), *proxy);
    CopyWorldPose(*GetTransform(), *proxy->GetTransform());
}

void Graphic::DropProxy() {
    // The field is emptied first, so from here on ShowMesh finds no proxy.
    if (const Handle<CanvasRenderer> dropped = std::exchange(proxy, nullptr)) {
        dropped->Clear();
        Destroy(dropped->GetGameObject());
    }
}

void Graphic::CrossFadeColor(const Color& target, float duration) {
    // An earlier fade must end first, or both would write the colour.
    StopRoutine(fade);
    if (duration > 0.0f && IsActiveAndEnabled()) {
        fade = StartRoutine(Fade(target, duration));
    } else if (!IsDying()) {
        GetCanvasRenderer()->SetColor(target);
    }
}

Routine Graphic::Fade(Color target, float duration) {
    const Color start = GetCanvasRenderer()->GetColor();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await Wait::NextFrame();
        // Unscaled time lets the fade run while the game's time is slowed or stopped. The caller
        // has ensured that the duration is above 0, so the division below holds.
        elapsed += Time::GetUnscaledDeltaTime();
        GetCanvasRenderer()->SetColor(Color::Lerp(start, target, elapsed / duration));
    }
}

bool Graphic::AcceptsRaycast(Vector2 screenPoint, const Handle<Camera>& eventCamera) const {
    bool accepted = CanvasGroup::GetEffectOn(GetTransform()).blocksRaycasts;
    // Walks from the graphic to the root and stops at the first refusal. Filters on the object
    // with a self-sorted canvas are still asked before the walk ends there.
    for (Handle<Transform> node = GetTransform(); node && accepted; node = node->GetParent()) {
        const Handle<Canvas> canvas = node->GetOwner().GetComponent<Canvas>();
        ForEachRunning<ICanvasRaycastFilter>(node->GetOwner(), [&](ICanvasRaycastFilter& filter) {
            accepted = accepted && filter.IsRaycastLocationValid(screenPoint, eventCamera);
        });
        // What is sorted by itself is not masked by what is above it either.
        if (canvas && canvas->IsOverrideSorting()) {
            break;
        }
    }
    return accepted;
}

void Graphic::OnEnable() {
    placeAmongEnabled = enabledGraphics.size();
    enabledGraphics.push_back(this);
    // Called for its effect: it adds the renderer if the object has none.
    GetCanvasRenderer();
    SetAllDirty();
}

void Graphic::OnDisable() {
    // Fills the gap with the last entry, so removal takes the same time at any length. With four
    // graphics, removing place 1 moves the one at place 3 there, and its own record of its place
    // must follow. For the last entry, both assignments change nothing.
    enabledGraphics.back()->placeAmongEnabled = placeAmongEnabled;
    enabledGraphics[placeAmongEnabled] = enabledGraphics.back();
    enabledGraphics.pop_back();

    CanvasUpdateRegistry::Unregister(this);
    DropProxy();
    // Looked up without adding one. It is cleared before the mesh goes back to the pool, where
    // another graphic may take and refill it.
    if (const Handle<CanvasRenderer> renderer = GetGameObject()->GetComponent<CanvasRenderer>()) {
        renderer->Clear();
    }
    StencilMaterials::Remove(std::exchange(stencilMaterial, nullptr));
    GraphicMeshPool::Give(GetMeshKind(), std::exchange(mesh, nullptr));
    // Raised directly, since SetLayoutDirty acts only for an enabled graphic.
    GuardedInvoke(CanvasUpdateRegistry::layoutDirtied, GetGameObject()->GetRectTransform());
}

void Graphic::OnTransformParentChanged() {
    SetAllDirty();
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    // A different canvas or sorting can change the stencil depth and the masks, which the material
    // depends on, and the pixel adjustment, which the vertices depend on.
    SetMaterialDirty();
    SetVerticesDirty();
}

void Graphic::Fields(FieldArchive& archive) {
    archive.Value("color", color);
    archive.Value("material", material);
    archive.Value("raycastTarget", raycastTarget);
    archive.Value("maskable", maskable);
    archive.Value("useOverrideCanvas", useOverrideCanvas);
    archive.Value("overrideCanvasOrder", overrideCanvasOrder);
}

Handle<Graphic> BaseMeshEffect::GetGraphic() const {
    return GetGameObject()->GetComponent<Graphic>();
}

void BaseMeshEffect::SetGraphicDirty() {
    if (const Handle<Graphic> graphic = GetGraphic()) {
        // An effect acts through ModifyMesh while the geometry is built, so a change to it shows
        // only after the vertices are rebuilt.
        graphic->SetVerticesDirty();
    }
}

}  // namespace Vellum
