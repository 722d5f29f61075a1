/*
 * Lays out and draws a text in emoji markup, fits its rectangle to the result and answers clicks
 * on its buttons. ParseText turns the markup into emojiText and fills the handle's records, and
 * measuring and drawing both work from these, so a parse has to come first. CalculateRect then
 * sizes the rectangle, and OnPopulateMesh joins the generated glyphs with the records into quads
 * and button rectangles. Clicks are looked up in those rectangles, so buttons answer as of the
 * last mesh built. The handle is held from Awake to OnDestroy and is null outside that span.
 */
#include "client/widgets/emoji/emoji_text.h"

#include <array>
#include <bit>

#include "base/numbers.h"
#include "base/utf.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "client/widgets/emoji/emoji_texts.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {
namespace {

/// Added to a measured size, so that rounding cannot make the text wrap or be cut off.
constexpr float kFitSlack = 1.0f;

/// The generator's own layout, which the markup's records speak of.
void CopyGeneratedVertices(const TextGenerator& generator, std::vector<CanvasVertex>& vertices) {
    const std::span<const TextVertex> generated = generator.GetVertices();
    vertices.resize(generated.size());
    // Runs of one colour are long, and dividing four channels costs more than all the rest of a vertex.
    auto runBytes = std::bit_cast<uint32_t>(Color32::kWhite);
    // The bytes and the colour both start at white, so white text is never converted: eight white
    // vertices followed by four red ones cost a single conversion.
    Color runColor = Color::kWhite;
    for (size_t index = 0; index < generated.size(); ++index) {
        const TextVertex& vertex = generated[index];
        if (std::bit_cast<uint32_t>(vertex.color) != runBytes) {
            runBytes = std::bit_cast<uint32_t>(vertex.color);
            runColor = ToColor(vertex.color);
        }
        // The last two components of the texture coordinate stay zero here. EmojiTextShadow takes
        // a positive one in the finished mesh as the mark of an emoji.
        vertices[index] = {ToVector4(vertex.position, 0.0f), runColor, {vertex.uv.x, vertex.uv.y, 0, 0}};
    }
}

}  // namespace

void EmojiTextButtonBuilder::SetEmojiHandle(const EmojiTextHandle* handle, EmojiText* text) {
    emojiHandle = handle;
    curText = text;
}

EmojiText::EmojiText() = default;

void EmojiText::Awake() {
    Text::Awake();
    EmojiTexts::AddEmojiText(*this);
    // The handle has to exist before the parse, because without one the markup comes back
    // unparsed. This text keeps the ownership; the button builder gets a bare pointer.
    emojiHandle = EmojiTextUtil::AllocEmojiTextHandle();
    buttonBuilder.SetEmojiHandle(emojiHandle.get(), this);
    ParseText();
    CalculateRect();
}

void EmojiText::OnEnable() {
    Text::OnEnable();
    // A font, size or spacing set later changes what the text needs as much as a new text does.
    onDirtyLayout.Add(this, &EmojiText::OnLayoutDirty);
    // Size changes and layout notices that came while the text was disabled were passed over, so
    // the fit is made up for here.
    CalculateRect();
    // The parse in Awake comes before the text runs, so a text that a template brings asks for the atlas here.
    if (HasEmoji()) {
        EmojiTexts::TryLoadEmojiTexture();
    }
}

void EmojiText::OnDisable() {
    onDirtyLayout.Remove(this, &EmojiText::OnLayoutDirty);
    Text::OnDisable();
}

void EmojiText::OnDestroy() {
    Text::OnDestroy();
    // The handle goes back to the pool and may serve another text next, so the builder's bare
    // pointer to it is dropped at once. The move leaves emojiHandle null, which is why the Clear
    // below skips it.
    EmojiTextUtil::ReleaseEmojiTextHandle(std::move(emojiHandle));
    buttonBuilder.SetEmojiHandle(nullptr, nullptr);
    Clear();
    EmojiTexts::RemoveEmojiText(*this);
}

