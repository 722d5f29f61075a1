/*
 * Settles which object the attach wants and has AttachedObjectLoad swap it in. Enabling and
 * lifting the effect switch load after delayTime, while ChangeAsset and the rendering switch load
 * at once. Every path ends in DoUpdateAttachObj, which takes the names through the getters, so the
 * string ids are resolved before the first load.
 */
#include "client/assets/attach/game_object_attach.h"

#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/loading/tables/string_pool.h"
#include "client/render/effects/srp_effect.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_scheduler.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

std::string GameObjectAttach::GetBundleName() {
    TryReadData();
    return bundleName;
}

void GameObjectAttach::SetBundleName(std::string_view value) {
    // The one-time read of the ids has to happen before the assignment, or a later getter would
    // overwrite the name set here.
    TryReadData();
    bundleName = value;
}

std::string GameObjectAttach::GetAssetName() {
    TryReadData();
    return assetName;
}

void GameObjectAttach::SetAssetName(std::string_view value) {
    TryReadData();
    assetName = value;
}

void GameObjectAttach::ChangeAsset(int bundleNameId, int assetNameId, GameObjects::Completion complete) {
    const std::string& newBundleName = StringPool::IdToLuaString(bundleNameId);
    const std::string& newAssetName = StringPool::IdToLuaString(assetNameId);
    if (newBundleName == GetBundleName() && newAssetName == GetAssetName()) {
        return;
    }
    bundleName = newBundleName;
    assetName = newAssetName;
    DoUpdateAttachObj(std::move(complete));
}

void GameObjectAttach::OnLoadComplete(GameObject& effect) const {
    if (const Handle<SRPEffect> root = effect.GetComponent<SRPEffect>()) {
        root->SetOverrideQualityLevel(effectOverrideQualityLevel);
    }
}

void GameObjectAttach::SetIsDisableEffect(bool value) {
    load.isDisableEffect = value;
    if (load.isDisableEffect) {
        load.Release(false);
    } else {
        // The flag is already cleared at this point; UpdateAttachObj would otherwise return
        // without scheduling anything.
        UpdateAttachObj();
    }
}

void GameObjectAttach::SetIsSceneOptimize(bool isDisable, int overrideQualityLevel) {
    // Stored before the load is scheduled, so that OnLoadComplete hands out the new level. A call
    // with (false, 2) on an effect that is already on still reloads it.
    effectOverrideQualityLevel = overrideQualityLevel;
    SetIsDisableEffect(isDisable);
}

void GameObjectAttach::SetIsForceRenderingOff(bool value) {
    if (load.SetIsForceRenderingOff(value)) {
        // The same step serves both directions: with the switch on, Load releases the object and
        // stops there; with it off, it goes on to load again.
        DoUpdateAttachObj({});
    }
}

void GameObjectAttach::OnEnable() {
    UpdateAttachObj();
    load.m_disable = false;
}

void GameObjectAttach::OnDisable() {
    load.Disable();
}

void GameObjectAttach::Fields(FieldArchive& archive) {
    archive.Value("bundleNameStrId", bundleNameStrId);
    archive.Value("assetNameStrId", assetNameStrId);
    archive.Value("bundleName", bundleName);
    archive.Value("assetName", assetName);
    archive.Value("delayTime", delayTime);
    archive.Value("isDisableEffect", load.isDisableEffect);
    archive.Value("hideInWx", hideInWx);
    archive.Value("effectOverrideQualityLevel", effectOverrideQualityLevel);
}

void GameObjectAttach::TryReadData() {
    // Without asset bundles the test stops before the exchange, so the stored names stay in use
    // and the flag stays false.
    if (!SystemInfos::GetIsAssetBundle() || std::exchange(isDataReaded, true)) {
        return;
    }
    // Both ids are needed: with 12 and 0 the two stored names are kept, so a pair is never mixed
    // from both sources.
    if (bundleNameStrId > 0 && assetNameStrId > 0) {
        bundleName = StringPool::GetString(bundleNameStrId);
        assetName = StringPool::GetString(assetNameStrId);
    }
}

void GameObjectAttach::UpdateAttachObj() {
    if (load.isDisableEffect || (hideInWx && (WebGLChannelAgent::IsWeixin() || WebGLDevice::IsMobileWeb()))) {
        return;
    }
    // Holds a handle and not a bare pointer, because the attach may be destroyed before the delay
    // is over. Load checks the switches again when the call comes due.
    const auto load = [self = Handle<GameObjectAttach>(this)] {
        if (self) {
            self->DoUpdateAttachObj({});
        }
    };
    SRPScheduler::Delay(load, delayTime);
}

void GameObjectAttach::DoUpdateAttachObj(GameObjects::Completion complete) {
    load.Load(GetBundleName(), GetAssetName(), std::move(complete), GetTransform());
}

}  // namespace Lightfoot
