#include "client/actors/movement/bindings.h"

#include "client/actors/movement/grid_find_way.h"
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

}  // namespace

void BindMovement(ScriptRegistry& registry) {
    BindGridFindWay(registry);
}

}  // namespace Lightfoot
