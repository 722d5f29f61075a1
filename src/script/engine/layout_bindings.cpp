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

void BindLayoutElement(ScriptRegistry& registry) {
    using Getter = Vector2 (LayoutElement::*)() const;
    using Setter = void (LayoutElement::*)(Vector2);

    auto binding = registry.Class<LayoutElement, Behaviour>("Vellum.LayoutElement");
    const auto bindSide = [&](std::string_view name, Getter get, Setter set, int axis) {
        const auto setSide = [=](LayoutElement& element, float value) {
            Vector2 size = (element.*get)();
            size[axis] = value;
            (element.*set)(size);
        };
        binding.Property(name, [=](LayoutElement& element) { return (element.*get)()[axis]; }, setSide);
    };
    const auto bindTween = [&](std::string_view name, Getter get, Setter set) {
        const auto start = [=](LayoutElement& element, float width, float height, float duration, bool snapping) {
            const Tween tween = TweenProperty(element, get, set, Vector2{width, height}, duration);
            return ScriptTweens::Announce(tween.SetSnapping(snapping), element);
        };
        binding.Method(name, start, false);
    };
    bindSide("minWidth", &LayoutElement::GetMinSize, &LayoutElement::SetMinSize, 0);
    bindSide("minHeight", &LayoutElement::GetMinSize, &LayoutElement::SetMinSize, 1);
    bindSide("preferredHeight", &LayoutElement::GetPreferredSize, &LayoutElement::SetPreferredSize, 1);
    bindTween("TweenMinSize", &LayoutElement::GetMinSize, &LayoutElement::SetMinSize);
    bindTween("TweenPreferredSize", &LayoutElement::GetPreferredSize, &LayoutElement::SetPreferredSize);
    bindTween("TweenFlexibleSize", &LayoutElement::GetFlexibleSize, &LayoutElement::SetFlexibleSize);
}

}  // namespace

void BindLayout(ScriptRegistry& registry) {
    BindGroups(registry);
    BindLayoutElement(registry);
    registry.Class<ContentSizeFitter, Behaviour>("Vellum.ContentSizeFitter");
}

}  // namespace Lightfoot
