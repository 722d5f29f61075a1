#include "client/actors/cameras/bindings.h"

#include "client/actors/cameras/camera_fade_in_and_out.h"
#include "client/actors/cameras/camera_follow.h"
#include "client/actors/cameras/rgui_camera_follow.h"
#include "client/actors/cameras/rgui_ui_scene_camera_follow.h"
#include "client/actors/cameras/ui_scene_camera_follow.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// The members that both follow cameras share, under the same names.
template <class Follow>
void BindFollowing(ScriptBinding<Follow>& binding) {
    using Core = FollowCameraCore;
    binding.Property("Target", &Core::GetTarget, &Core::SetTarget)
        .Property("Distance", &Core::GetDistance, &Core::SetDistance)
        .Property("FieldOfView", &Core::GetFieldOfView, &Core::SetFieldOfView)
        .Property("AutoRotation", &Core::GetAutoRotation, &Core::SetAutoRotation)
        .Property("AutoSpeedRotation", &Core::GetAutoSpeedRotation, &Core::SetAutoSpeedRotation)
        .Property("IsNeedAwlays", &Core::GetIsNeedAwlays, &Core::SetIsNeedAwlays)
        .Property("AutoRotationSpeedX", &Core::GetAutoRotationSpeedX, &Core::SetAutoRotationSpeedX)
        .Property("LateCorrectTime", &Core::GetLateCorrectTime, &Core::SetLateCorrectTime)
        .Method("TweenFieldOfView", &Follow::TweenFieldOfView)
        .Method("SetDistanceChangeCallback", &Core::SetDistanceChangeCallback)
        .Method("SetAutoRotationAngle", &Core::SetAutoRotationAngle)
        .Method("SetIsFlyState", &Core::SetIsFlyState)
        .Method("Swipe", &Core::Swipe, 0.0f, 0.0f, 0.0f)
        .Method("Pinch", &Core::Pinch)
        .Method("SwipeRotX", &Core::SwipeRotX)
        .Method("SwipeRotY", &Core::SwipeRotY)
        .Method("SwipeDis", &Core::SwipeDis)
        .Method("SyncImmediate", &Core::SyncImmediate)
        .Method("SyncRotation", &Core::SyncRotation)
        .Method("MoveToTarget", &Core::MoveToTarget)
        .Method("ChangeAngle", &Core::ChangeAngle)
        .Method("CreateFocalPoint", &Core::CreateFocalPoint)
        .Method("ClearFocalPoint", &Core::ClearFocalPoint)
        .Method("SetLimitRotationY", &Core::SetLimitRotationY)
        .Method("SetChangeSpeedRotation", &Core::SetChangeSpeedRotation)
        .Method("ClearAutoSpeedRotaion", &Core::ClearAutoSpeedRotaion)
        .Field("TargetOffset", &Follow::TargetOffset)
        .Field("AllowRotation", &Follow::AllowRotation)
        .Field("AllowXRotation", &Follow::AllowXRotation)
        .Field("AllowYRotation", &Follow::AllowYRotation)
        .Field("OriginAngle", &Follow::OriginAngle)
        .Field("MaxDistance", &Follow::MaxDistance)
        .Field("NeedSwipeX", &Follow::NeedSwipeX)
        .Field("NeedSwipeRotX", &Follow::NeedSwipeRotX)
        .Field("SwipeSpeedX", &Follow::SwipeSpeedX)
        .Field("NeedSwipeY", &Follow::NeedSwipeY)
        .Field("NeedSwipeRotY", &Follow::NeedSwipeRotY)
        .Field("SwipeSpeedY", &Follow::SwipeSpeedY)
        .Field("NeedSwipeDis", &Follow::NeedSwipeDis)
        .Field("NeedSwipeDisValue", &Follow::NeedSwipeDisValue)
        .Field("SwipeSpeedDis", &Follow::SwipeSpeedDis);
}

