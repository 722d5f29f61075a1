/*
 * Picks where each particle of a batch is born, which way it heads and its colour. Sample notes
 * the particle's place in the batch, lets SampleUnplaced choose the shape's own sampler, mixes in
 * the random amounts and only then applies the shape's placement. The samplers therefore work in
 * the shape's unscaled space and build on the same helpers for the arc, the radius and free
 * directions. Draws come from one shared Random, so changing their number or order changes the
 * points that follow from a seed.
 */
#include "engine/particles/shape_sampler.h"

#include "engine/math/scalar.h"

namespace Vellum {

ShapeSampler::ShapeSampler(const ShapeModule& shape, MeshCopy& mesh, Random& random, float time)
    : shape(shape),
      mesh(mesh),
      random(random),
      time(time),
      placement(Matrix4x4::TRS(shape.position, Quaternion::Euler(shape.rotation), shape.scale)) {
    // The mesh copy is touched only for an enabled mesh shape; SampleMesh reads what Follow has
    // left in it.
    if (shape.enabled && shape.shapeType == ParticleShapeType::Mesh) {
        mesh.Follow(shape.mesh, shape.useMeshMaterialIndex ? shape.meshMaterialIndex : MeshCopy::kAllSubMeshes);
    }
}

ShapePoint ShapeSampler::Sample(float batchShare) {
    if (!shape.enabled) {
        return {};
    }
    // Must be set before the point is sampled, because Sweep reads it in the burst spread mode.
    placeInBatch = batchShare;
    ShapePoint point = SampleUnplaced();
    if (shape.sphericalDirectionAmount > 0) {
        point.direction = Vector3::Lerp(point.direction, point.position.Normalized(), shape.sphericalDirectionAmount);
    }
    if (shape.randomDirectionAmount > 0) {
        point.direction = Vector3::Lerp(point.direction, DrawDirection(), shape.randomDirectionAmount);
    }
    if (shape.randomPositionAmount > 0) {
        // A thickness of 1 leaves no hollow, so the offsets fill a whole ball evenly. They are
        // added before the placement, so the shape's scale stretches them too.
        point.position += DrawDirection() * (shape.randomPositionAmount * DrawRadius(1, 3));
    }
    point.position = placement.MultiplyPoint3x4(point.position);
    // Blending and scale both change the direction's length, so it is made a unit vector last.
    point.direction = placement.MultiplyVector(point.direction).Normalized();
    return point;
}

ShapePoint ShapeSampler::SampleUnplaced() {
    using enum ParticleShapeType;
    switch (shape.shapeType) {
        case Sphere:
        case Hemisphere:
            return SampleSphere(shape.radiusThickness, shape.shapeType == Hemisphere);
        case SphereShell:
        case HemisphereShell:
            // A thickness of 0 pins DrawRadius to 1, which puts the points on the outer surface.
            return SampleSphere(0, shape.shapeType == HemisphereShell);
        case Cone:
        case ConeVolume:
            return SampleCone(shape.radiusThickness, shape.shapeType == ConeVolume ? shape.length : 0);
        case ConeShell:
        case ConeVolumeShell:
            return SampleCone(0, shape.shapeType == ConeVolumeShell ? shape.length : 0);
        case Circle:
            return SampleCircle(shape.radiusThickness);
        case CircleEdge:
            return SampleCircle(0);
        case Donut:
            return SampleDonut();
        case SingleSidedEdge:
            return {{shape.radius * (2 * Sweep(shape.radiusSweep) - 1), 0, 0}, Vector3::kUp};
        case Box:
            return SampleBox(0);
        case BoxShell:
            return SampleBox(1);
        case BoxEdge:
            return SampleBox(2);
        case Rectangle:
            return {ToVector3(SampleBox(0).position.XY())};
        case Mesh:
            return SampleMesh();
        default:
            return {};
    }
}

ShapePoint ShapeSampler::SampleSphere(float thickness, bool isHalf) {
    // Equal slices of a sphere's height have equal area, so an even z spreads the directions
    // evenly over the surface.
    const float z = random.Range(isHalf ? 0.0f : -1.0f, 1.0f);
    const Vector3 direction = SweepArc() * std::sqrt(1 - z * z) + Vector3::kForward * z;
    return {direction * (shape.radius * DrawRadius(thickness, 3)), direction};
}

ShapePoint ShapeSampler::SampleCone(float thickness, float length) {
    const Vector3 outward = SweepArc();
    // One share sets both the distance from the axis and the lean: a particle in the middle goes
    // straight ahead, one on the rim leans by the full angle.
    const float share = DrawRadius(thickness, 2);
    const float angle = shape.angle * kDegToRad;
    const Vector3 direction = (outward * (share * std::sin(angle)) + Vector3::kForward * std::cos(angle)).Normalized();
    return {outward * (share * shape.radius) + direction * (length * random.NextFloat()), direction};
}

ShapePoint ShapeSampler::SampleCircle(float thickness) {
    const Vector3 outward = SweepArc();
    return {outward * (shape.radius * DrawRadius(thickness, 2)), outward};
}

ShapePoint ShapeSampler::SampleDonut() {
    const Vector3 outward = SweepArc();
    const float around = random.Range(0.0f, 2 * kPi);
    const Vector3 direction = outward * std::cos(around) + Vector3::kForward * std::sin(around);
    return {outward * shape.radius + direction * (shape.donutRadius * DrawRadius(shape.radiusThickness, 2)), direction};
}

/// The box has sides of 1; the shape's scale gives it its size.
ShapePoint ShapeSampler::SampleBox(int axesOnTheSurface) {
    constexpr float kHalf = 0.5f;
    Vector3 position{random.Range(-kHalf, kHalf), random.Range(-kHalf, kHalf), random.Range(-kHalf, kHalf)};
    // Starts at a random axis and wraps around: with 2 axes and a start at 2, z and x are pushed
    // to the surface while y stays free, which gives an edge.
    const int firstAxis = random.Range(0, 3);
    for (int count = 0; count < axesOnTheSurface; ++count) {
        const int axis = (firstAxis + count) % 3;
        position[axis] = std::copysign(kHalf * DrawRadius(shape.boxThickness[axis], 1), position[axis]);
    }
    return {position};
}

ShapePoint ShapeSampler::SampleMesh() {
    const bool isOnVertices = shape.meshShapeType == MeshShapeType::Vertex && !shape.useMeshMaterialIndex;
    const int count = isOnVertices ? CountOf(mesh.vertices) : CountOf(mesh.triangles);
    if (count == 0) {
        return {};
    }
    // A sweep may reach exactly 1, which for 36 entries would give 36; the clamp brings it back to
    // 35.
    const int chosen = Clamp(FloorToInt(Sweep(shape.meshSweep) * count), 0, count - 1);
    const auto corner = [&](int step) -> const MeshCopy::Vertex& {
        // Steps around the chosen corner's own triangle: for 7, steps 0, 1 and 2 read entries 7, 8
        // and 6.
        return mesh.vertices[isOnVertices ? chosen : mesh.triangles[chosen - chosen % 3 + (chosen + step) % 3]];
    };
    float second = shape.meshShapeType == MeshShapeType::Vertex ? 0 : random.NextFloat();
    float third = shape.meshShapeType == MeshShapeType::Triangle ? random.NextFloat() : 0;
    // Folds points beyond the triangle's far edge back inside: 0.75 and 0.5 become 0.25 and 0.5,
    // leaving 0.25 for the first corner.
    if (second + third > 1) {
        second = 1 - second;
        third = 1 - third;
    }
    const auto blend = [&](auto member) {
        return corner(0).*member * (1 - second - third) + corner(1).*member * second + corner(2).*member * third;
    };
    const Vector3 normal = blend(&MeshCopy::Vertex::normal).Normalized();
    return {blend(&MeshCopy::Vertex::position) + normal * shape.normalOffset, normal,
            shape.useMeshColors ? blend(&MeshCopy::Vertex::color) : Color::kWhite};
}

float ShapeSampler::Sweep(const ShapeSweep& sweep) {
    float share = placeInBatch;
    if (sweep.mode == ShapeSweepMode::Random) {
        share = random.NextFloat();
    } else if (sweep.mode != ShapeSweepMode::BurstSpread) {
        const float travelled = time * sweep.speed.Evaluate(Repeat(time, 1), 1);
        share = sweep.mode == ShapeSweepMode::Loop ? Repeat(travelled, 1) : PingPong(travelled, 1);
    }
    // Rounds down to a multiple of the spread: with 0.25, a share of 0.6 becomes 0.5.
    return sweep.spread > 0 ? std::floor(share / sweep.spread) * sweep.spread : share;
}

Vector3 ShapeSampler::SweepArc() {
    const float angle = Sweep(shape.arcSweep) * shape.arc * kDegToRad;
    return {std::cos(angle), std::sin(angle), 0};
}

float ShapeSampler::DrawRadius(float thickness, float dimensions) {
    // Drawing evenly between the hollow's area or volume and 1, then taking the root, makes up for
    // outer rings being larger. With thickness 0.5 in 2 dimensions, the draw runs from 0.25 to 1
    // and the radius from 0.5 to 1.
    const float hollow = std::pow(1 - Clamp01(thickness), dimensions);
    return std::pow(random.Range(hollow, 1.0f), 1 / dimensions);
}

Vector3 ShapeSampler::DrawDirection() {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2 * kPi);
    const float radius = std::sqrt(1 - z * z);
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

}  // namespace Vellum
