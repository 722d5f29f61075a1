/*
 * Drives movers over small scenes of box colliders and slopes, and checks where they end up and
 * which codes they report. A test builds ground with the world helpers, adds a hero or an RGUI
 * node, hangs callbacks on it, starts a walk, turn or jump, and then advances frames with Step.
 * The callbacks append to vectors, so the order of events is checked as well as their number. The
 * expected positions follow from a default step of 20 ms: a walk at speed 5 covers 0.1 units a
 * step. The later fixtures run the same world through scripts and through the RGUI movers, which
 * are held against the engine's mover.
 */
#include <gmock/gmock.h>

#include "client/actors/movement/bindings.h"
#include "client/actors/movement/grid_find_way.h"
#include "client/actors/movement/moveable_object.h"
#include "client/actors/movement/movement_classes.h"
#include "client/actors/movement/rgui_movers.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/scene/atmosphere/vertical_fog.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "tests/support/grid_text_writer.h"
#include "tests/support/rgui_test.h"
#include "tests/support/terrain_mesh.h"
#include "tests/support/walk_grids.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A world of boxes on the game's layers, and a hero on them.
class MoverWorld {
public:
    // Layers are defined first because the helpers below read values such as Walkable from them.
    // The movement classes are registered here too, before a test adds one as a component.
    MoverWorld() {
        GameLayers::DefineAll();
        RegisterMovementClasses();
    }

    // Returns the collider rather than the object, so that a caller can go on to make it a trigger
    // or reach its object through it.
    static Handle<BoxCollider> AddBox(Vector3 center, Vector3 size, int layer) {
        const Handle<GameObject> object = GameObject::Create("box");
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(center);
        const Handle<BoxCollider> box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    /// A floor whose top is at the height, 100 units across.
    static void AddFloor(float top, Vector3 center = {}, Vector3 size = {100.0f, 1.0f, 100.0f}) {
        // The box is centred half its thickness below the wanted top: a top of 0.9 with a
        // thickness of 1 puts the centre at 0.4. The y of the center argument is not used.
        AddBox({center.x, top - size.y / 2, center.z}, size, GameLayers::Walkable);
    }

    // The ground's height at x is x times the slope, the same for every z, so a slope of 0.5
    // stands at -5 for x = -10. The tests derive their expected heights from this.
    static Handle<MeshCollider> AddSlope(float slope) {
        const TerrainMesh terrain(60, [slope](float x, float) { return x * slope; });
        const Handle<Mesh> mesh = Object::Create<Mesh>();
        mesh->SetVertices(terrain.vertices);
        mesh->SetIndices(terrain.indices);
        const Handle<GameObject> object = GameObject::Create("slope");
        object->SetLayer(GameLayers::Walkable);
        const Handle<MeshCollider> collider = object->AddComponent<MeshCollider>();
        collider->SetSharedMesh(mesh);
        return collider;
    }

    /// A thin one, which clears a ledge as soon as its middle has.
    static Handle<MoveableObject> AddHero(Vector3 position, float radius = 0.4f) {
        const Handle<GameObject> hero = GameObject::Create("hero");
        hero->SetLayer(GameLayers::MainRole);
        hero->GetTransform()->SetPosition(position);
        // With a height of 2 and its centre one unit up, the capsule spans 0 to 2 above the
        // transform. The hero's position is therefore its feet, and can be compared directly with
        // ground heights.
        const Handle<CapsuleCollider> capsule = hero->AddComponent<CapsuleCollider>();
        capsule->SetHeight(2.0f);
        capsule->SetCenter({0.0f, 1.0f, 0.0f});
        capsule->SetRadius(radius);
        return hero->AddComponent<MoveableObject>();
    }
};

// Bases are built in the order listed, so the engine fixture stands before MoverWorld defines
// layers and registers classes. The other fixtures here keep the same order.
class MoverTest : public EngineTest, protected MoverWorld {
protected:
    void TearDown() override {
        // Runs before the base fixture's teardown, which has to stay the last call.
        ActorQingGong::OnGameStop();
        EngineTest::TearDown();
    }

