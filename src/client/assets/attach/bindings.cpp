#include "client/assets/attach/bindings.h"

#include "client/assets/attach/animation_attach.h"
#include "client/assets/attach/avatar_attach.h"
#include "client/assets/attach/collected_content.h"
#include "client/assets/attach/font_attach.h"
#include "client/assets/attach/image_attach.h"
#include "client/assets/attach/mesh_attach.h"
#include "client/assets/attach/raw_image_attach.h"
#include "client/assets/attach/reflection_probe_attach.h"
#include "client/assets/attach/sprite_attach.h"
#include "client/assets/attach/timeline_asset_attach.h"
#include "script/script_registry.h"

namespace Lightfoot {

void RegisterAttachClasses() {
    ClassRegistry::Register<AnimationAttach, AvatarAttach, FontAttach, ImageAttach, MeshAttach, RawImageAttach,
                            ReflectionProbeAttach, ShapeMeshAttach, SpriteAttach, TimelineAssetAttach>();
    ClassRegistry::Register<WebGLAliasAtlasData, WebGLXinshouAssets>();
}

void BindAttachComponents(ScriptRegistry& registry) {
    const ImageAttachBase::Completion noCompletion;
    registry.Class<ImageAttach, Behaviour>("ImageAttach")
        .Method("LoadSprite", &ImageAttach::LoadSprite, noCompletion)
        .Method("LoadSpriteInId", &ImageAttach::LoadSpriteInId, noCompletion)
        .Method("LoadNativeSizeSpriteInId", &ImageAttach::LoadNativeSizeSpriteInId, noCompletion)
        .Method("SetImageEnabled", &ImageAttach::SetImageEnabled)
        .Method("SetIsUseNativeSize", &ImageAttach::SetIsUseNativeSize)
        .Method("SetUseAliasType", &ImageAttach::SetUseAliasType)
        .Method("Clear", [](ImageAttach&) {});

    registry.Class<RawImageAttach, Behaviour>("RawImageAttach")
        .Method("LoadTexture", &RawImageAttach::LoadTexture, noCompletion)
        .Method("LoadTextureInId", &RawImageAttach::LoadTextureInId, noCompletion)
        .Method("SetRenderingCallback", &RawImageAttach::SetRenderingCallback);

    registry.Class<SpriteAttach, Behaviour>("SpriteAttach").Method("LoadSprite", &SpriteAttach::LoadSprite);
    registry.Class<AnimationAttach, Behaviour>("AnimationAttach").Method("PlayClip", &AnimationAttach::PlayClip);
}

}  // namespace Lightfoot
