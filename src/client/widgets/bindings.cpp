#include "client/widgets/bindings.h"

#include "client/widgets/effects/ui_effect.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "client/widgets/images/image_font.h"
#include "client/widgets/list_view_cells.h"
#include "client/widgets/loop_scroll_view.h"
#include "client/widgets/models/ui_3d_model.h"
#include "client/widgets/node_prefab_list.h"
#include "client/widgets/optimize_shader_keyword_asset.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "client/widgets/order/ui_override_order.h"
#include "client/widgets/page_view_simple_delegate.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "script/engine/scroller_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindShaderKeywords(ScriptRegistry& registry) {
    using Keywords = OptimizeShaderKeywordAsset;
    using Target = const Handle<Material>&;
    registry.Class<Keywords, Object>("OptimizeShaderKeywordAsset")
        .StaticProperty("Instance", &Keywords::Instance)
        .Static("TryGetMask", &Keywords::TryGetMask)
        .Static("EnableKeyword", static_cast<void (*)(Target, int, bool)>(&Keywords::EnableKeyword))
        .Static("EnableKeyword", static_cast<void (*)(Target, std::string_view, bool)>(&Keywords::EnableKeyword))
        .Static("DisableKeyword", static_cast<void (*)(Target, int)>(&Keywords::DisableKeyword))
        .Static("DisableKeyword", static_cast<void (*)(Target, std::string_view)>(&Keywords::DisableKeyword))
        .Static("DisablePostEffect", &Keywords::DisablePostEffect)
        .Static("ClearInstance", &Keywords::ClearInstance);
}

using Completion = std::function<void()>;

/// A method with which scripts hand on the drags that their own triggers have caught.
template <class Component>
auto Forwarding(void (Component::*handler)(PointerEventData&)) {
    return [handler](Component& component, PointerEventData pointer) { (component.*handler)(pointer); };
}

void BindScroller(ScriptRegistry& registry) {
    BindScrollerMembers(registry.Class<RecyclingScroller, Behaviour>("RecyclingScroller"));
    registry.Class<RecyclingScrollerCellView, Behaviour>("RecyclingScrollerCellView")
        .ReadOnlyField("cellIndex", &RecyclingScrollerCellView::cellIndex)
        .ReadOnlyField("dataIndex", &RecyclingScrollerCellView::dataIndex);
    registry.Class<ListViewCell, RecyclingScrollerCellView>("ListViewCell");
}

void BindListFeeders(ScriptRegistry& registry) {
    using Feeder = ListViewSimpleDelegate;
    registry.Class<Feeder, Behaviour>("ListViewSimpleDelegate")
        .Method("GetNumberOfCells",
                [](Feeder& feeder, RecyclingScroller& scroller) { return feeder.GetNumberOfCells(scroller); })
        .Method("GetCellViewSize", [](Feeder& feeder, RecyclingScroller& scroller,
                                      int dataIndex) { return feeder.GetCellViewSize(scroller, dataIndex); })
        .Method("CreateCell", &Feeder::CreateCell)
        .Field("CellPrefab", &Feeder::cellPrefab)
        .Field("NumberOfCellsDel", &Feeder::NumberOfCellsDel)
        .Field("CellSizeDel", &Feeder::CellSizeDel)
        .Field("CellRefreshDel", &Feeder::CellRefreshDel);
    using Pager = ListViewPageScroll;
    registry.Class<Pager, Behaviour>("ListViewPageScroll")
        .Method("JumpToPage", &Pager::JumpToPage)
        .Method("GetNowPage", &Pager::GetNowPage)
        .Method("SetPageCount", &Pager::SetPageCount)
        .Method("JumpToPageImmidate", &Pager::JumpToPageImmidate)
        .Method("OnBeginDrag", Forwarding(&Pager::OnBeginDrag))
        .Method("OnEndDrag", Forwarding(&Pager::OnEndDrag))
        .Event("JumpToPageEvent", &Pager::JumpToPageEvent);
    using Pages = PageViewSimpleDelegate;
    registry.Class<Pages, Behaviour>("PageViewSimpleDelegate")
        .Field("NumberOfCellsDel", &Pages::NumberOfCellsDel)
        .Field("CellRefreshDel", &Pages::CellRefreshDel);
}

void BindLoopView(ScriptRegistry& registry) {
    using Loop = LoopScrollView;
    registry.Class<Loop, Behaviour>("LoopScrollView")
        .Method("GetSingleChildNormalizePos", &Loop::GetSingleChildNormalizePos)
        .Method("AddFlushListener", &Loop::AddFlushListener)
        .Method("FlushAllChild", &Loop::FlushAllChild)
        .Method("Move", &Loop::Move, Completion())
        .Method("OnBeginDrag", Forwarding(&Loop::OnBeginDrag))
        .Method("OnEndDrag", Forwarding(&Loop::OnEndDrag))
        .Method("Snap", &Loop::Snap)
        .Property("childCount", &Loop::GetChildCount)
        .Property("goLinkedList", &Loop::GetCellsInOrder);
}