    /// Codes of the move callback and the jump's phases, in order.
    void Listen(MoveableObject& mover) {
        // Both lambdas append to the fixture's vectors and clear nothing. A test that listens to a
        // second mover, or checks a second stretch of one walk, has to empty them itself.
        mover.SetMoveCallback([this](int code) { moveCodes.push_back(code); });
        mover.SetStateChangeCallBack([this](QingGongState state) { states.push_back(state); });
    }

    std::vector<int> moveCodes;
    std::vector<QingGongState> states;
    LogCapture log;
};

// At speed 5, fifty steps cover 5 units of x, from -10 to -5, where the slope stands at -2.5. The
// speed thus counts along the ground plane, not along the incline. The same step counts hold at a
// time scale of 0.2, so the walk does not slow with it.
TEST_F(MoverTest, AWalkStaysOnASlopeAndArrivesExactlyOnceAtAnyTimeScale) {
    AddSlope(0.5f);
    for (const float timeScale : {1.0f, 0.2f}) {
        Time::SetTimeScale(timeScale);
        const Handle<MoveableObject> mover = AddHero({-10.0f, 0.0f, 0.0f});
        mover->SetPosition({-10.0f, 0.0f, 0.0f});
        EXPECT_NEAR(mover->GetTransform()->GetPosition().y, -5.0f, 1e-3f);
        Listen(*mover);
        mover->MoveTo({10.0f, 0.0f, 0.0f}, 5.0f);
        Step(50);
        const Vector3 halfway = mover->GetTransform()->GetPosition();
        EXPECT_NEAR(halfway.x, -5.0f, 1e-3f) << timeScale;
        EXPECT_NEAR(halfway.y, -2.5f, 1e-3f) << timeScale;
        // The remaining 15 units need 150 steps. The ten to spare would expose a second arrival
        // code.
        Step(160);
        EXPECT_NEAR(mover->GetTransform()->GetPosition().x, 10.0f, 1e-5f);
        EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 5.0f, 1e-3f);
        EXPECT_THAT(moveCodes, ElementsAre(kMoverReached));
        moveCodes.clear();
        Object::Destroy(mover->GetGameObject());
        // Lets the destruction take effect before the next round puts a new hero on the same spot.
        Step();
    }
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

// The way is five millionths of a unit. The exact comparison of x demands that the mover ends on
// the target's own value and doesn't just report arrival from where it stood.
TEST_F(MoverTest, AMoveTooShortToHaveADirectionStillArrives) {
    AddFloor(0.0f);
    const Handle<MoveableObject> mover = AddHero({1.0f, 0.0f, 1.0f});
    Listen(*mover);
    mover->MoveTo({1.000005f, 0.0f, 1.0f}, 5.0f);
    Step();
    EXPECT_THAT(moveCodes, ElementsAre(kMoverReached));
    EXPECT_EQ(mover->GetTransform()->GetPosition().x, 1.000005f);
}

TEST_F(MoverTest, TurnsEaseToTheTargetAndATargetOverheadStartsNone) {
    AddFloor(0.0f);
    const Handle<MoveableObject> mover = AddHero({});
    std::vector<int> turnCodes;
    mover->SetRotateCallback([&](int code) { turnCodes.push_back(code); });
    // Straight overhead there is no horizontal direction to face, so no turn begins and no code is
    // reported; the list of codes further down would show one.
    mover->RotateTo({0.0f, 5.0f, 0.0f}, 5.0f);
    EXPECT_FALSE(mover->GetIsRotating());
    mover->RotateTo({1.0f, 0.0f, 0.0f}, 5.0f);
    // Ten steps are 0.2 s. The bounds ask for a turn past its halfway mark of 45 degrees yet short
    // of its end at 90.
    Step(10);
    const float partway = mover->GetTransform()->GetEulerAngles().y;
    EXPECT_GT(partway, 45.0f);
    EXPECT_LT(partway, 89.0f);
    Step(100);
    EXPECT_FLOAT_EQ(mover->GetTransform()->GetEulerAngles().y, 90.0f);
    EXPECT_THAT(turnCodes, ElementsAre(kMoverReached));
    // From a heading of 90 degrees this target lies at 45, so there is a real turn to break off.
    // No step follows, which shows that StopRotate reports its code during the call.
    mover->RotateTo({1.0f, 0.0f, 1.0f}, 5.0f);
    mover->StopRotate();
    EXPECT_THAT(turnCodes, ElementsAre(kMoverReached, kMoverStopped));
}

// The water box is centred at 0.25 and is 0.5 high, so its surface is at 0.5 over a floor at 0. It
// spans x from 5 to 15, which puts the walk's end at 12 inside it.
TEST_F(MoverTest, WaterAboveItsDepthCarriesTheActorAndIsReportedOnce) {
    AddFloor(0.0f);
    AddBox({10.0f, 0.25f, 0.0f}, {10.0f, 0.5f, 10.0f}, GameLayers::Water);
    const Handle<MoveableObject> mover = AddHero({});
    std::vector<bool> entered;
    // Setting the callback calls it at once with the present state, which is why a false is there
    // before any movement.
    mover->SetEnterWaterCallBack([&](bool value) { entered.push_back(value); });
    EXPECT_THAT(entered, ElementsAre(false));
    // The water is 0.5 deep, more than the 0.3 set here, so the actor is carried at the surface.
    // Raising the value to 0.6 later exceeds the depth and puts it back on the floor, within the
    // call and without a step.
    mover->SetWaterHeight(0.3f);
    mover->SetCheckWater(true);
    mover->MoveTo({12.0f, 0.0f, 0.0f}, 10.0f);
    Step(100);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 0.5f, 1e-3f);
    EXPECT_TRUE(mover->IsInWater());
    EXPECT_THAT(entered, ElementsAre(false, true));

