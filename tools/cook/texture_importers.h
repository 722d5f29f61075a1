#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/field_value.h"
#include "engine/graphics/resources/texture_data.h"
#include "engine/math/rect.h"

namespace Lightfoot::Cook {

class ImportContext;

/// A PNG or JPEG picture: a texture, and the sprites that its options name.
void ImportTexture(ImportContext& context);
void ImportCubemap(ImportContext& context);
void ImportSpriteAtlas(ImportContext& context);

/// The options are what is left of the JSON once the importer has taken its own members.
TextureData MakeTextureData(ImportContext& context, std::span<const PixelImage> images, const FieldValue& optionsJson);
/// The fields of the texture of one picture. The picture is let go before the fields copy the texture's bytes, so
/// that a large one is never held three times.
FieldValue MakeTextureFields(ImportContext& context, PixelImage image, const FieldValue& optionsJson);
/// Repeating would bleed the opposite edge into sprites and cube faces.
void ClampByDefault(FieldValue& options);

/// The picture of a PNG or JPEG file. Throws CookError, naming the source file and the field where the bytes stand,
/// with what is wrong with them.
PixelImage DecodePicture(ByteSpan bytes, const std::string& path, const std::string& field);

/// A picture that is named relative to the file being imported. `field` is where the name stands.
PixelImage ReadImage(ImportContext& context, std::string_view relativePath, const std::string& field);

/// Pictures side by side in one.
struct PackedImages {
    PixelImage page;
    /// In the order given.
    std::vector<RectInt> places;
};

/// Each picture's edge is repeated into its padding, so that filtering does not bring in its neighbours.
PackedImages PackImages(std::span<const PixelImage> images, int padding);

}  // namespace Lightfoot::Cook
