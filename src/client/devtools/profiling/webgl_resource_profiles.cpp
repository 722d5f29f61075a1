/*
 * Keeps records of bundles, assets, downloads, loads and created objects, and writes them as
 * comma-separated reports. A first load, request or creation makes the record, later notifications
 * find it by the same key and update it, and BuildReport walks the records to write the rows. Use,
 * unload and completion calls whose key has no record are dropped, so they count only after the
 * start was recorded. The bundle and asset profiles share the stay helpers, in which a time stamp
 * of -1 means that no stay is running.
 */
#include "client/devtools/profiling/webgl_resource_profiles.h"

#include "base/format.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/render/effects/srp_effect.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/resources/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr float kBytesPerKilobyte = 1024.0f;
constexpr std::string_view kNoValue = "-";

float ToKilobytes(int bytes) {
    // The cast comes before the division, so 1536 bytes give 1.5 and not 1.
    return static_cast<float>(bytes) / kBytesPerKilobyte;
}

/// All finished stays and the running one, per load.
float GetMeanStay(float totalExistTime, float timeStamp, int loadCount, float now) {
    // A stamp of 0 or more marks a running stay, whose time up to now is added. With 30 seconds
    // finished, a stamp of 100, now at 110 and 2 loads, the total is 40 and the mean 20.
    const float total = timeStamp >= 0 ? totalExistTime + (now - timeStamp) : totalExistTime;
    // The divisor is at least 1, because the call that creates a record also counts its first
    // load.
    return total / static_cast<float>(loadCount);
}

/// A stay ends; one that began while the profile was closed has no stamp and adds nothing.
void EndStay(float& totalExistTime, float& timeStamp, bool& active) {
    if (timeStamp >= 0) {
        totalExistTime += SRPTime::GetFrameTime() - timeStamp;
    }
    // With the stamp reset, a second unload in a row finds -1 and leaves the total as it was.
    timeStamp = -1;
    active = false;
}

template <class Item>
Item* FindInner(OrderedMap<std::string, OrderedMap<std::string, Item>>& outer, std::string_view bundle,
                std::string_view asset) {
    // A plain lookup leaves no empty inner map behind for an unknown bundle, as the index operator
    // would. The result is null when either key is absent.
    auto* inner = outer.Find(bundle);
    return inner ? inner->Find(asset) : nullptr;
}

LoadPriority ToPriority(int priority) {
    // The number has to be the value of a LoadPriority enumerator; it is converted as it stands.
    return static_cast<LoadPriority>(priority);
}

}  // namespace

void WebGLABProfile::OnCacheAssetBundle(std::string_view bundle, int byteSize) {
    if (!isOpen) {
        return;
    }
    ABItem* item = abDic.Find(bundle);
    if (!item) {
        // The size is that of the first caching. A later call changes only the count, the stamp
        // and the flag.
        item = &abDic.Add(bundle, {.bundleName = std::string(bundle), .size = byteSize});
    }
    item->loadCount += 1;
    item->cacheTimeStamp = SRPTime::GetFrameTime();
    item->active = true;
}

void WebGLABProfile::OnUseBundle(std::string_view bundle) {
    if (!isOpen) {
        return;
    }
    // The use of a bundle whose caching was not recorded makes no record.
    if (ABItem* item = abDic.Find(bundle)) {
        item->useCount += 1;
    }
}

void WebGLABProfile::OnUnloadAssetBundle(std::string_view bundle) {
    if (!isOpen) {
        return;
    }
    if (ABItem* item = abDic.Find(bundle)) {
        // The record stays in the map, so a later caching goes on with the same counts and total.
        EndStay(item->totalExistTime, item->cacheTimeStamp, item->active);
    }
}

