#pragma once

#include <memory>
#include <vector>

#include "base/enum_names.h"
#include "engine/math/quaternion.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Material;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace Vellum

namespace Lightfoot {

class ActorRender;

/// Leaves a trail of afterimages of an actor's body while a run lasts: at each interval it bakes the body's pose
/// into a mesh, shows it in a ghost object at the body's place of that moment, and fades the ghosts out. Ghost
/// objects come from a template per type and serve later runs of the same actor.
class CharacterGhost final : public Behaviour {
    VELLUM_CLASS(CharacterGhost, Behaviour)
public:
    /// One afterimage, reused across runs.
    class GhostItem : public std::enable_shared_from_this<GhostItem> {
    public:
        LIGHTFOOT_MEMBER_ENUM(State, int, None, Enable, Disable, Destory);

        void Create(const Handle<SkinnedMeshRenderer>& renderer, const Handle<Transform>& root, int ghostType,
                    float now);
        void Enable(const Handle<SkinnedMeshRenderer>& renderer, float now);
        void Disable();
        void Destroy();

        /// Sets the alpha, or hides the ghost once it has faded.
        void Fade(float now, float speedFactor) const;

        State state = State::None;
        int goItemId = 0;
        Handle<GameObject> gameObj;
        int bakeId = 0;
        Handle<Mesh> bakeMesh;
        Handle<Mesh> orignalMesh;
        Handle<Material> material;
        float showTime = 0.0f;
        Vector3 position;
        Quaternion rotation = Quaternion::kIdentity;

    private:
        void OnLoaded(int id, const Handle<GameObject>& object);
        void ReleaseBake();
        void Remember(const SkinnedMeshRenderer& renderer);
        void Place() const;
    };

    /// Starts a run of `maxGhostNum` ghosts of that type, one each `timeInterval` seconds. `maxConcurrentGhostNum`
    /// has no effect.
    void ShowGhost(int type, int maxGhostNum, int maxConcurrentGhostNum, float timeInterval);
    void SetSpeedFactor(float factor) { speedFactor = factor; }

    /// The object's, added when missing.
    static Handle<CharacterGhost> Bind(const Handle<GameObject>& object);

    const Handle<SkinnedMeshRenderer>& GetGhostBakeRenderer() const { return skinnedMeshRenderer; }

    const Handle<Transform>& GetRoot() const { return root; }
    void SetRoot(const Handle<Transform>& value) { root = value; }

    /// Shared with the completions of their requests, which may come after a disable has dropped them.
    std::vector<std::shared_ptr<GhostItem>> ghostList;
    int curGhostIdx = 0;
    int curMaxGhostNum = 5;
    int ghostType = -1;
    float ghostInterval = 0.2f;
    float ghostLastCreateTime = 0.0f;
    float disableAllGhostTime = 0.0f;
    /// Alpha units per second.
    float speedFactor = 2.5f;

private:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void DisableAll() const;
    bool HasAnimController();

    Handle<SkinnedMeshRenderer> skinnedMeshRenderer;
    Handle<ActorRender> actorRender;
    Handle<Transform> root;
};

}  // namespace Lightfoot
