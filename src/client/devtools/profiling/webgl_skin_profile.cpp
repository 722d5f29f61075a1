/*
 * Measures how long objects with skinned meshes are active and reports that time with their
 * triangle counts. Effect and actor renderer notifications both lead to Enable, Disable and
 * Destroy, which keep one entry per game object. AddIntoRecords moves an entry's time into records
 * shared by all objects with the same key, on destruction or when a report is built. Because the
 * time is moved and not copied, reports can be repeated without counting it twice.
 */
#include "client/devtools/profiling/webgl_skin_profile.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "client/assets/objects/game_objects.h"
#include "client/devtools/profiling/power_score.h"
#include "client/render/effects/effects.h"
#include "client/scene/quality/webgl_actors.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

constexpr float kTimeWeight = 0.8f;
constexpr float kTriangleWeight = 0.2f;
constexpr int kIndicesPerTriangle = 3;

/// Where the mesh's triangles go, by the level of detail that its name tells.
int& TriangleCountOf(WebGLSkinProfile::SkinRecordItem& record, std::string_view meshName) {
    // The returned reference is assigned by the caller, so the name's ending picks the column: a
    // mesh named hero_lod1.asset fills triangleCountLod1, and a name with neither ending fills
    // triangleCount.
    if (meshName.ends_with("_lod1.asset")) {
        return record.triangleCountLod1;
    }
    if (meshName.ends_with("_lod2.asset")) {
        return record.triangleCountLod2;
    }
    return record.triangleCount;
}

std::string CountOrDash(int count) {
    // A count of 0 is what a record holds until a mesh of that level has been seen, hence the
    // dash.
    return count == 0 ? std::string("-") : Format("{0}", count);
}

}  // namespace

void WebGLSkinProfile::Stop(ReportCallback callback) {
    isOpen = false;
    WebGLProfiles::UploadReport("{0}_skin.csv", BuildReport(), "application/csv", std::move(callback));
}

void WebGLSkinProfile::OnEffectEnable(ISrpEffect& effect) {
    Enable(effect.GetGameObject(), &effect, nullptr);
}

void WebGLSkinProfile::OnEffectDisable(ISrpEffect& effect) {
    Disable(effect.GetGameObject());
}

void WebGLSkinProfile::OnEffectDestroy(ISrpEffect& effect) {
    Destroy(effect.GetGameObject());
}

void WebGLSkinProfile::OnActorRenderEnable(IActorRender& actorRender) {
    Enable(actorRender.GetGameObject(), nullptr, &actorRender);
}

void WebGLSkinProfile::OnActorRenderDisable(IActorRender& actorRender) {
    Disable(actorRender.GetGameObject());
}

void WebGLSkinProfile::OnActorRenderDestroy(IActorRender& actorRender) {
    Destroy(actorRender.GetGameObject());
}

void WebGLSkinProfile::Enable(const Handle<GameObject>& object, ISrpEffect* effect, IActorRender* actorRender) {
    if (!isOpen) {
        return;
    }
    // The entry is made on the first enable and found again by the same object afterwards.
    GoItem& item = goDic[object];
    item.go = object;
    // One object can carry both.
    if (effect) {
        // The pointer passed as null by the other kind of caller must not wipe out the one already
        // stored.
        item.effect = effect;
    }
    if (actorRender) {
        item.actorRender = actorRender;
    }
    item.isActive = true;
    item.lastEnableTime = SRPTime::GetFrameTime();
}

void WebGLSkinProfile::EndInterval(GoItem& item) {
    // An effect and an actor renderer on one object can both report the end; the first closes the
    // interval and the second finds it inactive.
    if (item.isActive) {
        item.isActive = false;
        item.totalActiveTime += SRPTime::GetFrameTime() - item.lastEnableTime;
    }
}

void WebGLSkinProfile::Disable(const Handle<GameObject>& object) {
    GoItem* item = isOpen ? goDic.Find(object) : nullptr;
    if (item && item->isActive) {
        // The names are looked up while the object is still at hand and kept in the entry for the
        // later record.
        LookUpNames(*item);
        EndInterval(*item);
    }
}

void WebGLSkinProfile::Destroy(const Handle<GameObject>& object) {
    // Forgotten also while closed: the effect and the actor renderer cannot be asked again.
    std::optional<GoItem> item = goDic.Take(object);
    // While the profile is closed the entry is dropped with its time and makes no record.
    if (item && isOpen) {
        EndInterval(*item);
        AddIntoRecords(*item);
    }
}

void WebGLSkinProfile::LookUpNames(GoItem& item) {
    // Once an asset name is found it is kept; until then each call tries again.
    if (item.go && item.assetName.empty()) {
        GameObjects::TryGetGoAbAssetName(item.go, item.abName, item.assetName);
    }
}

