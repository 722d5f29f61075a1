/*
 * Turns the nodes, skins and animations of a glTF file into poses, bind matrices and curves that
 * are mirrored along x. The constructor links parents, then names and places the nodes from the
 * roots down, and the curves rely on the paths that this leaves. ReadClip and WriteClip both go
 * through MakeCurves, which reads and checks the channels, counts the keys that they will become,
 * and only then builds the curves one by one and hands each to its callback. CountSteps serves
 * both the counting and the building, so the two agree.
 */
#include "cook/animation/gltf_tree.h"

#include <tiny_gltf.h>

#include <functional>
#include <map>
#include <set>

#include "base/format.h"
#include "cook/animation/curve_keys.h"
#include "cook/bundle_writer.h"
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

    // Elements lie one after another, so with 3 components element 2 starts at number 6.
    Vector4 Read(std::span<const double> numbers, size_t element) const {
        Vector4 value;
        for (int axis = 0; axis < components; ++axis) {
            value[axis] = static_cast<float>(numbers[element * components + axis]) * mirror[axis];
        }
        return value;
    }
};

constexpr ChannelRule kTranslation{"translation", PoseChannel::Position, 3, {-1, 1, 1, 0}};
// Mirroring x reverses turns about y and z and leaves those about x as they are, so y and z change
// sign. These factors must agree with the mirroring in ReadMatrix, or nodes and bind matrices
// would no longer fit together.
constexpr ChannelRule kRotation{"rotation", PoseChannel::Rotation, 4, {1, -1, -1, 1}};
constexpr ChannelRule kScale{"scale", PoseChannel::Scale, 3, {1, 1, 1, 0}};
constexpr ChannelRule kChannelRules[] = {kTranslation, kRotation, kScale};

Quaternion ToRotation(Vector4 numbers) {
    return Quaternion{numbers.x, numbers.y, numbers.z, numbers.w}.Normalized();
}

Matrix4x4 ReadMatrix(std::span<const double> numbers) {
    Matrix4x4 matrix;
    for (int index = 0; index < kMatrixSize; ++index) {
        // glTF stores matrices column by column, so number 12 goes to row 0, column 3, which is
        // the shift along x.
        matrix(index % kMatrixSide, index / kMatrixSide) = static_cast<float>(numbers[index]);
    }
    // With the mirror on both sides, the first row and the first column change sign except where
    // they cross, as x is mirrored both going in and coming out.
    const Matrix4x4 mirror = Matrix4x4::Scale({-1, 1, 1});
    return mirror * matrix * mirror;
}

// A full matrix takes precedence over the separate parts. A part that the file leaves out has no
// numbers, so its count does not match and it falls back to no shift, no turn or a scale of one.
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

/// A spline's key is three elements: the tangent that comes in, the value, and the tangent that goes out.
constexpr size_t kSplineElements = 3;

/// The keys of one channel as the file gives them.
struct ChannelKeys {
    const ChannelRule& rule;
    bool isSpline = false;
    bool isStepped = false;
    // Both spans only view numbers that the map in MakeCurves holds, so they must not outlive it.
    std::span<const double> times;
    std::span<const double> values;

    // The value is the middle one of a spline key's three elements: for key 2 that is element 7,
    // between the tangents 6 and 8.
    Vector4 ReadValue(size_t key) const { return rule.Read(values, isSpline ? key * kSplineElements + 1 : key); }
};

// Needs a key before this one, which CountSteps makes sure of. Half a second gives 15 steps; 3
// seconds would give 90 and are held to 64.
int CountSplineSteps(const ChannelKeys& keys, size_t key) {
    constexpr float kStepsPerSecond = 30.0f;
    constexpr int kMostSteps = 64;
    const auto seconds = static_cast<float>(keys.times[key] - keys.times[key - 1]);
    return Clamp(CeilToInt(seconds * kStepsPerSecond), 1, kMostSteps);
}

/// The straight keys that the key becomes: those on the way from the key before, and itself. A curve is known to fit
/// by these before any is made.
int CountSteps(const ChannelKeys& keys, size_t key) {
    if (key == 0 || keys.isStepped) {
        return 1;
    }
    if (keys.isSpline) {
        return CountSplineSteps(keys, key);
    }
    // Among linear channels only turns need keys between: a straight run between the numbers of
    // two quaternions does not turn evenly. A turn of 90 degrees becomes 6 keys.
    if (keys.rule.channel == PoseChannel::Rotation) {
        return CountTurnSteps(Quaternion::Angle(ToRotation(keys.ReadValue(key - 1)), ToRotation(keys.ReadValue(key))));
    }
    return 1;
}

