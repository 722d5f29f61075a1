/*
 * Passes the shader values that are set for renderers on to one PropertyBlockStore, and decides
 * which effects may share values there. An effect waits in `waitGroupEffectSet` from OnEffectAwake
 * until the next Update, which finds its template and joins the effect to that template's group if
 * the template loops. OnEffectDestroy undoes whichever of the two steps the effect has reached.
 * The collected values go to the renderers in OnPipelineMonitorRenderBegin.
 */
#include "client/assets/renderers/material_property_blocks.h"

#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/renderers/property_block_store.h"

namespace Lightfoot {
namespace {

using GroupKey = PropertyBlockStore::GroupKey;

struct State {
    PropertyBlockStore store;
    OrderedSet<Handle<SharedBlockEffect>> waitGroupEffectSet;
    /// The template of each effect that has joined a group.
    OrderedMap<Handle<SharedBlockEffect>, GroupKey> effectPrefabDic;
    // The answer of IsAllLooping by template. A true one is dropped when the last effect leaves
    // the group, a false one stays until OnGameStop.
    OrderedMap<GroupKey, bool> isCanUseSharedBlockDic;
};

State state;

bool IsAtRest() {
    return state.store.IsAtRest() && state.waitGroupEffectSet.empty() && state.effectPrefabDic.empty() &&
           state.isCanUseSharedBlockDic.empty();
}

const Base::ServiceStates::Entry entry{"MaterialPropertyBlocks", state, IsAtRest};

// Asks the template just once while its answer is cached. A null prefab, or one without the
// component, gives false and leaves no entry.
bool CalcIsCanUseSharedPropertyBlock(const Handle<GameObject>& prefab) {
    if (const bool* known = state.isCanUseSharedBlockDic.Find(prefab.GetKey())) {
        return *known;
    }
    const Handle<SharedBlockEffect> effect = prefab ? prefab->GetComponent<SharedBlockEffect>() : nullptr;
    return effect && state.isCanUseSharedBlockDic.Add(prefab.GetKey(), effect->IsAllLooping());
}

void CalcEffectGroup(const Handle<SharedBlockEffect>& effect) {
    const Handle<GameObject> prefab = effect ? GameObjects::TryGetGoPrefab(effect->GetGameObject()) : nullptr;
    // The order matters: `effectPrefabDic` gets just the effects whose template may share, and
    // TryAdd keeps one effect from being counted twice in its group.
    if (CalcIsCanUseSharedPropertyBlock(prefab) && state.effectPrefabDic.TryAdd(effect, prefab.GetKey())) {
        state.store.JoinGroup(prefab.GetKey(), effect->GetCullingRenderers());
    }
}

}  // namespace

void MaterialPropertyBlocks::SetPropertyBlockInt(const Handle<Renderer>& renderer, PropertyId id, int value,
                                                 bool isShared) {
    state.store.Set(renderer, id, value, isShared);
}

void MaterialPropertyBlocks::SetPropertyBlockFloat(const Handle<Renderer>& renderer, PropertyId id, float value,
                                                   bool isShared) {
    state.store.Set(renderer, id, value, isShared);
}

void MaterialPropertyBlocks::SetPropertyBlockVector(const Handle<Renderer>& renderer, PropertyId id,
                                                    const Vector4& value, bool isShared) {
    state.store.Set(renderer, id, value, isShared);
}

void MaterialPropertyBlocks::SetPropertyBlockColor(const Handle<Renderer>& renderer, PropertyId id, const Color& value,
                                                   bool isShared) {
    state.store.Set(renderer, id, value, isShared);
}

void MaterialPropertyBlocks::SetPropertyBlockTexture(const Handle<Renderer>& renderer, PropertyId id,
                                                     const Handle<Texture>& value, bool isShared) {
    state.store.Set(renderer, id, value, isShared);
}

void MaterialPropertyBlocks::UnRegister(const Handle<Renderer>& renderer) {
    state.store.UnRegister(renderer);
}

void MaterialPropertyBlocks::OnEffectAwake(SharedBlockEffect& effect) {
    state.waitGroupEffectSet.Add(&effect);
}

void MaterialPropertyBlocks::OnEffectDestroy(SharedBlockEffect& effect) {
    state.waitGroupEffectSet.Remove(&effect);
    // Take finds a key only for an effect that has joined, so the group's count falls once for
    // each join. The renderers are not passed on, and keep their places until UnRegister.
    if (const std::optional<GroupKey> key = state.effectPrefabDic.Take(&effect); key && state.store.LeaveGroup(*key)) {
        state.isCanUseSharedBlockDic.Remove(*key);
    }
}

void MaterialPropertyBlocks::Update() {
    // The set is emptied before the walk, so an effect that wakes during it waits for the next
    // Update.
    std::ranges::for_each(std::exchange(state.waitGroupEffectSet, {}), CalcEffectGroup);
}

void MaterialPropertyBlocks::OnPipelineMonitorRenderBegin() {
    state.store.OnPipelineMonitorRenderBegin();
}

void MaterialPropertyBlocks::OnGameStop() {
    state = {};
}

}  // namespace Lightfoot
