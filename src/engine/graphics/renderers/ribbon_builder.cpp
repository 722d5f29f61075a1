/*
 * Turns a row of points into a strip of cross sections, each a pair of vertices on the ribbon's
 * two edges, and joins every section to the one before it by two triangles. Build walks the points
 * from first to last and adds the start cap, the corners and the end cap in that order. The order
 * matters, since AddCrossSection links to whatever was added last. The lists of vertices and
 * indices are shared by these methods, emptied at the start of Build and given to the mesh at its
 * end.
 */
#include "engine/graphics/renderers/ribbon_builder.h"

#include "engine/graphics/view/render_settings.h"

namespace Vellum {
namespace {

constexpr int kMaxRoundingVertices = 90;

constexpr VertexAttributeDescriptor kAttributes[] = {{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                                     {VertexAttribute::Color, VertexAttributeFormat::Float32, 4},
                                                     {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2}};

/// The unit vector across the ribbon; zero where it runs straight at the viewer.
Vector3 Across(Vector3 along, Vector3 normal) {
    return Vector3::Cross(along, normal).Normalized();
}

float GetTextureU(LineTextureMode mode, float distance, float length, int index, int segmentCount) {
    switch (mode) {
        case LineTextureMode::Tile:
            return distance;
        case LineTextureMode::DistributePerSegment:
            // Spacing does not count here: with four segments, point 1 gets 0.25 wherever it lies.
            return static_cast<float>(index) / static_cast<float>(segmentCount);
        case LineTextureMode::RepeatPerSegment:
            return static_cast<float>(index);
        default:
            return distance / length;
    }
}

}  // namespace

void RibbonBuilder::Build(std::span<const Vector3> points, const RibbonRenderer& style, const Viewer& viewer,
                          Mesh& mesh) {
    vertices.clear();
    indices.clear();
    const int last = CountOf(points) - 1;
    // A closed ribbon needs at least four points, that is a triangle with its start repeated.
    // Going to a second point and back is open and may have caps.
    const bool isClosed = last > 2 && points.front() == points.back();
    const int capVertices = isClosed ? 0 : Clamp(style.numCapVertices, 0, kMaxRoundingVertices);
    const auto segment = [&](int index) {
        // Takes indices one step outside the row. With `last` = 4, a closed ribbon maps -1 to
        // segment 3 and 4 to segment 0, while an open one maps them to 0 and 3, so its ends reuse
        // their nearest segment.
        const int from = isClosed ? (index + last) % last : Clamp(index, 0, last - 1);
        return points[from + 1] - points[from];
    };
    float length = 0.0f;
    for (int index = 0; index < last; ++index) {
        length += segment(index).Magnitude();
    }

    float distance = 0.0f;
    for (int index = 0; index <= last; ++index) {
        // The shares divide by the whole length, which is above zero only because there are two
        // points or more and neighbours differ.
        const Joint joint{points[index], viewer.direction.value_or(viewer.position - points[index]).Normalized(),
                          style.GetWidthAt(distance / length) / 2.0f,
                          QualitySettings::Get().ToActiveColorSpace(style.colorGradient.Evaluate(distance / length)),
                          GetTextureU(style.textureMode, distance, length, index, last)};
        const Vector3 incoming = segment(index - 1).Normalized();
        const Vector3 outgoing = segment(index).Normalized();
        if (index == 0) {
            AddCap(joint, outgoing, -1.0f, capVertices);
        }
        const bool isInner = index > 0 && index < last;
        // The first and last points get one cross section each. On a closed ribbon both see the
        // same incoming and outgoing segments, so the two ends meet at the same angle.
        AddCorner(joint, incoming, outgoing, isInner ? Clamp(style.numCornerVertices, 0, kMaxRoundingVertices) : 0);
        if (index == last) {
            AddCap(joint, incoming, 1.0f, capVertices);
        }
        distance += segment(index).Magnitude();
    }
    mesh.SetVertexBuffer<Vertex>(VertexLayout(kAttributes), vertices);
    mesh.SetIndexBuffer(indices);
}

void RibbonBuilder::AddCorner(const Joint& joint, Vector3 incoming, Vector3 outgoing, int cornerVertices) {
    const Vector3 before = Across(incoming, joint.normal);
    const Vector3 after = Across(outgoing, joint.normal);
    if (cornerVertices == 0) {
        AddCrossSection(joint, joint.position, (before + after).Normalized() * joint.halfWidth);
        return;
    }
    // Fans out around one centre. Two corner vertices give four sections, at shares 0, 1/3, 2/3
    // and 1, so the first and last stand square to the two segments.
    for (int step = 0; step <= cornerVertices + 1; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(cornerVertices + 1);
        AddCrossSection(joint, joint.position, Vector3::Slerp(before, after, share) * joint.halfWidth);
    }
}

/// A half disc, as cross sections that narrow towards its tip.
void RibbonBuilder::AddCap(const Joint& joint, Vector3 along, float outwards, int capVertices) {
    const Vector3 across = Across(along, joint.normal);
    for (int step = 1; step <= capVertices; ++step) {
        // A start cap runs from its tip to the joint and an end cap from the joint to its tip,
        // which keeps the sections in ribbon order. With three vertices the start takes angles of
        // 90, 60 and 30 degrees and the end 30, 60 and 90. Angle 0 is the joint itself, which
        // AddCorner adds.
        const int fromJoint = outwards > 0.0f ? step : capVertices + 1 - step;
        const float angle = kPi / 2.0f * static_cast<float>(fromJoint) / static_cast<float>(capVertices);
        const Vector3 center = joint.position + along * (outwards * std::sin(angle) * joint.halfWidth);
        AddCrossSection(joint, center, across * (std::cos(angle) * joint.halfWidth));
    }
}

void RibbonBuilder::AddCrossSection(const Joint& joint, Vector3 center, Vector3 toEdge) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.push_back({center - toEdge, joint.color, {joint.u, 0.0f}});
    vertices.push_back({center + toEdge, joint.color, {joint.u, 1.0f}});
    // The first section has none before it to join. For the second, `first` is 2 and the triangles
    // are 0, 1, 3 and 3, 2, 0.
    if (first > 0) {
        indices.insert(indices.end(), {first - 2, first - 1, first + 1, first + 1, first, first - 2});
    }
}

}  // namespace Vellum
