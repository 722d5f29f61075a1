#include "cook/animation/gltf_tree.h"

#include <tiny_gltf.h>

#include <set>

#include "base/format.h"
#include "cook/animation/curve_keys.h"
#include "cook/import_context.h"

namespace Lightfoot::Cook {
namespace {

constexpr int kMatrixSide = 4;
constexpr int kMatrixSize = kMatrixSide * kMatrixSide;

/// Each level of a template takes two of a stored tree's, and its components need a few more.
constexpr int kMaxNodeDepth = FieldValue::kMaxDepth / 2 - 8;

/// What a glTF channel moves, and the factors that mirror its values along x.
struct ChannelRule {
    std::string_view target;
    PoseChannel channel;
    int components;
    Vector4 mirror;

    Vector4 Read(std::span<const double> numbers, size_t element) const {
        Vector4 value;
        for (int axis = 0; axis < components; ++axis) {
            value[axis] = static_cast<float>(numbers[element * components + axis]) * mirror[axis];
        }
        return value;
    }
};

constexpr ChannelRule kTranslation{"translation", PoseChannel::Position, 3, {-1, 1, 1, 0}};
constexpr ChannelRule kRotation{"rotation", PoseChannel::Rotation, 4, {1, -1, -1, 1}};
constexpr ChannelRule kScale{"scale", PoseChannel::Scale, 3, {1, 1, 1, 0}};
constexpr ChannelRule kChannelRules[] = {kTranslation, kRotation, kScale};

Quaternion ToRotation(Vector4 numbers) {
    return Quaternion{numbers.x, numbers.y, numbers.z, numbers.w}.Normalized();
}

Matrix4x4 ReadMatrix(std::span<const double> numbers) {
    Matrix4x4 matrix;
    for (int index = 0; index < kMatrixSize; ++index) {
        matrix(index % kMatrixSide, index / kMatrixSide) = static_cast<float>(numbers[index]);
    }
    const Matrix4x4 mirror = Matrix4x4::Scale({-1, 1, 1});
    return mirror * matrix * mirror;
}

BonePose ReadPose(const tinygltf::Node& node) {
    if (node.matrix.size() == kMatrixSize) {
        return BonePose::Of(ReadMatrix(node.matrix));
    }
    const auto read = [](const ChannelRule& rule, const std::vector<double>& numbers, Vector4 fallback) {
        return CountOf(numbers) == rule.components ? rule.Read(numbers, 0) : fallback;
    };
    return {read(kTranslation, node.translation, Vector4::kZero).XYZ(),
            ToRotation(read(kRotation, node.rotation, ToNumbers(Quaternion::kIdentity))),
            read(kScale, node.scale, Vector4::kOne).XYZ()};
}

void AddLinearKey(PoseCurve& curve, float time, Vector4 value) {
    if (curve.channel != PoseChannel::Rotation) {
        AddStraightKeys(curve, time, 1, [&](float) { return value; });
        return;
    }
    const Quaternion to = ToRotation(value);
    const Quaternion from = curve.values.empty() ? to : ToRotation(curve.values.back());
    AddStraightKeys(curve, time, CountTurnSteps(Quaternion::Angle(from, to)),
                    [&](float share) { return ToNumbers(Quaternion::Slerp(from, to, share)); });
}

/// A spline's key is three elements: the tangent that comes in, the value, and the tangent that goes out.
constexpr size_t kSplineElements = 3;

void AddSplineKey(PoseCurve& curve, const ChannelRule& rule, std::span<const double> times,
                  std::span<const double> values, size_t key) {
    constexpr float kStepsPerSecond = 30.0f;
    constexpr int kMostSteps = 64;
    const size_t before = key > 0 ? key - 1 : key;
    const auto seconds = static_cast<float>(times[key] - times[before]);
    const Vector4 from = rule.Read(values, before * kSplineElements + 1);
    const Vector4 leaving = rule.Read(values, before * kSplineElements + 2) * seconds;
    const Vector4 arriving = rule.Read(values, key * kSplineElements) * seconds;
    const Vector4 to = rule.Read(values, key * kSplineElements + 1);
    const int stepCount = Clamp(CeilToInt(seconds * kStepsPerSecond), 1, kMostSteps);
    AddStraightKeys(curve, static_cast<float>(times[key]), stepCount, [&](float t) {
        const float rest = 1 - t;
        return from + (to - from) * (t * t * (3 - 2 * t)) + leaving * (t * rest * rest) - arriving * (t * t * rest);
    });
}

}  // namespace

GltfTree::GltfTree(const GltfFile& gltf, ImportContext& importContext)
    : file(gltf), context(importContext), nodes(gltf.GetModel().nodes.size()) {
    LinkParents();
    Place(roots, "", 0);
    // Each node has one parent at most, so those that no root leads to lie in or under a circle.
    if (const auto lost = std::ranges::find(nodes, "", &Node::path); lost != nodes.end()) {
        context.Fail(FieldPath("nodes", lost - nodes.begin()), "lies beneath a node that is its own ancestor");
    }
}

void GltfTree::LinkParents() {
    for (int index = 0; index < CountOf(nodes); ++index) {
        for (const int child : file.GetModel().nodes[index].children) {
            if (file.At(nodes, child, "nodes").parent >= 0) {
                context.Fail(FieldPath("nodes", child), "has two parents");
            }
            nodes[child].parent = index;
        }
    }
    for (int index = 0; index < CountOf(nodes); ++index) {
        if (nodes[index].parent < 0) {
            roots.push_back(index);
        }
    }
}

void GltfTree::Place(const std::vector<int>& siblings, const std::string& prefix, int depth) {
    std::set<std::string> takenNames;
    for (const int index : siblings) {
        if (depth > kMaxNodeDepth) {
            context.Fail(FieldPath("nodes", index), "is nested too deeply");
        }
        const tinygltf::Node& source = file.GetModel().nodes[index];
        Node& node = nodes[index];
        node.name = source.name.empty() ? Format("node{0}", index) : source.name;
        std::ranges::replace_if(node.name, [](char letter) { return letter == '/' || letter == '#'; }, '_');
        while (!takenNames.insert(node.name).second) {
            node.name += Format("_{0}", index);
        }
        node.path = prefix + node.name;
        node.pose = ReadPose(source);
        Place(source.children, node.path + "/", depth + 1);
    }
}

std::vector<Matrix4x4> GltfTree::ReadBindposes(int skinIndex) const {
    const tinygltf::Skin& skin = file.At(file.GetModel().skins, skinIndex, "skins");
    std::vector<Matrix4x4> bindposes(skin.joints.size(), Matrix4x4::kIdentity);
    if (skin.inverseBindMatrices < 0) {
        return bindposes;
    }
    const std::vector<double> numbers = file.ReadNumbers(skin.inverseBindMatrices, kMatrixSize);
    if (numbers.size() < bindposes.size() * kMatrixSize) {
        context.Fail(FieldPath("skins", skinIndex), "has fewer bind matrices than joints");
    }
    for (size_t joint = 0; joint < bindposes.size(); ++joint) {
        bindposes[joint] = ReadMatrix(std::span(numbers).subspan(joint * kMatrixSize));
    }
    return bindposes;
}

AnimationClipData GltfTree::ReadClip(int animationIndex) const {
    const tinygltf::Animation& animation = file.At(file.GetModel().animations, animationIndex, "animations");
    AnimationClipData clip;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        const ChannelRule* rule = std::ranges::find(kChannelRules, channel.target_path, &ChannelRule::target);
        if (rule == std::end(kChannelRules)) {
            continue;
        }
        const tinygltf::AnimationSampler& sampler = file.At(animation.samplers, channel.sampler, "samplers");
        const bool isSpline = sampler.interpolation == "CUBICSPLINE";
        const std::vector<double> times = file.ReadNumbers(sampler.input, 1);
        const std::vector<double> values = file.ReadNumbers(sampler.output, rule->components);
        if (values.size() != times.size() * rule->components * (isSpline ? kSplineElements : 1)) {
            context.Fail(FieldPath("animations", animationIndex),
                         "has a channel whose times and values differ in number");
        }
        PoseCurve& curve = clip.curves.emplace_back(file.At(nodes, channel.target_node, "nodes").path, rule->channel,
                                                    sampler.interpolation == "STEP");
        for (size_t key = 0; key < times.size(); ++key) {
            if (isSpline) {
                AddSplineKey(curve, *rule, times, values, key);
            } else {
                AddLinearKey(curve, static_cast<float>(times[key]), rule->Read(values, key));
            }
        }
    }
    clip.length = FindEnd(clip.curves);
    return clip;
}

}  // namespace Lightfoot::Cook
