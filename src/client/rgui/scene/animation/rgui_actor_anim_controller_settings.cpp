/*
 * Turns the clip tables of data files into settings that actors share. UnSerialize fills a pool
 * with tables of string ids, the constructor resolves one table into names and source clips, and
 * GetSetting keeps the result by file and id. The section must be read before the first
 * GetSetting, because the empty table that a missing id gives is kept too.
 */
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"

#include "base/log.h"
#include "base/state_text.h"
#include "client/assets/typed/animation_pools.h"
#include "client/rgui/scene/animation/rgui_animator.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {
namespace {

struct State {
    std::unordered_map<int64_t, std::shared_ptr<RGUIActorAnimControllerSetting>> lookup;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"RGUIActorAnimControllerSettings", state};

}  // namespace

void RGUIActorAnimControllerSettingDataPool::UnSerialize(ByteSpan section, size_t offset, const RGUIData&) {
    ByteReader reader(section);
    const auto count = reader.Read<int32_t>();
    // Tables are read one by one, so a wrong count reserves no memory. With a count of 5 and data
    // for 2, the third read fails and two are kept. A negative count reads none and is reported
    // below.
    while (std::ssize(controllerSettings) < count) {
        ControllerSettingItem setting;
        RecordReader(reader).Value({}, setting);
        if (reader.IsFailed()) {
            break;
        }
        controllerSettings.push_back(std::move(setting));
    }
    if (count < 0 || reader.IsFailed() || !reader.IsAtEnd()) {
        constexpr std::string_view kTag = "RGUIActorAnimControllerSettingDataPool";
        const std::string details = Format("{0}, {1}, 个数：{2}", offset, section.size(), count);
        WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("[{0}] ReadBuffer，反序列化失败! {1}", kTag, details),
                            kTag);
    }
}

RGUIActorAnimControllerSetting::RGUIActorAnimControllerSetting(const RGUIData& data, int id) : dataID(id) {
    const auto* pool = data.GetSectionPool<RGUIActorAnimControllerSettingDataPool>();
    if (!pool || id < 0 || id >= std::ssize(pool->controllerSettings)) {
        Log::Error("[ActorAnimControllerSetting] Data file {0} has no setting {1}", data.rguiDataId, id);
        return;
    }
    for (const auto& stored : pool->controllerSettings[id].overrideClipItems) {
        // Only the source clip is fetched here; the full clip stays a pair of names until it is
        // played. An item whose clip comes back empty still takes its slot, and TryInitialize
        // reports it.
        overrideClipItems.push_back({
            .clip = AnimationClipPools::TryGetOrLoadClip(data.GetString(stored.clipBundleNameStrId),
                                                         data.GetString(stored.clipAssetNameStrId),
                                                         LoadPriority::WxSync, /*isRetryDownloadAgain=*/false),
            .overrideBundleName = data.GetString(stored.overrideBundleNameStrId),
            .overrideAssetName = data.GetString(stored.overrideAssetNameStrId),
            .length = stored.length,
        });
    }
}

std::shared_ptr<RGUIActorAnimControllerSetting> RGUIActorAnimControllerSettings::GetSetting(const RGUIData& data,
                                                                                            int id,
                                                                                            const Animator& animator) {
    // A new key gets an empty pointer, which is filled through this reference.
    std::shared_ptr<RGUIActorAnimControllerSetting>& setting = state.lookup[MakeRGUIGlobalKey(data.rguiDataId, id)];
    if (!setting) {
        setting = std::make_shared<RGUIActorAnimControllerSetting>(data, id);
    }
    // Bound on every call, not only the first, since the animator's override controller may be a
    // new one by now. The animator must therefore have its controller before this is called.
    setting->sourceController = animator.GetRuntimeAnimatorController().As<AnimatorOverrideController>();
    return setting;
}

void RGUIActorAnimControllerSettings::OnGameStop() {
    // A setting that someone still holds lives on, but the next GetSetting builds another.
    state = {};
}

}  // namespace Lightfoot
