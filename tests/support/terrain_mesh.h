#pragma once

#include <functional>
#include <vector>

#include "engine/math/vector.h"

namespace Vellum {

/// A square of `cells` by `cells` unit cells around the origin, facing up, with two triangles to a cell.
struct TerrainMesh {
    TerrainMesh(int cells, const std::function<float(float x, float z)>& heightAt) {
        for (int row = 0; row <= cells; ++row) {
            for (int column = 0; column <= cells; ++column) {
                const float x = column - cells / 2.0f;
                const float z = row - cells / 2.0f;
                const int corner = CountOf(vertices);
                const int above = corner + cells + 1;
                vertices.push_back({x, heightAt(x, z), z});
                if (row < cells && column < cells) {
                    indices.insert(indices.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
                }
            }
        }
    }

    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

}  // namespace Vellum
