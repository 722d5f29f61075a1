/*
 * Builds the geometry of one particle system under many settings and compares a hash of it with a
 * stored value. Each round resets the shared system, its renderer and the camera to a common
 * start, applies the change of one case, simulates and hashes. The hash covers the vertex and
 * index bytes and the bounds, so a change in any of them shows. The seed is fixed, because
 * otherwise the particles would differ from run to run.
 */
#include <fmt/format.h>

#include "engine/graphics/resources/mesh.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/graphics_test.h"
#include "tests/support/particle_curves.h"

// The vertices of every kind of effect are pinned bit for bit, so that a faster way of building them cannot change
// what any effect looks like. A case that fails on purpose must be looked at on screen before its hash is renewed.

namespace Vellum {
namespace {

// Takes the hash so far and returns it continued, so calls can be chained. The order of the bytes
// counts, and the product wraps at 64 bits.
uint64_t HashBytes(ByteSpan bytes, uint64_t hash) {
    constexpr uint64_t kPrime = 0x100000001b3;
    for (const uint8_t byte : bytes) {
        hash = (hash ^ byte) * kPrime;
    }
    return hash;
}

uint64_t HashFloats(std::initializer_list<float> values, uint64_t hash) {
    for (const float value : values) {
        // Hashes the bits and not the value: 0 and -0 differ, and so do results that are one
        // rounding step apart.
        hash = HashBytes({reinterpret_cast<const uint8_t*>(&value), sizeof(value)}, hash);
    }
    return hash;
}

class ParticleGeometryTest : public GraphicsTest {
protected:
    /// A tilted emitter somewhere off the origin, with a fixed seed, that has run for a second and a half.
    void Configure(ParticleSystem& target) {
        target.main.useAutoRandomSeed = false;
        target.main.randomSeed = 7;
        // No particle lives for less than a second, so those emitted in the last second of the run
        // are still there when it is hashed.
        target.main.startLifetime = Between(1, 3);
        target.main.startSpeed = Between(1, 4);
        target.main.startSize.x = Between(0.2f, 1.5f);
        target.main.startRotation.z = Between(0, 6);
        target.main.gravityModifier = 0.3f;
        target.emission.rateOverTime = 40.0f;
        target.shape = {.shapeType = ParticleShapeType::Cone, .radius = 0.5f};
        target.colorOverLifetime = {true};
        target.colorOverLifetime.color.mode = ParticleGradientMode::Gradient;
        target.colorOverLifetime.color.gradientMax.SetKeys({{Color::kRed, 0}, {Color::kBlue, 1}}, {{1, 0}, {0, 1}});
        target.rotationOverLifetime = {.enabled = true, .axes{.z = 1.5f}};
        // The position, the tilt and the uneven scale are there to keep the cases apart: with an
        // emitter at the origin, unturned and unscaled, local and world space or the scaling modes
        // could give the same vertices.
        target.GetTransform()->SetPositionAndRotation({3, -2, 5}, Quaternion::Euler(20, 40, 10));
        target.GetTransform()->SetLocalScale({1.5f, 0.5f, 2});
    }

    /// Of the vertices and indices built for the camera, and the bounds that they give.
    uint64_t HashGeometry() {
        const Handle<ParticleSystemRenderer> renderer = system->GetRenderer();
        // Must come before the draw items are collected, as billboards, sizes and sorting depend
        // on the camera.
        renderer->PrepareForCamera(*camera);
        std::vector<DrawItem> items;
        renderer->AppendDrawItems(items);
        EXPECT_EQ(items.size(), 1u);
        // The check above does not end the function, since the ASSERT macros cannot be used where
        // a value is returned. This keeps items[0] from being read in an empty list.
        if (items.empty()) {
            return 0;
        }
        uint64_t hash = 0xcbf29ce484222325;
        // Vertices, indices and bounds go through one running hash, so changing their order here
        // would change the stored values of all cases.
        hash = HashBytes(items[0].mesh->GetVertexBufferData(), hash);
        hash = HashBytes(items[0].mesh->GetIndexBufferData(), hash);
        const Bounds bounds = renderer->GetBounds();
        return HashFloats(
            {bounds.center.x, bounds.center.y, bounds.center.z, bounds.extents.x, bounds.extents.y, bounds.extents.z},
            hash);
    }

