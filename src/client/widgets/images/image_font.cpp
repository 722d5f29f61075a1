/*
 * Draws a string as a row of sprites by replacing the mesh of the Image on the same object. Each
 * character is looked up in the sprite list, which gives its width and its texture rectangle.
 * Sprites are borrowed when the component is enabled, asked for again every frame until all are
 * there, and given back when it is disabled. Until then the image is hidden. Changes of text
 * refresh the cached width and rectangles, from which ModifyMesh lays out the quads.
 */
#include "client/widgets/images/image_font.h"

#include "base/utf.h"
#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/loading/tables/webgl_alias_atlas.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {
namespace {

constexpr int kCorners = 4;

bool IsCentred(TextAnchor anchor) {
    return anchor == TextAnchor::UpperCenter || anchor == TextAnchor::MiddleCenter || anchor == TextAnchor::LowerCenter;
}

bool IsRight(TextAnchor anchor) {
    return anchor == TextAnchor::UpperRight || anchor == TextAnchor::MiddleRight || anchor == TextAnchor::LowerRight;
}

}  // namespace

void Fields(FieldArchive& archive, SpriteItem& item) {
    // One path serves reading and writing: the key goes out as UTF-8, and whatever the archive
    // leaves in the string is turned back. A key is a single UTF-16 unit, so "AB" is read as A,
    // and an empty string becomes 0.
    std::string key = item.key ? ToUtf8(std::u16string(1, item.key)) : std::string();
    archive.Value("key", key);
    const std::u16string units = ToUtf16(key);
    item.key = units.empty() ? 0 : units.front();
    archive.Value("assetName", item.assetName);
    archive.Value("charWidth", item.charWidth);
}

void ImageFont::SetText(const std::string& value) {
    if (value != text) {
        text = value;
        OnTextChange();
    }
}

void ImageFont::OnTextChange() {
    // Zero marks the width as not measured, and GetSumWidth then adds it up again.
    sumWidth = 0.0f;
    FlushOuterUVs();
}

void ImageFont::SetCharSpace(float value) {
    if (value != charSpace) {
        charSpace = value;
        // Spacing changes the width but not the texture rectangles, so those are kept.
        sumWidth = 0.0f;
        SetGraphicDirty();
    }
}

void ImageFont::SetAlignment(TextAnchor value) {
    if (value != alignment) {
        alignment = value;
        SetGraphicDirty();
    }
}

const SpriteItem* ImageFont::GetSpriteItem(char16_t key) {
    // Built at the first lookup. Of two items with the same key the earlier one wins, as emplace
    // does not overwrite. Positions are stored, so they hold only while the list keeps its order.
    if (spritesDic.empty()) {
        for (size_t index = 0; index < sprites.size(); ++index) {
            spritesDic.emplace(sprites[index].key, index);
        }
    }
    const auto found = spritesDic.find(key);
    return found == spritesDic.end() ? nullptr : &sprites[found->second];
}

Vector4 ImageFont::GetSpriteUVs(const Handle<Sprite>& sprite) {
    // The sprite is asked for its rectangle only the first time; the caller makes sure that it is
    // not null.
    const auto [place, isNew] = outerUVsDic.try_emplace(sprite);
    if (isNew) {
        place->second = sprite->GetOuterUV();
    }
    return place->second;
}

void ImageFont::FlushOuterUVs() {
    // Every slot starts at zero, so characters without an item or a loaded sprite do not keep the
    // rectangle of the previous text.
    outerUVs.assign(MAX_CHAR_AMOUNT, Vector4::kZero);
    const std::u16string units = ToUtf16(text);
    for (int slot = 0; slot < MAX_CHAR_AMOUNT && slot < CountOf(units); ++slot) {
        const SpriteItem* item = GetSpriteItem(units[slot]);
        if (item && item->sprite) {
            outerUVs[slot] = GetSpriteUVs(item->sprite);
        }
    }
    SetGraphicDirty();
}

float ImageFont::GetSumWidth() {
    if (sumWidth > 0.0f) {
        return sumWidth;
    }
    const std::u16string units = ToUtf16(text);
    // There is one gap fewer than there are characters, and none for an empty text. Widths of 10,
    // 12 and 10 with a space of 2 give 2 * 2 + 32 = 36.
    float total = charSpace * static_cast<float>(std::max(CountOf(units) - 1, 0));
    for (const char16_t unit : units) {
        const SpriteItem* item = GetSpriteItem(unit);
        total += item ? static_cast<float>(item->charWidth) : 0.0f;
    }
    sumWidth = total;
    return sumWidth;
}

void ImageFont::TryUseAliasAtlasName() {
    std::string aliasBundle;
    for (SpriteItem& item : sprites) {
        if (item.assetName.empty()) {
            continue;
        }
        if (const auto alias =
                WebGLAliasAtlas::TryGetAliasName(bundleName, item.assetName, WebGLAliasAtlas::AliasAtlasType::None)) {
            item.assetName = alias->assetName;
            aliasBundle = alias->abName;
        }
    }
    if (!aliasBundle.empty()) {
        // Replaced only after the loop, because every lookup goes by the original bundle name. If
        // items name different bundles, the last one found is used for all.
        bundleName = aliasBundle;
    }
}

