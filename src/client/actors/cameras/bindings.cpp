/*
 * Registers camera classes with the script registry, giving each its script name, its members and
 * the text that describes them. Where an engine camera and its RGUI counterpart share members, a
 * template takes the binding of either one and adds the common entries, so that both offer the
 * same names. The function for a class creates the binding first, passes it to the template, and
 * then chains on what that class has alone. BindCameras runs all the groups and is the one
 * function here that can be called from outside.
 */
#include "client/actors/cameras/bindings.h"

#include "client/actors/cameras/camera_fade_in_and_out.h"
#include "client/actors/cameras/camera_follow.h"
#include "client/actors/cameras/camera_shake.h"
#include "client/actors/cameras/rgui_camera_follow.h"
#include "client/actors/cameras/rgui_camera_shake.h"
#include "client/actors/cameras/rgui_ui_camera_snapshot_f4.h"
#include "client/actors/cameras/rgui_ui_scene_camera_follow.h"
#include "client/actors/cameras/ui_camera_snapshot_f4.h"
#include "client/actors/cameras/ui_scene_camera_follow.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "engine/ui/widgets/image.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// The members that both follow cameras share, under the same names.
template <class Follow>
void BindFollowing(ScriptBinding<Follow>& binding) {
    using Core = FollowCameraCore;
    // Entries taken through Core need Follow to derive from FollowCameraCore, while those taken
    // through Follow, such as TweenFieldOfView and the fields, need only a member of that name,
    // own or inherited. Each Describe belongs to the entry just before it, so a new entry goes
    // after a complete pair, never between the two. The quoted strings are what scripts write,
    // spelling included: changing one breaks the scripts that use it, whereas renaming a C++
    // member only needs its pointer changed here. SetIsFlyState has no effect, but its entry keeps
    // the name callable.
    binding.Property("Target", &Core::GetTarget, &Core::SetTarget)
        .Describe("the transform that the camera follows; a new one, nil included, is taken at once.")
        .Property("Distance", &Core::GetDistance, &Core::SetDistance)
        .Describe("the distance from the focal point, in world units; setting takes any value, unclamped.")
        .Property("FieldOfView", &Core::GetFieldOfView, &Core::SetFieldOfView)
        .Describe("the camera's vertical field of view, in degrees.")
        .Property("AutoRotation", &Core::GetAutoRotation, &Core::SetAutoRotation)
        .Describe("whether the camera swings behind a target that walks sideways.")
        .Property("AutoSpeedRotation", &Core::GetAutoSpeedRotation, &Core::SetAutoSpeedRotation)
        .Describe("whether the swing's speed follows the angle to the target, as SetChangeSpeedRotation sets it.")
        .Property("IsNeedAwlays", &Core::GetIsNeedAwlays, &Core::SetIsNeedAwlays)
        .Describe("whether the camera follows even while the main camera is off.")
        .Property("AutoRotationSpeedX", &Core::GetAutoRotationSpeedX, &Core::SetAutoRotationSpeedX)
        .Describe("the swing's speed, in degrees of gesture a second.")
        .Property("LateCorrectTime", &Core::GetLateCorrectTime, &Core::SetLateCorrectTime)
        .Describe("how long a short turn of the target must last before the swing turns round, in seconds.")
        .Method("TweenFieldOfView", &Follow::TweenFieldOfView)
        .Describe(
            "a tween from the present field of view to a value over a number of seconds; each step reaches the camera.")
        .Method("SetDistanceChangeCallback", &Core::SetDistanceChangeCallback)
        .Describe("a function called whenever a zoom changes the distance.")
        .Method("SetAutoRotationAngle", &Core::SetAutoRotationAngle)
        .Describe("the change of facing, in degrees, below which the swing waits.")
        .Method("SetIsFlyState", &Core::SetIsFlyState)
        .Describe("does nothing; flying changes nothing here.")
        .Method("Swipe", &Core::Swipe, 0.0f, 0.0f, 0.0f)
        .Describe(
            "turns by a gesture delta: x the yaw, y the pitch, or zooms while the pitch rests at its least; the last "
            "three values are ignored.")
        .Method("Pinch", &Core::Pinch)
        .Describe("zooms by a pinch delta, within the least and greatest distance.")
        .Method("SwipeRotX", &Core::SwipeRotX)
        .Describe("sets the pitch to a value in degrees while NeedSwipeX is on and the value is above 0.")
        .Method("SwipeRotY", &Core::SwipeRotY)
        .Describe("sets the yaw to a value in degrees while NeedSwipeY is on and the value is 0 or more.")
        .Method("SwipeDis", &Core::SwipeDis)
        .Describe("sets the distance to a value, within its limits, while NeedSwipeDis is on and the value is above 0.")
        .Method("SyncImmediate", &Core::SyncImmediate)
        .Describe("follows the target at once, without the lag.")
        .Method("SyncRotation", &Core::SyncRotation)
        .Describe("drops the lag of the turn, so that the camera faces as wanted at once.")
        .Method("MoveToTarget", &Core::MoveToTarget)
        .Describe("puts the focal point at the target, moved by TargetOffset in the target's own axes.")
        .Method("ChangeAngle", &Core::ChangeAngle)
        .Describe("the pitch and yaw in degrees, which also become OriginAngle.")
        .Method("CreateFocalPoint", &Core::CreateFocalPoint)
        .Describe(
            "with nil makes a new focal object; with an object uses it as the focal point, destroying the one before.")
        .Method("ClearFocalPoint", &Core::ClearFocalPoint)
        .Describe("forgets the focal point, which stays where it is.")
        .Method("SetLimitRotationY", &Core::SetLimitRotationY)
        .Describe("whether the yaw stays between a least and a greatest value in degrees.")
        .Method("SetChangeSpeedRotation", &Core::SetChangeSpeedRotation)
        .Describe(
            "for AutoSpeedRotation: between two angles to the target in degrees the swing takes the first speed, and "
            "away from them it grows to the second.")
        .Method("ClearAutoSpeedRotaion", &Core::ClearAutoSpeedRotaion)
        .Describe("switches AutoSpeedRotation off.")
        .Field("TargetOffset", &Follow::TargetOffset)
        .Describe("where the focal point lies from the target, in the target's own axes.")
        .Field("AllowRotation", &Follow::AllowRotation)
        .Describe("whether gestures turn the camera at all.")
        .Field("AllowXRotation", &Follow::AllowXRotation)
        .Describe("whether gestures change the pitch.")
        .Field("AllowYRotation", &Follow::AllowYRotation)
        .Describe("whether gestures change the yaw, and the swing may turn the camera.")
        .Field("OriginAngle", &Follow::OriginAngle)
        .Describe("the pitch and yaw in degrees with which the camera begins.")
        .Field("MaxDistance", &Follow::MaxDistance)
        .Describe("the greatest distance that a zoom reaches.")
        .Field("NeedSwipeX", &Follow::NeedSwipeX)
        .Describe("whether a timed change of the pitch to NeedSwipeRotX runs; it goes off when reached.")
        .Field("NeedSwipeRotX", &Follow::NeedSwipeRotX)
        .Describe("the pitch in degrees that the timed change reaches.")
        .Field("SwipeSpeedX", &Follow::SwipeSpeedX)
        .Describe("the speed of the timed change of the pitch.")
        .Field("NeedSwipeY", &Follow::NeedSwipeY)
        .Describe("whether a timed change of the yaw to NeedSwipeRotY runs; it goes off when reached.")
        .Field("NeedSwipeRotY", &Follow::NeedSwipeRotY)
        .Describe("the yaw in degrees that the timed change reaches.")
        .Field("SwipeSpeedY", &Follow::SwipeSpeedY)
        .Describe("the speed of the timed change of the yaw.")
        .Field("NeedSwipeDis", &Follow::NeedSwipeDis)
        .Describe("whether a timed change of the distance to NeedSwipeDisValue runs; it goes off when reached.")
        .Field("NeedSwipeDisValue", &Follow::NeedSwipeDisValue)
        .Describe("the distance that the timed change reaches.")
        .Field("SwipeSpeedDis", &Follow::SwipeSpeedDis)
        .Describe("the speed of the timed change of the distance.");
}

