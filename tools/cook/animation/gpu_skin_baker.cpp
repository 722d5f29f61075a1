/*
 * Bakes the states that the options name into one texture of bone matrices, and describes in a
 * controller where the frames of each state lie. BakeGpuSkin checks the skin, then Baker goes
 * through layers and states in order: each state reads its clip, notes the current texel count as
 * its start and writes its frames from there. A state's place therefore depends on all states
 * before it. The texture is padded and added once the states are done, and the controller after
 * it, since it holds the texture's size.
 */
#include "cook/animation/gpu_skin_baker.h"

#include <tiny_gltf.h>

#include "base/byte_writer.h"
#include "base/format.h"
#include "client/render/gpu_skin/anim_controller.h"
#include "engine/animation/animator/state_graph.h"
#include "engine/graphics/resources/texture_data.h"
#include "engine/math/scalar.h"

namespace Lightfoot::Cook {
namespace {

using namespace GPUSkin;

// One texel for each of a matrix's first three rows. The fourth is 0, 0, 0, 1 for a matrix that
// only moves, turns and scales, so it is not stored.
constexpr int kTexelsPerBone = 3;
constexpr int kTextureWidth = 1024;

/// What every device can take.
constexpr int kMaxTextureHeight = 2048;

struct TransitionOptions {
    std::string to;
    // A transition whose options leave these out has a fixed duration and an exit time of 1.
    AnimClipTransitionData data{.hasFixedDuration = true, .exitTime = 1.0f};
};

struct StateOptions {
    std::string name;
    // When empty, the state's own name is taken as the clip's.
    std::string clip;
    bool isLooping = false;
    std::vector<TransitionOptions> transitions;
};

struct BakeOptions {
    bool isFrameRate60 = false;
    std::vector<std::vector<StateOptions>> layers;
};

void Fields(FieldArchive& archive, TransitionOptions& options) {
    archive.Value("to", options.to);
    archive.Value("duration", options.data.duration);
    archive.Value("hasFixedDuration", options.data.hasFixedDuration);
    archive.Value("exitTime", options.data.exitTime);
    archive.Value("hasConditions", options.data.hasComditions);
}

void Fields(FieldArchive& archive, StateOptions& options) {
    archive.Value("name", options.name);
    archive.Value("clip", options.clip);
    archive.Value("isLooping", options.isLooping);
    archive.Value("transitions", options.transitions);
}

void Fields(FieldArchive& archive, BakeOptions& options) {
    archive.Value("isFrameRate60", options.isFrameRate60);
    archive.Value("layers", options.layers);
}

// Sets only the part that the curve moves, so a part without a curve keeps the node's own pose.
void ApplyCurve(const PoseCurve& curve, float time, BonePose& pose) {
    const Vector4 value = curve.Sample(time);
    if (curve.channel == PoseChannel::Rotation) {
        // Between two keys the four numbers are blended one by one, which can leave them shorter
        // than a unit quaternion.
        pose.rotation = Quaternion{value.x, value.y, value.z, value.w}.Normalized();
    } else {
        (curve.channel == PoseChannel::Position ? pose.position : pose.scale) = value.XYZ();
    }
}

class Baker {
public:
    Baker(ImportContext& importContext, const GltfFile& gltf, const GltfTree& gltfTree, BakeOptions bakeOptions)
        : context(importContext), file(gltf), tree(gltfTree), options(std::move(bakeOptions)) {
        for (int index = 0; index < CountOf(tree.GetNodes()); ++index) {
            // Siblings differ in name, so paths are unique and no node is dropped here.
            nodesByPath.emplace(tree.GetNodes()[index].path, index);
        }
    }

    AssetReference Bake() {
        GPUSkinAnimData data{.isFrameRate60 = options.isFrameRate60, .boneCount = CountOf(bindposes)};
        for (int layer = 0; layer < CountOf(options.layers); ++layer) {
            GPUSkinAnimLayerController& controller = data.layerControllers.emplace_back();
            for (const StateOptions& state : options.layers[layer]) {
                controller.animClipDatas.push_back(BakeState(state, layer));
            }
        }
        // Each state writes at least one frame, so the count is 0 only when no layer has a state
        // or the skin has no joints. Stopping here keeps a texture without rows from being made.
        if (texelCount == 0) {
            context.Fail("gpuSkin", "has no states");
        }
        data.animTexDatas = {{.texSize = AddTexture()}};
        return context.Add("GPUSkinAnimController", FieldWriter::Write(std::move(data)), "gpuSkin");
    }

private:
    AnimationClipData ReadClip(const std::string& name) const {
        for (int index = 0; index < CountOf(file.GetModel().animations); ++index) {
            if (file.GetAnimationName(index) == name) {
                return tree.ReadClip(index);
            }
        }
        context.Fail("animations", Format("lacks \"{0}\", which the options name", name));
    }

    AnimClipTransitionData ReadTransition(const TransitionOptions& transition, int layer) const {
        AnimClipTransitionData data = transition.data;
        if (transition.to.empty()) {
            return data;
        }
        const std::vector<StateOptions>& states = options.layers[layer];
        // The hash stored below cannot show that a name is wrong, so the name itself is looked up
        // first, among the states of the same layer only.
        if (std::ranges::find(states, transition.to, &StateOptions::name) == states.end()) {
            context.Fail("gpuSkin", Format("has a transition to \"{0}\", which its layer lacks", transition.to));
        }
        data.destNameHash = HashAnimatorName(transition.to);
        return data;
    }

