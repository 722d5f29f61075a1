#include "client/shell/ui_data/emoji_geometry.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/text/font.h"

namespace Lightfoot {
namespace {

constexpr int kTopLeft = 0;
constexpr int kBottomRight = 2;
constexpr Vector2 flashUV{-1.0f, -1.0f};

/// The share of a cell's width that is left out on each side, so that its neighbours do not bleed in.
constexpr float kCellMargin = 0.03125f * 0.5f;

void SetSecondUV(CanvasVertex& vertex, Vector2 uv) {
    vertex.uv.z = uv.x;
    vertex.uv.w = uv.y;
}

bool ShowsEmoji(const EmojiLayout& layout) {
    for (int glyph = 0; glyph < layout.GetGlyphCount(); ++glyph) {
        if (layout.handle.TryGetEmojiInfo(glyph)) {
            return true;
        }
    }
    return false;
}

/// One pass over the glyphs of a text.
class QuadBuilder {
public:
    QuadBuilder(const EmojiLayout& layout, const TextGenerationSettings& settings, const EmojiMeshStyle& style,
                std::vector<GlyphQuad>& quads)
        : layout(layout), settings(settings), style(style), quads(quads), isTextOffect(ShowsEmoji(layout)) {}

    void AddEmoji(int glyph, const EmojiInfo& emoji, bool hasAtlas) {
        const float margin = emoji.size_x * kCellMargin;
        const Vector2 min{emoji.x + margin, emoji.y + margin};
        const Vector2 max{emoji.x + emoji.size_x - margin, emoji.y + emoji.size_y - margin};
        const Vector2 cell[] = {min, {max.x, min.y}, max, {min.x, max.y}};

        GlyphQuad quad = layout.GetQuad(glyph);
        std::ranges::reverse(quad);
        for (size_t corner = 0; corner < quad.size(); ++corner) {
            quad[corner].position.y -= style.emojiPaddingY;
            quad[corner].color = hasAtlas ? quad[corner].color : Color::kClear;
            SetSecondUV(quad[corner], cell[corner]);
        }
        Add(quad, GetTextRise());
    }

    /// Returns the number of placeholders that it covered, which is all that the text still shows of it.
    int AddLongEmojiStrip(int glyph, const EmojiInfo& emoji, float drop) {
        const std::optional<int> index = layout.handle.GetCharInfo(glyph).emojiIndex;
        int count = 1;
        while (glyph + count < layout.GetGlyphCount() && layout.handle.GetCharInfo(glyph + count).emojiIndex == index) {
            ++count;
        }
        const GlyphQuad first = layout.GetQuad(glyph);
        const float left = first[kTopLeft].position.x * layout.unitsPerPixel;
        const float cellWidth = first[kBottomRight].position.x * layout.unitsPerPixel - left;
        // A cell wider than the texture leaves no whole cell to a row of it, and one without width none to draw.
        if (cellWidth <= 0.0f || emoji.emojiCount < 1 || emoji.size_x <= 0.0f || emoji.size_x > 1.0f) {
            return count;
        }
        const float top = first[kTopLeft].position.y * layout.unitsPerPixel - drop;
        const float bottom = first[kBottomRight].position.y * layout.unitsPerPixel - drop;
        const float z = first[kTopLeft].position.z * layout.unitsPerPixel;
        const float margin = emoji.size_x / 64.0f;
        const int cellsPerRow = FloorToInt(1.0f / emoji.size_x);
        int column = FloorToInt(emoji.x / emoji.size_x);
        Vector2 cell{emoji.x, emoji.y};
        float stripLeft = left;
        for (int remaining = count; remaining > 0;) {
            const int cells = std::min(cellsPerRow - column, remaining);
            if (cells <= 0) {
                break;
            }
            const float stripRight = stripLeft + cellWidth * static_cast<float>(cells);
            const float uvRight = cell.x - margin + emoji.size_x * static_cast<float>(cells);
            const auto corner = [&](float x, float y, Vector2 uv) {
                return CanvasVertex{{x, y, z, 0.0f}, first[kTopLeft].color, {0.0f, 0.0f, uv.x, uv.y}};
            };
            quads.push_back({corner(stripLeft, top, {cell.x + margin, cell.y + emoji.size_x - margin}),
                             corner(stripRight, top, {uvRight, cell.y + emoji.size_x - margin}),
                             corner(stripRight, bottom, {uvRight, cell.y + margin}),
                             corner(stripLeft, bottom, {cell.x + margin, cell.y + margin})});
            remaining -= cells;
            column = 0;
            cell = {0.0f, cell.y + emoji.size_x};
            stripLeft = stripRight;
        }
        return count;
    }

    void AddGlyph(int glyph) {
        const EmojiCharInfo& info = layout.handle.GetCharInfo(glyph);
        GlyphQuad quad = layout.GetQuad(glyph);
        if (info.isFlash) {
            for (CanvasVertex& vertex : quad) {
                SetSecondUV(vertex, flashUV);
            }
        }
        Add(quad, GetTextRise());
        if (info.lineIndex) {
            AddUnderLine(glyph, quad);
        }
    }

private:
    float GetTextRise() const { return isTextOffect ? style.textOffect : 0.0f; }

    void Add(const GlyphQuad& quad, float rise) {
        for (CanvasVertex& vertex : quads.emplace_back(quad)) {
            vertex.position = vertex.position * layout.unitsPerPixel;
            vertex.position.y += rise;
        }
    }