void BindCameraFollow(ScriptRegistry& registry) {
    // The binding is kept in a named variable because BindFollowing takes it by non-const
    // reference, to which a temporary cannot bind.
    ScriptBinding<CameraFollow> binding =
        registry.Class<CameraFollow, Behaviour>("CameraFollow")
            .Describe(
                "Drives a game camera that orbits a target at a pitch, a yaw and a distance, smooths turning and zoom, "
                "and stays above the ground and the water.");
    // Follow is deduced as CameraFollow from the binding's type, so the field pointers in the
    // template resolve through this class.
    BindFollowing(binding);
    // These three entries exist for the engine camera alone. AutoRotationAngle can therefore be
    // read back here, while a script with the RGUI camera can only set that angle, through the
    // shared SetAutoRotationAngle. The lambda gives the registry a plain function of one
    // GameObject, independent of how CameraFollow::Bind itself is declared.
    binding.Static("Bind", [](GameObject& object) { return CameraFollow::Bind(object); })
        .Describe("the object's follow camera, added when it has none.")
        .Field("ZoomSmoothing", &CameraFollow::ZoomSmoothing)
        .Describe("how fast the distance eases to the wanted one; 10 by default.")
        .Field("AutoRotationAngle", &CameraFollow::AutoRotationAngle)
        .Describe("the change of facing, in degrees, below which the swing waits.");
}

