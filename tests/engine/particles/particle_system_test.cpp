/*
 * Checks particle systems by letting simulated time pass and comparing counts, positions, looks
 * and drawn pixels with values worked out by hand. The fixture supplies a stopped system with one
 * motionless particle, and a test changes the settings it is about. Time then moves in one of two
 * ways: Play followed by Advance or Step runs the system with the engine's frames, while Simulate
 * takes the system itself to a given age. Start values have to be set before either, because a
 * particle takes them at birth.
 */
#include "engine/particles/particle_system.h"

#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader.h"
#include "engine/math/formatters.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/graphics_test.h"
#include "tests/support/particle_curves.h"

namespace Vellum {
namespace {

// GoogleTest builds a new instance for each test, so settings changed in one test never reach the
// next.
class ParticleSystemTest : public GraphicsTest {
protected:
    /// Stopped. Played, it gives one still particle at its origin, which lives for two seconds.
    static Handle<ParticleSystem> MakeSystem() {
        const Handle<ParticleSystem> made = GameObject::Create()->AddComponent<ParticleSystem>();
        // Stopped before the settings are written, so that nothing born under the defaults stays
        // behind.
        made->Stop(ParticleStopBehavior::StopEmittingAndClear);
        // With a life of two seconds, an age of 1.5 reads the over-lifetime curves at 0.75.
        // AlwaysSimulate keeps particles ageing where no camera sees them.
        made->main = {.duration = 1,
                      .loop = false,
                      .startLifetime = 2.0f,
                      .startSpeed = 0.0f,
                      .cullingMode = ParticleCullingMode::AlwaysSimulate};
        // As the steady rate is zero, the burst at time zero is the only source of particles.
        made->emission = {.rateOverTime = 0.0f, .bursts = {{.count = 1.0f}}};
        made->shape.enabled = false;
        return made;
    }

    // Needs at least one live particle.
    const Particle& First() const { return system->GetParticles()[0]; }