void BindNodeLists(ScriptRegistry& registry) {
    using Nodes = NodePrefabList;
    using Callback = std::function<void()>;
    registry.Class<BaseCellNodeList, Behaviour>("BaseCellNodeList")
        .Method("RegisterEnableCallback", &BaseCellNodeList::RegisterEnableCallback, 0)
        .Method("UnRegisterEnableCallback", &BaseCellNodeList::UnRegisterEnableCallback);
    registry.Class<Nodes::NodePrefabElement>("NodePrefabList.NodePrefabElement")
        .Field("prefab", &Nodes::NodePrefabElement::prefab);
    registry.Class<Nodes, BaseCellNodeList>("NodePrefabList")
        .Method("RegisterEnableCallback",
                [](Nodes& nodes, Callback enable, Callback disable) {
                    nodes.RegisterEnableCallback(std::move(enable), std::move(disable));
                })
        .Method("ResetNode", [](Nodes&, const Handle<GameObject>& node,
                                const Handle<GameObject>& prefab) { Nodes::ResetNode(node, prefab); })
        .Static("OnGameStop", &Nodes::OnGameStop)
        .Field("nodeList", &Nodes::nodeList);
}

void BindEmojiText(ScriptRegistry& registry) {
    using Self = EmojiText;
    registry.Class<EmojiText, Text>("EmojiText")
        .Static("BuildEmojiLookUp", [](const std::vector<EmojiInfo>& rows) { EmojiTextUtil::BuildEmojiLookUp(rows); })
        .Method("Clear", &Self::Clear)
        .Method("AddClickListener", &Self::AddClickListener)
        .Method("RemoveClickListener", &Self::RemoveClickListener)
        .Method("HasEmoji", &Self::HasEmoji)
        .Method("ForceSetAllDirty", &Self::ForceSetAllDirty)
        .Property("preferredHeight", &Self::GetPreferredHeight)
        .Property("IconScale", &Self::GetIconScale, &Self::SetIconScale)
        .Property("Padding", &Self::GetPadding, &Self::SetPadding)
        .Property("EmojiPaddingY", &Self::GetEmojiPaddingY, &Self::SetEmojiPaddingY)
        .Property("BigEmojiPaddingY", &Self::GetBigEmojiPaddingY, &Self::SetBigEmojiPaddingY)
        .Property("workingRowWidth", &Self::GetWorkingRowWidth, &Self::SetWorkingRowWidth);
}

void BindImageFont(ScriptRegistry& registry) {
    registry.Class<ImageFont, Behaviour>("ImageFont").Property("Text", &ImageFont::GetText, &ImageFont::SetText);
}

void BindOverrideOrders(ScriptRegistry& registry) {
    using Mgr = OverrideOrderGroupMgr;
    registry.Class<Mgr>("OverrideOrderGroupMgr")
        .StaticProperty("Instance", [] { return ScriptBorrow(&Mgr::Instance()); })
        .Method("OnGameStop", &Mgr::OnGameStop)
        .Method("SetGroupCanvasOrderInterval", &Mgr::SetGroupCanvasOrderInterval)
        .Method("SetIsUseNodeTreeOptimize", &Mgr::SetIsUseNodeTreeOptimize)
        .Method("Update", &Mgr::Update);
    registry.Class<UIEffect, Graphic>("UIEffect")
        .Method("GetTarget", &UIEffect::GetTarget)
        .Method("SetIsSupportMask", &UIEffect::SetIsSupportMask);
    registry.Class<UIGrey, Behaviour>("UIGrey")
        .Method("GetIsGrey", &UIGrey::GetIsGrey)
        .Method("SetIsGrey", &UIGrey::SetIsGrey);
    registry.Class<UI3DModel, Behaviour>("UI3DModel")
        .Method("GetTarget", &UI3DModel::GetTarget)
        .Method("SetIsGrey", &UI3DModel::SetIsGrey)
        .Method("SetIsSupportClip", &UI3DModel::SetIsSupportClip)
        .Method("SetUI3DOverrideOrder", &UI3DModel::SetUI3DOverrideOrder)
        .Method("OnAddGameobject", &UI3DModel::OnAddGameobject)
        .Method("OnRemoveGameObject", &UI3DModel::OnRemoveGameObject);
    registry.Class<UI3DShadow, Behaviour>("UI3DShadow").Method("SetTarget", &UI3DShadow::SetTarget);
    registry.Class<UIOverrideOrder, Behaviour>("UIOverrideOrder")
        .Method("GetTarget", &UIOverrideOrder::GetTarget)
        .Method("ResetRootCanvas", &UIOverrideOrder::ResetRootCanvas);
}

}  // namespace

void BindClientWidgets(ScriptRegistry& registry) {
    BindWidgetControls(registry);
    BindShaderKeywords(registry);
    BindScroller(registry);
    BindListFeeders(registry);
    BindLoopView(registry);
    BindNodeLists(registry);
    BindEmojiText(registry);
    BindImageFont(registry);
    BindOverrideOrders(registry);
}

}  // namespace Lightfoot
