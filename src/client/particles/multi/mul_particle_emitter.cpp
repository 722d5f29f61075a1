/*
 * Emits many particles and draws them through one baked mesh. InitData builds that mesh and the
 * pool of free trails and must succeed before Play, which resets the clocks and counters. Each
 * UpdateEmitter call advances the time, gathers the emitter's pose and camera into an
 * EmitterFrame, and lets UpdateMesh give birth to particles, move them and retire the old. A
 * living particle borrows a slot in the mesh and perhaps a trail, and both ids go back to their
 * pools when it ends.
 */
#include "client/particles/multi/mul_particle_emitter.h"

#include "client/particles/particle_renderers.h"
#include "client/render/passes/particle_calc.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/renderers/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

// Far enough back that the first emission is due at once: at time 0 the gap is already 999
// seconds.
constexpr float kLongAgo = -999;

// The scale is used as a divisor when the frame data is built, so no axis may be zero.
Vector3 WithoutZeros(Vector3 scale) {
    const auto mend = [](float factor) {
        constexpr float kInPlaceOfZero = 0.001f;
        return factor == 0 ? kInPlaceOfZero : factor;
    };
    return {mend(scale.x), mend(scale.y), mend(scale.z)};
}

// The stack must not be empty; both callers check that first.
int PopBack(std::vector<int>& stack) {
    const int top = stack.back();
    stack.pop_back();
    return top;
}

}  // namespace

int BurstEmitData::EmitCount(float deltaTime) {
    if (delayTime > 0) {
        delayTime -= deltaTime;
        // Time beyond the delay is kept: a delay of 0.1 and a frame of 0.25 leave 0.15 on the
        // clock. The burst itself comes in a later call.
        passTime = std::max(-delayTime, 0.0f);
        return 0;
    }
    // A looping burst ignores the number of cycles.
    if (!burstData.isLoop && emitCount >= burstData.cyclesCount) {
        return 0;
    }
    passTime += deltaTime;
    if (burstData.interval > passTime - lastEmitTime.value_or(kLongAgo)) {
        return 0;
    }
    // One call gives at most one burst: with an interval of 0.5, a frame of 2 seconds still yields
    // one.
    lastEmitTime = passTime;
    ++emitCount;
    return burstData.emitCount;
}

void MulParticleEmitter::Attach(GameObject& object) {
    emitterTransform = object.GetTransform();
    meshFilter = object.GetComponent<MeshFilter>();
    meshRenderer = object.GetComponent<MeshRenderer>();
    PrepareParticleRenderer(meshRenderer);
}

void MulParticleEmitter::InitData(const Handle<Mesh>& mesh, const std::string& abName, const std::string& assetName) {
    // An unfit mesh changes nothing, so an earlier render mesh stays in use.
    if (!MulParticleMeshData::CheckParticleMeshVaild(mesh)) {
        return;
    }
    setting.mulParticleShape.Init();
    renderMesh = std::make_unique<MulParticleRenderMesh>(MulParticleMeshDataPool::GetMeshData(mesh, abName, assetName),
                                                         setting.runTimeBounds, setting.MaxParticleCount());
    stopTrailPool.clear();
    for (int trailId = 0; trailId < CountOf(trailRendererArray); ++trailId) {
        // Trail ids are indices into the array. Empty places are left out of the pool, and the
        // rest stay off until a particle takes them.
        if (trailRendererArray[trailId]) {
            stopTrailPool.push_back(trailId);
            SetTrailEnabled(trailId, false);
        }
    }
}

void MulParticleEmitter::Play() {
    if (!emitterTransform) {
        return;
    }
    playState = setting.startDelay > 0 ? ParticlePlayState::Waiting : ParticlePlayState::Playing;
    SetParticleRendererHidden(meshRenderer, playState == ParticlePlayState::Waiting);
    if (meshFilter) {
        // With a mesh filter, the render mesh must exist by now.
        meshFilter->SetSharedMesh(renderMesh->GetBakeMesh());
    }
    passTime = 0;
    lastEmitTime = kLongAgo;
    delayTime = setting.startDelay;
    // Distance is measured from here, so moving the emitter between two plays emits nothing.
    lastEmitPos = emitterTransform->GetPosition();
    moveDistance = 0;
    RecycleSubData();
    // Building the bursts anew restarts their delays and cycle counts.
    burstEmitDatas.clear();
    if (setting.mulBursts.enable) {
        for (const BurstData& burst : setting.mulBursts.burstDatas) {
            burstEmitDatas.emplace_back(burst);
        }
    }
}

void MulParticleEmitter::StopParticle() {
    RecycleSubData();
    playState = ParticlePlayState::Stop;
    SetParticleRendererHidden(meshRenderer, true);
}