    Handle<ParticleSystem> system = MakeSystem();
};

TEST_F(ParticleSystemTest, CountsFollowTheRateTheBurstAndTheLife) {
    system->main.loop = true;
    system->main.duration = 5;
    system->main.startLifetime = 1.0f;
    system->emission = {.rateOverTime = 10.0f, .bursts = {{.count = 30.0f}}};
    system->Play();
    // The waits add up. At 0.02 s there is the burst of 30, at 0.55 s five more from the rate. At
    // 1.05 s the burst has died and the rate holds the count at 10, as it still does at 4.05 s. At
    // 5.05 s the second loop has brought its own burst: 10 + 30 = 40.
    for (const auto& [wait, count] : {std::pair{20ms, 30}, {530ms, 35}, {500ms, 10}, {3000ms, 10}, {1000ms, 40}}) {
        Advance(wait);
        EXPECT_EQ(system->GetParticleCount(), count);
    }

    // A prewarmed system starts as if a whole loop had already run, so the first step shows the 10
    // of the steady rate as well as the new burst.
    system->main.prewarm = true;
    system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    system->Play();
    Step();
    EXPECT_EQ(system->GetParticleCount(), 40);
}

TEST_F(ParticleSystemTest, EachModuleMovesAParticleAsCalculated) {
    struct Case {
        const char* name;
        void (*configure)(ParticleSystem&);
        Vector3 afterOneSecond;
    };
    // The expected positions are exact formulas at one second. Gravity gives 0.5 * 0.1 * -9.81 =
    // -0.49, the force 0.5 * 2 = 1, and the velocity 2 * 2 = 4. The orbit turns by pi about a
    // centre one unit along x, half a circle, which ends at x = 2.
    const Case cases[] = {
        {"speed", [](auto& s) { s.main.startSpeed = 3.0f; }, {0, 0, 3}},
        {"gravity", [](auto& s) { s.main.gravityModifier = 0.1f; }, {0, -0.49f, 0}},
        {"force", [](auto& s) { s.forceOverLifetime = {true, {2.0f}}; }, {1, 0, 0}},
        {"velocity",
         [](auto& s) { s.velocityOverLifetime = {.enabled = true, .linear{0.0f, 2.0f}, .speedModifier = 2.0f}; },
         {0, 4, 0}},
        {"orbit",
         [](auto& s) { s.velocityOverLifetime = {.enabled = true, .orbital{.z = kPi}, .orbitalOffset{1.0f}}; },
         {2, 0, 0}},
        {"limit",
         [](auto& s) {
             s.main.startSpeed = 9.0f;
             // A dampen of 1 removes all speed above the limit, so the particle covers 2 units and
             // not 9.
             s.limitVelocityOverLifetime = {.enabled = true, .limit = 2.0f, .dampen = 1};
         },
         {0, 0, 2}},
        {"inherit",
         [](auto& s) {
             s.main.simulationSpace = ParticleSpace::World;
             s.main.emitterVelocityMode = EmitterVelocityMode::Custom;
             // The emitter itself stays in place. The custom velocity stands for its motion, and
             // the particle inherits half of it: 0.5 * 4 = 2.
             s.main.emitterVelocity = {4, 0, 0};
             s.inheritVelocity = {.enabled = true, .curve = 0.5f};
         },
         {2, 0, 0}},
    };
    for (const Case& each : cases) {
        // A new system for each case keeps the modules of earlier cases out of the result.
        system = MakeSystem();
        each.configure(*system);
        system->Simulate(1);
        // The tolerance leaves room for motion that is summed in steps and so differs a little
        // from the formula.
        EXPECT_LT(Vector3::Distance(First().position, each.afterOneSecond), 0.06f) << each.name << First().position;
    }
}

TEST_F(ParticleSystemTest, TheLookFollowsAgeAndSpeed) {
    system->main.startSpeed = 5.0f;
    system->colorOverLifetime = {true};
    system->colorOverLifetime.color.mode = ParticleGradientMode::Gradient;
    system->colorOverLifetime.color.gradientMax.SetKeys({{Color::kWhite, 0}}, {{1, 0}, {0, 1}});
    system->sizeOverLifetime = {.enabled = true, .axes{Ramp(0, 4)}};
    system->sizeBySpeed = {.enabled = true, .axes{Ramp(0, 1)}, .range{0, 10}};
    system->rotationOverLifetime = {.enabled = true, .axes{.z = 1.0f}};
    system->rotationBySpeed = {.enabled = true, .axes{.z = Ramp(0, 1)}, .range{0, 10}};
    system->textureSheetAnimation = {.enabled = true, .numTilesX = 2, .numTilesY = 2, .frameOverTime = Ramp(0, 1)};
    system->customData = {true, {{{.mode = CustomDataMode::Vector, .vector{Ramp(0, 8), 3.0f}}}}};
    // Age 1.5 is 0.75 of the life, and speed 5 is 0.5 of the range 0 to 10. So alpha is 1 - 0.75 =
    // 0.25, size 4 * 0.75 * 0.5 = 1.5, rotation (1 + 0.5) * 1.5 = 2.25, and the custom value 8 *
    // 0.75 = 6.
    system->Simulate(1.5f);

    EXPECT_NEAR(First().GetColor(*system).a, 0.25f, 1e-3f);
    EXPECT_NEAR(First().GetSize(*system).y, 1.5f, 1e-3f);
    EXPECT_NEAR(First().rotation.z, 2.25f, 1e-3f);
    EXPECT_NEAR(First().GetCustomData(system->customData).x, 6, 1e-3f);
    // Passing false continues from age 1.5 instead of starting over. At 1.5 the frame is 0.75 * 4
    // = 3, right on the border between two tiles; at 1.6 it is 3.2, well inside the last one.
    system->Simulate(0.1f, false);
    EXPECT_EQ(First().GetSheetTile(system->textureSheetAnimation), (Vector4{0.5f, 0.5f, 0.5f, 0}));
}

TEST_F(ParticleSystemTest, AFastEmitterGivesTheLifeThatItsSpeedChooses) {
    system->main.emitterVelocityMode = EmitterVelocityMode::Custom;
    // The speed is the length of (0, 6, 8), which is 10, the middle of the range 0 to 20. The ramp
    // from 1 to 0.25 gives 0.625 there, so the life is 1.25 s.
    system->main.emitterVelocity = {0, 6, 8};
    system->lifetimeByEmitterSpeed = {.enabled = true, .curve = Ramp(1, 0.25f), .range{0, 20}};
    system->Simulate(0.1f);
    EXPECT_NEAR(First().lifetime, 2 * 0.625f, 1e-5f);

    // 1.3 s is past the shortened life but well within the configured two seconds.
    system->Simulate(1.3f);
    EXPECT_EQ(system->GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ShapesEmitFromWhereTheySay) {
    using enum ParticleShapeType;
    // Each predicate describes the points where its shape may place a particle. The mesh case also
    // demands x != 0, because a particle left at the origin would pass its other conditions.
    const std::pair<ParticleShapeType, bool (*)(Vector3)> cases[] = {
        {SphereShell, [](Vector3 at) { return std::abs(at.Magnitude() - 2) < 1e-3f; }},
        {Hemisphere, [](Vector3 at) { return at.Magnitude() <= 2 && at.z >= 0; }},
        {Cone, [](Vector3 at) { return at.Magnitude() <= 2 && at.z == 0; }},
        {CircleEdge, [](Vector3 at) { return std::abs(at.XY().Magnitude() - 2) < 1e-3f; }},
        {Donut, [](Vector3 at) { return Vector2{at.XY().Magnitude() - 2, at.z}.Magnitude() <= 0.201f; }},
        {BoxShell, [](Vector3 at) { return std::max({std::abs(at.x), std::abs(at.y), std::abs(at.z)}) == 0.5f; }},
        {Mesh,
         [](Vector3 at) { return std::abs(at.x) <= 0.501f && std::abs(at.y) <= 0.501f && at.x != 0 && at.z == 0; }},
    };
    system->emission.bursts[0].count = 200.0f;
    for (const auto& [type, holds] : cases) {
        system->shape = {
            .shapeType = type, .radius = 2, .mesh = MakeQuadMesh(), .meshShapeType = MeshShapeType::Triangle};
        // Simulate starts over, so the 200 particles all come from the current shape. Their start
        // speed is zero, which keeps them at their birth points.
        system->Simulate(0.1f);
        EXPECT_EQ(std::ranges::count_if(system->GetParticles(), holds, &Particle::position), 200) << EnumName(type);
    }
}

TEST_F(ParticleSystemTest, AParticleBouncesOffAPlaneAndItsDeathEmitsWhereItDied) {
    const Handle<Transform> wall = GameObject::Create()->GetTransform();
    // The turn points the wall's up axis along -z, towards the emitter.
    wall->SetPositionAndRotation({0, 0, 5.5f}, Quaternion::Euler(-90, 0, 0));
    const Handle<ParticleSystem> sparks = MakeSystem();
    // Far from the other system, so that sparks born at their own emitter can't be mistaken for
    // sparks born at the death.
    sparks->GetTransform()->SetPosition({100, 0, 0});
    sparks->main.simulationSpace = ParticleSpace::World;
    sparks->emission.bursts[0].count = 3.0f;
    system->main.startSpeed = 5.0f;
    system->collision = {.enabled = true, .planes = {wall}, .bounce = 0.5f};
    system->subEmitters = {true, {{.system = sparks, .type = SubEmitterType::Death}}};
    system->Play();
    sparks->Play();

    // Sparks is playing too, yet has no particles before the death at 2 s: as a sub-emitter it
    // doesn't fire its burst by itself.
    Advance(1900ms);
    EXPECT_EQ(sparks->GetParticleCount(), 0);
    Advance(200ms);
    ASSERT_EQ(sparks->GetParticleCount(), 3);
    // The particle collides with a radius of 0.5, so it turns at z = 5 after one second. It comes
    // back at 5 * 0.5 = 2.5 units a second and dies at z = 2.5.
    EXPECT_LT(Vector3::Distance(sparks->GetParticles()[0].position, {0, 0, 2.5f}), 0.11f);
}

TEST_F(ParticleSystemTest, AFixedSeedRepeatsInACloneAndOnEveryActivation) {
    system->main.useAutoRandomSeed = false;
    system->shape = {.shapeType = ParticleShapeType::Sphere};
    system->main.stopAction = ParticleStopAction::Disable;
    system->Play();
    Step();
    const Vector3 first = First().position;

    // From here the handle means the clone, which starts playing without a call to Play.
    system = Object::Instantiate(system);
    Step();
    EXPECT_EQ(First().position, first);
    // Past the two seconds of life, the last particle is gone and the stop action switches the
    // object off.
    Advance(2100ms);
    EXPECT_FALSE(system->GetGameObject()->IsActiveSelf());

    system->GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(First().position, first);
}

TEST_F(ParticleSystemTest, AStoppedSystemRewrittenForAnotherEffectEqualsAFreshOne) {
    const auto configure = [](ParticleSystem& target) {
        // Assigns only the settings part of the system. Whatever its earlier run left in the rest
        // stays, and must not show in the comparison.
        static_cast<ParticleSettings&>(target) = {};
        target.main.useAutoRandomSeed = false;
        target.main.simulationSpace = ParticleSpace::World;
        target.main.cullingMode = ParticleCullingMode::AlwaysSimulate;
        target.emission.rateOverTime = 20.0f;
        target.shape = {.shapeType = ParticleShapeType::Sphere, .arcSweep{.mode = ShapeSweepMode::Loop}};
    };
    const Handle<Transform> wall = GameObject::Create()->GetTransform();
    const Handle<ParticleSystem> sparks = MakeSystem();
    // The first effect uses features that carry state from frame to frame: prewarm, a ring buffer,
    // emission by distance, collision and a sub-emitter.
    system->main = {.prewarm = true, .ringBufferMode = RingBufferMode::LoopUntilReplaced};
    system->emission.rateOverDistance = 5.0f;
    system->shape = {.shapeType = ParticleShapeType::Mesh, .mesh = MakeQuadMesh()};
    system->collision = {.enabled = true, .planes = {wall}, .bounce = 0.5f};
    system->subEmitters = {true, {{.system = sparks, .type = SubEmitterType::Birth}}};
    system->Play();
    sparks->Play();
    for (int frame = 0; frame < 30; ++frame) {
        // The emitter has to move, or the rate over distance would emit nothing.
        system->GetTransform()->SetPosition({frame * 0.1f, 0, 0});
        Step();
    }
    // Particles in world space start from the emitter's position, so it has to match that of the
    // fresh system again.
    system->GetTransform()->SetPosition({});

    const Handle<ParticleSystem> fresh = MakeSystem();
    // Sparks is included because it served as a sub-emitter and now has to emit by itself.
    for (const Handle<ParticleSystem>& used : {system, sparks, fresh}) {
        used->Stop(ParticleStopBehavior::StopEmittingAndClear);
        configure(*used);
        used->Play();
    }
    Advance(700ms);
    // 20 a second for 0.7 s gives about 14 particles, so the comparison below can't pass on empty
    // lists.
    ASSERT_GT(fresh->GetParticleCount(), 10);
    for (const Handle<ParticleSystem>& used : {system, sparks}) {
        ASSERT_EQ(used->GetParticleCount(), fresh->GetParticleCount());
        for (int index = 0; index < fresh->GetParticleCount(); ++index) {
            EXPECT_EQ(used->GetParticles()[index].position, fresh->GetParticles()[index].position) << index;
        }
    }
}

// A full ring buffer gives up its oldest particles for a burst, even when none of the burst outlives its birth.
TEST_F(ParticleSystemTest, AFullRingBufferSurvivesABurstThatDiesAtBirth) {
    system->main.loop = true;
    system->main.maxParticles = 4;
    system->main.ringBufferMode = RingBufferMode::PauseUntilReplaced;
    // Those born in the first half of the loop live long, those born later not at all.
    system->main.startLifetime = Ramp(10, -10);
    // The ramp gives the first burst a life of 10 s. At 0.6 it has fallen to 10 - 20 * 0.6 = -2,
    // so the second burst pushes out the four old particles and then dies at once.
    system->emission.bursts = {{.count = 4.0f}, {.time = 0.6f, .count = 4.0f}};
    system->Play();
    Step();
    ASSERT_EQ(system->GetParticleCount(), 4);

    Advance(700ms);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_EQ(system->GetBounds().extents, Vector3::kZero);
}

TEST_F(ParticleSystemTest, UnseenParticlesPauseAndMayCatchUp) {
    AddPixelCamera();
    system->main.cullingMode = ParticleCullingMode::PauseAndCatchup;
    system->GetTransform()->SetPosition({-500, 0, 0});
    system->Play();
    Advance(1s);
    EXPECT_LT(First().age, 0.1f);

    system->GetTransform()->SetPosition({32, 32, 0});
    Step(2);
    // The missed second is made up in full, and two steps of 20 ms come on top.
    EXPECT_NEAR(First().age, 1.04f, 0.01f);
}

TEST_F(ParticleSystemTest, EachRenderModeDrawsItsShape) {
    AddPixelCamera();
    const Handle<ParticleSystemRenderer> renderer = system->GetRenderer();
    renderer->SetSharedMaterial(Material::Create(Shader::Find("Vellum/Sprite")));
    renderer->meshes = {MakeQuadMesh()};
    // The turn about y makes the emitter's forward axis run along the screen's x axis, which the
    // stretched case needs.
    system->GetTransform()->SetPositionAndRotation({32, 32, 0}, Quaternion::Euler(0, 90, 0));
    system->main.startSize.x = 10.0f;
    // Slow enough to stay within its pixels, but still enough to give the stretched particle a
    // direction.
    system->main.startSpeed = 0.001f;
    system->main.startColor = Color::kRed;
    system->Play();

    // A size of 10 around the centre 32 covers 27 to 37. The stretched particle is 20 long and
    // trails behind its position, from 12 to 32.
    const std::pair<ParticleRenderMode, RectInt> cases[] = {
        {ParticleRenderMode::Billboard, {27, 27, 10, 10}},
        {ParticleRenderMode::Stretch, {12, 27, 20, 10}},
        {ParticleRenderMode::Mesh, {27, 27, 10, 10}},
        {ParticleRenderMode::VerticalBillboard, {27, 27, 10, 10}},
    };
    for (const auto& [mode, region] : cases) {
        renderer->renderMode = mode;
        Render();
        EXPECT_TRUE(RegionIs(region, Color::kRed)) << EnumName(mode);
        // The count shows that nothing red lies outside the region.
        EXPECT_EQ(CountPixels(Color::kRed), region.width * region.height) << EnumName(mode);
    }
    system->Clear();
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 0);
}

}  // namespace
}  // namespace Vellum
