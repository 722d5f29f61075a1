/*
 * Gives tweens a validity check that fails once the node or component they were started for is no
 * longer in that use. Script tweens get it through a listener held between Initialize and
 * OnGameStop, others through SetRGUIInfo. The remaining calls select tweens by the node's object.
 */
#include "client/rgui/controls/tweens/rgui_tweens.h"

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "script/engine/tween_bindings.h"

namespace Lightfoot {
namespace {

/// A node's object goes back to its pool as soon as the node is destroyed, well before the node is released.
bool IsInUse(const RGUINode& node, int nodeId) {
    return node.IsNodeValid(nodeId) && !node.IsDestroy();
}

void TieScriptTween(Tween tween, Component& component) {
    RGUITweens::SetRGUIInfo(tween, component);
}

TweenKey KeyOf(const RGUICom& com) {
    const Handle<Object> object = com.GetGameObject();
    return object ? TweenKey(object) : TweenKey();
}

}  // namespace

void RGUITweens::Initialize() {
    // A named function rather than a closure, so that OnGameStop can remove the same address.
    ScriptTweens::started.Add(&TieScriptTween);
}

void RGUITweens::OnGameStop() {
    ScriptTweens::started.Remove(&TieScriptTween);
}

Tween RGUITweens::SetRGUIInfo(Tween tween, Component& component) {
    if (const RGUINode* node = RGUINodeTree::GetNodeInGo(component.GetGameObject())) {
        // The id is copied now, so a node reused under another id fails the check. A component
        // outside any RGUI node keeps its tween untied.
        tween.SetValidityCheck([node, nodeId = node->nodeId] { return IsInUse(*node, nodeId); });
    }
    return tween;
}

Tween RGUITweens::SetRGUIInfo(Tween tween, RGUICom& com) {
    // Here the Ref stands guard against reuse of the component, so the node and its id are read
    // afresh at each check.
    return tween.SetValidityCheck(
        [com = Ref(&com)] { return com && com->node && IsInUse(*com->node, com->node->nodeId); });
}

int RGUITweens::TweenKill(const RGUICom& com, bool complete) {
    return Tweens::Kill(KeyOf(com), complete);
}

int RGUITweens::TweenPlayForward(const RGUICom& com) {
    return Tweens::PlayForward(KeyOf(com));
}

int RGUITweens::TweenPlayBackwards(const RGUICom& com) {
    return Tweens::PlayBackwards(KeyOf(com));
}

}  // namespace Lightfoot
