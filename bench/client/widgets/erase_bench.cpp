/*
 * Times one drag step of the erase handler on a white texture against a bare loop that zeroes the
 * alpha of one disc. Both sides build the same scene, whose constructor starts the engine and
 * whose destructor stops it. They alternate between two nearby places and end each round by
 * preparing the texture for sampling, so that the cost of handing over the changed texels counts
 * on both.
 */
#include "bench/support/bench.h"
#include "client/widgets/effects/erase_handler.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/view/camera.h"
#include "engine/platform/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/image.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

constexpr int kSize = 1024;
constexpr int kRadius = 50;
/// Two places a little more than the draw offset apart, taken in turn, so that each step wipes one disc.
constexpr Vector2 kPlaces[] = {{500, 500}, {520, 500}};

/// A surface of 1024 by 1024 seen pixel for pixel, with its middle at the lower-left corner of the screen.
struct Surface {
    Surface() {
        Engine::Start();
        const Handle<Camera> eye = GameObject::Create("Eye")->AddComponent<Camera>();
        eye->orthographic = true;
        eye->orthographicSize = Screen::GetSize().y / 2.0f;
        // The camera sits half a screen right of and above the origin, so world (0, 0) falls on
        // the lower-left corner and pointer positions in pixels serve as world positions.
        eye->GetTransform()->SetPosition(ToVector3(Screen::GetSize() / 2.0f, -10.0f));
        const Handle<GameObject> object = GameObject::CreateWithRect("Surface");
        image = object->AddComponent<RawImage>();
        image->SetTexture(Texture2D::Create(PixelImage(kSize, kSize, Color32::kWhite)));
        handler = object->AddComponent<EraseHandler>();
        handler->mainCamera = eye;
        handler->finishPercent = 2.0f;
        Engine::Step();
    }

    ~Surface() { Engine::Stop(); }

    Texture2D& GetTexture() const { return *image->GetTexture().As<Texture2D>(); }

    // Declared first, so it exists before the constructor body starts the engine and is destroyed
    // after the destructor body has stopped it.
    LogCapture log;
    Handle<RawImage> image;
    Handle<EraseHandler> handler;
};

void DragStep(benchmark::State& state) {
    Surface surface;
    PointerEventData pointer;
    // Turns a texel into a screen position by taking off half the side: (500, 500) becomes (-12,
    // -12), and (520, 500) becomes (8, -12).
    pointer.position = kPlaces[0] - Vector2(kSize / 2, kSize / 2);
    surface.handler->OnPointerDown(pointer);
    surface.handler->OnDrag(pointer);
    size_t turn = 0;
    for (auto _ : state) {
        pointer.position = kPlaces[++turn % 2] - Vector2(kSize / 2, kSize / 2);
        surface.handler->OnDrag(pointer);
        surface.GetTexture().PrepareForSampling();
    }
    // The centre of the second place is wiped by the first timed step, so any alpha left there
    // means that the drag missed and its time is worthless.
    if (surface.GetTexture().GetPixel(kPlaces[1].x, kPlaces[1].y).a != 0.0f) {
        state.SkipWithError("the drag wiped nothing");
    }
}

/// The same disc cleared in the same texels, with no test of what is there already.
void ClearDisc(benchmark::State& state) {
    Surface surface;
    Texture2D& texture = surface.GetTexture();
    size_t turn = 0;
    for (auto _ : state) {
        const Vector2 place = kPlaces[++turn % 2];
        const auto centreX = static_cast<int>(place.x);
        const auto centreY = static_cast<int>(place.y);
        const std::span<uint8_t> texels = texture.GetRawTextureData();
        for (int row = -kRadius; row <= kRadius; ++row) {
            for (int column = -kRadius; column <= kRadius; ++column) {
                if (column * column + row * row <= kRadius * kRadius) {
                    // Four bytes a texel, with alpha last: the centre (500, 500) is byte (500 *
                    // 1024 + 500) * 4 + 3 = 2050003. There is no bounds test, so both places must
                    // stay at least the radius away from every edge.
                    texels[(static_cast<size_t>(centreY + row) * kSize + centreX + column) * 4 + 3] = 0;
                }
            }
        }
        // Only the touched rows are applied: 101 of them, from 450 to 550 for a centre at 500.
        texture.ApplyRows(centreY - kRadius, 2 * kRadius + 1);
        texture.PrepareForSampling();
    }
}

const Benchmark erase("widgets/erase", 2.0, DragStep, ClearDisc);

}  // namespace
}  // namespace Lightfoot
