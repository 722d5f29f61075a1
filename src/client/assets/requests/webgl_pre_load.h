#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "client/loading/load_types.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// An asset that is kept out of a template, and that one of its components will ask for.
struct AttachAsset {
    int guidStrId = 0;
    const ObjectClass* assetType = nullptr;
};

/// A component whose attached assets can be loaded ahead, when it is on a template's root.
class IAttachAssetSource {
public:
    /// Appends them. An asset may be listed more than once.
    virtual void ListAttachAssets(std::vector<AttachAsset>& assets) = 0;

protected:
    ~IAttachAssetSource() = default;
};

/// Loads assets ahead of need and holds them for a while, so that the real request finds them in their pools. A load
/// that fails counts as done. A completion may run before the call returns. Main thread only.
class WebGLPreLoad {
public:
    using Completion = std::function<void()>;

    static void Initialize();

    /// Lets go of what is complete and has had its time.
    static void Update();

    /// Calls nobody back and gives nothing back, since the asset services stop too.
    static void OnGameStop();

    /// `keepAliveTime` is in seconds, and counts from the asset's arrival.
    static void LoadAsset(std::string_view bundleName, std::string_view assetName, const ObjectClass& type,
                          Completion complete, LoadPriority loadPriority, int keepAliveTime, bool isLoadAttach);

    /// Only the attached assets of a template that is loaded already. Their time counts from now.
    static void LoadAttachAsset(const Handle<GameObject>& prefab, Completion complete, LoadPriority loadPriority,
                                int keepAliveTime);
};

}  // namespace Lightfoot
