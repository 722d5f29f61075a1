#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "client/startup/load_steps.h"

namespace Lightfoot {

class LuaPackDownloads;

/// Fetches content ahead of need while the player logs in and plays the first levels. A step runs only once it has
/// been asked for, at most once in a run, and never beside another. One that fails counts as done, because its content
/// is fetched again on demand.
class PreloadSteps {
public:
    static constexpr int xinshouSceneId = 201;

    explicit PreloadSteps(LuaPackDownloads& luaPacks) : luaPacks(luaPacks) {}

    void AddPreloadStep(PreLoadStepType step);
    void AddPreloadSteps(std::initializer_list<PreLoadStepType> steps);

    /// Only for a step that waits or runs. One that runs no longer holds up the others.
    void StopPreloadStep(PreLoadStepType step);
    void UpdatePreloadStep();
    LoadStepState GetState(PreLoadStepType step) const { return preloadStepDic.at(ToUnderlying(step)); }

    /// Asks for all that the game needs whatever its first scene.
    void AddGameBaseSteps();
    void PreDownloadGameScene(int sceneId, std::string_view bundleName);

    /// Called once, when those steps are done but for the font; at once when that is past.
    void RegisterGameBaseLzmaLoadSuccCallback(std::function<void()> callback);
    void SetSmallGameLzmaName(std::string name) { smallGameLzmaName = std::move(name); }

private:
    using Completion = std::function<void()>;

    LoadStepState& StateOf(PreLoadStepType step) { return preloadStepDic.at(ToUnderlying(step)); }
    void LogStart(PreLoadStepType step) const;
    void Run(PreLoadStepType step, const Completion& done);
    std::string_view GetPackName(PreLoadStepType step) const;
    void OnCompletePreloadStep(PreLoadStepType step);
    void TryCallGameBaseCallback();

    LuaPackDownloads& luaPacks;
    std::array<LoadStepState, kPreLoadStepCount> preloadStepDic{};
    float nextPreloadTime = 0.0f;
    std::string gameSceneBundleName;
    std::string smallGameLzmaName;
    std::function<void()> gameBaseLzmaLoadSuccCallback;
};

}  // namespace Lightfoot
