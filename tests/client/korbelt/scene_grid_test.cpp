/*
 * Checks the scene grid and the footprint mesh by their numbers and by rendered pixels. The
 * fixture sets up the shaders and a camera over the square from (0, 0) to (4, 4); AddSlope adds
 * ground of known height, so that each cell height tested can be worked out by hand. A grid is
 * initialized, then resized, and only then fitted or coloured. Footprints go into a ring of fixed
 * size whose oldest slot is overwritten first, and they fade by the time since the level was
 * loaded.
 */
#include "client/korbelt/scene/scene_grid.h"
#include "base/byte_writer.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/format.h"
#include "client/korbelt/scene/footprints.h"
#include "engine/assets/asset_bundle.h"
#include "engine/physics/colliders.h"
#include "engine/scene/time.h"
#include "tests/support/cooked_content.h"
#include "tests/support/graphics_test.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

using Korbelt::AbstractSceneCell;
using Korbelt::AbstractSceneGrid;
using Korbelt::Footprint;
using Korbelt::FootprintMesh;
using Korbelt::SceneCells;

constexpr int kGroundLayer = 8;
// Height gained per unit of x: the ground at x = 10 lies at 2. It is flat along z.
constexpr float kSlope = 0.2f;

/// A grid whose cells carry nothing of their own.
class TestGrid final : public AbstractSceneGrid {
    VELLUM_CLASS(TestGrid, AbstractSceneGrid)
public:
    const SceneCells& GetCells() const override { return cells; }
    void SetCells(SceneCells value) override { cells = std::move(value); }
    // Plain base cells are enough here, since the tests read only heights and identity.
    std::shared_ptr<AbstractSceneCell> CreateCell() override { return std::make_shared<AbstractSceneCell>(); }

private:
    SceneCells cells;
};

/// A camera far above, looking down at a square of four units with one corner at the origin, x to the right.
class SceneGridTest : public Vellum::GraphicsTest {
protected:
    SceneGridTest() {
        for (const std::string_view name : {"grid_cell", "grid_outline", "footprint"}) {
            shaders.push_back(MakeShader(*ReadTextFile(GetProjectPath(Format("content/shaders/{0}.shader", name)))));
        }
        const Handle<Camera> camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->orthographic = true;
        // This is half the height of the view, so 4 units are seen. On the 64 by 64 pixel target
        // one unit covers 16 pixels, and a grid row, half a unit deep, covers 8.
        camera->orthographicSize = 2.0f;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::kBlack;
        camera->GetTransform()->SetPositionAndRotation({2, 100, 2}, Quaternion::Euler(90, 0, 0));
    }

    /// Two triangles that rise along x over the grid and beyond, as a glTF file. The cooker turns its right-handed x
    /// round, so the file's x runs the other way, and its triangles wind the other way to face up afterwards.
    static std::string MakeSlopeGltf() {
        constexpr Vector2 kCorners[] = {{-10, -10}, {60, -10}, {60, 60}, {-10, -10}, {60, 60}, {-10, 60}};
        ByteWriter buffer;
        for (const Vector2 corner : kCorners) {
            buffer.Write<Vector3>({-corner.x, corner.x * kSlope, corner.y});
        }
        // The doubled braces come out of Format as single ones; only {0} is filled in. Six corners
        // of three 4-byte floats make the 72 bytes stated twice here, so the lengths and the count
        // must change along with kCorners. Without indices, each three positions in turn form a
        // triangle.
        return Format(R"({{"asset": {{"version": "2.0"}},
            "buffers": [{{"byteLength": 72, "uri": "data:application/octet-stream;base64,{0}"}}],
            "bufferViews": [{{"buffer": 0, "byteLength": 72}}],
            "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 6, "type": "VEC3"}}],
            "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}]}})",
                      ToBase64(buffer.GetBytes()));
    }

    void AddSlope() {
        slopeBundle = CookAndOpen({{"slope.gltf", MakeSlopeGltf()}});
        const Handle<GameObject> ground = GameObject::Create("Slope");
        ground->SetLayer(kGroundLayer);
        ground->AddComponent<MeshCollider>()->SetSharedMesh(slopeBundle->LoadAsset<Mesh>("slope.gltf"));
    }

    Handle<AssetBundle> slopeBundle;
    std::vector<Handle<Shader>> shaders;
};

