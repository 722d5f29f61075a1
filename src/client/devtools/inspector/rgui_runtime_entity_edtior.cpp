/*
 * Draws the inspector's section for one interface entity: its own fields, then its tree node, then
 * a long list of component panels. Init picks the entity and opens the row gate that the layout
 * class shares; OnInspectorGUI then draws everything from the entity's current values. The entity
 * and node rows drop what the cells hand back, so they display without editing. The "Refresh"
 * button is the exception, as it rewrites the node's flags and marks the node dirty.
 */
#include "client/devtools/inspector/rgui_runtime_entity_edtior.h"

#include "client/loading/tables/webgl_database.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;

/// One bit for each engine component type of an object, as an entity's component group id holds them.
LIGHTFOOT_FLAGS(ComponentTypeMask, int, None = 0, Transform = 1, RectTransform = 2, CanvasRenderer = 4, Canvas = 8,
                CanvasGroup = 16, MeshFilter = 32, MeshRenderer = 64, TrailRenderer = 128, SkinnedMeshRenderer = 256,
                Camera = 512, ReflectionProbe = 1024, Animator = 2048, Animation = 4096, Volume = 8192,
                ParticleSystem = 16384, SpriteRenderer = 32768, Projector = 65536, PlayableDirector = 131072,
                TextMesh = 262144, LineRenderer = 524288, Light = 1048576, BoxCollider = 2097152,
                MeshCollider = 4194304, CapsuleCollider = 8388608, PolygonCollider2D = 16777216);

/// What "Refresh" keeps of a node's flags: every bit but Dirty, OffUILogic, IgnoreDirty and bit 31, so that the node is
/// read again without being marked culled, grey, forced off or waiting for destruction.
constexpr int kRefreshMask = 0x7FFCFFFE;

// Lets the link rows below take a missing neighbour: a node without a parent, child or brother
// gives null here instead of being dereferenced.
const Object* TransformOf(const RGUINode* node) {
    return node ? node->transform.Get() : nullptr;
}

}  // namespace

