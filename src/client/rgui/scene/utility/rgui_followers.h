#pragma once

#include <optional>

#include "client/korbelt/ui/follow.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

struct UIAttachNameItem {
    int16_t targetLinkId = -1;
    int16_t parentLinkId = -1;
};

/// The fourth number of each vector is unused.
struct AttachTransformItem {
    int16_t targetLinkId = -1;
    Vector4 offset;
    Vector4 rotation;
};

void Fields(RGUIArchive& archive, UIAttachNameItem& item);
void Fields(RGUIArchive& archive, AttachTransformItem& item);

/// Keeps its node's text at a target, with the scale of another object, and shows it only while the target is active.
/// It moves late in the frame, after what it follows.
class RGUIUIAttachName final : public RGUICom {
public:
    void GetInspectorInfo(Handle<Transform>& target, Handle<Transform>& parent) const {
        target = this->target;
        parent = this->parent;
    }

    void ReadInPool(int index) override { links = GetItem<UIAttachNameItem>(index); }
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override { UpdateTransform(); }

    Handle<Transform> target;

    /// Whose local scale is copied.
    Handle<Transform> parent;

private:
    void UpdateTransform();

    UIAttachNameItem links;
    RGUICom* textComponent = nullptr;
    Korbelt::NameLabelFollow follow;
};

/// Keeps its node at an offset and a rotation from a target. It moves late in the frame, after what it follows.
class RGUIAttachTransform final : public RGUICom {
public:
    void GetInspectorInfo(Handle<Transform>& target, Vector3& offset, Vector3& rotation) const {
        target = this->target;
        offset = this->offset;
        rotation = this->rotation;
    }

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override;

    Handle<Transform> target;

    // Both in the target's space, without its scale. The rotation is in degrees.
    Vector3 offset;
    Vector3 rotation;

private:
    int targetLinkId = -1;
};

}  // namespace Lightfoot