TEST_F(SceneGridTest, AGridFittedToASlopeShowsItsCellsAndOutlines) {
    AddSlope();
    const Handle<TestGrid> grid = GameObject::Create("Grid")->AddComponent<TestGrid>();
    grid->Initialize();
    grid->Resize(100, 70);
    grid->FitToGround();
    // Segments hold up to 64 cells a side, so 100 rows and 70 columns need 2 by 2 of them.
    EXPECT_EQ(grid->GetSegmentCount(), 4);
    const Handle<GameObject> root = grid->GetGridRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "SceneGridRoot");
    // Each of the four segments brings two objects, one for its cells and one for its outline.
    ASSERT_EQ(root->GetTransform()->GetChildCount(), 8);
    EXPECT_EQ(root->GetTransform()->GetChild(7)->GetGameObject()->GetName(), "GridOutline: 1-1");
    EXPECT_EQ(root->GetTransform()->GetChild(7)->GetGameObject()->GetTag(), "EditorOnly");
    // Segment (1, 1) holds rows 64 to 99 and columns 64 to 69.
    EXPECT_EQ(grid->GetCellMeshes()[3]->GetVertexCount(), 36 * 6 * 4);

    // Row r starts at x = r / 2. For row 37 the two heights are 0.2 * 18.5 = 3.7 and 0.2 * 19 =
    // 3.8; the column plays no part.
    for (const auto& [r, c] : {std::pair(0, 0), {37, 12}, {99, 69}}) {
        const AbstractSceneCell& cell = *grid->GetCell(r, c);
        EXPECT_NEAR(cell.heightLT, kSlope * 0.5f * static_cast<float>(r), 1e-3f) << r;
        EXPECT_NEAR(cell.heightRB, kSlope * 0.5f * static_cast<float>(r + 1), 1e-3f) << r;
    }
    // Reading past the last row gives null, while writing past the last column throws.
    EXPECT_FALSE(grid->GetCell(100, 0));
    EXPECT_THROW(grid->SetCellColor(0, 70, Color32::kWhite), ContractError);

    // The grid's own cells carry colliders; a second fit stands on the slope, not on them.
    grid->FitToGround();
    EXPECT_NEAR(grid->GetCell(99, 69)->heightRB, kSlope * 50.0f, 1e-3f);

    // Rows 0 and 1 start at heights 0 and 0.1, below the limit of 0.2, and turn red; row 2 starts
    // at the limit and is green.
    grid->FillGridColor(
        [&](const AbstractSceneCell& cell) { return cell.heightLT < kSlope * 1.0f ? Color::kRed : Color::kGreen; });
    Render();
    // The first two rows of cells are red, the next green; black lines run between.
    EXPECT_GT(CountPixels(Color::kRed), 600);
    EXPECT_GT(CountPixels(Color::kGreen), 1000);
    EXPECT_GT(CountPixels(Color::kBlack), 200);
    // Pixel 4 lies at x = 0.25, in the middle of row 0, and pixel 44 at x = 2.75, in the middle of
    // row 5, both clear of the outlines.
    EXPECT_TRUE(PixelIs(4, 28, Color::kRed));
    EXPECT_TRUE(PixelIs(44, 28, Color::kGreen));
}

TEST_F(SceneGridTest, GrowingAtTheStartMovesTheGridAndKeepsTheOldCells) {
    const Handle<TestGrid> grid = GameObject::Create("Grid")->AddComponent<TestGrid>();
    const Handle<Transform> other = GameObject::Create("Marker")->GetTransform();
    other->SetParent(grid->GetTransform());
    grid->Initialize();
    grid->Resize(2, 2);
    const std::shared_ptr<AbstractSceneCell> first = grid->GetCell(0, 0);
    // Adds one row before the first. The old cell (0, 0) becomes (1, 0) as the same object, and
    // the grid moves back by one cell, 0.5 in x, so old cells keep their place in the world.
    // Children of the grid must not be dragged along, which the marker shows.
    grid->Resize(1, 0, 0, 0);
    EXPECT_EQ(grid->GetRow(), 3);
    EXPECT_EQ(grid->GetCell(1, 0), first);
    EXPECT_NE(grid->GetCell(0, 0), first);
    EXPECT_EQ(grid->GetTransform()->GetPosition(), (Vector3{-0.5f, 0, 0}));
    EXPECT_EQ(other->GetPosition(), Vector3{});
    EXPECT_EQ(other->GetParent(), grid->GetTransform());
}