void EmojiText::OnRectTransformDimensionsChange() {
    Text::OnRectTransformDimensionsChange();
    if (IsActiveAndEnabled()) {
        CalculateRect();
    }
}

void EmojiText::SetText(const std::string& value) {
    if (!value.empty() && value == Text::GetText()) {
        return;
    }
    // While the base class takes the new value, emojiText still holds the previous parse. The flag
    // makes OnLayoutDirty ignore notices until then, as a fit would measure the old string.
    isSettingText = true;
    Text::SetText(value);
    isSettingText = false;
    ParseText();
    CalculateRect();
    SetVerticesDirty();
}

void EmojiText::Clear() {
    // Emptied first, so that the text is fitted to nothing as it is emptied.
    emojiText.clear();
    Text::SetText({});
    if (emojiHandle) {
        emojiHandle->Clear();
    }
    buttonBuilder.Clear();
    callBackDir.clear();
}

// Parses even though the text itself is unchanged. EmojiTexts calls this when the atlas arrives.
void EmojiText::ForceSetAllDirty() {
    ParseText();
    SetVerticesDirty();
    SetLayoutDirty();
    CalculateRect();
}

bool EmojiText::HasEmoji() const {
    return EmojiTextUtil::HasEmoji(emojiHandle.get());
}

std::vector<int> EmojiText::GetEmojiIndex() const {
    return emojiHandle ? EmojiTextUtil::GetEmojiIndex(*emojiHandle) : std::vector<int>{};
}

void EmojiText::SetPadding(Vector2 value) {
    if (value != padding) {
        padding = value;
        CalculateRect();
    }
}

void EmojiText::SetAutoPadding(bool value) {
    // The exchange stores the new value and yields the old one, so an unchanged setting costs no
    // measuring.
    if (std::exchange(autoPadding, value) != value) {
        CalculateRect();
    }
}

void EmojiText::SetNotChangeHeight(bool value) {
    if (std::exchange(notChangeHeight, value) != value) {
        CalculateRect();
    }
}

void EmojiText::ChangeClamped(float& field, float value) {
    ChangeGeometry(field, std::max(value, 0.0f));
}

void EmojiText::ParseText() {
    const EmojiTextUtil::Setting setting{.fontSize = GetFontSize(),
                                         .emojiScale = iconScale,
                                         .bigEmojiScale = bigIconScale,
                                         .longEmojiScale = longIconScale,
                                         .workingRowWidth = workingRowWidth,
                                         .text = this};
    // A null handle is accepted: the content then comes back as it is, and HasEmoji below is
    // false.
    emojiText = EmojiTextUtil::ParseText(ToUtf16(Text::GetText()), setting, emojiHandle.get());
    if (IsActiveAndEnabled() && HasEmoji()) {
        EmojiTexts::TryLoadEmojiTexture();
    }
}

float EmojiText::MeasureHeight(std::u16string_view text, float width) const {
    const TextGenerationSettings settings = GetGenerationSettings({width, GetRectTransform()->GetSize().y});
    // The generator measures in scaled pixels and the rectangle is in units, hence the division:
    // 60 pixels at a scale factor of 2 are 30 units.
    return TextGenerator::GetPreferredHeight(text, settings) / settings.scaleFactor;
}

void EmojiText::CalculateRect() {
    if (!GetFont()) {
        return;
    }
    const Vector2 size = GetRectTransform()->GetSize();
    const TextGenerationSettings settings = GetGenerationSettings(size);
    const float rowWidth = TextGenerator::GetPreferredWidth(emojiText, settings) / settings.scaleFactor;
    // The longest row is held between the two limits before padding and slack are added. With
    // limits of 20 and 200 and a padding of 4, a row of 250 gives 4 + 200 + 1 = 205 and wraps,
    // while a row of 5 gives 25.
    const float width = padding.x + Clamp(rowWidth, minRowWidth, workingRowWidth) + kFitSlack;
    // The height is measured at the new width, not the present one, since the width decides where
    // rows wrap. With notChangeHeight the size tags are taken out first, so enlarged parts do not
    // make the rectangle taller, and no slack is added.
    const float textHeight =
        notChangeHeight ? MeasureHeight(RemoveSizeTags(emojiText), width) : MeasureHeight(emojiText, width) + kFitSlack;
    // A resize can come back here through OnRectTransformDimensionsChange. Doing nothing at an
    // equal size is what ends that round.
    if (const Vector2 fitted{width, padding.y + textHeight}; fitted != size) {
        ResizeTo(fitted);
    }
}