void BindRGUICameraFollow(ScriptRegistry& registry) {
    // RGUICom takes the place that Behaviour has for the engine camera. The two cameras are
    // separate script classes whose entries merely match by name, so the shared table is
    // registered once for each.
    ScriptBinding<RGUICameraFollow> binding = registry.Class<RGUICameraFollow, RGUICom>("RGUICameraFollow")
                                                  .Describe(
                                                      "The RGUI follow camera: orbits a target at a pitch, a yaw and a "
                                                      "distance, and smooths turning and zoom.");
    // Nothing is chained on after this, so the shared table is all that this class adds for
    // scripts. An entry added to BindFollowing reaches both cameras and has to compile for both.
    BindFollowing(binding);
}

/// The members that both interface scene cameras share, under the same names.
template <class Follow>
void BindSceneCamera(ScriptBinding<Follow>& binding) {
    using Core = UISceneCameraCore;
    // Several names here, among them Swipe, Pinch, ChangeAngle, SwipeDis, SyncImmediate and
    // Distance, are also those of the follow cameras, so a script can call them on either kind,
    // though the effect differs: Swipe pans here and turns there. SwipeDis and SyncImmediate have
    // no effect here and are present for the name alone. Pinch changes the distance, whereas
    // FingerPinch moves the camera itself. A script must keep what ListenClickGround returns,
    // since UnlistenClickGround needs it to remove the function. As an example of the callback's
    // value, a DoTimeSwipePos with isClick true reports 2 at its end, and with false 1.
    binding.Method("SetMoveCallBack", &Core::SetMoveCallBack)
        .Describe("a function called with 2 when a move started by a click ends, else 1.")
        .Method("ListenClickGround", &Core::ListenClickGround)
        .Describe(
            "adds a function called with the hit when a tap lands on the walkable ground; returns what "
            "UnlistenClickGround takes.")
        .Method("UnlistenClickGround", &Core::UnlistenClickGround)
        .Describe("removes a function that ListenClickGround added.")
        .Method("Swipe", &Core::Swipe)
        .Describe("pans the camera by a gesture delta on the ground plane, within the box, smoothly.")
        .Method("DoTimeSwipePos", &Core::DoTimeSwipePos)
        .Describe(
            "moves the camera to a position within the box over a number of seconds, as a click if isClick; a time of "
            "0 or less is logged and ignored.")
        .Method("FingerPinch", &Core::FingerPinch)
        .Describe("moves the camera along the pinch directions by a pinch delta, within the box.")
        .Method("StopSwipe", &Core::StopSwipe)
        .Describe("stops a pan or move where it is.")
        .Method("StopCameraRotate", &Core::StopCameraRotate)
        .Describe("stops a turn where it is.")
        .Method("ChangeAngle", &Core::ChangeAngle)
        .Describe("turns smoothly to a pitch and yaw in degrees, which also become OriginAngle.")
        .Method("DoCameraTimeRotate", &Core::DoCameraTimeRotate)
        .Describe(
            "turns to a pitch and yaw in degrees over a number of seconds, as a click if isClick; a time of 0 or less "
            "is logged and ignored.")
        .Method("SetCameraRotation", &Core::SetCameraRotation)
        .Describe("turns at once to a pitch and yaw in degrees; a running turn goes on.")
        .Method("SetCameraStartPoint", &Core::SetCameraStartPoint)
        .Describe("puts the camera at a position, to which ResetToInitial returns.")
        .Method("ResetToInitial", &Core::ResetToInitial)
        .Describe("moves back to the start point and turns to the end angle over a number of seconds.")
        .Method("SetLimitRect", &Core::SetLimitRect)
        .Describe("the box, given by two opposite corners, within which the camera moves.")
        .Method("SetCameraLimitAnage", &Core::SetCameraLimitAnage)
        .Describe("the pitch and yaw at the start and at the end of the box, in degrees.")
        .Method("SetPinchDir", &Core::SetPinchDir)
        .Describe("the directions along which a pinch moves the camera, near the ground and above it.")
        .Method("SetSwipeRatio", &Core::SetSwipeRatio)
        .Describe("a factor on the distance that a swipe pans.")
        .Method("CheckRect", &Core::CheckRect)
        .Describe("the position clamped into the box.")
        .Method("Pinch", &Core::Pinch)
        .Describe("changes the distance by a pinch delta, within its limits.")
        .Method("SwipeDis", &Core::SwipeDis)
        .Describe("does nothing.")
        .Method("SyncImmediate", &Core::SyncImmediate)
        .Describe("does nothing.")
        .Field("OriginAngle", &Follow::OriginAngle)
        .Describe("the pitch and yaw in degrees with which the camera begins.")
        .Field("MaxDistance", &Follow::MaxDistance)
        .Describe("the greatest distance of the camera.")
        .Property("Distance", &Core::GetDistance, &Core::SetDistance)
        .Describe("the distance of the camera.");
}

