/*
 * Checks the effect that animates a whole mesh, first through its modules alone, then from a
 * template, and last as a component on an engine object. Time is advanced by hand, so position,
 * visibility and elapsed time can be compared with values worked out from delay and duration.
 */
#include "client/particles/mesh/mesh_particle_renderer.h"
#include "client/particles/mesh/rgui_mesh_particle_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "tests/client/particles/effect_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using MeshParticleTest = TemplateTest;

TEST(MeshParticleModulesTest, ASquareIsWalkedClockwiseAndASheetIsReadFromTheTop) {
    MeshParticleModules::Move move;
    move.enable = true;
    move.type = MoveType::Square;
    move.moveSquareDistance = {2, 1};
    const Vector3 corners[] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}};
    // Quarters from 0 to 1 land on the corners, and the last equals the first because the path is
    // closed.
    for (int index = 0; index < CountOf(corners); ++index) {
        EXPECT_EQ(move.GetTrsMove(static_cast<float>(index) / 4), corners[index]);
    }

    MeshParticleModules::UVAnimation sheet{.enable = true, .tiles{4, 4}, .lifeCurve{{{0, 1}}}, .count = 16};
    // Offset 0.75 is the last of four columns and 0 the bottom row, which is the final frame of a
    // sheet read from the top.
    EXPECT_EQ(sheet.GetSheet(0.5f), (Vector4{0.75f, 0, 4, 4}));
    sheet.tiles = {0, 0};
    // Zero tiles count as one, so the texture scale never becomes zero.
    EXPECT_EQ(sheet.GetSheet(0.5f).z, 1);
}

TEST_F(MeshParticleTest, ItIsHiddenDuringItsDelayAndThenShownForItsDuration) {
    Show(MakeEffect(ComType::MeshParticleRenderer, R"({
        "MainModule": {"isLocal": true, "startDelay": 0.5, "duration": 1, "forceInvisiblesUpdate": true, "color": "#FF0000"},
        "MoveModule": {"type": "TargetDistance", "moveDistance": [10, 0, 0]},
        "ScaleModule": {"enabled": false, "type": "TargetScale", "scaleTarget": [9, 9, 9]}})"));
    const Handle<MeshRenderer> renderer = view->GetGameObject()->GetComponent<MeshRenderer>();
    Advance(450ms);
    EXPECT_TRUE(renderer->IsForceRenderingOff());
    // One second in total, less the delay of 0.5, is half the duration, so the move has covered 5
    // of its 10 units. The disabled scale leaves the size at one.
    Advance(550ms);
    EXPECT_FALSE(renderer->IsForceRenderingOff());
    EXPECT_NEAR(view->transform->GetLocalPosition().x, 5, 0.5f);
    EXPECT_EQ(view->transform->GetLocalScale(), Vector3::kOne);
    Advance(450ms);
    EXPECT_FALSE(renderer->IsForceRenderingOff());
    // 1.57 seconds is past the end at 1.5.
    Advance(120ms);
    EXPECT_TRUE(renderer->IsForceRenderingOff());
}

TEST_F(MeshParticleTest, OnAnEngineObjectItReadsItsValuesByIdPausesAndSurvivesNoDuration) {
    Start({});
    const Handle<GameObject> object = GameObject::Create();
    // Activation starts the effect, so the object stays inactive until its values are set.
    object->SetActive(false);
    object->AddComponent<MeshRenderer>();
    MeshParticleRenderer& particle = *object->AddComponent<MeshParticleRenderer>();
    particle.isLocal = particle.isLoop = particle.forceInvisiblesUpdate = true;
    particle.duration = 2;
    // A start time of 5 in a loop of 2 leaves 1 second elapsed, half of the move, hence 4 of 8
    // units.
    particle.startTime = 5;
    // Only the move is enabled, so the value under id 203 must not turn the object.
    particle.enableParticleFunc = GPUParticlePropertyID::ENABLE_MOVE;
    particle.intValueArray = {{101, ToUnderlying(MoveType::TargetDistance)}};
    particle.vector4ValueArray = {{103, {0, 8, 0, 0}}, {203, {90, 0, 0, 0}}};
    object->SetActive(true);
    EXPECT_EQ(object->GetTransform()->GetLocalPosition(), (Vector3{0, 4, 0}));
    EXPECT_EQ(object->GetTransform()->GetLocalEulerAngles(), Vector3::kZero);

    particle.PauseParticle();
    Advance(300ms);
    EXPECT_EQ(particle.passTime, 1);
    particle.ResumeParticle();
    // With no duration there is no fraction to compute, and the move stands at its end.
    particle.duration = 0;
    Advance(100ms);
    EXPECT_EQ(object->GetTransform()->GetLocalPosition(), (Vector3{0, 8, 0}));
}

}  // namespace
}  // namespace Lightfoot
