#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/text_settings.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {
class Image;
class Sprite;
}  // namespace Vellum

namespace Lightfoot {

/// One character of an image font: its sprite in the font's atlas, and its width in the image's units.
struct SpriteItem {
    char16_t key = 0;
    Handle<Sprite> sprite;
    std::string assetName;
    int charWidth = 0;
};

void Fields(FieldArchive& archive, SpriteItem& item);

/// Draws a short string on the image on its object with one sprite of one atlas for each character, in a row with a
/// fixed gap, aligned in the image's rectangle. The image stays hidden until every character's sprite has loaded.
class ImageFont final : public BaseMeshEffect {
    VELLUM_CLASS(ImageFont, BaseMeshEffect)
public:
    static constexpr int MAX_CHAR_AMOUNT = 32;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    void OnTextChange();
    float GetCharSpace() const { return charSpace; }
    void SetCharSpace(float value);
    TextAnchor GetAlignment() const { return alignment; }
    void SetAlignment(TextAnchor value);

    /// The width of the whole row: the characters' widths and the gaps between them.
    float GetSumWidth();
    const SpriteItem* GetSpriteItem(char16_t key);

    void ModifyMesh(VertexHelper& geometry) override;

    std::vector<SpriteItem> sprites;
    std::string bundleName;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(FieldArchive& archive) override;

private:
    void FlushOuterUVs();
    void TryUseAliasAtlasName();
    void TryGetSprite(bool isRetry);
    void TryReleaseSprite();
    Vector4 GetSpriteUVs(const Handle<Sprite>& sprite);

    float charSpace = 0.0f;
    std::string text;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    Handle<Image> image;
    std::vector<Vector4> outerUVs;
    std::unordered_map<Handle<Sprite>, Vector4> outerUVsDic;
    std::unordered_map<char16_t, size_t> spritesDic;
    float sumWidth = 0.0f;
    bool allLoaded = false;
    bool hasStarted = false;
};

}  // namespace Lightfoot