// Registers the engine scene camera and its RGUI counterpart together, unlike the follow cameras,
// which have a function each.
void BindUISceneCameraFollow(ScriptRegistry& registry) {
    using Core = UISceneCameraCore;
    ScriptBinding<UISceneCameraFollow> binding =
        registry.Class<UISceneCameraFollow, Behaviour>("UISceneCameraFollow")
            .Describe(
                "The camera of a small scene inside an interface: scripts pan it inside a box, move and turn it, and "
                "hear when a move or turn ends; taps pick clickables or the ground.");
    // Goes before the engine camera's own entries, which are chained onto the same binding below.
    BindSceneCamera(binding);
    // These entries are left out for the RGUI camera, so a script there can hear the end of a move
    // but not that of a turn. StopCameraMove halts both kinds of motion, while the shared
    // StopSwipe and StopCameraRotate halt one each. Since the camera already calls DoTimeRotate
    // itself, a script that calls it too moves a timed turn on by an extra step.
    binding.Method("SetRotateCallBack", &Core::SetRotateCallBack)
        .Describe("a function called with 2 when a turn started by a click ends, else 1.")
        .Method("StopCameraMove", &Core::StopCameraMove)
        .Describe("stops a move and a turn where they are.")
        .Method("DoTimeRotate", &Core::DoTimeRotate)
        .Describe("advances a timed turn by one frame; the camera calls it itself.");
    ScriptBinding<RGUIUISceneCameraFollow> rgui =
        registry.Class<RGUIUISceneCameraFollow, RGUICom>("RGUIUISceneCameraFollow")
            .Describe(
                "The RGUI camera of a small scene inside an interface: scripts pan it inside a box, move and turn it, "
                "and hear when a move ends.");
    // Follow is now RGUIUISceneCameraFollow, for which the template is instantiated a second time;
    // its OriginAngle and MaxDistance are taken through that class.
    BindSceneCamera(rgui);
}

