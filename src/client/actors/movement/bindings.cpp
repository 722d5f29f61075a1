#include "client/actors/movement/bindings.h"

#include "client/actors/movement/click_manager.h"
#include "client/actors/movement/grid_find_way.h"
#include "client/actors/movement/moveable_object.h"
#include "client/actors/movement/rgui_movers.h"
#include "engine/scene/rect_transform.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindGridFindWay(ScriptRegistry& registry) {
    using LoadFromTable = void (GridFindWay::*)(int, int, int, std::string_view, int);
    using LoadFromText = void (GridFindWay::*)(int, int, std::string_view, int);
    registry.Class<GridFindWay>("GridFindWay")
        .Constructor<>()
        .Constructor<int, int, int>()
        .Static("IsUseRsceneLogicData", &GridFindWay::IsUseRsceneLogicData)
        .Method("LoadData", static_cast<LoadFromTable>(&GridFindWay::LoadData))
        .Method("LoadData", static_cast<LoadFromText>(&GridFindWay::LoadData))
        .Property("Width", &GridFindWay::GetWidth)
        .Property("Height", &GridFindWay::GetHeight)
        .Method("FindWay", &GridFindWay::FindWay, false, false)
        .Method("GenerateInflexPoints", &GridFindWay::GenerateInflexPoints)
        .Method("GetPathLenth", &GridFindWay::GetPathLenth)
        .Method("GetPathPoint", &GridFindWay::GetPathPoint)
        .Method("IsWaterWay", &GridFindWay::IsWaterWay)
        .Method("IsBlock", &GridFindWay::IsBlock, false, false)
        .Method("IsObstacleWay", &GridFindWay::IsObstacleWay)
        .Method("IsInSafeArea", &GridFindWay::IsInSafeArea)
        .Method("IsHighArea", &GridFindWay::IsHighArea)
        .Method("GetTargetXY", &GridFindWay::GetTargetXY)
        .Method("GetLineEndXY", &GridFindWay::GetLineEndXY, false, false)
        .Method("GetLineEndXY2", &GridFindWay::GetLineEndXY2, false, false)
        .Method("IsWayLine", &GridFindWay::IsWayLine, false, false)
        .Method("SetBlock", &GridFindWay::SetBlock, 0)
        .Method("RevertBlock", &GridFindWay::RevertBlock)
        .Method("IsWaterRipple", &GridFindWay::IsWaterRipple)
        .Method("FindNearestValidPoint", &GridFindWay::FindNearestValidPoint);
}

/// The members that both movers share, under the same names.
template <class Mover>
void BindWalking(ScriptBinding<Mover>& binding) {
    using PointMove = void (MoverCore::*)(Vector3, float);
    using PointPlace = void (MoverCore::*)(Vector3);
    using EulerTurn = void (MoverCore::*)(Vector3);
    using QuaternionTurn = void (MoverCore::*)(Quaternion);
    binding.Method("Reset", &Mover::Reset)
        .Method("SetRotateCallback", &Mover::SetRotateCallback)
        .Method("SetMoveCallback", &Mover::SetMoveCallback)
        .Method("SetOffset", &Mover::SetOffset)
        .Method("GetOffsetY", &Mover::GetOffsetY)
        .Method("GetOffset", &Mover::GetOffset)
        .Method("SetPosition", [](Mover& mover, float x, float y, float z) { mover.SetPosition({x, y, z}); })
        .Method("SetPosition", static_cast<PointPlace>(&Mover::SetPosition))
        .Method("SetRotation", [](Mover& mover, float x, float y, float z) { mover.SetRotation(Vector3{x, y, z}); })
        .Method("SetRotation", static_cast<QuaternionTurn>(&Mover::SetRotation))
        .Method("SetRotation", static_cast<EulerTurn>(&Mover::SetRotation))
        .Method("RotateTo",
                [](Mover& mover, float x, float y, float z, float speed) { mover.RotateTo({x, y, z}, speed); })
        .Method("RotateTo", static_cast<PointMove>(&Mover::RotateTo))
        .Method("StopRotate", &Mover::StopRotate)
        .Method("MoveTo", [](Mover& mover, float x, float y, float z, float speed) { mover.MoveTo({x, y, z}, speed); })
        .Method("MoveTo", static_cast<PointMove>(&Mover::MoveTo))
        .Method("StopMove", &Mover::StopMove)
        .Method("Height", &Mover::Height)
        .Method("SetEnterWaterCallBack", &Mover::SetEnterWaterCallBack)
        .Method("SetIsKeepGroundH", &Mover::SetIsKeepGroundH)
        .Field("isWalkFree", &Mover::isWalkFree)
        .Field("enableQingGong", &Mover::enableQingGong)
        .Field("ignoreFixGroundHeight", &Mover::ignoreFixGroundHeight)
        .Property("CheckWater", &Mover::GetCheckWater, &Mover::SetCheckWater)
        .Property("WaterHeight", &Mover::GetWaterHeight, &Mover::SetWaterHeight)
        .Property("IsOnGround", &Mover::IsOnGround);
}