void ImageFont::TryGetSprite(bool isRetry) {
    // Once all sprites are there, the call from Update ends here.
    if (allLoaded || !image || sprites.empty() || bundleName.empty()) {
        return;
    }
    bool isMissing = false;
    for (SpriteItem& item : sprites) {
        if (!item.assetName.empty() && !item.sprite) {
            item.sprite = SpriteAtlasPools::TryGetOrLoadSprite(
                bundleName, item.assetName, WebGLAliasAtlas::AliasAtlasType::None, LoadPriority::UISprite, isRetry);
        }
        isMissing = isMissing || !item.sprite;
    }
    // A row with gaps is not shown: the image stays hidden until the last sprite is there.
    if (isMissing) {
        image->SetForceRenderingOff(true);
        return;
    }
    image->SetForceRenderingOff(false);
    allLoaded = true;
    // The whole row is one mesh with one texture, that of the first sprite, so the other sprites
    // have to lie in the same atlas texture.
    image->SetSprite(sprites.front().sprite);
    // The rectangles could not be read while sprites were missing, so they are gathered now, which
    // also asks for a redraw.
    FlushOuterUVs();
}

void ImageFont::TryReleaseSprite() {
    for (SpriteItem& item : sprites) {
        if (!item.assetName.empty() && item.sprite) {
            item.sprite = nullptr;
            // The loan is returned under the names it was taken with, so neither may change while
            // a sprite is held.
            SpriteAtlasPools::loans.ReleaseSprite(bundleName, item.assetName);
        }
    }
    allLoaded = false;
}

void ImageFont::OnEnable() {
    BaseMeshEffect::OnEnable();
    if (!hasStarted) {
        // Sprites that a template carries are not this copy's loans.
        hasStarted = true;
        image = GetGameObject()->GetComponent<Image>();
        for (SpriteItem& item : sprites) {
            item.sprite = nullptr;
        }
        // Runs once and before the first load, so that loans are taken and returned under the
        // alias names.
        TryUseAliasAtlasName();
    }
    TryGetSprite(true);
}

void ImageFont::OnDisable() {
    TryReleaseSprite();
    BaseMeshEffect::OnDisable();
}

void ImageFont::Update() {
    TryGetSprite(false);
}

void ImageFont::ModifyMesh(VertexHelper& geometry) {
    // Without a vertex there is neither a place to start from nor a model to copy.
    if (!IsActiveAndEnabled() || geometry.indices.empty() || geometry.vertices.empty()) {
        return;
    }
    // The incoming mesh serves as the frame: its bounds give the space for aligning, and each
    // character takes its full height.
    float left = geometry.vertices.front().position.x;
    float right = left;
    float bottom = geometry.vertices.front().position.y;
    float top = bottom;
    for (const UIVertex& vertex : geometry.vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        bottom = std::min(bottom, vertex.position.y);
        top = std::max(top, vertex.position.y);
    }
    const float total = GetSumWidth();
    if (IsCentred(alignment)) {
        // Shifts by half the free space. In a frame from 0 to 100, a row of 36 starts at 32, or at
        // 64 when aligned right. A row of 136 starts at -18 and sticks out equally on both sides.
        left += (right - left - total) / 2.0f;
    } else if (IsRight(alignment)) {
        left += right - left - total;
    }

    // There are texture rectangles for the first characters only, and only those are drawn.
    const UIVertex model = geometry.vertices.front();
    const std::u16string units = ToUtf16(text);
    const bool hasUVs = CountOf(outerUVs) == MAX_CHAR_AMOUNT;
    geometry.Clear();
    for (int index = 0; index < std::min(CountOf(units), MAX_CHAR_AMOUNT); ++index) {
        const SpriteItem* item = GetSpriteItem(units[index]);
        // A gap goes before every character but the first, which matches GetSumWidth. Starting at
        // 32 with widths of 10, 12 and 10 and a space of 2, the quads span 32 to 42, 44 to 56 and
        // 58 to 68.
        const float start = index == 0 ? left : left + charSpace;
        // A character without an item has no width but still takes its gap, as it does in the sum.
        const float end = start + (item ? static_cast<float>(item->charWidth) : 0.0f);
        const Vector4 uv = hasUVs ? outerUVs[index] : model.uv0;
        std::array<UIVertex, kCorners> quad{model, model, model, model};
        // Corners run from bottom left over top left and top right to bottom right, and the
        // texture corners below follow the same order.
        quad[0].position = {start, bottom, model.position.z};
        quad[1].position = {start, top, model.position.z};
        quad[2].position = {end, top, model.position.z};
        quad[3].position = {end, bottom, model.position.z};
        quad[0].uv0 = {uv.x, uv.y, 0.0f, 0.0f};
        quad[1].uv0 = {uv.x, uv.w, 0.0f, 0.0f};
        quad[2].uv0 = {uv.z, uv.w, 0.0f, 0.0f};
        quad[3].uv0 = {uv.z, uv.y, 0.0f, 0.0f};
        geometry.AddQuad(quad);
        left = end;
    }
}

void ImageFont::Fields(FieldArchive& archive) {
    BaseMeshEffect::Fields(archive);
    archive.Value("charSpace", charSpace);
    // Restored directly rather than through SetText; the texture rectangles follow when
    // TryGetSprite has all sprites.
    archive.Value("text", text);
    archive.Value("sprites", sprites);
    archive.Value("bundleName", bundleName);
    archive.Value("alignment", alignment);
}

}  // namespace Lightfoot
