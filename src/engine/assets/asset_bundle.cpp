/*
 * Opens bundles and turns their entries into live objects, on request or because another object
 * refers to them. LoadAsset finds an entry and passes it to LoadEntry, which returns the object
 * made earlier or has Build make one. Build fills the object's fields through Resolve, which calls
 * LoadEntry again for each reference it finds, so loads recurse across the bundles in openBundles.
 * Asynchronous requests wait in pendingLoads until FinishRequests, GetAsset or Unload completes
 * them. Callbacks that run during a load may close the bundle, so code after such a point tests a
 * handle to it before touching members.
 */
#include "engine/assets/asset_bundle.h"

#include "base/log.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "engine/assets/object_builder.h"
#include "engine/assets/resources.h"
#include "engine/scene/game_object.h"

namespace Vellum {

/// What the copies of one request share.
struct PendingLoad {
    // The flag is set before the load begins, so a callback that asks for the same request during
    // the load gets an empty asset instead of starting it again. If the bundle has died, the
    // request ends as done and empty.
    void Finish() {
        if (!std::exchange(isDone, true) && bundle) {
            asset = bundle->LoadAsset(assetName, *wanted);
        }
    }

    Handle<AssetBundle> bundle;
    std::string assetName;
    const ObjectClass* wanted = nullptr;
    bool isDone = false;
    Handle<Object> asset;
};

namespace {

/// Loads nest as deep as assets refer to each other, and the stack has to hold them.
constexpr int kMaxNestedLoads = 32;

// In the order of opening, which decides who wins when a name is looked up in several bundles.
std::vector<Handle<AssetBundle>> openBundles;
std::vector<std::shared_ptr<PendingLoad>> pendingLoads;
// Counts the Build calls now on the stack, over all bundles together.
int nestedLoads = 0;

SceneRoots AsSceneRoots(const std::vector<Handle<Object>>& objects) {
    SceneRoots roots;
    for (const Handle<Object>& object : objects) {
        roots.push_back(object.As<GameObject>());
    }
    return roots;
}

}  // namespace

bool AssetBundleRequest::IsDone() const {
    return !load || load->isDone;
}

Handle<Object> AssetBundleRequest::GetAsset() const {
    if (!load) {
        return nullptr;
    }
    load->Finish();
    return load->asset;
}

// An entry that was not made yet has no object and is not whole. One whose object lives but whose
// texture, say, was destroyed is not whole either, and LoadEntry then makes it anew.
bool AssetBundle::LoadedEntry::IsWhole() const {
    return object && std::ranges::all_of(needs, [](const Handle<Object>& need) { return static_cast<bool>(need); });
}

// The size is taken from the member and not from the parameter, which has been moved from by then.
// This relies on file being declared before loaded.
AssetBundle::AssetBundle(BundleFile opened) : file(std::move(opened)), loaded(file.GetEntries().size()) {
    SetName(file.GetName());
    fileCharge = MemoryCharge::ForStorage(file.GetBytes(), file.GetSize());
}

Handle<AssetBundle> AssetBundle::LoadFromFile(const Path& path) {
    const std::optional<SharedBytes> bytes = MapFile(path);
    if (!bytes) {
        Log::Error("Cannot open the bundle {0}: the file cannot be read", path);
        return nullptr;
    }
    return Open(*bytes, path.native());
}

Handle<AssetBundle> AssetBundle::LoadFromMemory(ByteSpan buffer) {
    return Open(SharedBytes(ToBytes(buffer)), "in memory");
}

// The bytes are checked before an AssetBundle exists, so a failed opening leaves openBundles as it
// was.
Handle<AssetBundle> AssetBundle::Open(const SharedBytes& buffer, std::string_view origin) {
    std::string problem;
    std::optional<BundleFile> file = BundleFile::Read(buffer, problem);
    if (!file) {
        Log::Error("Cannot open the bundle {0}: {1}", origin, problem);
        return nullptr;
    }
    return openBundles.emplace_back(new AssetBundle(std::move(*file)));
}

// When several open bundles share the name, the one opened first is found.
Handle<AssetBundle> AssetBundle::FindOpen(std::string_view bundleName) {
    const auto found =
        std::ranges::find_if(openBundles, [&](const auto& bundle) { return bundle->file.GetName() == bundleName; });
    return found == openBundles.end() ? nullptr : *found;
}

std::vector<Handle<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<Handle<AssetBundle>> bundles = openBundles;
    std::erase(bundles, FindOpen(Resources::kBundleName));
    return bundles;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    // The list is a copy, since Unload shrinks openBundles through OnRelease. Destroying one
    // bundle may also close a later one, hence the test of the handle.
    for (const Handle<AssetBundle>& bundle : GetAllLoadedAssetBundles()) {
        if (bundle) {
            bundle->Unload(unloadAllLoadedObjects);
        }
    }
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const BundleFile::Entry& entry : file.GetEntries()) {
        names.push_back(ToLower(SourcePathOf(entry.path)));
    }
    // Only neighbours are merged, so this relies on the assets of one source lying side by side:
    // "a.fbx" and "a.fbx#Body" give "a.fbx" once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Handle<Object> AssetBundle::LoadAsset(std::string_view assetName, const ObjectClass& wanted) {
    const std::optional<size_t> index = ObjectBuilder::FindEntry(file, assetName, wanted);
    return index ? LoadEntry(*index, wanted) : nullptr;
}

