/*
 * Keeps groups of scene clouds cycling between two lists, one in play and one idle. Enabling the
 * component builds a player for each group, which hides the group's objects and starts a first,
 * staggered batch. On each update the component publishes the scene clock to the shaders, then
 * each player retires the clouds whose time is up and refills the gaps from its idle list. Start
 * times and the published clock come from the same time source, so their difference is a cloud's
 * age.
 */
#include "client/render/scenery/toon_clouds.h"

#include "base/random.h"
#include "engine/assets/resources.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

const PropertyId kCloudParams0Id = "_CloudParams0";

/// Start times count from the scene's load, and "_Time" does not.
const PropertyId kSceneTimeId = "_CloudSceneTime";

// Needs an index inside `from`. The erase shifts later entries down by one, which a loop over
// `from` must allow for.
void MoveCloud(std::vector<ToonCloudGo>& from, int index, std::vector<ToonCloudGo>& to) {
    to.push_back(std::move(from[index]));
    from.erase(from.begin() + index);
}

}  // namespace

ToonCloudGo::ToonCloudGo(const GameObject& object) : meshRenderers(object.GetComponentsInChildren<MeshRenderer>()) {
    for (const Handle<MeshRenderer>& renderer : meshRenderers) {
        materials.push_back(renderer->GetMaterial());
    }
}

void ToonCloudGo::Play(float offsetTime) {
    startTime = Time::GetTimeSinceLevelLoad() - offsetTime;
    for (const Handle<MeshRenderer>& renderer : meshRenderers) {
        if (renderer) {
            renderer->SetForceRenderingOff(false);
        }
    }
    for (const Handle<Material>& material : materials) {
        if (material) {
            // Read, changed and written back whole, so that the other three components keep the
            // material's values.
            Vector4 params = material->GetVector(kCloudParams0Id);
            params.y = startTime;
            material->SetVector(kCloudParams0Id, params);
        }
    }
}

void ToonCloudGo::Stop() {
    for (const Handle<MeshRenderer>& renderer : meshRenderers) {
        if (renderer) {
            renderer->SetForceRenderingOff(true);
        }
    }
}

ToonCloudPlayer::ToonCloudPlayer(const ToonCloudConfig& config)
    : animTime(config.animTime), maxCount(std::max(config.maxCount, 0)) {
    for (const Handle<GameObject>& object : config.gos) {
        if (object) {
            toonCloudGos.emplace_back(*object).Stop();
        }
    }
    RandomPlay(true);
}

void ToonCloudPlayer::Update() {
    const float now = Time::GetTimeSinceLevelLoad();
    // Runs backwards because MoveCloud erases at `index`, which shifts just the entries already
    // visited. Clouds retired here are idle before RandomPlay runs, so one may be drawn again at
    // once.
    for (int index = CountOf(playList) - 1; index >= 0; --index) {
        if (now - playList[index].startTime >= animTime) {
            playList[index].Stop();
            MoveCloud(playList, index, toonCloudGos);
        }
    }
    RandomPlay(false);
}

void ToonCloudPlayer::RandomPlay(bool isSpread) {
    const int count = maxCount - CountOf(playList);
    for (int index = 0; index < count && !toonCloudGos.empty(); ++index) {
        MoveCloud(toonCloudGos, Random::Shared().Range(0, CountOf(toonCloudGos)), playList);
        // With `animTime` 60 and three free places the offsets are 0, 20 and 40 seconds, so the
        // clouds end 60, 40 and 20 seconds from now instead of together.
        playList.back().Play(isSpread ? animTime * static_cast<float>(index) / static_cast<float>(count) : 0.0f);
    }
}

void Fields(FieldArchive& archive, ToonCloudConfig& config) {
    archive.Value("animTime", config.animTime);
    archive.Value("maxCount", config.maxCount);
    archive.Value("gos", config.gos);
}

void ToonCloudSetting::Fields(FieldArchive& archive) {
    archive.Value("toonCloudConfigs", toonCloudConfigs);
}

void ToonCloudSetting::OnEnable() {
    toonCloudPlayers = std::vector<ToonCloudPlayer>(toonCloudConfigs.begin(), toonCloudConfigs.end());
}

void ToonCloudSetting::Update() {
    Shader::Globals().SetFloat(kSceneTimeId, Time::GetTimeSinceLevelLoad());
    std::ranges::for_each(toonCloudPlayers, &ToonCloudPlayer::Update);
}

void ToonCloudSetting::OnDestroy() {
    // The clouds' own materials outlive their renderers until then.
    Resources::UnloadUnusedAssets();
}

}  // namespace Lightfoot
