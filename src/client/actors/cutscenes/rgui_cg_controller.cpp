/*
 * Connects the shared cutscene logic to the RGUI node tree. ReadInPool takes the link ids of a
 * template, OnLinkInNodeTree resolves them into the director, buttons and followers, and enabling
 * registers the update that notices the end of playback. The private overrides then swap and
 * restore actors through their nodes. Release clears the ids too, so they have to be read again
 * before the next linking.
 */
#include "client/actors/cutscenes/rgui_cg_controller.h"

#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/records/rgui_archive.h"
#include "client/rgui/scene/utility/rgui_followers.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, CGControllerItem& item) {
    archive.Link("skinBtn", item.skinBtnLinkId, kAsUInt16);
    archive.Links("operaBtns", item.operaBtnLinkIds, kAsByte, kAsUInt16);
    archive.Links("roleEffcts", item.roleEffctIds, kAsByte, kAsUInt16);
}

// Only drops references: the director is not stopped here, added actors are not put back, and the
// end callback is not called.
void RGUICGController::Release() {
    RGUICom::Release();
    director = {};
    endCallback = {};
    skipBtn = nullptr;
    roleEffcts.clear();
    links = {};
    newActorList.clear();
    operaBtns.clear();
    lasIsPlaying = false;
}

void RGUICGController::ReadInPool(int index) {
    links = GetItem<CGControllerItem>(index);
}

void RGUICGController::OnLinkInNodeTree() {
    RGUICom::OnLinkInNodeTree();
    // The wrapper of the director's type may stand for another component, which then counts as none.
    const Handle<Component> found = node->GetComponentInChildren(ComType::PlayableDirector, false);
    director = found ? Handle<PlayableDirector>(dynamic_cast<PlayableDirector*>(found.Get())) : nullptr;

    skipBtn = node->GetLinkCom<RGUIButton>(links.skinBtnLinkId, ComType::Button);
    if (skipBtn) {
        skipBtn->SetClickListener([this] { Skip(); });
    }
    for (const RGUINode* linked : node->GetLinkEntityNodes(links.operaBtnLinkIds)) {
        // A missing node moves the later buttons up; a node without a button keeps its place.
        if (linked) {
            // With links 7, 8 and 9 and no node for 8, the button of 9 gets index 1. The list is
            // appended to, so it relies on Release having emptied it.
            operaBtns.push_back(ComAs<RGUIButton>(linked->GetCom(ComType::Button)));
        }
    }
    for (const uint16_t linkId : links.roleEffctIds) {
        roleEffcts.push_back(node->GetLinkCom<RGUIAttachTransform>(linkId, ComType::AttachTransform));
    }
}

void RGUICGController::OnEnableInNodeTree() {
    RGUICom::OnEnableInNodeTree();
    // An end of playback while the node is disabled is noticed at the first update after enabling,
    // if the director is still stopped then.
    RGUIRunners::AddUpdate(this);
}

void RGUICGController::OnDisableInNodeTree() {
    RGUICom::OnDisableInNodeTree();
    RGUIRunners::RemoveUpdate(this);
}

void RGUICGController::SetOperaBtnCallback(int index, Delegate<void(int)> action) {
    // The negative test comes first because the cast would turn -1 into a huge index. Once
    // ClearOperaButtons has emptied the list, every index is refused.
    if (index < 0 || static_cast<size_t>(index) >= operaBtns.size() || operaBtns[index] == nullptr) {
        return;
    }
    // An empty action still replaces the earlier listener, which silences the button.
    operaBtns[index]->SetClickListener([action = std::move(action), index] {
        if (action) {
            action(index);
        }
    });
}

// Hands out pointers to the component's own lists, not copies, so they last only as long as the
// component and show later changes.
void RGUICGController::GetInspectorInfo(Handle<GameObject>& skipButton, const std::vector<RGUIButton*>*& buttons,
                                        const std::vector<RGUIAttachTransform*>*& followers) const {
    skipButton = skipBtn ? skipBtn->GetGameObject() : nullptr;
    buttons = &operaBtns;
    followers = &roleEffcts;
}

bool RGUICGController::CanBind(GameObject& actor) const {
    return RGUINodeTree::GetNodeInGo(Handle<GameObject>(&actor)) != nullptr;
}

void RGUICGController::AddAnimator(GameObject& actor) {
    // The node needs no check, because AddActor comes here only after CanBind has found it.
    RGUINodeTree::GetNodeInGo(Handle<GameObject>(&actor))->entity->GetOrAddComonentAndCom(ComType::Animator);
}

void RGUICGController::TakePlaceOf(GameObject& placeholder, GameObject& actor) {
    RGUINode* placeholderNode = RGUINodeTree::GetNodeInGo(Handle<GameObject>(&placeholder));
    RGUINode* actorNode = RGUINodeTree::GetNodeInGo(Handle<GameObject>(&actor));
    // With either node missing, nothing is hidden or shown, yet AddActor still binds the actor.
    if (placeholderNode == nullptr || actorNode == nullptr) {
        return;
    }
    if (const auto* follower = ComAs<RGUIAttachTransform>(placeholderNode->GetCom(ComType::AttachTransform))) {
        if (auto* own = ComAs<RGUIAttachTransform>(actorNode->GetCom(ComType::AttachTransform))) {
            // The actor's own follower keeps its target and offsets. It may be one that PutBack
            // disabled after an earlier cutscene; only a newly added follower copies the
            // placeholder's values.
            own->SetIsEnabled(true, {.triggerEnable = true});
        } else if (auto* added = ComAs<RGUIAttachTransform>(actorNode->entity->GetOrAddCom(ComType::AttachTransform))) {
            added->target = follower->target;
            added->offset = follower->offset;
            added->rotation = follower->rotation;
        }
    }
    placeholderNode->SetGoActive(false);
    actorNode->SetGoActive(true);
}

void RGUICGController::ForEachFollowerTarget(const std::function<void(Handle<Transform>&)>& visit) {
    for (RGUIAttachTransform* follower : roleEffcts) {
        if (follower != nullptr && follower->target) {
            visit(follower->target);
        }
    }
}

bool RGUICGController::PutBack(GameObject& actor) {
    RGUINode* actorNode = RGUINodeTree::GetNodeInGo(Handle<GameObject>(&actor));
    // False makes Clear leave the actor's level of detail and the script buttons alone.
    if (actorNode == nullptr) {
        return false;
    }
    actorNode->SetGoActive(true);
    if (RGUICom* follower = actorNode->GetCom(ComType::AttachTransform)) {
        follower->SetIsEnabled(false, {.triggerEnable = true});
    }
    return true;
}

}  // namespace Lightfoot
