/*
 * Adds a row to RGUIComTable for each scrolling component, pairing its class and the struct of its
 * record with a ComType; most rows also carry a key, and one a tag.
 */
#include "client/rgui/controls/scrolling/com_types.h"

#include "client/rgui/controls/scrolling/rgui_accordion.h"
#include "client/rgui/controls/scrolling/rgui_list_view_page_scroll.h"
#include "client/rgui/controls/scrolling/rgui_list_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_loop_scroll_view.h"
#include "client/rgui/controls/scrolling/rgui_page_view.h"
#include "client/rgui/controls/scrolling/rgui_page_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterRGUIScrollingComs() {
    using Table = RGUIComTable;
    Table::Add<RGUIScrollRect, RGUIScrollRectItem>(ComType::ScrollRect).Key("Vellum.ScrollRect");
    Table::Add<RGUIRecyclingScroller, RecyclingScrollerItem>(ComType::RecyclingScroller)
        .Tag("RGUIRecyclingScrollerDataPool")
        .Key("RecyclingScroller");
    Table::Add<RGUIListViewSimpleDelegate, ListViewSimpleDelegateItem>(ComType::ListViewSimpleDelegate)
        .Key("ListViewSimpleDelegate");
    // A cell has no record values of its own, so NoFields takes the place of the struct.
    Table::Add<RGUIListViewCell, NoFields>(ComType::ListViewCell);
    Table::Add<RGUIListViewPageScroll, ListViewPageScrollItem>(ComType::ListViewPageScroll).Key("ListViewPageScroll");
    Table::Add<RGUIPageView, RGUIPageViewItem>(ComType::PageView).Key("Korbelt.PageView");
    Table::Add<RGUIPageViewSimpleDelegate, PageViewSimpleDelegateItem>(ComType::PageViewSimpleDelegate)
        .Key("PageViewSimpleDelegate");
    Table::Add<RGUILoopScrollView, LoopScrollViewItem>(ComType::LoopScrollView).Key("LoopScrollView");
    Table::Add<RGUIAccordion, AccordionItem>(ComType::Accordion);
    // The struct must be the one that the component's ReadInPool asks GetItem for, here
    // AccordionElementItem, whose fields include the toggle's. Besides its own key, this row has
    // the plain toggle's to fall back on.
    Table::Add<RGUIAccordionElement, AccordionElementItem>(ComType::AccordionElement)
        .Key("Korbelt.AccordionElement")
        .FallbackKey("Vellum.Toggle");
}

}  // namespace Lightfoot
