#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "client/loading/lua/lua_bundle_loader.h"
#include "client/startup/load_steps.h"

namespace Lightfoot {

class ContentRoots;

/// Downloads the game's Lua packs one after another, as far as they are asked for, and gives each to the scripts'
/// loader. The cursor only moves forward, so a pack that has failed on every root fails every later request too.
class LuaPackDownloads {
public:
    static constexpr std::array kPacks = {LuaBundleLoader::kXinshouPack, LuaBundleLoader::kMiscPack,
                                          LuaBundleLoader::kGameCfgPack, LuaBundleLoader::kGamePack};

    /// A request replaces only the last one from the same side, so the preload steps and the scripts never take each
    /// other's completion away.
    enum class Requester { Preload, Scripts };

    struct Request {
        bool isXinshouOnly = false;
        std::function<void(float share)> progress;
        std::function<void(bool isSuccess)> complete;
    };

    LuaPackDownloads(ContentRoots& roots, LuaBundleLoader& luaBundleLoader)
        : roots(roots), luaBundleLoader(luaBundleLoader) {}

    /// Completes at once when there is nothing to wait for.
    void LoadLuaLzmaBundles(Requester requester, Request request);
    void TryUpdateLoadLuaLzmaBundle();

    /// Calls nobody back.
    void Stop() { requests = {}; }

    /// Lets the scripts require from a pack that has come. Logs and returns false when its first script fails.
    [[nodiscard]] bool TryAddLuaBundle(std::string_view abName);

private:
    void OnLoadLuaAbComplete(bool isSuccess);
    void Notify(std::optional<Request>& request);
    int GetTargetIndex() const;

    ContentRoots& roots;
    LuaBundleLoader& luaBundleLoader;
    std::array<std::optional<Request>, 2> requests;

    /// The next pack, and how it stands.
    int loadLuaBundleIndex = 0;
    LoadStepState state = LoadStepState::WaitLoad;
};

}  // namespace Lightfoot
