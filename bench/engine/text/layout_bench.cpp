/*
 * Times the layout of 500 labels by TextGenerator against the least work that yields quads: a
 * glyph lookup and four vertices for each character. Both sides create Labels first, which starts
 * the engine, makes the font and requests the characters, and which stops the engine when it goes
 * out of scope.
 */
#include "bench/support/bench.h"
#include "engine/runtime/engine.h"
#include "engine/text/text_generator.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

constexpr int kLabelCount = 500;
constexpr int kLabelLength = 20;
constexpr int kFontSize = 20;

/// Labels of Chinese characters with a Latin word in the middle, in a running engine.
struct Labels {
    Labels() {
        constexpr int kDistinctCharacters = 300;
        Engine::Start();
        font = CreateTestFont();
        for (int label = 0; label < kLabelCount; ++label) {
            std::u16string& text = texts.emplace_back();
            for (int i = 0; i < kLabelLength; ++i) {
                // Mixes the characters within a label and between labels. Label 1 at i = 2 takes
                // offset 7 + 26 = 33, and label 300 repeats label 0, since 2,100 is a multiple of
                // 300.
                text += static_cast<char16_t>(u'剑' + (label * 7 + i * 13) % kDistinctCharacters);
            }
            // Seven characters replace seven, so the label keeps the length that the bare side
            // sizes its vertices by.
            text.replace(8, 7, u" sword ");
            // Requested after the replacement, so that the Latin letters are included.
            font->RequestCharactersInTexture(text, kFontSize);
        }
    }

    ~Labels() { Engine::Stop(); }

    Handle<Font> font;
    std::vector<std::u16string> texts;
};

void GenerateLabels(benchmark::State& state) {
    const Labels labels;
    const TextGenerationSettings settings{.font = labels.font,
                                          .fontSize = kFontSize,
                                          .richText = true,
                                          .textAnchor = TextAnchor::MiddleCenter,
                                          .generationExtents = {250, 60}};
    std::vector<TextGenerator> generators(kLabelCount);
    for (auto _ : state) {
        for (int i = 0; i < kLabelCount; ++i) {
            // The text and settings are the same in every round, so the last result is dropped
            // first, lest Populate reuse it.
            generators[i].Invalidate();
            generators[i].Populate(labels.texts[i], settings);
        }
        benchmark::ClobberMemory();
    }
}

void LookUpGlyphsAndWriteQuads(benchmark::State& state) {
    const Labels labels;
    std::unordered_map<char32_t, Glyph> glyphs;
    for (const std::u16string& text : labels.texts) {
        for (const char16_t character : text) {
            glyphs[character] = labels.font->GetCharacterInfo(character, kFontSize).value();
        }
    }
    // Room for 500 * 20 = 10,000 quads. The loop below writes through a plain pointer without a
    // bounds check, so no label may grow longer than kLabelLength.
    std::vector<TextVertex> vertices(kLabelCount * kLabelLength * TextGenerator::kVerticesPerQuad);
    for (auto _ : state) {
        TextVertex* vertex = vertices.data();
        for (const std::u16string& text : labels.texts) {
            float pen = 0.0f;
            for (const char16_t character : text) {
                // Needs no check for a miss, because the map was filled from these same texts.
                const Glyph& glyph = glyphs.find(character)->second;
                const float left = pen + glyph.left;
                const float top = static_cast<float>(glyph.top);
                *vertex++ = {{left, top}, Color32::kWhite, {glyph.uvMin.x, glyph.uvMax.y}};
                *vertex++ = {{left + glyph.width, top}, Color32::kWhite, glyph.uvMax};
                *vertex++ = {{left + glyph.width, top - glyph.height}, Color32::kWhite, {glyph.uvMax.x, glyph.uvMin.y}};
                *vertex++ = {{left, top - glyph.height}, Color32::kWhite, glyph.uvMin};
                pen += glyph.advance;
            }
        }
        benchmark::DoNotOptimize(vertex);
        benchmark::ClobberMemory();
    }
}

const Benchmark layout("text/layout", 3.0, GenerateLabels, LookUpGlyphsAndWriteQuads);

}  // namespace
}  // namespace Vellum
