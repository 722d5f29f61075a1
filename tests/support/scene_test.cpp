/*
 * Makes a scene's art and source text in memory, starts the client with them and loads scenes by
 * stepping frames. Tests build objects with MakeScene and MakeField, pass the files to
 * StartWithArt, then call LoadScene and Render. TearDown looks at the device and the last frame
 * before it stops the client, and at the log after that.
 */
#include "tests/support/scene_test.h"

#include <gmock/gmock.h>

#include "base/byte_writer.h"
#include "base/digest.h"
#include "base/strings.h"
#include "client/scene/rscene_engine.h"
#include "client/scene/rscene_loads.h"
#include "engine/graphics/graphics.h"
#include "engine/platform/window.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {

SceneTest::SceneTest() {
    Window::SetSize({kScreenSide, kScreenSide});
    // Only choices for the client's start are made here; the client itself starts in StartWithArt.
    addsProjectContent = true;
    usesRGUI = false;
}

void SceneTest::TearDown() {
    CheckDeviceAndKeepFailedFrame();
    // Faults that a test set on the server are lifted before the client stops.
    server.ClearFaults();
    StopClient();
    EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
    ClientTest::TearDown();
}

std::string SceneTest::MakeSquareGltf(float side, float z) {
    // Two triangles of three corners each, without an index list. With a side of 2, the corner (1,
    // 0) lands at (1, -1, z).
    constexpr Vector2 kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    ByteWriter buffer;
    for (const Vector2 corner : kCorners) {
        // Each vertex is 32 bytes: position at 0, normal at 12, texture coordinates at 24. Six of
        // them make the 192 bytes that the JSON states, so a change here must be made there too.
        buffer.Write<Vector3>({(corner.x - 0.5f) * side, (corner.y - 0.5f) * side, z});
        buffer.Write<Vector3>({0.0f, 0.0f, -1.0f});
        buffer.Write<Vector2>(corner);
    }
    // Replace fills in the one "DATA", which spares the JSON the doubled braces that Format needs.
    // Both texture coordinate sets read the same accessor.
    return Replace(R"({"asset": {"version": "2.0"},
        "buffers": [{"byteLength": 192, "uri": "data:application/octet-stream;base64,DATA"}],
        "bufferViews": [{"buffer": 0, "byteLength": 192, "byteStride": 32}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 6, "type": "VEC3"},
                      {"bufferView": 0, "byteOffset": 12, "componentType": 5126, "count": 6, "type": "VEC3"},
                      {"bufferView": 0, "byteOffset": 24, "componentType": 5126, "count": 6, "type": "VEC2"}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "TEXCOORD_1": 2}}]}]})",
                   "DATA", ToBase64(buffer.GetBytes()));
}

std::string SceneTest::MakePng(Color color, int side) {
    return std::string(AsText(PixelImage(side, side, ToColor32(color)).EncodePng()));
}

std::string SceneTest::MakeScene(std::string_view objects, std::string_view members) {
    // A comma always follows the objects, so `members` must not be empty, while `objects` may be.
    return Format(R"({{"objects": [{0}], {1}}})", objects, members);
}

std::string SceneTest::MakeField(int tileCount, int meshCount) {
    constexpr int kSpacing = 10;
    std::vector<std::string> tiles;
    for (int index = 0; index < tileCount; ++index) {
        // With 3 meshes, tile 25 is in row 1 at x = 50, z = 10, and uses "env/tile1.gltf" from a
        // bundle of its own. With none, the name is plain "env/tile.gltf", and the test on
        // meshCount also keeps the remainder from dividing by zero.
        const int row = index / kFieldWidth;
        tiles.push_back(Format(R"({{"kind": "Renderer", "position": [{0}, 0, {1}], "culling": "Cull30",
                                   "mesh": "env/tile{2}.gltf", "meshBundle": "{3}", "material": "env/green.material"}})",
                               index % kFieldWidth * kSpacing, row * kSpacing,
                               meshCount > 0 ? std::to_string(row % meshCount) : "", meshCount > 0 ? "Own" : "High"));
    }
    return Join(tiles, ",");
}

void SceneTest::StartWithArt(SourceFiles files) {
    // The closing brace is left off on purpose: each material below ends the object itself, one of
    // them after adding its texture.
    const std::string lit =
        R"({"shader": {"$asset": "resources/shaders/phong_lit.shader"}, "floats": {"_CullMode": 0})";
    // Merging keeps an entry that `files` already has, so a test can put its own file in place of
    // a standard one.
    files.merge(SourceFiles{
        {"env/tile.gltf", MakeSquareGltf()},
        {"env/plain.material", lit + "}"},
        {"env/green.material", lit + R"(, "textures": {"_MainTex": {"$asset": "env/pictures/green.png"}}})"},
        {"env/pictures/green.png", MakePng(Color::kGreen)},
        {"sky/dome.gltf", MakeSquareGltf(1000.0f, 10.0f)},
        {"sky/blue.png", MakePng(Color::kBlue)},
        {"baked/white.png", MakePng(Color::kWhite)},
        {"baked/red.png", MakePng(Color::kRed)},
    });
    StartClient(files);
}

bool SceneTest::LoadScene(std::string_view name) {
    // Empty means no answer yet, which differs from an answer of false. The completion writes to
    // this local, so the function steps frames until it has been called.
    std::optional<bool> outcome;
    RSceneLoads::LoadScene(name, [&](bool isSuccess) { outcome = isSuccess; });
    StepUntil([&] { return outcome.has_value(); });
    return *outcome;
}

Handle<Transform> SceneTest::AddFocus() {
    const Handle<GameObject> focus = GameObject::Create("Focus");
    // The focus has to survive the scene changes that a test makes.
    SceneManager::DontDestroyOnLoad(*focus);
    RSceneEngine::SetFocusTransform(focus->GetTransform());
    return focus->GetTransform();
}

void SceneTest::Render() {
    Step();
    frame = Graphics::ReadScreen();
}

}  // namespace Lightfoot