    // Deeper than the water stands, the actor wades on the ground.
    mover->SetWaterHeight(0.6f);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 0.0f, 1e-3f);
    EXPECT_THAT(entered, ElementsAre(false, true, false));
}

TEST_F(MoverTest, AHeightAskedForNearlyTheOriginIsTheGroundUnderTheActor) {
    // This floor reaches only from x = 28 to 32, so there is nothing under the origin. A height of
    // 5 for a point at zero can only come from the ground under the actor itself.
    AddFloor(5.0f, {30.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    const Handle<MoveableObject> hero = AddHero({30.0f, 5.0f, 0.0f});
    // A hundred thousandth of a unit is still "here"; twice that is a point of its own, with no ground under it.
    EXPECT_EQ(hero->Height(GameLayers::Walkable, Vector3::kZero), 5.0f);
    EXPECT_EQ(hero->Height(GameLayers::Walkable, {1e-5f, 0.0f, 0.0f}), 5.0f);
    EXPECT_EQ(hero->Height(GameLayers::Walkable, {2e-5f, 0.0f, 0.0f}), -std::numeric_limits<float>::infinity());
}

// At x = 4 the slope stands at 4. The free walker keeps its own height of 3, taking neither its
// offset of 9 nor the target's -7, while the other one goes to the target's height of 7. No result
// can be mistaken for the ground.
TEST_F(MoverTest, FreeAndHeightFollowingWalksIgnoreTheGround) {
    AddSlope(1.0f);
    const Handle<MoveableObject> free = AddHero({0.0f, 3.0f, 0.0f});
    free->isWalkFree = true;
    free->SetOffset({0.0f, 9.0f, 0.0f});
    // Placed again after the offset is set, so that the walk starts from a height of exactly 3
    // whatever SetOffset did to the position.
    free->GetTransform()->SetPosition({0.0f, 3.0f, 0.0f});
    free->MoveTo({4.0f, -7.0f, 0.0f}, 10.0f);
    const Handle<MoveableObject> straight = AddHero({0.0f, 3.0f, 5.0f});
    straight->ignoreFixGroundHeight = true;
    straight->MoveTo({4.0f, 7.0f, 5.0f}, 10.0f);
    Step(50);
    EXPECT_EQ(free->GetTransform()->GetPosition(), (Vector3{4.0f, 3.0f, 0.0f}));
    EXPECT_EQ(straight->GetTransform()->GetPosition(), (Vector3{4.0f, 7.0f, 5.0f}));
}

TEST_F(MoverTest, AWalkerThatEntersAnAtmosphereAreaPushesItsFog) {
    AddFloor(0.0f);
    const Handle<GameObject> eye = GameObject::Create("eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    const Handle<Korbelt::VerticalFog> fog = eye->AddComponent<Korbelt::VerticalFog>();
    fog->values = {Color::kRed, 1.0f, 20.0f, 19.0f};
    // Clear of the floor, which would enter it too.
    const Handle<Collider> zone = AddBox({10.0f, 2.1f, 0.0f}, {4.0f, 4.0f, 4.0f}, GameLayers::AreaAtmosphere);
    zone->SetTrigger(true);
    const Handle<Korbelt::AreaAtmosphere> area = zone->GetGameObject()->AddComponent<Korbelt::AreaAtmosphere>();
    area->values = {Color::kGreen, 1.0f, 40.0f, 39.0f};
    // With no transition time the fog has the area's values as soon as the walker's entry is
    // handled, so the test need not wait for a blend.
    area->transmitTime = 0.0f;

    const Handle<MoveableObject> mover = AddHero({});
    mover->MoveTo({10.0f, 0.0f, 0.0f}, 10.0f);
    // Twenty steps at speed 10 bring the walker to x = 4, still short of the zone's edge at 8, so
    // the fog keeps its top of 20. The next sixty take it to the middle of the zone.
    Step(20);
    EXPECT_EQ(fog->values.top, 20.0f);
    Step(60);
    EXPECT_EQ(fog->values.top, 40.0f);
}

// The least height is 2 over the ground. At the origin the ground is at 0, which gives 2; at x =
// 10 it is at 5, which gives 7. On the way back the ground sinks to -5, but the flyer stays at 7,
// because ground only ever pushes it up here.
TEST_F(MoverTest, AFlyerKeepsItsLeastHeightOverRisingGround) {
    AddSlope(0.5f);
    const Handle<MoveableObject> mover = AddHero({});
    mover->SetPosition({});
    mover->SetIsFly(true);
    Step();
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 2.0f, 1e-3f);
    mover->MoveTo({10.0f, 0.0f, 0.0f}, 10.0f);
    Step(60);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 7.0f, 1e-3f);
    mover->MoveTo({-10.0f, 0.0f, 0.0f}, 10.0f);
    Step(120);
    // Over falling ground it keeps the height it had reached.
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 7.0f, 1e-3f);
}

