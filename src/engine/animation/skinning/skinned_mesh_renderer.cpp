/*
 * Turns the poses of bones into skin matrices for drawing, and does the same on the CPU for
 * baking. A skin matrix takes a vertex through its bone's bindpose and world matrix into a chosen
 * space: the object's own for drawing, one without the object's scale for baking. Drawing fills
 * the matrix buffer at most once a frame, unless PrepareForCamera asks for it again. A bone is an
 * object or an index into a stripped skeleton, and where it is neither, the renderer's own matrix
 * stands in.
 */
#include "engine/animation/skinning/skinned_mesh_renderer.h"

#include <unordered_set>

#include "base/log.h"
#include "engine/animation/skinning/stripped_skeleton.h"
#include "engine/graphics/resources/constant_buffer.h"
#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

// Plain pointers, kept in step with the living renderers by the constructor and the destructor.
std::unordered_set<SkinnedMeshRenderer*> allRenderers;
// Shared by all renderers. Baking and drawing each fill it and use it up before they return.
std::vector<Matrix4x4> scratchMatrices;

// A mesh that lacks any of the three is rigid and moves with its renderer.
bool IsSkinned(const Mesh& mesh) {
    return !mesh.GetBindposes().empty() && mesh.GetLayout().Find(VertexAttribute::BlendWeight) &&
           mesh.GetLayout().Find(VertexAttribute::BlendIndices);
}

/// As the shaders do it: the first weights only, scaled to a sum of 1.
Matrix4x4 MixBones(std::span<const Matrix4x4> bones, Vector4 indices, Vector4 weights, int weightCount) {
    constexpr float kLeastWeightSum = 1e-6f;
    float sum = 0.0f;
    for (int slot = 0; slot < weightCount; ++slot) {
        sum += weights[slot];
    }
    Matrix4x4 mixed;
    for (int slot = 0; slot < weightCount; ++slot) {
        const int bone = ToInt(indices[slot]);
        // Weights of 0.5 and 0.25 become shares of 2/3 and 1/3. The lower bound on the sum
        // prevents a division by zero for a vertex without weights, and an index outside the bones
        // adds nothing.
        const float share = IsIndexOf(bone, bones) ? weights[slot] / std::max(sum, kLeastWeightSum) : 0.0f;
        for (size_t column = 0; share != 0.0f && column < mixed.columns.size(); ++column) {
            mixed.columns[column] += bones[bone].columns[column] * share;
        }
    }
    return mixed;
}

std::vector<Matrix4x4> MixBonesOfVertices(const Mesh& mesh, std::span<const Matrix4x4> bones, int weightCount) {
    const std::vector<Vector4> indices = mesh.GetAttribute(VertexAttribute::BlendIndices);
    const std::vector<Vector4> weights = mesh.GetAttribute(VertexAttribute::BlendWeight);
    std::vector<Matrix4x4> matrices(indices.size());
    for (size_t vertex = 0; vertex < matrices.size(); ++vertex) {
        matrices[vertex] = MixBones(bones, indices[vertex], weights[vertex], weightCount);
    }
    return matrices;
}

// Needs one matrix for each vertex of the source.
void BakeVertices(const Mesh& source, std::span<const Matrix4x4> matrices, Mesh& target) {
    std::vector<Vector3> positions = source.GetVertices();
    for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
        positions[vertex] = matrices[vertex].MultiplyPoint3x4(positions[vertex]);
    }
    target.SetVertices(positions);
    for (const VertexAttributeDescriptor& descriptor : source.GetLayout().GetAttributes()) {
        const VertexAttribute attribute = descriptor.attribute;
        // Positions are already done. BlendWeight and what follows it in the enum are left out,
        // since the baked vertices are already posed.
        if (attribute == VertexAttribute::Position || attribute >= VertexAttribute::BlendWeight) {
            continue;
        }
        std::vector<Vector4> values = source.GetAttribute(attribute);
        const bool isDirection = attribute == VertexAttribute::Normal || attribute == VertexAttribute::Tangent;
        for (size_t vertex = 0; isDirection && vertex < values.size(); ++vertex) {
            Vector4& value = values[vertex];
            // Directions take no translation, and are normalised because scaled or mixed matrices
            // change their length. The fourth number is kept, as a tangent stores its handedness
            // there.
            value = ToVector4(matrices[vertex].MultiplyVector(value.XYZ()).Normalized(), value.w);
        }
        target.SetAttribute(attribute, descriptor.dimension, values);
    }
}

