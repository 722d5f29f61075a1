#include "client/rgui/graphics/bindings.h"

#include "client/assets/native/rgui_sprite.h"
#include "client/rgui/graphics/attach/bindings.h"
#include "client/rgui/graphics/effects/bindings.h"
#include "client/rgui/graphics/graphic/rgui_grey.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "client/rgui/graphics/text/bindings.h"
#include "engine/graphics/shading/material.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindRGUIGraphics(ScriptRegistry& registry) {
    registry.Class<RGUIGraphic, RGUICom>("RGUIGraphic")
        .Property("color", &RGUIGraphic::GetColor, &RGUIGraphic::SetColor)
        .Property(
            "raycastTarget", [](RGUIGraphic& self) { return self.raycastTarget; }, &RGUIGraphic::SetRaycastTarget)
        .Property(
            "material", [](RGUIGraphic& self) { return self.material; }, &RGUIGraphic::SetMaterial)
        .Method("SetNativeSize", &RGUIGraphic::SetNativeSize)
        .Method("SetUseOverrideCanvas", &RGUIGraphic::SetUseOverrideCanvas);

    registry.Class<RGUIImage, RGUIGraphic>("RGUIImage")
        .Property("sprite", &RGUIImage::GetSprite, &RGUIImage::SetSprite)
        .Property("fillAmount", &RGUIImage::GetFillAmount, &RGUIImage::SetFillAmount)
        .Property("fillMethod", &RGUIImage::GetFillMethod, &RGUIImage::SetFillMethod);

    registry.Class<RGUIRawImage, RGUIGraphic>("RGUIRawImage")
        .Property("texture", &RGUIRawImage::GetTexture, &RGUIRawImage::SetTexture);

    registry.Class<RGUIGrey, RGUICom>("RGUIGrey")
        .Method("SetIsGrey", &RGUIGrey::SetIsGrey)
        .Method("GetIsGrey", &RGUIGrey::GetIsGrey)
        .Method("Release", &RGUIGrey::Release);

    BindRGUIText(registry);
    BindRGUIAttach(registry);
    BindRGUIEffects(registry);
}

}  // namespace Lightfoot
