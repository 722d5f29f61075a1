/*
 * Declares to the script registry the lists, texts, effects and 3D helpers that stand on the
 * engine's interface, each under a string name that scripts use. BindClientWidgets is the way in:
 * it hands one registry to BindWidgetControls and then to one function for each family of widgets,
 * and that registry is what they share. Within a chain, Describe gives its text to the entry made
 * just before it, so a class's own text comes ahead of its first member. A base class declared
 * here is registered before the class derived from it, in the same function. Renaming a C++ member
 * leaves its script name alone, while changing a string breaks the scripts that use it.
 */
#include "client/widgets/bindings.h"

#include "client/widgets/effects/ui_effect.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "client/widgets/images/image_font.h"
#include "client/widgets/list_view_cells.h"
#include "client/widgets/loop_scroll_view.h"
#include "client/widgets/models/ui_3d_model.h"
#include "client/widgets/node_prefab_list.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "client/widgets/order/ui_override_order.h"
#include "client/widgets/page_view_simple_delegate.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "script/engine/scroller_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

using Completion = std::function<void()>;

/// A method with which scripts hand on the drags that their own triggers have caught.
template <class Component>
auto Forwarding(void (Component::*handler)(PointerEventData&)) {
    // The handler wants a reference it may write to, so the event is taken by value and the
    // handler gets this call's own parameter. The member pointer is captured by value, because the
    // lambda outlives the call to Forwarding.
    return [handler](Component& component, PointerEventData pointer) { (component.*handler)(pointer); };
}

// Registers the scroller, then its cell class, then the cell that scripts fill, which names the
// cell class as its base and so comes after it.
void BindScroller(ScriptRegistry& registry) {
    // The class and its text are made first and the chain is then passed on, so that
    // BindScrollerMembers adds the members to this entry. Describing the class after that call
    // would put the text on the last member instead.
    BindScrollerMembers(registry.Class<RecyclingScroller, Behaviour>("RecyclingScroller")
                            .Describe("Shows a long or endless list in the scroll rect of its object, with views only "
                                      "for the cells in sight; views that leave wait, hidden, for reuse."));
    // Both indices are read-only because the scroller assigns them. Scripts should look up their
    // data by dataIndex: in a looping list over 5 items, cell 7 lies in the second copy of the
    // data and shows item 2, so cellIndex would run past the end.
    registry.Class<RecyclingScrollerCellView, Behaviour>("RecyclingScrollerCellView")
        .Describe("A cell of a recycling scroller; views of one template are reused for each other.")
        .ReadOnlyField("cellIndex", &RecyclingScrollerCellView::cellIndex)
        .Describe("the cell's place in the scroller's list, which in a looping list runs over every copy of the data.")
        .ReadOnlyField("dataIndex", &RecyclingScrollerCellView::dataIndex)
        .Describe("the index of the data that it shows.");
    registry.Class<ListViewCell, RecyclingScrollerCellView>("ListViewCell")
        .Describe("The cell of a recycling scroller that a script fills.");
}

