/*
 * Turns grey on and off for a node and the nodes below it, as a flag on each node and a material
 * on its graphic. SetIsGrey walks the tree, while TryResume clears one node and only between the
 * two resume calls, which share one static flag.
 */
#include "client/rgui/graphics/graphic/rgui_grey.h"

#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {
namespace {

bool isResuming = false;

void InternalSetNodeGrey(RGUINode& node, bool isGrey, const Handle<Material>& greyMaterial) {
    node.SetFlag(RGUINodeFlag::Gray, isGrey);
    auto* graphic = ComAs<RGUIGraphic>(node.comBlock->TryGetGraphicCom());
    if (graphic && isGrey) {
        graphic->SetMaterial(greyMaterial);
    } else if (graphic) {
        graphic->RevertMaterial();
    }
}

void SetSubtreeGrey(RGUINode& node, bool isGrey, const Handle<Material>& greyMaterial) {
    InternalSetNodeGrey(node, isGrey, greyMaterial);
    for (RGUINode* child = node.firstChild; child; child = child->nextBrother) {
        // An invalid child is passed over together with all that lies beneath it.
        if (!child->IsInValid()) {
            SetSubtreeGrey(*child, isGrey, greyMaterial);
        }
    }
}

}  // namespace

void RGUIGrey::OnStartResumeInGoPool() {
    isResuming = true;
}

void RGUIGrey::OnStopResumeInGoPool() {
    isResuming = false;
}

void RGUIGrey::TryResume(RGUINode* node) {
    if (node && isResuming && node->HasFlag(RGUINodeFlag::Gray)) {
        InternalSetNodeGrey(*node, false, nullptr);
    }
}

void RGUIGrey::SetIsGrey(bool value, const Handle<Material>& greyMaterial) {
    // A repeated value walks nothing, so another material takes effect only once the grey has been
    // taken off.
    if (value == isGrey || (value && !greyMaterial)) {
        return;
    }
    isGrey = value;
    SetSubtreeGrey(*node, isGrey, greyMaterial);
}

}  // namespace Lightfoot