    void AddUnderLine(int glyph, const GlyphQuad& quad) {
        if (!piece) {
            lineColor = quad[kTopLeft].color;
            piece.emplace(quad);
        } else if (layout.ContinuesLine(glyph)) {
            piece->Extend(GlyphRun(quad));
        } else {
            CreateLine(*piece);
            piece.emplace(quad);
        }

        const EmojiTextHandle& handle = layout.handle;
        const bool isLastShown = glyph + 1 == layout.GetGlyphCount();
        if (isLastShown || handle.GetCharInfo(glyph + 1).lineIndex != handle.GetCharInfo(glyph).lineIndex) {
            CreateLine(*piece);
            piece.reset();
        }
    }

    void CreateLine(const GlyphRun& run) {
        // Only measured: putting it into the texture could rebuild that under the glyphs which are being copied.
        const std::optional<Glyph> stroke =
            settings.font->GetCharacterInfo(U'_', settings.fontSize, settings.fontStyle);
        if (!stroke) {
            return;
        }
        const float top = run.top - GetDrop(run) + style.lineOffset + (isTextOffect ? style.textOffectLine : 0.0f);
        const float bottom = top - style.lineScale * stroke->height;
        const auto corner = [&](float x, float y) { return CanvasVertex{{x, y, 0.0f, 0.0f}, lineColor, {}}; };
        Add({corner(run.left, top), corner(run.right, top), corner(run.right, bottom), corner(run.left, bottom)}, 0.0f);
    }

    float GetDrop(const GlyphRun& run) const {
        if (style.lineMode == EmojiLineMode::Under) {
            return run.height;
        }
        return style.lineMode == EmojiLineMode::Middle ? run.height * 0.5f : 0.0f;
    }

    const EmojiLayout& layout;
    const TextGenerationSettings& settings;
    const EmojiMeshStyle& style;
    std::vector<GlyphQuad>& quads;
    const bool isTextOffect;

    /// The underlined glyphs of the present line that have no line yet.
    std::optional<GlyphRun> piece;
    Color lineColor;
};

}  // namespace

GlyphQuad EmojiLayout::GetQuad(int glyph) const {
    GlyphQuad quad;
    std::ranges::copy(vertices.subspan(glyph * quad.size(), quad.size()), quad.begin());
    return quad;
}

GlyphRun::GlyphRun(const GlyphQuad& quad)
    : left(quad[kTopLeft].position.x),
      right(quad[kBottomRight].position.x),
      top(quad[kTopLeft].position.y),
      height(top - quad[kBottomRight].position.y) {}

void GlyphRun::Extend(const GlyphRun& next) {
    right = next.right;
    if (next.height > height) {
        top = next.top;
        height = next.height;
    }
}

void RGUIEmojiTextButtonBuilder::Build(const EmojiLayout& layout) {
    Clear();
    unitsPerPixel = layout.unitsPerPixel;
    for (int glyph = 0; glyph < layout.GetGlyphCount(); ++glyph) {
        const std::optional<int> index = layout.handle.GetCharInfo(glyph).buttonIndex;
        const GlyphRun run(layout.GetQuad(glyph));
        if (!index || run.right <= run.left) {
            continue;
        }
        Button& button = GetOrAdd(*index);
        // Measured against the button's own last glyph, not the glyph before: a button index that comes back on a
        // later line after plain text must start a rectangle there, rather than stretch the one of an earlier line
        // over that text.
        if (!button.runs.empty() && layout.handle.IsSameLine(layout.generator, glyph, button.lastGlyph)) {
            button.runs.back().Extend(run);
        } else {
            button.runs.push_back(run);
        }
        button.lastGlyph = glyph;
    }
}

std::optional<int> RGUIEmojiTextButtonBuilder::FindButton(Vector2 point, Vector2 scale) const {
    point = point / unitsPerPixel;
    for (const Button& button : buttons) {
        for (const GlyphRun& run : button.runs) {
            const float marginX = (scale.x - 1.0f) * (run.right - run.left) * 0.5f;
            const float marginY = (scale.y - 1.0f) * run.height * 0.5f;
            if (point.x >= run.left - marginX && point.x <= run.right + marginX &&
                point.y >= run.top - run.height - marginY && point.y <= run.top + marginY) {
                return button.index;
            }
        }
    }
    return std::nullopt;
}

RGUIEmojiTextButtonBuilder::Button& RGUIEmojiTextButtonBuilder::GetOrAdd(int index) {
    const auto found = std::ranges::find(buttons, index, &Button::index);
    return found != buttons.end() ? *found : buttons.emplace_back(Button{.index = index});
}

void BuildEmojiQuads(const EmojiLayout& layout, const TextGenerationSettings& settings, const EmojiMeshStyle& style,
                     bool hasAtlas, std::vector<GlyphQuad>& quads) {
    QuadBuilder builder(layout, settings, style, quads);
    for (int glyph = 0; glyph < layout.GetGlyphCount();) {
        const EmojiInfo* emoji = layout.handle.TryGetEmojiInfo(glyph);
        if (emoji && emoji->IsLongEmoji() && style.longEmojiStripDrop) {
            glyph += builder.AddLongEmojiStrip(glyph, *emoji, *style.longEmojiStripDrop);
            continue;
        }
        if (emoji) {
            builder.AddEmoji(glyph, *emoji, hasAtlas);
        } else {
            builder.AddGlyph(glyph);
        }
        ++glyph;
    }
}

}  // namespace Lightfoot
