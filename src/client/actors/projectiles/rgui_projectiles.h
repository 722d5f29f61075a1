#pragma once

#include "client/actors/projectiles/projectile_flight.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// Stored in an order of its own, which differs from that of the component's fields.
struct ProjectileSingleItem {
    float speed = 5.0f;
    float acceleration = 10.0f;
    float moveXMultiplier = 0.0f;
    float moveYMultiplier = 0.0f;
    bool hitEffectWithRotation = true;
    AnimationCurve moveXCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    AnimationCurve moveYCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    int32_t bundleNameID = -1;
    int32_t assetNameID = -1;
};

/// Of RGUILookTarget and RGUILookAtConstraint.
struct LookTargetItem {
    uint16_t targetID = 0;
};

struct BillboardItem;

void Fields(RGUIArchive& archive, ProjectileSingleItem& item);
void Fields(RGUIArchive& archive, LookTargetItem& item);

/// A skill's projectile in a node tree. Data files hold only its kinds.
class RGUIProjectile : public RGUICom {
public:
    using Callback = ProjectilePlay::Callback;

    /// `hited` is called once, at the first arrival, and `complete` once, when the play ends.
    virtual void Play(const Vector3& sourceScale, const Handle<Transform>& target, int layer, Callback hited,
                      Callback complete) = 0;
};

/// A projectile that is its own node. Unlike its engine twin it loads no hit effect: with hit names set, it only lets
/// go of its flight effect on arrival. A pending play survives a disable and goes on once enabled.
class RGUIProjectileSingle final : public RGUIProjectile {
public:
    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

    void Play(const Vector3& sourceScale, const Handle<Transform>& target, int layer, Callback hited,
              Callback complete) override;

    SingleFlightSettings settings;
    bool hitEffectWithRotation = true;
    std::string bundleName;
    std::string assetName;
    ProjectilePlay play;
    SingleFlight flight;
};

/// Turns its node towards a linked node after all per-frame updates.
class RGUILookTarget final : public RGUICom {
public:
    void ReadInPool(int index) override { targetID = GetItem<LookTargetItem>(index).targetID; }
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override;

    int targetID = 0;
    Handle<Transform> target;
};

/// The same, turned at once when it is linked as well.
class RGUILookAtConstraint final : public RGUICom {
public:
    void GetInspectorInfo(Handle<GameObject>& targetObject) const;

    void ReadInPool(int index) override { targetID = GetItem<LookTargetItem>(index).targetID; }
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override;

    int targetID = 0;
    Handle<Transform> target;
};

/// Keeps its node facing back at the main camera, fully or about the vertical axis only.
class RGUIBillboard final : public RGUICom {
public:
    LIGHTFOOT_MEMBER_ENUM(Axis, uint8_t, up, billboard);

    /// (1, 1, 1) without a camera.
    static Vector3 GetAxis(const Camera* camera, Axis axis);

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

    Axis axis = Axis::up;
};

struct BillboardItem {
    RGUIBillboard::Axis axis = RGUIBillboard::Axis::up;
};

void Fields(RGUIArchive& archive, BillboardItem& item);

}  // namespace Lightfoot
