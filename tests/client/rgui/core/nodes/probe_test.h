/*
 * Provides a component that records its calls and a fixture that builds node trees from short
 * lists. Load turns a list into component blocks, records and a tree, Begin fetches the objects
 * and starts a creation, and BuildRange completes it and takes the root. Later changes reach the
 * probes as hook calls, which land in one static trace that TakeTrace reads and empties. An
 * entry's position in the list serves as its block, record and link id, so the tests can address
 * nodes by index.
 */
#pragma once

#include <gmock/gmock.h>

#include <functional>

#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_creater.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {

struct ProbeItem {
    int16_t targetLinkId = -1;
};

inline void Fields(RGUIArchive& archive, ProbeItem& item) {
    archive.Link("target", item.targetLinkId);
}

/// A component that notes each call as "step name".
class Probe : public RGUICom {
public:
    // Shared by all probes, so that it shows the order of calls across nodes.
    static inline std::vector<std::string> trace;

    void ReadInPool(int index) override {
        // The id is merely stored here, as the node it names may not have been read yet. The link
        // step resolves it.
        targetLinkId = GetItem<ProbeItem>(index).targetLinkId;
        Note("read");
    }

    void OnLinkInNodeTree() override {
        target = node->GetLinkEntityNode(targetLinkId);
        Note("link");
    }

    void OnAwakeInNodeTree() override { Note("awake"); }
    void OnEnableInNodeTree() override { Note("enable"); }
    void OnDisableInNodeTree() override { Note("disable"); }
    void OnDestroyInNodeTree() override { Note("destroy"); }
    void OnCalcLayout() override { Note("calc"); }
    void OnControlLayout() override { Note("control"); }
    void OnRender() override { Note("render"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnPreWillRenderCanvases() override { Note("pre"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    // Clicks are the one event a probe declares, so a search for a handler of another kind passes
    // it by.
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    bool IsMaskable() const override { return isMaskable; }
    LayoutElementSize GetLayoutElementSize(int) override { return size; }
    int GetLayoutPriority() const override { return priority; }

    // Runs after the step has been added to the trace, so it may edit that entry, throw, or call
    // back into the tree. It is called for every step, not just the one a test has in mind.
    std::function<void(std::string_view step)> onStep;
    int targetLinkId = -1;
    RGUINode* target = nullptr;
    bool isMaskable = true;
    LayoutElementSize size;
    int priority = 0;

private:
    void Note(std::string_view step) {
        trace.push_back(std::string(step) + ' ' + std::string(node->GetName()));
        if (onStep) {
            onStep(step);
        }
    }
};

/// Builds trees whose every node is a layout group with a Probe in the group's place.
class ProbeTest : public RGUITest {
protected:
    static constexpr ComType kProbe = ComType::GridLayoutGroup;
    static constexpr int kDataId = 0;

    // The parent and the target are indices into the same list. A parent of -1 marks the root, and
    // a target of -1 means no link.
    struct Entry {
        std::string name;
        int16_t parent = -1;
        NodeCreateFlag flags = NodeCreateFlag::None;
        int16_t target = -1;
    };

    ProbeTest() {
        // The probe has to be registered before a tree that uses it is built. The trace is static,
        // so entries from an earlier test are cleared as well.
        RGUIComTable::Add<Probe, ProbeItem>(kProbe);
        Step();
        Probe::trace.clear();
    }

    static std::vector<Entry> RootWithChildren(int nodeCount) {
        // Every entry starts as a child of index 0, and the first is then replaced by the root.
        // The count must be at least 1.
        std::vector<Entry> entries(nodeCount, {"child", 0});
        entries.front() = {"root"};
        return entries;
    }

    void Load(const std::vector<Entry>& entries) {
        LoadTemplates({});
        const std::shared_ptr<RGUIData> data = RGUIDatas::GetRGUIData(kDataId);
        loaded = entries;
        tree = std::make_shared<RGUIData::NodeTreeItem>();
        ByteWriter records;
        for (const Entry& entry : entries) {
            const auto index = static_cast<int32_t>(data->comBlockPool.size());
            data->comBlockPool.push_back({{{true, ComType::RectTransform, -1}, {true, kProbe, index}}});
            tree->createFlags.push_back(entry.flags);
            tree->parents.push_back(entry.parent);
            // A record is its size as four bytes, here 2, followed by the two-byte target. There
            // is one per entry in list order, which matches the record index stored in the block
            // above.
            records.Write<int32_t>(sizeof(entry.target));
            records.Write<int16_t>(entry.target);
        }
        data->comDataPools.ReadBuffer(kProbe, {static_cast<int32_t>(entries.size()), records.GetBytes()}, *data);
    }

    /// Gets the objects of a range of the loaded tree, and hands them to the creater.
    void Begin(const RGUINode& parent, int start, int count) {
        // Slots below the start stay null: a range of 2 nodes from index 2 gives four slots, with
        // 0 and 1 empty. NodeAt and ProbeAt may be used just for the indices of the latest range.
        objects.assign(start + count, nullptr);
        for (int index = start; index < start + count; ++index) {
            const int groupId = RGUICore::GetComponentGroupId(kDataId, index);
            Handle<GameObject> object = RGUIGameObjectPool::TryGetGoInPool(groupId);
            object = object ? object : RGUIGameObjects::CreateSimpleGo("", groupId);
            object->SetName(loaded[index].name);
            object->SetActive(false);
            // An object from the pool may already have an entity, so each id is written anew.
            RGUIEntity& entity = *object->GetOrAddComponent<RGUIEntity>();
            entity.rguiDataId = kDataId;
            entity.componentGroupId = groupId;
            entity.comblockId = index;
            entity.linkId = index;
            entity.createFlag = tree->createFlags[index];
            objects[index] = object->GetTransform();
        }
        creater.Create(objects, tree, parent.transform, start, count);
    }

    RGUINode& BuildRange(const RGUINode& parent, int start, int count) {
        Begin(parent, start, count);
        // A budget equal to the count finishes the creation in one call.
        creater.UpdateCreate(count);
        return *creater.GetAndUseRootNode();
    }

    RGUINode& Build(const std::vector<Entry>& entries) {
        Load(entries);
        return BuildRange(GetUILayer(), 0, static_cast<int>(entries.size()));
    }

    /// Builds the tree, lets its first passes run, and forgets the trace.
    RGUINode& BuildSettled(const std::vector<Entry>& entries) {
        RGUINode& root = Build(entries);
        Step(2);
        TakeTrace();
        return root;
    }

    RGUINode& NodeAt(int index) { return *objects[index]->GetOwner().GetComponent<RGUIEntity>()->node; }
    Probe& ProbeAt(int index) { return *ComAs<Probe>(NodeAt(index).GetCom(kProbe)); }
    Handle<GameObject> ObjectAt(int index) { return objects[index]->GetGameObject(); }

    /// The calls since the last time, joined by commas.
    static std::string TakeTrace() { return fmt::to_string(fmt::join(std::exchange(Probe::trace, {}), ", ")); }

    std::shared_ptr<RGUIData::NodeTreeItem> tree;
    std::vector<Handle<Transform>> objects;
    std::vector<Entry> loaded;
    RGUINodeCreater creater;
};

}  // namespace Lightfoot
