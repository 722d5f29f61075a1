/*
 * Declares two components that affect a node's size in layout. The element answers the node tree's
 * size queries from its overrides, and the fitter writes the size that the node's components ask
 * for into the rect. Both take their settings from pooled records and ask for a new pass through
 * RGUINodeTree.
 */
#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "engine/ui/layout/layout_logic.h"

namespace Lightfoot {

// Adds nothing to the overrides, but gives the record a type of its own for Fields and GetItem.
struct LayoutElementItem : LayoutOverrides {};

struct ContentSizeFitterItem {
    // Unconstrained leaves that axis of the node alone.
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

void Fields(RGUIArchive& archive, LayoutElementItem& item);
void Fields(RGUIArchive& archive, ContentSizeFitterItem& item);

/// Overrides the sizes that its node asks for, or excuses it from its parent's group. A negative size is not set.
class RGUILayoutElement final : public RGUICom {
public:
    // A layout group reads this as it lists its children. One that returns true is neither
    // measured nor placed by the group.
    bool IsIgnoreLayout() const { return overrides.ignoreLayout; }
    void GetInspectorInfo(bool& ignoreLayout, float& minWidth, float& minHeight, float& preferredWidth,
                          float& preferredHeight, float& flexibleWidth, float& flexibleHeight) const {
        ignoreLayout = overrides.ignoreLayout;
        minWidth = overrides.minSize.x;
        minHeight = overrides.minSize.y;
        preferredWidth = overrides.preferredSize.x;
        preferredHeight = overrides.preferredSize.y;
        flexibleWidth = overrides.flexibleSize.x;
        flexibleHeight = overrides.flexibleSize.y;
    }

    Vector2 GetMinSize() const { return overrides.minSize; }
    Vector2 GetPreferredSize() const { return overrides.preferredSize; }
    Vector2 GetFlexibleSize() const { return overrides.flexibleSize; }
    // The setters go through Change, so a layout pass is asked for only when the value differs.
    // Code that writes to the overrides directly has to ask for the pass itself.
    void SetMinSize(Vector2 value) { Change(overrides.minSize, value); }
    void SetPreferredSize(Vector2 value) { Change(overrides.preferredSize, value); }
    void SetFlexibleSize(Vector2 value) { Change(overrides.flexibleSize, value); }

    float GetMinWidth() const { return overrides.minSize.x; }
    float GetMinHeight() const { return overrides.minSize.y; }
    float GetPreferredWidth() const { return overrides.preferredSize.x; }
    float GetPreferredHeight() const { return overrides.preferredSize.y; }
    // The one-axis setters pass the other axis along unchanged: with a minimum of (50, 20), a
    // width of 80 sets (80, 20).
    void SetMinWidth(float value) { SetMinSize({value, GetMinHeight()}); }
    void SetMinHeight(float value) { SetMinSize({GetMinWidth(), value}); }
    void SetPreferredWidth(float value) { SetPreferredSize({value, GetPreferredHeight()}); }
    void SetPreferredHeight(float value) { SetPreferredSize({GetPreferredWidth(), value}); }

    // Replaces all overrides without asking for a pass.
    void ReadInPool(int index) override { overrides = GetItem<LayoutElementItem>(index); }
    LayoutElementSize GetLayoutElementSize(int axis) override { return overrides.GetAlongAxis(axis); }
    int GetLayoutPriority() const override { return LayoutOverrides::kPriority; }

private:
    // The reference has to be to one of the overrides, since it is written in place.
    void Change(Vector2& size, Vector2 value);

    LayoutOverrides overrides;
};

/// Gives its node the size that the node's components ask for. One that stands before a layout group among them fits
/// to that group's previous pass.
class RGUIContentSizeFitter final : public RGUICom {
public:
    // Also called by a parent layout group right after it has sized this node, so it may run
    // outside this node's own OnCalcLayout.
    void HandleSelfFitting();
    void GetInspectorInfo(FitMode& horizontalFit, FitMode& verticalFit) const {
        horizontalFit = this->horizontalFit;
        verticalFit = this->verticalFit;
    }
    void SetDirty();

    void ReadInPool(int index) override;
    // Asks for a pass and does not fit at once, so the size is unchanged until that pass runs.
    void OnEnableInNodeTree() override { SetDirty(); }
    void OnCalcLayout() override { HandleSelfFitting(); }

    // These are plain public fields, and writing to them starts nothing: call SetDirty afterwards
    // for the change to show.
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace Lightfoot
