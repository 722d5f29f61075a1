#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// Collects the shader values that are set for renderers, and hands each changed block over once a frame.
///
/// The instances of one looping effect form a group, in which renderers at the same place and with the same sorting
/// order can share: all get the value that the first of them set in this frame. The engine's effects and the
/// interface's each have a store. Main thread only.
class PropertyBlockStore {
public:
    /// Names the template that a group's effects were made from.
    using GroupKey = uint64_t;

    /// For an int, a float, a Vector4, a Color or a Handle<Texture>. A dead renderer or texture is ignored.
    template <class Value>
    void Set(const Handle<Renderer>& renderer, PropertyId id, const Value& value, bool isShared);

    /// Takes all overrides off the renderer at once.
    void UnRegister(const Handle<Renderer>& renderer);

    /// Counts one more effect. Empty handles keep their places; a renderer that has a place already keeps that.
    void JoinGroup(GroupKey key, std::span<const Handle<Renderer>> renderers);
    /// Returns whether that was the group's last effect. The renderers given here stop sharing.
    bool LeaveGroup(GroupKey key, std::span<const Handle<Renderer>> renderers = {});

    void OnPipelineMonitorRenderBegin();

    /// Whether it holds no renderer, group or block, as a new store does.
    bool IsEmpty() const {
        return propertyBlockDic.empty() && dirtyRenderers.empty() && groupIdDic.empty() && rendererBlockIdDic.empty() &&
               sharedPropertyBlockDic.empty();
    }

    /// Whether it is as a new store is: empty, and its counts where they start.
    bool IsAtRest() const { return IsEmpty() && frame == 1 && incGroupId == 0 && isWarmingLog; }

private:
    struct RendererItem {
        MaterialPropertyBlock block;
        bool isDirty = false;
    };

    struct GroupItem {
        /// The shared-block id of each effect's first renderer. The others follow.
        int groupId = 0;
        int rendererCount = 0;
        int effectCount = 0;
    };

    struct SharedPropertyBlockItem {
        uint64_t frame = 0;
        int sortingOrder = 0;
        MaterialPropertyBlock values;
    };

    /// Also marks it as changed.
    MaterialPropertyBlock& GetOrNewMaterialPropertyBlock(const Handle<Renderer>& renderer);
    SharedPropertyBlockItem* TryGetSharedPropertyBlockItem(const Handle<Renderer>& renderer);

    std::unordered_map<Handle<Renderer>, RendererItem> propertyBlockDic;
    std::vector<Handle<Renderer>> dirtyRenderers;
    std::unordered_map<GroupKey, GroupItem> groupIdDic;
    std::unordered_map<Handle<Renderer>, int> rendererBlockIdDic;
    /// An item of an earlier frame counts as absent, and is kept for its memory.
    std::unordered_map<int, SharedPropertyBlockItem> sharedPropertyBlockDic;
    uint64_t frame = 1;
    int incGroupId = 0;
    bool isWarmingLog = true;
};

}  // namespace Lightfoot