std::string WebGLABProfile::BuildReport() const {
    const float now = Time::GetRealtimeSinceStartup();
    std::string text = "Name, LoadCount, UseCount, Mem(kb), ExistTime(s), Active\n";
    for (const auto& [name, item] : abDic) {
        // An unloaded bundle still gets its row, with the mean taken over its finished stays
        // alone.
        text += Format("{0}, {1}, {2}, {3:0.0}, {4:0.0}, {5}\n", item.bundleName, item.loadCount, item.useCount,
                       ToKilobytes(item.size),
                       GetMeanStay(item.totalExistTime, item.cacheTimeStamp, item.loadCount, now), item.active);
    }
    return text;
}

void WebGLAssetProfile::OnLoadAsset(std::string_view bundle, std::string_view asset, const Object* object, int memory) {
    if (!isOpen) {
        return;
    }
    // The index operator makes the inner map when the bundle has its first asset.
    auto& assets = abAssetsDic[bundle];
    AssetItem* item = assets.Find(asset);
    if (!item) {
        item = &assets.Add(asset, {.bundleName = std::string(bundle), .assetName = std::string(asset), .mem = memory});
        // The kind is examined only when the record is made. A null object fails all three tests
        // and stays Unknown. The mesh test compares the exact class, so an object of a class
        // derived from Mesh stays Unknown too.
        if (const auto* texture = dynamic_cast<const PixelTexture*>(object)) {
            item->assetType = AssetType::Texture;
            item->param1 = ToUnderlying(texture->GetFormat());
            item->formatName = EnumName(texture->GetFormat());
        } else if (const auto* target = dynamic_cast<const RenderTexture*>(object)) {
            item->assetType = AssetType::Texture;
            item->param1 = ToUnderlying(target->GetFormat());
            item->formatName = EnumName(target->GetFormat());
        } else if (object && &object->GetClass() == &ClassOf<Mesh>()) {
            constexpr int kIndicesPerTriangle = 3;
            item->assetType = AssetType::Mesh;
            // Three indices make a triangle, so 3600 indices give 1200. The static cast relies on
            // the class comparison above.
            item->param1 = static_cast<const Mesh*>(object)->GetIndexCount(0) / kIndicesPerTriangle;
        }
    }
    // From here on new and known assets are treated alike; a new record starts at 0 and leaves
    // this call with 1 load.
    item->loadCount += 1;
    item->timeStamp = SRPTime::GetFrameTime();
    item->active = true;
}

void WebGLAssetProfile::OnUnloadAsset(std::string_view bundle, std::string_view asset) {
    if (!isOpen) {
        return;
    }
    if (AssetItem* item = Find(bundle, asset)) {
        EndStay(item->totalExistTime, item->timeStamp, item->active);
    }
}

void WebGLAssetProfile::OnUseAsset(std::string_view bundle, std::string_view asset) {
    if (!isOpen) {
        return;
    }
    if (AssetItem* item = Find(bundle, asset)) {
        item->useCount += 1;
    }
}

WebGLAssetProfile::AssetItem* WebGLAssetProfile::Find(std::string_view bundle, std::string_view asset) {
    return FindInner(abAssetsDic, bundle, asset);
}

const WebGLAssetProfile::AssetItem* WebGLAssetProfile::FindItem(std::string_view bundle, std::string_view asset) const {
    // Dropping const lets both lookups share one path. Find changes nothing, and the caller gets
    // the record back as const.
    return const_cast<WebGLAssetProfile*>(this)->Find(bundle, asset);
}

std::string WebGLAssetProfile::BuildReport() const {
    const float now = SRPTime::GetFrameTime();
    std::string text = "Name, AssetBundle, Mem(kb), Format, Triangle, LoadCount, ExistTime(s), UseCount, Active\n";
    for (const auto& [bundle, assets] : abAssetsDic) {
        for (const auto& [name, item] : assets) {
            // Columns that do not apply to the asset's type keep the dash, so every row has the
            // same nine columns.
            std::string memory(kNoValue);
            std::string format(kNoValue);
            std::string triangles(kNoValue);
            // The memory is printed for textures and meshes only, although mem is stored for the
            // other assets as well.
            if (item.assetType != AssetType::Unknown) {
                memory = Format("{0:0.0}", ToKilobytes(item.mem));
            }
            if (item.assetType == AssetType::Texture) {
                format = item.formatName;
            } else if (item.assetType == AssetType::Mesh) {
                triangles = Format("{0}", item.param1);
            }
            text += Format("{0}, {1}, {2}, {3}, {4}, {5}, {6:0.0}, {7}, {8}\n", item.assetName, item.bundleName, memory,
                           format, triangles, item.loadCount,
                           GetMeanStay(item.totalExistTime, item.timeStamp, item.loadCount, now), item.useCount,
                           item.active);
        }
    }
    return text;
}