// The three floors stand at 0, 0.9 and 2, and meet at x = 0 and x = 10. The first rise of 0.9 is
// climbed and the second, of 1.1, stops the walk before x = 10 with the blocked code, so the limit
// lies between the two.
TEST_F(MoverTest, LightBodyStepsClimbLowLedgesStopAtHighOnesAndFallFromDrops) {
    AddFloor(0.0f, {-10.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f});
    AddFloor(0.9f, {5.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 20.0f});
    AddFloor(2.0f, {15.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 20.0f});
    const Handle<MoveableObject> mover = AddHero({-5.0f, 0.0f, 0.0f}, 0.05f);
    mover->enableQingGong = true;
    Listen(*mover);
    mover->MoveTo({8.0f, 0.0f, 0.0f}, 10.0f);
    Step(100);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 0.9f, 1e-3f);
    mover->MoveTo({15.0f, 0.0f, 0.0f}, 10.0f);
    Step(100);
    EXPECT_LT(mover->GetTransform()->GetPosition().x, 10.0f);
    EXPECT_THAT(moveCodes, ElementsAre(kMoverReached, kMoverBlocked));

    // Off the far end of the low ledge, some five units down.
    AddFloor(-4.1f, {5.0f, 0.0f, 30.0f}, {10.0f, 1.0f, 40.0f});
    moveCodes.clear();
    mover->MoveTo({5.0f, 0.0f, 20.0f}, 10.0f);
    Step(200);
    // Stepping off ends the walk with the stopped code, although its target lay further on. The
    // phases begin with Down, as there is no rise, and the list was not cleared before, so the
    // earlier walks reported no phase.
    EXPECT_THAT(moveCodes, ElementsAre(kMoverStopped));
    EXPECT_THAT(states, ElementsAre(QingGongState::Down, QingGongState::ReadyToGround, QingGongState::OnGround));
    EXPECT_TRUE(mover->IsOnGround());
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, -4.1f, 0.05f);
    // The body that carried the fall is gone after the landing, and the ordinary walk that follows
    // moves the transform without one.
    EXPECT_FALSE(mover->GetGameObject()->GetComponent<Rigidbody>());

    mover->MoveTo({5.0f, 0.0f, 30.0f}, 10.0f);
    Step(150);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().z, 30.0f, 1e-4f);
    EXPECT_THAT(moveCodes, ElementsAre(kMoverStopped, kMoverReached));
}

