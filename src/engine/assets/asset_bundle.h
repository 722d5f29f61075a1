#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/files.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/memory_counters.h"
#include "engine/scene/scene_manager.h"

namespace Vellum {

class AssetBundle;
struct PendingLoad;

/// A load that is polled. It is done at the start of the next frame; one that was never started is done and has
/// nothing. Copies share the load.
class AssetBundleRequest {
public:
    bool IsDone() const;

    /// Finishes the load at once if it is not done. Empty when it failed.
    Handle<Object> GetAsset() const;

private:
    friend class AssetBundle;

    std::shared_ptr<PendingLoad> load;
};

/// An opened bundle: named assets, templates and scenes, each made on its first load. Main thread only.
///
/// An asset is asked for, in any case of letters, by the path of its source or by the file's name, either with or
/// without the suffix. Of the assets that one source gave, the first of the wanted class is taken; "name#part" picks
/// one. References lead into whichever bundles are open at the time of the load. The scenes of open bundles are loaded
/// through SceneManager.
class AssetBundle final : public Object {
    VELLUM_CLASS(AssetBundle, Object)
public:
    /// These return an empty handle, and log one line, for anything but a whole and undamaged bundle.
    ///
    /// The file is mapped, not copied, and what the bundle gives may keep the mapping after the bundle is unloaded: a
    /// file is therefore replaced whole (WriteFile), never changed in place.
    static Handle<AssetBundle> LoadFromFile(const Path& path);

    /// Copies the bundle out of the buffer, which may be longer.
    static Handle<AssetBundle> LoadFromMemory(ByteSpan buffer);

    /// Oldest first. The built-in resources are not among them.
    static std::vector<Handle<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

    /// One lower-case path for each source file.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const { return !file.Find(assetName).empty(); }

    /// The same object each time, until it or an asset that it refers to is destroyed. Empty when there is no such
    /// asset, and with one log line when it cannot be made. A template is a GameObject; a component class gives that
    /// component of its root.
    Handle<Object> LoadAsset(std::string_view assetName, const ObjectClass& wanted = Object::StaticClass());
    AssetBundleRequest LoadAssetAsync(std::string_view assetName, const ObjectClass& wanted = Object::StaticClass());
    std::vector<Handle<Object>> LoadAllAssets(const ObjectClass& wanted = Object::StaticClass());

    template <class T>
    Handle<T> LoadAsset(std::string_view assetName) {
        return static_cast<T*>(LoadAsset(assetName, ClassOf<T>()).Get());
    }

    /// Closes the bundle, whose handles die. Objects that are kept stay usable, but opening the bundle again makes new
    /// ones.
    void Unload(bool unloadAllLoadedObjects);

private:
    friend class Resources;

    using ObjectSet = std::unordered_set<Handle<Object>>;

    /// The object that was last made of an entry. None of these handles counts as a holder.
    struct LoadedEntry {
        bool IsWhole() const;

        Handle<Object> object;
        /// The assets to which its references lead, at any depth.
        ObjectSet needs;
    };

    explicit AssetBundle(BundleFile opened);

    static Handle<AssetBundle> Open(const SharedBytes& buffer, std::string_view origin);
    static Handle<AssetBundle> FindOpen(std::string_view bundleName);
    static ResolvedReference Resolve(const AssetReference& reference, const ObjectClass& wanted, ObjectSet& needs);
    static SceneManager::Builder FindScene(std::string_view sceneName);
    static void FinishRequests();

    void OnRelease() override;

    std::vector<Handle<Object>> ListLoadedObjects() const;
    Handle<Object> LoadEntry(size_t index, const ObjectClass& wanted);
    std::vector<Handle<Object>> Build(size_t index);

    BundleFile file;
    std::vector<LoadedEntry> loaded;         // One for each entry.
    std::vector<Handle<Object>> superseded;  // No longer handed out, but still this bundle's to destroy. Uncounted.
    std::set<size_t> brokenEntries;
    /// Shared with the fonts that keep a part of the file, which may outlive the bundle and keep all of it.
    std::shared_ptr<MemoryCharge> fileCharge;
};

}  // namespace Vellum
