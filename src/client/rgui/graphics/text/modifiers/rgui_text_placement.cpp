/*
 * Moves the quads of a laid-out text to space its letters, spread them, stretch them to a width or
 * stand them in columns. Each modifier gathers measures from its text or node and has a placement
 * helper compute the positions. The horizontal ones then pass one shift per quad to ShiftQuads,
 * while vertical writing centres each quad on a point.
 */
#include "client/rgui/graphics/text/modifiers/rgui_text_placement.h"

#include "base/log.h"
#include "base/utf.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "engine/ui/effects/character_placement.h"

namespace Lightfoot {
namespace {

constexpr int kQuadSize = RGUIVertexStream::kQuadVertexCount;

int CountQuads(const RGUIVertexStream& stream) {
    // Vertices that do not fill a whole quad are not counted.
    return CountOf(stream.vertices) / kQuadSize;
}

// The quad must lie wholly within the stream.
void CentreQuad(RGUIVertexStream& stream, int quad, Vector2 centre) {
    const std::span corners = std::span(stream.vertices).subspan(quad * kQuadSize, kQuadSize);
    // Corners 0 and 2 are opposite, so half their sum is the quad's centre. With corners at (0, 0)
    // and (10, 20) the centre is (5, 10), and a target of (50, 0) gives a shift of (45, -10).
    // Depth is centred on zero in the same way.
    const Vector3 shift = ToVector3(centre, 0.0f) - (corners[0].position.XYZ() + corners[2].position.XYZ()) * 0.5f;
    for (RGUIVertex& corner : corners) {
        corner.position = ToVector4(corner.position.XYZ() + shift, 0.0f);
        stream.CalcBounds(corner.position.XY());
    }
}

}  // namespace

void Fields(RGUIArchive& archive, LetterSpacingItem& item) {
    archive.Value("spacing", item.spacing);
}

void Fields(RGUIArchive& archive, TextSpacingItem& item) {
    archive.Value("textSpacing", item.textSpacing);
    archive.Value("alignMode", item.alignMode);
}

void Fields(RGUIArchive& archive, TextExpandItem& item) {
    archive.Value("fitWidth", item.fitWidth);
    archive.Array("skips", item.skips, kAsInt32);
}

void Fields(RGUIArchive& archive, VerticalTextItem& item) {
    archive.Value("spacing", item.spacing);
    archive.Value("orientation", item.orientation);
}

void RGUILetterSpacing::ModifyMesh(RGUIVertexStream& stream) {
    // An empty mesh returns before the text is looked up, so it logs no warning.
    if (!IsActiveAndEnabled() || stream.vertices.empty()) {
        return;
    }
    RGUIText* text = GetText();
    if (!text) {
        Log::Warning("LetterSpacing: Missing Text component");
        return;
    }
    // Spacing scales with the font: 0.1 at font size 20 gives 2 units.
    ShiftQuads(stream, SpaceLetters(ToUtf16(text->GetText()), text->GetTextGenerator(), text->GetGenerationSettings(),
                                    settings.spacing * text->GetFontSize()));
}

void RGUITextSpacing::ModifyMesh(RGUIVertexStream& stream) {
    using enum TextSpacingItem::TextAlignMode;
    // The mode comes from a record and may hold a number outside the enum. The mesh is then left
    // alone.
    if (!IsActiveAndEnabled() || settings.alignMode < Left || settings.alignMode > Right) {
        return;
    }
    // The share says which point of the row stays in place: 0 the first character, 0.5 the middle,
    // 1 the last.
    const float fixedShare = settings.alignMode == Left ? 0.0f : settings.alignMode == Mid ? 0.5f : 1.0f;
    ShiftQuads(stream, SpreadCharacters(CountQuads(stream), settings.textSpacing, fixedShare));
}

void RGUITextExpand::ModifyMesh(RGUIVertexStream& stream) {
    RGUIText* text = GetText();
    if (!IsActiveAndEnabled() || !text || text->IsRichText()) {
        return;
    }
    const float width = settings.fitWidth > 0.0f ? settings.fitWidth : node->rectTransform->GetSize().x;
    // Positive when there is room to fill: a width of 200 and a preferred width of 150 leave 50.
    // It is negative when the text is wider than the target.
    const float extraWidth = width - text->GetLayoutElementSize(0).preferredSize;
    ShiftQuads(stream, ExpandCharacters(ToUtf16(text->GetText()), extraWidth, settings.skips, text->GetAlignment()));
}

void RGUIVerticalText::ModifyMesh(RGUIVertexStream& stream) {
    RGUIText* text = GetText();
    if (!IsActiveAndEnabled() || !text) {
        return;
    }
    const VerticalWriting writing{.size = node->rectTransform->GetSizeDelta(),
                                  .fontSize = text->GetFontSize(),
                                  .rowSpacing = settings.spacing,
                                  .columnSpacing = text->GetLineSpacing(),
                                  .isRightToLeft = settings.orientation != VerticalTextItem::PosType::leftToRight};
    // Both limits are needed: with 12 visible characters but 10 quads, only 10 characters are
    // handed over for placing, so that no centre is meant for a quad that does not exist.
    const int count = std::min(text->GetTextGenerator().GetCharacterCountVisible(), CountQuads(stream));
    const std::vector<Vector2> centres = writing.PlaceCharacters(ToUtf16(text->GetText()).substr(0, count));
    for (int quad = 0; quad < CountOf(centres); ++quad) {
        CentreQuad(stream, quad, centres[quad]);
    }
}

}  // namespace Lightfoot
