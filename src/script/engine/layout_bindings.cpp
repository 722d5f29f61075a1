/*
 * Registers the script classes that arrange interface: paddings, layout groups, layout elements
 * and the size fitter. Group settings go through BindSetting, which pairs each write with a call
 * to SetDirty, and element sizes go through BindSide, which shows one axis of a two-axis size as a
 * number. Both helpers take the binding by reference and return nothing, so the Describe for a
 * member follows as a statement of its own. TweenSize builds the size tweens and announces them to
 * ScriptTweens.
 */
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/layout/layout_groups.h"
#include "script/engine/bindings.h"
#include "script/engine/tween_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// A field whose writing asks for a rebuild.
template <class Controller, class Value, class Owner>
void BindSetting(ScriptBinding<Controller>& binding, std::string_view name, Value Owner::* field) {
    // The field is written before SetDirty, so whatever that call sets off finds the new value.
    // Nothing compares old and new, so writing the same value asks for a rebuild too.
    const auto set = [field](Controller& controller, Value value) {
        controller.*field = value;
        controller.SetDirty();
    };
    // The getter returns a copy. For a Vector2 such as cellSize, changing x on the value read
    // leaves the grid as it was; the script has to assign the whole vector back.
    binding.Property(name, [field](Controller& controller) { return controller.*field; }, set);
}

void BindRectOffset(ScriptRegistry& registry) {
    // The padding is made behind a shared_ptr, so several holders can share one object and see
    // each other's changes, unlike a value that is copied.
    const auto create = [](int left, int right, int top, int bottom) {
        return std::make_shared<RectOffset>(RectOffset{left, right, top, bottom});
    };
    // The four zeros are defaults for the parameters of create, so New(5) gives left 5 and the
    // other sides 0.
    registry.Class<RectOffset>("Vellum.RectOffset")
        .Describe("A padding of whole pixels on each side: left, right, top, bottom.")
        .Static("New", create, 0, 0, 0, 0)
        .Describe("a padding from left, right, top and bottom, each 0 when left out.")
        .Field("left", &RectOffset::left)
        .Describe("the padding on the left, in pixels.")
        .Field("right", &RectOffset::right)
        .Describe("the padding on the right, in pixels.")
        .Field("top", &RectOffset::top)
        .Describe("the padding at the top, in pixels.")
        .Field("bottom", &RectOffset::bottom)
        .Describe("the padding at the bottom, in pixels.");
}

void BindGroups(ScriptRegistry& registry) {
    // In totals, index 0 is the horizontal axis and 1 the vertical. The numbers are read without a
    // new layout, so right after a change they may still be the old ones.
    registry.Class<LayoutGroup, Behaviour>("Vellum.LayoutGroup")
        .Describe(
            "Arranges the active children of its object that no layout element excuses; it looks again once a frame.")
        .Property("preferredWidth", [](LayoutGroup& group) { return group.totals[0].preferredSize; })
        .Describe("the width that the group asks for to hold its children, in pixels, as of its last layout.")
        .Property("preferredHeight", [](LayoutGroup& group) { return group.totals[1].preferredSize; })
        .Describe("the height that the group asks for to hold its children, in pixels, as of its last layout.");

    // The binding is kept in a variable because BindSetting takes it by reference, and the
    // Describe after each call must reach the member just added. The settings are members of
    // DirectionLayout rather than of the group class, which is why BindSetting deduces the owner
    // of the field apart from the controller.
    auto line = registry.Class<HorizontalOrVerticalLayoutGroup, LayoutGroup>("Vellum.HorizontalOrVerticalLayoutGroup")
                    .Describe("Lines its children up in a row or a column; changing a setting lays them out again.");
    BindSetting(line, "spacing", &DirectionLayout::spacing);
    line.Describe("the gap between neighbouring children, in pixels.");
    BindSetting(line, "childControlWidth", &DirectionLayout::childControlWidth);
    line.Describe("whether the group sets its children's widths to what they ask for, rather than leaving them.");
    BindSetting(line, "childControlHeight", &DirectionLayout::childControlHeight);
    line.Describe("whether the group sets its children's heights to what they ask for, rather than leaving them.");
    BindSetting(line, "childForceExpandWidth", &DirectionLayout::childForceExpandWidth);
    line.Describe("whether every child shares the spare width, whatever flexible width it asks for.");
    BindSetting(line, "childForceExpandHeight", &DirectionLayout::childForceExpandHeight);
    line.Describe("whether every child shares the spare height, whatever flexible height it asks for.");
    registry.Class<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Vellum.HorizontalLayoutGroup")
        .Describe("Lines its children up in a row, from left to right.");
    registry.Class<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Vellum.VerticalLayoutGroup")
        .Describe("Lines its children up in a column, from the top down.");

    auto grid = registry.Class<GridLayoutGroup, LayoutGroup>("Vellum.GridLayoutGroup")
                    .Describe("Puts its children into cells of one size, row by row or column by column.");
    BindSetting(grid, "cellSize", &GridLayout::cellSize);
    grid.Describe("the size of every cell, in pixels.");
    BindSetting(grid, "spacing", &GridLayout::spacing);
    grid.Describe("the gaps between columns and between rows, in pixels.");
    // The number is stored as given: after writing 0 the script reads back 0, though the layout
    // counts it as 1.
    BindSetting(grid, "constraintCount", &GridLayout::constraintCount);
    grid.Describe(
        "the number of columns or rows that the grid keeps to, when its constraint fixes one; below 1 counts as 1.");
}