void CopyIndices(const Mesh& source, Mesh& target) {
    std::vector<int> indices;
    std::vector<SubMesh> subMeshes;
    for (int index = 0; index < source.GetSubMeshCount(); ++index) {
        const std::vector<int> own = source.GetIndices(index);
        // Its start is the count gathered so far, so it must come before the insert. Submeshes of
        // 6 and 3 indices start at 0 and 6.
        subMeshes.push_back({CountOf(indices), CountOf(own), source.GetSubMesh(index).topology});
        indices.insert(indices.end(), own.begin(), own.end());
    }
    target.SetIndices(indices);
    target.SetSubMeshes(subMeshes);
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() {
    allRenderers.insert(this);
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    allRenderers.erase(this);
}

// An object goes before the skeleton. An empty result tells the caller to place the bone some
// other way.
std::optional<Matrix4x4> SkinnedMeshRenderer::Bone::GetLocalToWorld() const {
    if (const Transform* transform = object.Get()) {
        return transform->GetLocalToWorldMatrix();
    }
    return skeleton ? skeleton->GetLocalToWorld(index) : std::nullopt;
}

// The visitor may change bones in place, but must not create or destroy renderers, as that would
// alter the set during the walk.
void SkinnedMeshRenderer::ForEachBone(const std::function<void(Bone&)>& visit) {
    for (SkinnedMeshRenderer* renderer : allRenderers) {
        visit(renderer->rootBone);
        for (Bone& bone : renderer->bones) {
            visit(bone);
        }
    }
}

// A stripped bone leaves a null entry, so that indexes still match those of the bones.
std::vector<Handle<Transform>> SkinnedMeshRenderer::GetBones() const {
    std::vector<Handle<Transform>> objects;
    for (const Bone& bone : bones) {
        objects.push_back(bone.object);
    }
    return objects;
}

// Replaces whole bones, so links to a stripped skeleton go as well.
void SkinnedMeshRenderer::SetBones(std::span<const Handle<Transform>> value) {
    bones.clear();
    for (const Handle<Transform>& object : value) {
        bones.push_back({.object = object});
    }
}

int SkinnedMeshRenderer::GetWeightCount() const {
    const int wanted =
        quality == SkinQuality::Auto ? ToUnderlying(QualitySettings::Get().skinWeights) : ToUnderlying(quality);
    // A vertex carries its weights in a Vector4, so no more than four can be used.
    return Clamp<int>(wanted, ToUnderlying(SkinQuality::Bone1), ToUnderlying(SkinQuality::Bone4));
}

void SkinnedMeshRenderer::ComputeSkinMatrices(const Matrix4x4& worldToSpace, std::vector<Matrix4x4>& matrices) const {
    const std::vector<Matrix4x4>& bindposes = mesh->GetBindposes();
    matrices.resize(std::min<size_t>(bindposes.size(), kMaxBones));
    for (size_t index = 0; index < matrices.size(); ++index) {
        const std::optional<Matrix4x4> bone = index < bones.size() ? bones[index].GetLocalToWorld() : std::nullopt;
        // For a missing bone the bindpose is left out, too. When drawing, the product is then the
        // object's matrix times its own inverse, which leaves the vertices where the mesh has
        // them.
        matrices[index] = worldToSpace * (bone ? *bone * bindposes[index] : GetLocalToWorld());
    }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) {
    // The target must not be the source, because it is cleared before the source is read.
    if (!mesh || !mesh->IsReadable() || mesh == &target) {
        Log::Error("The skinned renderer \"{0}\" has no readable mesh to bake", GetName());
        return;
    }
    const Transform& place = *GetTransform();
    // Leaves out the object's scale, which the baked vertices therefore carry: at scale 2, a rigid
    // vertex at x = 1 is baked to x = 2.
    const Matrix4x4 worldToPlace = Matrix4x4::TRS(place.GetPosition(), place.GetRotation(), Vector3::kOne).Inverse();
    target.Clear();
    if (IsSkinned(*mesh)) {
        ComputeSkinMatrices(worldToPlace, scratchMatrices);
        BakeVertices(*mesh, MixBonesOfVertices(*mesh, scratchMatrices, GetWeightCount()), target);
    } else {
        // A rigid mesh takes the same path, with one matrix repeated for each vertex.
        BakeVertices(*mesh, std::vector(mesh->GetVertexCount(), worldToPlace * GetLocalToWorld()), target);
    }
    CopyIndices(*mesh, target);
}

Bounds SkinnedMeshRenderer::GetBounds() {
    // Local bounds with a size win over all else and follow the root bone. Next come the boxes of
    // the posed bones, and last the mesh's own box.
    if (localBounds.extents != Vector3::kZero) {
        return localBounds.Transformed(rootBone.GetLocalToWorld().value_or(GetLocalToWorld()));
    }
    if (mesh && IsSkinned(*mesh) && !mesh->GetBoneBounds().empty()) {
        return GetPosedBoneBounds();
    }
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(GetLocalToWorld());
}

Bounds SkinnedMeshRenderer::GetPosedBoneBounds() const {
    // A vertex lies between the places where its bones would put it alone, and each of those lies in that bone's box.
    const std::vector<Matrix4x4>& bindposes = mesh->GetBindposes();
    const size_t boneCount = std::min<size_t>(bindposes.size(), kMaxBones);
    std::optional<Bounds> posed;
    for (const BoneBounds& box : mesh->GetBoneBounds()) {
        if (box.bone < 0 || static_cast<size_t>(box.bone) >= boneCount) {
            continue;
        }
        const size_t index = box.bone;
        const std::optional<Matrix4x4> bone = index < bones.size() ? bones[index].GetLocalToWorld() : std::nullopt;
        // What is bound to a missing bone stays where the mesh puts it.
        const Bounds placed = box.bounds.Transformed(bone ? *bone : GetLocalToWorld() * bindposes[index].Inverse());
        if (posed) {
            posed->Encapsulate(placed);
        } else {
            posed = placed;
        }
    }
    // Reached without a box when each one names a bone out of range.
    return posed.value_or(mesh->GetBounds().Transformed(GetLocalToWorld()));
}

bool SkinnedMeshRenderer::PrepareForCamera(Camera&) {
    // Bones may move between two cameras of one frame.
    skinFrame = -1;
    return true;
}

void SkinnedMeshRenderer::RefreshSkin() {
    // Stamps the frame while testing it, so further calls return early until the frame changes or
    // PrepareForCamera clears the stamp.
    if (std::exchange(skinFrame, Time::GetFrameCount()) == Time::GetFrameCount()) {
        return;
    }
    if (!skinBuffer) {
        // Made when first needed. The properties keep referring to it, so later refreshes change
        // only its contents.
        skinBuffer = Create<ConstantBuffer>();
        skinProperties.SetConstantBuffer(BuiltinId::kBones, skinBuffer);
        skinProperties.SetKeyword(BuiltinId::kSkinningOn, true);
    }
    // The matrices end in the object's space, because the draw item still carries the object's own
    // matrix.
    ComputeSkinMatrices(GetTransform()->GetWorldToLocalMatrix(), scratchMatrices);
    skinBuffer->SetElements<Matrix4x4>(scratchMatrices);
    skinProperties.SetInt(BuiltinId::kSkinWeightCount, GetWeightCount());
}

void SkinnedMeshRenderer::AppendDrawItems(std::vector<DrawItem>& items) {
    // The item points at this renderer's matrix, and below at its properties, so the renderer has
    // to outlive the items.
    DrawItem pattern{.mesh = mesh.Get(), .localToWorld = &GetLocalToWorld()};
    if (mesh && IsSkinned(*mesh)) {
        RefreshSkin();
        pattern.ownProperties = &skinProperties;
    }
    AppendForEachMaterial(items, pattern);
}

void SkinnedMeshRenderer::OnDestroy() {
    DestroyImmediate(skinBuffer);
}

// The object is not stored here, since the lists of objects hold it.
void Fields(FieldArchive& archive, SkinnedMeshRenderer::Bone& bone) {
    archive.Value("skeleton", bone.skeleton);
    archive.Value("index", bone.index);
}

void SkinnedMeshRenderer::Fields(FieldArchive& archive) {
    Renderer::Fields(archive);
    archive.Value("mesh", mesh);
    archive.Value("localBounds", localBounds);
    archive.Value("quality", quality);
    archive.Value("rootBone", rootBone.object);
    // When saving, these come from the bones and go back unchanged. When loading, the archive
    // fills them in.
    std::vector<Handle<Transform>> objects = GetBones();
    archive.Value("bones", objects);

    // Content names only objects. These two let a stripped tree be cloned.
    archive.Value("strippedRootBone", rootBone);
    archive.Value("strippedBones", bones);
    // The list of objects sets the number of bones. Its handles are put in last, after the
    // stripped bones have been read, so that they end up in the final entries.
    bones.resize(objects.size());
    for (size_t index = 0; index < bones.size(); ++index) {
        bones[index].object = objects[index];
    }
}

}  // namespace Vellum
