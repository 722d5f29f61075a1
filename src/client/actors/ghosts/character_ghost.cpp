/*
 * Shows fading copies of a body's pose behind an actor. ShowGhost sets up a run; LateUpdate then
 * takes at most one ghost per frame, reusing the item at curGhostIdx or creating one, and fades
 * those shown so far. An item holds a baked mesh and a loaded object, both by id, and OnDisable
 * gives them back. A request may complete after its item is gone, so its completion keeps only a
 * weak reference. A ghostType of -1 means that no run is active.
 */
#include "client/actors/ghosts/character_ghost.h"

#include <algorithm>

#include "base/format.h"
#include "client/actors/render/actor_render.h"
#include "client/assets/materials/material_attach.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/typed/bake_mesh_pools.h"
#include "client/shell/timing/srp_time.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kGhostBundle = "misc/roleghost_prefab";
constexpr std::string_view kGhostAsset = "roleghost_{0}.prefab";
constexpr std::string_view kAlphaProperty = "_AlphaMultiplier";

}  // namespace

void CharacterGhost::GhostItem::Create(const Handle<SkinnedMeshRenderer>& renderer, const Handle<Transform>& root,
                                       int ghostType, float now) {
    state = State::Enable;
    ReleaseBake();
    bakeId = BakeMeshPools::GetBakeMesh(renderer, bakeMesh);
    // Ids count from 1. Anything lower is stored as 0, which ReleaseBake takes as nothing to give
    // back, and no object is requested.
    if (bakeId < 1) {
        bakeId = 0;
        return;
    }
    orignalMesh = renderer->GetSharedMesh();
    showTime = now;
    // The place is taken now because the object may arrive later, when the body has moved on.
    Remember(*renderer);
    // A synchronous request may complete inside the call, so the id is stored by the completion too.
    const int id = GameObjects::Create(
        kGhostBundle, Format(kGhostAsset, ghostType), true,
        [self = weak_from_this()](int loadedId, const Handle<GameObject>& object) {
            if (const std::shared_ptr<GhostItem> item = self.lock()) {
                item->OnLoaded(loadedId, object);
            } else {
                // Nobody else knows this id once the item is gone, so the object is released here.
                GameObjects::Release(loadedId);
            }
        },
        LoadPriority::Sync, root);
    if (!gameObj) {
        goItemId = id;
    }
}

// Follows the state at the time of completion: a destroyed item gives everything back, while a
// disabled one keeps its object hidden for a later Enable.
void CharacterGhost::GhostItem::OnLoaded(int id, const Handle<GameObject>& object) {
    goItemId = id;
    if (!object) {
        return;
    }
    if (state == State::Destory) {
        ReleaseBake();
        GameObjects::Release(std::exchange(goItemId, 0));
        return;
    }
    gameObj = object;
    if (const Handle<MeshFilter> holder = object->GetComponentInChildren<MeshFilter>()) {
        holder->SetSharedMesh(bakeMesh);
    }
    if (const Handle<Renderer> renderer = object->GetComponentInChildren<Renderer>()) {
        // A material of its own lets each ghost fade separately; Destroy puts the shared ones
        // back.
        material = MaterialMgr::GetClonedMaterial(renderer);
    }
    if (const Handle<MaterialAttach> materials = object->GetComponent<MaterialAttach>()) {
        materials->SetLoadPriority(LoadPriority::Sync);
    }
    object->SetActive(state == State::Enable);
    Place();
}

// Brings an item back for a new run. Alpha and visibility are reset because the last fade or
// DisableAll left the ghost faint or hidden. The pose is baked again only when the body's mesh
// differs; otherwise the earlier pose moves to the body's new place.
void CharacterGhost::GhostItem::Enable(const Handle<SkinnedMeshRenderer>& renderer, float now) {
    state = State::Enable;
    showTime = now;
    if (material) {
        material->SetFloat(kAlphaProperty, 1.0f);
    }
    if (gameObj) {
        gameObj->SetActive(true);
    }
    Remember(*renderer);
    if (gameObj && renderer->GetSharedMesh() != orignalMesh) {
        // The body has another mesh, such as after a skin change, so the old pose no longer fits.
        ReleaseBake();
        // A failed bake may give a negative id, which is kept as 0.
        bakeId = std::max(BakeMeshPools::GetBakeMesh(renderer, bakeMesh), 0);
        orignalMesh = renderer->GetSharedMesh();
        // The filter still points to the mesh that was just given back, so it needs the new one.
        if (const Handle<MeshFilter> holder = gameObj->GetComponentInChildren<MeshFilter>()) {
            holder->SetSharedMesh(bakeMesh);
        }
    }
    Place();
}

void CharacterGhost::GhostItem::Disable() {
    state = State::Disable;
    if (gameObj) {
        gameObj->SetActive(false);
    }
}