void WebGLDownloadProfile::RecordDownloadStart(std::string_view url, int waitFrameInQueue, int priority) {
    // A URL that is already known keeps the wait, priority, time and role level of its first
    // request.
    if (url.starts_with("file://") || downloadDic.Contains(url)) {
        return;
    }
    downloadDic.Add(url, {.name = WebGLUpdateUrl::GetRelativePath(url),
                          .loadPriority = ToPriority(priority),
                          .waitFrameInQueue = waitFrameInQueue,
                          .reqDownloadTime = SRPTime::GetFrameTime(),
                          .roleLevel = WebGLGameEngineEvent::roleLevel});
}

void WebGLDownloadProfile::RecordDownloadComplete(std::string_view url, int byteSize) {
    if (url.starts_with("file://")) {
        return;
    }
    DownloadItem* item = downloadDic.Find(url);
    // A completion without a recorded request has no start time to measure from.
    if (!item) {
        return;
    }
    item->count += 1;
    // The first completion alone sets time and size. A request at 12.5 that completes at 14.0
    // costs 1.5 seconds; another completion at 20.0 raises the count to 2 and leaves the 1.5.
    if (item->count == 1) {
        item->costTime = SRPTime::GetFrameTime() - item->reqDownloadTime;
        item->size = byteSize;
    }
}

std::string WebGLDownloadProfile::BuildReport() const {
    std::string text = "Index, Name, Time(s), CostTime(s), WaitFrameInQueue, Size(kb), Priority, RoleLevel, Count\n";
    int index = 0;
    // A download that has not completed is listed too, with a cost, size and count of 0.
    for (const auto& [url, item] : downloadDic) {
        text += Format("{0}, {1}, {2:0.000}, {3:0.000}, {4}, {5:0.0}, {6}, Lv.{7}, {8}\n", index++, item.name,
                       item.reqDownloadTime, item.costTime, item.waitFrameInQueue, ToKilobytes(item.size),
                       item.loadPriority, item.roleLevel, item.count);
    }
    return text;
}

void WebGLLoadProfile::OnLoadStart(std::string_view bundle, std::string_view asset, int priority, bool isAsync) {
    if (!isOpen) {
        return;
    }
    auto& loads = abAssetLoadDic[bundle];
    // Later loads of a listed asset add no row; they show only in the count that OnLoadComplete
    // raises.
    if (loads.Contains(asset)) {
        return;
    }
    LoadItem& item = loadList.emplace_back(LoadItem{.bundleName = std::string(bundle),
                                                    .assetName = std::string(asset),
                                                    .loadPriority = ToPriority(priority),
                                                    .isAsync = isAsync,
                                                    .roleLevel = WebGLGameEngineEvent::roleLevel,
                                                    .time = SRPTime::GetFrameTime()});
    // The map holds just the address. Completions and priority changes write through it into
    // loadList, so an element must stay there as long as the map refers to it.
    loads.Add(asset, &item);
}

void WebGLLoadProfile::OnLoadComplete(std::string_view bundle, std::string_view asset, int downloadFrames,
                                      int loadFrames) {
    if (!isOpen) {
        return;
    }
    LoadItem* item = Find(bundle, asset);
    if (!item) {
        return;
    }
    item->count += 1;
    // The frame counts are those of the first completion; later ones only raise the count.
    if (item->count == 1) {
        item->waitDownloadFrame = downloadFrames;
        item->waitLoadFrame = loadFrames;
    }
}

