/*
 * Hands out materials that the factory builds from table records, counts who holds them, and
 * returns them to the factory when the last reference goes. A shared material is found by id or by
 * handle, a clone by its own handle. Each clone holds one reference on its shared material, so
 * releasing it ends in ReleaseSharedMaterial. The table is read first, then Initialize loads the
 * templates and opens the registry. A stop destroys the materials and closes the registry until
 * the next Initialize. A returned material waits in the factory until Update resets it.
 */
#include "client/assets/materials/material_datas.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "client/assets/materials/material_factory.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {
namespace {

// Kept for one id while it has references. refCount covers direct holders and clones alike: one
// get and two clones make 3, so with matching releases the item outlives its clones.
struct SharedMaterialItem {
    int materialId = 0;
    int refCount = 0;
    Handle<Material> material;
    OrderedSet<Handle<Material>> clones;
    // Finds the clone made earlier for a keyword, so that a second caller gets the same one.
    StringMap<Handle<Material>> keywordClones;
};

// Points back into the registry's id map, so this entry has to go before the shared item does.
struct CloneItem {
    SharedMaterialItem* shared = nullptr;
    /// Above 0 for a keyword clone.
    int keywordRefCount = 0;
};

/// The materials that are out.
struct Registry {
    bool isInitialized = false;
    // Owns the items. The other two maps hold raw pointers to them, so an item must keep its
    // address while others are added or removed.
    OrderedMap<int, SharedMaterialItem> sharedMaterialIdDic;
    OrderedMap<Handle<Material>, SharedMaterialItem*> sharedMaterialDic;
    OrderedMap<Handle<Material>, CloneItem> clonedSharedMatDic;
};

MaterialFactory factory;
StringMap<int> miscAbMaterials;
Registry registry;

// Also false before Initialize and after a stop, so a shared material released late is ignored
// without a message.
bool IsServed(int materialId) {
    return registry.isInitialized && factory.Serves(materialId);
}

void LogOnce(std::string_view text) {
    WebGLLogs::LogError(WebGLLogType::Error_One, text);
}

void LogNotMadeHere(int materialId) {
    LogOnce(Log::Line("[MaterialData] ReleaseSharedMaterial BigBug!!! 释放的材质球不是通过MaterialData创建: {0}",
                      materialId));
}

}  // namespace

bool MaterialDatas::ReadDataInBuffer(ByteSpan section) {
    // The ids of what is still out would mean something else in the new table.
    OnGameStop();
    // An empty section is no damage: it gives an empty table and the result true.
    std::optional<MaterialTable> table = section.empty() ? MaterialTable() : MaterialTable::Read(section);
    factory = MaterialFactory(table ? std::move(*table) : MaterialTable());
    miscAbMaterials.clear();
    for (const MaterialTable::MiscMaterial& misc : factory.GetTable().miscAbMaterials) {
        // Of two entries with the same name the first stays, as emplace does not overwrite.
        miscAbMaterials.emplace(StringPool::GetView(misc.assetNameStrId), misc.materialId);
    }
    return table.has_value();
}

void MaterialDatas::Initialize(const BundlePtr& shaderBundle) {
    registry.isInitialized = true;
    if (shaderBundle) {
        factory.LoadTemplates(*shaderBundle);
    }
}

void MaterialDatas::Update() {
    factory.CleanUpOne();
}

void MaterialDatas::OnGameStop() {
    // The registry is emptied, and isInitialized cleared with it, before the first material is
    // destroyed.
    const Registry stopped = std::exchange(registry, {});
    std::ranges::for_each(stopped.sharedMaterialDic.GetKeys(), Object::DestroyImmediate);
    std::ranges::for_each(stopped.clonedSharedMatDic.GetKeys(), Object::DestroyImmediate);
    // The factory keeps its table, so Initialize alone is enough to serve the same ids again.
    factory.DestroyMaterials();
}

