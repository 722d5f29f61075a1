/*
 * Keeps one record per registered actor and, a slice at a time, sets its mesh level and outline
 * bit. OnEnable links a record into the scan list, Update walks that list, and Evaluate judges
 * each actor the walk reaches; the two setters can also apply a level at once. A disabled actor
 * stays linked until the walk meets it. The list refers to records that live in the map, so a
 * record has to leave the list before it leaves the map.
 */
#include "client/scene/quality/webgl_actors.h"

#include "base/state_text.h"
#include "client/assets/pools/work_lists.h"
#include "client/render/effects/webgl_bounds_cullings.h"
#include "client/render/settings/render_enums.h"
#include "client/scene/rscene_engine.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

/// The least apparent size of each level, from the most detailed.
constexpr float lodScreenSizes[] = {0.3f, 0.15f, 0.0f};
// It is 2 here. The last size is never compared, since the search in Measure stops on reaching
// that level.
constexpr int kLastLevel = std::ssize(lodScreenSizes) - 1;
constexpr float kToonEdgeDistance = 40.0f;
constexpr int kBudget = 100;
constexpr int kFixedCost = 1;
constexpr int kMeasuredCost = 2;

struct Actor {
    /// Returns what the work has cost.
    int Evaluate();
    int Measure(const Transform& transform);
    void ApplyLevel(int level) const;
    void SetToonEdge(bool isCulled) const;

    IActorRender* actorRender = nullptr;
    Vector3 boundExtents;
    Vector3 oldWScale;
    bool isEnabled = false;
    bool isVaildCulling = true;
    bool isUseCulling = false;
    int lodLevelBias = 0;
    int useMeshLevel = 0;
    RLinkedListNode<Actor*>* scanNode = nullptr;
};

// An unordered_map keeps its elements in place when it grows, so the list's references hold until
// an element is erased.
struct Registry {
    std::unordered_map<const IActorRender*, Actor> actorDic;
    ScanList<Actor> cullingActorList;
};

/// Never freed, since actors leave it from their destructors.
Registry& registry = *new Registry;
const Base::ServiceStates::Entry entry{
    "WebGLActors", registry, [] { return registry.actorDic.empty() && registry.cullingActorList.GetCount() == 0; }};

Actor* Find(const IActorRender& actorRender) {
    const auto found = registry.actorDic.find(&actorRender);
    return found == registry.actorDic.end() ? nullptr : &found->second;
}

// The pair starts with two null pointers, so an attachment that GetAttach does not set reads as
// null.
std::pair<IMeshAttach*, IMaterialAttach*> GetAttachments(IActorRender& actorRender) {
    std::pair<IMeshAttach*, IMaterialAttach*> attachments;
    actorRender.GetAttach(attachments.first, attachments.second);
    return attachments;
}

int Actor::Evaluate() {
    if (!isEnabled) {
        return 0;
    }
    // Without size culling the level is the one from SetUseMeshLodLevel, and an outline taken off
    // for distance comes back.
    if (!isUseCulling || !isVaildCulling) {
        SetToonEdge(false);
        ApplyLevel(useMeshLevel);
        return kFixedCost;
    }
    const Handle<GameObject> object = actorRender->GetGameObject();
    if (!object) {
        return kFixedCost;
    }
    const Transform& transform = *object->GetTransform();
    const Handle<Transform> focus = RSceneEngine::GetFocusTransform();
    // Without a focus nothing counts as far, so the outline stays. Measure works from the main
    // camera instead.
    SetToonEdge(focus && Vector3::Distance(focus->GetPosition(), transform.GetPosition()) >= kToonEdgeDistance);
    // The bias is clamped first so that an extreme value cannot overflow the sum, then the sum is
    // clamped into range: level 1 with a bias of -5 gives 1 - 2 = -1, hence 0.
    ApplyLevel(Clamp(Measure(transform) + Clamp(lodLevelBias, -kLastLevel, kLastLevel), 0, kLastLevel));
    return kMeasuredCost;
}

int Actor::Measure(const Transform& transform) {
    // The bounds are asked for again only when the world scale has changed since the last reading.
    if (!IsWithinEpsilon(transform.GetLossyScale(), oldWScale)) {
        oldWScale = transform.GetLossyScale();
        boundExtents = actorRender->GetBoundExtents();
    }
    const float size = CPUCullingUtility::CalcEvaluteSize(Cameras::GetMainCameraPosition(), Cameras::GetMainCameraFOV(),
                                                          transform.GetPosition(), boundExtents);
    int level = 0;
    // A size of 0.2 is below 0.3 but not below 0.15, which gives level 1; a size of 0.1 gives
    // level 2.
    while (level < kLastLevel && size < lodScreenSizes[level]) {
        ++level;
    }
    return level;
}

