/*
 * Describes a rectangle of a texture in fractions and pixels, makes the engine's sprite of it on
 * demand, and lets go of the texture and that sprite when it is cleared.
 */
#include "client/assets/native/rgui_sprite.h"

#include "base/format.h"
#include "engine/math/formatters.h"

namespace Lightfoot {

void RGUISprite::AsSingleSprite(const Handle<Texture2D>& wholeTexture) {
    texture = wholeTexture;
    uv = kWholeTexture;
    innerUV = kWholeTexture;
    border = {};
    width = static_cast<int16_t>(texture->GetWidth());
    height = static_cast<int16_t>(texture->GetHeight());
}

Handle<Sprite> RGUISprite::GetVellumSprite() {
    if (texture && !vellumSprite) {
        // The engine wants the corner in pixels: uv.x 0.25 of a 512 pixel wide texture gives left
        // 128.
        const float left = uv.x * static_cast<float>(texture->GetWidth());
        const float bottom = uv.y * static_cast<float>(texture->GetHeight());
        vellumSprite = Sprite::Create(texture, {left, bottom, GetSize().x, GetSize().y});
    }
    return texture ? vellumSprite : nullptr;
}

void RGUISprite::Clear() {
    texture = nullptr;
    // The member is emptied along with the texture, so a recycled sprite cannot show the picture
    // of its last use.
    Object::DestroyImmediate(std::exchange(vellumSprite, nullptr));
}

std::string RGUISprite::ToString() const {
    return Format("uv:{0}, border:{1}", Vellum::ToString(uv), Vellum::ToString(border));
}

}  // namespace Lightfoot
