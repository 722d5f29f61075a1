/*
 * Holds the components of one node, fills itself from a data file or from the engine components of
 * the node's object, and passes the node's life cycle and layout calls on to them. Every component
 * is taken from a pool, bound to the node, prepared and only then listed. Listing also updates the
 * indices and flags that let later queries skip the search. Release and Reclaim hand the
 * components back and leave the block without a node.
 */
#include "client/rgui/core/components/rgui_com_block.h"

#include <algorithm>

#include "base/log.h"
#include "client/rgui/core/components/rgui_pools.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/objects/object_extensions.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

// As closures, so that each walk over the block is made with its test inlined.
constexpr auto Always = [](const RGUICom&) { return true; };
constexpr auto IsEnabled = [](const RGUICom& com) { return com.isEnabled; };

bool IsEnabledModifier(const RGUICom& com) {
    return com.isEnabled && RGUICore::IsMeshModifer(com.comType);
}

}  // namespace

void RGUIComBlock::ReadInPool(int rguiDataId, int comblockId) {
    const std::shared_ptr<RGUIData> data = RGUIDatas::GetRGUIData(rguiDataId);
    // Without its data file the block is built from what the object itself carries.
    if (!data) {
        NoneReadInPool();
        return;
    }
    for (const RGUIData::ComBlockItem::ComItem& item : data->comBlockPool.at(comblockId).comItems) {
        // One component per type: an item is skipped if its type is already in the block, for
        // instance because reading an earlier item added it.
        if (RGUICom* com = GetCom(item.poolType) ? nullptr : TakeCom(item.poolType)) {
            // Set before the read, so that the component can see its state, and without a trigger,
            // as enabling is left to the node's life cycle.
            com->SetIsEnabled(item.isEnabled, {.triggerEnable = false});
            GuardedCall([&] { com->OnReadInPool(data, item.poolIndex); }, node->entity.Get());
            // Outside the guarded call, so a component whose read failed is still listed and goes
            // back to its pool with the others.
            InternalOnAddCom(*com);
        }
    }
}

void RGUIComBlock::NoneReadInPool() {
    const int groupId = node->entity->componentGroupId;
    if (groupId == 0) {
        Log::Error("[RGUIEntity] NoneReadInPool BigBug!!!, componentGroupId为0,  {0}", node->GetName());
    }
    // Each bit of the group id stands for one engine component. An object with a MeshFilter (5)
    // and a MeshRenderer (6) has 32 + 64 = 96. A negative id is taken as 0 and adds nothing.
    for (const ComType type : RGUICore::GetComTypes(std::max(groupId, 0))) {
        GetOrAddCom(type);
    }
}

RGUICom* RGUIComBlock::GetOrAddCom(ComType type) {
    // Asking again for a type gives the same component and runs no callbacks.
    if (RGUICom* present = GetCom(type)) {
        return present;
    }
    // Comes before the component is taken, so that its callbacks find the engine component and the
    // other requirements in place.
    AddRequirements(type);
    RGUICom* com = TakeCom(type);
    if (!com) {
        return nullptr;
    }
    const auto catchUp = [&] {
        // A late component is brought to the stage its node has reached. On a node in Disable (4),
        // which is above UnAwake (1), it awakes but is not enabled; on one in Enable (3) it gets
        // both calls.
        com->NoneReadInPool();
        com->SetIsEnabled(true, {.triggerEnable = false});
        if (node->activeState > ActiveState::UnAwake) {
            com->OnAwakeInNodeTree();
        }
        if (node->activeState == ActiveState::Enable) {
            com->OnEnableInNodeTree();
        }
    };
    GuardedCall(catchUp, node->entity.Get());
    // Listed only after catching up, so GetCom does not find the component during its own first
    // callbacks.
    InternalOnAddCom(*com);
    return com;
}

// Recurses through GetOrAddCom, so a requirement brings in its own requirements first. A missing
// rect transform is logged but not added here.
void RGUIComBlock::AddRequirements(ComType type) {
    if (RGUICore::IsRequireCanvasRenderer(type) && !node->canvasRenderer) {
        GetOrAddCom(ComType::CanvasRenderer);
    }
    if (RGUICore::IsRequireRectTransform(type) && !node->rectTransform) {
        Log::Error("[RGUIComBlock] GetOrAddCom BigBug!!！请确保在Add到RectTransform下, {0}", type);
    }
    if (type == ComType::MeshRenderer) {
        GetOrAddCom(ComType::MeshFilter);
    }
    if (IsVellumComType(type)) {
        GameObject& object = *node->GetGameObject();
        VellumObjectUtility::GetOrAddComponent(object, RGUICore::GetVellumComponentType(type));
        // A rect transform takes the place of the plain one.
        node->transform = object.GetTransform();
        node->rectTransform = object.GetRectTransform();
    }
}

RGUICom* RGUIComBlock::TakeCom(ComType type) const {
    RGUICom* com = RGUIPools::GetCom(type);
    if (com) {
        // Bound at once, because reading, enabling and logging all go through the node.
        com->node = node;
    }
    return com;
}

