#include "client/actors/cameras/bindings.h"

#include "client/actors/cameras/camera_follow.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindCameraFollow(ScriptRegistry& registry) {
    using Follow = CameraFollow;
    registry.Class<Follow, Behaviour>("CameraFollow")
        .Static("Bind", [](GameObject& object) { return Follow::Bind(object); })
        .Property("Target", &Follow::GetTarget, &Follow::SetTarget)
        .Property("Distance", &Follow::GetDistance, &Follow::SetDistance)
        .Property("FieldOfView", &Follow::GetFieldOfView, &Follow::SetFieldOfView)
        .Property("AutoRotation", &Follow::GetAutoRotation, &Follow::SetAutoRotation)
        .Property("AutoSpeedRotation", &Follow::GetAutoSpeedRotation, &Follow::SetAutoSpeedRotation)
        .Property("IsNeedAwlays", &Follow::GetIsNeedAwlays, &Follow::SetIsNeedAwlays)
        .Property("AutoRotationSpeedX", &Follow::GetAutoRotationSpeedX, &Follow::SetAutoRotationSpeedX)
        .Property("LateCorrectTime", &Follow::GetLateCorrectTime, &Follow::SetLateCorrectTime)
        .Method("TweenFieldOfView", &Follow::TweenFieldOfView)
        .Method("SetDistanceChangeCallback", &Follow::SetDistanceChangeCallback)
        .Method("SetAutoRotationAngle", &Follow::SetAutoRotationAngle)
        .Method("SetIsFlyState", &Follow::SetIsFlyState)
        .Method("Swipe", &Follow::Swipe, 0.0f, 0.0f, 0.0f)
        .Method("Pinch", &Follow::Pinch)
        .Method("SwipeRotX", &Follow::SwipeRotX)
        .Method("SwipeRotY", &Follow::SwipeRotY)
        .Method("SwipeDis", &Follow::SwipeDis)
        .Method("SyncImmediate", &Follow::SyncImmediate)
        .Method("SyncRotation", &Follow::SyncRotation)
        .Method("MoveToTarget", &Follow::MoveToTarget)
        .Method("ChangeAngle", &Follow::ChangeAngle)
        .Method("CreateFocalPoint", &Follow::CreateFocalPoint)
        .Method("ClearFocalPoint", &Follow::ClearFocalPoint)
        .Method("SetLimitRotationY", &Follow::SetLimitRotationY)
        .Method("SetChangeSpeedRotation", &Follow::SetChangeSpeedRotation)
        .Method("ClearAutoSpeedRotaion", &Follow::ClearAutoSpeedRotaion)
        .Field("TargetOffset", &Follow::TargetOffset)
        .Field("AllowRotation", &Follow::AllowRotation)
        .Field("AllowXRotation", &Follow::AllowXRotation)
        .Field("AllowYRotation", &Follow::AllowYRotation)
        .Field("OriginAngle", &Follow::OriginAngle)
        .Field("MaxDistance", &Follow::MaxDistance)
        .Field("ZoomSmoothing", &Follow::ZoomSmoothing)
        .Field("AutoRotationAngle", &Follow::AutoRotationAngle)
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

}  // namespace

void BindCameras(ScriptRegistry& registry) {
    BindCameraFollow(registry);
}

}  // namespace Lightfoot
