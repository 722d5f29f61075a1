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
    const auto set = [field](Controller& controller, Value value) {
        controller.*field = value;
        controller.SetDirty();
    };
    binding.Property(name, [field](Controller& controller) { return controller.*field; }, set);
}

void BindRectOffset(ScriptRegistry& registry) {
    const auto create = [](int left, int right, int top, int bottom) {
        return std::make_shared<RectOffset>(RectOffset{left, right, top, bottom});
    };
    registry.Class<RectOffset>("Vellum.RectOffset")
        .Static("New", create, 0, 0, 0, 0)
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void BindGroups(ScriptRegistry& registry) {
    registry.Class<LayoutGroup, Behaviour>("Vellum.LayoutGroup")
        .Property("preferredWidth", [](LayoutGroup& group) { return group.totals[0].preferredSize; })
        .Property("preferredHeight", [](LayoutGroup& group) { return group.totals[1].preferredSize; });

    auto line = registry.Class<HorizontalOrVerticalLayoutGroup, LayoutGroup>("Vellum.HorizontalOrVerticalLayoutGroup");
    BindSetting(line, "spacing", &DirectionLayout::spacing);
    BindSetting(line, "childControlWidth", &DirectionLayout::childControlWidth);
    BindSetting(line, "childControlHeight", &DirectionLayout::childControlHeight);
    BindSetting(line, "childForceExpandWidth", &DirectionLayout::childForceExpandWidth);
    BindSetting(line, "childForceExpandHeight", &DirectionLayout::childForceExpandHeight);
    registry.Class<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Vellum.HorizontalLayoutGroup");
    registry.Class<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Vellum.VerticalLayoutGroup");

    auto grid = registry.Class<GridLayoutGroup, LayoutGroup>("Vellum.GridLayoutGroup");
    BindSetting(grid, "cellSize", &GridLayout::cellSize);
    BindSetting(grid, "spacing", &GridLayout::spacing);
    BindSetting(grid, "constraintCount", &GridLayout::constraintCount);
}

template <auto get, auto set>
void BindSide(ScriptBinding<LayoutElement>& binding, std::string_view name, int axis) {
    const auto setSide = [axis](LayoutElement& element, float value) {
        Vector2 size = (element.*get)();
        size[axis] = value;
        (element.*set)(size);
    };
    binding.Property(name, [axis](LayoutElement& element) { return (element.*get)()[axis]; }, setSide);
}

template <auto get, auto set>
Tween TweenSize(LayoutElement& element, float width, float height, float duration, bool snapping) {
    const Tween tween = TweenProperty(element, get, set, Vector2{width, height}, duration);
    return ScriptTweens::Announce(tween.SetSnapping(snapping), element);
}

void BindLayoutElement(ScriptRegistry& registry) {
    using Element = LayoutElement;

    auto binding = registry.Class<Element, Behaviour>("Vellum.LayoutElement");
    BindSide<&Element::GetMinSize, &Element::SetMinSize>(binding, "minWidth", 0);
    BindSide<&Element::GetMinSize, &Element::SetMinSize>(binding, "minHeight", 1);
    BindSide<&Element::GetPreferredSize, &Element::SetPreferredSize>(binding, "preferredHeight", 1);
    binding.Method("TweenMinSize", &TweenSize<&Element::GetMinSize, &Element::SetMinSize>, false)
        .Method("TweenPreferredSize", &TweenSize<&Element::GetPreferredSize, &Element::SetPreferredSize>, false)
        .Method("TweenFlexibleSize", &TweenSize<&Element::GetFlexibleSize, &Element::SetFlexibleSize>, false);
}

}  // namespace

void BindLayout(ScriptRegistry& registry) {
    BindRectOffset(registry);
    BindGroups(registry);
    BindLayoutElement(registry);
    registry.Class<ContentSizeFitter, Behaviour>("Vellum.ContentSizeFitter");
}

}  // namespace Lightfoot
