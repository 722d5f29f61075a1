#pragma once

#include <string>
#include <string_view>

#include "client/loading/load_types.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// Marks an empty object that stands for a template.
class RGUIPrefabIdentifier final : public Component {
    VELLUM_CLASS(RGUIPrefabIdentifier, Component)
public:
    std::string abName;
    std::string assetName;

    /// Whether the object has the pose of the template's root.
    bool isTransformInitialized = false;
};

/// A template is only data, so this gives callers an object to hold and to instantiate: an identifier, or for those
/// who must look at its components an inactive instance. Main thread only.
///
/// Callers ask every frame until they get the object or the load has failed, and release once for each time they got
/// it.
class RGUIPrefabPools {
public:
    // Read only: the identifiers made beyond those of the start, and the templates that are wanted as instances.
    static const int& totalPrefabIdentifierCount;
    static const int& totalPrefabCount;

    /// While set, a data file is released some minutes after the last of its templates. Nothing sets it.
    static constexpr bool isUseReleaseRguiData = false;

    static void Initialize();
    static void OnGameStop();
    static void Update();

    /// The object that new objects of a group are cloned from: the group's engine components with their defaults, under
    /// the pool's inactive root. Made on first use and kept until the stop.
    static Handle<GameObject> GetComponentPrefab(int componentGroupId);

    static Handle<GameObject> TryGetPrefabIdentifier(std::string_view abName, std::string_view assetName,
                                                     LoadPriority priority, bool isRetryDownloadAgain);
    static void ReleasePrefabIdentifier(std::string_view abName, std::string_view assetName);

    /// The instance is built over frames, and destroyed when it has had no user for a minute.
    static Handle<GameObject> TryGetOrLoadPrefab(std::string_view abName, std::string_view assetName,
                                                 LoadPriority priority, bool isRetryDownloadAgain);
    static void TryCancelLoadPrefab(std::string_view abName, std::string_view assetName);
    static void ReleasePrefab(std::string_view abName, std::string_view assetName);

    /// Of the instance when isPrefab is set, and else of the identifier.
    static bool IsLoadAssetFail(std::string_view abName, std::string_view assetName, bool isPrefab);
};

}  // namespace Lightfoot
