#pragma once

#include <string>
#include <string_view>

#include "client/shell/pools/singleton.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"

namespace Vellum {
class HttpRequest;
class ObjectClass;
}  // namespace Vellum

namespace Lightfoot {

/// The loader that scripts and test scenes use in an editor. This client has none, so each operation gives a fixed
/// answer: nothing exists and nothing loads, and every asset may be loaded into any object.
class EditorResourceMgr {
public:
    static bool IsExistsAsset(std::string_view bundleName, std::string_view assetName);
    /// Always empty, so that a test scene's driver stops at its first template.
    static Handle<GameObject> LoadGameObject(std::string_view bundleName, std::string_view assetName);
    static Handle<Object> LoadObject(std::string_view bundleName, std::string_view assetName, const ObjectClass& type);
    static bool LoadLevelSync(std::string_view bundleName, std::string_view assetName, LoadSceneMode mode);
    static Handle<Object> LoadLevelAsync(std::string_view bundleName, std::string_view assetName, LoadSceneMode mode);
    static void CacheOrginalInstanceMapping(const Handle<Object>& object, const Handle<Object>& original);
    static void SweepOriginalInstanceIdMap();
    static bool IsCanLoadAssetInGameObj(const Handle<GameObject>& object, std::string_view bundleName,
                                        std::string_view assetName);
};

/// File helpers for the scripts, which write and remove only below the data folder (see ResolveScriptWrite): any other
/// path is logged as an error and changes nothing. Main thread only.
class RuntimeAssetHelper {
public:
    /// Writes what the finished request received, under a temporary name and then renamed, so that a failed write
    /// keeps the old file. False without a request, without received bytes (then no folder is made either), or when
    /// the write fails.
    static bool TryWriteWebRequestData(const std::string& filePath, const HttpRequest* request);

    /// Removes the folder and everything below it, files without write permission included. A link is removed itself
    /// and never followed. Each entry that cannot be removed is logged as an error, and the rest still goes.
    static void DeleteDirectory(const std::string& path);
};

/// The editor's in-game tool window, which this client does not have: it is never open and sets no game speed.
class RuntimeGUIMgr : public Singleton<RuntimeGUIMgr> {
public:
    bool IsGUIOpening() const { return false; }
    /// −1: no speed of its own.
    float GetGameSpeed() const { return -1.0f; }
    void OnLoadObject(std::string_view /*bundleName*/, std::string_view /*assetName*/,
                      const Handle<Object>& /*loaded*/) {}
};

/// Marks an object whose collider an editor would draw. It draws nothing here and removes itself when created.
class DrawColorBoxColider final : public Behaviour {
    VELLUM_CLASS(DrawColorBoxColider, Behaviour)
public:
    int _layer = 0;
    Vellum::Color Color = {0, 0, 0, 1};

private:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
};

/// Marks a scene for the batcher's profiler of an editor; it has nothing to do here.
class SRPBatcherProfiler final : public Behaviour {
    VELLUM_CLASS(SRPBatcherProfiler, Behaviour)
};

}  // namespace Lightfoot
