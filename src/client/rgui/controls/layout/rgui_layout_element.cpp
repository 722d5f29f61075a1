/*
 * Reads the stored size overrides and fit modes, and applies them. A changed override only asks
 * for a layout pass, while the fitter resizes its node directly when it is called.
 */
#include "client/rgui/controls/layout/rgui_layout_element.h"

#include "client/rgui/core/nodes/rgui_node_tree.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, LayoutElementItem& item) {
    archive.Value("ignoreLayout", item.ignoreLayout);
    archive.Value("minWidth", item.minSize.x);
    archive.Value("minHeight", item.minSize.y);
    archive.Value("preferredWidth", item.preferredSize.x);
    archive.Value("preferredHeight", item.preferredSize.y);
    archive.Value("flexibleWidth", item.flexibleSize.x);
    archive.Value("flexibleHeight", item.flexibleSize.y);
}

void Fields(RGUIArchive& archive, ContentSizeFitterItem& item) {
    archive.Value("horizontalFit", item.horizontalFit);
    archive.Value("verticalFit", item.verticalFit);
}

// Stores the new value first and then compares the old one with it, so setting an equal size costs
// no layout pass. Going from (50, 20) to (80, 20) asks for one pass, and setting (80, 20) again
// asks for none.
void RGUILayoutElement::Change(Vector2& size, Vector2 value) {
    if (!std::exchange(size, value).Equals(value)) {
        RGUINodeTree::OnLayoutChange(node);
    }
}

void RGUIContentSizeFitter::HandleSelfFitting() {
    // Width is applied before the height is asked for, so a height that depends on the width sees
    // the new one.
    for (const auto& [axis, mode] : {std::pair(0, horizontalFit), std::pair(1, verticalFit)}) {
        if (mode != FitMode::Unconstrained && node->rectTransform) {
            FitAlongAxis(*node->rectTransform, axis, mode, node->comBlock->GetBlockLayoutElementSize(axis));
        }
    }
}

void RGUIContentSizeFitter::SetDirty() {
    RGUINodeTree::OnLayoutChange(node);
}

void RGUIContentSizeFitter::ReadInPool(int index) {
    const auto& item = GetItem<ContentSizeFitterItem>(index);
    horizontalFit = item.horizontalFit;
    verticalFit = item.verticalFit;
}

}  // namespace Lightfoot