void BindMoveableObject(ScriptRegistry& registry) {
    registry.Enum<QingGongState>("QingGongState");
    registry.Class<ActorQingGongObject, Object>("ActorQingGongObject").Property("Time", &ActorQingGongObject::GetTime);

    ScriptBinding<MoveableObject> binding = registry.Class<MoveableObject, Behaviour>("MoveableObject");
    BindWalking(binding);
    binding.Method("SetStateChangeCallBack", &MoveableObject::SetStateChangeCallBack)
        .Method("Jump", &MoveableObject::Jump)
        .Method("SimpleJump", &MoveableObject::SimpleJump, false)
        .Method("ForceLanding", &MoveableObject::ForceLanding)
        .Method("StopQinggong", &MoveableObject::StopQinggong)
        .Method("AdjustMoveMent", &MoveableObject::AdjustMoveMent)
        .Method("SetQingGongTarget", &MoveableObject::SetQingGongTarget)
        .Method("SetGravityMultiplier", &MoveableObject::SetGravityMultiplier)
        .Method(
            "SetGridFindWay",
            [](MoveableObject&, std::shared_ptr<GridFindWay> grid) { MoveableObject::SetGridFindWay(std::move(grid)); })
        .Method("SetLogicMap",
                [](MoveableObject&, int originX, int originY, int cellWidth, int cellHeight) {
                    MoveableObject::SetLogicMap(originX, originY, cellWidth, cellHeight);
                })
        .Method("SetDrag", &MoveableObject::SetDrag)
        .Method("JumpFormAir", &MoveableObject::JumpFormAir)
        .Method("IsTunnelArea", &MoveableObject::IsTunnelArea)
        .Field("checkBuilding", &MoveableObject::checkBuilding)
        .Property("JumpHorizonSpeed", &MoveableObject::GetJumpHorizonSpeed, &MoveableObject::SetJumpHorizonSpeed)
        .Property("IsFly", &MoveableObject::GetIsFly, &MoveableObject::SetIsFly);
}

void BindRGUIMovers(ScriptRegistry& registry) {
    ScriptBinding<RGUIMoveableObject> binding = registry.Class<RGUIMoveableObject, RGUICom>("RGUIMoveableObject");
    BindWalking(binding);
    binding.Method("Release", &RGUIMoveableObject::Release).Method("OnUpdate", &RGUIMoveableObject::OnUpdate);

    using PointMove = void (RGUIFightSceneObj::*)(Vector3, float);
    using PointTurn = void (RGUIFightSceneObj::*)(Vector3, float, bool);
    using EulerTurn = void (RGUIFightSceneObj::*)(Vector3);
    using QuaternionTurn = void (RGUIFightSceneObj::*)(Quaternion);
    using Fight = RGUIFightSceneObj;
    registry.Class<Fight, RGUICom>("RGUIFightSceneObj")
        .Method("Release", &Fight::Release)
        .Method("Reset", &Fight::Reset)
        .Method("OnUpdate", &Fight::OnUpdate)
        .Method("SetRotateCallback", &Fight::SetRotateCallback)
        .Method("SetMoveCallback", &Fight::SetMoveCallback)
        .Method("SetFixY", &Fight::SetFixY)
        .Method("SetOffset", &Fight::SetOffset)
        .Method("GetOffsetY", &Fight::GetOffsetY)
        .Method("GetOffset", &Fight::GetOffset)
        .Method("SetPosition", [](Fight& mover, float x, float y, float z) { mover.SetPosition({x, y, z}); })
        .Method("SetPosition", &Fight::SetPosition)
        .Method("SetRotation", [](Fight& mover, float x, float y, float z) { mover.SetRotation(Vector3{x, y, z}); })
        .Method("SetRotation", static_cast<QuaternionTurn>(&Fight::SetRotation))
        .Method("SetRotation", static_cast<EulerTurn>(&Fight::SetRotation))
        .Method(
            "RotateTo",
            [](Fight& mover, float x, float y, float z, float speed, bool isImmediately) {
                mover.RotateTo({x, y, z}, speed, isImmediately);
            },
            false)
        .Method("RotateTo", static_cast<PointTurn>(&Fight::RotateTo), false)
        .Method("StopRotate", &Fight::StopRotate)
        .Method("MoveTo", [](Fight& mover, float x, float y, float z, float speed) { mover.MoveTo({x, y, z}, speed); })
        .Method("MoveTo", static_cast<PointMove>(&Fight::MoveTo))
        .Method("StopMove", &Fight::StopMove);
}

void BindTapPicking(ScriptRegistry& registry) {
    registry.Class<ClickManager, Behaviour>("ClickManager")
        .StaticProperty("Instance", &ClickManager::GetInstance)
        .Method("ListenClickGround", &ClickManager::ListenClickGround)
        .Method("UnlistenClickGround", &ClickManager::UnlistenClickGround)
        .Method("SetResearveArea", &ClickManager::SetResearveArea);
    registry.Class<ClickableObject, Behaviour>("ClickableObject")
        .Method("SetClickListener", &ClickableObject::SetClickListener)
        .Method("SetClickable", &ClickableObject::SetClickable);
}

}  // namespace

void BindMovement(ScriptRegistry& registry) {
    BindTapPicking(registry);
    BindGridFindWay(registry);
    BindMoveableObject(registry);
    BindRGUIMovers(registry);
}

}  // namespace Lightfoot