// The panels in the order they are drawn. A panel function that is declared but not listed here is
// not reached by the loop in OnInspectorGUI. The table holds no conditions, so each function is
// called for whatever entity is being shown, and must itself cope with an entity that lacks its
// component.
const RGUIRuntimeEntityEdtior::PanelGUI RGUIRuntimeEntityEdtior::kPanels[] = {
    &RGUIRuntimeEntityEdtior::TransformGUI,
    &RGUIRuntimeEntityEdtior::RectTransformGUI,
    &RGUIRuntimeEntityEdtior::CanvasGUI,
    &RGUIRuntimeEntityEdtior::RendererGUI,
    &RGUIRuntimeEntityEdtior::CanvasRendererGUI,
    &RGUIRuntimeEntityEdtior::ImageGUI,
    &RGUIRuntimeEntityEdtior::CircleImageGUI,
    &RGUIRuntimeEntityEdtior::RawImageGUI,
    &RGUIRuntimeEntityEdtior::CircleRawImageGUI,
    &RGUIRuntimeEntityEdtior::TextGUI,
    &RGUIRuntimeEntityEdtior::RectMask2DGUI,
    &RGUIRuntimeEntityEdtior::MaskGUI,
    &RGUIRuntimeEntityEdtior::GridLayoutGroupGUI,
    &RGUIRuntimeEntityEdtior::DirectionLayoutGroupGUI,
    &RGUIRuntimeEntityEdtior::LayoutElementGUI,
    &RGUIRuntimeEntityEdtior::ShadowGUI,
    &RGUIRuntimeEntityEdtior::OutlineGUI,
    &RGUIRuntimeEntityEdtior::ScrollRectGUI,
    &RGUIRuntimeEntityEdtior::GraphicRaycasterGUI,
    &RGUIRuntimeEntityEdtior::ButtonGUI,
    &RGUIRuntimeEntityEdtior::ToggleGroupGUI,
    &RGUIRuntimeEntityEdtior::ToggleGUI,
    &RGUIRuntimeEntityEdtior::SliderGUI,
    &RGUIRuntimeEntityEdtior::CanvasScalerGUI,
    &RGUIRuntimeEntityEdtior::CanvasGroupGUI,
    &RGUIRuntimeEntityEdtior::NameTableGUI,
    &RGUIRuntimeEntityEdtior::ImageAttachGUI,
    &RGUIRuntimeEntityEdtior::RawImageAttachGUI,
    &RGUIRuntimeEntityEdtior::FontAttachGUI,
    &RGUIRuntimeEntityEdtior::InputFieldGUI,
    &RGUIRuntimeEntityEdtior::UIBlockGUI,
    &RGUIRuntimeEntityEdtior::UIGradientGUI,
    &RGUIRuntimeEntityEdtior::RecyclingScrollerGUI,
    &RGUIRuntimeEntityEdtior::ListViewSimpleDelegateGUI,
    &RGUIRuntimeEntityEdtior::ListViewCellGUI,
    &RGUIRuntimeEntityEdtior::ButtonClickScaleGUI,
    &RGUIRuntimeEntityEdtior::TextExpandGUI,
    &RGUIRuntimeEntityEdtior::TextSpacingGUI,
    &RGUIRuntimeEntityEdtior::ButtonClickSoundGUI,
    &RGUIRuntimeEntityEdtior::ListViewPageScrollGUI,
    &RGUIRuntimeEntityEdtior::PageViewGUI,
    &RGUIRuntimeEntityEdtior::PageViewSimpleDelegateGUI,
    &RGUIRuntimeEntityEdtior::UIOverrideOrderGUI,
    &RGUIRuntimeEntityEdtior::UIGreyGUI,
    &RGUIRuntimeEntityEdtior::EventTriggerListenerGUI,
    &RGUIRuntimeEntityEdtior::FloatTweenGUI,
    &RGUIRuntimeEntityEdtior::RotateFloatTweenGUI,
    &RGUIRuntimeEntityEdtior::DelaySetDisactiveGUI,
    &RGUIRuntimeEntityEdtior::UITweenerGUI,
    &RGUIRuntimeEntityEdtior::EmojiTextGUI,
    &RGUIRuntimeEntityEdtior::SelfRotateGUI,
    &RGUIRuntimeEntityEdtior::UIFlippableGUI,
    &RGUIRuntimeEntityEdtior::VerticalTextGUI,
    &RGUIRuntimeEntityEdtior::NodePrefabListGUI,
    &RGUIRuntimeEntityEdtior::SkeletonGraphicGUI,
    &RGUIRuntimeEntityEdtior::SkeletonGhostRendererGUI,
    &RGUIRuntimeEntityEdtior::UIFollowDistanceGUI,
    &RGUIRuntimeEntityEdtior::LoopScrollViewGUI,
    &RGUIRuntimeEntityEdtior::BlockPolygonGUI,
    &RGUIRuntimeEntityEdtior::LetterSpacingGUI,
    &RGUIRuntimeEntityEdtior::UIFollowTargetGUI,
    &RGUIRuntimeEntityEdtior::UIAttachNameGUI,
    &RGUIRuntimeEntityEdtior::UIAttachTransformGUI,
    &RGUIRuntimeEntityEdtior::UIJoystickGUI,
    &RGUIRuntimeEntityEdtior::ClickManagerGUI,
    &RGUIRuntimeEntityEdtior::TextInputLimitCharGUI,
    &RGUIRuntimeEntityEdtior::CameraShakeGUI,
    &RGUIRuntimeEntityEdtior::UICameraSnapshotF4GUI,
    &RGUIRuntimeEntityEdtior::ReflectionProbeAttachGUI,
    &RGUIRuntimeEntityEdtior::ContentSizeFitterGUI,
    &RGUIRuntimeEntityEdtior::SafeAreaAdpaterGUI,
    &RGUIRuntimeEntityEdtior::AccordionGUI,
    &RGUIRuntimeEntityEdtior::AccordionElementGUI,
    &RGUIRuntimeEntityEdtior::PassPointerClickEventGUI,
    &RGUIRuntimeEntityEdtior::FlowLayoutGroup2GUI,
    &RGUIRuntimeEntityEdtior::RadialLayoutGroupGUI,
    &RGUIRuntimeEntityEdtior::DropDownGUI,
    &RGUIRuntimeEntityEdtior::CameraFollowGUI,
    &RGUIRuntimeEntityEdtior::DropDownExGUI,
    &RGUIRuntimeEntityEdtior::ScrollbarGUI,
    &RGUIRuntimeEntityEdtior::PreserveAnimatorOnDisableGUI,
    &RGUIRuntimeEntityEdtior::GameObjectAttachGUI,
    &RGUIRuntimeEntityEdtior::MeshAttachGUI,
    &RGUIRuntimeEntityEdtior::ResolutionAdapterGUI,
    &RGUIRuntimeEntityEdtior::MaterialAttachGUI,
    &RGUIRuntimeEntityEdtior::ActorAnimControllerGUI,
    &RGUIRuntimeEntityEdtior::SRPEffectGUI,
    &RGUIRuntimeEntityEdtior::AttachObjectGUI,
    &RGUIRuntimeEntityEdtior::ActorRenderGUI,
    &RGUIRuntimeEntityEdtior::AvatarAttachGUI,
    &RGUIRuntimeEntityEdtior::ChangeSkinGUI,
    &RGUIRuntimeEntityEdtior::ActorAttachmentGUI,
    &RGUIRuntimeEntityEdtior::EffectControlGUI,
    &RGUIRuntimeEntityEdtior::UI3DModelGUI,
    &RGUIRuntimeEntityEdtior::SpriteAttachGUI,
    &RGUIRuntimeEntityEdtior::MeshParticleRendererGUI,
    &RGUIRuntimeEntityEdtior::ResolutionImageAdapterGUI,
    &RGUIRuntimeEntityEdtior::UIMouseClickGUI,
    &RGUIRuntimeEntityEdtior::FPSSamplerGUI,
    &RGUIRuntimeEntityEdtior::ShadowProjectorGUI,
    &RGUIRuntimeEntityEdtior::AnimatorEventDispatcherGUI,
    &RGUIRuntimeEntityEdtior::AnimationAttachGUI,
    &RGUIRuntimeEntityEdtior::ClickSoundGUI,
    &RGUIRuntimeEntityEdtior::TimelineAssetAttachGUI,
    &RGUIRuntimeEntityEdtior::CGControllerGUI,
    &RGUIRuntimeEntityEdtior::ShapeMeshAttachGUI,
    &RGUIRuntimeEntityEdtior::UIEffectGUI,
    &RGUIRuntimeEntityEdtior::SrpGraphicGUI,
    &RGUIRuntimeEntityEdtior::LookAtConstraintGUI,
    &RGUIRuntimeEntityEdtior::MoveableObjectGUI,
    &RGUIRuntimeEntityEdtior::AvatarOffsetGUI,
    &RGUIRuntimeEntityEdtior::FightSceneObjGUI,
    &RGUIRuntimeEntityEdtior::AsyncCreatePolicyGUI,
    &RGUIRuntimeEntityEdtior::UIFightSceneFollowGUI,
    &RGUIRuntimeEntityEdtior::UISceneCameraFollowGUI,
    &RGUIRuntimeEntityEdtior::ClickableGUI,
    &RGUIRuntimeEntityEdtior::ClickableObjectGUI,
    &RGUIRuntimeEntityEdtior::CircleLayoutGroupGUI,
    &RGUIRuntimeEntityEdtior::MulParticleRendererCPUGUI,
};