void WebGLSkinProfile::AddIntoRecords(GoItem& item) {
    // Without the object there is neither a name nor a renderer to file the time under.
    if (!item.go) {
        return;
    }
    LookUpNames(item);
    // Copies of one template share the key made of bundle and asset name, joined by a # that
    // BuildReport splits again. An object without an asset name is filed under its own name.
    const std::string key =
        item.assetName.empty() ? item.go->GetName() : Format("{0}#{1}", item.abName, item.assetName);
    std::vector<Handle<SkinnedMeshRenderer>> renderers;
    if (item.effect) {
        // The search covers renderers of all kinds below the object, and only the skinned ones are
        // kept.
        for (const Handle<Renderer>& renderer : item.go->GetComponentsInChildren<Renderer>()) {
            if (Handle<SkinnedMeshRenderer> skinned = renderer.As<SkinnedMeshRenderer>()) {
                renderers.push_back(std::move(skinned));
            }
        }
    }
    if (item.actorRender) {
        // These follow the effect's renderers. The order matters, because a renderer is matched to
        // its record by position.
        std::ranges::copy(item.actorRender->GetSkinnedMeshRenderers(), std::back_inserter(renderers));
    }
    std::vector<SkinRecordItem>& records = skinRecordsDic[key];
    for (size_t position = 0; position < renderers.size(); ++position) {
        const Handle<SkinnedMeshRenderer>& renderer = renderers[position];
        // Positions rise by one, so a missing record is always the next to append. With 2 records
        // and 3 renderers, the third renderer adds the record at position 2.
        if (position == records.size()) {
            records.push_back({.name = renderer->GetGameObject()->GetName()});
        }
        SkinRecordItem& record = records[position];
        if (const Handle<Mesh>& mesh = renderer->GetSharedMesh()) {
            record.meshName = mesh->GetName();
            // The count is replaced, not summed. Copies that show different levels of detail at
            // the same position fill different columns of one record.
            TriangleCountOf(record, record.meshName) = mesh->GetIndexCount(0) / kIndicesPerTriangle;
        }
        // Each renderer gets the object's full time, and copies add up: two copies active for 10
        // and 15 seconds give 25.
        record.totalActiveTime += item.totalActiveTime;
    }
    // Once in the records, the time is never added again by a later report or the destruction.
    item.totalActiveTime = 0;
}

std::string WebGLSkinProfile::BuildReport() {
    const float now = SRPTime::GetFrameTime();
    for (auto& [object, item] : goDic) {
        if (item.isActive) {
            item.totalActiveTime += now - item.lastEnableTime;
            // Moving the start to now keeps the reported part out of the next interval. Enabled at
            // 10, reported at 30 and disabled at 45, an object adds 20 and then 15 seconds, 35 in
            // all.
            item.lastEnableTime = now;
        }
        // Inactive objects are folded in as well, with the time left from intervals that ended
        // since the last report.
        AddIntoRecords(item);
    }
    std::string text =
        "power, abName, assetName, skinName, meshName, totalActiveTime(s), triangleCount, "
        "triangleCountLod1, triangleCountLod2\n";
    for (const auto& [key, records] : skinRecordsDic) {
        const std::vector<std::string_view> pieces = Split(key, '#');
        // Exactly one # gives two pieces and marks a template; any other key is printed whole as
        // the asset name, with an empty bundle name.
        const bool isTemplate = pieces.size() == 2;
        const std::string_view abName = isTemplate ? pieces[0] : std::string_view();
        // Instance and file endings are removed, so Hero(Clone) becomes Hero and boss.prefab
        // becomes boss.
        const std::string assetName =
            Replace(Replace(isTemplate ? pieces[1] : std::string_view(key), "(Clone)", ""), ".prefab", "");
        for (const SkinRecordItem& record : records) {
            const int seconds = RoundToInt(record.totalActiveTime);
            // The score uses the largest of the three levels, whichever of them were seen.
            const int most = std::max({record.triangleCount, record.triangleCountLod1, record.triangleCountLod2});
            const double power = PowerScore(seconds, most, kTimeWeight, kTriangleWeight);
            // The level is taken out of the mesh name because the row covers all three:
            // hero_lod1.asset is printed as hero.asset.
            text += Format("{0:0.0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}\n", power, abName, assetName, record.name,
                           Replace(Replace(record.meshName, "_lod1", ""), "_lod2", ""), seconds,
                           CountOrDash(record.triangleCount), CountOrDash(record.triangleCountLod1),
                           CountOrDash(record.triangleCountLod2));
        }
    }
    return text;
}

void WebGLSkinProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    // The report is built before the upload starts, so activity during the upload goes into the
    // next one. The summary is held by reference and must stay alive until the answer comes, as
    // long as this profile exists.
    WebGLProfiles::UploadReport("{0}_skin.csv", BuildReport(), "application/csv",
                                [profile = Handle<WebGLSkinProfile>(this), &summary, callback = std::move(callback)](
                                    bool success, const std::string& text) {
                                    // After a restart has discarded this profile the summary belongs to another
                                    // analysis.
                                    if (profile) {
                                        summary += "\n【WebGLSkinProfile】\n待完善\n";
                                    }
                                    callback(success, text);
                                });
}

}  // namespace Lightfoot
