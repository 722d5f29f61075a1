/*
 * Checks how template records and binary sections configure a particle system. The fixture
 * registers two templates: a busy one that changes many settings, and a plain one that changes
 * only the rate. Opening them creates or reuses systems, which are compared with expected values
 * or, through FieldWriter, with the description of a fresh system. The last test feeds a damaged
 * section straight to the data pool.
 */
#include "client/particles/system/rgui_particle_system.h"
#include "engine/assets/field_writer.h"
#include "tests/client/particles/effect_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Touches many modules with unusual values, so that anything left behind in a pooled system shows
// up as a difference. The burst count of 1 covers only the first of the two bursts.
constexpr std::string_view kBusySettings = R"({
    "MainModule": {"loop": false, "randomSeed": 0, "startSpeed": 0, "simulationSpace": "Custom", "customSimulationSpace": "Floor",
                   "startSize": {"mode": "TwoConstants", "constantMin": 1, "constantMax": 2}, "startSizeMultiplier": 3},
    "EmissionModule": {"rateOverTime": 0, "burstCount": 1, "burstIndex": [{"curveIndex": 30}, {"curveIndex": 500}]},
    "ShapeModule": {"shapeType": "Donut", "arcSpeed": 4},
    "ForceOverLifetimeModule": {"enabled": false, "y": 2},
    "SizeBySpeedModule": {"z": 7, "range": [1, 9]},
    "CollisionModule": {"planeIndex": ["Floor", "Sparks"]},
    "SubEmittersModule": [{"system": "Floor"}, {"system": "Sparks", "type": "Death", "probability": 0.5}],
    "TextureSheetAnimationModule": {"timeMode": "Speed"},
    "RendererModule": {"renderMode": "Stretch", "sortingOrder": -3, "customVertexStream": true}})";

// Floor has no particle system, so it can serve as a plane or a simulation space but not as a
// sub-emitter.
constexpr std::string_view kBusyChildren =
    R"({"name": "Floor"}, {"name": "Sparks", "components": [{"class": "ParticleSystem"}]})";

/// The path of the first member that differs.
std::string FindDifference(const FieldValue& a, const FieldValue& b) {
    // Records are searched member by member to build a path such as main.duration, while arrays
    // and plain values only report that they differ.
    const auto compare = [&b]<class T>(const T& value) -> std::string {
        if constexpr (std::is_same_v<T, FieldValue::Record>) {
            for (const auto& [name, member] : value) {
                // Both values must describe the same type, because each member of the first is
                // looked up in the second without a check.
                if (const std::string inner = FindDifference(member, *b.Find(name)); !inner.empty()) {
                    return name + "." + inner;
                }
            }
            return "";
        } else if constexpr (std::is_same_v<T, FieldValue::Array>) {
            const auto isSame = [](const FieldValue& x, const FieldValue& y) { return FindDifference(x, y).empty(); };
            return std::ranges::equal(value, *b.As<T>(), isSame) ? "" : "elements";
        } else {
            // A value of another type gives a null pointer here and counts as different.
            return b.As<T>() && *b.As<T>() == value ? "" : "value";
        }
    };
    return std::visit(compare, a.content);
}

class RGUIParticleSystemTest : public TemplateTest {
protected:
    RGUIParticleSystemTest() {
        Start({{"fx/busy.rgui", MakeEffect(ComType::ParticleSystem, kBusySettings, kBusyChildren)},
               {"fx/plain.rgui", MakeEffect(ComType::ParticleSystem, R"({"EmissionModule": {"rateOverTime": 10}})")}});
    }

    Handle<ParticleSystem> GetSystem(std::string_view path = {}) {
        // An empty path means the root of the open view.
        return (path.empty() ? *view : Find(path)).GetGameObject()->GetComponent<ParticleSystem>();
    }

    // Covers the settings alone; the renderer and the living particles have to be checked
    // separately.
    static FieldValue Describe(const ParticleSystem& system) { return FieldWriter::Write<ParticleSettings>(system); }
};

