/*
 * Lists, for each module of a particle system, the keys of its struct and the setting that each
 * one writes. ListKeys picks the list by struct type and returns the module's enabled flag, or
 * null where there is none. The lists only bind references into the ParticleSystemTarget; nothing
 * is written until KeyList::Apply runs the setters, so the target must outlive the list and stay
 * in place. A list has to start out empty, because a key's id is its place in it.
 */
#include "client/particles/system/particle_system_keys.h"

#include "client/rgui/core/nodes/rgui_node.h"

// The order of each list is part of the file format. Several keys may stand for one setting.

namespace Lightfoot {
namespace {

using NumberPool = KeyList::NumberPool;
using Spelling = KeyList::Spelling;

// Both link keys show this as their present value, whatever the module holds, because a Transform
// is not turned back into a link id here.
constexpr double kNoLink = -1;

/// Files hold a seed as a signed number, this much lower.
constexpr uint32_t kSeedOffset = INT32_MAX;

// Gives null both when there is no node to search from and when the node has no such link, so
// callers that treat the two differently must test the node themselves.
Handle<Transform> FindLinked(const RGUINode* node, double linkId) {
    const RGUINode* linked = node ? node->GetLinkEntityNode(ToInt(linkId)) : nullptr;
    return linked ? linked->transform : nullptr;
}

// A link that cannot be found leaves the space as it was. Without a node no link can be found at
// all, and then the space is cleared. The id lies in the short pool, unlike that of a collision
// plane.
void AddCustomSpace(KeyList& keys, MainModule& module, const RGUINode* node) {
    const auto set = [&module, node](double linkId) {
        if (const Handle<Transform> space = FindLinked(node, linkId); space || !node) {
            module.customSimulationSpace = space;
        }
    };
    keys.Add("customSimulationSpace", {NumberPool::Short, kNoLink, set, Spelling::Link});
}

// Having a stored seed also turns the automatic seed off, so a struct without this key leaves both
// settings alone. The sums are unsigned and wrap: a stored 0 gives the seed 2147483647, and a
// stored -2147483647 gives 0. The present value goes the other way, so that seed 0 is shown as
// -2147483647.
void AddRandomSeed(KeyList& keys, MainModule& module) {
    const auto set = [&module](double stored) {
        module.useAutoRandomSeed = false;
        module.randomSeed = static_cast<uint32_t>(ToInt(stored)) + kSeedOffset;
    };
    keys.Add("randomSeed",
             {NumberPool::Int, static_cast<double>(static_cast<int32_t>(module.randomSeed - kSeedOffset)), set});
}

// Here the key's own index is the link id and no pool is read. Each such key appends a plane, so a
// module with three planes has three of these keys. Links that are not found are skipped, which
// can leave fewer planes than keys. The vector is not cleared first, so applying a struct twice
// adds its planes twice.
void AddPlane(KeyList& keys, CollisionModule& module, const RGUINode* node) {
    const auto add = [&module, node](double linkId) {
        if (const Handle<Transform> plane = FindLinked(node, linkId)) {
            module.planes.push_back(plane);
        }
    };
    keys.Add("planeIndex", {NumberPool::None, kNoLink, add, Spelling::Link});
}

// Each line adds one key, so the ids run from 0 for startRotationXMultiplier to 44 for randomSeed.
// Inserting, removing or moving a line changes the meaning of the ids after it in existing files.
// The null at the end says that this module has no enabled flag.
bool* ListModule(KeyList& keys, MainModule& module, const RGUINode* node) {
    // The curve that this multiplier belongs to is startRotationX, which has the much later id 19.
    // That does no harm, since the struct's order counts and not the list's. In the struct the
    // curve has to come before its multiplier, because reading a curve replaces all of it.
    keys.Multiplier("startRotationXMultiplier", module.startRotation.x);
    keys.Value("startRotationY", module.startRotation.y);
    keys.Multiplier("startRotationYMultiplier", module.startRotation.y);
    keys.Value("startRotationZ", module.startRotation.z);
    keys.Multiplier("startRotationZMultiplier", module.startRotation.z);
    keys.Value("flipRotation", module.flipRotation);
    keys.Value("startColor", module.startColor);
    keys.Value("gravityModifier", module.gravityModifier);
    keys.Multiplier("gravityModifierMultiplier", module.gravityModifier);
    keys.Value("simulationSpace", module.simulationSpace);
    AddCustomSpace(keys, module, node);
    keys.Value("simulationSpeed", module.simulationSpeed);
    keys.Value("useUnscaledTime", module.useUnscaledTime);
    keys.Value("scalingMode", module.scalingMode);
    keys.Value("playOnAwake", module.playOnAwake);
    keys.Value("maxParticles", module.maxParticles);
    keys.Value("emitterVelocityMode", module.emitterVelocityMode);
    keys.Value("stopAction", module.stopAction);
    keys.Value("ringBufferMode", module.ringBufferMode);
    keys.Value("startRotationX", module.startRotation.x);
    keys.Value("ringBufferLoopRange", module.ringBufferLoopRange);
    // The short names mean one axis: startRotation and its multiplier share the z curve with
    // startRotationZ, while startSize and its multiplier share the x curve with startSizeX. If a
    // struct holds both names, the later one stands.
    keys.Multiplier("startRotationMultiplier", module.startRotation.z);
    keys.Value("startRotation3D", module.startRotation3D);
    keys.Value("emitterVelocity", module.emitterVelocity);
    keys.Value("duration", module.duration);
    keys.Value("loop", module.loop);
    keys.Value("prewarm", module.prewarm);
    keys.Value("startDelay", module.startDelay);
    keys.Multiplier("startDelayMultiplier", module.startDelay);
    keys.Value("startLifetime", module.startLifetime);
    keys.Multiplier("startLifetimeMultiplier", module.startLifetime);
    keys.Value("startSpeed", module.startSpeed);
    keys.Multiplier("startSpeedMultiplier", module.startSpeed);
    keys.Value("startSize3D", module.startSize3D);
    keys.Value("startSize", module.startSize.x);
    keys.Multiplier("startSizeMultiplier", module.startSize.x);
    keys.Value("startSizeX", module.startSize.x);
    keys.Multiplier("startSizeXMultiplier", module.startSize.x);
    keys.Value("startSizeY", module.startSize.y);
    keys.Multiplier("startSizeYMultiplier", module.startSize.y);
    keys.Value("startSizeZ", module.startSize.z);
    keys.Multiplier("startSizeZMultiplier", module.startSize.z);
    keys.Value("startRotation", module.startRotation.z);
    keys.Value("cullingMode", module.cullingMode);
    AddRandomSeed(keys, module);
    return nullptr;
}

// The burst count goes to the caller's target and not into the module.
bool* ListModule(KeyList& keys, EmissionModule& module, uint8_t& burstCount) {
    keys.Value("rateOverTime", module.rateOverTime);
    keys.Multiplier("rateOverTimeMultiplier", module.rateOverTime);
    keys.Value("rateOverDistance", module.rateOverDistance);
    keys.Multiplier("rateOverDistanceMultiplier", module.rateOverDistance);
    keys.Value("burstCount", burstCount);
    // Each of these keys appends one burst, so the number of bursts follows from the keys whose
    // structs are found. The count above neither limits them nor reserves room: three valid keys
    // give three bursts, even if burstCount says 2.
    keys.Value("burstIndex", module.bursts);
    return &module.enabled;
}

// The flat key names are spread over three sweeps: meshSpawn keys write meshSweep, arc keys write
// arcSweep and radius keys write radiusSweep. The plain arc and radius keys stay with the module
// itself.
bool* ListModule(KeyList& keys, ShapeModule& module) {
    keys.Value("useMeshColors", module.useMeshColors);
    keys.Value("normalOffset", module.normalOffset);
    keys.Value("meshSpawnMode", module.meshSweep.mode);
    keys.Value("meshSpawnSpread", module.meshSweep.spread);
    keys.Value("meshSpawnSpeed", module.meshSweep.speed);
    keys.Multiplier("meshSpawnSpeedMultiplier", module.meshSweep.speed);
    keys.Value("arc", module.arc);
    keys.Value("arcMode", module.arcSweep.mode);
    keys.Value("arcSpread", module.arcSweep.spread);
    keys.Value("meshMaterialIndex", module.meshMaterialIndex);
    keys.Value("arcSpeed", module.arcSweep.speed);
    keys.Value("donutRadius", module.donutRadius);
    keys.Value("position", module.position);
    keys.Value("rotation", module.rotation);
    keys.Value("scale", module.scale);
    keys.Value("textureClipChannel", module.textureClipChannel);
    keys.Value("textureClipThreshold", module.textureClipThreshold);
    keys.Value("textureColorAffectsParticles", module.textureColorAffectsParticles);
    keys.Value("textureAlphaAffectsParticles", module.textureAlphaAffectsParticles);
    keys.Multiplier("arcSpeedMultiplier", module.arcSweep.speed);
    keys.Value("useMeshMaterialIndex", module.useMeshMaterialIndex);
    // Ignored keys still take up an id. Without this line and the next, shapeType would fall from
    // 23 to 21, and every later key would be read as a different setting.
    keys.Ignored("spriteRenderer");
    keys.Ignored("sprite");
    keys.Value("shapeType", module.shapeType);
    keys.Value("randomDirectionAmount", module.randomDirectionAmount);
    keys.Value("sphericalDirectionAmount", module.sphericalDirectionAmount);
    keys.Value("randomPositionAmount", module.randomPositionAmount);
    keys.Value("alignToDirection", module.alignToDirection);
    keys.Value("radius", module.radius);
    keys.Value("radiusMode", module.radiusSweep.mode);
    keys.Value("radiusSpread", module.radiusSweep.spread);
    keys.Value("radiusSpeed", module.radiusSweep.speed);
    keys.Multiplier("radiusSpeedMultiplier", module.radiusSweep.speed);
    keys.Value("radiusThickness", module.radiusThickness);
    keys.Value("angle", module.angle);
    keys.Value("length", module.length);
    keys.Value("boxThickness", module.boxThickness);
    keys.Value("meshShapeType", module.meshShapeType);
    // Runs whenever the key is present, whatever its index, and clears the mesh. A struct without
    // the key leaves the mesh that the module already has.
    keys.Action("mesh", [&module] { module.mesh = nullptr; });
    keys.Ignored("meshRenderer");
    keys.Ignored("skinnedMeshRenderer");
    keys.Value("textureBilinearFiltering", module.textureBilinearFiltering);
    keys.Value("textureUVChannel", module.textureUVChannel);
    return &module.enabled;
}

// The axes run from z to x here, while most other lists go from x to z, so lines copied between
// them must be turned round. The names x, y and z without a prefix stand for the linear velocity.
bool* ListModule(KeyList& keys, VelocityOverLifetimeModule& module) {
    keys.Value("speedModifier", module.speedModifier);
    keys.Multiplier("radialMultiplier", module.radial);
    keys.Value("radial", module.radial);
    keys.Multiplier("orbitalOffsetZMultiplier", module.orbitalOffset.z);
    keys.Multiplier("orbitalOffsetYMultiplier", module.orbitalOffset.y);
    keys.Multiplier("orbitalOffsetXMultiplier", module.orbitalOffset.x);
    keys.Value("orbitalOffsetZ", module.orbitalOffset.z);
    keys.Value("orbitalOffsetY", module.orbitalOffset.y);
    keys.Value("orbitalOffsetX", module.orbitalOffset.x);
    keys.Multiplier("orbitalZMultiplier", module.orbital.z);
    keys.Multiplier("orbitalYMultiplier", module.orbital.y);
    keys.Multiplier("orbitalXMultiplier", module.orbital.x);
    keys.Value("orbitalZ", module.orbital.z);
    keys.Value("orbitalY", module.orbital.y);
    keys.Value("orbitalX", module.orbital.x);
    keys.Multiplier("zMultiplier", module.linear.z);
    keys.Multiplier("yMultiplier", module.linear.y);
    keys.Multiplier("xMultiplier", module.linear.x);
    keys.Value("z", module.linear.z);
    keys.Value("y", module.linear.y);
    keys.Value("x", module.linear.x);
    // Belongs to the curve with id 0, although its own id is 21.
    keys.Multiplier("speedModifierMultiplier", module.speedModifier);
    keys.Value("space", module.space);
    return &module.enabled;
}

// The single limit and the three axis limits are separate settings, and a struct may fill both.
// The key separateAxes only sets its flag and neither copies nor clears a limit.
bool* ListModule(KeyList& keys, LimitVelocityOverLifetimeModule& module) {
    keys.Value("limitX", module.axisLimits.x);
    keys.Multiplier("limitXMultiplier", module.axisLimits.x);
    keys.Value("limitY", module.axisLimits.y);
    keys.Multiplier("limitYMultiplier", module.axisLimits.y);
    keys.Value("limitZ", module.axisLimits.z);
    keys.Multiplier("limitZMultiplier", module.axisLimits.z);
    keys.Value("limit", module.limit);
    keys.Multiplier("limitMultiplier", module.limit);
    keys.Value("dampen", module.dampen);
    keys.Value("separateAxes", module.separateAxes);
    keys.Value("space", module.space);
    keys.Value("drag", module.drag);
    keys.Multiplier("dragMultiplier", module.drag);
    keys.Value("multiplyDragByParticleSize", module.multiplyDragByParticleSize);
    keys.Value("multiplyDragByParticleVelocity", module.multiplyDragByParticleVelocity);
    return &module.enabled;
}

bool* ListModule(KeyList& keys, InheritVelocityModule& module) {
    keys.Value("mode", module.mode);
    keys.Value("curve", module.curve);
    keys.Multiplier("curveMultiplier", module.curve);
    return &module.enabled;
}

bool* ListModule(KeyList& keys, LifetimeByEmitterSpeedModule& module) {
    keys.Value("curve", module.curve);
    keys.Multiplier("curveMultiplier", module.curve);
    keys.Value("range", module.range);
    return &module.enabled;
}

// The three curves come first and their multipliers after them, not in pairs as in the rotation
// lists. The id of yMultiplier is therefore 4 here, but 3 in ListRotation.
bool* ListModule(KeyList& keys, ForceOverLifetimeModule& module) {
    keys.Value("x", module.force.x);
    keys.Value("y", module.force.y);
    keys.Value("z", module.force.z);
    keys.Multiplier("xMultiplier", module.force.x);
    keys.Multiplier("yMultiplier", module.force.y);
    keys.Multiplier("zMultiplier", module.force.z);
    keys.Value("space", module.space);
    keys.Value("randomized", module.randomized);
    return &module.enabled;
}

bool* ListModule(KeyList& keys, ColorOverLifetimeModule& module) {
    keys.Value("color", module.color);
    return &module.enabled;
}

bool* ListModule(KeyList& keys, ExternalForcesModule& module) {
    // The two names are easily confused: multiplier only scales the curve through SetMultiplier,
    // while multiplierCurve replaces the curve as a whole.
    keys.Multiplier("multiplier", module.multiplier);
    keys.Value("multiplierCurve", module.multiplier);
    keys.Value("influenceFilter", module.influenceFilter);
    keys.Value("influenceMask", module.influenceMask);
    keys.Ignored("influenceCount");
    return &module.enabled;
}

// The node is needed only for the planes. Without it no plane link can be found and none is added,
// while the other settings are read as usual.
bool* ListModule(KeyList& keys, CollisionModule& module, const RGUINode* node) {
    keys.Multiplier("lifetimeLossMultiplier", module.lifetimeLoss);
    keys.Value("multiplyColliderForceByParticleSize", module.multiplyColliderForceByParticleSize);
    keys.Value("multiplyColliderForceByParticleSpeed", module.multiplyColliderForceByParticleSpeed);
    keys.Value("multiplyColliderForceByCollisionAngle", module.multiplyColliderForceByCollisionAngle);
    keys.Value("colliderForce", module.colliderForce);
    keys.Value("sendCollisionMessages", module.sendCollisionMessages);
    keys.Value("radiusScale", module.radiusScale);
    keys.Value("voxelSize", module.voxelSize);
    keys.Value("quality", module.quality);
    keys.Value("maxCollisionShapes", module.maxCollisionShapes);
    keys.Value("enableDynamicColliders", module.enableDynamicColliders);
    keys.Value("collidesWith", module.collidesWith);
    keys.Value("maxKillSpeed", module.maxKillSpeed);
    keys.Value("minKillSpeed", module.minKillSpeed);
    keys.Value("lifetimeLoss", module.lifetimeLoss);
    keys.Multiplier("bounceMultiplier", module.bounce);
    keys.Value("bounce", module.bounce);
    keys.Multiplier("dampenMultiplier", module.dampen);
    keys.Value("dampen", module.dampen);
    keys.Value("mode", module.mode);
    keys.Value("type", module.type);
    // The count is not needed, since each planeIndex key adds its own plane, but the line keeps
    // planeIndex at id 22.
    keys.Ignored("planeCount");
    AddPlane(keys, module, node);
    return &module.enabled;
}

bool* ListModule(KeyList& keys, TextureSheetAnimationModule& module) {
    keys.Value("numTilesX", module.numTilesX);
    keys.Value("uvChannelMask", module.uvChannelMask);
    keys.Value("rowIndex", module.rowIndex);
    keys.Value("cycleCount", module.cycleCount);
    keys.Multiplier("startFrameMultiplier", module.startFrame);
    keys.Value("startFrame", module.startFrame);
    keys.Multiplier("frameOverTimeMultiplier", module.frameOverTime);
    keys.Value("frameOverTime", module.frameOverTime);
    keys.Value("rowMode", module.rowMode);
    keys.Value("animation", module.animation);
    keys.Value("numTilesY", module.numTilesY);
    keys.Value("speedRange", module.speedRange);
    keys.Value("fps", module.fps);
    // These two enums lie in the float pool, while Value takes enums from the byte pool by
    // default. With index 3 the mode is floatPool[3], and a 1.0 there becomes the enum value 1.
    // Without the last argument the same index would be looked up among the bytes and give an
    // unrelated value or none.
    keys.Value("timeMode", module.timeMode, NumberPool::Float);
    keys.Value("mode", module.mode, NumberPool::Float);
    return &module.enabled;
}

// Both streams have the same seven keys in the same order, so a key of the second stream has the
// id of its twin plus 7: mode1 is 0 and mode2 is 7, color1 is 6 and color2 is 13. A key added to
// the first stream would shift the whole second one.
bool* ListModule(KeyList& keys, CustomDataModule& module) {
    keys.Value("mode1", module.streams[0].mode);
    // The component count is stored as a byte, so the pool is named here and not taken from the
    // setting's type.
    keys.Stored("vecComponentCount1", module.streams[0].vectorComponentCount, NumberPool::Byte);
    keys.Value("x1", module.streams[0].vector[0]);
    keys.Value("y1", module.streams[0].vector[1]);
    keys.Value("z1", module.streams[0].vector[2]);
    keys.Value("w1", module.streams[0].vector[3]);
    keys.Value("color1", module.streams[0].color);
    keys.Value("mode2", module.streams[1].mode);
    keys.Stored("vecComponentCount2", module.streams[1].vectorComponentCount, NumberPool::Byte);
    keys.Value("x2", module.streams[1].vector[0]);
    keys.Value("y2", module.streams[1].vector[1]);
    keys.Value("z2", module.streams[1].vector[2]);
    keys.Value("w2", module.streams[1].vector[3]);
    keys.Value("color2", module.streams[1].color);
    return &module.enabled;
}

// Fills two places: most keys describe the look, while the sorting order, the layer mask and the
// enabled flag belong to the target itself. The material keys are passed over but keep their ids,
// 0 and 11.
bool* ListRenderer(KeyList& keys, ParticleLook& module, ParticleSystemTarget& target) {
    keys.Ignored("sharedMaterial");
    keys.Value("sortMode", module.sortMode);
    keys.Value("cameraVelocityScale", module.cameraVelocityScale);
    keys.Value("normalDirection", module.normalDirection);
    keys.Value("shadowBias", module.shadowBias);
    keys.Value("sortingFudge", module.sortingFudge);
    keys.Value("minParticleSize", module.minParticleSize);
    keys.Value("maxParticleSize", module.maxParticleSize);
    keys.Value("pivot", module.pivot);
    keys.Value("flip", module.flip);
    keys.Value("maskInteraction", module.maskInteraction);
    keys.Ignored("trailMaterial");
    keys.Value("enableGPUInstancing", module.enableGPUInstancing);
    keys.Value("allowRoll", module.allowRoll);
    keys.Value("freeformStretching", module.freeformStretching);
    keys.Value("rotateWithStretchDirection", module.rotateWithStretchDirection);
    keys.Value("velocityScale", module.velocityScale);
    keys.Value("lengthScale", module.lengthScale);
    keys.Value("meshDistribution", module.meshDistribution);
    keys.Value("renderMode", module.renderMode);
    keys.Value("alignment", module.alignment);
    keys.Stored("sortingOrder", target.sortingOrder, NumberPool::Short);
    // The key's presence alone sets the flag; its index is not read. Nothing here sets the flag
    // back to false, so a target that is used again keeps it from the struct before.
    keys.Action("customVertexStream", [&module] { module.sendsCustomData = true; });
    keys.Value("RenderingLayerMask", target.renderingLayerMask);
    return &target.isRendererEnabled;
}

// Tells the two uses of an AxisModule apart: only the lists by speed have a range.
enum class Basis { Lifetime, Speed };

// The range comes last, so ids 0 to 6 mean the same in both variants. In a struct over lifetime an
// id of 7 lies beyond the list, and Apply passes it over.
bool* ListRotation(KeyList& keys, AxisModule& module, Basis basis) {
    keys.Value("x", module.axes.x);
    keys.Multiplier("xMultiplier", module.axes.x);
    keys.Value("y", module.axes.y);
    keys.Multiplier("yMultiplier", module.axes.y);
    keys.Value("z", module.axes.z);
    keys.Multiplier("zMultiplier", module.axes.z);
    keys.Value("separateAxes", module.separateAxes);
    if (basis == Basis::Speed) {
        keys.Value("range", module.range);
    }
    return &module.enabled;
}

// Puts two keys before the rotation list, which moves each of its ids up by 2: x is 2 here and the
// range is 9. The keys size and x write the same curve, so the later one in a struct wins.
bool* ListSize(KeyList& keys, AxisModule& module, Basis basis) {
    keys.Value("size", module.axes.x);
    keys.Multiplier("sizeMultiplier", module.axes.x);
    return ListRotation(keys, module, basis);
}

// Only a start and a count are read, and they go to the target. No sub-emitter is looked up or
// attached here; that is left to whoever holds the target.
bool* ListSubEmitters(KeyList& keys, ParticleSystemTarget& target) {
    keys.Value("start", target.firstSubEmitter);
    keys.Value("count", target.subEmitterCount);
    return &target.settings.subEmitters.enabled;
}

}  // namespace

// Adds to the list that it is given, so a list that already holds keys would shift all the ids.
// The flag is returned and not set, because a struct has no key for it. A null result has two
// meanings: the main module has keys but no flag, while an unknown type has neither.
bool* ListKeys(KeyList& keys, RGUIParticleSystemCore::StructType type, ParticleSystemTarget& target) {
    using Type = RGUIParticleSystemCore::StructType;
    ParticleSettings& settings = target.settings;
    switch (type) {
        case Type::MainModule:
            return ListModule(keys, settings.main, target.node);
        case Type::EmissionModule:
            return ListModule(keys, settings.emission, target.burstCount);
        case Type::ShapeModule:
            return ListModule(keys, settings.shape);
        case Type::VelocityOverLifetimeModule:
            return ListModule(keys, settings.velocityOverLifetime);
        case Type::LimitVelocityOverLifetimeModule:
            return ListModule(keys, settings.limitVelocityOverLifetime);
        case Type::InheritVelocityModule:
            return ListModule(keys, settings.inheritVelocity);
        case Type::LifetimeByEmitterSpeedModule:
            return ListModule(keys, settings.lifetimeByEmitterSpeed);
        case Type::ForceOverLifetimeModule:
            return ListModule(keys, settings.forceOverLifetime);
        case Type::ColorOverLifetimeModule:
            return ListModule(keys, settings.colorOverLifetime);
        case Type::SizeOverLifetimeModule:
            return ListSize(keys, settings.sizeOverLifetime, Basis::Lifetime);
        case Type::SizeBySpeedModule:
            return ListSize(keys, settings.sizeBySpeed, Basis::Speed);
        case Type::RotationOverLifetimeModule:
            return ListRotation(keys, settings.rotationOverLifetime, Basis::Lifetime);
        case Type::RotationBySpeedModule:
            return ListRotation(keys, settings.rotationBySpeed, Basis::Speed);
        case Type::ExternalForcesModule:
            return ListModule(keys, settings.externalForces);
        case Type::CollisionModule:
            return ListModule(keys, settings.collision, target.node);
        case Type::SubEmittersModule:
            return ListSubEmitters(keys, target);
        case Type::TextureSheetAnimationModule:
            return ListModule(keys, settings.textureSheetAnimation);
        case Type::CustomDataModule:
            return ListModule(keys, settings.customData);
        case Type::RendererModule:
            return ListRenderer(keys, target.look, target);
        default:
            // The list stays as it came, so with an empty one Apply passes over all the keys of an
            // unknown struct, and newer struct types do not stop the rest from being read.
            return nullptr;
    }
}

}  // namespace Lightfoot
