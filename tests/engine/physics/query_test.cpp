/*
 * Checks ray casts and point tests against shapes whose surfaces can be worked out by hand. Most
 * tests drop a ray from high above through HeightAt and compare the height of the hit, where minus
 * infinity means a miss. The others look at order, normals and distances directly, and the last
 * asks a 2D polygon which points it holds.
 */
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_test.h"

namespace Vellum {
namespace {

constexpr float kMillimetre = 0.001f;

class RaycastTest : public PhysicsTest {
protected:
    // Starting ten thousand units up makes rounding errors in long rays show in the height.
    static Ray GroundRay(float x, float z) { return Ray({x, 10000.3f, z}, Vector3::kDown); }

    static float HeightAt(float x, float z, int mask = Layers::kDefaultRaycastMask) {
        const std::optional<RaycastHit> hit = Physics::Raycast(GroundRay(x, z), kInfinity, mask);
        return hit ? hit->point.y : -kInfinity;
    }
};

TEST_F(RaycastTest, GroundRaysAreExactAndFindNoCrackBetweenTriangles) {
    AddGround({3000, 7.0123f, -2000}, 0.37f);
    // Local x and z are equal, so the rays run along a diagonal of the ground and pass from
    // triangle to triangle. A crack would give minus infinity.
    for (float x = -19.5f; x < 20; x += 0.25f) {
        EXPECT_NEAR(HeightAt(3000 + x, x - 2000), 7.0123f + x * 0.37f, kMillimetre / 10) << x;
    }
    // 21 units from the centre is just past the edge at 20.
    EXPECT_EQ(HeightAt(3021, -2000), -kInfinity);
}

TEST_F(RaycastTest, BoxesAndCapsulesFollowCentreScaleAndRotation) {
    const Handle<BoxCollider> box = Add<BoxCollider>({0, 1, 0});
    box->SetCenter({0, 0.5f, 0});
    box->SetSize({4, 1, 1});
    box->GetTransform()->SetLocalScale({-1, 2, 1});
    box->GetTransform()->SetEulerAngles({0, 90, 0});
    // The centre is at 1 + 0.5 * 2 = 2 and half the height is 1, so the top is at 3. The turn lays
    // the long side along z, which leaves 0.5 on either side in x and 2 in z. The negative scale
    // doesn't shrink the box.
    EXPECT_NEAR(HeightAt(0.499f, 1.999f), 3.0f, kMillimetre);
    EXPECT_EQ(HeightAt(0.51f, 0), -kInfinity);

    const Handle<CapsuleCollider> capsule = Add<CapsuleCollider>({10, 0, 0});
    capsule->SetHeight(4);
    capsule->GetTransform()->SetLocalScale({2, 1, 1});
    // The x scale doubles the radius to 1, and the cap's centre is at y = 1. At 0.6 from the axis
    // the cap rises by sqrt(1 - 0.36) = 0.8, which makes 1.8.
    EXPECT_NEAR(HeightAt(10.6f, 0), 1.8f, kMillimetre);
    capsule->SetDirection(2);
    // Lying along z, the capsule has its cap centre at z = 1, so 1.6 is again 0.6 away and gives
    // 0.8.
    EXPECT_NEAR(HeightAt(10, 1.6f), 0.8f, kMillimetre);
}

TEST_F(RaycastTest, MirroredAndStretchedMeshKeepsItsFrontAndItsNormals) {
    const Handle<MeshCollider> ground = AddGround({}, 1.0f);
    // A mirrored axis reverses the winding of the triangles, yet the top has to remain the front.
    // The surface becomes y = -0.75 * x, so its normal is (3, 4) / 5.
    ground->GetTransform()->SetLocalScale({-4, 3, 1});

    const std::optional<RaycastHit> hit = Physics::Raycast(GroundRay(-4, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_EQ(hit->point, Vector3(-4, 3, 0));
    EXPECT_EQ(hit->normal, Vector3(0.6f, 0.8f, 0));
    EXPECT_FALSE(Physics::Raycast(Ray({0, -5, 0}, Vector3::kUp))) << "back face";

    // As a convex hull the collider can be hit from below too.
    ground->SetConvex(true);
    EXPECT_TRUE(Physics::Raycast(Ray({0, -5, 0}, Vector3::kUp)));
}

TEST_F(RaycastTest, KeepsTheNearestHitsInOrder) {
    // Added out of order on purpose. The ray starts inside the box at 0.1 and inside the capsule,
    // and the box at -2 lies behind it, so none of these three counts.
    for (const float z : {8.0f, 0.1f, 2.0f, 10.0f, 6.0f, 4.0f, -2.0f}) {
        Add<BoxCollider>({0, 0, z});
    }
    Add<CapsuleCollider>({0.1f, 0.2f, 0.3f});
    const Ray ray({}, Vector3::kForward);

    std::array<RaycastHit, 3> hits;
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, hits), 3);
    for (int i = 0; i < 3; ++i) {
        // The front faces of the boxes at 2, 4 and 6 lie at 1.5, 3.5 and 5.5.
        EXPECT_NEAR(hits[i].distance, 1.5f + 2 * i, kMillimetre);
        EXPECT_EQ(hits[i].normal, Vector3::kBack);
    }
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 5u);
    // 5.4 ends just short of the third box.
    EXPECT_EQ(Physics::RaycastAll(ray, 5.4f).size(), 2u);
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, {}), 0);
    // A ray without a direction or with a NaN origin hits nothing.
    EXPECT_FALSE(Physics::Raycast(Ray({}, {})));
    EXPECT_FALSE(Physics::Raycast(Ray({NAN, 0, 0}, Vector3::kForward)));
}

