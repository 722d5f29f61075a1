#pragma once

#include "base/random.h"
#include "engine/math/matrix.h"
#include "engine/particles/mesh_copy.h"
#include "engine/particles/particle_modules.h"

namespace Vellum {

/// Where a particle starts and which way it goes, in its emitter's space.
struct ShapePoint {
    Vector3 position;
    Vector3 direction = Vector3::kForward;
    Color color = Color::kWhite;
};

/// Draws the birth places of one batch of particles.
class ShapeSampler {
public:
    /// `time` is how long the emitter has run. The copy keeps a shape's mesh from one batch to the next.
    ShapeSampler(const ShapeModule& shape, MeshCopy& mesh, Random& random, float time);

    /// `batchShare` is the particle's place in its batch, from 0 up to 1.
    ShapePoint Sample(float batchShare);

private:
    ShapePoint SampleUnplaced();
    ShapePoint SampleSphere(float thickness, bool isHalf);
    ShapePoint SampleCone(float thickness, float length);
    ShapePoint SampleCircle(float thickness);
    ShapePoint SampleDonut();
    ShapePoint SampleBox(int axesOnTheSurface);
    ShapePoint SampleMesh();

    /// From 0 to 1.
    float Sweep(const ShapeSweep& sweep);
    Vector3 SweepArc();

    /// A share of the radius, so that the points are even over a ring (2 dimensions) or a shell (3).
    float DrawRadius(float thickness, float dimensions);
    Vector3 DrawDirection();

    const ShapeModule& shape;
    MeshCopy& mesh;
    Random& random;
    float time;
    float placeInBatch = 0;
    Matrix4x4 placement;
};

}  // namespace Vellum
