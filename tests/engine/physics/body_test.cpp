/*
 * Drops a capsule with a rigidbody onto meshes and boxes, and moves a collider without a body
 * through a trigger, to check contacts, friction, drag, forces, interpolation and trigger calls.
 * BodyTest steers its actor by writing the velocity before each step, as character code does for a
 * jump. TriggerTest moves the transform directly, and a Zone on either side writes down the calls
 * it receives. Both fixtures build their objects in member initialisers, so their constructors can
 * already configure them.
 */
#include <gmock/gmock.h>

#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_test.h"
#include "tests/support/cooked_content.h"

namespace Vellum {
namespace {

using testing::ElementsAre;

// Landing positions may be off by this much, in world units.
constexpr float kContactTolerance = 0.01f;

// The capsule's radius is half a unit, which decides where it stops against a wall.
class BodyTest : public PhysicsTest {
protected:
    /// An actor two units tall, with its origin at its feet.
    BodyTest() {
        capsule->SetHeight(2);
        capsule->SetCenter({0, 1, 0});
        const Handle<PhysicsMaterial> slippery = Object::Create<PhysicsMaterial>();
        slippery->dynamicFriction = 0.0f;
        slippery->staticFriction = 0.0f;
        // Multiplied by zero, the friction of any other surface gives zero as well.
        slippery->frictionCombine = PhysicsMaterialCombine::Multiply;
        capsule->SetMaterial(slippery);
    }

    /// Steps as a jump does, which takes the first step that slows the fall for the landing.
    void FallUntilSlowed(Vector2 steering = {}) {
        // Goes on while the fall gets faster or keeps its speed, and ends on the first step that
        // leaves the actor falling more slowly. Infinity lets the first pass through, and the
        // height limit ends a fall that meets no ground.
        for (float last = kInfinity; body->GetVelocity().y <= last && actor->GetPosition().y > -100;) {
            last = body->GetVelocity().y;
            // Steering is written again before each step because a contact may have taken it away;
            // the vertical speed is kept as the physics left it.
            body->SetVelocity({steering.x, last, steering.y});
            Step();
        }
    }

    Handle<CapsuleCollider> capsule = Add<CapsuleCollider>({0, 15, 0});
    Handle<Transform> actor = capsule->GetTransform();
    Handle<Rigidbody> body = capsule->GetGameObject()->AddComponent<Rigidbody>();
};

TEST_F(BodyTest, FallingCapsuleLandsAndRestsAtAnySpeed) {
    AddGround();
    // At 400 units a second the capsule moves 8 units in a step of 20 ms, four times its height,
    // so testing for overlap only at the end of a step would miss the ground.
    for (const float speed : {0.0f, 400.0f}) {
        actor->SetPosition({0.3f, 15, 0});
        body->SetVelocity({0, -speed, 0});
        FallUntilSlowed();
        const Vector3 landed = actor->GetPosition();
        EXPECT_LT(Vector3::Distance(landed, {0.3f, 0, 0}), kContactTolerance) << speed;
        Step(51);
        // Exact equality: a resting body doesn't creep or tremble over about a second.
        EXPECT_EQ(actor->GetPosition(), landed);
    }
}

TEST_F(BodyTest, SlidesDownAndAlongAWallWithoutCatchingOnItsSeams) {
    AddGround();
    // Turned by 90 degrees, the ground becomes a wall at x = 1 that faces the actor. With its
    // radius of 0.5 the capsule stops at x = 0.5.
    AddGround({1, 0, 0})->GetTransform()->SetEulerAngles({0, 0, 90});

    FallUntilSlowed({5, 3});

    // From h = g * t * t / 2, a fall of 15 units takes about 1.75 s. At 3 units a second that
    // gives z = 5.25, which a catch on a seam would shorten.
    const float fallSeconds = std::sqrt(2 * 15 / -Physics::kGravity.y);
    EXPECT_NEAR(actor->GetPosition().y, 0.0f, kContactTolerance);
    EXPECT_NEAR(actor->GetPosition().x, 0.5f, kContactTolerance);
    EXPECT_NEAR(actor->GetPosition().z, 3 * fallSeconds, 0.1f);
}

TEST_F(BodyTest, DragNeverSlowsAFreeFall) {
    body->drag = 5.0f;
    // There is no ground here, so the fall ends at the height limit. Drag brings the speed close
    // to gravity / drag, -9.81 / 5 = -1.96, without ever lowering it, which would end the loop
    // early.
    FallUntilSlowed();
    EXPECT_LE(actor->GetPosition().y, -100.0f);
    EXPECT_NEAR(body->GetVelocity().y, Physics::kGravity.y / 5, 0.25f);
}

TEST_F(BodyTest, LeavesTheGroundThatItStartsInAndSlidesOnUnlessThereIsFriction) {
    Add<BoxCollider>({0, -0.5f, 0})->SetSize({100, 1, 100});
    // The top of the box is at y = 0, so the feet start 0.2 inside it.
    actor->SetPosition({0, -0.2f, 0});
    body->SetVelocity({2, 0, 0});
    Advance(1s);
    EXPECT_LT(Vector3::Distance(actor->GetPosition(), {2, 0, 0}), 2 * kContactTolerance);

    // Without the slippery material, default friction brings the actor to a full stop.
    capsule->SetMaterial({});
    Advance(1s);
    EXPECT_EQ(body->GetVelocity(), Vector3::kZero);
}

TEST_F(BodyTest, PassesThroughTriggersIgnoredLayersAndItsOwnParts) {
    // This box is centred on the feet and reaches 0.5 below them. As part of the actor it doesn't
    // push the capsule away, but it does land on the ground.
    Add<BoxCollider>({0, 15, 0})->GetTransform()->SetParent(actor);
    Add<BoxCollider>({0, 10, 0})->SetTrigger(true);
    Add<BoxCollider>({0, 5, 0}, 9);
    Physics::IgnoreLayerCollision(9, Layers::kDefault);
    AddGround();

    FallUntilSlowed();
    EXPECT_NEAR(actor->GetPosition().y, 0.5f, kContactTolerance) << "stands on the box at its feet";
}

TEST_F(BodyTest, ForceActsForOneStepAndInterpolationShowsEvenMotion) {
    body->useGravity = false;
    body->interpolate = true;
    // 500 for one step of 0.02 s adds a speed of 10 at a mass of 1. A force that lasted longer
    // would spoil the positions below.
    body->AddForce({500, 0, 0});
    Step();
    for (int frame = 1; frame <= 10; ++frame) {
        // Frames of 7 ms fall between the physics steps, so even motion has to come from
        // interpolation.
        Step(1, 7ms);
        EXPECT_NEAR(actor->GetPosition().x, 10 * 0.007f * frame, 1e-4f);
    }

    // With the body gone, no late interpolation may move the actor from here.
    actor->SetPosition({50, 0, 0});
    Object::Destroy(body);
    Step(1, 1ms);
    Step(5);
    EXPECT_EQ(actor->GetPosition(), Vector3(50, 0, 0));
}

class Zone : public Behaviour, public ITriggerListener {
    VELLUM_CLASS(Zone, Behaviour)
public:
    void OnTriggerEnter(const Handle<Collider>& other) override {
        calls.push_back("enter " + other->GetName());
        if (destroysVisitors) {
            DestroyImmediate(other->GetGameObject());
        }
    }

