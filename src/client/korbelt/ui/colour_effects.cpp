/*
 * Effects that rewrite the vertex list of a UI graphic, six vertices to a quad. The gradient
 * recolours vertices, while the mirror, the depth and the outer bevel add moved copies. The inner
 * bevel and the overlay also set values in a material key through ChangeEffectKey and leave the
 * matching inputs in each vertex's uv1 or tangent. Depth and outer bevel put their copies in front
 * and keep the graphic itself last, where a later effect can still find the text's own characters.
 * Effects build on each other's lists, so their order matters.
 */
#include "client/korbelt/ui/colour_effects.h"

#include "base/utf.h"
#include "client/shell/objects/object_extensions.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/rich_text.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot::Korbelt {
namespace {

// The part of the full offset that each depth copy gets, in quarter steps.
constexpr float kDepthShares[] = {0.25f, 0.5f, 0.75f, 1.0f};
constexpr int kDepthCopies = std::size(kDepthShares);
constexpr int kBevelCopies = 5;
/// The bevel's offset is given in units of 1/500 of the texture.
constexpr float kBevelOffsetScale = 500.0f;
constexpr float kShortestDirection = 1e-5f;
const Vector4 kNoOverlay{1.0f, 1.0f, 0.0f, 0.0f};
/// Per position in a quad's six vertices, the overlay's corner in Local mode.
constexpr Vector2 kLocalOverlay[kQuadVertices] = {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0}, {0, 1}};

bool IsTop(QuadCorner corner) {
    return corner == QuadCorner::TopLeft || corner == QuadCorner::TopRight;
}

bool IsLeft(QuadCorner corner) {
    return corner == QuadCorner::TopLeft || corner == QuadCorner::BottomLeft;
}

/// Hands each vertex its place within its quad. Counting along spares a division at every vertex of every copy.
template <class Visit>
void ForEachQuadPlace(UIVertexList& list, Visit&& visit) {
    // The list has to start at the beginning of a quad; the places then run from 0 to 5 and begin
    // again.
    int place = 0;
    for (UIVertex& vertex : list) {
        visit(vertex, place);
        place = place + 1 == kQuadVertices ? 0 : place + 1;
    }
}

/// The colour of a copy, with the copied vertex's alpha where the rule says so.
Color32 CopyColor(Color32 color, uint8_t vertexAlpha, bool useGraphicAlpha) {
    color.a = MixAlpha(color.a, vertexAlpha, useGraphicAlpha);
    return color;
}

/// Copies lose the effect material's inputs, which are for the graphic itself.
void ClearCopyInputs(const Component& effect, UIVertexList& list, size_t copyCount) {
    // Only the front of the list is cleared, where the copies lie; the graphic's own vertices at
    // the end keep their uv1.
    if (ComponentExtensions::HasComponent<UIMaterialEffect>(effect)) {
        for (size_t index = 0; index < copyCount; ++index) {
            list[index].uv1 = {};
        }
    }
}

/// The direction from one texture coordinate to another, or none when they nearly meet.
Vector2 TextureDirection(const Vector4& from, const Vector4& to) {
    // From (0.2, 0.8) to (0.6, 0.8), with equal z and w, this gives (1, 0). The limit avoids a
    // division by zero and a direction made of rounding noise.
    const Vector4 along = to - from;
    const float length = std::sqrt(Vector4::Dot(along, along));
    return length > kShortestDirection ? Vector2{along.x / length, along.y / length} : Vector2{};
}

}  // namespace

UIGradient::UIGradient() {
    gradient.gradientMode = GradientModeEnum::Local;
    gradient.vertex1 = Color::kWhite;
    gradient.vertex2 = Color::kBlack;
}

// The vertex's old alpha goes into the mix, so it is read before the colour is overwritten.
void UIGradient::Paint(UIVertex& vertex, float share) const {
    Color32 painted = ToColor32(gradient.Blend(ToColor(vertex.color), share));
    painted.a = MixAlpha(painted.a, vertex.color.a, gradient.useGraphicAlpha);
    vertex.color = painted;
}

