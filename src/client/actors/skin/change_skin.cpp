/*
 * Changes an actor's body, face and hair by binding its own renderers to its own skeleton. A
 * part's bone names are looked up in a map from node name to path; that map and the name lists are
 * cached by template name. ChangeSkinAllPartAsync queues a three-part change or overwrites the one
 * already waiting for that actor, and a call of Upate carries out at most one. Actors are created
 * with a requester that carries the wanted part ids and decides whether a pooled instance may
 * serve.
 */
#include "client/actors/skin/change_skin.h"

#include "base/strings.h"
#include "client/actors/render/actor_render.h"
#include "client/actors/skin/rgui_change_skin.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

/// The name that every instance of a template shares.
std::string WithoutClone(std::string_view name) {
    std::string key(name);
    // Repeats until no suffix is left, so a copy of a copy also finds its template:
    // "Hero(Clone)(Clone)" becomes "Hero".
    for (size_t found = key.find("(Clone)"); found != std::string::npos; found = key.find("(Clone)")) {
        key.erase(found, std::string_view("(Clone)").size());
    }
    return key;
}

/// Every node below the root by name, with its path from the root; of two names the first met depth first.
ChangeSkin::BonePaths MapBonePaths(Transform& root, std::string_view actorKey) {
    ChangeSkin::BonePaths paths;
    struct Visit {
        Transform* node;
        std::string path;
    };
    std::vector<Visit> pending;
    // Pushed last to first, because the stack hands back the latest entry first. With children A
    // and B, B is pushed before A, so A and everything below it are visited before B.
    for (int index = root.GetChildCount(); index-- > 0;) {
        pending.push_back({root.GetChild(index).Get(), {}});
    }
    while (!pending.empty()) {
        Visit visit = std::move(pending.back());
        pending.pop_back();
        const std::string& name = visit.node->GetName();
        // Paths leave out the root's own name, since Change searches from the root: a Spine under
        // Hip under the root is stored as "Hip/Spine".
        const std::string path = visit.path.empty() ? name : visit.path + "/" + name;
        // A node that bears the actor's own name gets no entry, but its children are still visited
        // and keep that name in their paths.
        if (name != actorKey) {
            paths.try_emplace(name, path);
        }
        for (int index = visit.node->GetChildCount(); index-- > 0;) {
            pending.push_back({visit.node->GetChild(index).Get(), path});
        }
    }
    return paths;
}

}  // namespace

void ChangeSkin::Change(const Handle<SkinnedMeshRenderer>& oldRenderer, const Handle<ActorRender>& newPartAR,
                        SkinType type) {
    if (!oldRenderer || !newPartAR) {
        return;
    }
    const std::vector<std::string>& names = GetPartBoneNames(*newPartAR, type);
    const BonePaths& paths = GetBoneDic();
    const Handle<Transform> root = GetTransform();
    const SkinPartChange change{.actorRender = GetGameObject()->GetComponent<ActorRender>().Get(),
                                .partRender = newPartAR.Get(),
                                .oldRenderer = oldRenderer,
                                .type = type};
    // Slots follow the order of the part's names, because a skinned mesh refers to its bones by
    // index. A name that the map lacks leaves its slot untouched, and the later bones do not
    // shift.
    change.Change(useBonesPool, names.size(), [&](std::vector<Handle<Transform>>& bones) {
        for (size_t index = 0; index < names.size(); ++index) {
            if (const auto path = paths.find(names[index]); path != paths.end()) {
                bones[index] = root->Find(path->second);
            }
        }
    });
}

// The first actor of a template to ask builds the map from the nodes it has at that moment, and
// later ones take it over. Each actor also holds its own share, so ClearCacheDic does not
// invalidate a map in use; it only makes actors that have none yet build a new one.
const ChangeSkin::BonePaths& ChangeSkin::GetBoneDic() {
    if (!boneDic) {
        const std::string key = WithoutClone(GetGameObject()->GetName());
        std::shared_ptr<const BonePaths>& shared = initialDic[key];
        if (!shared) {
            shared = std::make_shared<const BonePaths>(MapBonePaths(*GetTransform(), key));
        }
        boneDic = shared;
    }
    return *boneDic;
}

void ChangeSkin::Fields(FieldArchive& archive) {
    archive.Value("exposedTransformStrIds", exposedTransformStrIds);
}

void ChangeSkin::ChangePart(SkinType type, const Handle<ActorRender>& newPartAR, int resId) {
    ActorRender* actorRender = GetGameObject()->GetComponent<ActorRender>().Get();
    // The callback captures this call's arguments by reference, so it may run only before
    // ChangePart returns.
    SkinChangeLogic::ChangePart(
        type, resId, actorRender, newPartAR.Get(),
        [&](const Handle<SkinnedMeshRenderer>& oldRenderer) { Change(oldRenderer, newPartAR, type); });
}

