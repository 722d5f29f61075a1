#pragma once

#include "engine/assets/memory_counters.h"
#include "engine/scene/object.h"

namespace Vellum {

/// Shared data that lives outside the scenes: a texture, a mesh, a sound.
///
/// A kind of asset needs no bundle code. It has a public default constructor, is registered with ClassRegistry, and
/// lists what is stored in Fields, bulk data as byte blobs. Fields reports what makes no sense through the archive's
/// Fail, since a bundle is outside input; OnLoaded then follows. Whoever uses an asset keeps a Handle to it, because
/// Resources::UnloadUnusedAssets destroys those that no handle names.
class Asset : public Object {
    VELLUM_CLASS(Asset, Object)
public:
    /// The bytes that the asset holds in main memory. What it has on the graphics device is counted by the pools.
    size_t GetMemorySize() const { return memory.Get(); }

protected:
    Asset() { CountHolders(); }

    void SetMemorySize(size_t bytes) { memory.Set(bytes); }

private:
    MemoryCharge memory;
};

}  // namespace Vellum
