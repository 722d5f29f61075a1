/*
 * Registers with a ScriptRegistry what scripts may call on two kinds of component: those that show
 * a sprite and those that show a plain texture. Both functions are templates over the component
 * and its base, so a component fits by having methods of the names bound here, with no virtual
 * interface between them. Each registration is one chain, in which a Describe belongs to the class
 * or method named just before it. Nothing is kept here between calls.
 */
#pragma once

// The script members that the image attach components of both toolkits have.

#include "client/assets/attach/image_attach_base.h"
#include "script/script_registry.h"

namespace Lightfoot {

// Attach must offer each method whose address is taken below, itself or through a base, or the
// instantiation does not compile. Clear is the exception: it is bound to an empty lambda, so a
// Clear that Attach may have is not reached through this binding.
template <class Attach, class Base>
void BindImageAttach(ScriptRegistry& registry, const char* className) {
    // An empty completion, handed over with the load methods, whose callback scripts may leave
    // out.
    const ImageAttachBase::Completion noCompletion;
    registry.Class<Attach, Base>(className)
        .Describe("Gives the image on its object a sprite from an atlas, and hides the image until it has one.")
        .Method("LoadSprite", &Attach::LoadSprite, noCompletion)
        .Describe(
            "loads the sprite of a bundle by name, then calls the completion if given; with a completion it loads even "
            "while disabled, and an empty name loads nothing and never completes.")
        .Method("LoadSpriteInId", &Attach::LoadSpriteInId, noCompletion)
        .Describe("as LoadSprite, with the names as ids of StringPool.LuaStringToId, keeping the image's size.")
        .Method("LoadNativeSizeSpriteInId", &Attach::LoadNativeSizeSpriteInId, noCompletion)
        .Describe(
            "as LoadSprite, with the names as ids of StringPool.LuaStringToId, and the image takes the sprite's own "
            "size.")
        .Method("SetImageEnabled", &Attach::SetImageEnabled)
        .Describe("switches the image on or off; from then on a load no longer switches it on.")
        .Method("SetIsUseNativeSize", &Attach::SetIsUseNativeSize)
        .Describe("whether the image takes the sprite's own size, now and at each load.")
        .Method("SetUseAliasType", &Attach::SetUseAliasType)
        .Describe("which alias atlas (None, MainUI, MainUITask) may stand in for the sprite's own, from the next load.")
        .Method("Clear", [](Attach&) {})
        .Describe("does nothing; scripts may call it.");
}

// RawImageAttach fits as Attach: taking &Attach::SetRenderingCallback also finds a method that it
// inherits.
template <class Attach, class Base>
void BindRawImageAttach(ScriptRegistry& registry, const char* className) {
    const ImageAttachBase::Completion noCompletion;
    registry.Class<Attach, Base>(className)
        .Describe(
            "Gives the raw image on its object a texture, with its low-resolution version meanwhile if there is one.")
        .Method("LoadTexture", &Attach::LoadTexture, noCompletion)
        .Describe(
            "loads the texture of a bundle by name, then calls the completion if given; with a completion it loads "
            "even while disabled, and an empty name loads nothing and never completes.")
        .Method("LoadTextureInId", &Attach::LoadTextureInId, noCompletion)
        .Describe("as LoadTexture, with the names as ids of StringPool.LuaStringToId.")
        .Method("SetRenderingCallback", &Attach::SetRenderingCallback)
        .Describe("a function called with the key whenever the texture is shown.");
}

}  // namespace Lightfoot
