// The panels of the RGUI core and scene components: the transforms, order and prefab lists, name tables, followers
// and overlays, animation and timeline attachments, and creation policies.

#include "client/devtools/inspector/entity_panel_rows.h"
#include "client/rgui/core/components/rgui_node_prefab_list.h"
#include "client/rgui/core/components/rgui_transforms.h"
#include "client/rgui/core/order/rgui_override_order.h"
#include "client/rgui/scene/animation/rgui_animation.h"
#include "client/rgui/scene/animation/rgui_animator.h"
#include "client/rgui/scene/animation/rgui_animators.h"
#include "client/rgui/scene/animation/rgui_timeline.h"
#include "client/rgui/scene/utility/rgui_async_create_policy.h"
#include "client/rgui/scene/utility/rgui_followers.h"
#include "client/rgui/scene/utility/rgui_name_table.h"
#include "client/rgui/scene/utility/rgui_overlays.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;
using Indent = RGUIRuntimeDebugWindow::EditorGUI;

}  // namespace

// Hands Panel the component key, the foldout field that holds the open state, the title and a
// callback for the rows. The callback captures nothing, so everything it draws must come from the
// component it is given.
void RGUIRuntimeEntityEdtior::TransformGUI() {
    Panel<RGUITransform>(ComType::Transform, transformIsFoldout, "RGUITransform", [](RGUITransform& component) {
        // GetComponent returns a more general handle, so it is narrowed to Transform before its
        // raw pointer goes to the row.
        const Handle<Transform> transform = component.GetComponent().As<Transform>();
        Layout::ObjectField("transform", transform.Get());
    });
}

void RGUIRuntimeEntityEdtior::RectTransformGUI() {
    Panel<RGUIRectTransform>(ComType::RectTransform, rectTransformIsFoldout, "RGUIRectTransform",
                             [](RGUIRectTransform& component) {
                                 // Narrowed to RectTransform for the same reason as in
                                 // TransformGUI; casting to plain Transform here would lose the
                                 // specific type.
                                 const Handle<RectTransform> rect = component.GetComponent().As<RectTransform>();
                                 Layout::ObjectField("rectTransform", rect.Get());
                             });
}

void RGUIRuntimeEntityEdtior::NameTableGUI() {
    Panel<RGUINameTable>(ComType::NameTable, nameTableIsFoldout, "NameTable", [](RGUINameTable& component) {
        EnabledRow(component);
        auto [names, linkNodes] = InfoOf(component, &RGUINameTable::GetInspectorInfo);
        // The name list sets the number of rows. With three names and two nodes, rows 0 and 1 are
        // drawn and at(2) throws; a node beyond the last name gets no row.
        for (size_t index = 0; index < names.size(); ++index) {
            // The two lists are parallel; a shorter node list is a broken component, which the window's guard logs.
            Layout::ObjectField(names[index], ObjectOfNode(linkNodes.at(index)));
        }
    });
}

void RGUIRuntimeEntityEdtior::UIBlockGUI() {
    // EnabledRow is itself the row callback here, because this panel has no further values to
    // show.
    Panel<RGUIUIBlock>(ComType::UIBlock, uiblockFoldout, "UIBlock", EnabledRow);
}

void RGUIRuntimeEntityEdtior::UIOverrideOrderGUI() {
    Panel<RGUIOverrideOrder>(
        ComType::UIOverrideOrder, overrideOrderFoldout, "UIOverrideOrder", [](RGUIOverrideOrder& component) {
            EnabledRow(component);
            // The names bind to the values by position, not by name. They must follow the order in
            // which GetInspectorInfo yields them, since a swap between two values of one type
            // compiles and puts numbers under the wrong labels.
            auto [incOrder, orderOffset, forceOrder] = InfoOf(component, &RGUIOverrideOrder::GetInspectorInfo);
            Layout::IntField("incOrder", incOrder);
            Layout::IntField("orderOffset", orderOffset);
            Layout::IntField("forceOrder", forceOrder);
        });
}

void RGUIRuntimeEntityEdtior::NodePrefabListGUI() {
    // The panel stops at the enabled row; the entries of the prefab list are not drawn.
    Panel<RGUINodePrefabList>(ComType::NodePrefabList, nodePrefabListIsFoldout, "NodePrefabList", EnabledRow);
}

void RGUIRuntimeEntityEdtior::UIAttachNameGUI() {
    // SecondHalfGUI draws the same rows with the same foldout field, so a row added to one of them
    // has to be added to the other to keep both alike.
    Panel<RGUIUIAttachName>(ComType::UIAttachName, uiAttachNameIsFoldout, "UIAttachName",
                            [](RGUIUIAttachName& component) {
                                EnabledRow(component);
                                auto [target, parent] = InfoOf(component, &RGUIUIAttachName::GetInspectorInfo);
                                Layout::ObjectField("target", target.Get());
                                Layout::ObjectField("parent", parent.Get());
                            });
}

void RGUIRuntimeEntityEdtior::UIAttachTransformGUI() {
    // The component is keyed by ComType::AttachTransform, while the title says UIAttachTransform;
    // only the title is display text and can change freely.
    Panel<RGUIAttachTransform>(
        ComType::AttachTransform, uiAttachTransformIsFoldout, "UIAttachTransform", [](RGUIAttachTransform& component) {
            EnabledRow(component);
            auto [target, offset, rotation] = InfoOf(component, &RGUIAttachTransform::GetInspectorInfo);
            Layout::ObjectField("target", target.Get());
            Layout::Vector3Field("offset", offset);
            Layout::Vector3Field("rotation", rotation);
        });
}

