/*
 * Hands the scripts' enable and disable callbacks on, and puts reused nodes back into the state of
 * their template. ResetNode pairs the rects of the node with those of the template and has ResetGo
 * restore each pair. What is read of a template goes into two file-wide maps keyed by its instance
 * id, shared by all lists, so a change made to a template after its first use is not seen until
 * OnGameStop empties them.
 */
#include "client/widgets/node_prefab_list.h"

#include "base/state_text.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

/// What is read of each template, by its instance id, until the game stops.
struct State {
    std::unordered_map<int32_t, NodePrefabList::NodePrefabAttrCacheStruct> nodePrefabAttrCacheDic;
    std::unordered_map<int32_t, std::vector<Handle<RectTransform>>> nodeRectListCacheDic;
};

State state;
// The check holds only while both maps are empty, which is the condition OnGameStop brings back.
const Base::ServiceStates::Entry entry{
    "NodePrefabList", state, [] { return state.nodePrefabAttrCacheDic.empty() && state.nodeRectListCacheDic.empty(); }};

}  // namespace

static void Fields(FieldArchive& archive, NodePrefabList::NodePrefabElement& element) {
    archive.Value("prefab", element.prefab);
}

void BaseCellNodeList::RegisterEnableCallback(std::function<void()> enable, std::function<void()> disable,
                                              int /*clientKey*/) {
    onEnableCallback = std::move(enable);
    onDisableCallback = std::move(disable);
}

void BaseCellNodeList::UnRegisterEnableCallback() {
    onEnableCallback = nullptr;
    onDisableCallback = nullptr;
}

void BaseCellNodeList::OnEnable() {
    // The callback is copied before the call, so it may unregister or replace itself while it runs
    // without destroying the function being executed.
    if (const std::function<void()> enable = onEnableCallback) {
        enable();
    }
}

void BaseCellNodeList::OnDisable() {
    if (const std::function<void()> disable = onDisableCallback) {
        disable();
    }
}

void NodePrefabList::RegisterEnableCallback(std::function<void()> enable, std::function<void()> disable) {
    BaseCellNodeList::RegisterEnableCallback(std::move(enable), std::move(disable), 0);
}

void NodePrefabList::Fields(FieldArchive& archive) {
    archive.Value("nodeList", nodeList);
    archive.Value("nodeRoot", nodeRoot);
}

// Restores one object without its children. The first call for a template reads its values into
// the cache, and later calls only write them. The local `state` is this template's entry and hides
// the file-wide one from here on.
void NodePrefabList::ResetGo(const Handle<GameObject>& go, const Handle<GameObject>& goPrefab) {
    auto [cached, isNew] = state.nodePrefabAttrCacheDic.try_emplace(goPrefab->GetInstanceId());
    NodePrefabAttrCacheStruct& state = cached->second;
    if (isNew) {
        const Handle<RectTransform> rect = goPrefab->GetRectTransform();
        state.activeSelf = goPrefab->IsActiveSelf();
        // A template without a rect gives a default position, which is used only if the object
        // itself has a rect.
        state.anchoredPosition = rect ? rect->GetAnchoredPosition() : Vector2();
        state.localScale = goPrefab->GetTransform()->GetLocalScale();
        state.localRotation = goPrefab->GetTransform()->GetLocalRotation();
        if (const Handle<Text> text = goPrefab->GetComponent<Text>()) {
            state.text = text->GetText();
            state.fontSize = text->GetFontSize();
        }
    }
    go->SetActive(state.activeSelf);
    if (const Handle<RectTransform> rect = go->GetRectTransform()) {
        rect->SetAnchoredPosition(state.anchoredPosition);
    }
    go->GetTransform()->SetLocalScale(state.localScale);
    go->GetTransform()->SetLocalRotation(state.localRotation);
    if (const Handle<Text> text = go->GetComponent<Text>()) {
        text->SetFontSize(state.fontSize);
        text->SetText(state.text.value_or(""));
    }
}

void NodePrefabList::ResetNode(const Handle<GameObject>& node, const Handle<GameObject>& nodePrefab) {
    // Covers a root without a RectTransform, which CollectRects leaves out of the list. A root
    // that has one is restored again at index 0, with the same values.
    ResetGo(node, nodePrefab);
    auto [cached, isNew] = state.nodeRectListCacheDic.try_emplace(nodePrefab->GetInstanceId());
    if (isNew) {
        CollectRects(nodePrefab, cached->second);
    }
    const std::vector<Handle<RectTransform>>& prefabRects = cached->second;
    std::vector<Handle<RectTransform>> nodeRects;
    // The node's rects are collected on each call because its tree may have changed, while the
    // template's list is kept from its first use.
    CollectRects(node, nodeRects);
    // Pairing goes by index alone. With a template A(B(D), C) the list is A, B, D, C; a node with
    // an extra E after D gives A, B, D, E, C, so E would get the values of C. Extra objects
    // therefore belong at the end.
    for (size_t index = 0; index < nodeRects.size() && index < prefabRects.size(); ++index) {
        // The template's handles are kept across calls, so an object destroyed since then is
        // skipped.
        if (nodeRects[index] && prefabRects[index]) {
            ResetGo(nodeRects[index]->GetGameObject(), prefabRects[index]->GetGameObject());
        }
    }
}

void NodePrefabList::OnGameStop() {
    state = {};
}

void NodePrefabList::CollectRects(const Handle<GameObject>& root, std::vector<Handle<RectTransform>>& rects) {
    // An object without a rect adds no entry, but its children are still visited.
    if (const Handle<RectTransform> rect = root->GetRectTransform()) {
        rects.push_back(rect);
    }
    const Handle<Transform> transform = root->GetTransform();
    for (int child = 0; child < transform->GetChildCount(); ++child) {
        CollectRects(transform->GetChild(child)->GetGameObject(), rects);
    }
}

}  // namespace Lightfoot