void WebGLLoadProfile::ChangeLoadPriority(std::string_view bundle, std::string_view asset, int priority) {
    if (!isOpen) {
        return;
    }
    LoadItem* item = Find(bundle, asset);
    if (item && item->count == 0) {
        item->loadPriority = ToPriority(priority);
    }
}

void WebGLLoadProfile::AddEventName(std::string_view eventName) {
    // The set is asked last on purpose of order: an event that arrives while the profile is closed
    // is not marked as seen and can still be recorded after opening. Add returns false for a name
    // that is already in the set.
    if (!isOpen || !isInsertEvent || !eventSet.Add(eventName)) {
        return;
    }
    // The event goes into loadList but not into the map, so Find never returns it and its row
    // stands between the loads around it.
    loadList.push_back({.recordType = RecordType::Event,
                        .assetName = Format("【Event】{0}", eventName),
                        .roleLevel = WebGLGameEngineEvent::roleLevel,
                        .time = SRPTime::GetFrameTime()});
}

WebGLLoadProfile::LoadItem* WebGLLoadProfile::Find(std::string_view bundle, std::string_view asset) {
    // The inner map holds pointers, so the lookup yields a pointer to a pointer, or null for an
    // unknown asset.
    LoadItem** item = FindInner(abAssetLoadDic, bundle, asset);
    return item ? *item : nullptr;
}

std::string WebGLLoadProfile::BuildReport() const {
    // Loads and events share this ten-column pattern. The fourth value must be a number in both;
    // an event puts dashes where only a load has values.
    constexpr std::string_view kRow = "{0}, {1}, {2}, {3:0.000}, {4}, {5}, {6}, {7}, Lv.{8}, {9}\n";
    std::string text =
        "Index, Name, AssetBundle, Time(s), WaitDownloadFrame, WaitLoadFrame, Async, Priority, RoleLevel, Count\n";
    int index = 0;
    for (const LoadItem& item : loadList) {
        if (item.recordType == RecordType::Event) {
            text += Format(kRow, index++, item.assetName, kNoValue, item.time, kNoValue, kNoValue, kNoValue, kNoValue,
                           item.roleLevel, kNoValue);
        } else {
            text += Format(kRow, index++, item.assetName, item.bundleName, item.time, item.waitDownloadFrame,
                           item.waitLoadFrame, item.isAsync, item.loadPriority, item.roleLevel, item.count);
        }
    }
    return text;
}

void WebGLGoProfile::OnCreateGameObject(std::string_view bundle, std::string_view asset, const GameObject& created,
                                        int priority) {
    if (!isOpen) {
        return;
    }
    auto& objects = goItemDic[bundle];
    GoItem* item = objects.Find(asset);
    if (!item) {
        // The component is looked up on the first copy only. Without an SRPEffect the particle
        // count is 0.
        const Handle<SRPEffect> effect = created.GetComponent<SRPEffect>();
        item = &objects.Add(asset, {.bundleName = std::string(bundle),
                                    .assetName = std::string(asset),
                                    .particleCount = effect ? CountOf(effect->cullingRendererList) : 0,
                                    .priority = ToPriority(priority)});
    }
    item->instantiateCount += 1;
    item->frame = SRPTime::GetFrameCount();
}

const WebGLGoProfile::GoItem* WebGLGoProfile::FindItem(std::string_view bundle, std::string_view asset) const {
    // FindInner takes a map that may be changed, so const is dropped for the call; the lookup
    // itself changes nothing.
    return FindInner(const_cast<WebGLGoProfile*>(this)->goItemDic, bundle, asset);
}

std::string WebGLGoProfile::BuildReport() const {
    std::string text = "Name, AssetBundle, InstantCount, Priority, ParticleCount, frame\n";
    for (const auto& [bundle, objects] : goItemDic) {
        // Objects of one bundle stand together, even if others were created in between.
        for (const auto& [name, item] : objects) {
            text += Format("{0}, {1}, {2}, {3}, {4}, {5}\n", item.assetName, item.bundleName, item.instantiateCount,
                           item.priority, item.particleCount, item.frame);
        }
    }
    return text;
}

}  // namespace Lightfoot
