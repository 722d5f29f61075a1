/*
 * Builds a skinned model whose shape at any moment of its clip can also be worked out by hand. The
 * constructor lays out vertices, joints, triangles and bind poses. ToGltf() writes them as a
 * self-contained glTF text to be cooked, and Deform() calculates from the same arrays where the
 * vertices must be. Both take the bones' rotation from TurnAt(), so a test can play the one and
 * compare it with the other.
 */
#pragma once

#include <string>
#include <vector>

#include "base/byte_writer.h"
#include "base/digest.h"
#include "engine/math/matrix.h"

namespace Vellum {

/// A ribbon up the y axis on a chain of bones, "b0/b1/...", which its clip "coil" curls about z. It is in glTF's space.
class Serpent {
public:
    // Sixty bones of 0.05 put the last pair of vertices at a height of 2.95.
    static constexpr int kBoneCount = 60;
    static constexpr float kBoneLength = 0.05f;
    // In falling order, so that the first one or two are the strongest, and with a sum of 1.
    static constexpr Vector4 kWeights{0.4f, 0.3f, 0.2f, 0.1f};

    Serpent() {
        for (int bone = 0; bone < kBoneCount; ++bone) {
            for (const float x : {-0.1f, 0.1f}) {
                positions.push_back({x, bone * kBoneLength, 0});
                for (const int back : {0, 1, 2, 3}) {
                    // A vertex follows its own bone and the three below it. Near the root the
                    // numbers stop at 0: the vertices of bone 1 get 1, 0, 0, 0. Each vertex adds
                    // four entries, on which Deform() relies.
                    joints.push_back(static_cast<uint16_t>(std::max(bone - back, 0)));
                }
            }
            // At rest bone n stands at a height of n times the length and is not turned, so the
            // inverse of its pose is the move back down.
            bindposes.push_back(Matrix4x4::Translate({0, -bone * kBoneLength, 0}));
        }
        for (int first = 0; first + 2 < CountOf(positions); first += 2) {
            // Two triangles between one pair of vertices and the next, with the edge from 1 to 2
            // in common. 120 vertices make 59 such squares.
            for (const int corner : {0, 1, 2, 2, 1, 3}) {
                indices.push_back(static_cast<uint16_t>(first + corner));
            }
        }
    }

    /// The plain calculation of where the vertices are so many seconds into the clip.
    std::vector<Vector3> Deform(float seconds, int weightCount) const {
        std::vector<Matrix4x4> bones;
        for (int bone = 0; bone < kBoneCount; ++bone) {
            const Matrix4x4 local = Matrix4x4::TRS({0, bone > 0 ? kBoneLength : 0, 0}, TurnAt(seconds), Vector3::kOne);
            // The parent's matrix has to be finished first, and the turns add up: at 0.5 s each
            // bone turns by 4 degrees, so the last one stands at 240.
            bones.push_back(bone > 0 ? bones.back() * local : local);
        }
        std::vector<Vector3> deformed;
        for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
            Vector3 sum;
            float weightSum = 0;
            for (int slot = 0; slot < weightCount; ++slot) {
                const int bone = joints[vertex * 4 + slot];
                sum += (bones[bone] * bindposes[bone]).MultiplyPoint(positions[vertex]) * kWeights[slot];
                weightSum += kWeights[slot];
            }
            // With fewer than four weights the rest must be scaled up to 1: two weights sum to
            // 0.7, and undivided they would pull the vertex towards the origin.
            deformed.push_back(sum / weightSum);
        }
        return deformed;
    }

    std::string ToGltf() const {
        std::string nodes;
        std::string skin;
        std::string channels;
        for (int bone = 0; bone < kBoneCount; ++bone) {
            const std::string index = std::to_string(bone);
            const std::string comma = bone > 0 ? "," : "";
            // The bones are written before "Body", so the number of a bone is also the number of
            // its node, which the skin and the channels use. The 0.05 repeats kBoneLength and has
            // to change with it.
            nodes += R"({"name": "b)" + index + '"' + (bone > 0 ? R"(, "translation": [0, 0.05, 0])" : "");
            nodes += bone + 1 < kBoneCount ? R"(, "children": [)" + std::to_string(bone + 1) + "]}," : "},";
            skin += comma + index;
            channels += comma + R"({"sampler": 0, "target": {"path": "rotation", "node": )" + index + "}}";
        }
        Buffers buffers;
        // The order of these calls gives the accessors their numbers, 0 to 6, which the text below
        // refers to.
        buffers.Add(positions, kFloat, "VEC3", positions.size());
        // Four joints to a vertex, so the count is that of the vertices and not the size of the
        // array.
        buffers.Add(joints, kUnsignedShort, "VEC4", positions.size());
        buffers.Add(std::vector(positions.size(), kWeights), kFloat, "VEC4", positions.size());
        buffers.Add(indices, kUnsignedShort, "SCALAR", indices.size());
        buffers.Add(bindposes, kFloat, "MAT4", bindposes.size());
        buffers.Add(std::vector{0.0f, 1.0f}, kFloat, "SCALAR", 2);
        // Two keys are enough: between turns about the same axis the blend is even in angle, which
        // is what TurnAt() gives at any time between.
        buffers.Add(std::vector{TurnAt(0), TurnAt(1)}, kFloat, "VEC4", 2);
        return R"({"asset": {"version": "2.0"}, "nodes": [)" + nodes + R"({"name": "Body", "mesh": 0, "skin": 0}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}, "indices": 3}]}],
            "skins": [{"inverseBindMatrices": 4, "joints": [)" +
               skin + R"(]}],
            "animations": [{"name": "coil", "samplers": [{"input": 5, "output": 6}], "channels": [)" +
               channels + R"(]}], "buffers": [)" + buffers.buffers + R"(], "bufferViews": [)" + buffers.views +
               R"(], "accessors": [)" + buffers.accessors + "]}";
    }

private:
    static constexpr int kFloat = 5126;
    static constexpr int kUnsignedShort = 5123;

    /// Each accessor has a view and a buffer of its own.
    struct Buffers {
        template <class T>
        void Add(const std::vector<T>& values, int componentType, const std::string& type, size_t count) {
            ByteWriter writer;
            writer.WriteArray(values);
            const std::string comma = added > 0 ? "," : "";
            // One number serves as accessor, view and buffer, as each call adds one of each.
            const std::string index = std::to_string(added++);
            // Opens an object that is left unclosed; buffer and view both start with it and end in
            // their own way.
            const std::string start = comma + R"({"byteLength": )" + std::to_string(writer.GetSize());
            buffers +=
                start + R"(, "uri": "data:application/octet-stream;base64,)" + ToBase64(writer.GetBytes()) + "\"}";
            views += start + R"(, "buffer": )" + index + "}";
            accessors += comma + R"({"bufferView": )" + index + R"(, "componentType": )" +
                         std::to_string(componentType) + R"(, "type": ")" + type + R"(", "count": )" +
                         std::to_string(count) + "}";
        }

        int added = 0;
        std::string buffers;
        std::string views;
        std::string accessors;
    };

    static Quaternion TurnAt(float seconds) { return Quaternion::AngleAxis(8 * seconds, Vector3::kForward); }

    std::vector<Vector3> positions;
    std::vector<uint16_t> joints;
    std::vector<uint16_t> indices;
    std::vector<Matrix4x4> bindposes;
};

}  // namespace Vellum