TEST_F(RGUIParticleSystemTest, ARecordConfiguresTheSystemWhichThenPlays) {
    Open("fx/busy.rgui");
    const ParticleSystem& system = *GetSystem();
    EXPECT_FALSE(system.main.useAutoRandomSeed);
    // A seed of 0 in the record arrives as 2147483647.
    EXPECT_EQ(system.main.randomSeed, 2147483647u);
    EXPECT_EQ(system.main.customSimulationSpace, Find("Floor").transform);
    // The multiplier replaces the upper constant instead of scaling it: the result is 3, where 2
    // times 3 would give 6.
    EXPECT_EQ(system.main.startSize.x.Evaluate(0, 1), 3);
    EXPECT_EQ(system.shape.arcSweep.speed.constantMax, 4);
    EXPECT_FALSE(system.forceOverLifetime.enabled);
    EXPECT_EQ(system.sizeBySpeed.range, (Vector2{1, 9}));
    EXPECT_EQ(system.collision.planes.size(), 2);
    // The record lists two sub-emitters, but Floor is dropped because it has no system.
    ASSERT_EQ(system.subEmitters.items.size(), 1);
    EXPECT_EQ(system.subEmitters.items[0].system, GetSystem("Sparks"));
    EXPECT_EQ(system.textureSheetAnimation.timeMode, SheetTimeMode::Speed);
    EXPECT_EQ(system.GetRenderer()->GetSortingOrder(), -3);
    EXPECT_TRUE(system.GetRenderer()->sendsCustomData);
    // Sparks names no settings, and ends with its emission off.
    EXPECT_FALSE(GetSystem("Sparks")->emission.enabled);

    Advance(200ms);
    // The rate is zero, so all 30 particles come from the first burst. The second would have added
    // to them.
    EXPECT_EQ(system.GetParticleCount(), 30);
}

TEST_F(RGUIParticleSystemTest, APooledSystemEqualsAFreshOne) {
    Open("fx/plain.rgui");
    // Described before the busy template is opened, so none of its values can be in the reference.
    const FieldValue fresh = Describe(*GetSystem());
    Open("fx/busy.rgui");
    // Keys identify the systems after their objects are gone, when the handles can no longer be
    // followed.
    const std::set<uint64_t> used{GetSystem().GetKey(), GetSystem("Sparks").GetKey()};
    // Lets the system emit, so that it goes back with particles as well as changed settings.
    Advance(200ms);
    RGUIGameObjects::Destroy(view->GetGameObject());
    Advance(200ms);

    // One round for each used system, since both the root and Sparks go back to the pool.
    for (size_t round = 0; round < used.size(); ++round) {
        Open("fx/plain.rgui");
        // Without this check a newly created system would pass the comparison and prove nothing
        // about reuse.
        ASSERT_TRUE(used.contains(GetSystem().GetKey()));
        EXPECT_EQ(FindDifference(Describe(*GetSystem()), fresh), "");
        EXPECT_EQ(GetSystem()->GetParticleCount(), 0);
        EXPECT_TRUE(GetSystem()->GetRenderer()->IsEnabled());
        EXPECT_EQ(GetSystem()->GetRenderer()->renderMode, ParticleRenderMode::Billboard);
    }
}

TEST_F(RGUIParticleSystemTest, ADamagedSectionIsReportedAndItsSoundPartIsKept) {
    Open("fx/plain.rgui");
    // One struct that sets the duration from a float that the file lacks, one record, and a count without its items.
    const Bytes section{1, 0, 0, 0, 0, 1, 24, 9, 0, 0, 0, 1, 0,  0, 0, 0,
                        0, 0, 0, 2, 0, 0, 0,  0, 7, 0, 0, 0, 99, 0, 0, 0};
    const RGUIData data;
    RGUIParticleSystemDataPool pool;
    // The size passed is 40 while the section holds 32 bytes, and the error reports both numbers.
    pool.UnSerialize(section, 40, data);
    EXPECT_THAT(logs.TakeErrors(),
                testing::ElementsAre(HasSubstr("[RGUIParticleSystemDataPool] UnSerialize，反序列化失败! 40, 32")));

    // Only one record was read, so index 1 finds nothing and leaves the system alone. This comes
    // first, while the emission is still on from the template.
    pool.SetParticleSystemData(*view, *GetSystem(), 1);
    EXPECT_TRUE(GetSystem()->emission.enabled);
    pool.SetParticleSystemData(*view, *GetSystem(), 0);
    EXPECT_FALSE(GetSystem()->emission.enabled);
    // The float for the duration is absent from the section, so the duration keeps its value of 5.
    EXPECT_EQ(GetSystem()->main.duration, 5);
}

}  // namespace
}  // namespace Lightfoot