TEST_F(SceneGridTest, FootprintsFillARingAndFadeOnTheLevelClock) {
    const Handle<GameObject> object = GameObject::Create("Steps");
    object->AddComponent<MeshRenderer>();
    object->AddComponent<MeshFilter>();
    const Handle<FootprintMesh> steps = object->AddComponent<FootprintMesh>();
    const Handle<Material> material = Material::Create(Shader::Find("Korbelt/Footprint"));
    material->SetColor("_Color", Color::kWhite);
    steps->Initialize(64, material);

    const Handle<Footprint> print = Object::Create<Footprint>();
    print->size = {1, 1};
    // A print stays full for 1 second and then fades over 2. At age 2 it is half faded, which is
    // gray on black; past age 3 it is gone.
    print->duration = 1;
    print->fadeout = 2;
    // Sixty-four far away, then the sixty-fifth in view takes the place of the first.
    for (int index = 0; index < 64; ++index) {
        steps->AddFootprint({-50, 0, 0}, {0, 0, 1}, {1, 0, 0}, *print);
    }
    EXPECT_EQ(steps->GetFootprintIndex(), 0);
    steps->AddFootprint({2, 0, 2}, {0, 0, 1}, {1, 0, 0}, *print);
    EXPECT_EQ(steps->GetFootprintIndex(), 1);
    EXPECT_EQ(steps->GetMesh()->GetVertexCount(), 256);
    EXPECT_EQ(steps->GetMesh()->GetName(), "Footprints Mesh");

    const float start = Time::GetTimeSinceLevelLoad();
    Render();
    EXPECT_TRUE(RegionIs({28, 28, 8, 8}, Color::kWhite));
    // Waits for what is left until age 2 instead of a flat 2 seconds, since rendering may already
    // have moved the clock.
    Advance(std::chrono::milliseconds(static_cast<int>((start + 2.0f - Time::GetTimeSinceLevelLoad()) * 1000)));
    Render();
    EXPECT_TRUE(RegionIs({28, 28, 8, 8}, Color::kGray, 0.05f));
    Advance(1500ms);
    Render();
    EXPECT_EQ(CountPixels(Color::kBlack), 64 * 64);

    // A smaller ring starts over, and one of no slots takes nothing.
    steps->Initialize(2, material);
    EXPECT_EQ(steps->GetFootprintIndex(), 0);
    steps->Initialize(0, material);
    steps->AddFootprint({}, {0, 0, 1}, {1, 0, 0}, *print);
    EXPECT_EQ(steps->GetFootprintIndex(), 0);
}

TEST_F(SceneGridTest, AFootprintStandsOnItsPointAlongItsStep) {
    const Handle<GameObject> object = GameObject::Create("Steps");
    object->AddComponent<MeshFilter>();
    const Handle<FootprintMesh> steps = object->AddComponent<FootprintMesh>();
    // No material or renderer is needed, as only the vertices are read.
    steps->Initialize(2, nullptr);
    const Handle<Footprint> print = Object::Create<Footprint>();
    for (int index = 0; index < 3; ++index) {
        steps->AddFootprint({static_cast<float>(index), 0, 0}, {0, 0, 1}, {1, 0, 0}, *print);
    }
    // The third print, at x = 2, has overwritten slot 0, so the first four vertices surround x =
    // 2: 0.075 to either side, 0.25 ahead and behind, raised by 0.02. Slot 1 still holds the print
    // at x = 1, so vertex 4 is at 1 - 0.075 = 0.925.
    const std::vector<Vector3> vertices = steps->GetMesh()->GetVertices();
    EXPECT_THAT(std::span(vertices).subspan(0, 4),
                testing::ElementsAre(Vector3{1.925f, 0.02f, 0.25f}, Vector3{2.075f, 0.02f, 0.25f},
                                     Vector3{1.925f, 0.02f, -0.25f}, Vector3{2.075f, 0.02f, -0.25f}));
    EXPECT_EQ(vertices[4].x, 0.925f);
}

}  // namespace
}  // namespace Lightfoot
