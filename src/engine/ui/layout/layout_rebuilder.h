#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/layout_element_size.h"
#include "engine/ui/widgets/canvas_update_registry.h"

namespace Vellum {

/// A behaviour that asks for a size.
class ILayoutElement {
public:
    /// Called after the children's, and for the vertical axis only once all widths are set.
    virtual void CalcLayoutInput(int /*axis*/) {}
    virtual LayoutElementSize GetLayoutElementSize(int axis) const = 0;
    virtual int GetLayoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

/// The base of the behaviours that size their own rectangle or arrange their children. Overrides of the life cycle
/// call these too.
class LayoutController : public Behaviour, public ICanvasElement {
    VELLUM_CLASS(LayoutController, Behaviour)
public:
    /// Asks for a rebuild. Call it after changing a setting.
    void SetDirty();

    virtual void SetLayout(int axis) = 0;
    virtual bool ArrangesChildren() const { return false; }
    void RebuildLayout() override;

protected:
    LayoutController() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override;

    /// Empty on an object with a plain transform, which takes no part in layout.
    Handle<RectTransform> GetRectTransform() const;
};

/// Runs the engine's own layout: first all widths, then all heights, each measured from the leaves up and set from the
/// root down.
class LayoutRebuilder {
public:
    /// Queues the topmost of the unbroken chain of groups above the rectangle, or else its own controllers.
    static void MarkLayoutForRebuild(const Handle<RectTransform>& rect);
    static void ForceRebuildLayoutImmediate(const Handle<RectTransform>& rect);

    /// What the object's enabled graphics and layout elements ask together.
    static LayoutElementSize Measure(const RectTransform& rect, int axis);
};

}  // namespace Vellum
