#pragma once

#include "client/actors/movement/mover_core.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// The RGUI twin of MoveableObject: the same walking, turning, ground and water rules for actors of RGUI templates,
/// always on the ground, without light-body mode, jumps or flying. It has no record; the scripts give it all.
class RGUIMoveableObject final : public RGUICom, public MoverCore {
public:
    /// Also clears the flags, `enableQingGong` among them, which this mover keeps only for the scripts to read.
    void Reset();

    void Release() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

private:
    Transform& GetMovedTransform() const override { return *GetTransform(); }
    std::span<RaycastHit> GetHitBuffer() const override;
    float GetGroundHeight(Vector3 point) override;
    int GetWaterMask() const override;
};

/// Moves an object of a fight scene at a fixed height along timed straight lines, and turns it. A move of length L at
/// speed v takes L / v, counted in physics-step lengths, one for each update. No ground is queried.
class RGUIFightSceneObj final : public RGUICom {
public:
    using CodeCallback = MoverCore::CodeCallback;

    void MoveTo(Vector3 target, float speed);
    void StopMove();
    void RotateTo(Vector3 target, float speed, bool isImmediately);
    void StopRotate();
    void SetMoveCallback(CodeCallback callback) { moveCallback = std::move(callback); }
    void SetRotateCallback(CodeCallback callback) { rotateCallback = std::move(callback); }
    void SetFixY(float value) { fixY = value; }
    Vector3 FixToGround(Vector3 position) const { return {position.x, fixY, position.z}; }
    /// Moves the object to the fixed height, without the offset.
    void SetOffset(Vector3 value);
    Vector3 GetOffset() const { return offset; }
    float GetOffsetY() const { return offset.y; }
    /// The given height is not used.
    void SetPosition(Vector3 point);
    void SetRotation(Vector3 eulerAngles);
    void SetRotation(Quaternion rotation);
    void Reset();

    void Release() override;
    void NoneReadInPool() override { Clear(); }
    void ReadInPool(int /*index*/) override { Clear(); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

private:
    /// Everything but the fixed height.
    void Clear();
    Vector3 DoPosition(Vector3 current, bool& arrived);
    Vector3 WithOffset(Vector3 point) const { return {point.x + offset.x, fixY + offset.y, point.z + offset.z}; }

    bool rotating = false;
    Quaternion rotateTarget = Quaternion::kIdentity;
    float rotateSpeed = 0.0f;
    CodeCallback rotateCallback;
    bool moving = false;
    Vector3 moveTarget;
    float moveSpeed = 0.0f;
    CodeCallback moveCallback;
    Vector3 offset;
    float fixY = 0.0f;
    float curveTime = 0.0f;
    float curveAllTime = 0.0f;
    float curveHeight = 0.0f;
    Vector3 curveStartPos;
};

}  // namespace Lightfoot
