#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/resources/mesh.h"

namespace Vellum {

class ConstantBuffer;
class StrippedSkeleton;

/// How many bones move a vertex at most. Auto leaves it to the quality settings.
LIGHTFOOT_ENUM(SkinQuality, uint8_t, Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4);

/// Draws a mesh that bones deform, on the graphics device. Bone N moves what is bound to the mesh's bind pose N. Bones
/// may lie anywhere; those beyond the bind poses are unused, and what is bound to a missing one stays undeformed.
class SkinnedMeshRenderer : public Renderer {
    VELLUM_CLASS(SkinnedMeshRenderer, Renderer)
public:
    /// As many as the shaders have room for.
    static constexpr int kMaxBones = 256;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    const Handle<Mesh>& GetSharedMesh() const { return mesh; }
    void SetSharedMesh(const Handle<Mesh>& value) { mesh = value; }

    /// Both copy. A bone that is stripped reads as empty.
    std::vector<Handle<Transform>> GetBones() const;
    void SetBones(std::span<const Handle<Transform>> value);

    Handle<Transform> GetRootBone() const { return rootBone.object; }
    void SetRootBone(const Handle<Transform>& value) { rootBone = {.object = value}; }

    /// Replaces the target's contents by the mesh as it is posed now, around this object's position and rotation and
    /// at its size in the world. Logs an error and changes nothing when the mesh is missing or not readable.
    void BakeMesh(Mesh& target);

    Bounds GetBounds() override;
    bool PrepareForCamera(Camera&) override;
    void AppendDrawItems(std::vector<DrawItem>& items) override;

    /// Around the root bone, or without one around this object. While it has no size, the bounds are the boxes that the
    /// mesh keeps for its bones, as the bones are posed, or else the mesh's own bounds.
    Bounds localBounds;
    SkinQuality quality = SkinQuality::Auto;

protected:
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

private:
    friend class StrippedSkeleton;

    /// A bone that is an object, or one of a stripped skeleton.
    struct Bone {
        Handle<Transform> object;
        Handle<StrippedSkeleton> skeleton;
        int index = 0;

        std::optional<Matrix4x4> GetLocalToWorld() const;
    };
    friend void Fields(FieldArchive& archive, Bone& bone);

    /// Visits the bones and root bones of all skinned renderers, since any of them may use a given skeleton.
    static void ForEachBone(const std::function<void(Bone&)>& visit);

    int GetWeightCount() const;
    Bounds GetPosedBoneBounds() const;
    /// From the mesh to the given space, for each bind pose.
    void ComputeSkinMatrices(const Matrix4x4& worldToSpace, std::vector<Matrix4x4>& matrices) const;
    void RefreshSkin();

    Handle<Mesh> mesh;
    std::vector<Bone> bones;
    Bone rootBone;

    Handle<ConstantBuffer> skinBuffer;
    MaterialPropertyBlock skinProperties;
    int skinFrame = -1;
};

}  // namespace Vellum
