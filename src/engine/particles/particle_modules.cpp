/*
 * Lists the particle settings for a FieldArchive, pairing a string key with a reference to the
 * member it stands for. The overload for ParticleSettings, the one that the header declares, hands
 * over whole modules, and the structs nested in these have overloads of their own here. The
 * references are not const, so an archive can fill members in as well as look at them. No value is
 * checked or clamped on the way. Settings that the header groups as inert are not listed.
 */
#include "engine/particles/particle_modules.h"

#include "engine/graphics/resources/mesh.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/transform.h"

namespace Vellum {

// All three curves go to the archive, even for a setting that uses x or z alone, so that turning
// separate axes off and on again loses nothing.
void Fields(FieldArchive& archive, AxisCurves& axes) {
    archive.Value("x", axes.x);
    archive.Value("y", axes.y);
    archive.Value("z", axes.z);
}

// The keys are spelled like the members but are strings of their own: renaming a member does not
// change its key, and the compiler does not check that the two agree.
void Fields(FieldArchive& archive, MainModule& module) {
    archive.Value("duration", module.duration);
    archive.Value("loop", module.loop);
    archive.Value("prewarm", module.prewarm);
    archive.Value("playOnAwake", module.playOnAwake);
    archive.Value("startDelay", module.startDelay);
    archive.Value("startLifetime", module.startLifetime);
    archive.Value("startSpeed", module.startSpeed);
    archive.Value("startSize3D", module.startSize3D);
    archive.Value("startSize", module.startSize);
    archive.Value("startRotation3D", module.startRotation3D);
    archive.Value("startRotation", module.startRotation);
    archive.Value("flipRotation", module.flipRotation);
    archive.Value("startColor", module.startColor);
    archive.Value("gravityModifier", module.gravityModifier);
    archive.Value("simulationSpace", module.simulationSpace);
    archive.Value("customSimulationSpace", module.customSimulationSpace);
    archive.Value("simulationSpeed", module.simulationSpeed);
    archive.Value("useUnscaledTime", module.useUnscaledTime);
    archive.Value("scalingMode", module.scalingMode);
    archive.Value("maxParticles", module.maxParticles);
    archive.Value("emitterVelocityMode", module.emitterVelocityMode);
    archive.Value("emitterVelocity", module.emitterVelocity);
    archive.Value("stopAction", module.stopAction);
    archive.Value("ringBufferMode", module.ringBufferMode);
    archive.Value("ringBufferLoopRange", module.ringBufferLoopRange);
    archive.Value("cullingMode", module.cullingMode);
    archive.Value("useAutoRandomSeed", module.useAutoRandomSeed);
    archive.Value("randomSeed", module.randomSeed);
}

// A cycleCount of 0 has a meaning of its own, repeating until the duration is over, so it must not
// be taken for a missing value.
void Fields(FieldArchive& archive, Burst& burst) {
    archive.Value("time", burst.time);
    archive.Value("count", burst.count);
    archive.Value("cycleCount", burst.cycleCount);
    archive.Value("repeatInterval", burst.repeatInterval);
    archive.Value("probability", burst.probability);
}

void Fields(FieldArchive& archive, EmissionModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("rateOverTime", module.rateOverTime);
    archive.Value("rateOverDistance", module.rateOverDistance);
    archive.Value("bursts", module.bursts);
}

// Shared by the radius, arc and mesh sweeps of ShapeModule. A spread of 0.25, for instance, keeps
// to quarters of the swept range, while 0 sets no such steps.
void Fields(FieldArchive& archive, ShapeSweep& sweep) {
    archive.Value("mode", sweep.mode);
    archive.Value("spread", sweep.spread);
    archive.Value("speed", sweep.speed);
}

// Settings for all shapes are listed whatever shapeType is, so a value for one shape outlives a
// change to another. The six texture settings at the end of the struct are left out.
void Fields(FieldArchive& archive, ShapeModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("shapeType", module.shapeType);
    archive.Value("position", module.position);
    archive.Value("rotation", module.rotation);
    archive.Value("scale", module.scale);
    archive.Value("radius", module.radius);
    archive.Value("radiusThickness", module.radiusThickness);
    archive.Value("radiusSweep", module.radiusSweep);
    archive.Value("arc", module.arc);
    archive.Value("arcSweep", module.arcSweep);
    archive.Value("angle", module.angle);
    archive.Value("length", module.length);
    archive.Value("donutRadius", module.donutRadius);
    archive.Value("boxThickness", module.boxThickness);
    archive.Value("randomDirectionAmount", module.randomDirectionAmount);
    archive.Value("sphericalDirectionAmount", module.sphericalDirectionAmount);
    archive.Value("randomPositionAmount", module.randomPositionAmount);
    archive.Value("alignToDirection", module.alignToDirection);
    archive.Value("mesh", module.mesh);
    archive.Value("meshShapeType", module.meshShapeType);
    archive.Value("meshSweep", module.meshSweep);
    archive.Value("useMeshColors", module.useMeshColors);
    archive.Value("useMeshMaterialIndex", module.useMeshMaterialIndex);
    archive.Value("meshMaterialIndex", module.meshMaterialIndex);
    archive.Value("normalOffset", module.normalOffset);
}

void Fields(FieldArchive& archive, VelocityOverLifetimeModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("space", module.space);
    archive.Value("linear", module.linear);
    // The orbital curves are archived in radians a second, as they are held; GetOrbitVelocity
    // turns them into degrees only when it builds its rotation.
    archive.Value("orbital", module.orbital);
    archive.Value("orbitalOffset", module.orbitalOffset);
    archive.Value("radial", module.radial);
    archive.Value("speedModifier", module.speedModifier);
}

void Fields(FieldArchive& archive, LimitVelocityOverLifetimeModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("limit", module.limit);
    archive.Value("separateAxes", module.separateAxes);
    archive.Value("axisLimits", module.axisLimits);
    archive.Value("space", module.space);
    archive.Value("dampen", module.dampen);
    archive.Value("drag", module.drag);
    archive.Value("multiplyDragByParticleSize", module.multiplyDragByParticleSize);
    archive.Value("multiplyDragByParticleVelocity", module.multiplyDragByParticleVelocity);
}

void Fields(FieldArchive& archive, InheritVelocityModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("mode", module.mode);
    archive.Value("curve", module.curve);
}

void Fields(FieldArchive& archive, LifetimeByEmitterSpeedModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("curve", module.curve);
    archive.Value("range", module.range);
}

void Fields(FieldArchive& archive, ForceOverLifetimeModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("force", module.force);
    archive.Value("space", module.space);
    archive.Value("randomized", module.randomized);
}

void Fields(FieldArchive& archive, ColorOverLifetimeModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("color", module.color);
}

// Serves four settings: size and rotation, each over lifetime and by speed. The range is archived
// for rotationOverLifetime too, although ParticleMotion looks only at the share of life there.
void Fields(FieldArchive& archive, AxisModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("separateAxes", module.separateAxes);
    archive.Value("axes", module.axes);
    archive.Value("range", module.range);
}

// Collide reads planes for the Planes type and collidesWith for the World type, but both are
// archived, so the type can be switched back and forth. The ten settings under the inert heading
// are left out.
void Fields(FieldArchive& archive, CollisionModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("type", module.type);
    archive.Value("planes", module.planes);
    archive.Value("collidesWith", module.collidesWith);
    archive.Value("dampen", module.dampen);
    archive.Value("bounce", module.bounce);
    archive.Value("lifetimeLoss", module.lifetimeLoss);
    archive.Value("minKillSpeed", module.minKillSpeed);
    archive.Value("maxKillSpeed", module.maxKillSpeed);
    archive.Value("radiusScale", module.radiusScale);
}

void Fields(FieldArchive& archive, SubEmitter& item) {
    archive.Value("system", item.system);
    archive.Value("type", item.type);
    // These are flags that add up: colour and size together are 1 + 2 = 3.
    archive.Value("properties", item.properties);
    archive.Value("probability", item.probability);
}

void Fields(FieldArchive& archive, SubEmittersModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("items", module.items);
}

void Fields(FieldArchive& archive, TextureSheetAnimationModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("mode", module.mode);
    archive.Value("numTilesX", module.numTilesX);
    archive.Value("numTilesY", module.numTilesY);
    archive.Value("animation", module.animation);
    archive.Value("rowMode", module.rowMode);
    archive.Value("rowIndex", module.rowIndex);
    archive.Value("timeMode", module.timeMode);
    archive.Value("frameOverTime", module.frameOverTime);
    archive.Value("startFrame", module.startFrame);
    archive.Value("cycleCount", module.cycleCount);
    archive.Value("speedRange", module.speedRange);
    archive.Value("fps", module.fps);
    // Only bit 0 counts for IsAnimated: 0xff and 0x01 let the sheet animate, while 0xfe shows the
    // whole texture even with the module enabled.
    archive.Value("uvChannelMask", module.uvChannelMask);
}

// The four curves and the gradient are listed in every mode, so changing the mode keeps both, and
// all four curves go along when vectorComponentCount is smaller.
void Fields(FieldArchive& archive, CustomDataStream& stream) {
    archive.Value("mode", stream.mode);
    archive.Value("vectorComponentCount", stream.vectorComponentCount);
    archive.Value("vector", stream.vector);
    archive.Value("color", stream.color);
}

void Fields(FieldArchive& archive, CustomDataModule& module) {
    archive.Value("enabled", module.enabled);
    archive.Value("streams", module.streams);
}

// A module added to the struct must be added here by hand: nothing ties the two lists together,
// and one that is forgotten compiles and is just not archived. externalForces is the one module
// without a key.
void Fields(FieldArchive& archive, ParticleSettings& settings) {
    archive.Value("main", settings.main);
    archive.Value("emission", settings.emission);
    archive.Value("shape", settings.shape);
    archive.Value("velocityOverLifetime", settings.velocityOverLifetime);
    archive.Value("limitVelocityOverLifetime", settings.limitVelocityOverLifetime);
    archive.Value("inheritVelocity", settings.inheritVelocity);
    archive.Value("lifetimeByEmitterSpeed", settings.lifetimeByEmitterSpeed);
    archive.Value("forceOverLifetime", settings.forceOverLifetime);
    archive.Value("colorOverLifetime", settings.colorOverLifetime);
    // This and the next three settings have the same type, so only the key tells them apart;
    // crossing two of them would compile and swap size with rotation, or age with speed.
    archive.Value("sizeOverLifetime", settings.sizeOverLifetime);
    archive.Value("sizeBySpeed", settings.sizeBySpeed);
    archive.Value("rotationOverLifetime", settings.rotationOverLifetime);
    archive.Value("rotationBySpeed", settings.rotationBySpeed);
    archive.Value("collision", settings.collision);
    archive.Value("subEmitters", settings.subEmitters);
    archive.Value("textureSheetAnimation", settings.textureSheetAnimation);
    archive.Value("customData", settings.customData);
}

}  // namespace Vellum
