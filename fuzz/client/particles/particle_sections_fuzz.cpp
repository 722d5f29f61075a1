/*
 * Cooks three small effects into one data file, cuts the section of each particle kind out of it
 * as a seed, and reads changed sections back against the values of that same file. ReadAnySection
 * picks the pool type, ReadSection fills such a pool, and the Try overload for the type plays the
 * records one by one. Since seeds and runs share the file, the ids in an unchanged seed name real
 * values.
 */
#include "client/particles/mesh/rgui_mesh_particle_renderer.h"
#include "client/particles/multi/mul_particle_renderer_cpu.h"
#include "client/particles/multi/rgui_mul_particle_renderer_cpu.h"
#include "client/particles/system/rgui_particle_system.h"
#include "client/rgui/core/data/rgui_data_format.h"
#include "engine/graphics/view/camera.h"
#include "engine/particles/particle_system_renderer.h"
#include "fuzz/client/rgui/core/rgui_fuzzing.h"
#include "fuzz/support/fuzz_target.h"
#include "tests/client/particles/effect_test.h"

// The input is one section. Its keys point into the value pools of a sound file, and what they give is simulated.

namespace Lightfoot {
namespace {

constexpr int kRecordsTried = 3;
constexpr float kSimulatedSeconds = 0.1f;

Bytes CookSeedFile() {
    const Bytes directory = CookTemplates({
        {"fx/system.rgui", MakeEffect(ComType::ParticleSystem, R"({"MainModule": {"startSize": 2, "maxParticles": 50},
            "EmissionModule": {"burstIndex": [{"curveIndex": 9}]}, "ShapeModule": {"shapeType": "Donut"},
            "TextureSheetAnimationModule": {"numTilesX": 4}, "SubEmittersModule": [{"system": ""}]})")},
        {"fx/mesh.rgui", MakeEffect(ComType::MeshParticleRenderer, R"({"MainModule": {"duration": 1},
            "MoveModule": {"type": "Square"}, "UVAnimationModule": {"tiles": {"x": 2, "y": 2}, "count": 4}})")},
        {"fx/multi.rgui", MakeEffect(ComType::MulParticleRendererCPU, R"({"MainModule": {"runTimeBounds": {}},
            "StartLifeModule": {"maxLife": 1}, "ShapeModule": {"shape": "Cone"}, "MulBurstsModule": [{"emitCount": 2}],
            "SizeOverLifeTimeModule": {"minMaxCurveValueZ": {"mode": "Curve", "curveValueMinMAX": [[0, 1, 0, 0]]}},
            "ColorOverLifeTimeModule": {"gradientValue": ["#FFFFFF"]}, "TrailModule": [""]})")},
    });
    // The cooked bytes are a directory with the data file right behind it, so reading the
    // directory leaves the reader at the start of the file.
    ByteReader reader(directory);
    StoredRGUIDirectory entries;
    ReadRecord(reader, entries);
    return ToBytes(reader.ReadBytes(reader.GetRemaining()));
}

const Bytes& GetSeedFile() {
    // Cooked on the first call and kept, so that later runs do not pay for it again.
    static const Bytes kFile = CookSeedFile();
    return kFile;
}

template <class Pool>
Bytes MakeSeed() {
    ByteReader header(GetSeedFile());
    // The file opens with a count and as many pairs of offset and size, one for each section,
    // indexed by the section's number.
    const auto ranges = header.ReadArray<std::array<uint32_t, 2>>(header.ReadCount());
    const auto [offset, size] = ranges.at(ToUnderlying(Pool::kSection));
    // Offsets count from the end of that table, where the reader now stands, so offset 0 skips
    // nothing.
    header.Skip(offset);
    return ToBytes(header.ReadBytes(size));
}

void Try(const RGUIParticleSystemDataPool& pool, int dataId, GameObject& object) {
    ParticleSystem& system = *object.AddComponent<ParticleSystem>();
    // The UI layer is looked up and used at once, so this works only while RGUI is running.
    pool.SetParticleSystemData(*RGUINodeTree::GetNodeInGo(GameObject::Find("GameRoot/UILayer")), system, dataId);
    system.Simulate(kSimulatedSeconds);
    // The quads or meshes are built as they would be for a camera that sees the effect.
    const Handle<GameObject> viewer = GameObject::Create();
    system.GetRenderer()->PrepareForCamera(*viewer->AddComponent<Camera>());
    Object::DestroyImmediate(viewer);
    // The data is taken back while the system still exists; ReadSection destroys its object right
    // after this.
    pool.ResetParticleSystemData(system);
}

// This kind needs no component: movement and sheet are worked out directly from the setting at its
// current progress.
void Try(const RGUIMeshParticleRendererDataPool& pool, int dataId, GameObject&) {
    MeshParticleSetting setting;
    pool.SetMeshParticleRendererData(setting, dataId);
    setting.moveParticles.GetTrsMove(setting.GetProgress());
    setting.uvAnimation.GetSheet(setting.GetProgress());
}

void Try(const RGUIMulParticleRendererCPUDataPool& pool, int dataId, GameObject& object) {
    object.AddComponent<MeshRenderer>();
    MulParticleRendererCPU& emitter = *object.AddComponent<MulParticleRendererCPU>();
    std::vector<int> trailLinkIds;
    pool.SetMulParticleRendererData(emitter.setting, trailLinkIds, dataId);
    // The quad is made for this run alone, so it is destroyed below, once the step that uses it is
    // over.
    emitter.mesh = MakeParticleQuad();
    // No camera is made here, so the emitter is told to update even when it is not seen.
    emitter.forceInvisiblesUpdate = true;
    emitter.PlayParticle();
    Engine::Step();
    Object::DestroyImmediate(emitter.mesh);
}

template <class Pool>
void ReadSection(ByteSpan input) {
    RGUIData data;
    // The file is the target's own, so a failure here speaks of the seed and not of the input.
    Require(data.ReadDataInBuffer(0, GetSeedFile()), "the seed is damaged");
    Pool pool;
    pool.UnSerialize(input, 0, data);
    // The seeds cook one effect of each kind, yet ids 0 to 2 are tried, so that missing records
    // are asked for too.
    for (int dataId = 0; dataId < kRecordsTried; ++dataId) {
        // Each id gets a fresh object, so components left by one record cannot affect the next.
        const Handle<GameObject> object = GameObject::Create();
        Try(pool, dataId, *object);
        Object::DestroyImmediate(object);
    }
}

/// The first byte chooses the section.
void ReadAnySection(ByteSpan input) {
    constexpr std::array kReaders = {ReadSection<RGUIParticleSystemDataPool>,
                                     ReadSection<RGUIMeshParticleRendererDataPool>,
                                     ReadSection<RGUIMulParticleRendererCPUDataPool>};
    if (!input.empty()) {
        // The remainder lets any byte choose a reader: 4 % 3 is 1, the mesh particles. The byte
        // itself is not part of the section.
        kReaders[input.front() % kReaders.size()](input.subspan(1));
    }
}

std::vector<Bytes> MakeAllSeeds() {
    std::vector<Bytes> seeds = {MakeSeed<RGUIParticleSystemDataPool>(), MakeSeed<RGUIMeshParticleRendererDataPool>(),
                                MakeSeed<RGUIMulParticleRendererCPUDataPool>()};
    // The seeds get the bytes 0, 1 and 2 in list order. That order must match kReaders, or a seed
    // would go to the reader of another kind.
    for (uint8_t choice = 0; Bytes & seed : seeds) {
        seed.insert(seed.begin(), choice++);
    }
    return seeds;
}

const FuzzTarget target("particle_sections", ReadAnySection, MakeAllSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