void BindCameraFadeInAndOut(ScriptRegistry& registry) {
    using Fade = CameraFadeInAndOut;
    // The whole chain hangs on the temporary binding, as no template needs it afterwards. The time
    // field covers one half of the fade: at the default of 1 the picture takes one second to go
    // black and one to return, two in all. Because TriggerFade restarts without completing a
    // running fade, a script that calls it halfway begins again at the start.
    registry.Class<Fade, Behaviour>("CameraFadeInAndOut")
        .Describe(
            "Fades its own camera's picture to black and back, twice its time in all, as a cutscene ends or a script "
            "asks.")
        .StaticProperty("Instance", &Fade::GetInstance, &Fade::SetInstance)
        .Describe("the first fade made that is still alive, or nil; scripts may set another.")
        .Method("TriggerFade", &Fade::TriggerFade)
        .Describe("starts the fade again from the beginning, without completing one that runs.")
        .Method("SetCameraDepth", &Fade::SetCameraDepth)
        .Describe("the depth of the fade's camera among the cameras.")
        .Field("shader", &Fade::shader)
        .Describe("the shader of the fade's material.")
        .Field("time", &Fade::time)
        .Describe("the seconds of each half of the fade; 1 by default.");
}

/// The statics of both camera shakes, which scripts tell apart by the number of arguments.
template <class Shake>
void BindShakeStatics(ScriptBinding<Shake>& binding) {
    using Callback = CameraShakeCore::Callback;
    // Gathers the eight loose script arguments into one value, so that the two overloads of Shake
    // that take settings share a single conversion. It captures nothing, so copying it into their
    // lambdas costs next to nothing.
    const auto values = [](int numberOfShakes, Vector3 shakeAmount, Vector3 rotationAmount, float distance, float speed,
                           float decay, float guiShakeModifier, bool multiplyByTimeScale) {
        // The values are matched by position, and several neighbours are floats: swapping distance
        // and speed, for instance, would still compile and would shake with the wrong settings.
        // The order must follow the members of CameraShakeValues as well as the argument order
        // named in the description below.
        return CameraShakeValues{numberOfShakes, shakeAmount, rotationAmount,   distance,
                                 speed,          decay,       guiShakeModifier, multiplyByTimeScale};
    };
    // The overloads take 0, 8, 1 and 9 arguments, and CancelShake takes 0 or 1. Scripts choose by
    // that number, so a further overload needs a count that its name does not use yet. The
    // description on the first Shake speaks for all four, and the one on the first CancelShake for
    // both. Wrapping each call in a lambda also fixes which C++ overload is meant, which a bare
    // pointer to an overloaded function would leave open.
    binding.Static("Shake", [] { Shake::Shake(); })
        .Describe(
            "shakes the current instance's cameras with its settings, or with the values given (shakes, amount, "
            "rotation in degrees, distance, speed, decay, interface factor, whether time scale applies), and calls the "
            "function if given as each shake ends.")
        .Static("Shake",
                [values](int numberOfShakes, Vector3 shakeAmount, Vector3 rotationAmount, float distance, float speed,
                         float decay, float guiShakeModifier, bool multiplyByTimeScale) {
                    // The converter is captured by copy because this lambda is called after
                    // BindShakeStatics has returned, when a reference to its local would dangle.
                    Shake::Shake(values(numberOfShakes, shakeAmount, rotationAmount, distance, speed, decay,
                                        guiShakeModifier, multiplyByTimeScale));
                })
        .Static("Shake", [](Callback callback) { Shake::Shake(std::move(callback)); })
        .Static("Shake",
                [values](int numberOfShakes, Vector3 shakeAmount, Vector3 rotationAmount, float distance, float speed,
                         float decay, float guiShakeModifier, bool multiplyByTimeScale, Callback callback) {
                    // Here all nine arguments are needed; a script that wants the callback with
                    // the instance's own settings uses the overload with the callback alone.
                    Shake::Shake(values(numberOfShakes, shakeAmount, rotationAmount, distance, speed, decay,
                                        guiShakeModifier, multiplyByTimeScale),
                                 std::move(callback));
                })
        .Static("CancelShake", [] { Shake::CancelShake(); })
        .Describe("ends the shakes at once, without callbacks, or eases the views back over a number of seconds.")
        .Static("CancelShake", [](float time) { Shake::CancelShake(time); });
}

