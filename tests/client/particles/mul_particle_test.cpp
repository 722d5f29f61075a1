/*
 * Exercises the emitter that builds all its particles into one mesh on the CPU. The shape is
 * tested alone; the other tests run emitters for known times and read back vertices, particle
 * counts and play state. The same settings run both in a template node and in an engine component,
 * whose results must match byte for byte. Most emitters here come from AddEmitter, and a test sets
 * them up before activating the object, which starts them.
 */
#include "client/particles/multi/mul_particle_renderer_cpu.h"
#include "client/particles/multi/rgui_mul_particle_renderer_cpu.h"
#include "tests/client/particles/effect_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;

class MulParticleTest : public TemplateTest {
protected:
    /// The emitter of a new object, which is still inactive.
    static MulParticleRendererCPU& AddEmitter() {
        const Handle<GameObject> object = GameObject::Create();
        object->SetActive(false);
        object->AddComponent<MeshFilter>();
        object->AddComponent<MeshRenderer>();
        MulParticleRendererCPU& emitter = *object->AddComponent<MulParticleRendererCPU>();
        // Each emitter gets a mesh of its own, so a test can spoil one without touching another.
        emitter.mesh = MakeParticleQuad();
        emitter.forceInvisiblesUpdate = true;
        emitter.setting.startLife.maxLife = 1;
        return emitter;
    }

    static const Mesh& GetMesh(const Handle<GameObject>& object) {
        return *object->GetComponent<MeshFilter>()->GetSharedMesh();
    }
};

TEST(MulParticleShapeTest, StepsLoopAndTurnBackAndNeverNumberZero) {
    // Emits six times from one shape, since the place of each particle depends on how many came
    // before it.
    const auto walk = [](ShapeMode mode, float spread) {
        MulParticleShape edge;
        edge.shape = ShapeType::Edge;
        edge.emitterRadius = 4;
        edge.shapeMode = mode;
        edge.spread = spread;
        edge.speed = 1;
        edge.Init();
        std::vector<float> places(6);
        std::ranges::generate(places, [&] { return edge.Emit().position.x; });
        return places;
    };
    // The edge runs from -2 and is 4 long, so a spread of 0.25 cuts it into four steps of 1. The
    // first particle already stands one step in, and after 1 the loop returns to -2.
    EXPECT_EQ(walk(ShapeMode::Loop, 0.25f), (std::vector<float>{-1, 0, 1, -2, -1, 0}));
    EXPECT_EQ(walk(ShapeMode::Pingpong, 0.25f), (std::vector<float>{-1, 0, 1, 0, -1, -2}));
    // A spread of 2 would give less than one step. It is held to one, so every particle lands on
    // the start.
    EXPECT_THAT(walk(ShapeMode::Loop, 2), Each(-2));
}

TEST_F(MulParticleTest, BothHostsGiveTheSameVerticesInOneUploadAFrame) {
    Show(MakeEffect(ComType::MulParticleRendererCPU, R"({
        "MainModule": {"forceInvisiblesUpdate": true, "rateOverTime": 20, "gravity": 3, "renderMode": "StretchBillboard"},
        "ShapeModule": {"shape": "Cone", "emitterRadius": 1, "emitterAngle": 30, "arc": 360},
        "MulBurstsModule": [{"emitCount": 2, "isLoop": false}, {"emitCount": 3, "interval": 0}],
        "StartLifeModule": {"maxLife": 1},
        "StartSpeedModule": {"minMaxCurveValue": {"mode": "TwoConstants", "minMaxValue": [1, 2]}},
        "ColorOverLifeTimeModule": {"gradientValue": ["#FFFFFF", "#00000000"]}})"));
    // The component's object has no parent, so the node gives up its own and both stand alike.
    view->transform->SetParent(nullptr, false);
    auto& node = *ComAs<RGUIMulParticleRendererCPU>(view->GetCom(ComType::MulParticleRendererCPU));
    ASSERT_EQ(node.setting.mulBursts.burstDatas.size(), 2);
    // The second burst does not name isLoop, and its default is true.
    EXPECT_TRUE(node.setting.mulBursts.burstDatas[1].isLoop);
    MulParticleRendererCPU& behaviour = AddEmitter();
    behaviour.setting = node.setting;

    const auto run = [this](const Handle<GameObject>& object) {
        GPUParticleCore::OnGameStop();
        Advance(500ms);
        const uint32_t version = GetMesh(object).GetVersion();
        // Exactly one frame passes between the two versions, so a rise of one means a single
        // upload.
        Step();
        EXPECT_EQ(GetMesh(object).GetVersion(), version + 1);
        EXPECT_EQ(GetMesh(object).GetSubMeshCount(), 1);
        // The vertices are copied out before the object is switched off, and the second run is
        // compared with them.
        const Bytes vertices = ToBytes(GetMesh(object).GetVertexBufferData());
        object->SetActive(false);
        return vertices;
    };
    // The node is handed the component's mesh directly, so both draw the same quad.
    node.OnMeshLoad(behaviour.mesh, {}, {});
    const Bytes ofNode = run(view->GetGameObject());
    behaviour.GetGameObject()->SetActive(true);
    EXPECT_EQ(run(behaviour.GetGameObject()), ofNode);
    // The mesh has room for every particle that can live at once: 20 a second for one second, plus
    // bursts of 2 and 3. That is 25 quads or 100 vertices, although only half a second has passed.
    EXPECT_EQ(GetMesh(view->GetGameObject()).GetVertexCount(), 4 * (20 + 2 + 3));
}

