/*
 * Turns a text into a mesh of quads and gives it to the object's mesh renderer. A change only
 * queues the text, so several changes before the next BuildChanged cost one build. A build runs
 * the generator, moves its pixel positions into object space and hands over mesh and material. A
 * rebuilt font texture bypasses the queue and builds at once.
 */
#include "engine/text/text_mesh.h"

#include "base/utf.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/text/font.h"

namespace Vellum {
namespace {

std::vector<Handle<TextMesh>> changedTexts;

const VertexLayout& GetTextVertexLayout() {
    static const VertexLayout layout(std::array<VertexAttributeDescriptor, 3>{{
        {VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
        {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4},
        {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2},
    }});
    return layout;
}

std::vector<int> MakeQuadIndices(int vertexCount) {
    std::vector<int> indices;
    // Two triangles share the diagonal: the first quad gives 0, 1, 2 and 2, 3, 0.
    for (int first = 0; first < vertexCount; first += TextGenerator::kVerticesPerQuad) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    return indices;
}

}  // namespace

void TextMesh::BuildChanged() {
    // The list is emptied before the walk, since a build may run listeners that queue more texts,
    // and growing the vector being walked would invalidate the loop. Those texts wait for the next
    // call.
    for (const Handle<TextMesh>& changed : std::exchange(changedTexts, {})) {
        if (changed) {
            // Cleared before the build, so that a change made during it queues the text again.
            changed->isBuildRequested = false;
            changed->Build();
        }
    }
}

void TextMesh::OnEnable() {
    Font::textureRebuilt.Add(this, &TextMesh::OnFontTextureRebuilt);
    // OnDisable emptied the mesh, and changes made while switched off were not queued.
    RequestBuild();
}

void TextMesh::OnDisable() {
    Font::textureRebuilt.Remove(this, &TextMesh::OnFontTextureRebuilt);
    if (mesh) {
        mesh->Clear();
    }
}

void TextMesh::OnDestroy() {
    DestroyImmediate(mesh);
}

void TextMesh::Fields(FieldArchive& archive) {
    archive.Value("text", text);
    archive.Value("font", font);
    archive.Value("color", color);
    archive.Value("fontSize", fontSize);
    archive.Value("fontStyle", fontStyle);
    archive.Value("richText", richText);
    archive.Value("offsetZ", offsetZ);
    archive.Value("characterSize", characterSize);
    archive.Value("lineSpacing", lineSpacing);
    archive.Value("tabSize", tabSize);
    archive.Value("anchor", anchor);
    archive.Value("alignment", alignment);
}

void TextMesh::SetFont(const Handle<Font>& value) {
    if (font == value) {
        return;
    }
    Change(font, value);
    // Switched off, it shows nothing and builds nothing until it is switched on. Its last layout and its renderer's
    // material would meanwhile keep the old font and its glyph texture loaded.
    if (!IsActiveAndEnabled()) {
        LetGoOfOldFont();
    }
}

void TextMesh::RequestBuild() {
    // The flag is set only for an enabled text. Set on a disabled one, it would stay up with
    // nothing queued and block later requests.
    if (IsActiveAndEnabled() && !std::exchange(isBuildRequested, true)) {
        changedTexts.push_back(this);
    }
}

void TextMesh::OnFontTextureRebuilt(const Handle<Font>& rebuilt) {
    // At once, because this may be the last moment before the frame is drawn.
    if (rebuilt == font) {
        Build();
    }
}

void TextMesh::Build() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    generator.Populate(ToUtf16(text), GetGenerationSettings());

    // Generating may have run listeners.
    if (IsActiveAndEnabled()) {
        FillMesh();
        HandToRenderer();
    }
}

TextGenerationSettings TextMesh::GetGenerationSettings() const {
    // No extents are set: nothing wraps or is cut off, and updateBounds yields the text's own
    // extents, by which FillMesh places the anchor.
    return {
        .font = font,
        .color = color,
        .fontSize = fontSize,
        .fontStyle = fontStyle,
        .lineSpacing = lineSpacing,
        .tabSize = tabSize,
        .richText = richText,
        .textAnchor = static_cast<TextAnchor>(alignment),  // The upper row of anchors has the same numbers.
        .updateBounds = true,
        .horizontalOverflow = HorizontalWrapMode::Overflow,
        .verticalOverflow = VerticalWrapMode::Overflow,
        .glyphMode = GlyphMode::Compact,
    };
}

void TextMesh::FillMesh() {
    const Rect& bounds = generator.GetRectExtents();
    // With bounds from (0, -20) to (100, 0), MiddleCenter puts the origin at (50, -10); a vertex
    // at x = 100 then lands at 5 for character size 1.
    const Vector2 origin = bounds.Min() + bounds.Size() * GetAnchorPivot(anchor);
    std::vector<TextVertex> vertices(generator.GetVertices().begin(), generator.GetVertices().end());
    for (TextVertex& vertex : vertices) {
        vertex.position = ToVector3((vertex.position.XY() - origin) * (characterSize * kUnitsPerPixel), offsetZ);
    }

    if (!mesh) {
        mesh = Create<Mesh>();
    }
    mesh->SetVertexBuffer<TextVertex>(GetTextVertexLayout(), vertices);
    mesh->SetIndices(MakeQuadIndices(CountOf(vertices)));
    mesh->RecalculateBounds();
}

void TextMesh::LetGoOfOldFont() {
    // The next build lays the text out anew in any case, the font having changed.
    generator = {};
    const Handle<Material> given = std::exchange(fontMaterial, nullptr);
    const Handle<MeshRenderer> renderer = GetOwner().GetComponent<MeshRenderer>();
    // A material that the renderer got from elsewhere stays.
    if (given && renderer && renderer->GetSharedMaterial() == given) {
        renderer->SetSharedMaterial(nullptr);
    }
}

void TextMesh::HandToRenderer() {
    const Handle<MeshRenderer> renderer = GetGameObject()->GetOrAddComponent<MeshRenderer>();
    renderer->SetGeneratedMesh(mesh);
    const Handle<Material> current = renderer->GetSharedMaterial();
    // Tested before fontMaterial is replaced: otherwise the old font's material would look like
    // one set from outside and stay after a change of font.
    const bool followsFont = !current || current == fontMaterial;
    fontMaterial = font ? font->GetMaterial() : nullptr;
    if (followsFont) {
        renderer->SetSharedMaterial(fontMaterial);
    }
}

}  // namespace Vellum
