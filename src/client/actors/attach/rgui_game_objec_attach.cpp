/*
 * Loads a pooled object under its node once a delay has passed, and again whenever the asset names
 * or the rendering state call for it. Enabling sets a due time and joins the update list; OnUpdate
 * polls the clock and starts the load. Every load passes through DoUpdateAttachObj, which hands
 * the present names and the node's transform to the shared load state.
 */
#include "client/actors/attach/rgui_game_objec_attach.h"

#include "client/loading/tables/string_pool.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/scene/time.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, GameObjAttachItem& item) {
    archive.Value("bundleNameStrId", item.bundleNameStrId);
    archive.Value("assetNameStrId", item.assetNameStrId);
    archive.Value("delayTime", item.delayTime);
}

void RGUIGameObjecAttach::ReadInPool(int index) {
    const auto& item = GetItem<GameObjAttachItem>(index);
    // Both ids must be above 0: with 7 and 0, neither name is set and both keep what they held.
    if (item.bundleNameStrId > 0 && item.assetNameStrId > 0) {
        bundleName = StringPool::GetString(item.bundleNameStrId);
        assetName = StringPool::GetString(item.assetNameStrId);
    }
    delayTime = item.delayTime;
}

void RGUIGameObjecAttach::OnEnableInNodeTree() {
    load.m_disable = false;
    ScheduleLoad();
    RGUIRunners::AddUpdate(this);
}

void RGUIGameObjecAttach::OnDisableInNodeTree() {
    load.Disable();
    RGUIRunners::RemoveUpdate(this);
}

void RGUIGameObjecAttach::OnUpdate() {
    if (timeStamp > 0.0f && Time::GetRealtimeSinceStartup() >= timeStamp) {
        // Zero means that nothing is due, so clearing it first makes one due time give one load.
        // Enabled at 12.0 with a delay of 0.5, the object loads in the first update at or after
        // 12.5.
        timeStamp = 0.0f;
        DoUpdateAttachObj({});
    }
}

void RGUIGameObjecAttach::ChangeAsset(int bundleNameId, int assetNameId, GameObjects::Completion complete) {
    const std::string& newBundleName = StringPool::IdToLuaString(bundleNameId);
    const std::string& newAssetName = StringPool::IdToLuaString(assetNameId);
    if (newBundleName == bundleName && newAssetName == assetName) {
        return;
    }
    // Stored before the load, because DoUpdateAttachObj reads the members, as later scheduled
    // loads do too.
    bundleName = newBundleName;
    assetName = newAssetName;
    DoUpdateAttachObj(std::move(complete));
}

void RGUIGameObjecAttach::SetIsDisableEffect(bool value) {
    load.isDisableEffect = value;
    if (value) {
        load.Release(false);
    } else {
        ScheduleLoad();
    }
}

void RGUIGameObjecAttach::SetIsSceneOptimize(bool isDisable, int overrideQualityLevel) {
    effectOverrideQualityLevel = overrideQualityLevel;
    SetIsDisableEffect(isDisable);
}

void RGUIGameObjecAttach::SetIsForceRenderingOff(bool value) {
    if (load.SetIsForceRenderingOff(value)) {
        DoUpdateAttachObj({});
    }
}

void RGUIGameObjecAttach::ScheduleLoad() {
    timeStamp = Time::GetRealtimeSinceStartup() + delayTime;
}

void RGUIGameObjecAttach::DoUpdateAttachObj(GameObjects::Completion complete) {
    load.Load(bundleName, assetName, std::move(complete), node->transform);
}

}  // namespace Lightfoot
