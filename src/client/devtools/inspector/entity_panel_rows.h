#pragma once

// For the entity editor's panels alone.

#include <tuple>
#include <type_traits>

#include "client/devtools/inspector/rgui_runtime_entity_edtior.h"
#include "engine/animation/animator/animator.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/ui/layout/layout_logic.h"

namespace Lightfoot {

/// The out parameters of a component's GetInspectorInfo as a tuple, for a structured binding.
template <class Component, class Owner, class... Outs>
std::tuple<std::remove_cvref_t<Outs>...> InfoOf(const Component& component, void (Owner::*get)(Outs...) const) {
    std::tuple<std::remove_cvref_t<Outs>...> values;
    std::apply([&](auto&... outs) { (static_cast<const Owner&>(component).*get)(outs...); }, values);
    return values;
}

/// A padding's left, right, top and bottom as a vector row.
inline Vector4 PaddingVector(const RectOffset& padding) {
    return {static_cast<float>(padding.left), static_cast<float>(padding.right), static_cast<float>(padding.top),
            static_cast<float>(padding.bottom)};
}

/// The count row and one unlabelled object row per node, as the toggle panels show their node lists.
template <class Nodes>
void NodeListRows(std::string_view label, const Nodes& nodes) {
    using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;
    Layout::IntField(label, static_cast<int>(nodes.size()));
    for (const RGUINode* node : nodes) {
        Layout::ObjectField({}, ObjectOfNode(node));
    }
}

}  // namespace Lightfoot