    Handle<ParticleSystem> system = GameObject::Create()->AddComponent<ParticleSystem>();
    Handle<Camera> camera = GameObject::Create()->AddComponent<Camera>();
};

TEST_F(ParticleGeometryTest, EveryLookBuildsTheSameVerticesAsBefore) {
    using Renderer = ParticleSystemRenderer;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture; what they may
        // change comes in as arguments.
        void (*configure)(ParticleSystem&, Renderer&, Camera&);
        uint64_t hash;
    };
    // The first case changes nothing and shows the common start. The others differ from it just by
    // what their lambda sets, so a single failing case points to the feature it names.
    const Case cases[] = {
        {"rolling billboards", [](ParticleSystem&, Renderer&, Camera&) {}, 0xd016e9f794ab8c5b},
        {"in world space", [](ParticleSystem& s, Renderer&, Camera&) { s.main.simulationSpace = ParticleSpace::World; },
         0x6fef39d58d511338},
        {"not scaled with the emitter",
         [](ParticleSystem& s, Renderer&, Camera&) { s.main.scalingMode = ParticleScalingMode::Shape; },
         0xe13af10b84ad91f2},
        {"held to the screen",
         [](ParticleSystem&, Renderer& r, Camera&) {
             r.minParticleSize = 0.02f;
             r.maxParticleSize = 0.05f;
         },
         0x944275c8df2e5e9a},
        {"without roll", [](ParticleSystem&, Renderer& r, Camera&) { r.allowRoll = false; }, 0xd4173c4750e892c2},
        {"tumbling",
         [](ParticleSystem& s, Renderer&, Camera&) {
             // Replaces the whole module that Configure set up, so the turn about z becomes a ramp
             // and x and y are given their own speeds.
             s.rotationOverLifetime = {.enabled = true, .separateAxes = true, .axes{1.0f, Ramp(0, 2), 0.5f}};
         },
         0xf43799b4fc87e368},
        {"sized, flipped and off their pivots",
         [](ParticleSystem& s, Renderer& r, Camera&) {
             s.sizeOverLifetime = {.enabled = true, .axes{Ramp(1, 0.2f)}};
             s.sizeBySpeed = {.enabled = true, .axes{Ramp(0.5f, 1)}, .range{0, 5}};
             r.flip = {0.5f, 0.3f, 0};
             r.pivot = {0.5f, -0.25f, 0.1f};
         },
         0xf6cbec7c6b4bc280},
        {"with a sheet and custom data",
         [](ParticleSystem& s, Renderer& r, Camera&) {
             s.textureSheetAnimation = {.enabled = true, .numTilesX = 4, .numTilesY = 2, .frameOverTime = Ramp(0, 1)};
             s.customData = {true, {{{.mode = CustomDataMode::Vector, .vector{Ramp(0, 8), 3.0f}}}}};
             r.sendsCustomData = true;
         },
         0xe8d52336d39dce53},
        {"in random colours",
         [](ParticleSystem& s, Renderer&, Camera&) {
             // Configure has already enabled the module with a gradient; this switches the mode
             // and leaves the gradient's keys unused.
             s.colorOverLifetime.color.mode = ParticleGradientMode::TwoColors;
             s.colorOverLifetime.color.colorMin = Color::kGreen;
             s.colorOverLifetime.color.colorMax = Color{1, 1, 0, 0.5f};
         },
         0x37f116fdd7881c87},
        {"kept until replaced",
         [](ParticleSystem& s, Renderer&, Camera&) {
             s.main.ringBufferMode = RingBufferMode::LoopUntilReplaced;
             s.main.ringBufferLoopRange = {0.2f, 0.8f};
             // At 40 per second about 60 particles are emitted in 1.5 seconds, so with room for 30
             // the older ones do get replaced.
             s.main.maxParticles = 30;
         },
         0x6f37c5d7880f4256},
        {"stretched",
         [](ParticleSystem&, Renderer& r, Camera&) {
             r.renderMode = ParticleRenderMode::Stretch;
             r.velocityScale = 0.3f;
         },
         0x435950d6f7544bc3},
        {"lying flat",
         [](ParticleSystem&, Renderer& r, Camera&) { r.renderMode = ParticleRenderMode::HorizontalBillboard; },
         0x6c76f8e9c6467929},
        {"standing up",
         [](ParticleSystem&, Renderer& r, Camera&) { r.renderMode = ParticleRenderMode::VerticalBillboard; },
         0x4ab08dfb1801b268},
        {"aligned to the world", [](ParticleSystem&, Renderer& r, Camera&) { r.alignment = ParticleAlignment::World; },
         0x5fd10d8526781bc6},
        {"aligned to the emitter",
         [](ParticleSystem&, Renderer& r, Camera&) { r.alignment = ParticleAlignment::Local; }, 0x2ae0c17bc87f5ae4},
        {"facing the eye", [](ParticleSystem&, Renderer& r, Camera&) { r.alignment = ParticleAlignment::Facing; },
         0xe34c75a27b52c076},
        {"along their velocity",
         [](ParticleSystem&, Renderer& r, Camera&) { r.alignment = ParticleAlignment::Velocity; }, 0x462c9b42cb014b59},
        {"as meshes",
         [](ParticleSystem&, Renderer& r, Camera&) {
             r.renderMode = ParticleRenderMode::Mesh;
             r.meshes = {MakeQuadMesh()};
         },
         0x757d9778054f3d1a},
        {"farthest first", [](ParticleSystem&, Renderer& r, Camera&) { r.sortMode = ParticleSortMode::Distance; },
         0x5b82e5bb38caf5e3},
        {"oldest in front", [](ParticleSystem&, Renderer& r, Camera&) { r.sortMode = ParticleSortMode::OldestInFront; },
         0xf0b58c7d9837947f},
        {"seen orthographically",
         [](ParticleSystem&, Renderer& r, Camera& c) {
             // This case changes the camera itself, which is why the loop sets the projection back
             // in each round.
             c.orthographic = true;
             c.orthographicSize = 4;
             r.maxParticleSize = 0.1f;
         },
         0xacbec4aee5af1c53},
    };
    std::string report;
    for (const Case& each : cases) {
        ParticleSystem& target = *system;
        // Assigns to the settings part of the object alone and puts it back to its defaults, so
        // nothing from the case before is left. The component and its links to the scene stay as
        // they are.
        static_cast<ParticleSettings&>(target) = {};
        Configure(target);
        const Handle<Renderer> renderer = system->GetRenderer();
        // The same for the look of the renderer. The material is set after this, and the case's
        // own change comes later still, or the reset would wipe it out.
        static_cast<ParticleLook&>(*renderer) = {};
        renderer->SetSharedMaterial(MakeColorMaterial(Color::kWhite));
        camera->orthographic = false;
        camera->GetTransform()->SetPositionAndRotation({1, 2, -12}, Quaternion::Euler(8, -5, 3));
        // Has to run before Simulate, because settings such as the simulation space, the ring
        // buffer and the particle limit act while the particles move, not just when they are
        // drawn.
        each.configure(target, *renderer, *camera);
        system->Simulate(1.5f);
        // Guards against pinning a nearly empty picture. About 40 particles or more should be
        // alive, and 30 in the case with the lower limit.
        ASSERT_GT(system->GetParticleCount(), 20) << each.name;

        const uint64_t hash = HashGeometry();
        // A mismatch does not stop the loop, so the report covers the remaining cases as well.
        EXPECT_EQ(hash, each.hash) << each.name;
        report += fmt::format("{:#x} {}\n", hash, each.name);
    }
    // Prints the hashes of all cases with their names, ready to be copied into the table. A run
    // that passes stays quiet.
    if (HasFailure()) {
        fmt::print("{}", report);
    }
}

}  // namespace
}  // namespace Vellum