// Registers three ways to feed or page a list. The first and the last share the field names
// NumberOfCellsDel and CellRefreshDel but differ in how they call them, so a script function
// written for one does not fit the other.
void BindListFeeders(ScriptRegistry& registry) {
    using Feeder = ListViewSimpleDelegate;
    // The functions are plain fields, so assigning one stores it and does not by itself refill the
    // list. Without NumberOfCellsDel the count is 0 and the list stays empty, so scripts set the
    // fields before they have the scroller load. CellRefreshDel is called with the cell first,
    // then the data index, then the cell index.
    registry.Class<Feeder, Behaviour>("ListViewSimpleDelegate")
        .Describe(
            "Feeds the recycling scroller of its object from one cell template and script functions; a function that "
            "fails is logged, the size then falls back to the template's and a cell stays as it was.")
        .Method("GetNumberOfCells",
                [](Feeder& feeder, RecyclingScroller& scroller) { return feeder.GetNumberOfCells(scroller); })
        .Describe("the number of cells that NumberOfCellsDel gives, or 0 without it.")
        .Method("GetCellViewSize", [](Feeder& feeder, RecyclingScroller& scroller,
                                      int dataIndex) { return feeder.GetCellViewSize(scroller, dataIndex); })
        .Describe("the size along the list of a data index's cell, from CellSizeDel or else the template's.")
        .Method("CreateCell", &Feeder::CreateCell)
        .Describe("a new instance of the cell template.")
        .Field("CellPrefab", &Feeder::cellPrefab)
        .Describe("the cell template.")
        .Field("NumberOfCellsDel", &Feeder::NumberOfCellsDel)
        .Describe("the function that gives the number of cells.")
        .Field("CellSizeDel", &Feeder::CellSizeDel)
        .Describe("the function that gives a data index's cell size along the list, or nil for the template's.")
        .Field("CellRefreshDel", &Feeder::CellRefreshDel)
        .Describe("the function called with a cell, its data index and its cell index to fill it.");
    using Pager = ListViewPageScroll;
    // Pages count from 0, so with SetPageCount(3) the pages are 0, 1 and 2, and 3 is already
    // outside. OnBeginDrag and OnEndDrag belong together: a script whose own trigger swallows the
    // drag has to pass on both, since it is the end that makes the list settle. The spelling
    // JumpToPageImmidate is the name that scripts call, so it has to stay as it is.
    registry.Class<Pager, Behaviour>("ListViewPageScroll")
        .Describe(
            "Turns the recycling scroller of its object into pages of a fixed number of cells: a drag settles on a "
            "page, turning at most one, and a row of toggles shows and chooses the page.")
        .Method("JumpToPage", &Pager::JumpToPage)
        .Describe("tweens to a page and then shows it on its toggle; a page outside the count is none.")
        .Method("GetNowPage", &Pager::GetNowPage)
        .Describe("the page shown, from 0.")
        .Method("SetPageCount", &Pager::SetPageCount)
        .Describe("sets the number of pages.")
        .Method("JumpToPageImmidate", &Pager::JumpToPageImmidate)
        .Describe("shows a page at once, without a tween.")
        .Method("OnBeginDrag", Forwarding(&Pager::OnBeginDrag))
        .Describe("hands on the start of a drag that a script's own trigger caught.")
        .Method("OnEndDrag", Forwarding(&Pager::OnEndDrag))
        .Describe("hands on the end of a drag that a script's own trigger caught; the list settles on a page.")
        .Event("JumpToPageEvent", &Pager::JumpToPageEvent)
        .Describe("raised when a jump has arrived.");
    using Pages = PageViewSimpleDelegate;
    // Unlike ListViewSimpleDelegate, this one gives its refresh function the index first and the
    // cell second, and does not reuse cells. Whatever a script keeps about a cell is therefore
    // stale once that cell has left the view, and a page that comes back is filled anew.
    registry.Class<Pages, Behaviour>("PageViewSimpleDelegate")
        .Describe(
            "Feeds the list view of its object from script functions: each cell is a new instance of one template, "
            "destroyed when it leaves the view.")
        .Field("NumberOfCellsDel", &Pages::NumberOfCellsDel)
        .Describe("the function that gives the number of cells; not guarded, so one that fails raises into the list.")
        .Field("CellRefreshDel", &Pages::CellRefreshDel)
        .Describe("the function called with an index and a new cell to fill it.");
}

// Registers the endless list, which hands scripts indices without bounds and leaves it to them to
// map these onto their data.
void BindLoopView(ScriptRegistry& registry) {
    using Loop = LoopScrollView;
    // The order of use is AddFlushListener first and FlushAllChild after it, because a new ring
    // stays unfilled until then. Indices go below zero, so a script with 10 rows has to wrap them
    // itself: index -1 stands for row 9 and index 10 for row 0. The Completion() given with Move
    // is the default for its last argument, an empty function, so scripts may leave the callback
    // out. childCount and goLinkedList have getters alone, which makes them read-only.
    registry.Class<Loop, Behaviour>("LoopScrollView")
        .Describe(
            "Makes the scroll rect of its object scroll for ever through a ring of instances of one template; scripts "
            "see an endless run of indices, negative ones too, and fill each cell as it moves.")
        .Method("GetSingleChildNormalizePos", &Loop::GetSingleChildNormalizePos)
        .Describe("the normalised distance of one cell.")
        .Method("AddFlushListener", &Loop::AddFlushListener)
        .Describe("sets the function that fills a cell for its index, which has no bounds.")
        .Method("FlushAllChild", &Loop::FlushAllChild)
        .Describe("fills every cell of the ring; a new ring is not filled until this is called.")
        .Method("Move", &Loop::Move, Completion())
        .Describe(
            "tweens by a number of cells over a duration in seconds and then calls the function; nothing without a "
            "scroll rect.")
        .Method("OnBeginDrag", Forwarding(&Loop::OnBeginDrag))
        .Describe("hands on the start of a drag that a script's own trigger caught.")
        .Method("OnEndDrag", Forwarding(&Loop::OnEndDrag))
        .Describe("hands on the end of a drag that a script's own trigger caught.")
        .Method("Snap", &Loop::Snap)
        .Describe("settles on the nearest whole cell.")
        .Property("childCount", &Loop::GetChildCount)
        .Describe("the number of cells in the ring.")
        .Property("goLinkedList", &Loop::GetCellsInOrder)
        .Describe("the cells of the ring, in the order in which they are shown.");
}