void Actor::ApplyLevel(int level) const {
    IMeshAttach* meshAttach = GetAttachments(*actorRender).first;
    if (meshAttach && meshAttach->GetUseLodLevel() != level) {
        meshAttach->TryDynamicEnable(level);
    }
}

void Actor::SetToonEdge(bool isCulled) const {
    constexpr uint32_t kBit = ToUnderlying(RenderingLayerMask::ToonEdge);
    const uint32_t edge = actorRender->IsUseToonEdge() && !isCulled ? kBit : 0;
    for (const Handle<Renderer>& renderer : actorRender->GetRenderers()) {
        if (renderer) {
            renderer->SetRenderingLayerMask((renderer->GetRenderingLayerMask() & ~kBit) | edge);
        }
    }
}

void SetEnabled(const IActorRender& actorRender, bool isEnabled) {
    if (Actor* actor = Find(actorRender)) {
        actor->isEnabled = isEnabled;
        if (isEnabled) {
            registry.cullingActorList.Add(*actor);
        }
    }
}

}  // namespace

// The derived part is already gone here, so RemoveActor may use the address as a key but must not
// call the pure virtual methods.
IActorRender::~IActorRender() {
    WebGLActors::RemoveActor(*this);
}

// A walk ends at the latest with the 50th measured actor or the 100th at fixed cost. Disabled ones
// cost nothing.
void WebGLActors::Update() {
    // The walk goes on until its budget is overdrawn, and this one is to end when it is spent.
    registry.cullingActorList.Walk(kBudget - 1, [](Actor& actor) {
        // Evaluate still runs after the removal, but returns 0 at once for a disabled actor.
        if (!actor.isEnabled) {
            registry.cullingActorList.Remove(actor);
        }
        return actor.Evaluate();
    });
}

void WebGLActors::OnGameStop() {
    while (Actor* actor = registry.cullingActorList.GetFirst()) {
        registry.cullingActorList.Remove(*actor);
    }
    registry.actorDic.clear();
}

void WebGLActors::AddActor(IActorRender& actorRender) {
    if (Find(actorRender)) {
        return;
    }
    const auto [meshAttach, materialAttach] = GetAttachments(actorRender);
    Actor& actor = registry.actorDic[&actorRender];
    actor.actorRender = &actorRender;
    actor.boundExtents = actorRender.GetBoundExtents();
    // Judged once, at registration. An actor without both attachments or with zero extents keeps
    // its fixed level even when culling is asked for.
    actor.isVaildCulling = meshAttach && materialAttach && actor.boundExtents.SqrMagnitude() > 0.0f;
}

void WebGLActors::RemoveActor(const IActorRender& actorRender) {
    if (Actor* actor = Find(actorRender)) {
        registry.cullingActorList.Remove(*actor);
        registry.actorDic.erase(&actorRender);
    }
}

void WebGLActors::OnEnable(IActorRender& actorRender) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnActorRenderEnable, actorRender);
    SetEnabled(actorRender, true);
}

void WebGLActors::OnDisable(IActorRender& actorRender) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnActorRenderDisable, actorRender);
    SetEnabled(actorRender, false);
}

// Only disables the actor. Its record stays until RemoveActor, the destructor or the stop.
void WebGLActors::OnDestroy(IActorRender& actorRender) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnActorRenderDestroy, actorRender);
    SetEnabled(actorRender, false);
}

void WebGLActors::SetIsUseLODCulling(IActorRender& actorRender, bool useCulling, int lodLevelBias) {
    Actor* actor = Find(actorRender);
    if (!actor || (actor->isUseCulling == useCulling && actor->lodLevelBias == lodLevelBias)) {
        return;
    }
    actor->isUseCulling = useCulling;
    actor->lodLevelBias = lodLevelBias;
    actor->Evaluate();
    // Evaluate does nothing for a disabled actor, so the fixed level is applied here as well.
    if (!useCulling) {
        actor->ApplyLevel(actor->useMeshLevel);
    }
}

void WebGLActors::SetUseMeshLodLevel(IActorRender& actorRender, int lodLevel) {
    if (Actor* actor = Find(actorRender)) {
        actor->useMeshLevel = lodLevel;
        if (!actor->isUseCulling) {
            actor->ApplyLevel(lodLevel);
        }
    }
}

}  // namespace Lightfoot
