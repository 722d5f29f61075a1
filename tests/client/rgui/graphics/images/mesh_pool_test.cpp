#include "client/rgui/graphics/graphic/rgui_graphic_mesh.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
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

}  // namespace
}  // namespace Lightfoot
