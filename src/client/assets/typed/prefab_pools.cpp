/*
 * Starts the pool of object templates with hooks that look for attach components on the root of a
 * template. Loading gives the template its avatars and shared materials, and unloading hands both
 * back.
 */
#include "client/assets/typed/prefab_pools.h"

#include "client/assets/attach/avatar_attach.h"
#include "client/assets/materials/material_attach.h"

namespace Lightfoot {
namespace {

// Empty if the asset is no GameObject or has no such component, so the hooks pass over templates
// with nothing attached.
template <class Attach>
Handle<Attach> FindOnRoot(const Handle<Object>& asset) {
    const Handle<GameObject> prefab = asset.As<GameObject>();
    return prefab ? prefab->GetComponent<Attach>() : nullptr;
}

/// A template holds what is attached to it for as long as it is loaded.
class PrefabHooks final : public IAssetPool {
    void OnLoadAsset(std::string_view, std::string_view, RGUIAssetBundle&, const Handle<Object>& asset) override {
        if (const Handle<AvatarAttach> attach = FindOnRoot<AvatarAttach>(asset)) {
            attach->ApplyAvatars();
        }
        if (const Handle<MaterialAttach> attach = FindOnRoot<MaterialAttach>(asset)) {
            attach->CreateSharedMaterials();
        }
    }

    // Mirrors OnLoadAsset: whatever is acquired there has to be released here.
    void OnUnloadAsset(std::string_view, std::string_view, const Handle<Object>& asset) override {
        if (const Handle<AvatarAttach> attach = FindOnRoot<AvatarAttach>(asset)) {
            attach->ReleaseAvatars();
        }
        if (const Handle<MaterialAttach> attach = FindOnRoot<MaterialAttach>(asset)) {
            attach->ReleaseMaterials();
        }
    }
};

// The pool is given a pointer to this object, so it has static storage and outlasts Start.
PrefabHooks hooks;

}  // namespace

void PrefabPools::Initialize() {
    Start({
        .maxLoadCountInFrames = {1, 1, 2, 4, 8},
        .maxTotalLoadCountInFrame = 7,
        .isGameObject = true,
        .loadRequester = LoadRequester::PrefabPool,
        .assetPool = &hooks,
    });
}

}  // namespace Lightfoot