// The names are read from the first part object with this template name and skin type, and later
// ones reuse them, so parts that share a name must share a bone list. The returned reference
// survives later insertions, as an unordered map does not move its elements.
const std::vector<std::string>& ChangeSkin::GetPartBoneNames(ActorRender& part, SkinType type) {
    auto& names = partBoneNames[ToUnderlying(type)];
    const std::string key = WithoutClone(part.GetGameObject()->GetName());
    if (const auto found = names.find(key); found != names.end()) {
        return found->second;
    }
    return names.emplace(key, part.TryGetBonesNameList()).first->second;
}

// Finds whichever kind of skin changer the new object carries. When there is no object, both
// handles end up empty, and IsOptimized then answers false.
void ChangeSkinBones::ChangeSkinBoneObjRequester::OnCreate(const Handle<GameObject>& object) {
    changeSkin = object ? object->GetComponent<ChangeSkin>() : nullptr;
    const Handle<RGUIEntity> entity = object ? object->GetComponent<RGUIEntity>() : nullptr;
    rguiChangeSkin = entity ? ComAs<RGUIChangeSkin>(entity->GetCom(ComType::ChangeSkin)) : nullptr;
}

// The object was already searched for its components when it was created, so they are taken over
// from the requester that held it. The part ids are not copied: this requester keeps those it was
// asked for.
void ChangeSkinBones::ChangeSkinBoneObjRequester::OnGetInPool(IRequester* oldRequester) {
    if (auto* old = dynamic_cast<ChangeSkinBoneObjRequester*>(oldRequester)) {
        changeSkin = old->changeSkin;
        rguiChangeSkin = old->rguiChangeSkin;
    }
}

bool ChangeSkinBones::ChangeSkinBoneObjRequester::IsCanGetInObjPool(IRequester* requester) {
    if (!IsOptimized()) {
        return true;
    }
    // Its stripped skeleton fits only the parts that it wears.
    const auto* wanted = dynamic_cast<ChangeSkinBoneObjRequester*>(requester);
    // The wanted ids are compared with what the actor wears now, not with the ids this requester
    // was created with, as its parts may have changed since. A stripped actor wearing 11, 21 and
    // 31 is refused to a request for 11, 21 and 32.
    return wanted && wanted->bodyResId == GetSkinBoneResId(SkinType::Body) &&
           wanted->faceResId == GetSkinBoneResId(SkinType::Face) &&
           wanted->hairResId == GetSkinBoneResId(SkinType::Hair);
}

void ChangeSkinBones::ChangeSkinBoneObjRequester::Dispose() {
    bodyResId = 0;
    faceResId = 0;
    hairResId = 0;
    changeSkin = {};
    rguiChangeSkin = {};
}

bool ChangeSkinBones::ChangeSkinBoneObjRequester::IsOptimized() const {
    if (changeSkin) {
        return changeSkin->IsBoneBeOptimized();
    }
    const RGUIChangeSkin* skin = rguiChangeSkin.Get();
    return skin != nullptr && skin->IsBoneBeOptimized();
}

int ChangeSkinBones::ChangeSkinBoneObjRequester::GetSkinBoneResId(SkinType type) const {
    if (changeSkin) {
        return changeSkin->GetSkinBoneResId(type);
    }
    const RGUIChangeSkin* skin = rguiChangeSkin.Get();
    return skin != nullptr ? skin->GetSkinBoneResId(type) : 0;
}

// Entries that are cancelled, replaced or without a living actor are dropped within the same call,
// so they do not use up its one change. The loop ends with the first change carried out or with an
// empty queue.
void ChangeSkinBones::Upate() {
    while (!state.waitChangeSkinQueue.empty()) {
        ChangeSkinItem* item = state.waitChangeSkinQueue.front();
        state.waitChangeSkinQueue.pop_front();
        const auto pending = item->changeSkin ? state.changeSkinDic.find(item->changeSkin) : state.changeSkinDic.end();
        // The last test matters when an actor cancels and asks again: its old item is still queued
        // while the dictionary names the new one. The old item is dropped here, and the new one is
        // served at its own place.
        if (item->state == ChangeSkinState::Cancel || pending == state.changeSkinDic.end() || pending->second != item) {
            // A destroyed actor's entry still names the item, which is about to serve another.
            std::erase_if(state.changeSkinDic, [item](const auto& entry) { return entry.second == item; });
            ReturnItem(item);
            continue;
        }
        // Removed before the parts change, so a request made during the change gets a new item and
        // a new place in the queue.
        state.changeSkinDic.erase(pending);
        // The changes may destroy the actor, so the item is read before.
        const ChangeSkinItem change = *item;
        item->state = ChangeSkinState::Succ;
        ReturnItem(item);
        change.changeSkin->ChangeBody(change.bodyPartAr, change.bodyResId);
        if (change.changeSkin) {
            change.changeSkin->ChangeFace(change.facePartAr, change.faceResId);
        }
        if (change.changeSkin) {
            change.changeSkin->ChangeHair(change.hairPartAr, change.hairResId);
        }
        return;
    }
}