// Registers the enable and disable hooks, the template element and the list of templates.
// BaseCellNodeList has to come before NodePrefabList, which names it as its base.
void BindNodeLists(ScriptRegistry& registry) {
    using Nodes = NodePrefabList;
    using Callback = std::function<void()>;
    // The trailing 0 is the default for the key, so scripts can pass just the two functions. There
    // is one pair of functions for each object: registering again replaces the pair, and
    // unregistering drops both at once.
    registry.Class<BaseCellNodeList, Behaviour>("BaseCellNodeList")
        .Describe("Tells scripts when its object is enabled and disabled.")
        .Method("RegisterEnableCallback", &BaseCellNodeList::RegisterEnableCallback, 0)
        .Describe("sets the functions called when the object is enabled and when it is disabled; the key is not used.")
        .Method("UnRegisterEnableCallback", &BaseCellNodeList::UnRegisterEnableCallback)
        .Describe("forgets both functions.");
    // A plain value without a base class, so it is not a component and cannot be searched for on
    // an object.
    registry.Class<Nodes::NodePrefabElement>("NodePrefabList.NodePrefabElement")
        .Describe("One node template of a list.")
        .Field("prefab", &Nodes::NodePrefabElement::prefab)
        .Describe("the template.");
    // Declares RegisterEnableCallback again under the name that the base class uses, here with the
    // two functions and no key. ResetNode is static in C++, and its lambda ignores the list it is
    // called on, so any list can reset any node. Nodes are paired by place: with 3 children in the
    // template and 5 in the node, the first 3 are restored and the last 2 keep what they have.
    // Templates must therefore keep the order of their children. OnGameStop is static too, and
    // what it forgets is shared by all lists.
    registry.Class<Nodes, BaseCellNodeList>("NodePrefabList")
        .Describe(
            "Node templates for the lists that scripts build from reused nodes, and the way to give a reused node back "
            "its template's activity, placement and text.")
        .Method("RegisterEnableCallback",
                [](Nodes& nodes, Callback enable, Callback disable) {
                    // Both functions arrive by value and are moved on, so the list takes them over
                    // without another copy of what they capture.
                    nodes.RegisterEnableCallback(std::move(enable), std::move(disable));
                })
        .Describe("sets the functions called when the object is enabled and when it is disabled.")
        .Method("ResetNode", [](Nodes&, const Handle<GameObject>& node,
                                const Handle<GameObject>& prefab) { Nodes::ResetNode(node, prefab); })
        .Describe(
            "restores a node and its descendants from a template's, paired by their place in the trees; where the node "
            "has more, the rest is left alone.")
        .Static("OnGameStop", &Nodes::OnGameStop)
        .Describe("forgets what was read of the templates.")
        .Field("nodeList", &Nodes::nodeList)
        .Describe("the node templates.");
}