TEST_F(RaycastTest, MasksAreSigned) {
    Add<BoxCollider>({0, 5, 0}, Layers::kIgnoreRaycast);
    Add<BoxCollider>({0, 3, 0}, 31);
    Add<BoxCollider>({0, 1, 0}, 8);
    // -1 has all bits set, so even the layer that the default mask leaves out is hit. -5 clears
    // only bit 2, the layer of the top box. 1 << 31 is the sign bit and still selects layer 31.
    EXPECT_FLOAT_EQ(HeightAt(0, 0, -1), 5.5f);
    EXPECT_FLOAT_EQ(HeightAt(0, 0, -5), 3.5f);
    EXPECT_FLOAT_EQ(HeightAt(0, 0, 1 << 31), 3.5f);
    EXPECT_FLOAT_EQ(HeightAt(0, 0, 1 << 8), 1.5f);
}

TEST_F(RaycastTest, SeesCollidersArriveMoveAndGo) {
    const Handle<MeshCollider> ground = Add<MeshCollider>({0, 1, 0});
    EXPECT_EQ(HeightAt(2, 0), -kInfinity);
    ground->SetSharedMesh(MakeGround());
    EXPECT_FLOAT_EQ(HeightAt(2, 0), 1.0f);

    ground->GetTransform()->SetPosition({0, 2, 0});
    // A moved transform reaches the queries through this call or through a step; the other changes
    // here are checked without either.
    Physics::SyncTransforms();
    EXPECT_FLOAT_EQ(HeightAt(2, 0), 2.0f);
    ground->GetTransform()->SetPosition({0, 3, 0});
    Step();
    EXPECT_FLOAT_EQ(HeightAt(2, 0), 3.0f);

    ground->SetEnabled(false);
    EXPECT_EQ(HeightAt(2, 0), -kInfinity);
    ground->SetEnabled(true);
    Object::DestroyImmediate(ground->GetSharedMesh());
    EXPECT_FLOAT_EQ(HeightAt(2, 0), 3.0f) << "the collider has its own triangles";
    Object::DestroyImmediate(ground->GetGameObject());
    EXPECT_EQ(HeightAt(2, 0), -kInfinity);
}

TEST_F(RaycastTest, MeshThatIsChangedAndSetAgainIsNotTakenFromAnotherCollider) {
    const Handle<Mesh> mesh = AddGround()->GetSharedMesh();
    EXPECT_FLOAT_EQ(HeightAt(2, 0), 0.0f);
    // Only the heights change, so the indices still fit. The first collider stays at height 0, and
    // the second must get triangles made from the new vertices.
    mesh->SetVertices(TerrainMesh(40, [](float, float) { return 5.0f; }).vertices);
    Add<MeshCollider>({})->SetSharedMesh(mesh);
    EXPECT_FLOAT_EQ(HeightAt(2, 0), 5.0f);
}

TEST_F(PhysicsTest, PolygonHoldsThePointsInsideItsOutline) {
    const Handle<PolygonCollider2D> polygon = Add<PolygonCollider2D>({100, 100, 7});
    // Without points the polygon holds nothing.
    EXPECT_FALSE(polygon->OverlapPoint({100, 100}));
    polygon->GetTransform()->SetLocalScale({10, 10, 1});
    polygon->SetPoints(std::vector<Vector2>{{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}});

    // In local units this is (0.5, 1), level with the inner corner (2, 1), where a crossing test
    // could count the two edges that meet there wrongly.
    EXPECT_TRUE(polygon->OverlapPoint({105, 110})) << "level with a corner";
    EXPECT_TRUE(polygon->OverlapPoint({138, 130}));
    EXPECT_FALSE(polygon->OverlapPoint({120, 130})) << "in the notch";
    // (1, 1) would be inside if the points ignored the transform.
    EXPECT_FALSE(polygon->OverlapPoint({1, 1}));
    polygon->SetEnabled(false);
    EXPECT_FALSE(polygon->OverlapPoint({138, 130}));
}

}  // namespace
}  // namespace Vellum
