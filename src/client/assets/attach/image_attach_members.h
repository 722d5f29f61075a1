#pragma once

// The script members that the image attach components of both toolkits have.

#include "client/assets/attach/image_attach_base.h"
#include "script/script_registry.h"

namespace Lightfoot {

template <class Attach, class Base>
void BindImageAttach(ScriptRegistry& registry, const char* className) {
    const ImageAttachBase::Completion noCompletion;
    registry.Class<Attach, Base>(className)
        .Method("LoadSprite", &Attach::LoadSprite, noCompletion)
        .Method("LoadSpriteInId", &Attach::LoadSpriteInId, noCompletion)
        .Method("LoadNativeSizeSpriteInId", &Attach::LoadNativeSizeSpriteInId, noCompletion)
        .Method("SetImageEnabled", &Attach::SetImageEnabled)
        .Method("SetIsUseNativeSize", &Attach::SetIsUseNativeSize)
        .Method("SetUseAliasType", &Attach::SetUseAliasType)
        .Method("Clear", [](Attach&) {});
}

template <class Attach, class Base>
void BindRawImageAttach(ScriptRegistry& registry, const char* className) {
    const ImageAttachBase::Completion noCompletion;
    registry.Class<Attach, Base>(className)
        .Method("LoadTexture", &Attach::LoadTexture, noCompletion)
        .Method("LoadTextureInId", &Attach::LoadTextureInId, noCompletion)
        .Method("SetRenderingCallback", &Attach::SetRenderingCallback);
}

}  // namespace Lightfoot
