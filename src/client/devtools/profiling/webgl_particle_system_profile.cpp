/*
 * Measures how long effect instances were active and turns it into one cost row for each particle
 * system under an effect's name. Enable and disable events open and close an interval in
 * effectDic, keyed by instance; AddIntoRecords then moves the collected time into
 * effectParticleRecordsDic, keyed by object name, when the instance is destroyed or a report is
 * built. BuildReport first settles the instances still alive, so it changes state and gives rows
 * that include time up to the current frame. Stop and GenerateReport both upload that table.
 */
#include "client/devtools/profiling/webgl_particle_system_profile.h"

#include "base/format.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "client/devtools/profiling/power_score.h"
#include "client/render/effects/effects.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

constexpr float kTimeWeight = 0.6f;
constexpr float kTriangleWeight = 0.4f;
constexpr int kIndicesPerTriangle = 3;

// Counts submesh 0 of the first mesh only: 36 indices give 12 triangles. A renderer without a mesh
// counts as 0.
int CountTriangles(const ParticleSystemRenderer& renderer) {
    if (renderer.meshes.empty() || !renderer.meshes.front()) {
        return 0;
    }
    return renderer.meshes.front()->GetIndexCount(0) / kIndicesPerTriangle;
}

}  // namespace

void WebGLParticleSystemProfile::Stop(ReportCallback callback) {
    isOpen = false;
    WebGLProfiles::UploadReport("{0}_particlesystem.csv", BuildReport(), "application/csv", std::move(callback));
}

void WebGLParticleSystemProfile::OnGameStop() {
    isOpen = false;
    effectDic.Clear();
    effectParticleRecordsDic.Clear();
}

void WebGLParticleSystemProfile::OnEffectEnable(ISrpEffect& effect) {
    if (!isOpen) {
        return;
    }
    // An instance enabled again finds its old entry, so time not yet moved to the records is kept.
    EffectItem& item = effectDic[&effect];
    item.effect = &effect;
    item.isActive = true;
    item.lastEnableTime = SRPTime::GetFrameTime();
}

void WebGLParticleSystemProfile::EndInterval(EffectItem& item) {
    // The flag lets the destruction follow a disable without counting twice: enabled at 10 and
    // disabled at 14 adds 4 seconds, and a later call adds nothing.
    if (item.isActive) {
        item.isActive = false;
        item.totalActiveTime += SRPTime::GetFrameTime() - item.lastEnableTime;
    }
}

void WebGLParticleSystemProfile::OnEffectDisable(ISrpEffect& effect) {
    // An instance whose enabling was not recorded has no entry and is ignored.
    if (EffectItem* item = isOpen ? effectDic.Find(&effect) : nullptr) {
        EndInterval(*item);
    }
}

void WebGLParticleSystemProfile::OnEffectDestroy(ISrpEffect& effect) {
    std::optional<EffectItem> item = effectDic.Take(&effect);
    if (item && isOpen) {
        // The open interval has to be closed first, since AddIntoRecords moves only the time
        // already summed.
        EndInterval(*item);
        AddIntoRecords(*item);
    }
}

void WebGLParticleSystemProfile::AddIntoRecords(EffectItem& item) {
    if (!item.effect) {
        return;
    }
    const Handle<GameObject> object = item.effect->GetGameObject();
    if (!object) {
        return;
    }
    // The name's list is made with its first particle system, so that a name enters the report's order only then.
    const std::string name = Replace(object->GetName(), "(Clone)", "");
    std::vector<ParticleRecordItem>* records = nullptr;
    // Counts particle systems only; other renderers take no place. Instances of one name share
    // records by this position, so two of them active for 3 and 5 seconds give their first system
    // 8.
    size_t position = 0;
    for (const Handle<Renderer>& renderer : object->GetComponentsInChildren<Renderer>()) {
        const auto* particleRenderer = dynamic_cast<const ParticleSystemRenderer*>(renderer.Get());
        const Handle<ParticleSystem> system = renderer->GetGameObject()->GetComponent<ParticleSystem>();
        if (!particleRenderer || !system) {
            continue;
        }
        if (!records) {
            records = &effectParticleRecordsDic[name];
        }
        // The first instance to reach a position supplies its name, cap and triangles; later ones
        // only add time.
        if (position == records->size()) {
            records->push_back({.name = system->GetGameObject()->GetName(),
                                .maxParticleCount = system->main.maxParticles,
                                .triangleCount = CountTriangles(*particleRenderer)});
        }
        (*records)[position++].totalActiveTime += item.totalActiveTime;
    }
    // Once in the records, the time is never added again by a later report or the destruction.
    item.totalActiveTime = 0;
}

std::string WebGLParticleSystemProfile::BuildReport() {
    const float now = SRPTime::GetFrameTime();
    for (auto& [effect, item] : effectDic) {
        if (item.isActive) {
            item.totalActiveTime += now - item.lastEnableTime;
            // Restarting the interval here counts each second once: enabled at 10, a report at 15
            // adds 5, and a disable at 18 adds the other 3.
            item.lastEnableTime = now;
        }
        AddIntoRecords(item);
    }
    std::string text = "power, goName, particleName, totalActiveTime(s), maxParticleCount, triangleCount\n";
    for (const auto& [effectName, records] : effectParticleRecordsDic) {
        const std::string name = Replace(effectName, "(pool)", "");
        for (const ParticleRecordItem& record : records) {
            const int seconds = RoundToInt(record.totalActiveTime);
            // Uses the rounded seconds, the same figure that the row prints.
            const double power = PowerScore(seconds, record.triangleCount, kTimeWeight, kTriangleWeight);
            text += Format("{0:0.0}, {1}, {2}, {3}, {4}, {5}\n", power, name, record.name, seconds,
                           record.maxParticleCount, record.triangleCount);
        }
    }
    return text;
}

void WebGLParticleSystemProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    // Leaves isOpen as it is, so collecting can go on. The summary is held by reference and must
    // outlive the upload.
    WebGLProfiles::UploadReport("{0}_particlesystem.csv", BuildReport(), "application/csv",
                                [profile = Handle<WebGLParticleSystemProfile>(this), &summary,
                                 callback = std::move(callback)](bool success, const std::string& text) {
                                    // After a restart has discarded this profile the summary belongs to another
                                    // analysis.
                                    if (profile) {
                                        summary += "\n【WebGLParticleSystemProfile】\n待完善\n";
                                    }
                                    callback(success, text);
                                });
}

}  // namespace Lightfoot
