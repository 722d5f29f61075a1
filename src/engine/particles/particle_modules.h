#pragma once

#include <array>
#include <vector>

#include "base/handle.h"
#include "engine/math/vector.h"
#include "engine/particles/min_max.h"

// The settings of a particle system. They are plain data and may be changed at any time. The rotations of particles
// are in radians, the angles of shapes in degrees. Settings that are called inert are only stored.

namespace Vellum {

class Mesh;
class ParticleSystem;
class Transform;

LIGHTFOOT_ENUM(ParticleSpace, uint8_t, Local, World, Custom);

/// Which scale applies: that of the whole hierarchy, the object's own, or the hierarchy's on the shape alone.
LIGHTFOOT_ENUM(ParticleScalingMode, uint8_t, Hierarchy, Local, Shape);
LIGHTFOOT_ENUM(EmitterVelocityMode, uint8_t, Transform, Rigidbody, Custom);
LIGHTFOOT_ENUM(ParticleStopAction, uint8_t, None, Disable, Destroy, Callback);
LIGHTFOOT_ENUM(RingBufferMode, uint8_t, Disabled, PauseUntilReplaced, LoopUntilReplaced);

/// What happens while no camera sees the particles. Automatic pauses a looping system and simulates any other.
LIGHTFOOT_ENUM(ParticleCullingMode, uint8_t, Automatic, PauseAndCatchup, Pause, AlwaysSimulate);

/// One curve for each axis.
struct AxisCurves {
    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
};

/// Without separate axes a size is that of x on all three, and a rotation is that of z alone.
struct MainModule {
    float duration = 5;
    bool loop = true;
    bool prewarm = false;
    bool playOnAwake = true;
    MinMaxCurve startDelay;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    bool startSize3D = false;
    AxisCurves startSize{1.0f, 1.0f, 1.0f};
    bool startRotation3D = false;
    AxisCurves startRotation;
    float flipRotation = 0;  ///< The share of particles that turn the other way.
    MinMaxGradient startColor = Color::kWhite;
    MinMaxCurve gravityModifier;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    Handle<Transform> customSimulationSpace;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    ParticleScalingMode scalingMode = ParticleScalingMode::Local;
    int maxParticles = 1000;
    EmitterVelocityMode emitterVelocityMode = EmitterVelocityMode::Transform;
    Vector3 emitterVelocity;  ///< For the custom mode; the other two measure the transform's movement.
    ParticleStopAction stopAction = ParticleStopAction::None;
    RingBufferMode ringBufferMode = RingBufferMode::Disabled;
    Vector2 ringBufferLoopRange{0, 1};
    ParticleCullingMode cullingMode = ParticleCullingMode::Automatic;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;
};

struct Burst {
    float time = 0;
    MinMaxCurve count;
    int cycleCount = 1;  ///< 0 repeats until the duration is over.
    float repeatInterval = 0.01f;
    float probability = 1;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;
    MinMaxCurve rateOverDistance;
    std::vector<Burst> bursts;
};

/// The renderer and sprite shapes have nothing to emit from, and act as a point.
LIGHTFOOT_ENUM(ParticleShapeType, uint8_t, Sphere, SphereShell, Hemisphere, HemisphereShell, Cone, Box, Mesh, ConeShell,
               ConeVolume, ConeVolumeShell, Circle, CircleEdge, SingleSidedEdge, MeshRenderer, SkinnedMeshRenderer,
               BoxShell, BoxEdge, Donut, Rectangle, Sprite, SpriteRenderer);
LIGHTFOOT_ENUM(MeshShapeType, uint8_t, Vertex, Edge, Triangle);
LIGHTFOOT_ENUM(ShapeSweepMode, uint8_t, Random, Loop, PingPong, BurstSpread);

/// How places along an arc, an edge or a mesh's elements are chosen.
struct ShapeSweep {
    ShapeSweepMode mode = ShapeSweepMode::Random;
    float spread = 0;          ///< Above 0, only multiples of this share are used.
    MinMaxCurve speed = 1.0f;  ///< Sweeps in a second.
};

/// Shapes face +z. A thickness is the share of the radius or the box, from the outside in, that emits.
struct ShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::kOne;
    float radius = 1;
    float radiusThickness = 1;
    ShapeSweep radiusSweep;
    float arc = 360;
    ShapeSweep arcSweep;
    float angle = 25;
    float length = 5;
    float donutRadius = 0.2f;
    Vector3 boxThickness;
    float randomDirectionAmount = 0;
    float sphericalDirectionAmount = 0;
    float randomPositionAmount = 0;
    bool alignToDirection = false;