// The global modes place each vertex within one area, so the gradient runs once across all of it.
// Otherwise each quad gets the full gradient for itself, by corner: Vertical puts vertex1 at the
// top, and any other direction puts it at the left.
bool UIGradient::Modify(UIVertexList& list) {
    const GradientModeEnum mode = gradient.gradientMode;
    if (mode == GradientModeEnum::GlobalFullRect || mode == GradientModeEnum::GlobalTextArea) {
        const Rect area = mode == GradientModeEnum::GlobalFullRect ? GetFullRect(*this) : GetTextArea(list);
        for (UIVertex& vertex : list) {
            Paint(vertex, gradient.GetShare(vertex.position.XY(), area));
        }
        return true;
    }
    const Handle<Graphic> graphic = GetGraphic();
    // Text and images list the corners of a quad in different orders, so the table has to match
    // the graphic. Without a graphic the image order is used.
    const auto& corners = graphic && graphic->Is<Text>() ? kTextCorners : kImageCorners;
    const bool isVertical = gradient.gradientDirection == GradientDirectionEnum::Vertical;
    bool takesFirst[kQuadVertices];
    for (int place = 0; place < kQuadVertices; ++place) {
        takesFirst[place] = isVertical ? IsTop(corners[place]) : IsLeft(corners[place]);
    }
    // Overriding, each corner's colour is one of two, whatever the vertex had; without the graphic's alpha it is
    // the vertex's whole colour.
    if (gradient.colorMode == ColorModeEnum::Override) {
        Color32 cornerColors[kQuadVertices];
        for (int place = 0; place < kQuadVertices; ++place) {
            cornerColors[place] = ToColor32(takesFirst[place] ? gradient.vertex1 : gradient.vertex2);
        }
        if (gradient.useGraphicAlpha) {
            ForEachQuadPlace(list, [&](UIVertex& vertex, int place) {
                const Color32 color = cornerColors[place];
                vertex.color = {color.r, color.g, color.b, MixAlpha(color.a, vertex.color.a, true)};
            });
        } else {
            ForEachQuadPlace(list, [&](UIVertex& vertex, int place) { vertex.color = cornerColors[place]; });
        }
        return true;
    }
    ForEachQuadPlace(list, [&](UIVertex& vertex, int place) { Paint(vertex, takesFirst[place] ? 0.0f : 1.0f); });
    return true;
}

void UIGradient::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("gradientMode", gradient.gradientMode);
    archive.Value("gradientDirection", gradient.gradientDirection);
    archive.Value("colorMode", gradient.colorMode);
    archive.Value("vertex1", gradient.vertex1);
    archive.Value("vertex2", gradient.vertex2);
    archive.Value("useGraphicAlpha", gradient.useGraphicAlpha);
}

// Only a found image is remembered; while there is none, each call looks again.
Handle<Image> UIImageMirror::GetImage() const {
    if (!image) {
        image = GetGameObject()->GetComponent<Image>();
    }
    return image;
}

// A mirrored axis needs room for two images: at a preferred width of 100, Horizontal and Quad ask
// for 200 and Vertical for 100. Without an image the preferred size is 0.
LayoutElementSize UIImageMirror::GetLayoutElementSize(int axis) const {
    const Handle<Image> found = GetImage();
    const bool isWidth = axis == 0;
    const bool doubles = mirrorMode == MirrorModeType::Quad ||
                         (isWidth ? mirrorMode == MirrorModeType::Horizontal : mirrorMode == MirrorModeType::Vertical);
    const float preferred = !found ? 0.0f : isWidth ? found->GetPreferredWidth() : found->GetPreferredHeight();
    return {.minSize = 0.0f, .preferredSize = preferred * (doubles ? 2.0f : 1.0f), .flexibleSize = -1.0f};
}

void UIImageMirror::OnEnable() {
    UIMeshEffect::OnEnable();
    if (const Handle<RectTransform> rect = GetGameObject()->GetRectTransform()) {
        xy = rect->GetSizeDelta();
    }
    SetGraphicDirty();
}

void UIImageMirror::ModifyMesh(VertexHelper& geometry) {
    if (!IsActiveAndEnabled() || geometry.vertices.empty()) {
        return;
    }
    // Modify takes its width and height from xy, so this comes before the call of the base class.
    // The value from OnEnable is only a first one.
    xy = GetFullRect(*this).Size();
    UIMeshEffect::ModifyMesh(geometry);
}

