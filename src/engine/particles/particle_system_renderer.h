#pragma once

#include <vector>

#include "engine/graphics/renderers/renderer.h"
#include "engine/particles/mesh_copy.h"

namespace Vellum {

class ParticleSystem;

LIGHTFOOT_ENUM(ParticleRenderMode, uint8_t, Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh, None);
LIGHTFOOT_ENUM(ParticleAlignment, uint8_t, View, World, Local, Facing, Velocity);
LIGHTFOOT_ENUM(ParticleSortMode, uint8_t, None, Distance, OldestInFront, YoungestInFront, Depth);

/// How particles are shaped and ordered.
struct ParticleLook {
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    ParticleAlignment alignment = ParticleAlignment::View;
    ParticleSortMode sortMode = ParticleSortMode::None;
    float sortingFudge = 0;

    /// The bounds of a billboard's size, as shares of the view's height.
    float minParticleSize = 0;
    float maxParticleSize = 0.5f;

    Vector3 pivot;  ///< In sizes.
    Vector3 flip;   ///< The share of particles that are mirrored on each axis.
    bool allowRoll = true;

    /// A stretched particle trails behind its position by its size and its speed, times these.
    float lengthScale = 2;
    float velocityScale = 0;

    /// Puts the first two numbers of the system's custom data into the z and w of the texture coordinate.
    bool sendsCustomData = false;

    // Inert.
    float cameraVelocityScale = 0;
    float normalDirection = 1;
    float shadowBias = 0;
    uint8_t maskInteraction = 0;
    uint8_t meshDistribution = 0;
    bool enableGPUInstancing = true;
    bool freeformStretching = false;
    bool rotateWithStretchDirection = true;
};

/// Draws the particles of the system on its object, in one draw for each material.
class ParticleSystemRenderer final : public Renderer, public ParticleLook {
    VELLUM_CLASS(ParticleSystemRenderer, Renderer)
public:
    ParticleSystemRenderer() { shadowCastingMode = ShadowCastingMode::Off; }

    Bounds GetBounds() override;
    bool PrepareForCamera(Camera& camera) override;
    void AppendDrawItems(std::vector<DrawItem>& items) override;
    float GetSortingFudge() const override { return sortingFudge; }

    /// For the mesh mode, in which each particle takes one at random. They must be readable.
    std::vector<Handle<Mesh>> meshes;

private:
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    ParticleSystem* FindSystem();
    void SetQuadIndices(int quadCount);

    Handle<ParticleSystem> system;
    std::vector<MeshCopy> meshCopies;
    Handle<Mesh> built;
    int indexedQuads = 0;
    bool hasGeometry = false;

    /// How far the vertices last built reached beyond the particles' centres.
    float reach = 1;
};

}  // namespace Vellum
