#pragma once

#include <vector>

#include "engine/graphics/renderers/mesh_renderer.h"

namespace Lightfoot {

/// A group of cloud objects, of which `maxCount` are in play at once, each for `animTime` seconds.
struct ToonCloudConfig {
    float animTime = 0.0f;
    int maxCount = 0;
    std::vector<Handle<GameObject>> gos;
};

/// One cloud object. Its shader animates it from the start time that its materials are given.
class ToonCloudGo {
public:
    explicit ToonCloudGo(const GameObject& object);

    /// Shows it as if it had started that many seconds ago.
    void Play(float offsetTime);
    void Stop();

    /// In seconds since the scene was loaded.
    float startTime = 0.0f;

private:
    std::vector<Handle<MeshRenderer>> meshRenderers;
    std::vector<Handle<Material>> materials;
};

/// Keeps one group's number of clouds in play, drawing each new one at random from the idle ones.
class ToonCloudPlayer {
public:
    /// The first clouds start spread over one animation.
    explicit ToonCloudPlayer(const ToonCloudConfig& config);

    void Update();

private:
    void RandomPlay(bool isSpread);

    float animTime;
    int maxCount;
    std::vector<ToonCloudGo> playList;
    std::vector<ToonCloudGo> toonCloudGos;
};

/// Fills a scene's sky with clouds that come and go. It neither makes nor moves them.
class ToonCloudSetting final : public Behaviour {
    VELLUM_CLASS(ToonCloudSetting, Behaviour)
public:
    /// Read as the component is enabled.
    std::vector<ToonCloudConfig> toonCloudConfigs;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<ToonCloudPlayer> toonCloudPlayers;
};

}  // namespace Lightfoot