// Squeezes the image into a half or a quarter of the rect and fills the rest with flipped copies.
// Images of a type other than Simple stay as they are. The vertex count has to be a multiple of
// six, or index % 6 would name the wrong corners in the ranges after the first.
bool UIImageMirror::Modify(UIVertexList& list) {
    const Handle<Image> found = GetImage();
    if (!found || found->GetType() != ImageType::Simple) {
        return true;
    }
    const size_t count = list.size();
    const float w = xy.x;
    const float h = xy.y;
    // One step over a range: the left corners of each image quad move by x1, the right by x2, the top by y1 and the
    // bottom by y2. All but the last leave an unchanged copy for the next step.
    const auto mirror = [&list](size_t start, size_t end, float x1, float y1, float x2, float y2, bool self) {
        const auto move = [&](UIVertex& vertex, size_t index) {
            const QuadCorner corner = kImageCorners[index % kQuadVertices];
            vertex.position.x += IsLeft(corner) ? x1 : x2;
            vertex.position.y += IsTop(corner) ? y1 : y2;
        };
        for (size_t index = start; index < end; ++index) {
            // The copy is taken before the move, so the next step starts from the unmoved image.
            if (!self) {
                list.push_back(list[index]);
            }
            move(list[index], index);
        }
    };
    switch (mirrorMode) {
        // With w = 200 and the image from x = -100 to 100, the first step pulls the right edge to
        // 0. The second puts the copy's left edge at 100 and its right edge at 0, so it fills the
        // right half facing the other way.
        case MirrorModeType::Horizontal:
            list.reserve(2 * count);
            mirror(0, count, 0, 0, -w / 2, 0, false);
            mirror(count, 2 * count, w, 0, -w / 2, 0, true);
            break;
        // With h = 100 and y from -50 to 50, the first step raises the bottom to 0. In the copy
        // the top goes to -50 and the bottom to 0, which turns it upside down.
        case MirrorModeType::Vertical:
            list.reserve(2 * count);
            mirror(0, count, 0, 0, 0, h / 2, false);
            mirror(count, 2 * count, 0, -h, 0, h / 2, true);
            break;
        // Quad, and any other value: the steps fill the top left, top right, bottom left and
        // bottom right quarters in turn.
        default:
            list.reserve(4 * count);
            mirror(0, count, 0, 0, -w / 2, h / 2, false);
            mirror(count, 2 * count, w, 0, -w / 2, h / 2, false);
            mirror(2 * count, 3 * count, 0, -h, -w / 2, h / 2, false);
            mirror(3 * count, 4 * count, w, -h, -w / 2, h / 2, true);
            break;
    }
    return true;
}

void UIImageMirror::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("mirrorMode", mirrorMode);
}

// Counts the quads of the characters that are visible: with quads for the units 0 and 2, a visible
// count of 3 gives 2 and a visible count of 2 gives 1. The cap keeps the caller's range within the
// list. Without a Text the result is 0.
int UIDepthEffect::CountCharacterQuads(size_t listSize) const {
    const Handle<Text> text = GetGameObject()->GetComponent<Text>();
    if (!text) {
        return 0;
    }
    // Spaces, line breaks and tags have no quads of their own.
    std::vector<int> quadUnits;
    FindCompactQuadUnits(ToUtf16(text->GetText()), text->IsSupportRichText(), quadUnits);
    const int visible = text->GetCachedTextGenerator().GetCharacterCountVisible();
    const auto isVisible = [visible](int unit) { return unit < visible; };
    const int quads = static_cast<int>(std::ranges::count_if(quadUnits, isVisible));
    return std::min(quads, static_cast<int>(listSize / kQuadVertices));
}

void UIDepthEffect::Measure(std::span<const UIVertex> vertices) {
    const Rect area = GetTextArea(vertices);
    topLeftPos = {area.x, area.YMax()};
    bottomRightPos = {area.XMax(), area.y};
    overallTextSize = area.Size();
}

// A positive perspective strength pulls the copy towards the middle of the text, more so the
// larger its share. With a strength of 4 at share 1, a vertex where ShareOf gives 0 (left edge)
// moves by +2, one where it gives 1 by -2, and one at 0.5 stays. The distance is measured after
// the shift by the direction. Height is counted down from the top, hence the opposite sign for y.
void UIDepthEffect::MoveCopy(UIVertex& vertex, float share, Color32 color) const {
    const Vector2 perspective = depthPerspectiveStrength;
    float x = vertex.position.x + directionAndDepth.x * share;
    if (perspective.x != 0.0f) {
        x -= perspective.x * share * (ShareOf(x - topLeftPos.x, overallTextSize.x) - 0.5f);
    }
    float y = vertex.position.y + directionAndDepth.y * share;
    if (perspective.y != 0.0f) {
        y += perspective.y * share * (ShareOf(topLeftPos.y - y, overallTextSize.y) - 0.5f);
    }
    vertex.position.x = x;
    vertex.position.y = y;
    vertex.color = CopyColor(color, vertex.color.a, useGraphicAlpha);
}