void AddLinearKey(PoseCurve& curve, const ChannelKeys& keys, size_t key) {
    const auto time = static_cast<float>(keys.times[key]);
    const Vector4 value = keys.ReadValue(key);
    if (curve.channel != PoseChannel::Rotation) {
        // With one step AddStraightKeys asks only for the value at the end, so the share can be
        // ignored.
        AddStraightKeys(curve, time, 1, [&](float) { return value; });
        return;
    }
    const Quaternion to = ToRotation(value);
    // The first key has none before it; a turn from itself to itself gives its own value.
    const Quaternion from = key == 0 ? to : ToRotation(keys.ReadValue(key - 1));
    AddStraightKeys(curve, time, CountSteps(keys, key),
                    [&](float share) { return ToNumbers(Quaternion::Slerp(from, to, share)); });
}

void AddSplineKey(PoseCurve& curve, const ChannelKeys& keys, size_t key) {
    // The first key stands in for the one before it, so the seconds are 0, both tangents vanish
    // and its own value is left.
    const size_t before = key > 0 ? key - 1 : key;
    const auto seconds = static_cast<float>(keys.times[key] - keys.times[before]);
    const Vector4 from = keys.rule.Read(keys.values, before * kSplineElements + 1);
    // Tangents are given per second, so they are scaled by the time between the keys to fit a t
    // that runs from 0 to 1.
    const Vector4 leaving = keys.rule.Read(keys.values, before * kSplineElements + 2) * seconds;
    const Vector4 arriving = keys.rule.Read(keys.values, key * kSplineElements) * seconds;
    const Vector4 to = keys.rule.Read(keys.values, key * kSplineElements + 1);
    AddStraightKeys(curve, static_cast<float>(keys.times[key]), CountSteps(keys, key), [&](float t) {
        const float rest = 1 - t;
        // The cubic Hermite blend. At t = 0.5 it is the middle of both values plus an eighth of
        // the leaving tangent less an eighth of the arriving one. At 0 and 1 the tangents weigh
        // nothing, so the curve meets the keys' own values.
        return from + (to - from) * (t * t * (3 - 2 * t)) + leaving * (t * rest * rest) - arriving * (t * t * rest);
    });
}

/// What one straight key takes in a bundle.
constexpr size_t kStoredKeySize = sizeof(float) + sizeof(Vector4);

}  // namespace

GltfTree::GltfTree(const GltfFile& gltf, ImportContext& importContext)
    : file(gltf), context(importContext), nodes(gltf.GetModel().nodes.size()) {
    // The links must come first, as Place starts from the roots that LinkParents finds. A placed
    // node never has an empty path, since one without a name is given one. Two nodes that are each
    // other's child both have a parent, so neither is a root, their paths stay empty and the
    // search below finds them.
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
            // This also catches a child that one node lists twice.
            if (file.At(nodes, child, "nodes").parent >= 0) {
                context.Fail(FieldPath("nodes", child), "has two parents");
            }
            nodes[child].parent = index;
        }
    }
    // A second pass, as a parent may come later in the file than its child.
    for (int index = 0; index < CountOf(nodes); ++index) {
        if (nodes[index].parent < 0) {
            roots.push_back(index);
        }
    }
}

