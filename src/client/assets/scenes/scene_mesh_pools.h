#pragma once

#include <string_view>

#include "engine/graphics/resources/mesh.h"

namespace Lightfoot {

/// Keeps the meshes that the scene's loaders have let go, until one is wanted again or scene-mesh memory is tight. A
/// mesh has one holder at a time; a mismatched call is logged and carried out. Main thread only.
class SceneMeshPools {
public:
    static void Initialize();

    /// Under memory pressure, destroys a few of the meshes that have rested for some seconds.
    static void Update();

    /// Destroys nothing.
    static void OnGameStop();

    /// Books a mesh that the caller has just loaded, as in use.
    static void OnLoadMesh(std::string_view abName, std::string_view assetName, const Handle<Mesh>& mesh);

    /// A mesh that was released and still lives, else empty.
    static Handle<Mesh> GetMesh(std::string_view abName, std::string_view assetName);
    static void ReleaseMesh(std::string_view abName, std::string_view assetName, const Handle<Mesh>& mesh);
};

}  // namespace Lightfoot