/// A jump that rises at 8 units a second, slowing to nothing in half a second, and goes forward at 6 meanwhile.
Handle<ActorQingGongObject> MakeJump() {
    const Handle<ActorQingGongObject> jump = Object::Create<ActorQingGongObject>();
    // The speed falls evenly from 8 to 0 over half a second, an average of 4, so the rise is about
    // two units.
    jump->verticalCurve = AnimationCurve::Linear(0.0f, 8.0f, 0.5f, 0.0f);
    // Six units a second for half a second is three units forward while rising; the fall adds
    // more.
    jump->horizonCurve = AnimationCurve::Constant(0.0f, 0.5f, 6.0f);
    return jump;
}

// The second jump starts inside the callback that reports the first landing. The mover has to be
// ready for a new jump at that moment, and the phases of the second must not mix with those of the
// first.
TEST_F(MoverTest, AJumpReportsItsPhasesInOrderAndAnotherStartsFromTheLanding) {
    AddFloor(0.0f);
    const Handle<MoveableObject> mover = AddHero({});
    mover->enableQingGong = true;
    const Handle<ActorQingGongObject> jump = MakeJump();
    EXPECT_FLOAT_EQ(jump->GetTime(), 0.5f);
    int landings = 0;
    mover->SetStateChangeCallBack([&](QingGongState state) {
        states.push_back(state);
        // The count goes up only on a landing, since the comparison is skipped for other states.
        // The second landing makes it 2, so no third jump starts.
        if (state == QingGongState::OnGround && ++landings == 1) {
            mover->Jump(*jump);
        }
    });
    mover->Jump(*jump);
    Step(300);
    using enum QingGongState;
    EXPECT_THAT(states, ElementsAre(Up, Down, ReadyToGround, OnGround, Up, Down, ReadyToGround, OnGround));
    EXPECT_TRUE(mover->IsOnGround());
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 0.0f, 0.05f);
    // Each jump covers at least the three units of its rise, so two of them pass 6 along +z, the
    // way an unturned hero faces.
    EXPECT_GT(mover->GetTransform()->GetPosition().z, 6.0f);
    EXPECT_THAT(log.GetErrors(), IsEmpty());
}

TEST_F(MoverTest, AJumpStopsOnABorderCellWithoutCrossingIt) {
    // One row of border cells two units ahead of the actor. The guard looks only as far as the squared step, here
    // within the actor's own cell, so the actor stops once it stands on the border, and never crosses it.
    Bytes cells(100 * 100, ToUnderlying(GridCellType::Way));
    // The map starts at -50 with cells of one unit, so row 52 covers z from 2 to 3. The actor
    // starts at 0.5, in row 50. Rows follow z, and the 100 cells of one row lie next to each
    // other.
    std::fill_n(cells.begin() + 52 * 100, 100, ToUnderlying(GridCellType::Border));
    const auto grid = std::make_shared<GridFindWay>(100, 100, 100 * 100);
    grid->LoadData(100, 100, WriteGridText(cells), 100 * 100);
    // The grid and the map are set on the class, not on one mover, and here before the hero
    // exists.
    MoveableObject::SetGridFindWay(grid);
    MoveableObject::SetLogicMap(-50, -50, 1, 1);
    AddFloor(0.0f);
    const Handle<MoveableObject> mover = AddHero({0.5f, 0.0f, 0.5f});
    mover->enableQingGong = true;
    Listen(*mover);
    mover->Jump(*MakeJump());
    // The rise alone would carry the actor three units, from 0.5 to 3.5. An end between 2 and 3
    // shows that the border held it.
    Step(150);
    EXPECT_EQ(states.back(), QingGongState::OnGround);
    EXPECT_GT(mover->GetTransform()->GetPosition().z, 2.0f);
    EXPECT_LT(mover->GetTransform()->GetPosition().z, 3.0f);
}

