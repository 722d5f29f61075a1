/*
 * Looks up built-in resources in one bundle, opened when a lookup needs it, and destroys assets
 * and templates that nobody holds. A request to unload just sets a flag; Start hooks
 * UnloadIfWanted into the end of the frame, where the work goes on in rounds until one finds
 * nothing more to destroy. Templates are known from WatchTemplate, while assets are found by their
 * class.
 */
#include "engine/assets/resources.h"

#include "base/log.h"
#include "engine/assets/text_asset.h"
#include "engine/platform/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_store.h"

namespace Vellum {
namespace {

/// The roots of loaded templates, uncounted.
std::vector<Handle<GameObject>> templates;
bool isUnloadWanted = false;

bool IsHeld(const GameObject& root) {
    return root.GetHolderCount() > 0 || std::ranges::any_of(root.GetComponentList(), &Component::GetHolderCount);
}

/// These return whether they destroyed anything.
bool DestroyUnusedTemplates() {
    // One that was hung into a tree belongs to that tree now.
    std::erase_if(templates, [](const Handle<GameObject>& root) {
        // The null test comes first because the others look into the object. What is dropped here
        // is forgotten, not destroyed.
        return !root || !root->IsTemplate() || root->GetTransform()->GetParent();
    });
    bool destroyed = false;
    // A destroyed root stays in the list as a dead handle, so the loop is not disturbed; the next
    // call drops it.
    for (const Handle<GameObject>& root : templates) {
        if (!IsHeld(*root)) {
            Object::DestroyImmediate(root);
            destroyed = true;
        }
    }
    return destroyed;
}

bool DestroyUnusedAssets() {
    bool destroyed = false;
    for (Handle<Object>& asset : Object::FindAll(ClassOf<Asset>())) {
        // The handles of this list count as holders too, so each is made uncounted before its
        // asset's count is read.
        asset = asset.Uncounted();
        if (asset && asset->GetHolderCount() == 0) {
            Object::DestroyImmediate(asset);
            destroyed = true;
        }
    }
    return destroyed;
}

void UnloadIfWanted() {
    // The flag is cleared before the work, so a request made by something that is being destroyed
    // waits for the next frame.
    if (!std::exchange(isUnloadWanted, false)) {
        return;
    }
    // Assets are looked at only in a round that destroyed no template. If an unused template alone
    // holds an asset, round one destroys the template, round two frees its memory and destroys the
    // asset, and round three finds nothing and ends the loop.
    do {
        // Destroyed components hold their assets until their memory is freed.
        ObjectStore::FreeRetired();
    } while (DestroyUnusedTemplates() || DestroyUnusedAssets());
}

}  // namespace

// Entries are named from the source folder on, so "ui/font" is looked up as "resources/ui/font".
Handle<Object> Resources::Load(std::string_view path, const ObjectClass& wanted) {
    const Handle<AssetBundle> bundle = GetBuiltInBundle();
    return bundle ? bundle->LoadAsset(Format("{0}/{1}", kBundleName, path), wanted) : nullptr;
}

Handle<Object> Resources::LoadOrWarn(std::string_view path, const ObjectClass& wanted) {
    Handle<Object> asset = Load(path, wanted);
    if (asset) {
        return asset;
    }
    // The second lookup takes any class, which tells a wrong class from a wrong path. Its result
    // serves the message and is not returned.
    if (const Handle<Object> other = Load(path)) {
        Log::Warning("Resources.Load(\"{0}\") found a {1}, not a {2}", path, other->GetClass().GetName(),
                     wanted.GetName());
    } else {
        Log::Warning("Resources.Load(\"{0}\") found nothing: no built-in resource has that path", path);
    }
    return nullptr;
}

std::vector<Handle<Object>> Resources::LoadAll(const ObjectClass& wanted) {
    const Handle<AssetBundle> bundle = GetBuiltInBundle();
    return bundle ? bundle->LoadAllAssets(wanted) : std::vector<Handle<Object>>();
}

void Resources::UnloadAsset(const Handle<Object>& asset) {
    if (asset && !asset->Is<Asset>()) {
        Log::Error("Cannot unload {0}: a {1} is not an asset", asset->GetName(), asset->GetClass().GetName());
        return;
    }
    Object::DestroyImmediate(asset);
}

void Resources::UnloadUnusedAssets() {
    isUnloadWanted = true;
}

void Resources::Start() {
    ClassRegistry::Register<TextAsset>();
    SceneManager::SetFinder(AssetBundle::FindScene);
    FrameLoop::Add(FramePhase::Begin, AssetBundle::FinishRequests);
    FrameLoop::Add(FramePhase::End, UnloadIfWanted);
}

void Resources::Stop() {
    // Their bundles are gone, so they end empty.
    AssetBundle::FinishRequests();
    templates.clear();
    isUnloadWanted = false;
}

Handle<AssetBundle> Resources::GetBuiltInBundle() {
    if (Handle<AssetBundle> open = AssetBundle::FindOpen(kBundleName)) {
        return open;
    }
    const Path& package = Application::GetPackagedRoot();
    // With an empty root the joined path would be the bare file name, which is looked for in the
    // working directory.
    if (package.empty() || !FileExists(package / kFileName)) {
        return nullptr;
    }
    return AssetBundle::LoadFromFile(package / kFileName);
}

void Resources::WatchTemplate(const Handle<GameObject>& root) {
    // Dropping the dead only when the list would grow keeps this cheap.
    if (templates.size() == templates.capacity()) {
        std::erase(templates, nullptr);
    }
    // A counted handle here would make IsHeld true for the template for as long as it is listed.
    templates.push_back(root.Uncounted());
}

}  // namespace Vellum
