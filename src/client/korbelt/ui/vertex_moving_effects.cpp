/*
 * Moves the vertices of a finished interface mesh and leaves their number and order alone. The
 * curve and the skew displace a vertex by its relative place in an area, while the cylinder and
 * the flip work out a new position for it directly. The two spacing effects first get a shift for
 * each UTF-16 unit of the text and then have ShiftCharacterQuads apply them, which must match
 * units with quads because some units have none.
 */
#include "client/korbelt/ui/vertex_moving_effects.h"

#include <cmath>

#include "base/log.h"
#include "base/utf.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/rich_text.h"
#include "engine/ui/effects/character_placement.h"
#include "engine/ui/effects/vertex_effects.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr int kNoQuad = -1;

/// The quad of each UTF-16 unit of the text, or kNoQuad for the units that get none.
std::vector<int> FindUnitQuads(std::u16string_view text, bool richText) {
    std::vector<int> quadUnits;
    FindCompactQuadUnits(text, richText, quadUnits);
    std::vector<int> unitQuads(text.size(), kNoQuad);
    // Turns the list round, from the unit of each quad to the quad of each unit: units 0 and 2 in
    // a text of three give 0, -1, 1.
    for (int quad = 0; quad < CountOf(quadUnits); ++quad) {
        unitQuads[quadUnits[quad]] = quad;
    }
    return unitQuads;
}

/// The text that the spacing effects work on, with a warning when there is none.
Handle<Text> FindText(const Component& effect) {
    const Handle<Text> text = effect.GetGameObject()->GetComponent<Text>();
    if (!text) {
        Log::Warning("LetterSpacing: Missing Text component");
    }
    return text;
}

}  // namespace

bool ShiftCharacterQuads(UIVertexList& list, const Text& text, std::span<const float> shifts, bool allOrNothing) {
    std::vector<int> unitQuads = FindUnitQuads(ToUtf16(text.GetText()), text.IsSupportRichText());
    // Cut to the shorter of the two, so that every unit left has a shift to read.
    unitQuads.resize(std::min(shifts.size(), unitQuads.size()));
    const size_t quadCount = list.size() / kQuadVertices;
    // A unit without a quad is not missing; only one whose quad number lies beyond the whole quads
    // in the list is.
    const auto isMissing = [quadCount](int quad) { return quad != kNoQuad && static_cast<size_t>(quad) >= quadCount; };
    const auto missing = std::ranges::find_if(unitQuads, isMissing);
    // Tested before a vertex is moved, so a false answer here leaves the list as it was.
    if (allOrNothing && missing != unitQuads.end()) {
        return false;
    }
    // Stops at the first unit whose quad is missing, or runs through all of them when none is.
    for (size_t unit = 0; unit < static_cast<size_t>(missing - unitQuads.begin()); ++unit) {
        if (unitQuads[unit] == kNoQuad) {
            continue;
        }
        const size_t first = static_cast<size_t>(unitQuads[unit]) * kQuadVertices;
        // All vertices of a quad get the same shift, so the character keeps its shape.
        for (size_t index = first; index < first + kQuadVertices; ++index) {
            list[index].position.x += shifts[unit];
        }
    }
    // False here means that only the units before the missing quad were moved.
    return missing == unitQuads.end();
}

bool UICurvedText::Modify(UIVertexList& list) {
    // Measured once before the loop, since the loop changes the positions that the text area is
    // taken from.
    const Rect area = curveMode == CurveModeEnum::FullRect ? GetFullRect(*this) : GetTextArea(list);
    for (UIVertex& vertex : list) {
        const float share = ShareOf(vertex.position.x - area.x, area.width);
        // The phase is added before the frequency scales it: share 0.5, phase 0.25 and frequency 2
        // read the curve at 1.5.
        vertex.position.y += strength * curve.Evaluate(frequency * (share + phase));
    }
    return true;
}

void UICurvedText::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("curveMode", curveMode);
    archive.Value("curve", curve);
    archive.Value("strength", strength);
    archive.Value("frequency", frequency);
    archive.Value("phase", phase);
}

void UICylinderText::ModifyMesh(VertexHelper& geometry) {
    // Without a radius there is no cylinder to wrap round.
    if (!IsActiveAndEnabled() || geometry.vertices.empty() || radius == 0.0f) {
        return;
    }
    for (UIVertex& vertex : geometry.vertices) {
        // The flat distance becomes a length of arc, so the text is not stretched along the
        // surface. With radius 100, x = 0 goes to x 0 and z -100, and x = 157 to about x 100 and z
        // 0.
        const float angle = vertex.position.x / radius;
        vertex.position.x = radius * std::sin(angle);
        vertex.position.z = -radius * std::cos(angle);
    }
}

void UICylinderText::Fields(FieldArchive& archive) {
    BaseMeshEffect::Fields(archive);
    archive.Value("radius", radius);
}

