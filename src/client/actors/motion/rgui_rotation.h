#pragma once

#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

// A namespace of their own, because the records of the scene's own rotating objects have the same names.
namespace RGUIRotationRecords {

struct RotateThisItem {
    // Degrees per second.
    float rotationSpeedX = 90.0f;
    float rotationSpeedY = 0.0f;
    float rotationSpeedZ = 0.0f;
    float rotateSpeedRadio = 1.0f;
};

struct SelfRotateItem {
    // Degrees per second.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

void Fields(RGUIArchive& archive, RotateThisItem& item);
void Fields(RGUIArchive& archive, SelfRotateItem& item);

}  // namespace RGUIRotationRecords

/// Spins its node about its own axes at the speeds that it takes when it awakes.
class RGUIRotateThis final : public RGUICom {
public:
    using RotateThisItem = RGUIRotationRecords::RotateThisItem;

    void ReadInPool(int index) override { settings = GetItem<RotateThisItem>(index); }
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

    RotateThisItem settings;
    Vector3 rotationVec;
};

/// Spins its node about its own axes.
class RGUISelfRotate final : public RGUICom {
public:
    void GetInspectorInfo(float& x, float& y, float& z) const {
        x = speeds.x;
        y = speeds.y;
        z = speeds.z;
    }

    using SelfRotateItem = RGUIRotationRecords::SelfRotateItem;

    void ReadInPool(int index) override { speeds = GetItem<SelfRotateItem>(index); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

    SelfRotateItem speeds;
};

}  // namespace Lightfoot
