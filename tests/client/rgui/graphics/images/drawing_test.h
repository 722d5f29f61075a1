#pragma once

#include "base/format.h"
#include "client/assets/native/rgui_sprite.h"
#include "client/rgui/graphics/images/rgui_image.h"
#include "tests/support/template_test.h"

namespace Lightfoot {

/// Writes templates briefly, and has a sprite to show in them.
class DrawingTest : public TemplateTest {
protected:
    static constexpr Rect kScreen{0, 0, kScreenSide, kScreenSide};

    /// The area is measured from the parent's lower left corner. The other two are the insides of JSON arrays.
    static std::string Node(std::string_view name, Rect area, std::string_view components = {},
                            std::string_view children = {}) {
        return Format(R"({{"name": "{0}", "children": [{1}], "components": [{2}{3}{{"class": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [{4}, {5}], "sizeDelta": [{6}, {7}]}}]}})",
                      name, children, components, components.empty() ? "" : ",", area.Center().x, area.Center().y,
                      area.width, area.height);
    }

    static std::string Filled(std::string_view color) {
        return Format(R"({{"class": "Image", "color": "{0}"}})", color);
    }

    /// Opens a view that covers the screen.
    void ShowNodes(std::string_view children, SourceFiles files = {}) {
        Show(Node("View", kScreen, {}, children), std::move(files));
    }

    RGUIImage& ImageAt(std::string_view path) const { return Find<RGUIImage>(path, ComType::Image); }

    /// 12 pixels square: a red middle in a green frame 4 pixels wide, which is its border unless told otherwise.
    RGUISprite* MakeFramedSprite(float border = 4.0f) {
        constexpr int kSide = 12;
        PixelImage picture(kSide, kSide, ToColor32(Color::kGreen));
        for (int index = 0; index < 16; ++index) {
            picture.At(4 + index % 4, 4 + index / 4) = ToColor32(Color::kRed);
        }
        RGUISprite* sprite = sprites.Acquire();
        sprite->texture = Texture2D::Create(picture);
        sprite->texture->SetFilterMode(FilterMode::Point);
        sprite->texture->SetWrapMode(TextureWrapMode::Clamp);
        sprite->width = kSide;
        sprite->height = kSide;
        sprite->border = Vector4::kOne * border;
        sprite->uv = RGUISprite::kWholeTexture;
        sprite->innerUV = sprite->uv + Vector4{1, 1, -1, -1} * (border / kSide);
        return sprite;
    }

    static inline Arena<RGUISprite> sprites;
};

}  // namespace Lightfoot