void BindCameraShakes(ScriptRegistry& registry) {
    // The class needs its binding twice, first for the shared statics and then for the instance
    // and its settings.
    ScriptBinding<CameraShake> binding = registry.Class<CameraShake, Behaviour>("CameraShake")
                                             .Describe(
                                                 "The camera shake of engine templates; the last one made is the "
                                                 "instance through which scripts shake the cameras.");
    BindShakeStatics(binding);
    // This instance is the shake made last, whereas the fade's Instance is the first one still
    // alive. With the defaults, the first cycle moves the view by 0.1 and the second by 0.08,
    // since decay takes away a fifth. At 50 radians a second a cycle of two pi lasts about 0.126
    // seconds, so both take about a quarter of a second. The two amounts, the interface factor and
    // the time scale switch have no field here; scripts give them through the longer forms of
    // Shake.
    binding.StaticProperty("instance", &CameraShake::GetInstance, &CameraShake::SetInstance)
        .Describe("the camera shake made last, or nil; scripts may set another.")
        .Field("numberOfShakes", &CameraShake::numberOfShakes)
        .Describe("how many cycles a shake has; 2 by default.")
        .Field("distance", &CameraShake::distance)
        .Describe("how far a shake moves the view; 0.1 by default.")
        .Field("speed", &CameraShake::speed)
        .Describe("the speed of the cycles, in radians a second; 50 by default.")
        .Field("decay", &CameraShake::decay)
        .Describe("the share of the amplitude that each cycle takes away, 0 to 1; 0.2 by default.");
    // No instance and no settings are offered for this class. A script that wants other values
    // than those of the current instance has to pass all eight to Shake.
    ScriptBinding<RGUICameraShake> rgui =
        registry.Class<RGUICameraShake, RGUICom>("RGUICameraShake")
            .Describe("The RGUI camera shake; scripts shake the cameras through its statics.");
    BindShakeStatics(rgui);
}

/// The members that both snapshot cameras share, under the same names.
template <class Snapshot>
void BindSnapshot(ScriptBinding<Snapshot>& binding) {
    using Core = UICameraSnapshotCore;
    // SnapShot is taken through Snapshot and the rest through Core, so each class may bring its
    // own way of starting one. The work spans two frames, so the picture is not ready when the
    // call returns. A script that wants to switch the scene camera off should therefore set
    // SetCloseMainCameraFunc first and wait for its call. The texture is held until DelSnapShotImg
    // gives it back.
    binding.Method("SetCloseMainCameraFunc", &Core::SetCloseMainCameraFunc)
        .Describe(
            "a function called when the snapshot is complete, for a camera tagged \"MainCamera\" or \"UISceneCamera\", "
            "so that it can be switched off.")
        .Method("SetIsUseOverrideIntermediate", &Core::SetIsUseOverrideIntermediate)
        .Describe("whether the camera renders straight into the snapshot texture; false also lets go of the override.")
        .Method("SnapShot", &Snapshot::SnapShot)
        .Describe("takes a blurred snapshot over two frames and shows it in the raw image from now on.")
        .Method("DelSnapShotImg", &Core::DelSnapShotImg)
        .Describe("gives the snapshot texture back.")
        .Method("SetSceneVolumeEnable", &Core::SetSceneVolumeEnable)
        .Describe("switches the scene's volume on or off.");
}

void BindSnapshots(ScriptRegistry& registry) {
    ScriptBinding<UICameraSnapshotF4> binding = registry.Class<UICameraSnapshotF4, Behaviour>("UICameraSnapshotF4")
                                                    .Describe(
                                                        "Takes a blurred snapshot of a scene camera for an interface "
                                                        "to lie over, and tells the scripts when it is done.");
    // Neither snapshot class has entries of its own, so the two differ for scripts in name, base
    // and description only.
    BindSnapshot(binding);
    ScriptBinding<RGUIUICameraSnapshotF4> rgui =
        registry.Class<RGUIUICameraSnapshotF4, RGUICom>("RGUIUICameraSnapshotF4")
            .Describe(
                "The RGUI snapshot camera: takes a blurred snapshot of a scene camera for an interface to lie over.");
    BindSnapshot(rgui);
}

}  // namespace

// The other functions have internal linkage, so a new group reaches scripts only if it is called
// here. The scene cameras, the shakes and the snapshots each register two classes in one call.
void BindCameras(ScriptRegistry& registry) {
    BindCameraFollow(registry);
    BindRGUICameraFollow(registry);
    BindUISceneCameraFollow(registry);
    BindCameraFadeInAndOut(registry);
    BindCameraShakes(registry);
    BindSnapshots(registry);
}

}  // namespace Lightfoot
