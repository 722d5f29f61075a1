#pragma once

#include <memory>
#include <vector>

#include "base/event.h"
#include "engine/graphics/renderers/drawable.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

class CanvasBatch;
class RenderContext;

LIGHTFOOT_ENUM(RenderMode, int, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

/// The vertex attributes that reach shaders besides position, colour and the first texture coordinates.
LIGHTFOOT_FLAGS(AdditionalCanvasShaderChannels, int, None = 0, TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4, Normal = 8,
                Tangent = 16);

/// Draws the canvas renderers beneath it in depth-first sibling order. It notices by itself what has moved, come, gone
/// or faded. A disabled canvas hides all beneath it.
///
/// A canvas with none above it is a root. In the two screen modes a root places and sizes its own rect transform. A
/// nested canvas keeps what is set on it, but answers with the mode, camera, scale and pixel settings of its root.
class Canvas final : public Behaviour, private Drawable {
    VELLUM_CLASS(Canvas, Behaviour)
public:
    static constexpr float kDefaultReferencePixelsPerUnit = 100.0f;

    /// Raised in this order each frame, before the canvases read their renderers.
    static Event<> preWillRenderCanvases;
    static Event<> willRenderCanvases;

    /// Does now what is otherwise done before the frame is drawn. Does nothing inside the two events.
    static void ForceUpdateCanvases();

    /// For the module.
    static void DrawOverlays(RenderContext& context);

    Canvas();
    ~Canvas() override;

    bool IsRootCanvas() const { return &GetRoot() == this; }
    Handle<Canvas> GetRootCanvas() { return const_cast<Canvas*>(&GetRoot()); }

    /// A camera canvas without a camera is drawn as an overlay.
    RenderMode GetRenderMode() const { return GetRoot().renderMode; }
    void SetRenderMode(RenderMode value);
    Handle<Camera> GetWorldCamera() const { return GetRoot().worldCamera; }
    void SetWorldCamera(const Handle<Camera>& value);
    float GetPlaneDistance() const { return GetRoot().planeDistance; }
    void SetPlaneDistance(float value);

    /// The camera through which screen points are seen: none for an overlay, and the main one for want of its own.
    Handle<Camera> GetEventCamera() const;

    /// Pixels to a unit. A value that is not a positive number is ignored.
    float GetScaleFactor() const { return GetRoot().scaleFactor; }
    void SetScaleFactor(float value);

    /// In pixels: the camera's rectangle, or else the screen.
    Vector2 GetRenderingDisplaySize() const;

    bool IsPixelPerfect() const { return GetRoot().pixelPerfect; }
    void SetPixelPerfect(bool value) { pixelPerfect = value; }
    float GetReferencePixelsPerUnit() const { return GetRoot().referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit = value; }

    /// Lets a nested canvas be sorted by its own layer and order. Without it, it answers with those in force above.
    bool IsOverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);
    int GetSortingOrder() const { return GetSorter().sortingOrder; }
    using Drawable::SetSortingOrder;
    int GetSortingLayerID() const { return GetSorter().sortingLayerID; }
    using Drawable::SetSortingLayerID;

    /// The canvas's place among those drawn in the last frame, before sorting.
    int GetRenderOrder() const { return GetSorter().renderOrder; }

    AdditionalCanvasShaderChannels additionalShaderChannels = AdditionalCanvasShaderChannels::None;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void Fields(FieldArchive& archive) override;

private:
    friend class CanvasRenderer;

    struct Inherited;

    Bounds GetBounds() override;
    bool PrepareForCamera(Camera& camera) override;
    void AppendDrawItems(std::vector<DrawItem>& items) override;
    bool KeepsItemOrder() const override { return true; }
    float GetSortingFudge() const override;

    static void FitRoots();
    static void UpdateBatches();

    Canvas* FindParentCanvas() const;
    const Canvas& GetRoot() const;
    const Canvas& GetSorter() const;
    bool IsOverlay() const;
    void AnnounceHierarchyChange();
    void FitToDisplay();
    void UpdateBatch(const Inherited& inherited, int& nextDepth);

    RenderMode renderMode = RenderMode::WorldSpace;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = kDefaultReferencePixelsPerUnit;
    bool pixelPerfect = false;
    bool overrideSorting = false;

    // The root as last found, and the hierarchy stamp it was found at: every label asks for it twice a rebuild.
    mutable const Canvas* root = nullptr;
    mutable uint64_t rootStamp = 0;

    // Only of a canvas that is sorted by itself, as of the last update.
    std::unique_ptr<CanvasBatch> batch;
    Handle<Canvas> shownUnder;
    Matrix4x4 rootToWorld = Matrix4x4::kIdentity;
    int renderOrder = 0;
    int firstDepth = 0;
};

}  // namespace Vellum
