/*
 * Keeps shader values per renderer and decides when renderers may share them. The four typed
 * setters end in one template, which hands the value to a PropertyBlockStore. Effects made from
 * the same template join one group on waking, provided that their particles loop, and leave it on
 * destruction. The store, the memberships and the verdicts on looping are reset together when the
 * game stops, while the sharing switch lies outside them.
 */
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"

#include "base/state_text.h"
#include "client/assets/renderers/property_block_store.h"
#include "client/particles/mesh/rgui_mesh_particle_renderer.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/graphics/effects/rgui_srp_effect.h"
#include "engine/particles/particle_system.h"

namespace Lightfoot {
namespace {

using GroupKey = PropertyBlockStore::GroupKey;

// Data id 3 and tree id 42 give the key 300042. Keys stay distinct as long as tree ids are below
// this number.
constexpr GroupKey kKeysPerDataFile = 100000;

struct State {
    PropertyBlockStore store;
    /// The group of each effect that has joined one.
    OrderedMap<const RGUISRPEffect*, GroupKey> effectGroupDic;
    // The verdict per template, so that later instances need not inspect their renderers.
    // OnEffectDestroy drops it when LeaveGroup returns true.
    OrderedMap<GroupKey, bool> isCanUseSharedBlockDic;
};

State state;

bool IsAtRest() {
    return state.store.IsEmpty() && state.effectGroupDic.empty() && state.isCanUseSharedBlockDic.empty();
}

const Base::ServiceStates::Entry entry{"RGUIMaterialPropertyBlocks", state, IsAtRest};

/// What the scripts chose, which a restart keeps.
bool isSharingOn = true;

template <class Value>
void Set(const Handle<Renderer>& renderer, PropertyId id, const Value& value, bool isShared) {
    // A caller's wish to share counts only while the switch is on.
    state.store.Set(renderer, id, value, isShared && isSharingOn);
}

/// None for an effect that was made from no template.
std::optional<GroupKey> GetGroupKey(const RGUISRPEffect& effect) {
    const RGUIEntity& entity = *effect.GetNode()->entity;
    if (entity.rguiDataId < 0 || entity.treeId < 0) {
        return std::nullopt;
    }
    return entity.treeId + entity.rguiDataId * kKeysPerDataFile;
}

bool IsLooping(const Handle<Renderer>& renderer) {
    const RGUINode* node = renderer ? RGUINodeTree::GetNodeInGo(renderer->GetGameObject()) : nullptr;
    if (!node) {
        // A renderer that is missing or has no node does not keep its effect from sharing.
        return true;
    }
    const Handle<ParticleSystem> system = renderer->GetGameObject()->GetComponent<ParticleSystem>();
    const auto* particle = ComAs<RGUIMeshParticleRenderer>(node->GetCom(ComType::MeshParticleRenderer));
    // A kind of particle that is absent counts as looping; where both are present, both must loop.
    return (!system || system->main.loop) && (!particle || particle->isLoop);
}

bool CalcIsCanUseSharedPropertyBlock(GroupKey key, std::span<const Handle<Renderer>> renderers) {
    if (const bool* known = state.isCanUseSharedBlockDic.Find(key)) {
        return *known;
    }
    // One renderer that does not loop rules out sharing for the whole template; an effect without
    // renderers passes.
    return state.isCanUseSharedBlockDic.Add(key, std::ranges::all_of(renderers, IsLooping));
}

}  // namespace

// Refers to the switch itself, so readers see a change made by SetIsUseSharedProperytBlock at
// once.
const bool& RGUIMaterialPropertyBlocks::isUseSharedProperytBlock = isSharingOn;

void RGUIMaterialPropertyBlocks::SetPropertyBlockInt(const Handle<Renderer>& renderer, PropertyId id, int value,
                                                     bool isShared) {
    Set(renderer, id, value, isShared);
}

void RGUIMaterialPropertyBlocks::SetPropertyBlockFloat(const Handle<Renderer>& renderer, PropertyId id, float value,
                                                       bool isShared) {
    Set(renderer, id, value, isShared);
}

void RGUIMaterialPropertyBlocks::SetPropertyBlockVector(const Handle<Renderer>& renderer, PropertyId id,
                                                        const Vector4& value, bool isShared) {
    Set(renderer, id, value, isShared);
}

void RGUIMaterialPropertyBlocks::SetPropertyBlockColor(const Handle<Renderer>& renderer, PropertyId id,
                                                       const Color& value, bool isShared) {
    Set(renderer, id, value, isShared);
}

void RGUIMaterialPropertyBlocks::UnRegister(const Handle<Renderer>& renderer) {
    state.store.UnRegister(renderer);
}

void RGUIMaterialPropertyBlocks::OnEffectAwake(const RGUISRPEffect& effect) {
    const std::optional<GroupKey> key = GetGroupKey(effect);
    if (!isSharingOn || !key || !effect.IsEnabled()) {
        return;
    }
    const std::vector<Handle<Renderer>> renderers = effect.ListRenderers();
    // The looping test comes first, so an effect that fails it is not recorded and OnEffectDestroy
    // finds nothing to leave. TryAdd keeps an effect that is already recorded from joining twice.
    if (CalcIsCanUseSharedPropertyBlock(*key, renderers) && state.effectGroupDic.TryAdd(&effect, *key)) {
        state.store.JoinGroup(*key, renderers);
    }
}

void RGUIMaterialPropertyBlocks::OnEffectDestroy(const RGUISRPEffect& effect) {
    // Also while sharing is off, or the pooled renderers would take their places into another template.
    const std::optional<GroupKey> key = state.effectGroupDic.Take(&effect);
    if (key && state.store.LeaveGroup(*key, effect.ListRenderers())) {
        state.isCanUseSharedBlockDic.Remove(*key);
    }
}

void RGUIMaterialPropertyBlocks::OnPipelineMonitorRenderBegin() {
    state.store.OnPipelineMonitorRenderBegin();
}

void RGUIMaterialPropertyBlocks::OnGameStop() {
    state = {};
}

void RGUIMaterialPropertyBlocks::SetIsUseSharedProperytBlock(bool isUse) {
    // Values already stored are not touched; the switch is read at the next write and the next
    // OnEffectAwake.
    isSharingOn = isUse;
}

}  // namespace Lightfoot
