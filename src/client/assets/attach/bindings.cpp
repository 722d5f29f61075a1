/*
 * Registers the attach classes by type, so that stored templates and assets can name them, and
 * then gives scripts access to some of them. The two steps are separate: a class can be known to
 * templates without a script binding. In a binding chain, Describe belongs to the entry just
 * before it, and the first one to the class itself, so a new member must not be put between an
 * entry and its text.
 */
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
    // A new attach class has to join this list even if no script touches it. Font, avatar, mesh,
    // reflection probe and timeline attaches are registered here and get no script binding below.
    ClassRegistry::Register<AnimationAttach, AvatarAttach, FontAttach, GameObjectAttach, ImageAttach, MeshAttach,
                            RawImageAttach, ReflectionProbeAttach, ShapeMeshAttach, SpriteAttach,
                            TimelineAssetAttach>();
    // These two are settings assets and not components, so they are registered for loading alone.
    ClassRegistry::Register<WebGLAliasAtlasData, WebGLXinshouAssets>();
}

void BindAttachComponents(ScriptRegistry& registry) {
    // The members of both image attaches come from binding templates that take the host class, its
    // base and the script name.
    BindImageAttach<ImageAttach, Behaviour>(registry, "ImageAttach");
    BindRawImageAttach<RawImageAttach, Behaviour>(registry, "RawImageAttach");
    // The script name carries a prefix here that the other attaches do not have. The names are
    // bound as properties because their accessors read the string table first; the ids are plain
    // fields, so with asset bundles a change to them after that first read has no effect. Setting
    // a name starts no load, while ChangeAsset does.
    registry.Class<GameObjectAttach, Behaviour>("Game.GameObjectAttach")
        .Describe("Keeps one pooled object, as a rule an effect, under its own object while it is enabled.")
        .Property("BundleName", &GameObjectAttach::GetBundleName, &GameObjectAttach::SetBundleName)
        .Describe(
            "the bundle of the object to keep; a name that is set wins over bundleNameStrId, and holds from the next "
            "enable or load.")
        .Property("AssetName", &GameObjectAttach::GetAssetName, &GameObjectAttach::SetAssetName)
        .Describe(
            "the template of the object to keep; a name that is set wins over assetNameStrId, and holds from the next "
            "enable or load.")
        .Field("bundleNameStrId", &GameObjectAttach::bundleNameStrId)
        .Describe("the bundle's name as an id of the string table, read the first time a name is asked for.")
        .Field("assetNameStrId", &GameObjectAttach::assetNameStrId)
        .Describe("the template's name as an id of the string table, read the first time a name is asked for.")
        .Field("hideInWx", &GameObjectAttach::hideInWx)
        .Describe("whether to load nothing on the mini-game host or in a mobile web page.")
        .Method("ChangeAsset", &GameObjectAttach::ChangeAsset)
        .Describe(
            "loads another template at once, by ids of StringPool.LuaStringToId, and calls back with (id, object); for "
            "the present names nothing happens.")
        .Method("OnLoadComplete", &GameObjectAttach::OnLoadComplete)
        .Describe("hands this attach's quality level to an effect object that was loaded for it.")
        .Method("SetIsDisableEffect", &GameObjectAttach::SetIsDisableEffect)
        .Describe("true drops the object at once and loads none; false loads it again.")
        .Method("IsSceneOptimize", &GameObjectAttach::IsSceneOptimize)
        .Describe("whether the effect is switched off, by the scene's optimisation or by SetIsDisableEffect.");

    // LoadSprite is the one entry for scripts; the shared material is not open to them through
    // this binding.
    registry.Class<SpriteAttach, Behaviour>("SpriteAttach")
        .Describe(
            "Gives the engine's image or sprite renderer on its object a sprite and a shared material, and hides it "
            "until the sprite is there.")
        .Method("LoadSprite", &SpriteAttach::LoadSprite)
        .Describe(
            "loads a sprite by ids of StringPool.LuaStringToId, from an atlas when isInAtlas is true and as a single "
            "sprite otherwise; the same names and kind do nothing.");
    registry.Class<AnimationAttach, Behaviour>("AnimationAttach")
        .Describe(
            "Loads the clips of the clip players in its template; until all have come nothing plays and the renderers "
            "that they move are hidden.")
        .Method("PlayClip", &AnimationAttach::PlayClip)
        .Describe("plays a clip of one of the template's clip players by name now, or once all clips have come.");
}

}  // namespace Lightfoot