void GltfTree::Place(const std::vector<int>& siblings, const std::string& prefix, int depth) {
    std::set<std::string> takenNames;
    for (const int index : siblings) {
        // Checked before the call goes deeper, so this also bounds the recursion.
        if (depth > kMaxNodeDepth) {
            context.Fail(FieldPath("nodes", index), "is nested too deeply");
        }
        const tinygltf::Node& source = file.GetModel().nodes[index];
        Node& node = nodes[index];
        node.name = source.name.empty() ? Format("node{0}", index) : source.name;
        // Paths are joined with '/', so no name may hold one. Replacing comes before the names are
        // compared, so that siblings "a/b" and "a_b", which become equal here, are still told
        // apart below.
        std::ranges::replace_if(node.name, [](char letter) { return letter == '/' || letter == '#'; }, '_');
        // When two siblings are called "arm" and the second has index 5, it becomes "arm_5", and
        // "arm_5_5" should that be taken too.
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
    // glTF lets a skin leave its matrices out, which stands for identity matrices.
    if (skin.inverseBindMatrices < 0) {
        return bindposes;
    }
    const std::vector<double> numbers = file.ReadNumbers(skin.inverseBindMatrices, kMatrixSize);
    if (numbers.size() < bindposes.size() * kMatrixSize) {
        context.Fail(FieldPath("skins", skinIndex), "has fewer bind matrices than joints");
    }
    for (size_t joint = 0; joint < bindposes.size(); ++joint) {
        // The span runs on to the end of the numbers, but ReadMatrix takes only its first 16.
        bindposes[joint] = ReadMatrix(std::span(numbers).subspan(joint * kMatrixSize));
    }
    return bindposes;
}

AnimationClipData GltfTree::ReadClip(int animationIndex) const {
    AnimationClipData clip;
    MakeCurves(animationIndex, [&](PoseCurve curve) { clip.curves.push_back(std::move(curve)); });
    clip.length = FindEnd(clip.curves);
    return clip;
}

FieldValue GltfTree::WriteClip(int animationIndex, AnimationClipData clip) const {
    FieldValue::Array curves;
    float end = 0.0f;
    MakeCurves(animationIndex, [&](PoseCurve curve) {
        // The end must be taken before the next line moves the curve away.
        end = std::max(end, curve.times.empty() ? 0.0f : curve.times.back());
        curves.push_back(FieldWriter::Write(std::move(curve)));
    });
    clip.length = end;
    FieldValue fields = FieldWriter::Write(std::move(clip));
    // Replaces whatever curves the clip came with by those written above.
    fields["curves"] = std::move(curves);
    return fields;
}

void GltfTree::MakeCurves(int animationIndex, const std::function<void(PoseCurve)>& take) const {
    const tinygltf::Animation& animation = file.At(file.GetModel().animations, animationIndex, "animations");
    // Many channels may share a sampler, and each is read once.
    std::map<std::pair<int, int>, std::vector<double>> numbersByAccessor;
    const auto read = [&](int accessor, int components) -> std::span<const double> {
        // The number of components is part of the key, as it changes how an accessor is read.
        // Adding entries to the map does not move those already in it, so spans given out earlier
        // stay valid.
        auto [place, isNew] = numbersByAccessor.try_emplace({accessor, components});
        if (isNew) {
            place->second = file.ReadNumbers(accessor, components);
        }
        return place->second;
    };
    std::vector<std::pair<const tinygltf::AnimationChannel*, ChannelKeys>> channels;
    size_t keyCount = 0;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        const ChannelRule* rule = std::ranges::find(kChannelRules, channel.target_path, &ChannelRule::target);
        // Skips channels such as those of morph weights before their sampler is looked at.
        if (rule == std::end(kChannelRules)) {
            continue;
        }
        const tinygltf::AnimationSampler& sampler = file.At(animation.samplers, channel.sampler, "samplers");
        const ChannelKeys keys{*rule, sampler.interpolation == "CUBICSPLINE", sampler.interpolation == "STEP",
                               read(sampler.input, 1), read(sampler.output, rule->components)};
        // A rotation spline of 10 keys must have 10 * 4 * 3 = 120 numbers. Reading a key indexes
        // the spans without a check, so this has to hold before CountSteps runs.
        if (keys.values.size() != keys.times.size() * rule->components * (keys.isSpline ? kSplineElements : 1)) {
            context.Fail(FieldPath("animations", animationIndex),
                         "has a channel whose times and values differ in number");
        }
        // Called for its check alone: the node is looked up unchecked when the curve is made.
        file.At(nodes, channel.target_node, "nodes");
        for (size_t key = 0; key < keys.times.size(); ++key) {
            keyCount += CountSteps(keys, key);
        }
        channels.emplace_back(&channel, keys);
    }
    if (keyCount > BundleWriter::kMaxSize / kStoredKeySize) {
        context.Fail(
            FieldPath("animations", animationIndex),
            Format("would be cooked as {0} keys, which take {1} bytes, more than the {2} that one bundle holds",
                   keyCount, keyCount * kStoredKeySize, BundleWriter::kMaxSize));
    }
    for (const auto& [channel, keys] : channels) {
        PoseCurve curve(nodes[channel->target_node].path, keys.rule.channel, keys.isStepped);
        for (size_t key = 0; key < keys.times.size(); ++key) {
            if (keys.isSpline) {
                AddSplineKey(curve, keys, key);
            } else {
                AddLinearKey(curve, keys, key);
            }
        }
        take(std::move(curve));
    }
}

}  // namespace Lightfoot::Cook