TEST_F(MoverTest, AForcedLandingDropsStraightDownFast) {
    AddFloor(0.0f);
    const Handle<MoveableObject> mover = AddHero({});
    mover->enableQingGong = true;
    Listen(*mover);
    mover->Jump(*MakeJump());
    Step(5);
    // Fetched in mid-jump, while the mover still has its body; it is removed again after a
    // landing.
    const Handle<Rigidbody> body = mover->GetGameObject()->GetComponent<Rigidbody>();
    ASSERT_GT(body->GetVelocity().y, 0.0f);
    mover->ForceLanding();
    // Checked without a step between, so the forced landing replaces both the upward and the
    // forward speed within the call. One physics step of 0.02 s then adds 4 times 9.81 times 0.02,
    // about 0.785, which makes -10.785.
    EXPECT_EQ(body->GetVelocity(), (Vector3{0.0f, -10.0f, 0.0f}));
    Step();
    // The transform shows the body a step late, as interpolation does.
    const Vector3 forcedAt = mover->GetTransform()->GetPosition();
    // Four times the gravity, and no forward speed.
    EXPECT_NEAR(body->GetVelocity().y, -10.0f - 4 * 9.81f * Time::kFixedDeltaTime, 1e-3f);
    Step(100);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().z, forcedAt.z, 1e-3f);
    EXPECT_EQ(states.back(), QingGongState::OnGround);
}

TEST_F(MoverTest, AJumpSlidesAlongAWallWithoutSticking) {
    AddFloor(0.0f);
    // The wall's near face is at z = 2.5, and its top at 10 is far above the jump.
    AddBox({0.0f, 5.0f, 3.0f}, {40.0f, 10.0f, 1.0f}, GameLayers::Default);
    const Handle<MoveableObject> mover = AddHero({});
    mover->enableQingGong = true;
    // Turned by 45 degrees, the speed of 6 splits into about 4.2 along x and 4.2 along z. The wall
    // takes the z part.
    mover->SetRotation(Vector3{0.0f, 45.0f, 0.0f});
    Listen(*mover);
    mover->Jump(*MakeJump());
    Step(300);
    const Vector3 landed = mover->GetTransform()->GetPosition();
    EXPECT_LT(landed.z, 2.5f);
    // Up to the contact x and z grow alike, so x is near 2.1 when the capsule, 0.4 in radius,
    // meets the wall. Getting past 4 takes sliding on afterwards.
    EXPECT_GT(landed.x, 4.0f);
    EXPECT_EQ(states.back(), QingGongState::OnGround);
}

// The floor reaches only to z = 2, and a jump from 0.5 is carried past it. With a grid the fall
// runs its course and ends as a landing at the start; without one the jump is broken off and ends
// as a stop, at the same place.
TEST_F(MoverTest, AFallIntoTheVoidReturnsToWhereTheJumpBegan) {
    const Bytes cells(100 * 100, 1);
    const auto grid = std::make_shared<GridFindWay>(100, 100, 100 * 100);
    grid->LoadData(100, 100, WriteGridText(cells), 100 * 100);
    AddFloor(0.0f, {}, {4.0f, 1.0f, 4.0f});
    for (const bool hasGrid : {true, false}) {
        MoveableObject::SetGridFindWay(hasGrid ? grid : nullptr);
        MoveableObject::SetLogicMap(-50, -50, 1, 1);
        const Handle<MoveableObject> mover = AddHero({0.5f, 0.0f, 0.5f});
        mover->enableQingGong = true;
        // Listen only appends, so the states of the round before are dropped here.
        states.clear();
        Listen(*mover);
        mover->Jump(*MakeJump());
        if (hasGrid) {
            Step(250);
        } else {
            // Stopped before the jump has met a free cell, it goes back to where the behaviour began.
            Step(10);
            mover->StopQinggong();
        }
        EXPECT_EQ(mover->GetTransform()->GetPosition(), (Vector3{0.5f, 0.0f, 0.5f})) << hasGrid;
        EXPECT_EQ(states.back(), hasGrid ? QingGongState::OnGround : QingGongState::Stop);
        EXPECT_TRUE(mover->IsOnGround());
        Object::Destroy(mover->GetGameObject());
        Step();
    }
}

