/*
 * Registers five native classes with the script registry, each with the descriptions that go with
 * its functions. Classes whose functions are static are bound directly, except for MaterialMgr,
 * whose static functions are wrapped so that scripts can call them as methods of an instance.
 * BindMaterials is the entry point and passes the same registry on to the helper for shader
 * keywords.
 */
#include "client/assets/materials/bindings.h"

#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "client/assets/renderers/main_camera_cull_ui.h"
#include "client/assets/scenes/scene_loads.h"
#include "client/shell/pools/singleton.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// Scripts call the manager through its `Instance`, which has nothing to add to the call.
template <class Result, class... Parameters>
auto OnInstance(Result (*function)(Parameters...)) {
    // The returned lambda keeps the function pointer and takes a MaterialMgr it ignores, which
    // gives a static function the shape of a method. Result and Parameters are deduced from the
    // pointer, so an overloaded function would need a cast first. The lambda has no declared
    // return type and therefore returns by value, even if the function returned a reference.
    return [function](MaterialMgr&, Parameters... arguments) { return function(arguments...); };
}

// Target spells out the material parameter for the casts below, and has to match the native
// signatures exactly, or a cast finds no overload to pick.
void BindShaderKeywords(ScriptRegistry& registry) {
    using Keywords = OptimizeShaderKeywordAsset;
    using Target = const Handle<Material>&;
    // EnableKeyword and DisableKeyword each exist for a mask and for a name, so a static_cast has
    // to select the overload; both forms go under one script name, and the one description between
    // them speaks of both. As an example of the last argument of EnableKeyword, take a property of
    // 5 and a mask of 2: false gives 5 | 2 = 7, while true leaves just 2.
    registry.Class<Keywords, Object>("OptimizeShaderKeywordAsset")
        .Describe(
            "Names the bits of \"_PostEffectType\", the one integer behind one keyword that holds a material's "
            "optional effects such as grey, dissolve and clipping; the asset loaded last is in use.")
        .StaticProperty("Instance", &Keywords::Instance)
        .Describe("the asset in use, or nil.")
        .Static("TryGetMask", &Keywords::TryGetMask)
        .Describe("the bit mask of a named effect, and whether the asset in use names it.")
        .Static("EnableKeyword", static_cast<void (*)(Target, int, bool)>(&Keywords::EnableKeyword))
        .Describe(
            "switches on the bits of a mask, or of a named effect, in a material, with true switching every other bit "
            "off; an unknown name is logged, and a material without the property is left alone.")
        .Static("EnableKeyword", static_cast<void (*)(Target, std::string_view, bool)>(&Keywords::EnableKeyword))
        .Static("DisableKeyword", static_cast<void (*)(Target, int)>(&Keywords::DisableKeyword))
        .Describe("switches off the bits of a mask, or of a named effect, in a material.")
        .Static("DisableKeyword", static_cast<void (*)(Target, std::string_view)>(&Keywords::DisableKeyword))
        .Static("DisablePostEffect", &Keywords::DisablePostEffect)
        .Describe("switches off every optional effect of a material.")
        .Static("ClearInstance", &Keywords::ClearInstance)
        .Describe("unloads the asset in use; until the next is loaded, switching by name does nothing.");
}

}  // namespace

