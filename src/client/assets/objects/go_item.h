#pragma once

// The record of GameObjects and its tables. Only the files of this folder need them.

#include <unordered_map>

#include "client/assets/objects/game_objects.h"
#include "client/assets/pools/asset_life.h"
#include "client/assets/requests/request_loader.h"

namespace Lightfoot {

/// Who waits for an object. A script function's id wins over the completion.
struct GoCaller {
    void Tell(int id, const Handle<GameObject>& object) const;

    GameObjects::Completion complete;
    int completeFunId = 0;
};

/// What a record knows beside its load.
struct GoItemFields {
    Handle<GameObject> go;
    bool useGoPool = false;
    Handle<Transform> parent;  ///< Until the object is handed out.
    int rguiAsyncCreaterId = 0;
    GoCaller caller;
    std::shared_ptr<GameObjects::IRequester> iRequester;

    GameObjects::Cleanup cleanup;
    AssetLife life;
    float intoPoolTime = 0;
};

/// One request for an object, and then that object: in use, and afterwards in the pool. It holds a reference to the
/// template for all that time.
struct GoItem : LoadRequest, GoItemFields {
    Handle<GameObject> GetPrefab() const { return claim.GetAsset() ? claim.GetAsset()->As<GameObject>() : nullptr; }

    /// False once the object has been destroyed, or its RGUI node told to be.
    bool IsValidGo() const;

    /// Has the object load its attached assets as urgently as it was asked for.
    void UpdateAttachLoadPriority() const;

    // Its places in GoItems' scan and in GoPool, or null.
    RLinkedListNode<GoItem*>* scanNode = nullptr;
    RLinkedListNode<GoItem*>* poolNode = nullptr;
};

/// Through its node while RGUI is on.
void DestroyCreatedObject(const Handle<GameObject>& object);

/// Owns the records, and finds them by id and by the object that is handed out.
class GoItems {
public:
    GoItem& Add(std::string_view bundleName, std::string_view assetName, bool useGoPool);

    /// Gives the template back and recycles the record. It must be in no list but the scan.
    void Forget(GoItem& item);

    /// Recycles every record, after taking it out of `loader`. Nothing is given back and nobody is told.
    void Clear(RequestLoader& loader);

    GoItem* Find(int id) const;
    GoItem* FindUsing(const Handle<Object>& object) const;

    /// Counts an object as alive until its record is forgotten, or another record takes it over.
    void SetObject(GoItem& item, const Handle<GameObject>& object);
    void TakeOverObject(GoItem& item, GoItem& from);

    /// RGUI reuses the objects that it destroys, so their handles stay alive and must be let go.
    void DropObject(const Handle<GameObject>& object);
    int GetGoCount() const { return static_cast<int>(heldGoItemDic.size()); }

    void BeginUse(GoItem& item);
    void EndUse(const GoItem& item);

    /// Every record, for the scan that finds destroyed and expired objects.
    ScanList<GoItem> waitDestroyList;

private:
    void Recycle(GoItem& item);

    Arena<GoItem> goItemPool;
    std::unordered_map<int, GoItem*> goItemIdDic;
    std::unordered_map<Handle<Object>, GoItem*> usingGoItemDic;
    /// The pooled objects too.
    std::unordered_map<Handle<Object>, GoItem*> heldGoItemDic;
    int goItemIncId = 0;
};

}  // namespace Lightfoot