// The getter and setter are template arguments, so the lambdas capture just the axis: 0 for the
// width, 1 for the height.
template <auto get, auto set>
void BindSide(ScriptBinding<LayoutElement>& binding, std::string_view name, int axis) {
    // The setter replaces both sides at once, so the present size is read first to keep the other
    // side. With a minimum of (100, 40), writing 60 to minHeight sets (100, 60).
    const auto setSide = [axis](LayoutElement& element, float value) {
        Vector2 size = (element.*get)();
        size[axis] = value;
        (element.*set)(size);
    };
    binding.Property(name, [axis](LayoutElement& element) { return (element.*get)()[axis]; }, setSide);
}

// Both axes are given a target together, so a script that wants to move just the width has to pass
// the present height.
template <auto get, auto set>
Tween TweenSize(LayoutElement& element, float width, float height, float duration, bool snapping) {
    const Tween tween = TweenProperty(element, get, set, Vector2{width, height}, duration);
    // Snapping is set before the tween is announced, and the tween that SetSnapping returns is the
    // one passed on.
    return ScriptTweens::Announce(tween.SetSnapping(snapping), element);
}

void BindLayoutElement(ScriptRegistry& registry) {
    using Element = LayoutElement;

    auto binding =
        registry.Class<Element, Behaviour>("Vellum.LayoutElement")
            .Describe("Overrides the sizes that its object asks of a layout group, or excuses it from layout.");
    BindSide<&Element::GetMinSize, &Element::SetMinSize>(binding, "minWidth", 0);
    binding.Describe("the least width that the object asks of its layout group, in pixels; -1 asks nothing.");
    BindSide<&Element::GetMinSize, &Element::SetMinSize>(binding, "minHeight", 1);
    binding.Describe("the least height that the object asks of its layout group, in pixels; -1 asks nothing.");
    BindSide<&Element::GetPreferredSize, &Element::SetPreferredSize>(binding, "preferredHeight", 1);
    binding.Describe("the height that the object would like from its layout group, in pixels; -1 asks nothing.");
    // The false is the default for snapping, the last parameter of TweenSize, so a script may
    // leave it out of these three calls.
    binding.Method("TweenMinSize", &TweenSize<&Element::GetMinSize, &Element::SetMinSize>, false)
        .Describe(
            "a tween of the minimum width and height to the given values over a duration in seconds, rounded to whole "
            "pixels when snapping is true.")
        .Method("TweenPreferredSize", &TweenSize<&Element::GetPreferredSize, &Element::SetPreferredSize>, false)
        .Describe(
            "a tween of the preferred width and height to the given values over a duration in seconds, rounded when "
            "snapping.")
        .Method("TweenFlexibleSize", &TweenSize<&Element::GetFlexibleSize, &Element::SetFlexibleSize>, false)
        .Describe(
            "a tween of the flexible width and height (shares of the spare room) to the given values over a duration "
            "in seconds.");
}

}  // namespace

// Registers the classes of the helpers above, then the fitter, which has no members of its own to
// bind.
void BindLayout(ScriptRegistry& registry) {
    BindRectOffset(registry);
    BindGroups(registry);
    BindLayoutElement(registry);
    registry.Class<ContentSizeFitter, Behaviour>("Vellum.ContentSizeFitter")
        .Describe(
            "Gives its object the size that the object's other components ask for, such as a text's or a group's.");
}

}  // namespace Lightfoot
