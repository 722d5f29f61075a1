#pragma once

#include <memory>
#include <span>
#include <vector>

#include "client/particles/multi/mul_particle_mesh.h"
#include "client/particles/multi/particle_calc_util.h"
#include "client/particles/particle_clock.h"
#include "engine/graphics/renderers/mesh_renderer.h"

namespace Vellum {
class TrailRenderer;
}

namespace Lightfoot {

/// The timer of one entry of the bursts.
class BurstEmitData {
public:
    explicit BurstEmitData(const BurstData& data) : burstData(data), delayTime(data.delayTime) {}

    /// The particles that are due in this frame.
    int EmitCount(float deltaTime);

private:
    BurstData burstData;
    float delayTime;
    float passTime = 0;
    int emitCount = 0;
    std::optional<float> lastEmitTime;
};

/// Simulates a few dozen copies of a small mesh, and draws them as one with the mesh renderer of its object. Both
/// components are built on this. Main thread only.
class MulParticleEmitter {
public:
    void StopParticle();

    ParticlePlayState GetPlayState() const { return playState; }

    /// Within the present loop.
    float PassTime() const { return passTime; }

    /// In no order.
    std::span<const SubParticleData> GetParticles() const { return playingList; }

    MulParticleSetting setting;

    /// Each follows one particle at a time. Empty entries are passed over.
    std::vector<Handle<TrailRenderer>> trailRendererArray;

protected:
    ~MulParticleEmitter() = default;

    /// Finds the object's mesh filter and mesh renderer.
    void Attach(GameObject& object);

    /// Builds the emitter from the settings. A mesh that cannot serve is logged, and leaves it unbuilt.
    void InitData(const Handle<Mesh>& mesh, const std::string& abName, const std::string& assetName);

    /// Starts over. The emitter must be built.
    void Play();

    /// One frame. An emitter that nobody sees keeps its time, and leaves its particles where they are.
    void UpdateEmitter(bool forceInvisiblesUpdate);

    /// Stops, but leaves the renderer to whoever uses it next.
    void Suspend();

    /// Undoes InitData.
    void Dismantle();

    virtual void SetTrailEnabled(int trailId, bool isEnabled) = 0;

    ParticlePlayState playState = ParticlePlayState::Stop;
    std::unique_ptr<MulParticleRenderMesh> renderMesh;
    Handle<MeshRenderer> meshRenderer;

private:
    void UpdateTime(float deltaTime);
    EmitterFrame UpdateCalcData(float deltaTime) const;
    void UpdateMesh(const EmitterFrame& frame);
    void EmitByDistance(const EmitterFrame& frame);
    void EmitByTime(const EmitterFrame& frame);
    void EmitBursts(const EmitterFrame& frame);
    void UpdateParticles(const EmitterFrame& frame);

    /// False when the slots ran out.
    bool PopSubParticles(int count, const EmitterFrame& frame);
    int PopTrailID(Vector3 worldPosition);
    void MoveTrail(int trailId, Vector3 worldPosition) const;
    void RecycleSubData();

    Handle<Transform> emitterTransform;
    Handle<MeshFilter> meshFilter;
    float passTime = 0;
    float lastEmitTime = 0;
    float delayTime = 0;
    Vector3 lastEmitPos;
    float moveDistance = 0;
    int lastUpdateFrame = -1;

    std::vector<SubParticleData> playingList;

    /// The slots of the dead, which are used again before any new one.
    std::vector<int> stopPool;
    std::vector<int> stopTrailPool;
    std::vector<BurstEmitData> burstEmitDatas;
};

}  // namespace Lightfoot