void CharacterGhost::GhostItem::Destroy() {
    if (state == State::None) {
        return;
    }
    // Set first, so that a completion arriving later sees it and releases its object.
    state = State::Destory;
    if (gameObj) {
        if (const Handle<Renderer> renderer = gameObj->GetComponentInChildren<Renderer>()) {
            // Done while the object is still held, so it does not go back with the cloned
            // material.
            MaterialMgr::ResumeSharedMaterials(renderer);
        }
    }
    ReleaseBake();
    if (goItemId > 0) {
        GameObjects::Release(std::exchange(goItemId, 0));
    }
}

void CharacterGhost::GhostItem::Fade(float now, float speedFactor) const {
    if (!material) {
        return;
    }
    // With a factor of 2.5 and a showTime of 10.0, alpha is 0.5 at 10.2 and reaches 0 at 10.4,
    // when the ghost is hidden.
    const float alpha = 1.0f - (now - showTime) * speedFactor;
    if (alpha > 0.0f) {
        material->SetFloat(kAlphaProperty, std::min(alpha, 1.0f));
    } else if (gameObj) {
        gameObj->SetActive(false);
    }
}

void CharacterGhost::GhostItem::ReleaseBake() {
    if (bakeId > 0) {
        BakeMeshPools::ReleaseBakeMesh(std::exchange(bakeId, 0));
    }
    bakeMesh = {};
}

void CharacterGhost::GhostItem::Remember(const SkinnedMeshRenderer& renderer) {
    position = renderer.GetTransform()->GetPosition();
    rotation = renderer.GetTransform()->GetRotation();
}

void CharacterGhost::GhostItem::Place() const {
    if (gameObj) {
        gameObj->GetTransform()->SetPositionAndRotation(position, rotation);
    }
}

void CharacterGhost::ShowGhost(int type, int maxGhostNum, int /*maxConcurrentGhostNum*/, float timeInterval) {
    DisableAll();
    curMaxGhostNum = maxGhostNum;
    ghostType = type;
    curGhostIdx = 0;
    // Zero makes the first ghost due at the next LateUpdate, provided the frame time is already at
    // least one interval.
    ghostLastCreateTime = 0.0f;
    ghostInterval = timeInterval;
    // At time 10.0, a maxGhostNum of 5 and an interval of 0.2 give 10.8. LateUpdate then hides
    // whatever is still visible.
    disableAllGhostTime = SRPTime::GetFrameTime() + static_cast<float>(maxGhostNum - 1) * timeInterval;
}

Handle<CharacterGhost> CharacterGhost::Bind(const Handle<GameObject>& object) {
    Handle<CharacterGhost> ghost = object->GetComponent<CharacterGhost>();
    return ghost ? ghost : object->AddComponent<CharacterGhost>();
}

void CharacterGhost::Start() {
    actorRender = GetGameObject()->GetComponent<ActorRender>();
    if (!actorRender) {
        return;
    }
    for (const Handle<SkinnedMeshRenderer>& skin : actorRender->GetSkinnedMeshRenderers()) {
        // Without a renderer of this name skinnedMeshRenderer stays empty and LateUpdate does
        // nothing.
        if (skin && skin->GetGameObject()->GetName() == "Body") {
            skinnedMeshRenderer = skin;
            return;
        }
    }
}

void CharacterGhost::LateUpdate() {
    if (ghostType == -1 || !skinnedMeshRenderer) {
        return;
    }
    const float now = SRPTime::GetFrameTime();
    if (now >= disableAllGhostTime) {
        // Later frames now return at once, while the hidden items stay in ghostList for the next
        // run.
        ghostType = -1;
        DisableAll();
        return;
    }
    if (HasAnimController() && curGhostIdx < curMaxGhostNum && now - ghostLastCreateTime >= ghostInterval) {
        // Set to now rather than moved on by one interval, so a long frame delays later ghosts
        // instead of bringing several in a row.
        ghostLastCreateTime = now;
        const size_t index = static_cast<size_t>(curGhostIdx);
        if (index < ghostList.size()) {
            ghostList[index]->Enable(skinnedMeshRenderer, now);
        } else {
            GhostItem& item = *ghostList.emplace_back(std::make_shared<GhostItem>());
            item.Create(skinnedMeshRenderer, root, ghostType, now);
        }
        ++curGhostIdx;
    }
    // A disable empties the list but keeps the count, so only the items that the list holds fade.
    const size_t shown = std::min(static_cast<size_t>(curGhostIdx), ghostList.size());
    for (size_t index = 0; index < shown; ++index) {
        ghostList[index]->Fade(now, speedFactor);
    }
}

void CharacterGhost::OnDisable() {
    for (const std::shared_ptr<GhostItem>& item : ghostList) {
        item->Destroy();
    }
    // Drops the list's references, so a request still open finds its item gone and releases what
    // it loaded.
    ghostList.clear();
}

void CharacterGhost::DisableAll() const {
    for (const std::shared_ptr<GhostItem>& item : ghostList) {
        item->Disable();
    }
}

bool CharacterGhost::HasAnimController() {
    return actorRender && actorRender->GetActorAnimController() != nullptr;
}

}  // namespace Lightfoot
