#pragma once

#include "engine/graphics/resources/vertex_layout.h"
#include "engine/math/color.h"

namespace Vellum {

/// The vertex in which canvases draw, and so the one that they read fastest. The position's w is ignored.
struct CanvasVertex {
    Vector4 position;
    Color color;
    Vector4 uv;

    static const VertexLayout& GetLayout();
};

/// The vertex of the engine's own widgets.
struct UIVertex {
    Vector3 position;
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color = Color32::kWhite;
    Vector4 uv0;
    Vector4 uv1;
    Vector4 uv2;
    Vector4 uv3;

    static const VertexLayout& GetLayout();
};

}  // namespace Vellum