void RGUIRuntimeEntityEdtior::PassPointerClickEventGUI() {
    Panel<RGUIPassPointerClickEvent>(ComType::PassPointerClickEvent, passPointerClickEventIsFoldout,
                                     "PassPointerClickEvent", EnabledRow);
}

void RGUIRuntimeEntityEdtior::PreserveAnimatorOnDisableGUI() {
    Panel<RGUIPreserveAnimatorOnDisable>(ComType::PreserveAnimatorOnDisable, preserveAnimatorIsFoldout,
                                         "PreserveAnimatorOnDisable", [](RGUIPreserveAnimatorOnDisable& component) {
                                             EnabledRow(component);
                                             // The brackets matter even for a single value: they
                                             // unpack the result of InfoOf. Without them the
                                             // variable would be the whole result, and Get() would
                                             // not be called on the handle.
                                             const auto [animator] =
                                                 InfoOf(component, &RGUIPreserveAnimatorOnDisable::GetInspectorInfo);
                                             Layout::ObjectField("Animator", animator.Get());
                                         });
}

void RGUIRuntimeEntityEdtior::AnimatorEventDispatcherGUI() {
    Panel<RGUIAnimatorEventDispatcher>(ComType::AnimatorEventDispatcher, animatorEventDispatcherIsFoldout,
                                       "AnimatorEventDispatcher", EnabledRow);
}

void RGUIRuntimeEntityEdtior::AnimationAttachGUI() {
    Panel<RGUIAnimationAttach>(ComType::AnimationAttach, animationAttachIsFoldout, "AnimationAttach",
                               [](RGUIAnimationAttach& component) {
                                   EnabledRow(component);
                                   // The list arrives as a pointer and is dereferenced without a
                                   // null test, so GetInspectorInfo has to supply a valid one,
                                   // even when the list is empty.
                                   auto [animations] = InfoOf(component, &RGUIAnimationAttach::GetInspectorInfo);
                                   // The indent level is shared by all rows drawn afterwards, so
                                   // each increment needs its decrement. Starting from level 0,
                                   // animations are drawn at 1, their clips and renderers at 2,
                                   // and the level is back at 0 at the end.
                                   ++Indent::indentLevel;
                                   for (const AnimationAttachBase::AnimationItem& item : *animations) {
                                       Layout::ObjectField("animation", item.animation.Get());
                                       // The default name is optional; when it is absent the row
                                       // still appears, with empty text.
                                       Layout::TextField("defaultName", item.defaultName.value_or(std::string()));
                                       ++Indent::indentLevel;
                                       for (const AnimationAttachBase::AnimationClipItem& clip : item.clips) {
                                           Layout::IntField("guidStrId", clip.guidStrId);
                                           Layout::IntField("nameStrId", clip.nameStrId);
                                       }
                                       for (const Handle<Renderer>& renderer : item.renderers) {
                                           Layout::ObjectField("renderer", renderer.Get());
                                       }
                                       --Indent::indentLevel;
                                   }
                                   --Indent::indentLevel;
                               });
}

void RGUIRuntimeEntityEdtior::TimelineAssetAttachGUI() {
    // SecondHalfGUI draws this panel too, from the same foldout field and with the same rows.
    Panel<RGUITimelineAssetAttach>(ComType::TimelineAssetAttach, timelineAssetAttachFoldout, "TimelineAssetAttach",
                                   [](RGUITimelineAssetAttach& component) {
                                       EnabledRow(component);
                                       auto [playableAssetGuidStrId, tracks, bindingObjects] =
                                           InfoOf(component, &RGUITimelineAssetAttach::GetInspectorInfo);
                                       Layout::IntField("playableAssetGuidStrId", playableAssetGuidStrId);
                                       // The size is cast because the row takes an int while
                                       // size() is unsigned and usually wider.
                                       Layout::IntField("tracks", static_cast<int>(tracks->size()));
                                       ++Indent::indentLevel;
                                       for (const TimelineAssetAttachBase::TrackItem& track : *tracks) {
                                           Layout::EnumPopup("trackType", track.trackType);
                                           // The ids sit at the same indent as the track type, so
                                           // they belong to the nearest type row above them. Two
                                           // tracks with two ids and one id give the rows type,
                                           // id, id, type, id.
                                           for (const int id : track.assetGuidStrIds) {
                                               Layout::IntField("guidStrId", id);
                                           }
                                       }
                                       --Indent::indentLevel;
                                       // The count is drawn one level further out than the
                                       // objects, so it serves as the heading of the list below
                                       // it. An empty list leaves just a zero.
                                       Layout::IntField("bingdingObjects", static_cast<int>(bindingObjects->size()));
                                       ++Indent::indentLevel;
                                       for (const Handle<Object>& object : *bindingObjects) {
                                           Layout::ObjectField({}, object.Get());
                                       }
                                       --Indent::indentLevel;
                                   });
}

void RGUIRuntimeEntityEdtior::AsyncCreatePolicyGUI() {
    Panel<RGUIAsyncCreatePolicy>(
        ComType::AsyncCreatePolicy, asyncCreateFoldout, "AsyncCreatePolicy", [](RGUIAsyncCreatePolicy& component) {
            EnabledRow(component);
            // Two enums and a duration are unpacked by position; the rows below keep that order,
            // which makes the mapping easy to check.
            auto [createSpeedType, apperType, fadeInTime] = InfoOf(component, &RGUIAsyncCreatePolicy::GetInspectorInfo);
            Layout::EnumPopup("createSpeedType", createSpeedType);
            Layout::EnumPopup("apperType", apperType);
            Layout::FloatField("fadeInTime", fadeInTime);
        });
}

}  // namespace Lightfoot