TEST_F(MulParticleTest, ParticlesFallAndStayBehindInTheWorldAndAReplayShowsNoneOfThem) {
    Start({});
    MulParticleRendererCPU& emitter = AddEmitter();
    emitter.setting.simulationSpace = SimulationSpace::World;
    emitter.setting.startLife.maxLife = 2;
    // 0.5 a second over a life of 2 seconds makes room for a single particle, so vertex 0 belongs
    // to it.
    emitter.setting.rateOverTime = 0.5f;
    emitter.setting.gravity = 10;
    emitter.setting.startSpeed.enable = true;
    const Handle<GameObject> object = emitter.GetGameObject();
    object->SetActive(true);
    Step();
    // The particle was emitted at the origin. Once the object moves to 7, the particle lies at -7
    // in the object's space, and its left corner at -7.5.
    object->GetTransform()->SetPosition({7, 0, 0});
    Advance(1s);
    const Vector3 corner = GetMesh(object).GetVertices()[0];
    EXPECT_NEAR(corner.x, -7.5f, 0.01f);
    // Falling for one second at 10 covers 5 units, and the corner is half a unit lower. The
    // tolerance covers the frame steps.
    EXPECT_NEAR(corner.y, -5.5f, 0.4f);

    emitter.PlayParticle();
    // Vertices collapsed to one point draw nothing, so old particles vanish as soon as the replay
    // starts.
    EXPECT_THAT(GetMesh(object).GetVertices(), Each(Vector3::kZero));
}

TEST_F(MulParticleTest, BurstsKeepTheirTimesAndAnEmitterThatDoesNotLoopStopsAfterItsLastParticle) {
    Start({});
    MulParticleRendererCPU& emitter = AddEmitter();
    emitter.setting.isLoop = false;
    emitter.setting.duration = 1;
    emitter.setting.rateOverTime = 0;
    emitter.setting.mulBursts = {true, {{.isLoop = false, .cyclesCount = 3, .delayTime = 0.5f}}};
    emitter.GetGameObject()->SetActive(true);
    Advance(450ms);
    EXPECT_TRUE(emitter.GetParticles().empty());
    // At 0.95 seconds all three cycles have fired, giving 15 particles together.
    Advance(500ms);
    EXPECT_EQ(emitter.GetParticles().size(), 15);
    // At 1.65 seconds the duration is over, but the last particles are still within their life of
    // 1, so the emitter keeps playing. By 1.95 they are gone.
    Advance(700ms);
    EXPECT_EQ(emitter.GetPlayState(), ParticlePlayState::Playing);
    Advance(300ms);
    EXPECT_EQ(emitter.GetPlayState(), ParticlePlayState::Stop);
}

TEST_F(MulParticleTest, AMeshThatCannotServeIsRefusedAndACapacityIsHeldToItsIndices) {
    Start({});
    MulParticleRendererCPU& refused = AddEmitter();
    // An extra UV set changes the vertex layout, which the emitter refuses with an error instead
    // of playing.
    refused.mesh->SetUVs(2, std::vector<Vector2>(4));
    refused.GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(refused.GetPlayState(), ParticlePlayState::Stop);
    EXPECT_THAT(logs.TakeErrors(), Contains(HasSubstr("顶点布局不对")));

    MulParticleRendererCPU& crowded = AddEmitter();
    // The product of rate and life exceeds any integer type, so the capacity must be limited
    // before it is converted.
    crowded.setting.rateOverTime = 1e20f;
    crowded.GetGameObject()->SetActive(true);
    // 65532 vertices are 16383 whole quads, the most that stay within 65535. Too many vertices are
    // reported, but the emitter is not refused.
    EXPECT_EQ(GetMesh(crowded.GetGameObject()).GetVertexCount(), 65532);
    EXPECT_THAT(logs.TakeErrors(), Contains(HasSubstr("顶点总数超过3000")));
}

}  // namespace
}  // namespace Lightfoot
