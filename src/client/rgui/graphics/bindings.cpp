/*
 * Exposes the drawn RGUI components to scripts by registering their classes, properties and
 * methods, then lets the text, attach and effect bindings add theirs. Each Describe call gives the
 * help text for the class, property or method registered just before it, so the two must be moved
 * together.
 */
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

// RGUIGraphic is registered first because the image classes below name it as their base, and the
// other graphics' bindings follow at the end.
void BindRGUIGraphics(ScriptRegistry& registry) {
    // raycastTarget and material are read straight from the fields through lambdas, but written
    // through their setters, so a script's change takes the same path as one made in C++.
    registry.Class<RGUIGraphic, RGUICom>("RGUIGraphic")
        .Describe(
            "The base of every drawn RGUI component; its changes are drawn once the graphic is visible, before the "
            "frame.")
        .Property("color", &RGUIGraphic::GetColor, &RGUIGraphic::SetColor)
        .Describe("the tint, white by default; its alpha is the opacity.")
        .Property(
            "raycastTarget", [](RGUIGraphic& self) { return self.raycastTarget; }, &RGUIGraphic::SetRaycastTarget)
        .Describe("whether the pointer can hit it.")
        .Property(
            "material", [](RGUIGraphic& self) { return self.material; }, &RGUIGraphic::SetMaterial)
        .Describe(
            "the material set, or nil for the default one of its kind; the first one set is remembered so that it can "
            "be put back.")
        .Method("SetNativeSize", &RGUIGraphic::SetNativeSize)
        .Describe("sizes its rectangle to its sprite or texture at their own pixel size; does nothing without one.")
        .Method("SetUseOverrideCanvas", &RGUIGraphic::SetUseOverrideCanvas)
        .Describe(
            "draws it, or with false no longer, on the override canvas of the given sorting order; a proxy that exists "
            "stays where it is.");

    // Colour, material and the other members of RGUIGraphic come through the base named here and
    // are not repeated. Of the fill settings only amount and method are bound; the origin has no
    // property in this list.
    registry.Class<RGUIImage, RGUIGraphic>("RGUIImage")
        .Describe(
            "Draws a sprite: simple, sliced, tiled or filled; simple and sliced images that look alike share one mesh.")
        .Property("sprite", &RGUIImage::GetSprite, &RGUIImage::SetSprite)
        .Describe("the sprite, or nil.")
        .Property("fillAmount", &RGUIImage::GetFillAmount, &RGUIImage::SetFillAmount)
        .Describe("how much of a filled image shows, clamped to 0..1.")
        .Property("fillMethod", &RGUIImage::GetFillMethod, &RGUIImage::SetFillMethod)
        .Describe("how a filled image fills; a new method starts from origin 0.");

    // Only the texture is added to what the base offers.
    registry.Class<RGUIRawImage, RGUIGraphic>("RGUIRawImage")
        .Describe("Draws a whole texture over its rectangle, and nothing without one.")
        .Property("texture", &RGUIRawImage::GetTexture, &RGUIRawImage::SetTexture)
        .Describe("the texture, or nil.");

    // Derives from RGUICom rather than RGUIGraphic, so it has no colour or material property of
    // its own; the grey material is an argument of SetIsGrey.
    registry.Class<RGUIGrey, RGUICom>("RGUIGrey")
        .Describe(
            "Greys its node and all beneath it; the state lies in the nodes and the graphics' materials, and so "
            "outlives the component.")
        .Method("SetIsGrey", &RGUIGrey::SetIsGrey)
        .Describe("greys with the material given, or with false no longer; greying without a material is refused.")
        .Method("GetIsGrey", &RGUIGrey::GetIsGrey)
        .Describe("whether it has greyed its node.")
        .Method("Release", &RGUIGrey::Release)
        .Describe("forgets that it has greyed, before its node is released.");

    // These run last, when RGUIGraphic and the classes above are already registered and can be
    // named as bases.
    BindRGUIText(registry);
    BindRGUIAttach(registry);
    BindRGUIEffects(registry);
}

}  // namespace Lightfoot