// Goes from a node through its entity to the game object. A null node and a node without an entity
// both give null, so callers can pass a link without checking it first.
const Object* ObjectOfNode(const RGUINode* node) {
    return node && node->entity ? node->entity->GetGameObject().Get() : nullptr;
}

// The toggle's result is dropped, so a click on this row does not enable or disable the component.
void EnabledRow(const RGUICom& component) {
    Layout::ToggleLeft("enabled", component.IsEnabled());
}

// Keeps a plain pointer and takes no ownership, so the entity has to outlive its use here or be
// replaced by another Init. The gate is opened because the rows of EntityGUI stand under no
// foldout header of their own. NodeGUI shuts it again at its end, so Init is needed before each
// OnInspectorGUI for those rows to appear.
void RGUIRuntimeEntityEdtior::Init(RGUIEntity& value) {
    entity = &value;
    Layout::isFoldout = true;
}

void RGUIRuntimeEntityEdtior::OnInspectorGUI() {
    // The application always counts as playing here.
    if (!entity || !entity->node) {
        // Without a node nothing is drawn, not even the entity's own rows; NodeGUI relies on this
        // check and reads the node without one of its own.
        return;
    }
    // Has to come before NodeGUI, which ends its foldout group and so leaves the gate shut for any
    // row that follows without a new header.
    EntityGUI();
    NodeGUI();
    // The gate is shut when the first panel starts, so a panel's rows need a header of their own.
    // A panel that throws ends the loop, and those after it in the table are not drawn in that
    // pass.
    for (const PanelGUI panel : kPanels) {
        (this->*panel)();
    }
}