bool UIDepthEffect::Modify(UIVertexList& list) {
    const size_t inputCount = list.size();
    const int characterQuads = onlyInitialCharactersGenerateDepth ? CountCharacterQuads(inputCount) : 0;
    const size_t characterCount = static_cast<size_t>(characterQuads) * kQuadVertices;
    // The text's own characters come last, after the copies that effects before this one made.
    UIVertexList& built = onlyInitialCharactersGenerateDepth ? source : list;
    if (onlyInitialCharactersGenerateDepth) {
        source.assign(list.end() - static_cast<std::ptrdiff_t>(characterCount), list.end());
    }
    const size_t count = built.size();
    // Also reached when only the initial characters count and there is no Text or none of them is
    // visible; the list is then untouched.
    if (count == 0) {
        return false;
    }
    // MoveCopy reads these measures only where a perspective strength is set, so the pass over the
    // vertices is spared otherwise.
    if (depthPerspectiveStrength.x != 0.0f || depthPerspectiveStrength.y != 0.0f) {
        Measure(built);
    }
    const Color32 color = ToColor32(effectColor);
    built.reserve(count * (kDepthCopies + 1));
    for (int copy = 0; copy < kDepthCopies; ++copy) {
        const float share = kDepthShares[copy];
        AddLayer(built, copy * count, (copy + 1) * count, [&](UIVertex& vertex) { MoveCopy(vertex, share, color); });
    }
    // The built list ends with the characters themselves, which the input holds too, so they are
    // cut off before the whole input is appended. With 60 input vertices, 12 of them characters,
    // source grows to 60, shrinks to 48 and ends at 108.
    if (onlyInitialCharactersGenerateDepth) {
        source.resize(source.size() - characterCount);
        source.insert(source.end(), list.begin(), list.end());
        // The pool keeps the longer list, and this one the pool's for the next time.
        list.swap(source);
    }
    // What exceeds the input count is copies, in both cases at the front.
    ClearCopyInputs(*this, list, list.size() - inputCount);
    return true;
}

void UIDepthEffect::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("effectColor", effectColor);
    archive.Value("directionAndDepth", directionAndDepth);
    archive.Value("depthPerspectiveStrength", depthPerspectiveStrength);
    archive.Value("onlyInitialCharactersGenerateDepth", onlyInitialCharactersGenerateDepth);
    archive.Value("useGraphicAlpha", useGraphicAlpha);
}

// A depth of (4, 4) puts the shadows at (3, -3), (4, 2) and (-2, -4) and the highlights at (-4, 2)
// and (-2, 4). The list grows to six times its size.
bool UIOuterBevel::Modify(UIVertexList& list) {
    const Vector2 d = bevelDirectionAndDepth;
    const Color32 shadow = ToColor32(shadowColor);
    const Color32 highlight = ToColor32(highlightColor);
    struct Copy {
        Vector2 offset;
        Color32 color;
    };
    const Copy copies[kBevelCopies] = {{{0.75f * d.x, -0.75f * d.y}, shadow},
                                       {{d.x, 0.5f * d.y}, shadow},
                                       {{-0.5f * d.x, -d.y}, shadow},
                                       {{-d.x, 0.5f * d.y}, highlight},
                                       {{-0.5f * d.x, d.y}, highlight}};
    const size_t count = list.size();
    list.reserve(count * (kBevelCopies + 1));
    for (int step = 0; step < kBevelCopies; ++step) {
        const Copy& copy = copies[step];
        AddLayer(list, step * count, (step + 1) * count, [&](UIVertex& vertex) {
            vertex.position.x += copy.offset.x;
            vertex.position.y += copy.offset.y;
            vertex.color = CopyColor(copy.color, vertex.color.a, useGraphicAlpha);
        });
    }
    ClearCopyInputs(*this, list, kBevelCopies * count);
    return true;
}

void UIOuterBevel::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("highlightColor", highlightColor);
    archive.Value("shadowColor", shadowColor);
    archive.Value("bevelDirectionAndDepth", bevelDirectionAndDepth);
    archive.Value("useGraphicAlpha", useGraphicAlpha);
}

// The switch in the key follows IsEnabled, so OnEnable and OnDisable can both call this. A bevel
// of (2, 1) becomes the offset (0.004, 0.002).
void UIInnerBevel::Refresh() {
    ChangeEffectKey(materialEffect, *this, [this](UIEffectMaterialKey& key) {
        key.EnableInnerBevel = IsEnabled();
        key.HighlightColor = highlightColor;
        key.HighlightColorMode = highlightColorMode;
        key.ShadowColor = shadowColor;
        key.ShadowColorMode = shadowColorMode;
        key.HighlightOffset = bevelDirectionAndDepth / kBevelOffsetScale;
    });
}