void EmojiText::OnLayoutDirty() {
    if (!isSettingText) {
        CalculateRect();
    }
}

float EmojiText::GetPreferredWidth() const {
    const TextGenerationSettings settings = GetGenerationSettings(GetRectTransform()->GetSize());
    // Measures the parsed string, since the raw markup would count characters that are not drawn.
    return TextGenerator::GetPreferredWidth(emojiText, settings) / settings.scaleFactor;
}

float EmojiText::GetPreferredHeight() const {
    return MeasureHeight(emojiText, GetRectTransform()->GetSize().x);
}

Handle<Material> EmojiText::GetDefaultMaterial() const {
    const Handle<Material> emojiMat = EmojiTexts::TryGetEmojiMat();
    return emojiMat ? emojiMat : Text::GetDefaultMaterial();
}

void EmojiText::OnPopulateMesh(VertexHelper& geometry) {
    // Cleared before the early returns below, so a text drawn as plain glyphs keeps no button
    // rectangles from an earlier mesh.
    buttonBuilder.Clear();
    isTextOffect = false;
    const Handle<RectTransform> rect = GetRectTransform();
    const TextGenerationSettings settings = GetGenerationSettings(rect->GetSize());
    TextGenerator& generator = GetCachedTextGenerator();
    generator.Populate(emojiText, settings);
    const std::span<const TextVertex> glyphs = generator.GetVertices();
    if (glyphs.empty() || !emojiHandle) {
        PopulateWith(emojiText, geometry);
        return;
    }
    // A text that pixels snap to keeps its plain glyphs, as its records would not meet the moved quads.
    const float unitsPerPixel = 1.0f / settings.scaleFactor;
    const Vector2 firstCorner = glyphs.front().position.XY() * unitsPerPixel;
    // What remains is how far snapping would move the first corner; zero means that the glyphs
    // stay where the generator put them. The corner is brought to units first, as the rectangle is
    // measured in them.
    const Vector2 rounding = RectTransformUtility::PixelAdjustPoint(firstCorner, *rect, GetCanvas()) - firstCorner;
    if (!IsWithinEpsilon(rounding, Vector2::kZero)) {
        PopulateWith(emojiText, geometry);
        return;
    }

    // Kept between calls to reuse their memory, and shared by all emoji texts. Their contents are
    // replaced on each pass, so nothing may hold on to them afterwards, and two meshes cannot be
    // built at once.
    static std::vector<CanvasVertex> vertices;
    static std::vector<GlyphQuad> quads;
    CopyGeneratedVertices(generator, vertices);
    const EmojiLayout layout{*emojiHandle, generator, vertices, unitsPerPixel};
    // A copy, because the drop is a field of this text outside its stored style and is filled in
    // for this mesh only.
    EmojiMeshStyle meshStyle = style;
    meshStyle.longEmojiStripDrop = bigEmojiPaddingY;
    // Stops at the first glyph with an emoji record, as one is enough to set the flag.
    for (int glyph = 0; glyph < layout.GetGlyphCount() && !isTextOffect; ++glyph) {
        isTextOffect = emojiHandle->TryGetEmojiInfo(glyph) != nullptr;
    }
    quads.clear();
    BuildEmojiQuads(layout, settings, meshStyle, EmojiTexts::HasTexture(), quads);

    geometry.Clear();
    // All quads at once, written in place.
    const std::span<UIVertex> corners = geometry.AddQuads(CountOf(quads));
    // Runs of glyphs share a colour, so each colour is turned into bytes once a run.
    // Compared by their bits, which costs one test where four of floats branch apiece; colours whose bits differ
    // while their values are equal only convert once more, to the same bytes.
    using ColorBits = std::array<uint32_t, 4>;
    // An empty list has no front to read, so it starts from a default colour that the loop then
    // never uses.
    Color lastColor = quads.empty() ? Color() : quads.front()[0].color;
    Color32 lastBytes = ToColor32(lastColor);
    for (size_t index = 0; index < corners.size(); ++index) {
        // Corners lie one after another, quad by quad: with four to a quad, index 6 is corner 2 of
        // quad 1.
        const CanvasVertex& from =
            quads[index / TextGenerator::kVerticesPerQuad][index % TextGenerator::kVerticesPerQuad];
        if (std::bit_cast<ColorBits>(from.color) != std::bit_cast<ColorBits>(lastColor)) {
            lastColor = from.color;
            lastBytes = ToColor32(lastColor);
        }
        UIVertex& corner = corners[index];
        corner.position = from.position.XYZ();
        corner.color = lastBytes;
        corner.uv0 = from.uv;
    }
    buttonBuilder.Build(layout);
}