void BindCameraFollow(ScriptRegistry& registry) {
    ScriptBinding<CameraFollow> binding = registry.Class<CameraFollow, Behaviour>("CameraFollow");
    BindFollowing(binding);
    binding.Static("Bind", [](GameObject& object) { return CameraFollow::Bind(object); })
        .Field("ZoomSmoothing", &CameraFollow::ZoomSmoothing)
        .Field("AutoRotationAngle", &CameraFollow::AutoRotationAngle);
}

void BindRGUICameraFollow(ScriptRegistry& registry) {
    ScriptBinding<RGUICameraFollow> binding = registry.Class<RGUICameraFollow, RGUICom>("RGUICameraFollow");
    BindFollowing(binding);
}

/// The members that both interface scene cameras share, under the same names.
template <class Follow>
void BindSceneCamera(ScriptBinding<Follow>& binding) {
    using Core = UISceneCameraCore;
    binding.Method("SetMoveCallBack", &Core::SetMoveCallBack)
        .Method("ListenClickGround", &Core::ListenClickGround)
        .Method("UnlistenClickGround", &Core::UnlistenClickGround)
        .Method("Swipe", &Core::Swipe)
        .Method("DoTimeSwipePos", &Core::DoTimeSwipePos)
        .Method("FingerPinch", &Core::FingerPinch)
        .Method("StopSwipe", &Core::StopSwipe)
        .Method("StopCameraRotate", &Core::StopCameraRotate)
        .Method("ChangeAngle", &Core::ChangeAngle)
        .Method("DoCameraTimeRotate", &Core::DoCameraTimeRotate)
        .Method("SetCameraRotation", &Core::SetCameraRotation)
        .Method("SetCameraStartPoint", &Core::SetCameraStartPoint)
        .Method("ResetToInitial", &Core::ResetToInitial)
        .Method("SetLimitRect", &Core::SetLimitRect)
        .Method("SetCameraLimitAnage", &Core::SetCameraLimitAnage)
        .Method("SetPinchDir", &Core::SetPinchDir)
        .Method("SetSwipeRatio", &Core::SetSwipeRatio)
        .Method("CheckRect", &Core::CheckRect)
        .Method("Pinch", &Core::Pinch)
        .Method("SwipeDis", &Core::SwipeDis)
        .Method("SyncImmediate", &Core::SyncImmediate)
        .Field("OriginAngle", &Follow::OriginAngle)
        .Field("MaxDistance", &Follow::MaxDistance)
        .Property("Distance", &Core::GetDistance, &Core::SetDistance);
}

void BindUISceneCameraFollow(ScriptRegistry& registry) {
    using Core = UISceneCameraCore;
    ScriptBinding<UISceneCameraFollow> binding = registry.Class<UISceneCameraFollow, Behaviour>("UISceneCameraFollow");
    BindSceneCamera(binding);
    binding.Method("SetRotateCallBack", &Core::SetRotateCallBack)
        .Method("StopCameraMove", &Core::StopCameraMove)
        .Method("DoTimeRotate", &Core::DoTimeRotate);
    ScriptBinding<RGUIUISceneCameraFollow> rgui =
        registry.Class<RGUIUISceneCameraFollow, RGUICom>("RGUIUISceneCameraFollow");
    BindSceneCamera(rgui);
}

void BindCameraFadeInAndOut(ScriptRegistry& registry) {
    using Fade = CameraFadeInAndOut;
    registry.Class<Fade, Behaviour>("CameraFadeInAndOut")
        .StaticProperty("Instance", &Fade::GetInstance, &Fade::SetInstance)
        .Method("TriggerFade", &Fade::TriggerFade)
        .Method("SetCameraDepth", &Fade::SetCameraDepth)
        .Field("shader", &Fade::shader)
        .Field("time", &Fade::time);
}

}  // namespace

void BindCameras(ScriptRegistry& registry) {
    BindCameraFollow(registry);
    BindRGUICameraFollow(registry);
    BindUISceneCameraFollow(registry);
    BindCameraFadeInAndOut(registry);
}

}  // namespace Lightfoot