// Registers the emoji text, whose table of emoji is shared by all texts while its listeners and
// paddings belong to each one.
void BindEmojiText(ScriptRegistry& registry) {
    using Self = EmojiText;
    // AddClickListener keeps one listener for each button number, so a second call for button 1
    // replaces the first and does not add to it. Clear drops the listeners with the text, which
    // means that a script reusing a text has to add them again afterwards. The table goes in
    // through a static method, so one call serves every text; its rows need distinct keys.
    // preferredHeight has no setter, since it follows from the text and the rectangle's width.
    registry.Class<EmojiText, Text>("EmojiText")
        .Describe(
            "A text in emoji markup on the engine's interface; it fits its rectangle to what it shows, and lets "
            "pointers through everywhere but on its buttons.")
        .Static("BuildEmojiLookUp", [](const std::vector<EmojiInfo>& rows) { EmojiTextUtil::BuildEmojiLookUp(rows); })
        .Describe("replaces the table of emoji from its rows, which a restart keeps; a duplicate key raises an error.")
        .Method("Clear", &Self::Clear)
        .Describe("forgets the text, its buttons and their listeners.")
        .Method("AddClickListener", &Self::AddClickListener)
        .Describe("replaces the listener of a button number; it gets the position where the press began.")
        .Method("RemoveClickListener", &Self::RemoveClickListener)
        .Describe("removes the listener of a button number.")
        .Method("HasEmoji", &Self::HasEmoji)
        .Describe("whether the text shows any emoji.")
        .Method("ForceSetAllDirty", &Self::ForceSetAllDirty)
        .Describe("has the text and its layout built again before the next frame.")
        .Property("preferredHeight", &Self::GetPreferredHeight)
        .Describe("the height that the text needs at its rectangle's width, in canvas units.")
        .Property("IconScale", &Self::GetIconScale, &Self::SetIconScale)
        .Describe("the scale of emoji against the font size.")
        .Property("Padding", &Self::GetPadding, &Self::SetPadding)
        .Describe("what the rectangle adds to the text's size, in canvas units: x to the width, y to the height.")
        .Property("EmojiPaddingY", &Self::GetEmojiPaddingY, &Self::SetEmojiPaddingY)
        .Describe("how far emoji are moved up or down within their line, in canvas units.")
        .Property("BigEmojiPaddingY", &Self::GetBigEmojiPaddingY, &Self::SetBigEmojiPaddingY)
        .Describe("how far long emoji drop within their strip, in canvas units.")
        .Property("workingRowWidth", &Self::GetWorkingRowWidth, &Self::SetWorkingRowWidth)
        .Describe(
            "the width at which long emoji are kept from wrapping, in canvas units; it shows from the next parse on.");
}

// Registers the text drawn from sprites, whose single property does all its work.
void BindImageFont(ScriptRegistry& registry) {
    // Setting Text starts the loading of its sprites, so the new string need not be visible when
    // the assignment returns. One sprite that does not load keeps the whole image hidden. The
    // limit of 32 counts characters, one sprite to each.
    registry.Class<ImageFont, Behaviour>("ImageFont")
        .Describe(
            "Draws a short string with one sprite of an atlas for each character, in a row with a fixed gap, on the "
            "image of its object; the image stays hidden until every sprite has loaded.")
        .Property("Text", &ImageFont::GetText, &ImageFont::SetText)
        .Describe("the string shown, of at most 32 characters.");
}