void MulParticleEmitter::Suspend() {
    playState = ParticlePlayState::Stop;
    // Unlike StopParticle, this leaves the renderer shown, while the particles themselves are
    // hidden one by one.
    SetParticleRendererHidden(meshRenderer, false);
    RecycleSubData();
}

void MulParticleEmitter::Dismantle() {
    // Has to come before the render mesh is released, because hiding the living particles writes
    // to it.
    RecycleSubData();
    playState = ParticlePlayState::Stop;
    renderMesh.reset();
    if (meshFilter) {
        meshFilter->SetSharedMesh(nullptr);
    }
    RendererVisibles::UnRegister(meshRenderer);
}

void MulParticleEmitter::UpdateEmitter(bool forceInvisiblesUpdate) {
    // A second call within one frame gets a time step of zero, so no time is counted twice.
    const bool isSameFrame = std::exchange(lastUpdateFrame, Time::GetFrameCount()) == Time::GetFrameCount();
    const float deltaTime = isSameFrame ? 0 : Time::GetDeltaTime();
    if (playState == ParticlePlayState::Waiting) {
        delayTime -= deltaTime;
        // The call goes on below, so the first particles can appear in the very frame in which the
        // delay runs out.
        if (delayTime <= 0) {
            playState = ParticlePlayState::Playing;
            SetParticleRendererHidden(meshRenderer, false);
        }
    }
    if (playState != ParticlePlayState::Playing || !renderMesh) {
        return;
    }
    UpdateTime(deltaTime);
    // While the renderer is not shown, the emitter's clock runs on, but nothing is born and the
    // living particles do not age.
    if (IsParticleRendererShown(meshRenderer, forceInvisiblesUpdate)) {
        UpdateMesh(UpdateCalcData(deltaTime));
    }
}

void MulParticleEmitter::UpdateTime(float deltaTime) {
    passTime += deltaTime;
    if (setting.isLoop && passTime >= setting.duration) {
        passTime = WrapParticleTime(passTime, setting.duration);
        // Moves the last emission back with the clock, so the gap between them survives the wrap.
        // With duration 5, a time of 5.1 becomes 0.1 and an emission at 4.9 becomes -0.1, still
        // 0.2 apart.
        lastEmitTime -= setting.duration;
    }
}

EmitterFrame MulParticleEmitter::UpdateCalcData(float deltaTime) const {
    const bool isInInterface = emitterTransform->GetOwner().GetLayer() == GameLayers::UIEffect1;
    EmitterFrame frame;
    frame.deltaTime = deltaTime;
    frame.localToWorldMatrix = emitterTransform->GetLocalToWorldMatrix();
    frame.worldPos = frame.localToWorldMatrix.GetPosition();
    frame.worldRotation = emitterTransform->GetRotation();
    frame.worldScale = WithoutZeros(emitterTransform->GetLossyScale());
    // The transpose of a rotation matrix is its inverse.
    frame.inverseRot = Matrix4x4::Rotate(frame.worldRotation).Transposed();
    // The world's up direction as seen from the emitter, with its scale divided out.
    frame.up = frame.inverseRot.MultiplyVector(Vector3::kUp) / frame.worldScale;
    frame.cameraRotation = isInInterface ? ParticleCalc::cameraRotationUI : ParticleCalc::cameraRotation;
    frame.cameraPos = isInInterface ? ParticleCalc::cameraPosUI : ParticleCalc::cameraPos;
    // Particles that are not simulated in world space need the camera in the emitter's space too.
    if (setting.simulationSpace != SimulationSpace::World) {
        frame.cameraRotation = frame.inverseRot * frame.cameraRotation;
        frame.cameraPos = emitterTransform->InverseTransformPoint(frame.cameraPos);
    }
    return frame;
}

void MulParticleEmitter::UpdateMesh(const EmitterFrame& frame) {
    const bool canEmit = setting.isLoop || passTime < setting.duration;
    // Distance takes the place of time as the trigger, while bursts are added to either.
    if (setting.enableRateOverDistance) {
        EmitByDistance(frame);
    } else if (canEmit) {
        EmitByTime(frame);
    }
    if (canEmit) {
        EmitBursts(frame);
    }
    if (!playingList.empty()) {
        renderMesh->UpdateMeshData();
    }
    UpdateParticles(frame);
    // Past its duration, the emitter waits for the last particle to die before it stops.
    if (playingList.empty() && !setting.isLoop && passTime > setting.duration) {
        StopParticle();
    }
}

