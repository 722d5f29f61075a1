#pragma once

#include <functional>
#include <string_view>

namespace Lightfoot {

/// The scripts' way to change the scene. Requests run one at a time, in the order of their arrival. Main thread only.
class RSceneLoads {
public:
    /// Drops the requests without calling them back.
    static void OnGameStop();

    /// The completion hears true once the scene is the current one, and false when it could not be downloaded.
    static void LoadScene(std::string_view sceneName, std::function<void(bool isSuccess)> loadComplete);
};

}  // namespace Lightfoot
