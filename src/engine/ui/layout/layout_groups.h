#pragma once

#include "engine/ui/layout/layout_logic.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace Vellum {

/// A padding in templates: left, right, top, bottom.
void Fields(FieldArchive& archive, RectOffset& offset);

/// The base of the engine's layout groups. It arranges the active children that no layout element excuses.
class LayoutGroup : public LayoutController, public ILayoutElement, public LayoutGroupLogic {
    VELLUM_CLASS(LayoutGroup, LayoutController)
public:
    /// Overrides call this first.
    void CalcLayoutInput(int axis) override;
    LayoutElementSize GetLayoutElementSize(int axis) const override { return totals[axis]; }
    bool ArrangesChildren() const override { return true; }
    RectTransform& GetGroupRect() const override { return *GetRectTransform(); }
    LayoutElementSize MeasureChild(int index, int axis) const override;

protected:
    LayoutGroup() = default;

    void Fields(FieldArchive& archive) override;

private:
    /// Children tell nobody when they come, go or change places, so the group looks once a frame.
    void LateUpdate() override;
    void ListChildren(std::vector<Handle<RectTransform>>& rects) const;
};

/// Lines its children up.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup, public DirectionLayout {
    VELLUM_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    void CalcLayoutInput(int axis) override;
    void SetLayout(int axis) override { SetChildrenAlongAxis(*this, axis); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    void Fields(FieldArchive& archive) override;
};

/// In a row.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    VELLUM_CLASS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
};

/// In a column.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    VELLUM_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    VerticalLayoutGroup() { isVertical = true; }
};

/// Puts its children into cells of one size.
class GridLayoutGroup final : public LayoutGroup, public GridLayout {
    VELLUM_CLASS(GridLayoutGroup, LayoutGroup)
public:
    void CalcLayoutInput(int axis) override;
    void SetLayout(int axis) override { SetChildrenAlongAxis(*this, axis); }

protected:
    void Fields(FieldArchive& archive) override;
};

/// Overrides the sizes that its object asks for, or excuses it from layout.
class LayoutElement final : public Behaviour, public ILayoutElement {
    VELLUM_CLASS(LayoutElement, Behaviour)
public:
    bool IsIgnoreLayout() const { return overrides.ignoreLayout; }
    void SetIgnoreLayout(bool value);

    // Width and height. A negative one is not set.
    Vector2 GetMinSize() const { return overrides.minSize; }
    void SetMinSize(Vector2 value) { Change(overrides.minSize, value); }
    Vector2 GetPreferredSize() const { return overrides.preferredSize; }
    void SetPreferredSize(Vector2 value) { Change(overrides.preferredSize, value); }
    Vector2 GetFlexibleSize() const { return overrides.flexibleSize; }
    void SetFlexibleSize(Vector2 value) { Change(overrides.flexibleSize, value); }

    LayoutElementSize GetLayoutElementSize(int axis) const override { return overrides.GetAlongAxis(axis); }
    int GetLayoutPriority() const override { return LayoutOverrides::kPriority; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void Fields(FieldArchive& archive) override;

private:
    void Change(Vector2& size, Vector2 value);
    void SetDirty();

    LayoutOverrides overrides;
};

/// Gives its object the size that the object's other components ask for.
class ContentSizeFitter final : public LayoutController {
    VELLUM_CLASS(ContentSizeFitter, LayoutController)
public:
    void SetLayout(int axis) override;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Vellum