void MulParticleEmitter::EmitByDistance(const EmitterFrame& frame) {
    moveDistance += Vector3::Distance(std::exchange(lastEmitPos, frame.worldPos), frame.worldPos);
    if (setting.rateOverDistance > 0) {
        // The rate is the distance between two births. At 0.5, a path of 1.3 gives 2 particles and
        // carries 0.3 over to the next call.
        const float count = std::trunc(moveDistance / setting.rateOverDistance);
        moveDistance -= count * setting.rateOverDistance;
        PopSubParticles(ToInt(count), frame);
    }
}

void MulParticleEmitter::EmitByTime(const EmitterFrame& frame) {
    // The first test also guards the division. A rate of 10 asks for a gap of 0.1 seconds, and one
    // call emits at most one particle.
    if (setting.rateOverTime > 0 && passTime - lastEmitTime >= 1 / setting.rateOverTime) {
        lastEmitTime = passTime;
        PopSubParticles(1, frame);
    }
}

void MulParticleEmitter::EmitBursts(const EmitterFrame& frame) {
    for (BurstEmitData& burst : burstEmitDatas) {
        // Once the mesh is full, the remaining bursts are not asked, so their clocks stand still
        // for this call.
        if (!PopSubParticles(burst.EmitCount(frame.deltaTime), frame)) {
            return;
        }
    }
}

void MulParticleEmitter::UpdateParticles(const EmitterFrame& frame) {
    // Runs backwards because a dead particle's place is filled with the last one, which has then
    // already been updated in this pass.
    for (size_t index = playingList.size(); index-- > 0;) {
        SubParticleData& particle = playingList[index];
        particle.passTime += frame.deltaTime;
        if (particle.passTime < setting.startLife.maxLife) {
            ParticleCalcUtil::Simulate(setting, frame, particle, *renderMesh);
            if (particle.trailID >= 0) {
                MoveTrail(particle.trailID, frame.localToWorldMatrix.MultiplyPoint3x4(particle.pos));
            }
            continue;
        }
        // Both ids must be handed back before the entry is overwritten below, since the reference
        // points into the list.
        stopPool.push_back(particle.particleID);
        renderMesh->SetSubParticleHide(particle.particleID);
        // The trail stays on, so that it fades where it is.
        if (particle.trailID >= 0) {
            stopTrailPool.push_back(particle.trailID);
        }
        particle = playingList.back();
        playingList.pop_back();
    }
}

bool MulParticleEmitter::PopSubParticles(int count, const EmitterFrame& frame) {
    for (int born = 0; born < count; ++born) {
        if (CountOf(playingList) >= renderMesh->GetMaxParticleCount()) {
            return false;
        }
        SubParticleData particle = ParticleCalcUtil::SetStartData(setting, frame);
        // With no freed slots, the living particles hold exactly the ids from 0 to size - 1, so
        // the size is the next new id. If 1 dies among 0, 1 and 2, the next birth takes 1 and the
        // one after it 3.
        particle.particleID = stopPool.empty() ? CountOf(playingList) : PopBack(stopPool);
        particle.trailID = PopTrailID(frame.localToWorldMatrix.MultiplyPoint3x4(particle.pos));
        playingList.push_back(particle);
    }
    return true;
}

int MulParticleEmitter::PopTrailID(Vector3 worldPosition) {
    if (stopTrailPool.empty()) {
        return -1;
    }
    const int trailId = PopBack(stopTrailPool);
    // The trail is moved before it is turned on and cleared, so it draws no streak from where its
    // last particle ended.
    MoveTrail(trailId, worldPosition);
    SetTrailEnabled(trailId, true);
    if (const Handle<TrailRenderer>& trail = trailRendererArray[trailId]) {
        trail->Clear();
    }
    return trailId;
}

void MulParticleEmitter::MoveTrail(int trailId, Vector3 worldPosition) const {
    if (const Handle<TrailRenderer>& trail = trailRendererArray[trailId]) {
        trail->GetTransform()->SetPosition(worldPosition);
    }
}

void MulParticleEmitter::RecycleSubData() {
    // With no living particles the render mesh is not touched, so this can run before InitData or
    // after Dismantle.
    if (!playingList.empty()) {
        renderMesh->UpdateMeshData();
    }
    for (const SubParticleData& particle : playingList) {
        renderMesh->SetSubParticleHide(particle.particleID);
        if (particle.trailID >= 0) {
            stopTrailPool.push_back(particle.trailID);
            // Here the trail goes out at once, unlike that of a particle that reaches the end of
            // its life.
            SetTrailEnabled(particle.trailID, false);
        }
    }
    // Both lists are emptied together, so slot ids start again from 0.
    playingList.clear();
    stopPool.clear();
}

}  // namespace Lightfoot
