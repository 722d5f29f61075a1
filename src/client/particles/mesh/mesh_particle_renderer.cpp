/*
 * Runs the mesh particle as a component of an engine object. The modules are stored as flat lists
 * of numbered values, which SetSerializedData spreads over the module fields; Awake does this when
 * asset bundles are in use, ahead of the first play in OnEnable. Update passes on the frame time,
 * and the resulting material values go to MaterialPropertyBlocks under the object's renderer,
 * which OnDestroy unregisters. The other two components hold just a clock and a time.
 */
#include "client/particles/mesh/mesh_particle_renderer.h"

#include "client/assets/renderers/material_property_blocks.h"
#include "client/particles/particle_renderers.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

/// The three curves of an axis set follow each other.
enum ValueId {
    // These numbers are matched with the ids stored beside the authored values, so changing one
    // cuts off the data saved under it.
    kGradient = 1,
    kMoveType = 101,
    kMoveAxesPow = 102,
    kMoveDistance = 103,
    kMoveSquareDistance = 104,
    kSquareMoveDir = 105,
    // Takes up 106, 107 and 108 for X, Y and Z, which is why the next id is 109. The rotation and
    // scale curves are spaced in the same way.
    kMoveCurves = 106,
    kCurveDisScale = 109,
    kRotationType = 201,
    kAxesVelocityPow = 202,
    kAxesVelocity = 203,
    kRotationCurves = 204,
    kRotationCurveScale = 207,
    kScaleType = 301,
    kEnableFollowCurveX = 305,
    kScaleCurves = 306,
    kScaleCurveScale = 309,
    kScaleAxesOffset = 310,
    kFrameCount = 401,
    kCycles = 402,
    kTiles = 403,
    kLifeCurve = 404,
    kUVZCurve = 501,
    kUVWCurve = 502,
};

// The general case, which also turns a stored integer into an enum. The plain overloads below win
// where their types match exactly.
template <class Stored, class Field>
void Assign(const Stored& value, Field& field) {
    field = static_cast<Field>(value);
}

// A stored 1 means true and any other number false, whereas the cast above would turn 2 into true.
void Assign(int value, bool& field) {
    field = value == 1;
}

void Assign(const Vector4& value, Vector3& field) {
    field = value.XYZ();
}

void Assign(const Vector4& value, Vector2& field) {
    field = value.XY();
}

// The third number has no place in the field and is dropped.
void Assign(const std::array<int, 3>& value, Vector2Int& field) {
    field = {value[0], value[1]};
}

template <class Stored, class Field>
void Take(const std::vector<ParticleValue<Stored>>& values, int id, Field& field) {
    // The search does not stop at a match, so of two entries with one id the later wins. Without a
    // match the field keeps what it had.
    for (const ParticleValue<Stored>& entry : values) {
        if (entry.id == id) {
            Assign(entry.value, field);
        }
    }
}

}  // namespace

template <class T>
void Fields(FieldArchive& archive, ParticleValue<T>& entry) {
    archive.Value("id", entry.id);
    archive.Value("value", entry.value);
}

void MeshParticleRenderer::SetSerializedData() {
    using Flag = GPUParticlePropertyID;
    // The switches come from the bits of one number: 10, which is 2 + 8, turns on movement and
    // scale. The values of a module that is switched off are still read below.
    vertColor.enable = HasAny(enableParticleFunc, Flag::ENABLE_COLOR_GRADIENT);
    moveParticles.enable = HasAny(enableParticleFunc, Flag::ENABLE_MOVE);
    rotationParticles.enable = HasAny(enableParticleFunc, Flag::ENABLE_ROTATION);
    scaleParticles.enable = HasAny(enableParticleFunc, Flag::ENABLE_SCALE);
    uvAnimation.enable = HasAny(enableParticleFunc, Flag::ENABLE_UVANIMATION);
    uv0ZWAnimation.enable = HasAny(enableParticleFunc, Flag::ENABLE_UV0_ZW);
    Take(gradientValueArray, kGradient, vertColor.gradient);
    ReadMove();
    ReadRotation();
    ReadScale();
    ReadTextureModules();
}

void MeshParticleRenderer::ReadMove() {
    Take(intValueArray, kMoveType, moveParticles.type);
    Take(intValueArray, kSquareMoveDir, moveParticles.squareMoveDir);
    // Vectors are stored with four components, and the type of the field picks the Assign overload
    // that shortens them to three or two.
    Take(vector4ValueArray, kMoveAxesPow, moveParticles.moveAxesPow);
    Take(vector4ValueArray, kMoveDistance, moveParticles.moveDistance);
    Take(vector4ValueArray, kMoveSquareDistance, moveParticles.moveSquareDistance);
    Take(vector4ValueArray, kCurveDisScale, moveParticles.curveDisScale);
    ReadCurves(kMoveCurves, moveParticles);
}

