#include "base/scope_exit.h"
#include "bench/support/bench.h"
#include "client/korbelt/ui/colour_effects.h"
#include "engine/runtime/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/test_font.h"

// Both sides start from the triangle stream of 500 glyphs. The workload rebuilds it through an outer bevel, a depth
// effect and a gradient, as a text with all three does in each rebuild; the floor copies it into a list and back six
// times and writes one colour per vertex.
namespace Lightfoot {
namespace {

constexpr int kGlyphs = 500;
constexpr int kFloorCopies = 6;
constexpr int kFontSize = 10;

VertexHelper MakeGlyphs() {
    VertexHelper glyphs;
    for (int glyph = 0; glyph < kGlyphs; ++glyph) {
        const float x = static_cast<float>(glyph % 50 * kFontSize);
        const float y = static_cast<float>(-glyph / 50 * kFontSize);
        const std::array<UIVertex, 4> corners{{{.position = {x, y, 0}, .uv0 = {0, 1, 0, 0}},
                                               {.position = {x + 8, y, 0}, .uv0 = {1, 1, 0, 0}},
                                               {.position = {x + 8, y - 8, 0}, .uv0 = {1, 0, 0, 0}},
                                               {.position = {x, y - 8, 0}, .uv0 = {0, 0, 0, 0}}}};
        glyphs.AddQuad(corners);
    }
    return glyphs;
}

void RebuildThroughEffects(benchmark::State& timer) {
    ManualClock clock;
    Engine::Start({.clock = &clock});
    const ScopeExit stop(Engine::Stop);
    Text::SetDefaultFont(CreateTestFont());
    const Handle<Canvas> canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    const Handle<GameObject> object = GameObject::CreateWithRect("Label");
    object->GetTransform()->SetParent(canvas->GetTransform(), false);
    object->GetRectTransform()->SetSizeDelta({2000, 2000});
    const Handle<Text> text = object->AddComponent<Text>();
    text->SetText(std::string(kGlyphs, 'a'));
    text->SetFontSize(kFontSize);
    object->AddComponent<Korbelt::UIOuterBevel>();
    object->AddComponent<Korbelt::UIDepthEffect>();
    object->AddComponent<Korbelt::UIGradient>();
    // Lays the text out, so that the depth effect knows its characters.
    Engine::Step();

    const VertexHelper glyphs = MakeGlyphs();
    VertexHelper geometry;
    for (auto _ : timer) {
        geometry.vertices = glyphs.vertices;
        geometry.indices = glyphs.indices;
        object->ForEachInterface<IMeshModifier>(
            [&](Component&, IMeshModifier& modifier) { modifier.ModifyMesh(geometry); });
        benchmark::DoNotOptimize(geometry.vertices.data());
        benchmark::ClobberMemory();
    }
}

void CopyAndPaint(benchmark::State& timer) {
    const VertexHelper glyphs = MakeGlyphs();
    VertexHelper geometry;
    std::vector<UIVertex> list;
    for (auto _ : timer) {
        geometry.vertices = glyphs.vertices;
        geometry.indices = glyphs.indices;
        for (int copy = 0; copy < kFloorCopies; ++copy) {
            geometry.GetTriangleStream(list);
            geometry.SetTriangleStream(list);
        }
        for (UIVertex& vertex : geometry.vertices) {
            vertex.color = Color32::kBlack;
        }
        benchmark::DoNotOptimize(geometry.vertices.data());
        benchmark::ClobberMemory();
    }
}

const Benchmark meshEffects("library/mesh-effects", 3, RebuildThroughEffects, CopyAndPaint);

}  // namespace
}  // namespace Lightfoot
