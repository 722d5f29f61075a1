#pragma once

#include "client/rgui/scene/wrappers/rgui_record_wrapper.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/renderers/line_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/renderers/sprite_renderer.h"

// Meshes, sprites and most materials are not in these records: the attach components load them.

namespace Lightfoot {

/// Has no fields, but unlike NoFields is stored as a length.
struct MeshFilterItem {};

struct MeshRendererItem {
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    uint32_t renderingLayerMask = 1;
    int16_t sortingOrder = 0;
};

struct SkinnedMeshRendererItem {
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::Simple;
    uint32_t renderingLayerMask = 1;
    int rootBoneLinkID = -1;
    SkinQuality quality = SkinQuality::Auto;
    Vector3 center;
    Vector3 extent;
    std::vector<uint16_t> bonesID;
};

struct SpriteRendererItem {
    Color color = Color::kWhite;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    SpriteSortPoint spriteSortPoint = SpriteSortPoint::Center;
    int16_t orderInLayer = 0;
};

/// What the records of lines and trails both hold, each in an order of its own.
struct RibbonItem {
    AnimationCurve widthCurve;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    int32_t numCornerVertices = 0;
    int32_t numCapVertices = 0;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;
};

struct LineRendererItem : RibbonItem {
    bool loop = false;
    std::vector<Vector3> positions = {Vector3::kZero, Vector3::kForward};
    bool useWorldSpace = true;
    int32_t sortingLayerID = 0;
    int16_t sortingOrder = 0;
    uint16_t materialId = 0;
};

struct TrailRendererItem : RibbonItem {
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::Off;
    uint32_t renderingLayerMask = 1;
    float minVertexDistance = 0.1f;
    float time = 5.0f;
    bool autodestruct = false;
    bool emitting = true;
};

inline void Fields(RGUIArchive&, MeshFilterItem&) {}
void Fields(RGUIArchive& archive, MeshRendererItem& item);
void Fields(RGUIArchive& archive, SkinnedMeshRendererItem& item);
void Fields(RGUIArchive& archive, SpriteRendererItem& item);
void Fields(RGUIArchive& archive, LineRendererItem& item);
void Fields(RGUIArchive& archive, TrailRendererItem& item);

/// Takes the mesh away when the object returns to its pool.
class RGUIMeshFilter final : public RGUIWrapper<MeshFilter> {
public:
    void Release() override;
};

/// Sets the node's mesh renderer from its record.
class RGUIMeshRenderer final : public RGUIRecordWrapper<MeshRenderer, MeshRendererItem> {
    void Apply(MeshRenderer& renderer, const MeshRendererItem& item) override;
    void Clean(MeshRenderer& renderer) override;
};

/// Sets the node's skinned renderer from its record, with nodes of the same template as its bones.
class RGUISkinnedMeshRenderer final : public RGUIRecordWrapper<SkinnedMeshRenderer, SkinnedMeshRendererItem> {
public:
    void OnLinkInNodeTree() override;

private:
    void Apply(SkinnedMeshRenderer& renderer, const SkinnedMeshRendererItem& item) override;
    void Clean(SkinnedMeshRenderer& renderer) override;

    int rootBoneLinkID = -1;
    std::vector<uint16_t> bonesID;
};

/// Sets the node's sprite renderer from its record.
class RGUISpriteRenderer final : public RGUIRecordWrapper<SpriteRenderer, SpriteRendererItem> {
    void Apply(SpriteRenderer& renderer, const SpriteRendererItem& item) override;
    void Clean(SpriteRenderer& renderer) override;
};

/// Sets the node's line from its record. The line takes no light probes, reflections or shadows.
class RGUILineRenderer final : public RGUIRecordWrapper<LineRenderer, LineRendererItem> {
public:
    /// Drops the line's materials, which are not given back.
    void OnDestroyInNodeTree() override;

private:
    void Apply(LineRenderer& renderer, const LineRendererItem& item) override;
    void Clean(LineRenderer& renderer) override;
};

/// Sets the node's trail from its record, and clears it when the node jumps, so that no streak crosses the gap.
class RGUITrailRenderer final : public RGUIRecordWrapper<TrailRenderer, TrailRendererItem> {
public:
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

private:
    void Apply(TrailRenderer& renderer, const TrailRendererItem& item) override;
    void Clean(TrailRenderer& renderer) override;

    Vector3 lastPosition;
};

}  // namespace Lightfoot