    void OnTriggerExit(const Handle<Collider>& other) override {
        // The other collider may have been destroyed inside the zone, so the handle is tested
        // before its name is read.
        calls.push_back("exit " + (other ? other->GetName() : "dead"));
    }

    std::vector<std::string> calls;
    bool destroysVisitors = false;
};

class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() {
        area->SetName("area");
        area->SetSize({10, 10, 10});
        area->SetTrigger(true);
        walker->SetName("walker");
    }

    void WalkTo(float x) {
        walker->GetTransform()->SetPosition({x, 0, 0});
        Step(2);
    }

    // The layer gets its name here, before a test loads settings that refer to it.
    Handle<BoxCollider> area = Add<BoxCollider>({}, Layers::Define("Zone"));
    Handle<Zone> zone = area->GetGameObject()->AddComponent<Zone>();
    Handle<CapsuleCollider> walker = Add<CapsuleCollider>({20, 0, 0});
};

TEST_F(TriggerTest, TellsBothSidesOfAMoverWithoutABody) {
    const Handle<Zone> visitor = walker->GetGameObject()->AddComponent<Zone>();
    // This box lies inside the area throughout. Only the ignored pair of layers keeps it out of
    // the recorded calls.
    Add<BoxCollider>({}, Layers::kWater);
    CookAndOpen({{"resources/physics_settings.asset",
                  R"({"class": "PhysicsSettings", "ignoredLayerPairs": [["Water", "Zone"]]})"}},
                "resources");

    // The area ends at x = 5 and the walker's radius is 0.5, so they touch at 5.5: 5.6 is still
    // outside, 5.4 inside.
    WalkTo(5.6f);
    EXPECT_THAT(zone->calls, ElementsAre());
    WalkTo(5.4f);
    WalkTo(0);
    EXPECT_THAT(zone->calls, ElementsAre("enter walker"));
    WalkTo(-6);
    EXPECT_THAT(zone->calls, ElementsAre("enter walker", "exit walker"));
    EXPECT_THAT(visitor->calls, ElementsAre("enter area", "exit area"));
}

TEST_F(TriggerTest, VisitorThatIsDestroyedInsideStillLeaves) {
    // The walker is destroyed in the middle of the enter call, and the exit must still follow.
    zone->destroysVisitors = true;
    WalkTo(0);
    EXPECT_THAT(zone->calls, ElementsAre("enter walker", "exit dead"));
}

}  // namespace
}  // namespace Vellum
