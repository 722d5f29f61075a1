#pragma once

#include "base/format.h"
#include "engine/graphics/resources/mesh.h"
#include "tests/support/template_test.h"

namespace Lightfoot {

/// A template whose root has one particle component, and a mesh renderer where that needs one.
inline std::string MakeEffect(ComType type, std::string_view settings, std::string_view children = {}) {
    const std::string_view renderer = type == ComType::ParticleSystem ? "" : R"({"class": "MeshRenderer"},)";
    return Format(
        R"({{"layer": "Default", "components": [{0} {{"class": "{1}", "settings": {2}}}], "children": [{3}]}})",
        renderer, type, settings, children);
}

/// One unit wide, around the origin.
inline Handle<Mesh> MakeParticleQuad() {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetUVs(0, std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetIndices(std::vector{0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace Lightfoot