AssetBundleRequest AssetBundle::LoadAssetAsync(std::string_view assetName, const ObjectClass& wanted) {
    AssetBundleRequest request;
    // The name is copied because the caller's view may be gone by the time the load runs. No
    // lookup happens yet, so an unknown name shows only as an empty result.
    request.load = std::make_shared<PendingLoad>(PendingLoad{this, std::string(assetName), &wanted});
    pendingLoads.push_back(request.load);
    return request;
}

std::vector<Handle<Object>> AssetBundle::LoadAllAssets(const ObjectClass& wanted) {
    const Handle<AssetBundle> self = this;
    std::vector<Handle<Object>> assets;
    // A callback of one asset may close the bundle. The handle is therefore tested before the
    // members are read again, and what was loaded until then is returned.
    for (size_t index = 0; self && index < loaded.size(); ++index) {
        if (!ObjectBuilder::CanGive(file.GetEntries()[index], wanted)) {
            continue;
        }
        if (Handle<Object> asset = LoadEntry(index, wanted)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    const Handle<AssetBundle> self = this;
    if (!unloadAllLoadedObjects) {
        // Whoever asked for an asset before the bundle went is still owed it.
        for (const std::shared_ptr<PendingLoad>& load : std::vector(pendingLoads)) {
            // The walk is over a copy of the list, as a load may add requests to it. With
            // unloadAllLoadedObjects the requests are left alone and later finish empty, their
            // bundle being dead.
            if (load->bundle == self) {
                load->Finish();
            }
        }
    }
    // Has to be gathered before the bundle is destroyed, because the lists belong to it.
    const std::vector<Handle<Object>> doomed =
        unloadAllLoadedObjects ? ListLoadedObjects() : std::vector<Handle<Object>>();
    DestroyImmediate(self);
    for (const Handle<Object>& object : doomed) {
        DestroyImmediate(object);
    }
}

void AssetBundle::OnRelease() {
    std::erase(openBundles, this);
}

// Entries that were not loaded contribute empty handles.
std::vector<Handle<Object>> AssetBundle::ListLoadedObjects() const {
    std::vector<Handle<Object>> objects = superseded;
    for (const LoadedEntry& entry : loaded) {
        objects.push_back(entry.object);
    }
    return objects;
}

Handle<Object> AssetBundle::LoadEntry(size_t index, const ObjectClass& wanted) {
    // A reference to an asset that has been unloaded stays dead, so what holds one is made anew.
    Object* object = loaded[index].IsWhole() ? loaded[index].object.Get() : nullptr;
    // A broken asset is tried only once: broken assets that refer to each other would else take exponential time.
    if (!object && !brokenEntries.contains(index)) {
        // The first of the built roots is the asset itself.
        const std::vector<Handle<Object>> built = Build(index);
        object = built.empty() ? nullptr : built.front().Get();
    }
    // A template is stored as a GameObject, so a request for a component class is answered from
    // its root. The result is empty if the root has no such component.
    if (object && !object->GetClass().IsA(wanted)) {
        const GameObject* root = object->As<GameObject>();
        object = root ? root->GetComponent(wanted).Get() : nullptr;
    }
    if (object) {
        // Only from now on, so that a template's references to itself do not keep it loaded.
        object->CountHolders();
    }
    return object;
}

std::vector<Handle<Object>> AssetBundle::Build(size_t index) {
    // Made up front, since the error below may be logged after the bundle and its file are gone.
    const std::string description = Format("{0} from the bundle {1}", file.GetEntries()[index].path, file.GetName());
    ++nestedLoads;
    const ScopeExit leave([] { --nestedLoads; });
    // The 33rd load in a chain is refused. Its entry is not marked as broken, so a later load that
    // reaches it by a shorter way can still succeed.
    if (nestedLoads > kMaxNestedLoads) {
        Log::Error("Cannot load {0}: the references that lead to it are nested too deeply", description);
        return {};
    }
    ObjectBuilder builder(file, index, UnknownFields::Ignore);
    const Handle<Object> asset = builder.GetAsset();
    // The object is entered before its fields are filled. If A refers to B and B back to A, the
    // inner lookup finds the unfinished A, whole because its needs are still empty, and the cycle
    // ends there. An earlier object that still lives moves to superseded, so that Unload can
    // destroy it.
    if (const Handle<Object> earlier = std::exchange(loaded[index], {.object = asset.Uncounted()}).object) {
        superseded.push_back(earlier);
    }

    // Callbacks run from here on, and may close this bundle.
    const Handle<AssetBundle> self = this;
    ObjectSet needs;
    const auto resolve = [&needs](const AssetReference& reference, const ObjectClass& wanted) {
        return Resolve(reference, wanted, needs);
    };
    if (const std::optional<FieldError> error = builder.Fill(resolve)) {
        Log::Error("Cannot load {0}: {1}", description, error->Describe());
        if (self) {
            brokenEntries.insert(index);
        }
        return {};
    }
    if (const Handle<GameObject> root = asset.As<GameObject>()) {
        Resources::WatchTemplate(root);
    } else if (asset) {
        asset->OnLoaded();
    }
    // Stored only after the fill, when the set is complete. The bundle may have been closed
    // meanwhile, and then there is no table to write to.
    if (self && asset) {
        loaded[index].needs = std::move(needs);
    }
    return builder.TakeRoots();
}

ResolvedReference AssetBundle::Resolve(const AssetReference& reference, const ObjectClass& wanted, ObjectSet& needs) {
    const Handle<AssetBundle> bundle =
        reference.bundle == Resources::kBundleName ? Resources::GetBuiltInBundle() : FindOpen(reference.bundle);
    const std::optional<size_t> index =
        bundle ? ObjectBuilder::FindEntry(bundle->file, reference.asset, wanted) : std::nullopt;
    // A missing target is no error: the result carries no problem text, so the field becomes empty
    // and the load goes on.
    if (!index) {
        Log::Warning("The reference to {0} is left empty: the bundle {1} {2}", reference.asset, reference.bundle,
                     bundle ? "does not hold it" : "is not open");
        return {};
    }
    const Handle<Object> asset = bundle->LoadEntry(*index, wanted);
    // The load may have closed the bundle that it came from, so its table is read only if the
    // handle still holds.
    if (asset && bundle) {
        const ObjectSet& indirect = bundle->loaded[*index].needs;
        needs.insert(asset.Uncounted());
        // If A refers to B and B to C, A needs both. Destroying C then makes A be built again,
        // though A does not name it.
        needs.insert(indirect.begin(), indirect.end());
    }
    return {asset.Get()};
}

SceneManager::Builder AssetBundle::FindScene(std::string_view sceneName) {
    for (const Handle<AssetBundle>& bundle : openBundles) {
        for (const size_t index : bundle->file.Find(sceneName)) {
            // An asset of another class may go by the same name, so the search goes on past it.
            if (bundle->file.GetEntries()[index].className != kSceneClassName) {
                continue;
            }
            // The scene is built when the function is called, perhaps much later, so it keeps a
            // handle and its own copy of the name.
            return [bundle, index, name = std::string(sceneName)] {
                if (!bundle) {
                    Log::Error("Cannot load the scene {0}: its bundle was unloaded first", name);
                    return SceneRoots();
                }
                // Calls Build and not LoadEntry, so each call makes new objects.
                return AsSceneRoots(bundle->Build(index));
            };
        }
    }
    return {};
}

void AssetBundle::FinishRequests() {
    // The list is emptied first. Requests that callbacks add during the loop wait for the next
    // call, and those that GetAsset has already finished pass through without effect.
    for (const std::shared_ptr<PendingLoad>& load : std::exchange(pendingLoads, {})) {
        load->Finish();
    }
}

}  // namespace Vellum
