/*
 * Describes the stored poses of the two transform components and the wrappers that apply them.
 * ReadInPool applies the record at the given index, while NoneReadInPool applies a default record,
 * unless RGUINodeTree::donotResetVellumComponent is set. The initial values of the fields are thus
 * the pose that a reset gives.
 */
#pragma once

#include "client/rgui/core/components/rgui_wrapper.h"
#include "engine/scene/rect_transform.h"

namespace Lightfoot {

struct TransformItem {
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::kIdentity;
    Vector3 localScale = Vector3::kOne;
};

struct RectTransformItem {
    Vector2 anchoredPosition;
    float anchoredPositionZ = 0.0f;
    Quaternion localRotation = Quaternion::kIdentity;
    Vector3 localScale = Vector3::kOne;
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The default anchors coincide, so this is the size itself, whatever the size of the parent.
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
};

void Fields(RGUIArchive& archive, TransformItem& item);
void Fields(RGUIArchive& archive, RectTransformItem& item);

/// Gives the node's transform the template's pose.
class RGUITransform : public RGUIWrapper<Transform> {
public:
    void NoneReadInPool() override;
    void ReadInPool(int index) override;

private:
    void Apply(const TransformItem& item);
};

/// Gives the node's rect transform the template's pose, anchors and size.
class RGUIRectTransform : public RGUIWrapper<RectTransform> {
public:
    void NoneReadInPool() override;
    void ReadInPool(int index) override;

private:
    // Does nothing on a node that has no rect transform.
    void Apply(const RectTransformItem& item);
};

}  // namespace Lightfoot