void RGUIComBlock::InternalOnAddCom(RGUICom& com) {
    const ComType type = com.comType;
    const auto noteIndex = [&](bool isMember, uint8_t& index) {
        if (isMember) {
            // Taken before the push below, so the present size is the new component's index: in a
            // block of two it is 2. A later component of the same family takes the index over.
            index = static_cast<uint8_t>(blockList.size());
        }
    };
    noteIndex(RGUICore::IsLayoutGroup(type), firstLayoutGroupTypeIndex);
    noteIndex(RGUICore::IsSelectable(type), firstSelectableTypeIndex);
    noteIndex(RGUICore::IsRenderer(type), firstRendererIndex);
    noteIndex(RGUICore::IsGraphic(type), firstGraphicTypeIndex);
    noteIndex(RGUICore::IsText(type), firstTextTypeIndex);
    hasMeshModifier |= RGUICore::IsMeshModifer(type);
    hasSizeFitter |= type == ComType::ContentSizeFitter;
    blockList.push_back(&com);
    if (RGUIEntity* entity = node->entity.Get()) {
        // Types that wrap no engine component contribute 0 and leave the id as it is.
        entity->componentGroupId |= GroupBitOf(type);
    }
}

void RGUIComBlock::Release() {
    if (RGUIEngine::IsDebug() && !blockList.empty() && node->entity) {
        // Has to run before the components are handed back, since it compares them with the
        // object.
        CheckAgainstObject();
    }
    // The size is read again at each step, so components that join during the release are released
    // too.
    for (size_t index = 0; index < blockList.size(); ++index) {
        RGUIPools::ReleaseCom(*blockList[index]);
    }
    Empty();
}

void RGUIComBlock::Reclaim() {
    // Unlike the walk in Release, this one holds iterators, so nothing may join the block while it
    // runs.
    for (RGUICom* com : blockList) {
        RGUIPools::ReclaimCom(*com);
    }
    Empty();
}

void RGUIComBlock::Empty() {
    blockList.clear();
    node = nullptr;
    // One by one: a loop over their addresses first builds the list of them on the stack, at every release.
    firstLayoutGroupTypeIndex = kNoIndex;
    firstSelectableTypeIndex = kNoIndex;
    firstRendererIndex = kNoIndex;
    firstGraphicTypeIndex = kNoIndex;
    firstTextTypeIndex = kNoIndex;
    hasMeshModifier = false;
    hasSizeFitter = false;
}

void RGUIComBlock::CheckAgainstObject() const {
    // Compares both ways: each bit of the object's group id needs a component here, and each
    // wrapping component here needs its engine component. Differences are only logged.
    for (const ComType type : RGUICore::GetComTypes(node->entity->componentGroupId)) {
        if (!GetCom(type)) {
            Log::Error("[RGUIComBlock] Release BigBug!!! Vellum组件没有创建对应的Com {0}, {1}, {2}", node->GetName(),
                       type, blockList.size());
        }
    }
    for (const RGUICom* com : blockList) {
        if (IsVellumComType(com->comType) && !com->GetComponent()) {
            Log::Error("[RGUIComBlock] Release BigBug!!! Com没有对应的vellum组件: {0}, {1}", node->GetName(),
                       com->comType);
        }
    }
}

template <class Test>
void RGUIComBlock::CallWhere(void (RGUICom::*operation)(), Test test) {
    // Only for the log, should a call fail; the entity's memory outlasts the frame even if a call destroys it.
    const RGUIEntity* context = node->entity.Get();
    // Walks by index because a call may add components, which can move the vector's storage. One
    // added during the walk is reached by the same walk. The test is made just before each call,
    // so a component that an earlier call disabled is judged by its new state.
    for (size_t index = 0; index < blockList.size(); ++index) {
        if (RGUICom& com = *blockList[index]; test(com)) {
            GuardedCall([&] { (com.*operation)(); }, context);
        }
    }
}

void RGUIComBlock::OnLinkInNodeTree() {
    CallWhere(&RGUICom::OnLinkInNodeTree, Always);
}

void RGUIComBlock::OnAwakeInNodeTree() {
    // Disabled components awake too, so enabling one later needs only its enabling call.
    CallWhere(&RGUICom::OnAwakeInNodeTree, Always);
}

void RGUIComBlock::OnEnableInNodeTree() {
    CallWhere(&RGUICom::OnEnableInNodeTree, IsEnabled);
}

void RGUIComBlock::OnDisableInNodeTree() {
    // A component that was disabled on the active node was told so by SetIsEnabled, so it is not
    // told a second time here.
    CallWhere(&RGUICom::OnDisableInNodeTree, IsEnabled);
}

void RGUIComBlock::OnDestroyInNodeTree() {
    CallWhere(&RGUICom::OnDestroyInNodeTree, Always);
}

void RGUIComBlock::OnCalcLayout() {
    CallWhere(&RGUICom::OnCalcLayout, IsEnabled);
}

