/*
 * Describes the two vertex structs to the graphics code, each attribute in the order of the
 * struct's members. A change to a struct needs the same change here, since CanvasVertices casts
 * buffer bytes to CanvasVertex on the strength of this layout.
 */
#include "engine/ui/canvas/canvas_vertex.h"

namespace Vellum {
namespace {

constexpr VertexAttributeDescriptor Floats(VertexAttribute attribute, int dimension) {
    return {attribute, VertexAttributeFormat::Float32, dimension};
}

}  // namespace

const VertexLayout& CanvasVertex::GetLayout() {
    static const VertexLayout layout(std::array{
        Floats(VertexAttribute::Position, 4),
        Floats(VertexAttribute::Color, 4),
        Floats(VertexAttribute::TexCoord0, 4),
    });
    return layout;
}

// Its colour is four bytes rather than four floats and it has more attributes, so a mesh of this
// layout is converted when it is batched.
const VertexLayout& UIVertex::GetLayout() {
    static const VertexLayout layout(std::array{
        Floats(VertexAttribute::Position, 3),
        Floats(VertexAttribute::Normal, 3),
        Floats(VertexAttribute::Tangent, 4),
        VertexAttributeDescriptor{VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4},
        Floats(VertexAttribute::TexCoord0, 4),
        Floats(VertexAttribute::TexCoord1, 4),
        Floats(VertexAttribute::TexCoord2, 4),
        Floats(VertexAttribute::TexCoord3, 4),
    });
    return layout;
}

}  // namespace Vellum