std::optional<int> EmojiText::IsClickButton(Vector2 screenPoint) const {
    const Handle<Canvas> canvas = GetCanvas();
    // A canvas without a world camera ends the search, so the text then has no clickable place and
    // pointers pass through it.
    const Handle<Camera> camera = canvas ? canvas->GetWorldCamera() : nullptr;
    if (!camera) {
        return std::nullopt;
    }
    const std::optional<Vector2> point =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetRectTransform(), screenPoint, camera);
    return point ? buttonBuilder.IsClickButton(*point, buttonScale) : std::nullopt;
}

// The camera handed in is ignored; the test uses the canvas's own, so that raycasts and clicks
// agree on where a button is.
bool EmojiText::IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>&) {
    return IsClickButton(screenPoint).has_value();
}

void EmojiText::OnPointerClick(PointerEventData& event) {
    if (event.button != PointerEventData::InputButton::Left) {
        return;
    }
    // Looks at where the press began, not where it was let go, and hands the same place to the
    // listener.
    if (const std::optional<int> index = IsClickButton(event.pressPosition)) {
        ButtonClick(*index, event.pressPosition);
    }
}

void EmojiText::ButtonClick(int index, Vector2 pressPosition) {
    const auto found = callBackDir.find(index);
    if (found == callBackDir.end()) {
        return;
    }
    // A copy, since the listener may replace itself or clear the text.
    if (const ClickCallback callback = found->second) {
        GuardedCall([&] { callback(pressPosition.x, pressPosition.y); }, this);
    }
}

// The keys are what stored values are found by, so their spelling has to stay even where a member
// is called something else.
void EmojiText::Fields(FieldArchive& archive) {
    Text::Fields(archive);
    archive.Value("_workingRowWidth", workingRowWidth);
    archive.Value("_minRowWidth", minRowWidth);
    archive.Value("_lineMode", style.lineMode);
    archive.Value("_lineScale", style.lineScale);
    archive.Value("_lineOffset", style.lineOffset);
    archive.Value("_iconScale", iconScale);
    archive.Value("_bigIconScale", bigIconScale);
    archive.Value("_buttonScale", buttonScale);
    archive.Value("_padding", padding);
    archive.Value("_autoPadding", autoPadding);
    archive.Value("_longIconScale", longIconScale);
    archive.Value("_notChangeHeight", notChangeHeight);
    archive.Value("_textOffect", style.textOffect);
    archive.Value("_textOffect_line", style.textOffectLine);
    archive.Value("_emoji_padding_y", style.emojiPaddingY);
    archive.Value("_bigemoji_padding_y", bigEmojiPaddingY);
}

}  // namespace Lightfoot
