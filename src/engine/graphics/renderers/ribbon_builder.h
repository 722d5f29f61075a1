#pragma once

#include <span>
#include <vector>

#include "engine/graphics/renderers/line_renderer.h"

namespace Vellum {

/// Turns a row of points into the triangles of a ribbon. It keeps its memory from one ribbon to the next.
class RibbonBuilder {
public:
    /// What the ribbon's face is turned to: a point, or the same direction everywhere.
    struct Viewer {
        Vector3 position;
        std::optional<Vector3> direction;
    };

    /// There are at least two points, and neighbours differ. A ribbon that ends where it starts is closed.
    void Build(std::span<const Vector3> points, const RibbonRenderer& style, const Viewer& viewer, Mesh& mesh);

private:
    struct Vertex {
        Vector3 position;
        Color color;
        Vector2 uv;
    };

    /// The ribbon at one of its points.
    struct Joint {
        Vector3 position;
        Vector3 normal;
        float halfWidth = 0.0f;
        Color color;
        float u = 0.0f;
    };

    void AddCorner(const Joint& joint, Vector3 incoming, Vector3 outgoing, int cornerVertices);
    void AddCap(const Joint& joint, Vector3 along, float outwards, int capVertices);
    void AddCrossSection(const Joint& joint, Vector3 center, Vector3 toEdge);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace Vellum