void ChangeSkinBones::OnGameStop() {
    // The queue, the dictionary and the free list all point into the item store, so they must be
    // emptied together with it.
    state = {};
}

int ChangeSkinBones::CreateInId(int bundleNameId, int assetNameId, GameObjects::Completion complete,
                                LoadPriority loadPriority, int bodyResId, int faceResId, int hairResId) {
    auto requester = std::make_shared<ChangeSkinBoneObjRequester>();
    requester->bodyResId = bodyResId;
    requester->faceResId = faceResId;
    requester->hairResId = hairResId;
    return Request(bundleNameId, assetNameId, std::move(complete), loadPriority, std::move(requester), false);
}

int ChangeSkinBones::CreateAndAttachInId(int bundleNameId, int assetNameId, GameObjects::Completion complete,
                                         LoadPriority loadPriority, int bodyResId, int faceResId, int hairResId) {
    auto requester = std::make_shared<ChangeSkinBoneObjRequester>();
    requester->bodyResId = bodyResId;
    requester->faceResId = faceResId;
    requester->hairResId = hairResId;
    return Request(bundleNameId, assetNameId, std::move(complete), loadPriority, std::move(requester), true);
}

int ChangeSkinBones::Request(int bundleNameId, int assetNameId, GameObjects::Completion complete,
                             LoadPriority loadPriority, std::shared_ptr<ChangeSkinBoneObjRequester> requester,
                             bool isAttaching) {
    if (isAttaching) {
        return GameObjects::CreateAndAttachInIdWithRequester(bundleNameId, assetNameId, true, std::move(complete),
                                                             loadPriority, std::move(requester));
    }
    return GameObjects::CreateInIdWithRequester(bundleNameId, assetNameId, true, std::move(complete), loadPriority,
                                                std::move(requester));
}

void ChangeSkinBones::ChangeSkinAllPartAsync(const Handle<ChangeSkin>& changeSkin,
                                             const Handle<ActorRender>& bodyPartAr,
                                             const Handle<ActorRender>& facePartAr,
                                             const Handle<ActorRender>& hairPartAr, int bodyResId, int faceResId,
                                             int hairResId) {
    if (!changeSkin) {
        return;
    }
    // A new actor's entry starts as a null pointer, which tells a first request from a repeated
    // one. The reference stays good through TakeItem, which does not touch the dictionary.
    ChangeSkinItem*& item = state.changeSkinDic[changeSkin];
    if (item == nullptr) {
        item = TakeItem();
        item->changeSkin = changeSkin;
        item->state = ChangeSkinState::Waiting;
        state.waitChangeSkinQueue.push_back(item);
    }
    item->bodyPartAr = bodyPartAr;
    item->facePartAr = facePartAr;
    item->hairPartAr = hairPartAr;
    item->bodyResId = bodyResId;
    item->faceResId = faceResId;
    item->hairResId = hairResId;
}

// Dropping the entry lets the actor queue a fresh change at once, with an item of its own. Without
// a pending change nothing happens.
void ChangeSkinBones::CancelChangeSkinAllPart(const Handle<ChangeSkin>& changeSkin) {
    if (const auto pending = state.changeSkinDic.find(changeSkin); pending != state.changeSkinDic.end()) {
        // It stays in the queue until its turn comes.
        pending->second->state = ChangeSkinState::Cancel;
        state.changeSkinDic.erase(pending);
    }
}

ChangeSkinBones::ChangeSkinItem* ChangeSkinBones::TakeItem() {
    if (state.changeSkinItemPool.empty()) {
        return &state.itemStore.emplace_back();
    }
    ChangeSkinItem* item = state.changeSkinItemPool.back();
    state.changeSkinItemPool.pop_back();
    return item;
}

// Clearing drops the item's handles, so a caller must first copy what it still needs, as Upate
// does. The item must already be out of the queue and the dictionary, because the next TakeItem
// may give it to another actor.
void ChangeSkinBones::ReturnItem(ChangeSkinItem* item) {
    *item = {};
    state.changeSkinItemPool.push_back(item);
}

}  // namespace Lightfoot
