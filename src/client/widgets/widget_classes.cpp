/*
 * Hands the widget classes to the class registry in one function, grouped roughly by the headers
 * they come from. The function takes and returns nothing, and its calls pass nothing to each
 * other; the registry holds the result. A class named here must be declared by an included header,
 * so a new entry may need its include too.
 */
#include "client/widgets/widget_classes.h"

#include "client/widgets/controls/click_feedback.h"
#include "client/widgets/controls/data_holders.h"
#include "client/widgets/controls/drag_events.h"
#include "client/widgets/controls/dropdown_ex.h"
#include "client/widgets/controls/followers.h"
#include "client/widgets/controls/press_widgets.h"
#include "client/widgets/controls/screen_adapters.h"
#include "client/widgets/controls/shrink_button.h"
#include "client/widgets/controls/tween_components.h"
#include "client/widgets/controls/ui_joystick.h"
#include "client/widgets/effects/erase_handler.h"
#include "client/widgets/effects/guide_mask.h"
#include "client/widgets/layout/circle_layout_group.h"
#include "client/widgets/list_view_cells.h"
#include "client/widgets/list_view_page_scroll.h"
#include "client/widgets/loop_scroll_view.h"
#include "client/widgets/node_prefab_list.h"
#include "client/widgets/page_view_simple_delegate.h"

namespace Lightfoot {

void RegisterWidgetClasses() {
    ClassRegistry::Register<RecyclingScroller, ListViewCell, ListViewSimpleDelegate, ListViewPageScroll>();
    ClassRegistry::Register<ListViewPageScroll2, PageViewSimpleDelegate, LoopScrollView, BaseCellNodeList,
                            NodePrefabList>();
    // These names must match the declarations in the headers, SafeAreaAdpater included, so a class
    // can only be renamed in both places together.
    ClassRegistry::Register<UIJoystick, SafeAreaAdpater, ResolutionAdapter, ResolutionImageAdapter,
                            UIReAdjustLocalPosToInt>();
    ClassRegistry::Register<UIMouseClick, ButtonClickScale, ButtonClickSound, UITweener, FloatTween, RotateFloatTween,
                            DelaySetDisactive>();
    ClassRegistry::Register<UIFollowTarget, UIAttachName, UIFollowDistance, UIFollowDistanceAnimationCurve,
                            PressActivator, ToggleClickHandler, DropdownEx>();
    ClassRegistry::Register<UIBundleDependChecker, UIPrefabPanel>();
    ClassRegistry::Register<UIDrag, PassDragEvent, PenetratEvent, ShrinkButton, CircleLayoutGroup, EraseHandler,
                            GuideMask>();
}

}  // namespace Lightfoot
