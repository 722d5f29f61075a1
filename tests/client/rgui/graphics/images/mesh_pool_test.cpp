#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/rgui/graphics/graphic/rgui_graphic_mesh.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/resources/mesh.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

using Pool = RGUIGraphicMeshPool;
using MeshPoolTest = RGUITest;

RGUIGraphicMesh& TakeFilled(int quadCount) {
    RGUIGraphicMesh& taken = Pool::CreateGraphicMesh(quadCount * 4);
    RGUIVertexStream stream;
    stream.WriteQuads(std::vector<ImageQuad>(quadCount), Color::kWhite);
    stream.Flush(*taken.mesh);
    return taken;
}

RGUIGraphicMeshIdentifier& KeyOf(float value) {
    RGUIGraphicMeshIdentifier& key = Pool::AllocateMeshIdentifier();
    key.AddFloat(value);
    return key;
}

TEST_F(MeshPoolTest, LendsSpareMeshesButKeepsQuadsBackAndClearsLargeOnes) {
    RGUIGraphicMesh& quad = TakeFilled(1);
    RGUIGraphicMesh& three = TakeFilled(3);
    RGUIGraphicMesh& large = TakeFilled(50);
    for (RGUIGraphicMesh* used : {&quad, &three, &large}) {
        Pool::ReleaseMesh(used);
    }
    EXPECT_TRUE(large.IsEmpty());

    EXPECT_EQ(&TakeFilled(2), &three);
    EXPECT_EQ(three.mesh->GetTriangles(), (std::vector{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(&Pool::CreateGraphicMesh(8), &large);
    EXPECT_NE(&Pool::CreateGraphicMesh(8), &quad);
    EXPECT_EQ(&Pool::CreateGraphicMesh(4), &quad);
}

TEST_F(MeshPoolTest, ASharedMeshRestsThirtySecondsAfterItsLastUser) {
    Advance(1s);
    RGUIGraphicMesh& shared = Pool::CreateSharedMesh(KeyOf(0.0f), 4);
    Pool::ReleaseMesh(&Pool::CreateSharedMesh(KeyOf(NAN), 4));
    Pool::ReleaseMesh(&shared);
    Advance(29s);
    EXPECT_EQ(Pool::TryGetSharedMesh(KeyOf(-0.0f)), &shared);
    Advance(31s);
    EXPECT_EQ(Pool::totalSharedGraphicMeshCount, 1);

    Pool::ReleaseMesh(&shared);
    Advance(31s);
    EXPECT_EQ(Pool::totalSharedGraphicMeshCount, 0);
    EXPECT_EQ(Pool::TryGetSharedMesh(KeyOf(0.0f)), nullptr);
}

TEST_F(MeshPoolTest, AStopKeepsSharingSwitchedOff) {
    Pool::SetUseSharedMesh(false);
    Pool::OnGameStop();
    Pool::Initialize();
    const bool isSharing = Pool::isUseSharedMesh;
    // The tests after this one find sharing on, as a new process would.
    Pool::SetUseSharedMesh(true);
    EXPECT_FALSE(isSharing);
}

/// Quads of distinct corners, some with -0, which only the bits tell from 0.
std::vector<ImageQuad> MakeQuads(int count) {
    std::vector<ImageQuad> quads;
    for (int index = 0; index < count; ++index) {
        const auto value = static_cast<float>(index);
        quads.push_back(ImageQuad::FromMinMax({-0.0f, value - 3.5f}, {value * 2.0f + 1.0f, value * 0.5f},
                                              {value / 16.0f, -0.0f}, {1.0f - value / 16.0f, 0.75f}));
    }
    return quads;
}

// An image writes its quads straight into its mesh; the mesh must end as the stream leaves it, with the same
// vertices, triangles, bounds and version, when the count stays (and the triangles with it), changes, or falls to 0.
TEST_F(MeshPoolTest, WritingQuadsIntoTheMeshEqualsFlushingTheStream) {
    const Color color{0.2f, 0.4f, 0.6f, 0.8f};
    RGUIVertexStream stream;
    const Handle<Mesh> flushed = Object::Create<Mesh>();
    const Handle<Mesh> direct = Object::Create<Mesh>();
    for (const int quadCount : {9, 9, 1, 0, 0, 2}) {
        SCOPED_TRACE(Format("{0} quads", quadCount));
        const std::vector<ImageQuad> quads = MakeQuads(quadCount);
        stream.BeginWrite();
        stream.WriteQuads(quads, color);
        stream.Flush(*flushed);
        const uint32_t before = direct->GetVersion();
        stream.FlushQuads(quads, color, *direct);

        EXPECT_TRUE(std::ranges::equal(flushed->GetVertexBufferData(), direct->GetVertexBufferData()));
        EXPECT_EQ(flushed->GetIndices(0), direct->GetIndices(0));
        using Bits = std::array<uint32_t, 3>;
        EXPECT_EQ(std::bit_cast<Bits>(flushed->GetBounds().center), std::bit_cast<Bits>(direct->GetBounds().center));
        EXPECT_EQ(std::bit_cast<Bits>(flushed->GetBounds().extents), std::bit_cast<Bits>(direct->GetBounds().extents));
        EXPECT_EQ(flushed->GetVersion(), direct->GetVersion()) << "an empty mesh that stays empty is not changed";
        EXPECT_EQ(direct->GetChangedVertices(before).count, direct->GetVertexCount());
    }
}

/// Puts a test inside the developers' own network, and back outside afterwards, where every other test runs.
class InsideTheNetwork {
public:
    explicit InsideTheNetwork(bool isInside) { SystemInfos::SetIsInsideNetWork(isInside); }
    ~InsideTheNetwork() { SystemInfos::SetIsInsideNetWork(false); }
    InsideTheNetwork(const InsideTheNetwork&) = delete;
    InsideTheNetwork& operator=(const InsideTheNetwork&) = delete;
};

// A modifier's triangle that reaches past the vertices goes to the mesh with the indices of a new count, and stays
// while the count does. Inside the network that flush and every later kind of flush report it; outside, none looks.
TEST_F(MeshPoolTest, InsideTheNetworkEveryFlushHasTheMeshValidateItsIndices) {
    const std::vector<ImageQuad> quads = MakeQuads(2);
    RGUIVertexStream stream;
    stream.WriteQuads(quads, Color::kWhite);
    const std::vector<RGUIVertex> corners = stream.vertices;
    const std::vector<TextVertex> glyphs(corners.size());
    const std::pair<const char*, std::function<void(Mesh&)>> flushes[] = {
        {"a plain flush",
         [&](Mesh& mesh) {
             stream.BeginWrite();
             stream.WriteQuads(quads, Color::kWhite);
             stream.Flush(mesh);
         }},
        {"images", [&](Mesh& mesh) { stream.FlushQuads(quads, Color::kWhite, mesh); }},
        {"scaled quads", [&](Mesh& mesh) { stream.FlushScaledQuads(corners, 1.0f, Vector2::kZero, mesh); }},
        {"glyphs", [&](Mesh& mesh) { stream.FlushScaledQuads(glyphs, 1.0f, Vector2::kZero, mesh); }},
    };
    const std::string fault = "The mesh \"label\" has the index 8, beyond its 8 vertices, and is not drawn";
    for (const bool isInside : {false, true}) {
        for (const auto& [name, flush] : flushes) {
            SCOPED_TRACE(Format("{0}, inside the network: {1}", name, isInside));
            const InsideTheNetwork network(isInside);
            const Handle<Mesh> mesh = Object::Create<Mesh>();
            mesh->SetName("label");
            stream.BeginWrite();
            stream.WriteQuads(quads, Color::kWhite);
            const std::array added{6, 7, 8};
            stream.GetIndices().insert(stream.GetIndices().end(), added.begin(), added.end());
            stream.Flush(*mesh);
            flush(*mesh);

            const std::vector<std::string> expected = isInside ? std::vector{fault, fault} : std::vector<std::string>{};
            EXPECT_EQ(log.TakeErrors(), expected);
            EXPECT_EQ(mesh->GetIndices(0).back(), 8);
        }
    }
}

// The mesh recalculates its bounds after a validated upload, and the stream then sets its own, which are flat and only
// ever grow within a write.
TEST_F(MeshPoolTest, AValidatedFlushEndsWithTheStreamsFlatBounds) {
    const InsideTheNetwork network(true);
    RGUIVertexStream stream;
    stream.WriteQuad({-2.0f, -1.0f}, {4.0f, 3.0f}, Color::kWhite, Vector2::kZero, Vector2::kOne);
    stream.SetVertex(2, {{1.0f, 1.0f, 5.0f, 0.0f}, Color::kWhite, {}});
    const Handle<Mesh> mesh = Object::Create<Mesh>();

    stream.Flush(*mesh);

    EXPECT_EQ(mesh->GetBounds().center, Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(mesh->GetBounds().extents, Vector3(3.0f, 2.0f, 0.0f));
}

}  // namespace
}  // namespace Lightfoot
