/*
 * Turns a stored atlas record into textures and named sprites. CreateAtlas reads the header and
 * then page after page; each page makes its texture first, because the sprites' fractions are
 * computed from its size, and then takes its sprites from the one pool that the atlases share.
 * GetSprite looks them up by name, and OnRelease gives them back to the pool and destroys the
 * textures.
 */
#include "client/assets/native/rgui_sprite_atlas.h"

#include "client/assets/native/rgui_textures.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/pools/object_pool.h"

namespace Lightfoot {
namespace {

// Clear leaves the rectangle, border and size of the last use in place, so MakeSprite has to write
// every one of them.
ObjectPool<RGUISprite> spritePool{&RGUISprite::Clear};

Vector4 FromWholeNumbers(int x, int y, int z, int w) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

// Turns pixel edges into fractions: (64, 32, 128, 96) in a 256 by 128 texture gives (0.25, 0.25,
// 0.5, 0.75).
Vector4 ToUV(const Texture2D& texture, const Vector4& edges) {
    const auto width = static_cast<float>(texture.GetWidth());
    const auto height = static_cast<float>(texture.GetHeight());
    return {edges.x / width, edges.y / height, edges.z / width, edges.w / height};
}

RGUISprite* MakeSprite(const AtlasPageRecord::Sprite& record, const Handle<Texture2D>& texture) {
    const auto [left, bottom, right, top] = record.border;
    // The far edges are summed as int, so two large int16_t values cannot overflow.
    const Vector4 edges = FromWholeNumbers(record.x, record.y, record.x + record.width, record.y + record.height);
    RGUISprite* sprite = RGUISpriteAtlas::CreateSprite();
    sprite->texture = texture;
    sprite->uv = ToUV(*texture, edges);
    // The border narrows the rectangle from each side: edges (10, 20, 110, 70) with border (5, 6,
    // 7, 8) leave (15, 26, 103, 62).
    sprite->innerUV = ToUV(*texture, edges + FromWholeNumbers(left, bottom, -right, -top));
    sprite->border = FromWholeNumbers(left, bottom, right, top);
    sprite->width = record.width;
    sprite->height = record.height;
    return sprite;
}

}  // namespace

Handle<RGUISpriteAtlas> RGUISpriteAtlas::CreateAtlas(ByteSpan nativeData, int offset, std::string_view abName,
                                                     std::string_view atlasName) {
    ByteReader reader(nativeData);
    reader.Seek(reader.CheckCount(offset));
    AtlasHeader header;
    bool isSound = ReadRecord(reader, header);
    const Handle<RGUISpriteAtlas> atlas = Object::Create<RGUISpriteAtlas>();
    // The bundle name must be in place before the first page, since ReadPage and AddSprite use it.
    atlas->InitCount(abName, header.textureCount, header.spriteCount);
    for (int page = 0; isSound && page < header.textureCount; ++page) {
        isSound = atlas->ReadPage(reader, atlasName);
    }
    if (!isSound) {
        Log::Error("[RGUISpriteAtlas] CreateAtlas: the record is damaged: {0}, {1}", abName, atlasName);
        // Pages read before the damage have already put textures and sprites into the atlas, which
        // go with it.
        DestroyImmediate(atlas);
        return nullptr;
    }
    return atlas;
}

bool RGUISpriteAtlas::ReadPage(ByteReader& reader, std::string_view atlasName) {
    AtlasPageRecord page;
    ReadRecord(reader, page);
    // The texture block gets a reader of its own, so the position of the next page does not depend
    // on what the texture code consumes.
    const ByteReader block = reader.ReadRange(reader.ReadCount());
    if (reader.IsFailed()) {
        return false;
    }
    const Handle<Texture2D> texture = RGUITextures::CreateTexture2D(block, abName, atlasName);
    // A texture that failed still takes its place, so the indices of GetTexture stay those of the
    // pages. It spoils the atlas only if the page has sprites that need it.
    AddTexture(texture);
    if (!texture) {
        return page.plainSprites.empty() && page.borderedSprites.empty();
    }
    for (const auto* records : {&page.plainSprites, &page.borderedSprites}) {
        for (const AtlasPageRecord::Sprite& record : *records) {
            AddSprite(MakeSprite(record, texture), StringPool::GetView(record.nameStrId));
        }
    }
    return true;
}

RGUISprite* RGUISpriteAtlas::CreateSprite() {
    return spritePool.Get();
}

void RGUISpriteAtlas::ReleaseSprite(RGUISprite* sprite) {
    if (sprite) {
        spritePool.Release(sprite);
    }
}

void RGUISpriteAtlas::InitCount(std::string_view bundleName, int textureCount, int spriteCount) {
    abName = bundleName;
    // A negative count would become a huge size in reserve, so it counts as 0.
    textureList.reserve(std::max(textureCount, 0));
    atlasDic.reserve(std::max(spriteCount, 0));
}

void RGUISpriteAtlas::AddTexture(const Handle<Texture2D>& texture) {
    textureList.push_back(texture);
    textureMemSize += WebGLMemory::CalcAssetMemSize(texture);
}

void RGUISpriteAtlas::AddSprite(RGUISprite* sprite, std::string_view spriteName) {
    // An existing entry is left alone, so a sprite already handed out under this name stays valid.
    if (!atlasDic.emplace(spriteName, sprite).second) {
        Log::Error("Duplicat {0} ... {1}", spriteName, Format("{0} has a sprite of this name already", abName));
        ReleaseSprite(sprite);
    }
}

RGUISprite* RGUISpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (textureList.empty()) {
        return nullptr;
    }
    const auto found = WebGLLanguages::IsCnLang()
                           ? atlasDic.find(spriteName)
                           : atlasDic.find(WebGLLanguages::TryConvertToLangSpriteName(abName, spriteName));
    return found == atlasDic.end() ? nullptr : found->second;
}

Handle<Texture2D> RGUISpriteAtlas::GetTexture(int index) const {
    return IsIndexOf(index, textureList) ? textureList[index] : nullptr;
}

void RGUISpriteAtlas::OnRelease() {
    // Both containers are moved out before their contents are freed, so the atlas is already empty
    // meanwhile and a second call finds nothing to free.
    for (const Handle<Texture2D>& texture : std::exchange(textureList, {})) {
        DestroyImmediate(texture);
    }
    for (const auto& [spriteName, sprite] : std::exchange(atlasDic, {})) {
        ReleaseSprite(sprite);
    }
    textureMemSize = 0;
}

}  // namespace Lightfoot