void MeshParticleRenderer::ReadRotation() {
    Take(intValueArray, kRotationType, rotationParticles.type);
    Take(vector4ValueArray, kAxesVelocityPow, rotationParticles.axesVelocityPow);
    Take(vector4ValueArray, kAxesVelocity, rotationParticles.axesVelocity);
    Take(vector4ValueArray, kRotationCurveScale, rotationParticles.curveScale);
    ReadCurves(kRotationCurves, rotationParticles);
}

void MeshParticleRenderer::ReadScale() {
    Take(intValueArray, kScaleType, scaleParticles.type);
    Take(intValueArray, kEnableFollowCurveX, scaleParticles.enableFollowCurveX);
    Take(vector4ValueArray, kScaleCurveScale, scaleParticles.curveScale);
    Take(vector4ValueArray, kScaleAxesOffset, scaleParticles.scaleAxesOffset);
    ReadCurves(kScaleCurves, scaleParticles);
}

void MeshParticleRenderer::ReadTextureModules() {
    Take(intValueArray, kFrameCount, uvAnimation.count);
    Take(floatValueArray, kCycles, uvAnimation.cycles);
    Take(vertor3IntValueArray, kTiles, uvAnimation.tiles);
    Take(animCurveValueArray, kLifeCurve, uvAnimation.lifeCurve);
    Take(animCurveValueArray, kUVZCurve, uv0ZWAnimation.uvZCurve);
    Take(animCurveValueArray, kUVWCurve, uv0ZWAnimation.uvWCurve);
}

void MeshParticleRenderer::ReadCurves(int firstId, MeshParticleModules::AxisCurveSet& curves) const {
    // For the rotation, firstId is 204, so X, Y and Z come from 204, 205 and 206.
    Take(animCurveValueArray, firstId, curves.curveX);
    Take(animCurveValueArray, firstId + 1, curves.curveY);
    Take(animCurveValueArray, firstId + 2, curves.curveZ);
}

void MeshParticleRenderer::StopParticle() {
    // UpdateParticle returns early in this state, so the mesh stays hidden until the particle is
    // played again or its state is changed.
    playState = ParticlePlayState::Stop;
    passTime = 0;
    SetParticleRendererHidden(GetMeshRenderer(), true);
}

void MeshParticleRenderer::Awake() {
    // Otherwise the modules keep what they hold until someone calls SetSerializedData.
    if (SystemInfos::GetIsAssetBundle()) {
        SetSerializedData();
    }
}

void MeshParticleRenderer::OnEnable() {
    // Once a renderer is found, later enables skip the search and just restart the particle. As
    // long as none is found, each enable looks again.
    if (!GetMeshRenderer()) {
        Attach(GetTransform(), GetGameObject()->GetComponent<MeshRenderer>());
    }
    PlayParticle();
}

void MeshParticleRenderer::Update() {
    UpdateParticle(Time::GetDeltaTime());
}

void MeshParticleRenderer::OnDestroy() {
    // This waits for destruction, not disabling, because OnEnable does not attach a renderer it
    // already has, so nothing would prepare it again.
    RendererVisibles::UnRegister(GetMeshRenderer());
    MaterialPropertyBlocks::UnRegister(GetMeshRenderer());
}

void MeshParticleRenderer::Fields(FieldArchive& archive) {
    // The main fields are stored directly. The modules are stored only as the lists below, so they
    // have to be rebuilt from these after loading.
    MainFields(archive);
    archive.Value("enableParticleFunc", enableParticleFunc);
    archive.Value("intValueArray", intValueArray);
    archive.Value("floatValueArray", floatValueArray);
    archive.Value("vector4ValueArray", vector4ValueArray);
    archive.Value("vertor3IntValueArray", vertor3IntValueArray);
    archive.Value("animCurveValueArray", animCurveValueArray);
    archive.Value("gradientValueArray", gradientValueArray);
}

void MeshParticleRenderer::SendVector(PropertyId id, const Vector4& value, bool isShared) {
    // The flag is false for a billboard, whose values carry the id of its own renderer.
    MaterialPropertyBlocks::SetPropertyBlockVector(GetMeshRenderer(), id, value, isShared);
}

void MeshParticleRenderer::SendColor(PropertyId id, const Color& value, bool isShared) {
    MaterialPropertyBlocks::SetPropertyBlockColor(GetMeshRenderer(), id, value, isShared);
}

void GPUParticle::PlayParticle() {
    delayPassTime = 0;
    passTime = 0;
    playState = ParticlePlayState::Playing;
}

void GPUParticle::StopParticle() {
    playState = ParticlePlayState::Stop;
    passTime = 0;
}

// The state and the time passed belong to a single run and are not stored.
void GPUParticle::Fields(FieldArchive& archive) {
    archive.Value("isLoop", isLoop);
    archive.Value("duration", duration);
    archive.Value("startTime", startTime);
    archive.Value("startDelay", startDelay);
}

void TimelineEffectPlayer::Fields(FieldArchive& archive) {
    archive.Value("time", time);
}

}  // namespace Lightfoot