    AnimClipData BakeState(const StateOptions& state, int layer) {
        const AnimationClipData clip = ReadClip(state.clip.empty() ? state.name : state.clip);
        const float frameRate = options.isFrameRate60 ? 60.0f : 30.0f;
        // A loop ends as it begins; any other clip needs one frame more for the pose that it then holds.
        const float frames = std::max(std::round(clip.length * frameRate) + (state.isLooping ? 0.0f : 1.0f), 1.0f);
        const int room = kTextureWidth * kMaxTextureHeight - texelCount;
        // Compared as floats and before ToInt, since a very long clip could have more frames than
        // an int holds. Written as a negation, it refuses a NaN as well. With 50 bones a frame
        // takes 150 texels, so an empty texture has room for 13981 frames.
        if (!(frames * static_cast<float>(bindposes.size() * kTexelsPerBone) <= static_cast<float>(room))) {
            context.Fail("gpuSkin", "has more frames than a bone texture holds");
        }
        // animPosIndex is taken before any frame is written, so it is the state's first texel. Row
        // r of bone b in frame f lies at animPosIndex + (f * boneCount + b) * 3 + r. With a start
        // of 0 and 50 bones, row 2 of bone 4 in frame 10 is texel 1514, at x 490 and y 1.
        AnimClipData data{.isFrameRate60 = options.isFrameRate60,
                          .isLooping = state.isLooping,
                          .layer = layer,
                          .nameHash = HashAnimatorName(state.name),
                          .frameLength = ToInt(frames),
                          .animPosIndex = texelCount,
                          .stateName = state.name};
        for (const TransitionOptions& transition : state.transitions) {
            data.transitionDatas.push_back(ReadTransition(transition, layer));
        }
        // For a clip of one second at 30 frames a second, a loop is sampled from 0 to 29/30, and
        // any other clip has a 31st frame at 1.
        for (int frame = 0; frame < data.frameLength; ++frame) {
            BakeFrame(clip, static_cast<float>(frame) / frameRate);
        }
        return data;
    }

    void BakeFrame(const AnimationClipData& clip, float time) {
        const std::vector<GltfTree::Node>& nodes = tree.GetNodes();
        // Every frame starts from the nodes' own poses, so nothing carries over from the frame
        // before.
        std::vector<BonePose> poses(nodes.size());
        std::ranges::transform(nodes, poses.begin(), &GltfTree::Node::pose);
        for (const PoseCurve& curve : clip.curves) {
            // The curves took their paths from this same tree, so the lookup finds each of them.
            ApplyCurve(curve, time, poses[nodesByPath.at(curve.path)]);
        }
        for (size_t bone = 0; bone < bindposes.size(); ++bone) {
            // The bind matrix brings a vertex into the bone's space. The bone's pose and then
            // those of its ancestors are multiplied on from the left, up to the root, whose parent
            // is -1.
            Matrix4x4 matrix = bindposes[bone];
            for (int node = file.GetModel().skins[0].joints[bone]; node >= 0; node = nodes[node].parent) {
                matrix = poses[node].ToMatrix() * matrix;
            }
            for (int row = 0; row < kTexelsPerBone; ++row) {
                WriteTexel(matrix.GetRow(row));
            }
        }
    }

    // Four halves make one texel of 8 bytes, which must match the texture's RGBAHalf. The count
    // has to grow with each write, as it gives the states their starts and the texture its height.
    void WriteTexel(Vector4 value) {
        for (const float channel : {value.x, value.y, value.z, value.w}) {
            texels.Write<uint16_t>(FloatToHalf(channel));
        }
        ++texelCount;
    }

    Vector2Int AddTexture() {
        // Fills the last row: 1515 texels become 2048, which makes two rows. This cannot pass the
        // greatest height, as BakeState keeps the count within a whole number of rows.
        while (texelCount % kTextureWidth != 0) {
            WriteTexel({});
        }
        const Vector2Int size{kTextureWidth, texelCount / kTextureWidth};
        const ByteSpan bytes = texels.GetBytes();
        TextureData texture{.description = {size.x, size.y, TextureFormat::RGBAHalf, 1, false},
                            .filterMode = FilterMode::Point,
                            .wrapMode = TextureWrapMode::Clamp,
                            .isReadable = false,
                            .bytes = Bytes(bytes.begin(), bytes.end())};
        context.Add("Texture2D", FieldWriter::Write(std::move(texture)), "boneTexture");
        return size;
    }

    ImportContext& context;
    const GltfFile& file;
    const GltfTree& tree;
    const BakeOptions options;
    // Members are initialised in the order of their declaration, so this must stay below tree.
    const std::vector<Matrix4x4> bindposes = tree.ReadBindposes(0);
    std::unordered_map<std::string, int> nodesByPath;
    ByteWriter texels;
    int texelCount = 0;
};

}  // namespace

// Both checks must come before the Baker is made: it reads skin 0 while its members are
// initialised, and BakeFrame uses the joints as indices of nodes without checking them.
AssetReference BakeGpuSkin(ImportContext& context, const GltfFile& file, const GltfTree& tree,
                           const FieldValue& options) {
    const std::vector<tinygltf::Skin>& skins = file.GetModel().skins;
    if (skins.size() != 1) {
        context.Fail("skins", "must hold exactly one skin to be baked");
    }
    const auto isNode = [&](int joint) { return IsIndexOf(joint, tree.GetNodes()); };
    if (!std::ranges::all_of(skins[0].joints, isNode)) {
        context.Fail(FieldPath("skins", 0), "has a joint that is no node");
    }
    return Baker(context, file, tree, ReadFields<BakeOptions>(context.GetPath() + ".import", options)).Bake();
}

}  // namespace Lightfoot::Cook
