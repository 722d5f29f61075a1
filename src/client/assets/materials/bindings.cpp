#include "client/assets/materials/bindings.h"

#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/renderers/main_camera_cull_ui.h"
#include "client/assets/scenes/scene_loads.h"
#include "client/shell/pools/singleton.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// Scripts call the manager through its `Instance`, which has nothing to add to the call.
template <class Result, class... Parameters>
auto OnInstance(Result (*function)(Parameters...)) {
    return [function](MaterialMgr&, Parameters... arguments) { return function(arguments...); };
}

}  // namespace

void BindMaterials(ScriptRegistry& registry) {
    registry.StaticClass("MaterialDatas").Static("GetMiscSharedMaterial", &MaterialDatas::GetMiscSharedMaterial);
    registry.Class<MaterialMgr>("MaterialMgr")
        .StaticProperty("Instance", [] { return ScriptBorrow(&Singleton<MaterialMgr>::Instance()); })
        .Method("GetClonedMaterial", OnInstance(MaterialMgr::GetClonedMaterial))
        .Method("GetClonedMaterials", OnInstance(MaterialMgr::GetClonedMaterials))
        .Method("GetSharedKeywordClonedMaterial", OnInstance(MaterialMgr::GetSharedKeywordClonedMaterial))
        .Method("GetSharedKeywordClonedMaterials", OnInstance(MaterialMgr::GetSharedKeywordClonedMaterials))
        .Method("ResumeSharedMaterials", OnInstance(MaterialMgr::ResumeSharedMaterials))
        .Method("TryAddSharedMaterial", OnInstance(MaterialMgr::TryAddSharedMaterial))
        .Method("TryRemoveSharedMaterial", OnInstance(MaterialMgr::TryRemoveSharedMaterial))
        .Method("TryGetClonedMaterials", OnInstance(MaterialMgr::TryGetClonedMaterials))
        .Method("TryGetSharedMaterials", OnInstance(MaterialMgr::TryGetSharedMaterials))
        .Method("Update", OnInstance(MaterialMgr::Update))
        .Method("OnGameStop", OnInstance(MaterialMgr::OnGameStop));
    registry.Class<MainCameraCullUI, Behaviour>("MainCameraCullUI")
        .Method("SetAllForceRenderingOff", &MainCameraCullUI::SetAllForceRenderingOff);
    registry.StaticClass("SceneLoads").Static("LoadScene", &SceneLoads::LoadScene);
}

}  // namespace Lightfoot