bool UISkew::Modify(UIVertexList& list) {
    // Taken before the loop for the same reason as in the curve: the vertices it may be measured
    // from are about to move.
    const Rect area = skewMode == SkewMode::TextArea ? GetTextArea(list) : GetFullRect(*this);
    for (UIVertex& vertex : list) {
        const float fx = ShareOf(vertex.position.x - area.x, area.width);
        const float fy = ShareOf(vertex.position.y - area.y, area.height);
        // The four weights add up to 1, so a vertex at a corner takes that corner's whole offset.
        // At the centre each weighs 0.25: an offset of 8 at a single corner moves the centre by 2.
        const Vector2 offset = upperLeftOffset * ((1 - fx) * fy) + upperRightOffset * (fx * fy) +
                               lowerLeftOffset * ((1 - fx) * (1 - fy)) + lowerRightOffset * (fx * (1 - fy));
        vertex.position.x += offset.x;
        vertex.position.y += offset.y;
    }
    return true;
}

void UISkew::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("skewMode", skewMode);
    archive.Value("lowerLeftOffset", lowerLeftOffset);
    archive.Value("lowerRightOffset", lowerRightOffset);
    archive.Value("upperLeftOffset", upperLeftOffset);
    archive.Value("upperRightOffset", upperRightOffset);
}

void UITextExpand::ModifyMesh(VertexHelper& geometry) {
    if (!IsActiveAndEnabled() || geometry.vertices.empty()) {
        return;
    }
    const Handle<Text> text = FindText(*this);
    if (!text) {
        return;
    }
    const Handle<RectTransform> rect = GetGameObject()->GetRectTransform();
    if (!rect) {
        Log::Warning("LetterSpacing: Missing RectTransform component");
        return;
    }
    // A fit width of 0 or less means the rectangle's own width.
    const float width = fitWidth > 0.0f ? fitWidth : rect->GetRect().width;
    const float extraWidth = width - text->GetPreferredWidth();
    // A text wider than the room keeps its layout, as this effect only spreads and never squeezes.
    // A width of 300 and a preferred width of 240 leave 60 to share out.
    if (extraWidth < 0.0f) {
        return;
    }
    // The text goes in as UTF-16, as it does in ShiftCharacterQuads, because shifts and quads are
    // matched by the index of the unit.
    const std::vector<float> shifts =
        ExpandCharacters(ToUtf16(text->GetText()), extraWidth, skips, text->GetAlignment());
    if (shifts.empty()) {
        return;
    }
    // All or nothing: a text whose characters do not all have their quads keeps its layout.
    ModifyThroughPool(
        geometry, [&](UIVertexList& list) { return ShiftCharacterQuads(list, *text, shifts, /*allOrNothing=*/true); });
}

void UITextExpand::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("fitWidth", fitWidth);
    archive.Value("skips", skips);
}

void UIFlippable::ModifyMesh(VertexHelper& geometry) {
    const Handle<RectTransform> rect = GetGameObject()->GetRectTransform();
    // Without a rectangle there is no area to flip in, so the mesh stays as it is.
    if (!rect) {
        return;
    }
    // The area is the rectangle's and not the bounds of the vertices, so the result depends on
    // where the graphic sits in its rectangle.
    const Rect area = rect->GetRect();
    for (UIVertex& vertex : geometry.vertices) {
        const Vector2 flipped = FlipPoint(vertex.position.XY(), area, horizontal, veritical);
        vertex.position.x = flipped.x;
        vertex.position.y = flipped.y;
    }
}

void UIFlippable::Fields(FieldArchive& archive) {
    BaseMeshEffect::Fields(archive);
    archive.Value("horizontal", horizontal);
    archive.Value("veritical", veritical);
}

void UILetterSpacing::ModifyMesh(VertexHelper& geometry) {
    if (!IsActiveAndEnabled() || geometry.vertices.empty()) {
        return;
    }
    const Handle<Text> text = FindText(*this);
    if (!text) {
        return;
    }
    const Vector2 extents = GetFullRect(*this).Size();
    // The spacing is a share of the font size, so it grows with the text: size 20 and spacing 0.1
    // pass on 2. Shifts are asked for by code unit, the index that ShiftCharacterQuads uses.
    const std::vector<float> shifts =
        SpaceLetters(ToUtf16(text->GetText()), text->GetCachedTextGenerator(), text->GetGenerationSettings(extents),
                     static_cast<float>(text->GetFontSize()) * spacing, LetterUnit::CodeUnit);
    // The characters before the first without its quad keep their new places.
    ModifyThroughPool(geometry, [&](UIVertexList& list) {
        // The answer is dropped, unlike in UITextExpand, because a missing quad must not undo the
        // shifts already made.
        ShiftCharacterQuads(list, *text, shifts, /*allOrNothing=*/false);
        return true;
    });
}

void UILetterSpacing::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("spacing", spacing);
}

}  // namespace Lightfoot::Korbelt
