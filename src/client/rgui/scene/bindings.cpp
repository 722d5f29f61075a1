#include "client/rgui/scene/bindings.h"

#include "client/rgui/scene/animation/rgui_animator.h"
#include "client/rgui/scene/animation/rgui_animators.h"
#include "client/rgui/scene/utility/rgui_followers.h"
#include "client/rgui/scene/utility/rgui_name_table.h"
#include "client/rgui/scene/wrappers/rgui_text_mesh.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

using Korbelt::AnimatorEventTable;

std::optional<Korbelt::SignalHandle> ListenEvent(Animator& animator, const std::string& eventName,
                                                 AnimatorEventTable::Listener callback) {
    AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator);
    return events ? std::optional(events->ListenEvent(eventName, std::move(callback))) : std::nullopt;
}

/// A routine yields the result.
std::optional<Wait> WaitEvent(Animator& animator, const std::string& eventName) {
    AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator);
    return events ? std::optional(events->WaitEvent(eventName)) : std::nullopt;
}

void CallOnEvent(Animator& animator, const std::string& eventName, AnimatorEventTable::Listener complete) {
    if (AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator)) {
        events->ListenEvent(eventName, std::move(complete), /*autoDispose=*/true);
    }
}

}  // namespace

void BindRGUIScene(ScriptRegistry& registry) {
    registry.Extend<Animator>()
        .Method("ListenEvent", ListenEvent)
        .Method("WaitEvent", WaitEvent)
        .Method("WaitEvent", CallOnEvent);
    registry.Class<RGUIAnimator, RGUICom>("RGUIAnimator").Method("GetAnimator", &RGUIAnimator::GetAnimator);

    registry.Class<RGUINameTable, RGUICom>("RGUINameTable")
        .Method("GetCount", &RGUINameTable::GetCount)
        .Method("GetLinkNodeName", &RGUINameTable::GetLinkNodeName)
        .Method("GetLinkNodeGo", &RGUINameTable::GetLinkNodeGo);

    registry.Class<RGUITextMesh, RGUICom>("RGUITextMesh")
        .Property("text", [](RGUITextMesh& self) { return self.GetWrapped()->GetText(); }, &RGUITextMesh::SetText);

    registry.Class<RGUIUIAttachName, RGUICom>("RGUIUIAttachName")
        .Field("target", &RGUIUIAttachName::target)
        .Field("parent", &RGUIUIAttachName::parent);
    registry.Class<RGUIAttachTransform, RGUICom>("RGUIAttachTransform").Field("target", &RGUIAttachTransform::target);
}

}  // namespace Lightfoot
