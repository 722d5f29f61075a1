/*
 * Loads the textures of a material and sets them on it and its clones once the last one has
 * arrived. The first TryGetMatAssets puts one property for each texture on the wait list of its
 * priority; later ones only add a reference. Update walks these lists and asks TexturePools again
 * for each waiting texture until it comes or fails. The last ReleaseMatAssets forgets the
 * properties and gives back what they hold. A call into TexturePools can run other completions, so
 * state is settled before such a call and checked again after it.
 */
#include "client/assets/materials/material_pools.h"

#include "base/state_text.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/typed/texture_pools.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_database.h"
#include "client/loading/tables/webgl_init_cfg_lzma_bundle.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

// A property goes from WaitLoad to Loading with its first request, then to Loaded or LoadFail. It
// is on a wait list during the first two. A failed one is not asked for again until the material
// has lost its last reference and is requested anew.
enum class LoadState { WaitLoad, Loading, LoadFail, Loaded };

struct MaterialItem;

/// One texture of one material.
struct PropertyItem : Pooled {
    // Points into materialDic, so it holds only until the material's entry is taken out.
    MaterialItem* ownMatItem = nullptr;
    PropertyId name;
    // The string pool's own. Empty for an unknown guid, whose texture then never comes.
    std::string_view abName;
    std::string_view assetName;
    LoadPriority loadPriority = LoadPriority::Normal;
    WebGLMemory::MemoryTag memoryTag = WebGLMemory::MemoryTag::Defualt;
    Handle<Texture> texture;
    LoadState loadState = LoadState::WaitLoad;
    // Null while the property is on no wait list, which UpdateLoad relies on.
    RLinkedListNode<PropertyItem*>* waitNode = nullptr;
};

struct MaterialItem {
    // True at once for a material without textures. With one of three failed the count stops at 2,
    // so the two that came are not applied either.
    bool IsAssetAllLoaded() const { return loadedAssetCount == properties.size(); }

    Handle<Material> orignalMat;
    std::vector<PropertyItem*> properties;
    size_t loadedAssetCount = 0;
    int refCount = 0;
};

struct State {
    bool isInitialized = false;
    OrderedMap<Handle<Material>, MaterialItem> materialDic;
    WaitLists<PropertyItem> waitLoadLists;
};

State state;
// Its records are recycled across a restart, as every arena's are.
Arena<PropertyItem> propertyItems;

bool IsAtRest() {
    return !state.isInitialized && state.materialDic.empty() && state.waitLoadLists.GetCount() == 0;
}

const Base::ServiceStates::Entry entry{"MaterialPools", state, IsAtRest};

bool IsWorking() {
    return state.isInitialized && SystemInfos::GetIsAssetBundle();
}

PropertyItem& AddProperty(MaterialItem& owner, const MaterialTexture& texture, bool isUseLod) {
    PropertyItem& item = *owner.properties.emplace_back(propertyItems.Acquire());
    item.ownMatItem = &owner;
    item.name = StringPool::GetView(texture.nameId);
    // Asked with LOD, guids 12 and 30 give 30, while 12 and 0 fall back to 12.
    const int guid = isUseLod && texture.assetGuidStrIdLod1 > 0 ? texture.assetGuidStrIdLod1 : texture.assetGuidStrId;
    if (const std::optional<WebGLDatabase::AssetPath> path = WebGLDatabase::GuidToPath(guid)) {
        item.abName = path->abName;
        item.assetName = path->assetName;
    } else {
        // Reads the material's name, so orignalMat must be set before properties are added.
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[MaterialPools] GuidToPath Fail! Material Name:{0} {1} {2}, {3}",
                                      owner.orignalMat->GetName(), isUseLod, guid, StringPool::GetView(guid)));
    }
    return item;
}

// The wait list comes first, while the record still holds its node.
void Forget(PropertyItem* item) {
    state.waitLoadLists.Remove(*item);
    propertyItems.ResetAndRelease(item);
}

void ApplyTextures(const MaterialItem& item) {
    // The clones are looked up at this point, which covers those made during loading. One made
    // later takes its textures from the original in MaterialFactory::MakeClone.
    std::vector<Handle<Material>> materials{item.orignalMat};
    MaterialDatas::TryGetClonedMaterials(item.orignalMat, materials);
    for (const Handle<Material>& material : materials) {
        if (!material) {
            continue;
        }
        for (const PropertyItem* property : item.properties) {
            material->SetTexture(property->name, property->texture);
        }
    }
}

void AskForTexture(const Ref<PropertyItem>& item) {
    // The views are copied, since the item may be recycled during the calls below, while the
    // string pool's text stays.
    const std::string_view abName = item->abName;
    const std::string_view assetName = item->assetName;
    // Looked at only after a first request, so a property in WaitLoad gets its own request even if
    // the texture failed for somebody else before.
    if (item->loadState == LoadState::Loading && TexturePools::IsLoadTextureFail(abName, assetName)) {
        item->loadState = LoadState::LoadFail;
        state.waitLoadLists.Remove(*item);
        return;
    }
    // Set before the request, so that the check after it can tell whether a completion has changed
    // the item.
    item->loadState = LoadState::Loading;
    const Handle<Texture> texture =
        TexturePools::TryGetOrLoadTexture(abName, assetName, item->loadPriority, true, item->memoryTag);
    // Still on its way. The property stays on its list and is asked for again in the next pass.
    if (!texture) {
        return;
    }
    // A request that is served at once can run the completions of others, and those may have dealt with this item.
    if (!item || item->loadState != LoadState::Loading) {
        // The texture came with a reference that this item no longer wants.
        TexturePools::ReleaseTexture(abName, assetName);
        return;
    }
    item->texture = texture;
    item->loadState = LoadState::Loaded;
    state.waitLoadLists.Remove(*item);
    ++item->ownMatItem->loadedAssetCount;
    if (item->ownMatItem->IsAssetAllLoaded()) {
        ApplyTextures(*item->ownMatItem);
    }
}

