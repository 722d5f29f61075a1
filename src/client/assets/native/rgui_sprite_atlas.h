#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/record_archive.h"
#include "client/assets/native/rgui_sprite.h"

namespace Lightfoot {

/// An atlas is stored as this header and then, for each texture, an AtlasPageRecord and a texture block behind its
/// 32-bit length.
struct AtlasHeader {
    uint8_t textureCount = 0;
    int16_t spriteCount = 0;
};

template <class Archive>
void Fields(Archive& archive, AtlasHeader& header) {
    archive.Value("textureCount", header.textureCount);
    archive.Value("spriteCount", header.spriteCount);
}

/// The sprites of one texture. Places are in pixels from its lower left corner.
struct AtlasPageRecord {
    struct Sprite {
        int32_t nameStrId = 0;
        int16_t x = 0;
        int16_t y = 0;
        int16_t width = 0;
        int16_t height = 0;
        std::array<int16_t, 4> border{};  ///< Left, bottom, right, top.
    };

    std::vector<Sprite> plainSprites;
    std::vector<Sprite> borderedSprites;
};

template <class Archive>
void Fields(Archive& archive, AtlasPageRecord& page) {
    const auto describePlain = [&](AtlasPageRecord::Sprite& sprite) {
        archive.Value("nameStrId", sprite.nameStrId);
        archive.Value("x", sprite.x);
        archive.Value("y", sprite.y);
        archive.Value("width", sprite.width);
        archive.Value("height", sprite.height);
    };
    archive.Array("plainSprites", page.plainSprites, kAsInt16, describePlain);
    archive.Array("borderedSprites", page.borderedSprites, kAsInt16, [&](AtlasPageRecord::Sprite& sprite) {
        describePlain(sprite);
        archive.Value("border", sprite.border);
    });
}

/// The sprites of one interface bundle, by name. It owns them and their textures, and frees both when it is destroyed.
/// Main thread only.
class RGUISpriteAtlas : public Asset {
    VELLUM_CLASS(RGUISpriteAtlas, Asset)
public:
    /// Logs a damaged record, and returns none.
    static Handle<RGUISpriteAtlas> CreateAtlas(ByteSpan nativeData, int offset, std::string_view abName,
                                               std::string_view atlasName);

    /// The one store of sprite objects. Whoever takes one sets all of its fields. Releasing null does nothing.
    static RGUISprite* CreateSprite();
    static void ReleaseSprite(RGUISprite* sprite);

    void InitCount(std::string_view bundleName, int textureCount, int spriteCount);
    void AddTexture(const Handle<Texture2D>& texture);
    /// Takes the sprite. Of two with one name the first stays.
    void AddSprite(RGUISprite* sprite, std::string_view spriteName);

    /// The name is that of the base language. Null when there is none.
    RGUISprite* GetSprite(std::string_view spriteName) const;

    /// Empty for an index that does not exist.
    Handle<Texture2D> GetTexture(int index) const;
    int GetTextureCount() const { return CountOf(textureList); }
    int GetTextureMemSize() const { return textureMemSize; }

    /// Leaves it empty.
    void OnRelease() override;

private:
    bool ReadPage(ByteReader& reader, std::string_view atlasName);

    std::string abName;
    StringMap<RGUISprite*> atlasDic;
    std::vector<Handle<Texture2D>> textureList;
    int textureMemSize = 0;
};

}  // namespace Lightfoot
