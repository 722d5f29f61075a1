#pragma once

#include "base/handle.h"
#include "client/rgui/core/com_type.h"

namespace Vellum {
class Mesh;
}

namespace Lightfoot {

class RGUICom;
class RGUIComBlock;

/// Recycles components, component blocks and meshes, the last released first, also across a restart.
class RGUIPools {
public:
    /// As just constructed, but for its type. Null, with an error logged, for a type that has no component.
    static RGUICom* GetCom(ComType type);

    /// Calls the component's Release and ends every reference to it.
    static void ReleaseCom(RGUICom& com);

    static RGUIComBlock* GetComBlock();
    static void ReleaseComBlock(RGUIComBlock& block);

    // For what a stop left in use, once the services have forgotten whatever it had borrowed: the storage goes back
    // without a call to Release, which would give those things back to the services of a later run.
    static void ReclaimCom(RGUICom& com);
    static void ReclaimComBlock(RGUIComBlock& block);

    /// An empty mesh.
    static Handle<Mesh> GetMesh();
    static void ReleaseMesh(const Handle<Mesh>& mesh);
};

}  // namespace Lightfoot
