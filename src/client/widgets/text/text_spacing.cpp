/*
 * Moves the finished vertices of a text sideways, one shift per glyph, after its mesh has been
 * laid out.
 */
#include "client/widgets/text/text_spacing.h"

#include "engine/scene/field_archive.h"
#include "engine/ui/effects/character_placement.h"

namespace Lightfoot {
namespace {

constexpr int kIndicesPerQuad = 6;

}  // namespace

void TextSpacing::ModifyMesh(VertexHelper& geometry) {
    // Six indices make one glyph, so 18 indices count as three.
    const int quadCount = static_cast<int>(geometry.indices.size()) / kIndicesPerQuad;
    if (!IsActiveAndEnabled() || geometry.vertices.empty()) {
        return;
    }
    // A single glyph that keeps its left end has nowhere to move.
    if (enablePlayType == TextAlignMode::Left && quadCount <= 1) {
        return;
    }
    const float fixedShare = enablePlayType == TextAlignMode::Left  ? 0.0f
                             : enablePlayType == TextAlignMode::Mid ? 0.5f
                                                                    : 1.0f;
    const std::vector<float> shifts = SpreadCharacters(quadCount, textSpacing, fixedShare);
    for (size_t vertex = 0; vertex < geometry.vertices.size(); ++vertex) {
        const size_t quad = vertex / TextGenerator::kVerticesPerQuad;
        // All corners of a glyph take the same shift, which keeps its shape. Vertices past the
        // counted glyphs stay where they are.
        if (quad < shifts.size()) {
            geometry.vertices[vertex].position.x += shifts[quad];
        }
    }
}

void TextSpacing::Fields(FieldArchive& archive) {
    BaseMeshEffect::Fields(archive);
    archive.Value("_textSpacing", textSpacing);
    archive.Value("m_EnablePlayType", enablePlayType);
}

}  // namespace Lightfoot
