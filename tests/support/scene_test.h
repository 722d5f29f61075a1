#pragma once

#include "tests/support/client_test.h"
#include "tests/support/graphics_test.h"

namespace Lightfoot {

/// The whole client with the project's shaders, and the art that a scene's source may name:
///
///     env/tile.gltf           a unit square that faces along z
///     env/plain.material      white, and lit
///     env/green.material      with a green picture
///     sky/dome.gltf           a wall that fills the view along z
///     sky/blue.png, baked/white.png, baked/red.png
///
/// An error that the test has not cleared from `logs` fails it.
class SceneTest : public ClientTest, protected FrameChecks {
protected:
    SceneTest();
    void TearDown() override;

    /// A square of that side around the z axis.
    static std::string MakeSquareGltf(float side = 1.0f, float z = 0.0f);
    static std::string MakePng(Color color, int side = 8);

    /// The source of a scene with these objects. The members are further JSON, which must name the sky and lightmaps.
    static std::string MakeScene(std::string_view objects, std::string_view members = kPlainSurroundings);

    /// The objects of a field of tiles ten units apart, `kFieldWidth` of them along x. Each is shown within 70 units.
    /// With a count, the rows take turns among the meshes "env/tile0.gltf" and so on, each in a bundle of its own.
    static std::string MakeField(int tileCount, int meshCount = 0);

    void StartWithArt(SourceFiles files);

    /// Returns what the request's completion hears.
    bool LoadScene(std::string_view name);

    /// Makes an object the focus of the scenes.
    Handle<Transform> AddFocus();

    /// Steps one frame and reads the screen into `frame`.
    void Render();

    static constexpr int kFieldWidth = 20;
    static constexpr std::string_view kPlainSurroundings =
        R"("sky": {"mesh": "sky/dome.gltf", "texture": "sky/blue.png"}, "lightmaps": ["baked/white.png"])";
};

}  // namespace Lightfoot