// Draws straight into the open gate, without a header, so these rows cannot be folded away. Text
// typed into a cell is not stored; the next pass shows the entity's value again.
void RGUIRuntimeEntityEdtior::EntityGUI() {
    Layout::IntField("instanceId", entity->GetInstanceId());
    Layout::IntField("transformInstanceId", entity->GetGameObject()->GetTransform()->GetInstanceId());
    Layout::TextField("abName", entity->abName);
    Layout::TextField("assetName", entity->assetName);
    Layout::IntField("rguiDataId", entity->rguiDataId);
    // The id is read as a set of component bits: 6 is 2 + 4, RectTransform and CanvasRenderer.
    // Without a component block the id is not used and the row shows 0, which is None.
    Layout::EnumFlagsField("componentGroupId",
                           static_cast<ComponentTypeMask>(entity->comBlock ? entity->componentGroupId : 0));
    Layout::IntField("comblockId", entity->comblockId);
    Layout::IntField("linkId", entity->linkId);
    Layout::IntField("treeLinkInfoId", entity->treeLinkInfoId);
    Layout::EnumFlagsField("createFlag", entity->createFlag);
}

void RGUIRuntimeEntityEdtior::NodeGUI() {
    RGUINode* node = entity->node;
    // FoldoutPanel takes the fold state by reference and writes the new state back, so the panel
    // stays open or closed from one pass to the next. It runs the lambda while the panel is open
    // and ends the group either way.
    Layout::FoldoutPanel(nodeIsFoldout.value, "Node", [node] {
        Layout::IntField("nodeId", node->nodeId);
        Layout::EnumFlagsField("flag", node->flag);
        // EnumPopup forwards to EnumFlagsField, so this row is the same kind of cell as the flag
        // row above and not a list to choose from.
        Layout::EnumPopup("activeState", node->activeState);
        Layout::LabelField("depth", std::to_string(node->depth));
        Layout::ObjectField("parentNode", TransformOf(node->parent));
        Layout::ObjectField("firstChildNode", TransformOf(node->firstChild));
        Layout::ObjectField("lastChildNode", TransformOf(node->lastChild));
        Layout::ObjectField("prevBrotherNode", TransformOf(node->prevBrother));
        Layout::ObjectField("nextBrotherNode", TransformOf(node->nextBrother));
        Layout::ObjectField("canvasNode", TransformOf(node->canvasNode));
        Layout::ObjectField("logicRootNode", TransformOf(node->logicRootNode));
        // This toggle, the two after it and the two above the button each show a single bit of the
        // flag row, picked out by HasFlag. They are views of node->flag, and clicking them does
        // not change it.
        Layout::ToggleLeft("rectMask2DUseClipRect", node->HasFlag(RGUINodeFlag::UseRectMas2DClipRect));
        Layout::ToggleLeft("rectMask2DVaildRect", node->HasFlag(RGUINodeFlag::RectMas2DVaildRect));
        Layout::ToggleLeft("rectMask2DCull", node->HasFlag(RGUINodeFlag::RectMask2DCull));
        Layout::IntField("linkChildrenCount", node->linkChildrenCount);
        Layout::RectField("clipRect", node->clipRect);
        Layout::ToggleLeft("isOffUILogic", node->HasFlag(RGUINodeFlag::OffUILogic));
        Layout::ToggleLeft("isDirty", node->HasFlag(RGUINodeFlag::Dirty));
        // The button is drawn by DebugGui itself and does not look at the row gate. It is hidden
        // with the panel because the lambda is not run while the panel is closed.
        if (DebugGui::Button("Refresh")) {
            // Masking, not overwriting: a live node must not come out culled, grey, forced off or being destroyed.
            node->flag = static_cast<RGUINodeFlag>(ToUnderlying(node->flag) & kRefreshMask);
            // Comes after the masking, which clears the Dirty bit; in the other order the mask
            // would wipe a Dirty bit set by this call. As an example of the mask, a flag of
            // 0x80030011 becomes 0x00000010: bits 31, 17, 16 and 0 go, and bit 4 stays.
            RGUINodeTree::SetDirty(node);
        }
    });
}

// One row for an asset that is referred to by number: the field's name, the id and the asset's
// name. Ids start at 1, so 0 and negative values count as no asset and draw nothing. That return
// comes before BeginHorizontal, so no group is left open.
void RGUIRuntimeEntityEdtior::GuidStrIdGUI(std::string_view name, int guidStrId) {
    if (guidStrId < 1) {
        return;
    }
    const std::optional<WebGLDatabase::AssetPath> path = WebGLDatabase::GuidToPath(guidStrId);
    // An id that the database does not know still gets its row, with the number shown and the
    // asset name empty, so an unresolved reference can be told from an unset one.
    const std::string assetName = path ? path->assetName : std::string();
    // Puts the four cells side by side. Nothing between here and EndHorizontal returns early,
    // which keeps the pair balanced.
    Layout::BeginHorizontal();
    Layout::LabelField(name);
    Layout::TextField({}, std::to_string(guidStrId));
    Layout::LabelField("Asset:");
    Layout::TextField({}, assetName);
    Layout::EndHorizontal();
}

}  // namespace Lightfoot