Handle<Material> MaterialDatas::GetSharedMaterial(int materialId, int count) {
    if (!IsServed(materialId)) {
        return {};
    }
    SharedMaterialItem& item = registry.sharedMaterialIdDic[materialId];
    // The exchange yields the count from before the call, so 0 means that the lookup above has
    // just added the item. With counts 1 and then 3, the first call builds the material and the
    // second only raises refCount to 4.
    if (std::exchange(item.refCount, item.refCount + count) == 0) {
        item.materialId = materialId;
        item.material = factory.Make(materialId);
        registry.sharedMaterialDic.Add(item.material, &item);
    } else if (!item.material) {
        LogOnce("[MaterialDatas] GetMaterial Error, BigBug!!!! 材质球被其他地方非法释放");
    }
    return item.material;
}

void MaterialDatas::ReleaseSharedMaterial(int materialId, int count) {
    if (!IsServed(materialId)) {
        return;
    }
    SharedMaterialItem* item = registry.sharedMaterialIdDic.Find(materialId);
    if (!item) {
        LogNotMadeHere(materialId);
        return;
    }
    const int held = item->refCount;
    // With 3 held, releasing 2 leaves 1 and nothing more happens. With 2 held, releasing 3 gives
    // -1: the material goes back once, and the excess is logged at the end.
    if ((item->refCount -= count) > 0) {
        return;
    }
    // There are clones left only when somebody has released too often.
    for (const Handle<Material>& clone : item->clones) {
        // Otherwise the entry would point to the item that is removed below. The clone itself is
        // not given back here; a later release finds no entry and destroys it.
        registry.clonedSharedMatDic.Remove(clone);
    }
    factory.GiveBack(materialId, item->material);
    registry.sharedMaterialDic.Remove(item->material);
    // Comes after the two calls above, which still read the item's material.
    registry.sharedMaterialIdDic.Remove(materialId);
    // Releases beyond the references held find no material, as they would one at a time.
    if (count > held) {
        LogNotMadeHere(materialId);
    }
}

Handle<Material> MaterialDatas::GetMiscSharedMaterial(std::string_view assetName) {
    const auto found = miscAbMaterials.find(assetName);
    if (found == miscAbMaterials.end()) {
        Log::Error("[MaterialDatas]GetMiscSharedMaterial失败，misc/material下不存在对应的材质(需小写+后缀)： {0}",
                   assetName);
        return {};
    }
    return GetSharedMaterial(found->second);
}

Handle<Material> MaterialDatas::GetClonedMaterial(const Handle<Material>& sharedMaterial) {
    if (!sharedMaterial) {
        return {};
    }
    // No reference is added for it, so this result calls for no release of its own.
    if (IsCloneMaterial(sharedMaterial)) {
        return sharedMaterial;
    }
    SharedMaterialItem* item = registry.sharedMaterialDic.GetOr(sharedMaterial);
    if (!item) {
        Log::Error("[MaterialData] GetCloneMaterial BigBug!!! 提供的材质球不是通过MaterialData创建, {0}",
                   sharedMaterial->GetName());
        return {};
    }
    const Handle<Material> clone = factory.MakeClone(item->materialId, *sharedMaterial);
    // The clone's reference, which ReleaseClonedMaterial gives back.
    ++item->refCount;
    item->clones.Add(clone);
    // keywordRefCount stays 0, which marks a plain clone.
    registry.clonedSharedMatDic[clone].shared = item;
    return clone;
}

void MaterialDatas::ReleaseClonedMaterial(const Handle<Material>& clone) {
    // Works for a destroyed clone too, as its handle still serves as the key. Such a clone is
    // logged, but its reference on the shared material is still given back below.
    const std::optional<CloneItem> item = registry.clonedSharedMatDic.Take(clone);
    if (!clone) {
        LogOnce("[MaterialData] ReleaseClonedMaterial BigBug!!! 克隆材质球已被其他地方非法释放");
    } else if (!item) {
        Log::Error(
            "[MaterialData] ReleaseClonedMaterial BigBug!!！释放的材质球不是通过GetCloneMaterial创建或重复释放1");
        Object::DestroyImmediate(clone);
    }
    if (!item) {
        return;
    }
    SharedMaterialItem& shared = *item->shared;
    shared.clones.Remove(clone);
    // Searches by value, since the clone's entry does not record a keyword. A plain clone matches
    // nothing.
    std::erase_if(shared.keywordClones, [&](const auto& entry) { return entry.second == clone; });
    factory.GiveBack(shared.materialId, clone);
    // Must come last: with the final reference it removes the item that `shared` refers to.
    ReleaseSharedMaterial(shared.materialId);
}

