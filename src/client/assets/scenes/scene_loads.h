#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/scene_manager.h"

namespace Lightfoot {

/// Loads the engine scenes that are shipped in bundles. Single loads run one after the other, and each lets go of the
/// bundles of older scenes, of which a device keeps the more the more memory it has. Main thread only.
class SceneLoads {
public:
    using Completion = std::function<void(bool isSuccess)>;

    /// For the statistics display; both start again at a restart.
    struct Statistics {
        /// Scenes that became active.
        int totalLoadTimes = 0;
        /// Bytes of meshes that scene loads read themselves. A scene's meshes stream in through the mesh pool, which
        /// counts them, so this stays 0 here.
        int64_t totalLoadMeshSize = 0;
    };

    static void Initialize();

    /// A device of little memory closes the bundles of loaded scenes as soon as nobody else holds them.
    static void Update();

    /// Calls nobody back and gives nothing back, since the bundle cache stops too.
    static void OnGameStop();

    /// Throws for a scene that has been added, or is being added, already.
    static void LoadScene(std::string_view bundleName, std::string_view sceneName, LoadSceneMode loadSceneMode,
                          Completion loadComplete);

    static const Statistics& GetStatistics();
};

}  // namespace Lightfoot
