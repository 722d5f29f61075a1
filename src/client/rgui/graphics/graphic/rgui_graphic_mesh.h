#pragma once

#include <cstdint>
#include <vector>

#include "base/arena.h"
#include "base/handle.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace Vellum {
class Mesh;
}

namespace Lightfoot {

/// The key of a shared mesh: all the inputs that the mesh follows from, in the order they were added.
class RGUIGraphicMeshIdentifier : public Pooled {
public:
    void Clear();
    void AddInt(int value) { ints.push_back(value); }
    void AddFloat(float value) { floats.push_back(value); }
    void AddVec2(Vector2 value);
    void AddRect(const Rect& value);
    void AddColor(const Color& value);

    uint32_t GetHashCode() const;

    /// Floats need only be approximately equal.
    bool Equals(const RGUIGraphicMeshIdentifier& other) const;

private:
    std::vector<int> ints;
    std::vector<float> floats;
};

/// A mesh of the pool: private to one graphic, or shared under a key.
struct RGUIGraphicMesh : Pooled {
    bool IsEmpty() const;
    bool IsSharedMesh() const { return identifier != nullptr; }
    bool CheckIdentifier(const RGUIGraphicMeshIdentifier& key) const { return identifier && identifier->Equals(key); }

    RGUIGraphicMeshIdentifier* identifier = nullptr;
    Handle<Mesh> mesh;
    int refCount = 0;
    float lastReleaseTime = 0.0f;  ///< 0 while in use.
};

/// Owns the meshes of all graphics. Private ones are recycled by vertex count, so that their indices can stay; shared
/// ones are counted, and recycled a while after their last user. A stop ends them all. Main thread only.
class RGUIGraphicMeshPool {
public:
    /// On until it is turned off; a stop keeps it.
    static const bool& isUseSharedMesh;
    static void SetUseSharedMesh(bool isUse);

    // For the overlay.
    static const int& totalIdentifierCount;
    static const int& totalPoolGraphicMeshCount;
    static const int& totalUsingGraphicMeshCount;
    static const int& totalSharedGraphicMeshCount;
    static const int& totalUseSharedSuccCount;

    static void Initialize();
    static void Update();
    static void OnGameStop();

    /// An empty key, which goes back by ReleaseMeshIdentifier or becomes the pool's by CreateSharedMesh.
    static RGUIGraphicMeshIdentifier& AllocateMeshIdentifier();
    static void ReleaseMeshIdentifier(RGUIGraphicMeshIdentifier& identifier);

    /// The count only chooses among the spare meshes. The mesh may still hold its last user's data.
    static RGUIGraphicMesh& CreateGraphicMesh(int vertCount);

    /// Null when no mesh has that key.
    static RGUIGraphicMesh* TryGetSharedMesh(const RGUIGraphicMeshIdentifier& identifier);
    static RGUIGraphicMesh& CreateSharedMesh(RGUIGraphicMeshIdentifier& identifier, int vertCount);

    /// Of either kind. Null is ignored.
    static void ReleaseMesh(RGUIGraphicMesh* graphicMesh);
    static void OnDebugUseSharedSucc();
};

}  // namespace Lightfoot
