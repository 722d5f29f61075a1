/*
 * Compares the engine's particle emitters with a plain loop over an array of structs. The engine
 * side fills a scene with emitters and steps it on a manual clock, so each pass simulates the same
 * span however long it really takes. The bare side does the matching arithmetic and writes four
 * vertices for each particle.
 */
#include "base/scope_exit.h"
#include "bench/support/bench.h"
#include "client/particles/multi/mul_particle_renderer_cpu.h"
#include "engine/runtime/engine.h"
#include "tests/client/particles/effect_test.h"

// Both sides move 8,000 particles under gravity, fade them, turn them and write their quads. Neither draws.

namespace Lightfoot {
namespace {

constexpr int kEmitters = 200;
constexpr int kParticlesEach = 40;
// A lifetime of 2 seconds lasts about 120 of these steps.
constexpr float kStep = 1.0f / 60;
constexpr float kLifetime = 2;
constexpr float kGravity = 9.81f;

void AddEmitter(const Handle<Mesh>& quad) {
    const Handle<GameObject> object = GameObject::Create();
    object->AddComponent<MeshFilter>();
    object->AddComponent<MeshRenderer>();
    MulParticleRendererCPU& emitter = *object->AddComponent<MulParticleRendererCPU>();
    emitter.mesh = quad;
    emitter.forceInvisiblesUpdate = true;
    MulParticleSetting& setting = emitter.setting;
    setting.startLife.maxLife = kLifetime;
    setting.rateOverTime = 0;
    setting.gravity = kGravity;
    // It fires in every frame, so each death is followed by a birth.
    setting.mulBursts = {true, {{.interval = 0, .emitCount = kParticlesEach}}};
    setting.rotationOverLifeTime.enable = true;
    setting.rotationOverLifeTime.axes.z.minMaxValue.x = 60;
    setting.colorOverLifeTime = {true, {{Color::kWhite, Color::kClear}}};
    emitter.PlayParticle();
}

void SimulateEmitters(benchmark::State& timer) {
    ManualClock clock;
    Engine::Start({.clock = &clock});
    // Declared after the clock and before the quad: the quad's handle is released first, then the
    // engine stops, and the clock outlives both.
    const ScopeExit stop(Engine::Stop);
    const Handle<Mesh> quad = MakeParticleQuad();
    for (int index = 0; index < kEmitters; ++index) {
        AddEmitter(quad);
    }
    for (auto _ : timer) {
        clock.Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(kStep)));
        Engine::Step();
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
        Color color;
        Vector2 uv;
    };
    std::vector<Bare> particles(kEmitters * kParticlesEach);
    std::vector<Vertex> vertices(particles.size() * 4);
    for (auto _ : timer) {
        Vertex* next = vertices.data();
        for (Bare& particle : particles) {
            particle.age += kStep;
            if (particle.age >= kLifetime) {
                // Age and angle go back to 0 through their default initialisers. The rest of the
                // pass still runs, so a newborn particle falls and is written in the same step.
                particle = {.position{}, .velocity = Vector3::kUp};
            }
            // Velocity changes before position. A newborn goes from 1 to about 0.8365 upward, then
            // rises by about 0.0139.
            particle.velocity.y -= kGravity * kStep;
            particle.position += particle.velocity * kStep;
            particle.angle += kStep;

            const Color color = Color::kWhite * (1 - particle.age / kLifetime);
            // Half the side of a unit square. At angle 0 this is (0.5, 0) and the other half is
            // (0, 0.5), so the corners run from (-0.5, -0.5) through (-0.5, 0.5) and (0.5, 0.5) to
            // (0.5, -0.5).
            const Vector3 across = Vector3{std::cos(particle.angle), std::sin(particle.angle), 0} / 2;
            const Vector3 upward{-across.y, across.x, 0};
            for (const Vector3 corner : {-across - upward, upward - across, across + upward, across - upward}) {
                next->position = particle.position + corner;
                next->color = color;
                ++next;
            }
        }
        // Nothing reads the vertices, so without these two calls the compiler could drop the
        // writes.
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
}

const Benchmark multi("particles/multi", 3, SimulateEmitters, SimulateBare);

}  // namespace
}  // namespace Lightfoot