void RGUIComBlock::OnControlLayout() {
    // A fitter sizes the node itself, which the others then work within.
    if (hasSizeFitter) {
        CallWhere(&RGUICom::OnControlLayout, [](const RGUICom& com) {
            return com.comType == ComType::ContentSizeFitter && com.IsActiveAndEnabled();
        });
    }
    // The test includes the node, since an earlier call in this pass may have deactivated it.
    CallWhere(&RGUICom::OnControlLayout,
              [](const RGUICom& com) { return com.comType != ComType::ContentSizeFitter && com.IsActiveAndEnabled(); });
}

void RGUIComBlock::OnRender() {
    // Comes first, so that the components render with the present clip rectangle.
    TryUpdateClipRect();
    // Disabled components are called as well, so an override for which the state matters has to
    // test it itself.
    CallWhere(&RGUICom::OnRender, Always);
}

void RGUIComBlock::OnRemoveScriptReference() {
    CallWhere(&RGUICom::OnRemoveScriptRefrence, Always);
}

RGUICom* RGUIComBlock::GetCom(ComType type) const {
    // A node has a handful of components, so a search beats a map.
    const auto found = std::ranges::find(blockList, type, &RGUICom::comType);
    return found == blockList.end() ? nullptr : *found;
}

void RGUIComBlock::TryGetRendererComs(std::vector<RGUICom*>& coms, bool includeInactive) const {
    if (firstRendererIndex == kNoIndex || !(includeInactive || node->IsActive())) {
        return;
    }
    // Appends in the order of rendererTypes, not in that of the block, and leaves what the list
    // already holds.
    for (const ComType type : RGUICore::rendererTypes) {
        if (RGUICom* com = GetCom(type)) {
            coms.push_back(com);
        }
    }
}

bool RGUIComBlock::KeepsOwnClipping() const {
    const RGUICom* graphic = TryGetGraphicCom();
    // A disabled graphic counts as none.
    return graphic && graphic->isEnabled && !graphic->IsMaskable();
}

bool RGUIComBlock::IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) const {
    // Disabled components have no say, and a block without components accepts every point.
    return std::ranges::all_of(blockList, [&](RGUICom* com) {
        return !com->isEnabled || com->IsRaycastLocationValid(screenPoint, eventCamera);
    });
}

LayoutElementSize RGUIComBlock::GetBlockLayoutElementSize(int axis) const {
    LayoutSizeCombiner sizes;
    for (RGUICom* com : blockList) {
        if (com->isEnabled) {
            // Each size goes in with its component's priority, and the combiner settles which of
            // them count.
            sizes.Add(com->GetLayoutElementSize(axis), com->GetLayoutPriority());
        }
    }
    return sizes.GetResult();
}

bool RGUIComBlock::HasEnabledModifier() const {
    // The flag says only that a modifier was added, and stays set until the block is emptied.
    // Whether one is enabled has to be looked up each time.
    return hasMeshModifier &&
           std::ranges::any_of(blockList, [](const RGUICom* com) { return IsEnabledModifier(*com); });
}

void RGUIComBlock::ModifyMesh(RGUIVertexStream& stream) const {
    if (!hasMeshModifier) {
        return;
    }
    // Modifiers run in the order in which they were added, each on the stream as the previous one
    // left it.
    for (RGUICom* com : blockList) {
        if (IsEnabledModifier(*com)) {
            com->ModifyMesh(stream);
        }
    }
}

bool RGUIComBlock::TryGenerateModifyMeshIdentifier(RGUIGraphicMeshIdentifier& identifier) const {
    // Stops at the first enabled modifier that refuses. The key may then hold the settings of
    // those before it, so it counts only when the result is true. Without modifiers the key is
    // left as it was.
    return !hasMeshModifier || std::ranges::all_of(blockList, [&](RGUICom* com) {
        return !IsEnabledModifier(*com) || com->TryGenerateModifyMeshIdentifier(identifier);
    });
}

void RGUIComBlock::TryGenerateModifyMeshCount(int& vertexCount) const {
    if (!hasMeshModifier) {
        return;
    }
    // Visits the same modifiers in the same order as ModifyMesh, each adjusting the count that the
    // previous one left.
    for (RGUICom* com : blockList) {
        if (IsEnabledModifier(*com)) {
            com->TryGenerateModifyMeshCount(vertexCount);
        }
    }
}

void RGUIComBlock::TryUpdateClipRect() {
    using enum RGUINodeFlag;
    // The flag alone is not enough, as switching a component on or off sets it too; the node must
    // also be in the Enable state.
    const bool isNewlyActive = node->HasFlag(ActiveStateChange) && node->activeState == ActiveState::Enable;
    const RGUINode* parent = node->parent;
    if (parent && (isNewlyActive || node->HasFlag(Awake | ParentTransformPathChange))) {
        // Copies the parent's clipping, which is current because the render pass goes shallowest
        // first. A node without a parent keeps what it has.
        node->SetClipRect(parent->HasFlag(UseRectMas2DClipRect), parent->HasFlag(RectMas2DVaildRect), parent->clipRect);
    }
}

}  // namespace Lightfoot
