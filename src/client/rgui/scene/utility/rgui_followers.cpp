/*
 * Makes nodes follow other transforms: a name label tied to a target, or a node held at an offset
 * and a rotation. The link ids of the record are turned into transforms once the node tree is
 * linked, so the later steps work on handles alone. Enabling registers the component with
 * RGUIRunners for late updates and disabling takes it off again, so the two must stay paired.
 */
#include "client/rgui/scene/utility/rgui_followers.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, UIAttachNameItem& item) {
    archive.Link("target", item.targetLinkId);
    archive.Link("parent", item.parentLinkId);
}

void Fields(RGUIArchive& archive, AttachTransformItem& item) {
    archive.Link("target", item.targetLinkId);
    archive.Indexed("offset", item.offset, kAsInt32);
    archive.Indexed("rotation", item.rotation, kAsInt32);
}

void RGUIUIAttachName::OnLinkInNodeTree() {
    target = node->GetLinkTransform(links.targetLinkId);
    parent = node->GetLinkTransform(links.parentLinkId);
    textComponent = node->comBlock->TryGetTextCom<RGUICom>();
}

void RGUIUIAttachName::OnEnableInNodeTree() {
    // Places the label at once, before its first late update comes round.
    UpdateTransform();
    RGUIRunners::AddLateUpdate(this);
}

void RGUIUIAttachName::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUIUIAttachName::UpdateTransform() {
    if (textComponent && target) {
        textComponent->SetIsEnabled(target->GetGameObject()->IsActiveInHierarchy());
    }
    // Tested after the target has set the state above, so a label hidden in this very call is not
    // placed any more.
    if (!textComponent || !textComponent->IsEnabled()) {
        return;
    }
    follow.Place(*node->transform, target, parent);
}

void RGUIAttachTransform::ReadInPool(int index) {
    const auto& item = GetItem<AttachTransformItem>(index);
    targetLinkId = item.targetLinkId;
    offset = item.offset.XYZ();
    rotation = item.rotation.XYZ();
}

void RGUIAttachTransform::OnLinkInNodeTree() {
    target = node->GetLinkTransform(targetLinkId);
}

void RGUIAttachTransform::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this);
}

void RGUIAttachTransform::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUIAttachTransform::OnLateUpdate() {
    if (target) {
        // The offset turns with the target: with the target at (5, 0, 0) and turned 180 degrees
        // about y, an offset of (1, 0, 0) puts the node at (4, 0, 0).
        const Quaternion turn = target->GetRotation();
        node->transform->SetPositionAndRotation(target->GetPosition() + turn * offset,
                                                turn * Quaternion::Euler(rotation));
    }
}

}  // namespace Lightfoot
