#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot::Korbelt {

/// One kind of footprint decal: its look, size and how long it lasts.
class Footprint final : public Asset {
    VELLUM_CLASS(Footprint, Asset)
public:
    const Handle<Vellum::Material>& Material() const { return material; }
    Vector2 UV1() const { return uv1; }
    Vector2 UV2() const { return uv2; }
    Vector2 UV3() const { return uv3; }
    Vector2 UV4() const { return uv4; }
    Vector2 Size() const { return size; }
    float Duration() const { return duration; }
    float Fadeout() const { return fadeout; }
    float GroundOffset() const { return groundOffset; }

    Handle<Vellum::Material> material;
    /// Front left, front right, back left, back right.
    Vector2 uv1{0.0f, 0.0f};
    Vector2 uv2{1.0f, 0.0f};
    Vector2 uv3{0.0f, 1.0f};
    Vector2 uv4{1.0f, 1.0f};
    /// Across the step, and along it.
    Vector2 size{0.15f, 0.5f};
    /// Until the fade begins, in seconds.
    float duration = 5.0f;
    float fadeout = 1.0f;
    /// Up, against fighting with the ground for depth.
    float groundOffset = 0.02f;

protected:
    void Fields(FieldArchive& archive) override;
};

/// Keeps the latest footprints in one mesh, as a ring whose newest overwrites its oldest. Each quad carries in its
/// second texture coordinates the level time at which it expires and the length of its fade, which the footprint shader
/// reads against the level time that this gives its material as "_LevelTime". It needs a mesh filter and a renderer on
/// its object. Main thread only.
class FootprintMesh final : public Behaviour {
    VELLUM_CLASS(FootprintMesh, Behaviour)
public:
    /// Below one footprint nothing is ever added.
    void Initialize(int maximumCount, const Handle<Material>& material);

    /// All in world space; forward and right are unit vectors.
    void AddFootprint(Vector3 position, Vector3 forward, Vector3 right, const Footprint& footprint);

    const Handle<Mesh>& GetMesh() const { return mesh; }
    int GetFootprintIndex() const { return footprintIndex; }

private:
    void LateUpdate() override;
    void Fields(FieldArchive& archive) override;

    Handle<Mesh> mesh;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Vector2> times;
    std::vector<int> triangles;
    int footprintIndex = 0;
    int maxFootprints = 64;
};

}  // namespace Lightfoot::Korbelt
