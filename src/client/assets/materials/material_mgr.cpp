/*
 * Keeps a record for each renderer of the materials it had and of the clones that took their
 * place. The record is made before clones are put on, since afterwards the renderer would report
 * the clones as its materials. Asking again returns the recorded clones. A release takes the
 * record out of the map and gives each clone back to MaterialDatas through the function that
 * matches how it was obtained. Update does this for renderers that have been destroyed.
 */
#include "client/assets/materials/material_mgr.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/assets/materials/material_datas.h"

namespace Lightfoot {
namespace {

using Materials = MaterialMgr::Materials;

// The addition that makes the fourth clone is logged, yet it goes through.
constexpr size_t kSuspiciousCloneCount = 4;

struct RendererItem {
    // Taken from the renderer when the record is made, empty slots included. TryAddSharedMaterial
    // and TryRemoveSharedMaterial edit it afterwards.
    Materials sharedMats;
    // Absent until clones are asked for. Present but empty when there was nothing to clone, so
    // that the attempt is not repeated.
    std::optional<Materials> cloneMats;
    /// What each of `cloneMats` was made from. Not every shared material has a clone.
    Materials clonedFrom;
    // Kept apart because these need another release function. A renderer can have both kinds on
    // record, and shows the set that was put on last.
    std::optional<Materials> sharedKeywordCloneMats;
};

struct State {
    OrderedMap<Handle<Renderer>, RendererItem> rendererMatsDic;
};

State state;
const Base::ServiceStates::Entry entry{"MaterialMgr", state, [] { return state.rendererMatsDic.empty(); }};

Handle<Material> FirstOf(const Materials& materials) {
    return materials.empty() ? nullptr : materials.front();
}

// The renderer must be alive at its first visit, when its materials are read. Later visits return
// the record as it is, even if other materials have been put on the renderer since.
RendererItem& GetOrAddItem(const Handle<Renderer>& renderer) {
    if (RendererItem* item = state.rendererMatsDic.Find(renderer)) {
        return *item;
    }
    RendererItem& item = state.rendererMatsDic[renderer];
    item.sharedMats = renderer->GetSharedMaterials();
    return item;
}

// Works on a copy, so the recorded list stays whole. From A, an empty slot and a clone, A alone is
// left, and the renderer then gets a single material.
Materials ListCloneable(Materials materials) {
    std::erase_if(materials, [](const Handle<Material>& material) {
        return !material || MaterialDatas::IsCloneMaterial(material);
    });
    return materials;
}

/// A renderer that has nothing to clone keeps what it has.
template <class Clone>
Materials PutClonesOn(Renderer& renderer, const Materials& originals, Clone clone) {
    Materials clones;
    // Gives one entry for each original, an empty one where cloning failed, so that both lists
    // match by index.
    std::ranges::transform(originals, std::back_inserter(clones), clone);
    if (!clones.empty()) {
        renderer.SetSharedMaterials(clones);
    }
    return clones;
}

// On return cloneMats has a value, which callers dereference without a check.
RendererItem& GetItemWithClones(const Handle<Renderer>& renderer) {
    RendererItem& item = GetOrAddItem(renderer);
    if (!item.cloneMats) {
        item.clonedFrom = ListCloneable(item.sharedMats);
        item.cloneMats = PutClonesOn(*renderer, item.clonedFrom, MaterialDatas::GetClonedMaterial);
    }
    return item;
}

/// A slot is empty where the original could not be cloned, which has been logged.
void ReleaseEach(const std::optional<Materials>& clones, void (*release)(const Handle<Material>&)) {
    for (const Handle<Material>& clone : clones.value_or(Materials())) {
        // A clone that was destroyed elsewhere is not empty in this sense. It is passed on, so
        // that ReleaseClonedMaterial can still drop its entry and its reference on the shared
        // material.
        if (!clone.IsEmpty()) {
            release(clone);
        }
    }
}

}  // namespace

Materials MaterialMgr::GetClonedMaterials(const Handle<Renderer>& renderer) {
    return renderer ? *GetItemWithClones(renderer).cloneMats : Materials();
}

Handle<Material> MaterialMgr::GetClonedMaterial(const Handle<Renderer>& renderer) {
    return renderer ? FirstOf(*GetItemWithClones(renderer).cloneMats) : nullptr;
}

Materials MaterialMgr::GetSharedKeywordClonedMaterials(const Handle<Renderer>& renderer, std::string_view keyword) {
    if (!renderer) {
        return {};
    }
    const auto makeClone = [&](const Handle<Material>& shared) {
        const Handle<Material> clone = MaterialDatas::GetSharedKeywordClonedMaterial(shared, keyword);
        if (!clone) {
            Log::Error("[MaterialMgr] GetSharedKeywordClonedMaterials, 材质球为空: {0}, {1}, ", renderer->GetName(),
                       shared->GetName());
        }
        return clone;
    };
    RendererItem& item = GetOrAddItem(renderer);
    if (!item.sharedKeywordCloneMats) {
        // Made from the recorded originals even when plain clones are on the renderer. Those are
        // replaced there, but stay on record until they are released.
        item.sharedKeywordCloneMats = PutClonesOn(*renderer, ListCloneable(item.sharedMats), makeClone);
    }
    return *item.sharedKeywordCloneMats;
}

Handle<Material> MaterialMgr::GetSharedKeywordClonedMaterial(const Handle<Renderer>& renderer,
                                                             std::string_view keyword) {
    return FirstOf(GetSharedKeywordClonedMaterials(renderer, keyword));
}

std::optional<Materials> MaterialMgr::TryGetClonedMaterials(const Handle<Renderer>& renderer) {
    const RendererItem* item = state.rendererMatsDic.Find(renderer);
    // Without a value both for an unknown renderer and for one that has no plain clones.
    return item ? item->cloneMats : std::nullopt;
}

std::optional<Materials> MaterialMgr::TryGetSharedMaterials(const Handle<Renderer>& renderer) {
    const RendererItem* item = state.rendererMatsDic.Find(renderer);
    return item ? std::optional(item->sharedMats) : std::nullopt;
}

Materials MaterialMgr::GetSharedMaterials(const Handle<Renderer>& renderer) {
    // The record takes precedence, because the renderer itself may be showing clones.
    return renderer ? TryGetSharedMaterials(renderer).value_or(renderer->GetSharedMaterials()) : Materials();
}

Handle<Material> MaterialMgr::GetSharedMaterial(const Handle<Renderer>& renderer) {
    // Searched before the renderer is tested, so a destroyed one still yields its recorded
    // material until Update takes the record.
    if (const RendererItem* item = state.rendererMatsDic.Find(renderer)) {
        return FirstOf(item->sharedMats);
    }
    return renderer ? renderer->GetSharedMaterial() : nullptr;
}

void MaterialMgr::TryDestroyCloneMats(const Handle<Renderer>& renderer) {
    // Taking the record out first means that a second call finds nothing to release. The renderer
    // itself is not touched, so it may already be destroyed.
    if (const std::optional<RendererItem> item = state.rendererMatsDic.Take(renderer)) {
        ReleaseEach(item->cloneMats, MaterialDatas::ReleaseClonedMaterial);
        ReleaseEach(item->sharedKeywordCloneMats, MaterialDatas::ReleaseSharedKeywordClonedMaterial);
    }
}

void MaterialMgr::ResumeSharedMaterials(const Handle<Renderer>& renderer) {
    if (const RendererItem* item = state.rendererMatsDic.Find(renderer); item && renderer) {
        // The originals go back on before the clones are released, so the renderer is not left
        // showing materials that are queued for their reset.
        renderer->SetSharedMaterials(item->sharedMats);
    }
    TryDestroyCloneMats(renderer);
}

void MaterialMgr::SetSharedMaterial(const Handle<Renderer>& renderer, const Handle<Material>& material) {
    if (renderer) {
        // With the record gone, the next request for clones starts from the new material.
        TryDestroyCloneMats(renderer);
        renderer->SetSharedMaterials({material});
    }
}

void MaterialMgr::TryAddSharedMaterial(const Handle<Renderer>& renderer, const Handle<Material>& sharedMaterial) {
    if (!renderer) {
        return;
    }
    RendererItem& item = GetItemWithClones(renderer);
    if (sharedMaterial && std::ranges::count(item.sharedMats, sharedMaterial) == 0) {
        // The lists grow together, since TryRemoveSharedMaterial finds a clone by the position of
        // its original.
        item.sharedMats.push_back(sharedMaterial);
        item.clonedFrom.push_back(sharedMaterial);
        item.cloneMats->push_back(MaterialDatas::GetClonedMaterial(sharedMaterial));
        if (item.cloneMats->size() >= kSuspiciousCloneCount) {
            Log::Error("[MateriallMgr]TryAddSharedMaterial出Bug!!! 数量超过{0}, {1}", sharedMaterial->GetName(),
                       item.cloneMats->size());
        }
    }
    renderer->SetSharedMaterials(*item.cloneMats);
}

void MaterialMgr::TryRemoveSharedMaterial(const Handle<Renderer>& renderer, const Handle<Material>& sharedMaterial) {
    if (!renderer) {
        return;
    }
    RendererItem& item = GetItemWithClones(renderer);
    const auto isSought = [&](const Handle<Material>& material) { return material == sharedMaterial; };
    // The two searches are separate, because a material can be in sharedMats without having a
    // clone. Of duplicates only the first goes.
    if (const auto shared = std::ranges::find_if(item.sharedMats, isSought); shared != item.sharedMats.end()) {
        item.sharedMats.erase(shared);
    }
    if (const auto original = std::ranges::find_if(item.clonedFrom, isSought); original != item.clonedFrom.end()) {
        // With A, B and C in clonedFrom, B is at offset 1, and so is its clone.
        const auto clone = item.cloneMats->begin() + (original - item.clonedFrom.begin());
        ReleaseEach(Materials{*clone}, MaterialDatas::ReleaseClonedMaterial);
        item.cloneMats->erase(clone);
        item.clonedFrom.erase(original);
    }
    // When the last clone has gone, this puts an empty list on the renderer, unlike PutClonesOn.
    renderer->SetSharedMaterials(*item.cloneMats);
}

void MaterialMgr::Update() {
    // The handle of a destroyed renderer tests false but still works as the key of its record.
    const auto dead = std::ranges::find_if(state.rendererMatsDic, [](const auto& entry) { return !entry.first; });
    if (dead != state.rendererMatsDic.end()) {
        // Passes a copy, since the call removes the entry that holds the key.
        TryDestroyCloneMats(Handle(dead->first));
    }
}

void MaterialMgr::OnGameStop() {
    state = {};
}

}  // namespace Lightfoot
