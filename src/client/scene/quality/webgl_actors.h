#pragma once

#include <vector>

#include "base/handle.h"
#include "client/assets/renderers/attach_interfaces.h"
#include "engine/math/vector.h"

namespace Vellum {
class GameObject;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace Vellum

namespace Lightfoot {

/// The component that draws an actor. It leaves WebGLActors as it is destroyed, at the latest.
class IActorRender {
public:
    virtual ~IActorRender();

    /// Either may be null. Asked anew at each use, since an attachment may be destroyed before its actor.
    virtual void GetAttach(IMeshAttach*& meshAttach, IMaterialAttach*& materialAttach) = 0;
    virtual Handle<GameObject> GetGameObject() const = 0;
    virtual Vector3 GetBoundExtents() = 0;
    virtual std::vector<Handle<Renderer>> GetRenderers() = 0;
    virtual std::vector<Handle<SkinnedMeshRenderer>> GetSkinnedMeshRenderers() = 0;
    virtual bool IsUseToonEdge() const = 0;
    virtual void SetUseMeshLODLevel(int lodLevel) = 0;
    virtual void SetUseMaterialLODLevel(int lodLevel) = 0;
};

/// Chooses each actor's mesh by its size on the screen, and takes the outline off those far from the focus. It visits
/// the actors in rotation, as far as a fixed budget reaches. An actor that is not registered is ignored. Main thread
/// only.
class WebGLActors {
public:
    static void Update();
    static void OnGameStop();

    /// A second AddActor changes nothing.
    static void AddActor(IActorRender& actorRender);
    static void RemoveActor(const IActorRender& actorRender);

    static void OnEnable(IActorRender& actorRender);
    static void OnDisable(IActorRender& actorRender);
    static void OnDestroy(IActorRender& actorRender);

    /// Whether the level follows the size, and what is then added to it.
    static void SetIsUseLODCulling(IActorRender& actorRender, bool useCulling, int lodLevelBias);

    /// The level while it does not.
    static void SetUseMeshLodLevel(IActorRender& actorRender, int lodLevel);
};

}  // namespace Lightfoot
