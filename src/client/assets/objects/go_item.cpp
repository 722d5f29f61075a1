/*
 * Keeps the records of object requests and the tables that find them: by id, by the object in use,
 * and by every object a record still holds. Add enters a record under a fresh id and into the scan
 * list, SetObject and BeginUse tie an object to it, and Forget undoes all of that. An object in
 * use stands in both object tables, so DropObject clears both. Records are recycled through an
 * arena, so a pointer to one is good only until Forget or Clear.
 */
#include "client/assets/objects/go_item.h"

#include "base/log.h"
#include "client/assets/attach/mesh_attach.h"
#include "client/assets/materials/material_attach.h"
#include "client/assets/typed/prefab_pools.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/webgl_bridge.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {

void GoCaller::Tell(int id, const Handle<GameObject>& object) const {
    GuardedCall([&] {
        // A script id falls through to the completion when the bridge function is not set.
        if (completeFunId > 0 && WebGLBridge::C2LuaInvokeFun_Param_Int_Go) {
            WebGLBridge::C2LuaInvokeFun_Param_Int_Go(completeFunId, id, object);
        } else if (complete) {
            complete(id, object);
        }
    });
}

bool GoItem::IsValidGo() const {
    if (!go || !RGUIEngine::IsOpen()) {
        return static_cast<bool>(go);
    }
    // With RGUI on, a live handle proves nothing, so the node decides.
    const RGUINode* node = RGUINodeTree::GetNodeInGo(go);
    if (!node && RGUIEngine::IsDebug()) {
        Log::Error("[GameObejcts] IsValidGo, BigBug!!!! Go已被删除 {0}", claim.GetAssetName());
    }
    return node && !node->IsDie();
}

void GoItem::UpdateAttachLoadPriority() const {
    // Sync becomes RenderSync unless isPreloadAttach is set; other priorities pass unchanged.
    const bool isLowered = loadPriority == LoadPriority::Sync && !isPreloadAttach;
    const LoadPriority priority = isLowered ? LoadPriority::RenderSync : loadPriority;
    if (RGUIEngine::IsOpen()) {
        RGUIGameObjects::UpdateAttachLoadPriority(go, priority);
        return;
    }
    if (const Handle<MaterialAttach> materials = go->GetComponent<MaterialAttach>()) {
        materials->SetLoadPriority(priority);
    }
    if (const Handle<MeshAttach> meshes = go->GetComponent<MeshAttach>()) {
        meshes->SetLoadPriority(priority);
    }
    if (const Handle<ShapeMeshAttach> shapes = go->GetComponent<ShapeMeshAttach>()) {
        shapes->SetLoadPriority(priority);
    }
}

void DestroyCreatedObject(const Handle<GameObject>& object) {
    if (RGUIEngine::IsOpen()) {
        RGUIGameObjects::Destroy(object);
    } else {
        Object::Destroy(object);
    }
}

GoItem& GoItems::Add(std::string_view bundleName, std::string_view assetName, bool useGoPool) {
    GoItem& item = *goItemPool.Acquire();
    // Ids start at 1, which leaves 0 for requests that were refused or failed.
    item.id = ++goItemIncId;
    item.claim.Aim(bundleName, assetName, PrefabPools::pools);
    item.isRetryDownloadAgain = true;
    item.useGoPool = useGoPool;
    goItemIdDic.emplace(item.id, &item);
    waitDestroyList.Add(item);
    return item;
}

void GoItems::Forget(GoItem& item) {
    // Taken out first because Recycle empties the fields. Dispose runs last, when the tables no
    // longer know this record.
    const std::shared_ptr<GameObjects::IRequester> requester = std::move(item.iRequester);
    DropObject(item.go);
    item.claim.GiveBack();
    goItemIdDic.erase(item.id);
    Recycle(item);
    if (requester) {
        GuardedCall([&] { requester->Dispose(); });
    }
}

void GoItems::Clear(RequestLoader& loader) {
    usingGoItemDic.clear();
    goItemIncId = 0;
    heldGoItemDic.clear();
    for (const auto& [id, item] : std::exchange(goItemIdDic, {})) {
        loader.Abandon(*item);
        Recycle(*item);
    }
}

void GoItems::Recycle(GoItem& item) {
    waitDestroyList.Remove(item);
    // Resets the GoItemFields part only. State and isPreloadAttach belong to the LoadRequest part
    // and are reset by hand.
    static_cast<GoItemFields&>(item) = {};
    item.state = RequestState::None;
    item.isPreloadAttach = false;
    item.poolNode = nullptr;
    goItemPool.Release(&item);
}

GoItem* GoItems::Find(int id) const {
    const auto found = goItemIdDic.find(id);
    return found != goItemIdDic.end() ? found->second : nullptr;
}

GoItem* GoItems::FindUsing(const Handle<Object>& object) const {
    const auto found = usingGoItemDic.find(object);
    return found != usingGoItemDic.end() ? found->second : nullptr;
}

void GoItems::SetObject(GoItem& item, const Handle<GameObject>& object) {
    item.go = object;
    // Replaces the entry of an earlier holder, on which TakeOverObject relies.
    heldGoItemDic[object] = &item;
}

void GoItems::TakeOverObject(GoItem& item, GoItem& from) {
    // Emptying from.go keeps a later Forget of that record from dropping the object it gave away.
    SetObject(item, std::exchange(from.go, nullptr));
    item.life = from.life;
}

void GoItems::DropObject(const Handle<GameObject>& object) {
    // Every interface object that is destroyed comes here, and most were never held by an item.
    if (heldGoItemDic.empty()) {
        return;
    }
    if (const auto held = heldGoItemDic.extract(object)) {
        // EndUse finds the entry through the record's go, so go is cleared only afterwards.
        EndUse(*held.mapped());
        held.mapped()->go = nullptr;
    }
}

void GoItems::BeginUse(GoItem& item) {
    if (item.go) {
        usingGoItemDic.emplace(item.go, &item);
    }
}

void GoItems::EndUse(const GoItem& item) {
    usingGoItemDic.erase(item.go);
}

}  // namespace Lightfoot
