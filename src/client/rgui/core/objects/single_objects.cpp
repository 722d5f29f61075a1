// RGUIGameObjects: objects that come from no template, and destruction.

#include "base/log.h"
#include "client/render/frame/object_names.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/rgui_core.h"

namespace Lightfoot {
namespace {

constexpr int kTransformGroup = GroupBitOf(ComType::Transform);
constexpr int kRectTransformGroup = GroupBitOf(ComType::RectTransform);

// A group id is a bit set of component types. An object from the pool still needs this caller's
// name and parent, while CreateSimpleGo sets both itself. When the pool has nothing for the group,
// or isUsePool is false, a new object is made.
RGUINode* InnerCreateNode(std::string_view name, const Handle<Transform>& parent, int groupId, bool isUsePool = true) {
    Handle<GameObject> object = isUsePool ? RGUIGameObjectPool::TryGetGoInPool(groupId) : nullptr;
    if (object) {
        ObjectNames::SetObjectName(*object, name);
        object->GetTransform()->SetParent(parent, false);
    } else {
        object = RGUIGameObjects::CreateSimpleGo(name, groupId, parent);
    }
    return RGUINodeTree::CreateNodes(object);
}

}  // namespace

RGUINode* RGUIGameObjects::CreateRguiEngineRoot(std::string_view name) {
    // The root has no parent and skips the pool, so it is always a newly made object.
    return InnerCreateNode(name, {}, kTransformGroup, false);
}

RGUINode* RGUIGameObjects::CreateTransformNode(std::string_view name, const Handle<Transform>& parent) {
    return InnerCreateNode(name, parent, kTransformGroup);
}

RGUINode* RGUIGameObjects::CreateRectTransformNode(std::string_view name, const Handle<Transform>& parent) {
    return InnerCreateNode(name, parent, kRectTransformGroup);
}

RGUINode* RGUIGameObjects::CreateCanvasNode(std::string_view name, const Handle<Transform>& parent) {
    return InnerCreateNode(name, parent, kRectTransformGroup | GroupBitOf(ComType::Canvas));
}

RGUINode* RGUIGameObjects::CreateCanvasRendererNode(std::string_view name, const Handle<Transform>& parent) {
    return InnerCreateNode(name, parent, kRectTransformGroup | GroupBitOf(ComType::CanvasRenderer));
}

RGUINode* RGUIGameObjects::CreateEmptyNode(std::string_view name,
                                           std::span<const ObjectClass* const> componentClasses) {
    const int groupId = RGUICore::CalcComponentGroupId(componentClasses);
    // The group id carries engine component types only, so a custom type shows up as a difference
    // in count. That is logged, and the node is still made from the types the id does hold.
    if (RGUICore::GetComTypes(groupId).size() != componentClasses.size()) {
        Log::Error("[RGUIGameObject] CreateEmptyNode BigBug!!! types不能提供自定义组件类型, {0}", name);
    }
    const bool hasRect = (groupId & kRectTransformGroup) != 0;
    // Leaves exactly one of the two transform bits set. Canvas alone becomes Transform and Canvas,
    // while Transform, RectTransform and Canvas together become RectTransform and Canvas.
    return InnerCreateNode(name, {}, hasRect ? groupId & ~kTransformGroup : groupId | kTransformGroup);
}

// The node tree gets the first try. Only an object that DestroyNodes turns down is destroyed here
// as a plain one, and null is ignored.
void RGUIGameObjects::Destroy(const Handle<GameObject>& object) {
    if (object && !RGUINodeTree::DestroyNodes(object)) {
        DestroySimpleGo(object, false);
    }
}

void RGUIGameObjects::DestroyImmediate(const Handle<GameObject>& object) {
    // DestroyNodes is not told of the immediate wish, so that applies only to an object it turns
    // down.
    if (object && !RGUINodeTree::DestroyNodes(object)) {
        DestroySimpleGo(object, true);
    }
}

Handle<GameObject> RGUIGameObjects::CreateSimpleGo(std::string_view name, int componentGroupId,
                                                   const Handle<Transform>& parent) {
    // Goes up by one here and down by one in DestroySimpleGo, so an object made here should end
    // there for the count to balance.
    CountSimpleGo(1);
    // The clone comes to life only under its parent, so that one made for the pool stays asleep.
    const Handle<GameObject> object =
        Object::Instantiate(RGUIPrefabPools::GetComponentPrefab(componentGroupId), parent);
    object->SetName(name);
    return object;
}

// Lowers the count without looking at the handle, which is why both callers above test for null
// first.
void RGUIGameObjects::DestroySimpleGo(const Handle<GameObject>& object, bool isImmediate) {
    CountSimpleGo(-1);
    if (isImmediate) {
        Object::DestroyImmediate(object);
    } else {
        Object::Destroy(object);
    }
}

}  // namespace Lightfoot
