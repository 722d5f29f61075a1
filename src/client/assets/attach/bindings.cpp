#include "client/assets/attach/bindings.h"

#include "client/assets/attach/animation_attach.h"
#include "client/assets/attach/avatar_attach.h"
#include "client/assets/attach/collected_content.h"
#include "client/assets/attach/font_attach.h"
#include "client/assets/attach/game_object_attach.h"
#include "client/assets/attach/image_attach.h"
#include "client/assets/attach/image_attach_members.h"
#include "client/assets/attach/mesh_attach.h"
#include "client/assets/attach/raw_image_attach.h"
#include "client/assets/attach/reflection_probe_attach.h"
#include "client/assets/attach/sprite_attach.h"
#include "client/assets/attach/timeline_asset_attach.h"
#include "engine/scene/game_object.h"
#include "script/script_registry.h"

namespace Lightfoot {

void RegisterAttachClasses() {
    ClassRegistry::Register<AnimationAttach, AvatarAttach, FontAttach, GameObjectAttach, ImageAttach, MeshAttach,
                            RawImageAttach, ReflectionProbeAttach, ShapeMeshAttach, SpriteAttach,
                            TimelineAssetAttach>();
    ClassRegistry::Register<WebGLAliasAtlasData, WebGLXinshouAssets>();
}

void BindAttachComponents(ScriptRegistry& registry) {
    BindImageAttach<ImageAttach, Behaviour>(registry, "ImageAttach");
    BindRawImageAttach<RawImageAttach, Behaviour>(registry, "RawImageAttach");
    registry.Class<GameObjectAttach, Behaviour>("Game.GameObjectAttach")
        .Property("BundleName", &GameObjectAttach::GetBundleName, &GameObjectAttach::SetBundleName)
        .Property("AssetName", &GameObjectAttach::GetAssetName, &GameObjectAttach::SetAssetName)
        .Field("bundleNameStrId", &GameObjectAttach::bundleNameStrId)
        .Field("assetNameStrId", &GameObjectAttach::assetNameStrId)
        .Field("hideInWx", &GameObjectAttach::hideInWx)
        .Method("ChangeAsset", &GameObjectAttach::ChangeAsset)
        .Method("OnLoadComplete", &GameObjectAttach::OnLoadComplete)
        .Method("SetIsDisableEffect", &GameObjectAttach::SetIsDisableEffect)
        .Method("IsSceneOptimize", &GameObjectAttach::IsSceneOptimize);

    registry.Class<SpriteAttach, Behaviour>("SpriteAttach").Method("LoadSprite", &SpriteAttach::LoadSprite);
    registry.Class<AnimationAttach, Behaviour>("AnimationAttach").Method("PlayClip", &AnimationAttach::PlayClip);
}

}  // namespace Lightfoot