    Handle<Mesh> mesh;  ///< It must be readable.
    MeshShapeType meshShapeType = MeshShapeType::Vertex;
    ShapeSweep meshSweep;
    bool useMeshColors = true;
    bool useMeshMaterialIndex = false;
    int meshMaterialIndex = 0;
    float normalOffset = 0;

    // Inert.
    uint8_t textureClipChannel = 3;
    float textureClipThreshold = 0;
    bool textureColorAffectsParticles = true;
    bool textureAlphaAffectsParticles = true;
    bool textureBilinearFiltering = false;
    int textureUVChannel = 0;
};

/// Adds to a particle's own velocity without changing it. Orbits are in radians a second around the emitter.
struct VelocityOverLifetimeModule {
    bool enabled = false;
    ParticleSpace space = ParticleSpace::Local;
    AxisCurves linear;
    AxisCurves orbital;
    AxisCurves orbitalOffset;
    MinMaxCurve radial;
    MinMaxCurve speedModifier = 1.0f;
};

struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve limit = 1.0f;
    bool separateAxes = false;
    AxisCurves axisLimits{1.0f, 1.0f, 1.0f};
    ParticleSpace space = ParticleSpace::Local;
    float dampen = 0;  ///< The share of the excess that is lost in a thirtieth of a second.
    MinMaxCurve drag;
    bool multiplyDragByParticleSize = true;
    bool multiplyDragByParticleVelocity = true;
};

LIGHTFOOT_ENUM(InheritVelocityMode, uint8_t, Initial, Current);

/// Has no effect in local space, where the particles move with the emitter anyway.
struct InheritVelocityModule {
    bool enabled = false;
    InheritVelocityMode mode = InheritVelocityMode::Initial;
    MinMaxCurve curve;
};

struct LifetimeByEmitterSpeedModule {
    bool enabled = false;
    MinMaxCurve curve = 1.0f;
    Vector2 range{0, 1};
};

struct ForceOverLifetimeModule {
    bool enabled = false;
    AxisCurves force;
    ParticleSpace space = ParticleSpace::Local;
    bool randomized = false;  ///< Draws anew at every step.
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color = Color::kWhite;
};

/// A factor on the size, or a turning speed, by a particle's age or by where its speed lies in `range`.
struct AxisModule {
    bool enabled = false;
    bool separateAxes = false;
    AxisCurves axes;
    Vector2 range{0, 1};
};

/// Inert.
struct ExternalForcesModule {
    bool enabled = false;
    MinMaxCurve multiplier = 1.0f;
    uint8_t influenceFilter = 0;
    int influenceMask = -1;
};

LIGHTFOOT_ENUM(ParticleCollisionType, uint8_t, Planes, World);

struct CollisionModule {
    bool enabled = false;
    ParticleCollisionType type = ParticleCollisionType::Planes;
    std::vector<Handle<Transform>> planes;  ///< Each faces along its transform's up.
    int collidesWith = -1;
    MinMaxCurve dampen;
    MinMaxCurve bounce = 1.0f;
    MinMaxCurve lifetimeLoss;
    float minKillSpeed = 0;
    float maxKillSpeed = 10000;
    float radiusScale = 1;

