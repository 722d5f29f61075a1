#include "client/rgui/core/components/rgui_transforms.h"

#include "client/rgui/core/nodes/rgui_node_tree.h"

namespace Lightfoot {
namespace {

// The poses that a component without a record resets to. Kept in memory rather than built on the stack at each reset:
// the setters read such a fresh item back in wider loads than it was written with, and each read stalled until the
// writes had landed.
const TransformItem kDefaultTransformItem{};
const RectTransformItem kDefaultRectTransformItem{};

}  // namespace

void Fields(RGUIArchive& archive, TransformItem& item) {
    archive.Indexed("localPosition", item.localPosition);
    archive.Indexed("localRotation", item.localRotation);
    archive.Indexed("localScale", item.localScale);
}

void Fields(RGUIArchive& archive, RectTransformItem& item) {
    archive.Value("anchoredPosition", item.anchoredPosition);
    archive.Value("anchoredPositionZ", item.anchoredPositionZ);
    archive.Indexed("localRotation", item.localRotation);
    archive.Indexed("localScale", item.localScale);
    archive.Indexed("anchorMin", item.anchorMin);
    archive.Indexed("anchorMax", item.anchorMax);
    archive.Indexed("sizeDelta", item.sizeDelta);
    archive.Indexed("pivot", item.pivot);
}

void RGUITransform::NoneReadInPool() {
    if (!RGUINodeTree::donotResetVellumComponent) {
        Apply(kDefaultTransformItem);
    }
}

void RGUITransform::ReadInPool(int index) {
    Apply(GetItem<TransformItem>(index));
}

void RGUITransform::Apply(const TransformItem& item) {
    node->transform->SetLocalPose(item.localPosition, item.localRotation, item.localScale);
}

void RGUIRectTransform::NoneReadInPool() {
    if (!RGUINodeTree::donotResetVellumComponent) {
        Apply(kDefaultRectTransformItem);
    }
}

void RGUIRectTransform::ReadInPool(int index) {
    Apply(GetItem<RectTransformItem>(index));
}

void RGUIRectTransform::Apply(const RectTransformItem& item) {
    // A damaged block may name it behind the types that the object was made of.
    if (!node->rectTransform) {
        return;
    }
    RectTransform& rect = *node->rectTransform;
    rect.SetLocalRotation(item.localRotation);
    rect.SetLocalScale(item.localScale);
    rect.SetPlacement(item.anchorMin, item.anchorMax, ToVector3(item.anchoredPosition, item.anchoredPositionZ),
                      item.sizeDelta, item.pivot);
}

}  // namespace Lightfoot
