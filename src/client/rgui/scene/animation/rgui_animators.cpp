#include "client/rgui/scene/animation/rgui_animators.h"

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/animation/animator/animator.h"

namespace Lightfoot {
namespace {

void OnDispatchEvent(const Handle<GameObject>& object, const std::string& eventName, const std::string& param,
                     const AnimatorStateInfo& stateInfo) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(object);
    RGUICom* com = node ? node->GetCom(ComType::AnimatorEventDispatcher) : nullptr;
    if (auto* dispatcher = ComAs<RGUIAnimatorEventDispatcher>(com)) {
        dispatcher->DispatchEvent(eventName, param, stateInfo);
    }
}

}  // namespace

void RGUIAnimators::Initialize() {
    Korbelt::AnimatorEventDispatcher::DispatchEventCallback = OnDispatchEvent;
}

void RGUIAnimators::OnGameStop() {
    Korbelt::AnimatorEventDispatcher::DispatchEventCallback = nullptr;
}

Korbelt::AnimatorEventTable* RGUIAnimators::GetOrAddDispatcher(const Animator& animator) {
    const Handle<GameObject> object = animator.GetGameObject();
    if (!RGUIEngine::IsOpen()) {
        const auto dispatcher = object->GetComponent<Korbelt::AnimatorEventDispatcher>();
        return (dispatcher ? dispatcher : object->AddComponent<Korbelt::AnimatorEventDispatcher>()).Get();
    }
    const RGUINode* node = RGUINodeTree::GetNodeInGo(object);
    return node ? ComAs<RGUIAnimatorEventDispatcher>(node->entity->GetOrAddCom(ComType::AnimatorEventDispatcher))
                : nullptr;
}

}  // namespace Lightfoot
