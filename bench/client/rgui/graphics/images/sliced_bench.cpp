/*
 * Compares recolouring a thousand nine-sliced images through the UI's rebuild with writing the
 * same number of quads straight into an array. Both sides switch between two colours on each pass,
 * so there is always something to rebuild. The hand-written side uses fixed rectangles and texture
 * coordinates that match the sprite's borders.
 */
#include "bench/support/bench.h"
#include "client/assets/native/rgui_sprite.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
#include "client/rgui/graphics/images/rgui_image.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/runtime/engine.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

constexpr int kImageCount = 1000;
constexpr int kSlices = 3;
constexpr int kVerticesPerImage = kSlices * kSlices * RGUIVertexStream::kQuadVertexCount;
constexpr float kBorder = 8.0f;

Color NextColor(const Color& color) {
    // Any colour but red gives red, so whatever the first colour is, the passes then alternate
    // between red and blue.
    return color == Color::kRed ? Color::kBlue : Color::kRed;
}

/// From the change of colour, through the node tree's passes, to the meshes on the canvas renderers.
void RebuildImages(benchmark::State& state) {
    Engine::Start({});
    StartRGUI();
    RGUIGraphicMeshPool::SetUseSharedMesh(false);
    // The images are given this object's address, so it has to live until the engine has stopped.
    RGUISprite sprite;
    sprite.width = 32;
    sprite.height = 32;
    // A border of 8 on a sprite of 32 puts the cuts at 0.25 and 0.75, the inner values of kUvs
    // below.
    sprite.border = Vector4::kOne * kBorder;
    const RGUINode* canvas = RGUIGameObjects::CreateCanvasNode("canvas");
    std::vector<RGUIImage*> images;
    for (int index = 0; index < kImageCount; ++index) {
        const RGUINode* node = RGUIGameObjects::CreateCanvasRendererNode("image", canvas->transform);
        images.push_back(ComAs<RGUIImage>(node->entity->GetOrAddCom(ComType::Image)));
        images.back()->Apply({{}, {.type = ImageType::Sliced}});
        images.back()->SetSprite(&sprite);
    }
    // The first build happens here, so the timed passes only rebuild.
    RGUINodeTree::OnWillRenderCanvases();

    Color color;
    for (auto _ : state) {
        color = NextColor(color);
        for (RGUIImage* image : images) {
            image->SetColor(color);
        }
        RGUINodeTree::OnWillRenderCanvases();
    }
    // Guards against timing passes that build no sliced mesh.
    Require(images.back()->GetMesh()->GetVertexCount() == kVerticesPerImage, "the images were not built");
    RGUIEngine::OnGameStop();
    Engine::Stop();
}

void WriteVertices(benchmark::State& state) {
    constexpr std::array kUvs{0.0f, 0.25f, 0.75f, 1.0f};
    // Offsets from a slice's lower left corner to its four corners, in columns and rows.
    constexpr std::array<std::pair<int, int>, 4> kCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    std::vector<Rect> rects(kImageCount, {-50.0f, -50.0f, 100.0f, 100.0f});
    std::vector<RGUIVertex> vertices(kImageCount * kVerticesPerImage);
    Color color;
    for (auto _ : state) {
        color = NextColor(color);
        RGUIVertex* next = vertices.data();
        for (const Rect& rect : rects) {
            // Four lines bound three slices. The rectangle from -50 to 50 gives -50, -42, 42 and
            // 50.
            const std::array xs{rect.x, rect.x + kBorder, rect.XMax() - kBorder, rect.XMax()};
            const std::array ys{rect.y, rect.y + kBorder, rect.YMax() - kBorder, rect.YMax()};
            for (int slice = 0; slice < kSlices * kSlices; ++slice) {
                for (const auto& [right, up] : kCorners) {
                    // Slice 5 is column 1, row 2, the middle of the top edge: x from -42 to 42 and
                    // y from 42 to 50. Adding the corner offset reaches index 3 at most.
                    const int column = slice / kSlices + right;
                    const int row = slice % kSlices + up;
                    *next++ = {{xs[column], ys[row], 0.0f, 0.0f}, color, {kUvs[column], kUvs[row], 0.0f, 0.0f}};
                }
            }
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
}

const Benchmark sliced("rgui/sliced", 4, RebuildImages, WriteVertices);

}  // namespace
}  // namespace Lightfoot