// With the parent unturned, the yaw after a step is the offset alone, 30 degrees.
TEST_F(MoverTest, LockRotationGivesTheOffsetUnderAnUnturnedParent) {
    const Handle<GameObject> parent = GameObject::Create("parent");
    const Handle<LockRotation> lock = GameObject::Create("locked")->AddComponent<LockRotation>();
    lock->SetParentTransform(parent->GetTransform());
    lock->SetOffY(30.0f);
    Step();
    EXPECT_FLOAT_EQ(lock->GetTransform()->GetEulerAngles().y, 30.0f);
}

class MoverScriptTest : public ScriptTest, protected MoverWorld {
protected:
    // Binds the movement classes into the script state before a test runs its first chunk, which
    // names MoveableObject and QingGongState as globals.
    MoverScriptTest() { state->Bind(BindMovement); }
};

TEST_F(MoverScriptTest, ScriptsWalkAMoverAndHearItsCodes) {
    AddFloor(0.0f);
    // MoveTo takes three coordinates and a speed here. The target's height of 5 is not kept: the
    // mover ends on the floor at 0. One unit at speed 50 takes a single step, and the callback
    // leaves its code in a global for the check below.
    Run(R"(
        hero = Vellum.GameObject.New("hero")
        mover = hero:AddComponent(MoveableObject)
        mover:SetMoveCallback(function(code) reached = code end)
        mover:MoveTo(1, 5, 0, 50)
        assert(mover.IsOnGround and not mover.CheckWater)
        mover.WaterHeight = 0.25
        assert(mover.WaterHeight == 0.25)
        assert(QingGongState.OnGround == 4)
    )");
    Step(5);
    EXPECT_EQ(Eval<int>("reached"), kMoverReached);
    EXPECT_EQ(Eval<float>("hero.transform.position.y"), 0.0f);
    // A layer number out of range has to come back to the script as an error that names it.
    EXPECT_THAT(ErrorOf("mover:Height(40, Vellum.Vector3.zero)"), testing::HasSubstr("there is no layer 40"));
}

class RGUIMoverTest : public RGUITest, protected MoverWorld {
protected:
    // T must be the class that the given type creates, as the component is cast to it. The node
    // gets its position before the component is added, so the mover starts out in place.
    template <class T>
    T& AddMover(ComType type, Vector3 position) {
        RGUINode* node = RGUIGameObjects::CreateTransformNode("mover", GetUILayer().transform);
        node->transform->SetPosition(position);
        return *ComAs<T>(node->entity->GetOrAddCom(type));
    }
};

// The two movers get the same calls and must agree exactly, frame by frame, with no tolerance.
// ASSERT ends the test at the first frame that differs, and prints it.
TEST_F(RGUIMoverTest, WalksAsTheEngineMoverDoesFrameByFrame) {
    AddSlope(0.3f);
    AddBox({6.0f, 0.0f, 0.0f}, {4.0f, 6.0f, 4.0f}, GameLayers::Water);
    const Handle<MoveableObject> engineMover = AddHero({-8.0f, 0.0f, 1.0f});
    RGUIMoveableObject& rguiMover = AddMover<RGUIMoveableObject>(ComType::MoveableObject, {-8.0f, 0.0f, 1.0f});
    std::vector<std::pair<int, int>> codes;
    for (MoverCore* mover : std::initializer_list<MoverCore*>{engineMover.Get(), &rguiMover}) {
        const int side = mover == &rguiMover ? 1 : 0;
        // The side is captured by value because it ends with each round of the loop, while the
        // codes outlive both callbacks.
        mover->SetMoveCallback([&codes, side](int code) { codes.emplace_back(side, code); });
        mover->SetCheckWater(true);
        mover->SetOffset({0.0f, 0.25f, 0.0f});
        mover->SetPosition({-8.0f, 0.0f, 1.0f});
        mover->MoveTo({9.0f, 0.0f, 1.0f}, 6.0f);
        mover->RotateTo({9.0f, 0.0f, 1.0f}, 4.0f);
    }
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        ASSERT_EQ(engineMover->GetTransform()->GetPosition(), rguiMover.GetTransform()->GetPosition()) << frame;
        ASSERT_EQ(engineMover->GetTransform()->GetRotation(), rguiMover.GetTransform()->GetRotation()) << frame;
        // Both wade through the water on the way.
        if (frame == 120) {
            EXPECT_TRUE(engineMover->IsInWater() && rguiMover.IsInWater());
            EXPECT_NEAR(rguiMover.GetTransform()->GetPosition().y, 3.25f, 1e-3f);
        }
    }
    EXPECT_THAT(codes, testing::UnorderedElementsAre(std::pair(0, 1), std::pair(1, 1)));
}