    // Inert.
    uint8_t mode = 0;
    uint8_t quality = 0;
    float voxelSize = 0.5f;
    int maxCollisionShapes = 256;
    bool enableDynamicColliders = true;
    bool sendCollisionMessages = false;
    float colliderForce = 0;
    bool multiplyColliderForceByCollisionAngle = true;
    bool multiplyColliderForceByParticleSpeed = false;
    bool multiplyColliderForceByParticleSize = false;
};

/// Nothing sets off the last two.
LIGHTFOOT_ENUM(SubEmitterType, uint8_t, Birth, Collision, Death, Trigger, Manual);
LIGHTFOOT_FLAGS(SubEmitterProperties, uint8_t, InheritNothing = 0, InheritColor = 1, InheritSize = 2,
                InheritRotation = 4, InheritLifetime = 8, InheritDuration = 16, InheritEverything = 31);

/// A system that emits only from another's particles: all through their lives for Birth, and else its bursts at once.
struct SubEmitter {
    Handle<ParticleSystem> system;
    SubEmitterType type = SubEmitterType::Birth;
    SubEmitterProperties properties = SubEmitterProperties::InheritNothing;
    float probability = 1;
};

struct SubEmittersModule {
    bool enabled = false;
    std::vector<SubEmitter> items;
};

LIGHTFOOT_ENUM(SheetAnimation, uint8_t, WholeSheet, SingleRow);
LIGHTFOOT_ENUM(SheetRowMode, uint8_t, Custom, Random, MeshIndex);
LIGHTFOOT_ENUM(SheetTimeMode, int, Lifetime, Speed, FramesPerSecond);
LIGHTFOOT_ENUM(SheetMode, int, Grid, Sprites);

/// Tiles count from the top left. Both frame curves are shares of the frames. The sprite mode is inert.
struct TextureSheetAnimationModule {
    /// Whether particles take tiles of the sheet; otherwise each shows the whole texture.
    bool IsAnimated() const { return enabled && mode == SheetMode::Grid && (uvChannelMask & 1) != 0; }

    bool enabled = false;
    SheetMode mode = SheetMode::Grid;
    int numTilesX = 1;
    int numTilesY = 1;
    SheetAnimation animation = SheetAnimation::WholeSheet;
    SheetRowMode rowMode = SheetRowMode::Random;
    int rowIndex = 0;
    SheetTimeMode timeMode = SheetTimeMode::Lifetime;
    MinMaxCurve frameOverTime;
    MinMaxCurve startFrame;
    int cycleCount = 1;
    Vector2 speedRange{0, 1};
    float fps = 30;
    uint8_t uvChannelMask = 0xff;  ///< Bit 0 is the only channel that there is.
};

LIGHTFOOT_ENUM(CustomDataMode, uint8_t, Disabled, Vector, Color);

struct CustomDataStream {
    CustomDataMode mode = CustomDataMode::Disabled;
    int vectorComponentCount = 4;
    std::array<MinMaxCurve, 4> vector;
    MinMaxGradient color = Color::kWhite;
};

/// The first two numbers of the first stream can reach the shader; see ParticleSystemRenderer.
struct CustomDataModule {
    bool enabled = false;
    std::array<CustomDataStream, 2> streams;
};

struct ParticleSettings {
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    LimitVelocityOverLifetimeModule limitVelocityOverLifetime;
    InheritVelocityModule inheritVelocity;
    LifetimeByEmitterSpeedModule lifetimeByEmitterSpeed;
    ForceOverLifetimeModule forceOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    AxisModule sizeOverLifetime{.axes{1.0f, 1.0f, 1.0f}};
    AxisModule sizeBySpeed{.axes{1.0f, 1.0f, 1.0f}};
    AxisModule rotationOverLifetime;
    AxisModule rotationBySpeed;
    ExternalForcesModule externalForces;
    CollisionModule collision;
    SubEmittersModule subEmitters;
    TextureSheetAnimationModule textureSheetAnimation;
    CustomDataModule customData;
};

/// Leaves out what is inert.
void Fields(FieldArchive& archive, ParticleSettings& settings);

}  // namespace Vellum
