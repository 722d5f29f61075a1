#pragma once

#include <optional>

#include "client/particles/mesh/mesh_particle_modules.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// Turns one mesh into a particle: it moves, turns and scales the object, and sends colour and texture coordinates to
/// the material. The mesh is hidden before and after. Both components are built on this. Main thread only.
class MeshParticle : public MeshParticleSetting {
public:
    /// Starts over, at the full simulation speed.
    void PlayParticle();

    /// One frame. The clock steps at most sixty times a second.
    void UpdateParticle(float deltaTime);

    const Handle<Renderer>& GetMeshRenderer() const { return meshRenderer; }

protected:
    ~MeshParticle() = default;

    /// Without a renderer only the object moves, and only as the particle starts.
    void Attach(const Handle<Transform>& animated, const Handle<Renderer>& renderer);

    virtual void SendVector(PropertyId id, const Vector4& value, bool isShared) = 0;
    virtual void SendColor(PropertyId id, const Color& value, bool isShared) = 0;

private:
    void UpdateProperty();
    void UpdateTrs();
    void UpdateBillboard(Vector3 euler, Vector3 scale);
    void UpdateVertColor();
    void SendIfChanged(PropertyId id, const Vector4& value, std::optional<Vector4>& sent);

    /// A billboard's values name its renderer, so no other can use them.
    bool SharesBlock() const { return !enableBillBoard; }

    Handle<Transform> animatedTransform;
    Handle<Renderer> meshRenderer;
    float simulationFrameRateTime = 0;

    // What the material was last given.
    std::optional<Vector3> blockLocalScale;
    std::optional<Vector3> blockLocalRot;
    std::optional<Vector4> blockSheetData;
    std::optional<Vector4> blockUV0_ZW;
    std::optional<Vector4> blockVertColor;
};

}  // namespace Lightfoot
