#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class RectTransform;
}  // namespace Vellum

namespace Lightfoot {

/// Tells the scripts when its object is enabled and disabled.
class BaseCellNodeList : public Behaviour {
    VELLUM_CLASS(BaseCellNodeList, Behaviour)
public:
    /// The key is not used.
    void RegisterEnableCallback(std::function<void()> enable, std::function<void()> disable, int clientKey);
    void UnRegisterEnableCallback();

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::function<void()> onEnableCallback;
    std::function<void()> onDisableCallback;
};

/// Node templates for the lists that scripts build from reused nodes, and the way to give a reused node back the state
/// of its template: activity, placement and text. What it reads of a template is kept until the game stops.
class NodePrefabList final : public BaseCellNodeList {
    VELLUM_CLASS(NodePrefabList, BaseCellNodeList)
public:
    struct NodePrefabElement {
        Handle<GameObject> prefab;
    };

    struct NodePrefabAttrCacheStruct {
        bool activeSelf = false;
        Vector2 anchoredPosition;
        Vector3 localScale;
        Quaternion localRotation;
        /// Empty without a text, whose font size is then 0.
        std::optional<std::string> text;
        int fontSize = 0;
    };

    void RegisterEnableCallback(std::function<void()> enable, std::function<void()> disable);

    /// Restores the node and its descendants from the template's, paired by their place in the trees. The node is
    /// expected to have the template's shape; where it has more, the rest is left alone.
    static void ResetNode(const Handle<GameObject>& node, const Handle<GameObject>& nodePrefab);
    static void ResetGo(const Handle<GameObject>& go, const Handle<GameObject>& goPrefab);

    /// Forgets what was read of the templates.
    static void OnGameStop();

    std::vector<NodePrefabElement> nodeList;
    Handle<GameObject> nodeRoot;

private:
    void Fields(FieldArchive& archive) override;

    /// The root first, then depth first, inactive ones included.
    static void CollectRects(const Handle<GameObject>& root, std::vector<Handle<RectTransform>>& rects);
};

}  // namespace Lightfoot