void UIInnerBevel::OnEnable() {
    UIMeshEffect::OnEnable();
    Refresh();
}

void UIInnerBevel::OnDisable() {
    UIMeshEffect::OnDisable();
    Refresh();
}

// Gives the six vertices of a quad the same two texture directions in the tangent: xy from the
// first vertex to the second, zw from the third to the second. As they come from the texture
// coordinates, they stay right for a quad whose picture is turned within its texture.
bool UIInnerBevel::Modify(UIVertexList& list) {
    // A last group of fewer than six vertices is no quad, and stays as it is.
    for (size_t first = 0; first + kQuadVertices <= list.size(); first += kQuadVertices) {
        const Vector2 a = TextureDirection(list[first].uv0, list[first + 1].uv0);
        const Vector2 b = TextureDirection(list[first + 2].uv0, list[first + 1].uv0);
        for (size_t index = first; index < first + kQuadVertices; ++index) {
            UIVertex& vertex = list[index];
            vertex.tangent = {a.x, a.y, b.x, b.y};
            if (IsNearlyEqual(Color{vertex.uv1.x, vertex.uv1.y, vertex.uv1.z, vertex.uv1.w}, Color::kClear)) {
                vertex.uv1 = kNoOverlay;
            }
        }
    }
    return true;
}

void UIInnerBevel::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("highlightColor", highlightColor);
    archive.Value("highlightColorMode", highlightColorMode);
    archive.Value("shadowColor", shadowColor);
    archive.Value("shadowColorMode", shadowColorMode);
    archive.Value("bevelDirectionAndDepth", bevelDirectionAndDepth);
}

// textureMode is not part of the key, as it only decides which coordinates Modify writes.
void UIOverlayTexture::Refresh() {
    ChangeEffectKey(materialEffect, *this, [this](UIEffectMaterialKey& key) {
        key.OverlayTexture = overlayTexture;
        key.OverlayColorMode = colorMode;
        key.OverlaySpeed = speed;
    });
}

void UIOverlayTexture::SetOverlayTexture(const Handle<Texture>& value) {
    if (value != overlayTexture) {
        overlayTexture = value;
        Refresh();
    }
}

void UIOverlayTexture::SetColorMode(ColorModeEnum value) {
    if (value != colorMode) {
        colorMode = value;
        Refresh();
    }
}

void UIOverlayTexture::SetSpeed(float value) {
    if (value != speed) {
        speed = value;
        Refresh();
    }
}

void UIOverlayTexture::OnEnable() {
    UIMeshEffect::OnEnable();
    Refresh();
}

void UIOverlayTexture::OnDisable() {
    UIMeshEffect::OnDisable();
    // Takes only the texture out of the key, and only where a material effect is already known.
    // Refresh sets all three values again on enabling.
    if (materialEffect) {
        ChangeEffectKey(materialEffect, *this, [](UIEffectMaterialKey& key) { key.OverlayTexture = nullptr; });
    }
}

// Local lays the whole texture over each quad, while the other modes stretch it once over the full
// rect or the text's area.
bool UIOverlayTexture::Modify(UIVertexList& list) {
    if (textureMode == TextureModeEnum::Local) {
        for (size_t index = 0; index < list.size(); ++index) {
            const Vector2 corner = kLocalOverlay[index % kQuadVertices];
            list[index].uv1 = {corner.x, corner.y, 0.0f, 0.0f};
        }
        return true;
    }
    const Rect area = textureMode == TextureModeEnum::GlobalFullRect ? GetFullRect(*this) : GetTextArea(list);
    for (UIVertex& vertex : list) {
        const float u = ShareOf(vertex.position.x - area.x, area.width);
        // v is 1 at the top and 0 at the bottom: in an area from y = 0 to 40, a vertex at 30 gets
        // 1 - 10 / 40 = 0.75.
        const float v = 1.0f - ShareOf(area.YMax() - vertex.position.y, area.height);
        vertex.uv1 = {u, v, 0.0f, 0.0f};
    }
    return true;
}

void UIOverlayTexture::Fields(FieldArchive& archive) {
    UIMeshEffect::Fields(archive);
    archive.Value("overlayTexture", overlayTexture);
    archive.Value("colorMode", colorMode);
    archive.Value("textureMode", textureMode);
    archive.Value("speed", speed);
}

}  // namespace Lightfoot::Korbelt