void UpdateLoad(LoadPriority priority) {
    // Walks a snapshot, because AskForTexture takes properties off the list and completions may
    // remove others.
    std::vector<Ref<PropertyItem>> waiting;
    waiting.reserve(state.waitLoadLists[priority].Count());
    for (PropertyItem* item : state.waitLoadLists[priority]) {
        waiting.emplace_back(item);
    }
    for (const Ref<PropertyItem>& item : waiting) {
        // Passes over a property that was released or has left its list since the snapshot.
        if (item && item->waitNode) {
            AskForTexture(item);
        }
    }
}

}  // namespace

void MaterialPools::Initialize() {
    state.isInitialized = true;
    // The material table comes with the init-config pack, long before the table gets its shaders.
    WebGLInitCfgLzmaBundle::SetSectionReader(InitCfgSectionId::MaterialDatas, MaterialDatas::ReadDataInBuffer);
}

void MaterialPools::Update() {
    // Goes from the highest priority down, and ends early once no list has anything left.
    for (int priority = kLoadPriorityCount - 1; priority >= 0 && state.waitLoadLists.GetCount() > 0; --priority) {
        UpdateLoad(LoadPriority{priority});
    }
}

void MaterialPools::OnGameStop() {
    // Forgetting a property takes it off its wait list too, so that the lists' shared count stays true.
    for (const auto& [material, item] : state.materialDic) {
        std::ranges::for_each(item.properties, Forget);
    }
    // Clears isInitialized too, so TryGetMatAssets does nothing until the next Initialize.
    state = {};
}

void MaterialPools::TryGetMatAssets(const Handle<Material>& material, MaterialTextures textures,
                                    LoadPriority loadPriority, bool isUseLod, WebGLMemory::MemoryTag memoryTag) {
    if (!material || !IsWorking()) {
        return;
    }
    RequireValid(loadPriority);
    MaterialItem& item = state.materialDic[material];
    // For a material that is already known, the textures, priority, LOD choice and memory tag of
    // this call are ignored.
    if (item.refCount++ > 0) {
        return;
    }
    item.orignalMat = material;
    for (const MaterialTexture& texture : textures) {
        PropertyItem& property = AddProperty(item, texture, isUseLod);
        property.memoryTag = memoryTag;
        state.waitLoadLists.Add(property, loadPriority);
    }
    // From this priority up, the first pass runs now instead of at the next Update. It covers the
    // whole list, so textures of other materials waiting there are asked for as well.
    if (loadPriority >= LoadPriority::RenderSync) {
        UpdateLoad(loadPriority);
    }
}

void MaterialPools::ReleaseMatAssets(const Handle<Material>& material) {
    MaterialItem* item = state.materialDic.Find(material);
    if (!item) {
        // An empty handle, or a release after a stop, passes without a message.
        if (material && IsWorking()) {
            Log::Error("[MaterialPool] ReleaseMatAssets!!! {0} ，引于小于0", material->GetName());
        }
        return;
    }
    if (--item->refCount > 0) {
        return;
    }
    // From here on the properties' ownMatItem points to nothing, so they are forgotten before
    // TexturePools is called.
    const std::vector<PropertyItem*> properties = state.materialDic.Take(material)->properties;
    // All leave their lists first, since a cancellation calls back.
    std::vector<PropertyItem> released;
    for (PropertyItem* property : properties) {
        // Copied because Forget resets the record, while its names and state are needed below.
        released.push_back(*property);
        Forget(property);
    }
    for (const PropertyItem& property : released) {
        // Loading has a request to cancel and Loaded a reference to return. The other two states
        // have nothing to give back.
        if (property.loadState == LoadState::Loading) {
            TexturePools::TryCancleLoadTexture(property.abName, property.assetName);
        } else if (property.loadState == LoadState::Loaded) {
            TexturePools::ReleaseTexture(property.abName, property.assetName);
        }
    }
}

bool MaterialPools::IsMatAssetLoaded(const Handle<Material>& material) {
    const MaterialItem* item = state.materialDic.Find(material);
    // A material that was never requested counts as loaded, so nobody waits for it in vain. After
    // a failure the result stays false, so a caller that polls this needs IsMatAssetFailed too.
    return !material || !item || item->IsAssetAllLoaded();
}

bool MaterialPools::IsMatAssetFailed(const Handle<Material>& material) {
    const MaterialItem* item = state.materialDic.Find(material);
    const auto hasFailed = [](const PropertyItem* property) { return property->loadState == LoadState::LoadFail; };
    // One failed texture is enough, even while others are still loading.
    return item && std::ranges::any_of(item->properties, hasFailed);
}

void MaterialPools::TryChangeLoadPriority(const Handle<Material>& material, LoadPriority loadPriority) {
    RequireValid(loadPriority);
    const MaterialItem* item = state.materialDic.Find(material);
    if (!item) {
        return;
    }
    for (PropertyItem* property : item->properties) {
        if (property->loadState == LoadState::WaitLoad) {
            // No request has been made yet, so changing the wait list is enough.
            state.waitLoadLists.Add(*property, loadPriority);
        } else if (property->loadState == LoadState::Loading) {
            // The request is already with TexturePools, so the priority is changed there, and the
            // property stays on its present wait list.
            TexturePools::TryChangeLoadPriority(property->abName, property->assetName, loadPriority);
        }
    }
}

}  // namespace Lightfoot
