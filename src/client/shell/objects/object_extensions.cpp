#include "client/shell/objects/object_extensions.h"

#include <algorithm>

#include "base/strings.h"
#include "engine/scene/rect_transform.h"

namespace Lightfoot {

Handle<Component> VellumObjectUtility::GetOrAddComponent(GameObject& object, const ObjectClass& componentClass) {
    const Handle<Component> component = object.GetComponent(componentClass);
    return component ? component : object.AddComponent(componentClass);
}

std::string TransformExtensions::GetHierarchyName(const Transform& transform) {
    std::string path = transform.GetName();
    for (Handle<Transform> ancestor = transform.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        path.insert(0, ancestor->GetName() + '/');
    }
    return path;
}

void TransformExtensions::SetRotation(Transform& transform, float x, float y, float z, float w) {
    transform.SetRotation({x, y, z, w});
}

}  // namespace Lightfoot

namespace Lightfoot::Korbelt {
namespace {

Transform* FindChild(const Transform& parent, std::string_view name) {
    Transform* child = parent.GetFirstChild();
    while (child && child->GetName() != name) {
        child = child->GetNextSibling();
    }
    return child;
}

Vector3 GetWorldCenter(const RectTransform& rectTransform) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = rectTransform.GetWorldCorners();
    return (bottomLeft + topRight) * 0.5f;
}

}  // namespace

void TransformExtensions::SetPosition(Transform& transform, float x, float y, float z) {
    transform.SetPosition({x, y, z});
}

void TransformExtensions::SetLocalPosition(Transform& transform, float x, float y, float z) {
    transform.SetLocalPosition({x, y, z});
}

void TransformExtensions::SetLocalScale(Transform& transform, float x, float y, float z) {
    transform.SetLocalScale({x, y, z});
}

Handle<Transform> TransformExtensions::FindHard(Transform& transform, std::string_view path) {
    Transform* found = &transform;
    if (path.empty()) {
        return found;
    }
    for (const std::string_view name : Split(path, '/')) {
        found = FindChild(*found, name);
        if (!found) {
            break;
        }
    }
    return found;
}

Handle<Transform> TransformExtensions::FindByName(Transform& transform, std::initializer_list<std::string_view> names) {
    Transform* node = &transform;
    while (node && std::ranges::find(names, node->GetName()) == names.end()) {
        node = node->GetNextInTree(transform);
    }
    return node;
}

float RectTransformExtensions::GetWorldCenterX(const RectTransform& rectTransform) {
    return GetWorldCenter(rectTransform).x;
}

float RectTransformExtensions::GetWorldCenterY(const RectTransform& rectTransform) {
    return GetWorldCenter(rectTransform).y;
}

}  // namespace Lightfoot::Korbelt