// The ground drops by 5 at x = 0. Even with the flag set, this mover ends the walk on the lower
// floor instead of leaving it for a fall. Reset also clears the flag.
TEST_F(RGUIMoverTest, TheRGUIMoverIgnoresLightBodyMode) {
    AddFloor(0.0f, {-10.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f});
    AddFloor(-5.0f, {10.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f});
    RGUIMoveableObject& mover = AddMover<RGUIMoveableObject>(ComType::MoveableObject, {-5.0f, 0.0f, 0.0f});
    mover.enableQingGong = true;
    mover.MoveTo({5.0f, 0.0f, 0.0f}, 10.0f);
    Step(100);
    EXPECT_NEAR(mover.GetTransform()->GetPosition().y, -5.0f, 1e-3f);
    EXPECT_TRUE(mover.IsOnGround());
    mover.Reset();
    EXPECT_FALSE(mover.enableQingGong);
}

TEST_F(RGUIMoverTest, AFightMoveTakesItsLengthOverItsSpeedInPhysicsSteps) {
    RGUIFightSceneObj& mover = AddMover<RGUIFightSceneObj>(ComType::FightSceneObj, {});
    mover.SetFixY(1.5f);
    std::vector<int> codes;
    mover.SetMoveCallback([&](int code) { codes.push_back(code); });
    // Three units at two a second: 1.5 s in steps of 0.02 s, whatever the frames last and wherever the target's
    // height. The steps add up as the mover adds them.
    int stepCount = 0;
    // Summing in float repeats the mover's rounding, which may shift the count by one from the 75
    // that 1.5 divided by 0.02 gives. A plain division could miss the exact update.
    for (float sum = 0.0f; sum < 3.0f / 2.0f; sum += Time::kFixedDeltaTime) {
        ++stepCount;
    }
    ASSERT_NEAR(stepCount, 75, 1);
    // The target's height of 40 counts neither for the length, which stays 3, nor for the end,
    // which is at the fixed 1.5.
    mover.MoveTo({3.0f, 40.0f, 0.0f}, 2.0f);
    // Counting from 1 leaves out the last update: with 75 steps, 74 must pass silently and the one
    // after the loop must report. Each frame lasts 50 ms yet counts as a single physics step.
    for (int update = 1; update < stepCount; ++update) {
        Step(1, 50ms);
        ASSERT_THAT(codes, IsEmpty()) << update;
    }
    Step(1, 50ms);
    EXPECT_THAT(codes, ElementsAre(kMoverReached));
    EXPECT_EQ(mover.GetTransform()->GetPosition(), (Vector3{3.0f, 1.5f, 0.0f}));

    // To where it stands, even at no speed, it arrives at the first update.
    mover.MoveTo({3.0f, 0.0f, 0.0f}, 0.0f);
    Step();
    EXPECT_THAT(codes, ElementsAre(kMoverReached, kMoverReached));
    EXPECT_EQ(mover.GetTransform()->GetPosition(), (Vector3{3.0f, 1.5f, 0.0f}));

    std::vector<int> turns;
    mover.SetRotateCallback([&](int code) { turns.push_back(code); });
    // The last argument makes the turn immediate: the code is there without a step. The target
    // lies straight along -z from the mover, hence 180 degrees.
    mover.RotateTo({3.0f, 0.0f, -5.0f}, 1.0f, true);
    EXPECT_THAT(turns, ElementsAre(kMoverReached));
    EXPECT_FLOAT_EQ(mover.GetTransform()->GetEulerAngles().y, 180.0f);
    // The height of 9 gives way to the fixed 1.5 here as well.
    mover.SetPosition({1.0f, 9.0f, 2.0f});
    EXPECT_EQ(mover.GetTransform()->GetPosition(), (Vector3{1.0f, 1.5f, 2.0f}));
}

}  // namespace
}  // namespace Lightfoot
