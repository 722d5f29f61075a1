#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cook/gltf_file.h"
#include "engine/animation/clips/animation_clip.h"
#include "engine/animation/clips/bone_pose.h"
#include "engine/assets/field_value.h"

namespace Lightfoot::Cook {

/// The nodes of a glTF file as a tree of named objects, mirrored into our space. Making one throws CookError when they
/// do not form a tree.
class GltfTree {
public:
    struct Node {
        /// Unlike those of its siblings.
        std::string name;
        std::string path;
        BonePose pose;
        int parent = -1;
    };

    GltfTree(const GltfFile& gltf, ImportContext& importContext);

    /// By the file's indices.
    const std::vector<Node>& GetNodes() const { return nodes; }
    const std::vector<int>& GetRoots() const { return roots; }

    /// One for each of the skin's joints.
    std::vector<Matrix4x4> ReadBindposes(int skinIndex) const;

    /// Channels that move anything but a node's pose are left out.
    AnimationClipData ReadClip(int animationIndex) const;
    /// The same clip as fields, each curve written as soon as it is made, so that a clip of a gigabyte is held once.
    /// `clip` gives the fields other than the curves and the length.
    FieldValue WriteClip(int animationIndex, AnimationClipData clip) const;

private:
    /// Counts the keys of all channels first, and throws CookError, before any curve is made, for a clip that no
    /// bundle can hold: a spline of a few keys may become a thousand times as many. Then gives each curve as it is
    /// made.
    void MakeCurves(int animationIndex, const std::function<void(PoseCurve)>& take) const;

    void LinkParents();
    void Place(const std::vector<int>& siblings, const std::string& prefix, int depth);

    const GltfFile& file;
    ImportContext& context;
    std::vector<Node> nodes;
    std::vector<int> roots;
};

}  // namespace Lightfoot::Cook