Handle<Material> MaterialDatas::GetSharedKeywordClonedMaterial(const Handle<Material>& sharedMaterial,
                                                               std::string_view keyword) {
    if (sharedMaterial && IsCloneMaterial(sharedMaterial)) {
        Log::Error("[MaterialData] GetSharedKeywordClonedMaterial BigBug!!! 提供的材质球必须是共享材质球 {0}",
                   sharedMaterial->GetName());
        return {};
    }
    if (SharedMaterialItem* shared = registry.sharedMaterialDic.GetOr(sharedMaterial)) {
        if (const auto found = shared->keywordClones.find(keyword); found != shared->keywordClones.end()) {
            // Further askers raise the clone's own count. The shared material holds one reference
            // for the clone, however many use it.
            ++registry.clonedSharedMatDic.At(found->second).keywordRefCount;
            return found->second;
        }
    }
    // Also deals with an empty handle and with a material from elsewhere, and gives an empty
    // handle for both.
    const Handle<Material> clone = GetClonedMaterial(sharedMaterial);
    if (clone) {
        clone->EnableKeyword(keyword);
        CloneItem& item = registry.clonedSharedMatDic.At(clone);
        item.keywordRefCount = 1;
        item.shared->keywordClones.emplace(keyword, clone);
    }
    return clone;
}

void MaterialDatas::ReleaseSharedKeywordClonedMaterial(const Handle<Material>& clone) {
    if (!clone) {
        LogOnce("[MaterialData] ReleaseSharedKeywordClonedMaterial BigBug!!! 克隆材质球已被其他地方非法释放");
        return;
    }
    CloneItem* item = registry.clonedSharedMatDic.Find(clone);
    // After the message the release goes ahead all the same: a plain clone is given back as usual,
    // and an unknown material is destroyed by ReleaseClonedMaterial.
    if (!item || item->keywordRefCount == 0) {
        Log::Error(
            "[MaterialData] ReleaseSharedKeywordClonedMaterial "
            "BigBug!!！释放的材质球不是通过GetSharedKeywordClonedMaterial创建或重复释放: {0}",
            clone->GetName());
    } else if (--item->keywordRefCount > 0) {
        return;
    }
    // Of two askers, the first brings the count to 1 and returns above, the second to 0 and gets
    // here.
    ReleaseClonedMaterial(clone);
}

bool MaterialDatas::IsSharedMaterial(const Handle<Material>& material) {
    return registry.sharedMaterialDic.Contains(material);
}

bool MaterialDatas::IsCloneMaterial(const Handle<Material>& material) {
    return registry.clonedSharedMatDic.Contains(material);
}

void MaterialDatas::TryGetClonedMaterials(const Handle<Material>& sharedMaterial,
                                          std::vector<Handle<Material>>& clones) {
    if (const SharedMaterialItem* item = registry.sharedMaterialDic.GetOr(sharedMaterial)) {
        clones.insert(clones.end(), item->clones.begin(), item->clones.end());
    }
}

MaterialTextures MaterialDatas::GetSharedMaterialAttachTextures(int materialId) {
    return IsServed(materialId) ? factory.GetTextures(materialId) : MaterialTextures();
}

int MaterialDatas::GetUsingMaterialCount() {
    // Materials that wait for their reset or lie in a pool are not counted.
    return static_cast<int>(registry.sharedMaterialIdDic.size() + registry.clonedSharedMatDic.size());
}

int MaterialDatas::GetMaterialPoolCount() {
    return factory.GetPoolCount();
}

}  // namespace Lightfoot