// A function added to one of these chains needs its own description directly after it, as Describe
// belongs to the registration before it. The text is what script authors go by, so it has to
// change together with the behaviour of the native function.
void BindMaterials(ScriptRegistry& registry) {
    // Just the lookup by name is bound here. Native code such as AttachMaterial calls the lookups
    // by id directly. The lookup adds a holder, so calling it repeatedly is not free of effect:
    // two calls for one name count two holders.
    registry.StaticClass("MaterialDatas")
        .Describe("Serves the materials that objects share, by id or by name, with a count of their holders.")
        .Static("GetMiscSharedMaterial", &MaterialDatas::GetMiscSharedMaterial)
        .Describe(
            "the shared material of that name in lower case among the miscellaneous materials, such as \"ghost.mat\", "
            "with one more holder; nil, with an error in the log, for a name that none has.");
    // Instance gives scripts the singleton as the receiver for the methods below. A script's call
    // of GetClonedMaterial on it arrives at the lambda of OnInstance with the manager and the
    // renderer; the manager is dropped and the static function gets the renderer. A new static
    // function of MaterialMgr has to be wrapped in the same way to be callable through Instance.
    registry.Class<MaterialMgr>("MaterialMgr")
        .Describe(
            "Gives a renderer copies of its shared materials, so that values can be changed for it alone, and "
            "remembers what it had before; the copies go soon after the renderer.")
        .StaticProperty("Instance", [] { return ScriptBorrow(&Singleton<MaterialMgr>::Instance()); })
        .Describe("the one manager, through which scripts call the rest.")
        .Method("GetClonedMaterial", OnInstance(MaterialMgr::GetClonedMaterial))
        .Describe(
            "the renderer's own copy of its first material, made and put on it at the first call; nil without a "
            "renderer or material.")
        .Method("GetClonedMaterials", OnInstance(MaterialMgr::GetClonedMaterials))
        .Describe(
            "the renderer's own copies of its materials, made and put on it at the first call; empty slots and slots "
            "that hold copies are left out.")
        .Method("GetSharedKeywordClonedMaterial", OnInstance(MaterialMgr::GetSharedKeywordClonedMaterial))
        .Describe(
            "the renderer's first material copied with a shader keyword; a renderer keeps the copies of the first "
            "keyword that it was asked with.")
        .Method("GetSharedKeywordClonedMaterials", OnInstance(MaterialMgr::GetSharedKeywordClonedMaterials))
        .Describe(
            "the renderer's materials copied with a shader keyword; a renderer keeps the copies of the first keyword "
            "that it was asked with.")
        .Method("ResumeSharedMaterials", OnInstance(MaterialMgr::ResumeSharedMaterials))
        .Describe("puts back the materials that the renderer had before its copies, and lets the copies go.")
        .Method("TryAddSharedMaterial", OnInstance(MaterialMgr::TryAddSharedMaterial))
        .Describe(
            "adds a material, as a copy of its own, after those of the renderer; one that it has already is not added "
            "twice.")
        .Method("TryRemoveSharedMaterial", OnInstance(MaterialMgr::TryRemoveSharedMaterial))
        .Describe("removes a material that was added, with its copy; the renderer keeps copies of the rest.")
        .Method("TryGetClonedMaterials", OnInstance(MaterialMgr::TryGetClonedMaterials))
        .Describe("the renderer's copies, or nil when none were made for it.")
        .Method("TryGetSharedMaterials", OnInstance(MaterialMgr::TryGetSharedMaterials))
        .Describe("the materials that the renderer had before its copies, or nil when none were made for it.")
        .Method("Update", OnInstance(MaterialMgr::Update))
        .Describe("lets go of the copies of one destroyed renderer; the game calls it each frame.")
        .Method("OnGameStop", OnInstance(MaterialMgr::OnGameStop))
        .Describe(
            "forgets every renderer's record as the game stops, without letting the copies go, since the shared "
            "materials stop too.");
    // SetAllForceRenderingOff is bound without OnInstance, because it acts on the particular
    // canvas component that the script holds.
    registry.Class<MainCameraCullUI, Behaviour>("MainCameraCullUI")
        .Describe(
            "Makes an override canvas transparent while there is no main camera, since what it shows belongs to the "
            "scene.")
        .Method("SetAllForceRenderingOff", &MainCameraCullUI::SetAllForceRenderingOff)
        .Describe(
            "hides this canvas with true whatever the camera does, and with false leaves it to the camera again.");
    // No instance is involved here: scripts call LoadScene on the class, and its outcome reaches
    // them through the callback.
    registry.StaticClass("SceneLoads")
        .Describe("Loads engine scenes that bundles hold, one single load after another.")
        .Static("LoadScene", &SceneLoads::LoadScene)
        .Describe(
            "loads the named scene of a bundle, alone (after the single loads before it) or added to those there are, "
            "and calls back with whether it worked; an error when an added scene of that name is loaded or loading "
            "already.");
    BindShaderKeywords(registry);
}

}  // namespace Lightfoot
