/*
 * Counts how many instances of each effect template are active and uploads the figures as
 * comma-separated rows. Enabling an unknown instance only queues it; the next Update resolves it
 * to its template's item, measures the template on first sight and counts the instance if it is
 * active. From then on enable and disable find the item by the instance's address. Instances and
 * items are both held by raw address, so a destroyed instance has to be announced, and items must
 * stay put while the maps grow.
 */
#include "client/devtools/profiling/webgl_effect_profile.h"

#include <algorithm>

#include "base/format.h"
#include "client/assets/materials/material_attach.h"
#include "client/assets/objects/game_objects.h"
#include "client/render/effects/effects.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

/// Scales at or above this count as the authored size.
constexpr float kFullScale = 1.0f;

}  // namespace

void WebGLEffectProfile::Stop(ReportCallback callback) {
    isOpen = false;
    WebGLProfiles::UploadReport("{0}_effect.csv", BuildReport(), "application/csv", std::move(callback));
}

// A period starts when the count leaves 0 and ends when it returns there, so overlapping instances
// are timed once: enabled at 10 and 12 and disabled at 15 and 20, two give a maximum of 2 and a
// total of 10.
void WebGLEffectProfile::Activate(EffectItem& item) const {
    if (item.activeCount == 0) {
        item.lastEnableTime = SRPTime::GetFrameTime();
    }
    ++item.activeCount;
    item.maxActiveCount = std::max(item.maxActiveCount, item.activeCount);
}

void WebGLEffectProfile::OnEffectEnable(ISrpEffect& effect) {
    if (!isOpen) {
        return;
    }
    if (const auto found = effectDic.find(&effect); found != effectDic.end()) {
        Activate(*found->second);
    } else {
        waitEffectSet.Add(&effect);
    }
}

void WebGLEffectProfile::OnEffectDisable(ISrpEffect& effect) {
    if (!isOpen) {
        return;
    }
    // An instance disabled before the next Update leaves the queue uncounted.
    waitEffectSet.Remove(&effect);
    const auto found = effectDic.find(&effect);
    if (found == effectDic.end()) {
        return;
    }
    EffectItem& item = *found->second;
    // An instance enabled while the profile was closed was never counted.
    if (item.activeCount == 0) {
        return;
    }
    if (--item.activeCount == 0) {
        item.totalActiveTime += SRPTime::GetFrameTime() - item.lastEnableTime;
        item.lastEnableTime = 0;
    }
}

void WebGLEffectProfile::OnEffectDestroy(ISrpEffect& effect) {
    // The instance is forgotten also while closed: its address may be taken by another.
    waitEffectSet.Remove(&effect);
    // The template's activeCount is left as it is, so an active instance has to be disabled first.
    effectDic.erase(&effect);
}

void WebGLEffectProfile::Update() {
    if (!isOpen || waitEffectSet.empty()) {
        return;
    }
    // Identifying an instance only reads the scene, so the set cannot change while it is walked.
    for (ISrpEffect* effect : waitEffectSet) {
        EffectItem* item = FindOrMeasureItem(*effect);
        // Leaves the queue with the rest below; without an entry in effectDic, its next enable
        // queues it again.
        if (!item) {
            continue;
        }
        effectDic.try_emplace(effect, item);
        if (effect->IsActive()) {
            Activate(*item);
        }
    }
    waitEffectSet.Clear();
}

WebGLEffectProfile::EffectItem* WebGLEffectProfile::FindOrMeasureItem(const ISrpEffect& effect) {
    std::string abName;
    std::string assetName;
    if (!GameObjects::TryGetGoAbAssetName(effect.GetGameObject(), abName, assetName)) {
        return nullptr;
    }
    OrderedMap<std::string, EffectItem>& assets = abEffectsDic[abName];
    if (EffectItem* item = assets.Find(assetName)) {
        return item;
    }
    EffectItem& item = assets[assetName];
    item.abName = abName;
    item.assetName = assetName;
    // Runs once per template, so the figures are those of the first instance identified, at the
    // scale it has then.
    Measure(item, effect);
    return &item;
}

void WebGLEffectProfile::Measure(EffectItem& item, const ISrpEffect& effect) {
    const Handle<GameObject> object = effect.GetGameObject();
    const std::vector<Handle<Renderer>> renderers = object->GetComponentsInChildren<Renderer>();
    item.rendererCount = CountOf(renderers);
    item.particleSystemCount = static_cast<int>(std::ranges::count_if(renderers, [](const Handle<Renderer>& renderer) {
        return static_cast<bool>(renderer->GetGameObject()->GetComponent<ParticleSystem>());
    }));

    const Vector3 scale = object->GetTransform()->GetLossyScale();
    // The smallest axis counts and enlargement does not: a scale of (0.5, 1, 2) turns an overdraw
    // of 7 into 3, as 3.5 is truncated, and (2, 2, 2) leaves it at 7.
    const float smallest = std::min({scale.x, scale.y, scale.z, kFullScale});
    item.overdraw = static_cast<int>(smallest * static_cast<float>(effect.GetOverdraw()));

    const Handle<MaterialAttach> materialAttach = object->GetComponent<MaterialAttach>();
    if (!materialAttach) {
        return;
    }
    // Entries left from the template measured before would raise false order errors.
    sortingMatDic.clear();
    for (const MaterialAttachBase::RendererItem& rendererItem : materialAttach->renderers) {
        if (!rendererItem.renderer) {
            continue;
        }
        // Keeps the first material seen in each sorting order and compares later ones with it:
        // materials 1, 1, 2 in order 5 set the error, while 1 in order 5 and 2 in order 6 do not.
        const auto [first, isNew] =
            sortingMatDic.try_emplace(rendererItem.renderer->GetSortingOrder(), rendererItem.materialId);
        if (!isNew && first->second != rendererItem.materialId) {
            item.orderError = true;
        }
    }
}

const WebGLEffectProfile::EffectItem* WebGLEffectProfile::FindItem(std::string_view abName,
                                                                   std::string_view assetName) const {
    const OrderedMap<std::string, EffectItem>* assets = abEffectsDic.Find(abName);
    return assets ? assets->Find(assetName) : nullptr;
}

std::string WebGLEffectProfile::BuildReport() const {
    std::string text =
        "abName, assetName, rendererCount, particleSystemCount, overdraw, maxActiveCount, totalActiveTime, "
        "orderError\n";
    for (const auto& [abName, assets] : abEffectsDic) {
        for (const auto& [assetName, item] : assets) {
            // Mixed materials matter only where instances of the template draw together.
            const bool isOrderError = item.orderError && item.maxActiveCount > 1;
            // A period still open is not in the total, since only the last disable adds it. The
            // time is cut to a whole number, 7.9 to 7.
            text += Format("{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}\n", item.abName, item.assetName, item.rendererCount,
                           item.particleSystemCount, item.overdraw, item.maxActiveCount,
                           static_cast<int>(item.totalActiveTime), isOrderError);
        }
    }
    return text;
}

// Unlike Stop, this leaves the profile open. The summary is held by reference and has to outlive
// the upload while the profile exists; its text is added even when the upload failed.
void WebGLEffectProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    WebGLProfiles::UploadReport("{0}_effect.csv", BuildReport(), "application/csv",
                                [profile = Handle<WebGLEffectProfile>(this), &summary, callback = std::move(callback)](
                                    bool success, const std::string& text) {
                                    // After a restart has discarded this profile the summary belongs to another
                                    // analysis.
                                    if (profile) {
                                        summary += "\n【Effect】\n待完善\n";
                                    }
                                    callback(success, text);
                                });
}

}  // namespace Lightfoot
