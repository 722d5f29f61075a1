/*
 * Times the engine's particle systems against a bare loop over an array of particles. The engine
 * side spreads them over 100 systems and brings each to its steady state before timing, then
 * advances it by one step and prepares its renderer for a camera. The bare side does the
 * comparable arithmetic in one pass and fills one vertex array.
 */
#include "base/scope_exit.h"
#include "bench/support/bench.h"
#include "engine/graphics/view/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

// Both sides move 10,000 particles under gravity, fade them, turn them and write their quads. Neither draws.

namespace Vellum {
namespace {

constexpr int kSystems = 100;
constexpr int kParticlesEach = 100;
constexpr float kStep = 1.0f / 60;
constexpr float kLifetime = 2;

void SimulateSystems(benchmark::State& timer) {
    Engine::Start();
    // Declared before the camera and the systems, so on any way out of the function their handles
    // are released first and the engine stops last.
    const ScopeExit stop(Engine::Stop);
    const Handle<Camera> camera = GameObject::Create()->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -100});
    std::vector<Handle<ParticleSystem>> systems;
    for (int index = 0; index < kSystems; ++index) {
        ParticleSystem& system = *systems.emplace_back(GameObject::Create()->AddComponent<ParticleSystem>());
        system.main.startLifetime = kLifetime;
        system.main.gravityModifier = 1.0f;
        // 100 / 2 = 50 new particles a second, each living 2 seconds, keeps about 100 alive in
        // every system.
        system.emission.rateOverTime = kParticlesEach / kLifetime;
        system.rotationOverLifetime = {.enabled = true, .axes{.z = 1.0f}};
        system.colorOverLifetime.enabled = true;
        system.colorOverLifetime.color.mode = ParticleGradientMode::Gradient;
        system.colorOverLifetime.color.gradientMax.SetKeys({{Color::kWhite, 0}}, {{1, 0}, {0, 1}});
        // Runs one whole lifetime ahead, so that the timed steps work on full systems and not on
        // ones still filling up.
        system.Simulate(kLifetime);
    }
    for (auto _ : timer) {
        for (const Handle<ParticleSystem>& system : systems) {
            system->Simulate(kStep, false);
            system->GetRenderer()->PrepareForCamera(*camera);
        }
    }
}

void SimulateBare(benchmark::State& timer) {
    struct Bare {
        Vector3 position;
        Vector3 velocity;
        float angle = 0;
        float age = 0;
    };
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        Color32 color;
        Vector4 uv;
    };
    std::vector<Bare> particles(kSystems * kParticlesEach);
    // Four vertices a particle, 40,000 in all. The write pointer starts at the front in each round
    // and ends exactly at the end.
    std::vector<Vertex> vertices(particles.size() * 4);
    for (auto _ : timer) {
        Vertex* next = vertices.data();
        for (Bare& particle : particles) {
            particle.age += kStep;
            if (particle.age >= kLifetime) {
                // Starts the particle again at the origin, moving along z; the members not named
                // fall back to zero, the age among them. All particles begin with the same age, so
                // they restart in the same round, about every 120 steps.
                particle = {.velocity{0, 0, 5}};
            }
            // The velocity changes first and the position then uses the new value.
            particle.velocity += Vector3{0, -9.81f, 0} * kStep;
            particle.position += particle.velocity * kStep;
            particle.angle += kStep;

            // Fades with age: at 0.5 of 2 seconds alpha is 0.75. The restart above keeps the age
            // below the lifetime, so alpha stays above zero.
            const Color32 color = ToColor32({1, 1, 1, 1 - particle.age / kLifetime});
            // Half a unit long, and the next vector is this one turned by a quarter, so the quad
            // has sides of 1. At angle 0 they are (0.5, 0) and (0, 0.5), and the corners lie at
            // half a unit either way from the centre.
            const Vector3 across = Vector3{std::cos(particle.angle), -std::sin(particle.angle), 0} / 2;
            const Vector3 upward{-across.y, across.x, 0};
            *next++ = {particle.position - across - upward, Vector3::kBack, color, {0, 0}};
            *next++ = {particle.position - across + upward, Vector3::kBack, color, {0, 1}};
            *next++ = {particle.position + across + upward, Vector3::kBack, color, {1, 1}};
            *next++ = {particle.position + across - upward, Vector3::kBack, color, {1, 0}};
        }
        // The vertices are never drawn, so these two calls keep the compiler from dropping the
        // writes.
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
}

const Benchmark engine("particles/engine", 3, SimulateSystems, SimulateBare);

}  // namespace
}  // namespace Vellum