// Registers the manager that hands out sorting orders and the components that depend on it or are
// drawn beside its parts.
void BindOverrideOrders(ScriptRegistry& registry) {
    using Mgr = OverrideOrderGroupMgr;
    // ScriptBorrow gets the address of the manager that Instance() returns by reference, so
    // scripts work on that same object and do not get one of their own. The interval includes the
    // canvas itself: with 10 and a canvas at order 100, the parts share 101 to 109, and with 1
    // nothing is left for them. Canvases that lie closer together than the interval would have
    // overlapping bands. After OnGameStop the groups are gone.
    registry.Class<Mgr>("OverrideOrderGroupMgr")
        .Describe(
            "Gathers the parts of the engine's interfaces that take sorting orders, 3D models, effects and "
            "sub-canvases, by the canvas of the nearest canvas scaler above them, and once a frame hands out the "
            "orders above each changed canvas's.")
        .StaticProperty("Instance", [] { return ScriptBorrow(&Mgr::Instance()); })
        .Describe("the one manager.")
        .Method("OnGameStop", &Mgr::OnGameStop)
        .Describe("stops ordering and forgets every group.")
        .Method("SetGroupCanvasOrderInterval", &Mgr::SetGroupCanvasOrderInterval)
        .Describe("sets how many orders a group has, its canvas's own included; values below 1 are ignored.")
        .Method("SetIsUseNodeTreeOptimize", &Mgr::SetIsUseNodeTreeOptimize)
        .Describe("kept for scripts: both ways of listing a group give the same orders.")
        .Method("Update", &Mgr::Update)
        .Describe("orders the groups whose canvas has changed.");
    // Derives from Graphic, unlike its neighbours here, so the interface treats the effect's root
    // as one of its own graphics although it draws nothing itself.
    registry.Class<UIEffect, Graphic>("UIEffect")
        .Describe(
            "An invisible graphic at the root of a particle or mesh effect in an interface, which sorts, fades and "
            "clips the effect's renderers as the interface does.")
        .Method("GetTarget", &UIEffect::GetTarget)
        .Describe("its own object.")
        .Method("SetIsSupportMask", &UIEffect::SetIsSupportMask)
        .Describe("whether the effect is also clipped by a stencil mask above it.");
    // Turning grey off does not bring back the material that a graphic had before. It gets the
    // default of its kind, so a script that had set a special material has to set it again.
    registry.Class<UIGrey, Behaviour>("UIGrey")
        .Describe("Greys the interface graphics below it, and leaves effects and their graphics as they are.")
        .Method("GetIsGrey", &UIGrey::GetIsGrey)
        .Describe("whether the graphics are grey.")
        .Method("SetIsGrey", &UIGrey::SetIsGrey)
        .Describe(
            "greys the graphics with the material given, or with false gives them back the default material of their "
            "kind.");
    // OnAddGameobject and OnRemoveGameObject are a pair that scripts call when they attach or
    // detach something below the model; without the second call the object would leave with the
    // interface's layers and render queues. The two names differ in the case of one letter, and
    // scripts depend on both spellings. An override of 50 orders the renderers from 50 upward,
    // while 0 or less leaves them to the group, and either shows at the group's next refresh.
    registry.Class<UI3DModel, Behaviour>("UI3DModel")
        .Describe(
            "The root of a 3D object shown in an interface of the engine: it moves the renderers below onto the "
            "interface's 3D layers, orders them in its canvas's group and clips them by the rectangle mask above.")
        .Method("GetTarget", &UI3DModel::GetTarget)
        .Describe("its own object.")
        .Method("SetIsGrey", &UI3DModel::SetIsGrey)
        .Describe("greys the model, or with false no longer.")
        .Method("SetIsSupportClip", &UI3DModel::SetIsSupportClip)
        .Describe("whether the model is clipped by the rectangle mask above it.")
        .Method("SetUI3DOverrideOrder", &UI3DModel::SetUI3DOverrideOrder)
        .Describe("orders the renderers from this value upward when it is above 0, from the group's next refresh.")
        .Method("OnAddGameobject", &UI3DModel::OnAddGameobject)
        .Describe("adopts an object attached below the model.")
        .Method("OnRemoveGameObject", &UI3DModel::OnRemoveGameObject)
        .Describe("gives back an object that leaves the model its layers and render queues.");
    // The light is found among the objects below this one, while the model is named separately
    // through SetTarget, so the model need not be a child of the shadow.
    registry.Class<UI3DShadow, Behaviour>("UI3DShadow")
        .Describe("A projector shadow for a model in an interface, lit by the first light below it.")
        .Method("SetTarget", &UI3DShadow::SetTarget)
        .Describe("sets the transform that the shadow follows.");
    // The group is that of the nearest canvas scaler above, so after moving the object under
    // another canvas a script calls ResetRootCanvas; until then its order comes from the old
    // group's band.
    registry.Class<UIOverrideOrder, Behaviour>("UIOverrideOrder")
        .Describe(
            "A sub-canvas that takes its sorting order in the band of its interface's group; with clipping it hands "
            "the rectangle of the mask above it on to the graphics below.")
        .Method("GetTarget", &UIOverrideOrder::GetTarget)
        .Describe("its own object.")
        .Method("ResetRootCanvas", &UIOverrideOrder::ResetRootCanvas)
        .Describe("leaves its group for the one of the nearest canvas scaler above it now.");
}

}  // namespace

// Call this once for a registry: it also runs BindWidgetControls, so a separate call to that
// function would declare the same names a second time. No call in this list supplies a base class
// that another one derives from.
void BindClientWidgets(ScriptRegistry& registry) {
    BindWidgetControls(registry);
    BindScroller(registry);
    BindListFeeders(registry);
    BindLoopView(registry);
    BindNodeLists(registry);
    BindEmojiText(registry);
    BindImageFont(registry);
    BindOverrideOrders(registry);
}

}  // namespace Lightfoot
