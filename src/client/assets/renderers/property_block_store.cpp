/*
 * Keeps one property block for each renderer that was given a value, and hands the changed ones
 * over when rendering begins. Set writes into the renderer's block and lists the renderer as
 * dirty; for a shared value it first goes through the block that renderers at the same place of a
 * group have in common. JoinGroup gives those places their ids, and LeaveGroup drops the shared
 * blocks with the last effect. `frame` ties a shared block to the frame in which it was filled.
 */
#include "client/assets/renderers/property_block_store.h"

#include "base/log.h"

namespace Lightfoot {
namespace {

// Not a limit: beyond it an error is logged once, and blocks are still made.
constexpr size_t kExpectedMaxCount = 10000;

/// How a block sets and gets one type of value.
template <auto kSetter, auto kGetter>
struct Accessors {
    static constexpr auto kSet = kSetter;
    static constexpr auto kGet = kGetter;
};

using Block = MaterialPropertyBlock;

// Left undefined, so that a value type without a specialization below does not compile.
template <class Value>
struct Access;
template <>
struct Access<int> : Accessors<&Block::SetInt, &Block::GetInt> {};
template <>
struct Access<float> : Accessors<&Block::SetFloat, &Block::GetFloat> {};
template <>
struct Access<Vector4> : Accessors<&Block::SetVector, &Block::GetVector> {};
template <>
struct Access<Color> : Accessors<&Block::SetColor, &Block::GetColor> {};
template <>
struct Access<Handle<Texture>> : Accessors<&Block::SetTexture, &Block::GetTexture> {};

}  // namespace

template <class Value>
void PropertyBlockStore::Set(const Handle<Renderer>& renderer, PropertyId id, const Value& value, bool isShared) {
    if (!renderer) {
        return;
    }
    if constexpr (std::is_same_v<Value, Handle<Texture>>) {
        // Tested before the block is fetched, since fetching it would already mark the renderer as
        // changed.
        if (!value) {
            return;
        }
    }
    Block& block = GetOrNewMaterialPropertyBlock(renderer);
    SharedPropertyBlockItem* shared = isShared ? TryGetSharedPropertyBlockItem(renderer) : nullptr;
    // The first value of the frame wins. If one instance sets 0.2 and a second then sets 0.7 for
    // the same id, the second finds the property present, and 0.2 is written into both blocks.
    if (shared && !shared->values.HasProperty(id)) {
        std::invoke(Access<Value>::kSet, shared->values, id, value);
    }
    std::invoke(Access<Value>::kSet, block, id, shared ? std::invoke(Access<Value>::kGet, shared->values, id) : value);
}

// The template is defined in this source file, so the types that other files may pass have to be
// instantiated here.
template void PropertyBlockStore::Set(const Handle<Renderer>&, PropertyId, const int&, bool);
template void PropertyBlockStore::Set(const Handle<Renderer>&, PropertyId, const float&, bool);
template void PropertyBlockStore::Set(const Handle<Renderer>&, PropertyId, const Vector4&, bool);
template void PropertyBlockStore::Set(const Handle<Renderer>&, PropertyId, const Color&, bool);
template void PropertyBlockStore::Set(const Handle<Renderer>&, PropertyId, const Handle<Texture>&, bool);

void PropertyBlockStore::UnRegister(const Handle<Renderer>& renderer) {
    rendererBlockIdDic.erase(renderer);
    // The renderer may still be in `dirtyRenderers`; OnPipelineMonitorRenderBegin skips it there
    // when it finds no block.
    if (propertyBlockDic.erase(renderer) > 0 && renderer) {
        renderer->SetPropertyBlock(nullptr);
    }
}

void PropertyBlockStore::JoinGroup(GroupKey key, std::span<const Handle<Renderer>> renderers) {
    GroupItem& group = groupIdDic[key];
    // The first effect reserves a run of ids for the whole group. If it has 3 renderers and
    // `incGroupId` is 5, they get 5, 6 and 7, and the next group starts at 8. Later instances get
    // the same ids by place.
    if (group.effectCount++ == 0) {
        group.groupId = incGroupId;
        group.rendererCount = static_cast<int>(renderers.size());
        incGroupId += group.rendererCount;
    }
    // The ids beyond the first instance's count are another group's.
    const int count = std::min(group.rendererCount, static_cast<int>(renderers.size()));
    for (int index = 0; index < count; ++index) {
        if (renderers[index]) {
            rendererBlockIdDic.emplace(renderers[index], group.groupId + index);
        }
    }
}

bool PropertyBlockStore::LeaveGroup(GroupKey key, std::span<const Handle<Renderer>> renderers) {
    const auto found = groupIdDic.find(key);
    if (found == groupIdDic.end()) {
        return false;
    }
    for (const Handle<Renderer>& renderer : renderers) {
        rendererBlockIdDic.erase(renderer);
    }
    GroupItem& group = found->second;
    if (--group.effectCount > 0) {
        return false;
    }
    // The ids are not handed out again, so a renderer that still has one cannot end up in another
    // group's block.
    for (int index = 0; index < group.rendererCount; ++index) {
        sharedPropertyBlockDic.erase(group.groupId + index);
    }
    groupIdDic.erase(found);
    return true;
}

void PropertyBlockStore::OnPipelineMonitorRenderBegin() {
    // Makes the shared blocks of the ended frame out of date, so the next value set for a place is
    // a first one again.
    ++frame;
    for (const Handle<Renderer>& renderer : dirtyRenderers) {
        if (const auto found = propertyBlockDic.find(renderer); found != propertyBlockDic.end() && renderer) {
            found->second.isDirty = false;
            renderer->SetPropertyBlock(&found->second.block);
        }
    }
    dirtyRenderers.clear();
}

MaterialPropertyBlock& PropertyBlockStore::GetOrNewMaterialPropertyBlock(const Handle<Renderer>& renderer) {
    RendererItem& item = propertyBlockDic[renderer];
    // The flag keeps a renderer that is set many times in a frame from being listed each time.
    if (!std::exchange(item.isDirty, true)) {
        dirtyRenderers.push_back(renderer);
    }
    if (propertyBlockDic.size() > kExpectedMaxCount && std::exchange(isWarmingLog, false)) {
        Log::Error("[MaterialPropertyBlocks] GetOrNewMaterialPropertyBlock, 数量超过预期值10000，可能已经泄漏！{0}",
                   propertyBlockDic.size());
    }
    return item.block;
}

PropertyBlockStore::SharedPropertyBlockItem* PropertyBlockStore::TryGetSharedPropertyBlockItem(
    const Handle<Renderer>& renderer) {
    const auto blockId = rendererBlockIdDic.find(renderer);
    if (blockId == rendererBlockIdDic.end()) {
        return nullptr;
    }
    SharedPropertyBlockItem& item = sharedPropertyBlockDic[blockId->second];
    // A new item has frame 0 while the store starts at 1, so it too counts as out of date. The
    // first renderer to come in a frame clears the values and fixes the sorting order for that
    // frame.
    if (std::exchange(item.frame, frame) != frame) {
        item.sortingOrder = renderer->GetSortingOrder();
        item.values.Clear();
    }
    // With another sorting order the renderer does not share, and Set gives it the caller's own
    // value.
    return item.sortingOrder == renderer->GetSortingOrder() ? &item : nullptr;
}

}  // namespace Lightfoot
