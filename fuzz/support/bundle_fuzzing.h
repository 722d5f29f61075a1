#pragma once

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "fuzz/support/fuzz_target.h"
#include "tests/support/cooked_content.h"

// Every kind of asset is read from a bundle, so a target for one needs only seeds of its own.

namespace Vellum {

inline std::vector<Bytes> CookSeeds(const SourceFiles& files) {
    std::vector<Bytes> seeds;
    for (const Lightfoot::Cook::CookedBundle& bundle : CookFiles(files)) {
        seeds.push_back(ToBytes(bundle.bytes.Get()));
    }
    return seeds;
}

/// Opens the input as a bundle, loads and uses all that is in it, and leaves nothing behind.
inline void LoadWholeBundle(ByteSpan input) {
    Handle<AssetBundle> bundle = AssetBundle::LoadFromMemory(input);
    if (!bundle) {
        // Hardly a mutation would get past the checksum, which is no defence against a bundle that was made to harm.
        Bytes sealed = ToBytes(input);
        BundleFile::Seal(sealed);
        bundle = AssetBundle::LoadFromMemory(sealed);
    }
    if (!bundle) {
        return;
    }
    for (const Handle<Object>& asset : bundle->LoadAllAssets()) {
        Object::Destroy(Object::Instantiate(asset));
    }
    for (const std::string& name : bundle->GetAllAssetNames()) {
        SceneManager::LoadScene(name);
    }
    Engine::Step();

    for (const Handle<GameObject>& root : SceneManager::GetActiveScene()->GetRootGameObjects()) {
        Object::Destroy(root);
    }
    bundle->Unload(true);
    Engine::Step();
}

}  // namespace Vellum
