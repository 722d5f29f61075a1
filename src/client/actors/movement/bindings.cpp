/*
 * Publishes the path finder, the movers and the tap classes to scripts, as chains of calls on the
 * ScriptRegistry. BindMovement is the one entry point and runs four helpers, once each.
 * MoveableObject and RGUIMoveableObject take their common members from BindWalking, so a member
 * added there appears on both, while RGUIFightSceneObj has a list of its own. Within a chain a
 * Describe text belongs to the entry just before it, so a new entry must not come between another
 * and its text. The quoted names are what scripts use: a C++ member can be renamed freely, but a
 * changed string breaks its callers.
 */
#include "client/actors/movement/bindings.h"

#include "client/actors/movement/click_manager.h"
#include "client/actors/movement/grid_find_way.h"
#include "client/actors/movement/moveable_object.h"
#include "client/actors/movement/rgui_movers.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

// LoadData is overloaded, so its address alone names no single function, and each cast below picks
// one. Both go under one script name and differ in the number of arguments: five for the scene
// table form, which has an extra int for the scene id, and four for the text form. The path calls
// work on state kept in the finder and go in order: LoadData, FindWay, GenerateInflexPoints, and
// then GetPathLenth and GetPathPoint, which read the corners. Cells are numbered row by row: with
// a width of 100, cell (3, 2) is at index 3 + 2 × 100 = 203.
void BindGridFindWay(ScriptRegistry& registry) {
    using LoadFromTable = void (GridFindWay::*)(int, int, int, std::string_view, int);
    using LoadFromText = void (GridFindWay::*)(int, int, std::string_view, int);
    // A value after a member pointer stands for a trailing argument that the script leaves out; it
    // must be given here because C++ default arguments are not part of a function pointer's type.
    // SetBlock without a kind thus passes 0. Outside the grid the queries do not agree: IsWaterWay
    // and IsWaterRipple answer false, but IsBlock, IsObstacleWay, IsInSafeArea and IsHighArea
    // answer true. A script that may ask about a cell beyond the edge has to compare it with Width
    // and Height first, or it will take the outside for a high area.
    registry.Class<GridFindWay>("GridFindWay")
        .Describe(
            "Finds walking paths on the grid of one map, cell (x, y) at index x + y × width; scripts make one sized "
            "for the largest map and load each map into it.")
        .Constructor<>()
        .Describe(
            "a finder sized for the largest grid of the scene table, or for a width, height and number of cells that "
            "are not obstacles.")
        .Constructor<int, int, int>()
        .Static("IsUseRsceneLogicData", &GridFindWay::IsUseRsceneLogicData)
        .Describe("whether grids come from the scene table rather than from text.")
        .Method("LoadData", static_cast<LoadFromTable>(&GridFindWay::LoadData))
        .Describe(
            "loads a map's grid from the scene table by scene id, falling back to the text mask given, or from the "
            "text mask alone; valuedCount is the number of cells that are not obstacles.")
        .Method("LoadData", static_cast<LoadFromText>(&GridFindWay::LoadData))
        .Property("Width", &GridFindWay::GetWidth)
        .Describe("the width of the loaded grid, in cells.")
        .Property("Height", &GridFindWay::GetHeight)
        .Describe("the height of the loaded grid, in cells.")
        .Method("FindWay", &GridFindWay::FindWay, false, false)
        .Describe(
            "searches a path between two cells, optionally through high areas and dynamic blocks; false when either "
            "end is outside or blocked, when both are one cell, or when no path is found.")
        .Method("GenerateInflexPoints", &GridFindWay::GenerateInflexPoints)
        .Describe("reduces the last path to its corners, ending where it comes within range cells of the target.")
        .Method("GetPathLenth", &GridFindWay::GetPathLenth)
        .Describe("the number of corners of the last path.")
        .Method("GetPathPoint", &GridFindWay::GetPathPoint)
        .Describe("the x and y of a corner of the path, counted from the start; an error for an index outside it.")
        .Method("IsWaterWay", &GridFindWay::IsWaterWay)
        .Describe("whether the cell is water; false outside the grid.")
        .Method("IsBlock", &GridFindWay::IsBlock, false, false)
        .Describe(
            "whether the cell cannot be walked: outside, an obstacle, a border, a dynamic block, or a high area unless "
            "ignored; with ignoreBlock only outside counts.")
        .Method("IsObstacleWay", &GridFindWay::IsObstacleWay)
        .Describe("whether the cell is an obstacle that the search may cross; true outside the grid.")
        .Method("IsInSafeArea", &GridFindWay::IsInSafeArea)
        .Describe("whether the cell lies in a safe area; true outside the grid.")
        .Method("IsHighArea", &GridFindWay::IsHighArea)
        .Describe("whether the cell is a high area; true outside the grid.")
        .Method("GetTargetXY", &GridFindWay::GetTargetXY)
        .Describe(
            "where a mover at a cell should go to come within range of the end cell, and how far from the end that is, "
            "as x, y and range.")
        .Method("GetLineEndXY", &GridFindWay::GetLineEndXY, false, false)
        .Describe(
            "the last free cell before the first blocked one on the straight line from the start toward the end, as x "
            "and y.")
        .Method("GetLineEndXY2", &GridFindWay::GetLineEndXY2, false, false)
        .Describe("the first free cell going back from the end toward the start on the straight line, as x and y.")
        .Method("IsWayLine", &GridFindWay::IsWayLine, false, false)
        .Describe("whether every cell on the straight line after the start is free, the end included.")
        .Method("SetBlock", &GridFindWay::SetBlock, 0)
        .Describe("blocks a cell until the next load; kind 2 still lets the search through. A cell outside is ignored.")
        .Method("RevertBlock", &GridFindWay::RevertBlock)
        .Describe("lifts the dynamic block of a cell.")
        .Method("IsWaterRipple", &GridFindWay::IsWaterRipple)
        .Describe("whether the cell shows ripples on water; false outside the grid.")
        .Method("FindNearestValidPoint", &GridFindWay::FindNearestValidPoint)
        .Describe(
            "the cell itself when free, else the first free one of eight probes on each ring out to range, as x and "
            "y.");
}

/// The members that both movers share, under the same names.
template <class Mover>
void BindWalking(ScriptBinding<Mover>& binding) {
    using PointMove = void (MoverCore::*)(Vector3, float);
    using PointPlace = void (MoverCore::*)(Vector3);
    using EulerTurn = void (MoverCore::*)(Vector3);
    using QuaternionTurn = void (MoverCore::*)(Quaternion);
    // The aliases name MoverCore because a pointer to an inherited member has the type of the
    // class that declares it, not of Mover. The lambdas add forms that take loose numbers beside
    // those that take a vector, and SetRotation spells out Vector3 to settle on the Euler
    // overload. A turn slows as it nears its target: at speed 5 and a frame of 0.02 seconds the
    // share is 0.1, so 90 degrees left become 81, then 72.9. SetEnterWaterCallBack calls its
    // function during registration, so whatever that function uses must be ready before. Height
    // cannot be asked for the world origin, which means the object itself.
    binding.Method("Reset", &Mover::Reset)
        .Describe("stops and clears everything that scripts set: flags, callbacks and offsets.")
        .Method("SetRotateCallback", &Mover::SetRotateCallback)
        .Describe("a function called with 1 when a turn reaches its target and 0 when it is stopped.")
        .Method("SetMoveCallback", &Mover::SetMoveCallback)
        .Describe(
            "a function called with 1 when a move arrives, 0 when it is stopped, and 2 when a light-body step is too "
            "high.")
        .Method("SetOffset", &Mover::SetOffset)
        .Describe("an offset added to every placement, applied at once while on the ground.")
        .Method("GetOffsetY", &Mover::GetOffsetY)
        .Describe("the height of the placement offset.")
        .Method("GetOffset", &Mover::GetOffset)
        .Describe("the placement offset.")
        .Method("SetPosition", [](Mover& mover, float x, float y, float z) { mover.SetPosition({x, y, z}); })
        .Describe("puts the object on the ground below a point, with the offsets; ignored while off the ground.")
        .Method("SetPosition", static_cast<PointPlace>(&Mover::SetPosition))
        .Method("SetRotation", [](Mover& mover, float x, float y, float z) { mover.SetRotation(Vector3{x, y, z}); })
        .Describe("turns the object at once, to Euler angles in degrees or a quaternion.")
        .Method("SetRotation", static_cast<QuaternionTurn>(&Mover::SetRotation))
        .Method("SetRotation", static_cast<EulerTurn>(&Mover::SetRotation))
        .Method("RotateTo",
                [](Mover& mover, float x, float y, float z, float speed) { mover.RotateTo({x, y, z}, speed); })
        .Describe(
            "turns to face a point's horizontal direction, each frame by the share speed × unscaled seconds of the "
            "turn left; ignored while off the ground or for a point right above or below.")
        .Method("RotateTo", static_cast<PointMove>(&Mover::RotateTo))
        .Method("StopRotate", &Mover::StopRotate)
        .Describe("stops a turn, calling the turn function with 0.")
        .Method("MoveTo", [](Mover& mover, float x, float y, float z, float speed) { mover.MoveTo({x, y, z}, speed); })
        .Describe("walks to a point at a speed in units a second of unscaled time; ignored while off the ground.")
        .Method("MoveTo", static_cast<PointMove>(&Mover::MoveTo))
        .Method("StopMove", &Mover::StopMove)
        .Describe("stops a walk, calling the move function with 0.")
        .Method("Height", &Mover::Height)
        .Describe(
            "the ground height on one layer below a point, or below the object for the origin; minus infinity for no "
            "ground, an error for a layer that does not exist.")
        .Method("SetEnterWaterCallBack", &Mover::SetEnterWaterCallBack)
        .Describe(
            "a function called with true or false as the object enters or leaves water, and at once with the present "
            "state.")
        .Method("SetIsKeepGroundH", &Mover::SetIsKeepGroundH)
        .Describe("whether a point without ground keeps the object's own height.")
        .Field("isWalkFree", &Mover::isWalkFree)
        .Describe("whether walks go in straight lines, without ground following or offsets.")
        .Field("enableQingGong", &Mover::enableQingGong)
        .Describe("whether light-body mode is on, which jumps need.")
        .Field("ignoreFixGroundHeight", &Mover::ignoreFixGroundHeight)
        .Describe("whether the height is never set to the ground, so that a walk follows the target's height too.")
        .Property("CheckWater", &Mover::GetCheckWater, &Mover::SetCheckWater)
        .Describe("whether the object stands on the water's surface where the water is deeper than WaterHeight.")
        .Property("WaterHeight", &Mover::GetWaterHeight, &Mover::SetWaterHeight)
        .Describe(
            "how far the water's surface must lie above the ground before the object stands on it, for CheckWater.")
        .Property("IsOnGround", &Mover::IsOnGround)
        .Describe("whether the object stands on the ground rather than in a jump.");
}

// Registers the jump's state enum and its asset before the mover whose functions use them. The
// mover's own chain then comes in two parts: the walking members shared with the RGUI mover, and
// after them the jump, building and flying members that only this class has.
void BindMoveableObject(ScriptRegistry& registry) {
    // The state function receives these values, so scripts can compare its argument with the names
    // None, Up, Down, ReadyToGround, OnGround and Stop instead of bare numbers.
    registry.Enum<QingGongState>("QingGongState")
        .Describe("The stage of a light-body jump, as the state function hears it.");
    // The binding names Object as the parent, although the C++ class derives from Asset. Time has
    // a getter and no setter, and only enabled curves count towards it: with an enabled vertical
    // curve ending at 0.8 and a disabled horizontal one ending at 1.2, it is 0.8. Because the
    // asset works the time out once, a curve edited after the first read does not change it.
    registry.Class<ActorQingGongObject, Object>("ActorQingGongObject")
        .Describe("A light-body jump as authored: its vertical and horizontal speed curves.")
        .Property("Time", &ActorQingGongObject::GetTime)
        .Describe("the jump's length in seconds: the later last key of its curves.");

    // Held in a named variable because BindWalking takes a non-const reference, which cannot bind
    // to the temporary at the end of a chain, and because the chain goes on after that call.
    ScriptBinding<MoveableObject> binding =
        registry.Class<MoveableObject, Behaviour>("MoveableObject")
            .Describe(
                "Walks and turns an actor for scripts on the ground found below it, follows water when asked, keeps a "
                "flyer above the ground, and hands the actor to the light-body jump.");
    // The template argument is deduced as MoveableObject, so the member pointers are looked up in
    // this class. The call fails to compile if the mover lacks one of the shared members.
    BindWalking(binding);
    // Jump and SimpleJump do nothing unless enableQingGong, a field bound in BindWalking, is on,
    // so a script sets it first. SetQingGongTarget has a target to move only after SimpleJump,
    // since Jump follows the facing direction. IsTunnelArea also answers false while light-body
    // mode is off, so false alone does not prove that the position is outside a tunnel. Progress
    // in JumpFormAir is a share of the jump's time, as in AddJumpForce: 0.25 of a jump of 2
    // seconds begins at 0.5 seconds.
    binding.Method("SetStateChangeCallBack", &MoveableObject::SetStateChangeCallBack)
        .Describe("a function called with the QingGongState as a light-body jump moves from stage to stage.")
        .Method("Jump", &MoveableObject::Jump)
        .Describe(
            "starts a light-body jump of the given kind in the facing direction; nothing outside light-body mode.")
        .Method("SimpleJump", &MoveableObject::SimpleJump, false)
        .Describe(
            "starts a light-body jump of the given kind toward a point, steered by itself when autoJump is true; "
            "nothing outside light-body mode.")
        .Method("ForceLanding", &MoveableObject::ForceLanding)
        .Describe("brings a light-body jump down at once.")
        .Method("StopQinggong", &MoveableObject::StopQinggong)
        .Describe("ends a light-body jump where it is.")
        .Method("AdjustMoveMent", &MoveableObject::AdjustMoveMent)
        .Describe("steers a light-body jump in the air by a forward x and y; nothing on the ground.")
        .Method("SetQingGongTarget", &MoveableObject::SetQingGongTarget)
        .Describe("moves the target of a jump that SimpleJump started.")
        .Method("SetGravityMultiplier", &MoveableObject::SetGravityMultiplier)
        .Describe("a factor on the gravity of light-body jumps.")
        .Method(
            "SetGridFindWay",
            [](MoveableObject&, std::shared_ptr<GridFindWay> grid) { MoveableObject::SetGridFindWay(std::move(grid)); })
        .Describe("the walk grid that light-body jumps read, for every mover.")
        .Method("SetLogicMap",
                [](MoveableObject&, int originX, int originY, int cellWidth, int cellHeight) {
                    // The instance parameter has no name because the call goes to a static
                    // function: scripts use method syntax on one mover, but the new origin and
                    // cell size hold for every mover. The same goes for SetGridFindWay above. The
                    // two belong together on a map change, since a new grid read with the old
                    // origin or cell size would match world positions to the wrong cells.
                    MoveableObject::SetLogicMap(originX, originY, cellWidth, cellHeight);
                })
        .Describe("where the walk grid lies in the world: its origin and the size of a cell, for every mover.")
        .Method("SetDrag", &MoveableObject::SetDrag)
        .Describe("the drag of light-body jumps.")
        .Method("JumpFormAir", &MoveableObject::JumpFormAir)
        .Describe(
            "starts a light-body jump of the given kind in the air at a height, facing a point, part of the way "
            "through by progress.")
        .Method("IsTunnelArea", &MoveableObject::IsTunnelArea)
        .Describe("whether a world position lies in a tunnel of the walk grid; false outside light-body mode.")
        .Field("checkBuilding", &MoveableObject::checkBuilding)
        .Describe("whether buildings count as ground outside light-body mode.")
        .Property("JumpHorizonSpeed", &MoveableObject::GetJumpHorizonSpeed, &MoveableObject::SetJumpHorizonSpeed)
        .Describe("the forward speed of light-body jumps, in units a second; 5 by default.")
        .Property("IsFly", &MoveableObject::GetIsFly, &MoveableObject::SetIsFly)
        .Describe("whether the actor flies; switching on lifts it to its least flying height above the ground.");
}

// Covers two RGUI components with different rules. RGUIMoveableObject follows the ground and
// shares the walking members, while RGUIFightSceneObj keeps a fixed height and repeats names such
// as MoveTo and SetOffset with meanings of its own, so a change to the shared texts must not be
// copied to it blindly.
void BindRGUIMovers(ScriptRegistry& registry) {
    ScriptBinding<RGUIMoveableObject> binding = registry.Class<RGUIMoveableObject, RGUICom>("RGUIMoveableObject")
                                                    .Describe(
                                                        "The RGUI mover: the same walking, turning, ground and water "
                                                        "rules for actors of RGUI templates, always on the ground.");
    // The shared texts speak of jumps and of being off the ground, but this mover is always on the
    // ground, so the conditions that ignore a call while in the air do not arise here.
    BindWalking(binding);
    // Release clears the callbacks and offsets that scripts set, so an actor that takes the
    // component from the pool again has to set them anew. OnUpdate is called by the interface each
    // frame; a script that calls it as well adds a second step to that frame.
    binding.Method("Release", &RGUIMoveableObject::Release)
        .Describe("gives the component back to its pool, clearing what scripts set.")
        .Method("OnUpdate", &RGUIMoveableObject::OnUpdate)
        .Describe("one frame's step of walking and turning; the interface calls it itself.");

    using PointMove = void (RGUIFightSceneObj::*)(Vector3, float);
    using PointTurn = void (RGUIFightSceneObj::*)(Vector3, float, bool);
    using EulerTurn = void (RGUIFightSceneObj::*)(Vector3);
    using QuaternionTurn = void (RGUIFightSceneObj::*)(Quaternion);
    using Fight = RGUIFightSceneObj;
    // These aliases name the class itself, since its overloads are its own and not those of
    // MoverCore. SetPosition needs no cast because it has a single form. MoveTo counts physics
    // steps and not real time: for 10 units at speed 5 and a physics step of 0.02 seconds, the
    // move lasts 2 seconds of counted time, or 100 updates. That takes 2 real seconds at 50 frames
    // a second but only 1 at 100. Turns do use the frame's unscaled time, so a move and a turn
    // started together drift apart as the frame rate changes.
    registry.Class<Fight, RGUICom>("RGUIFightSceneObj")
        .Describe(
            "Moves an object of a fight scene at a fixed height along timed straight lines, and turns it; no ground is "
            "queried.")
        .Method("Release", &Fight::Release)
        .Describe("gives the component back to its pool, stopping and clearing it.")
        .Method("Reset", &Fight::Reset)
        .Describe("stops and clears everything but the fixed height.")
        .Method("OnUpdate", &Fight::OnUpdate)
        .Describe("one frame's step of moving and turning; the interface calls it itself.")
        .Method("SetRotateCallback", &Fight::SetRotateCallback)
        .Describe("a function called with 1 when a turn reaches its target and 0 when it is stopped.")
        .Method("SetMoveCallback", &Fight::SetMoveCallback)
        .Describe("a function called with 1 when a move arrives and 0 when it is stopped.")
        .Method("SetFixY", &Fight::SetFixY)
        .Describe("the height at which the object moves.")
        .Method("SetOffset", &Fight::SetOffset)
        .Describe("an offset added to every placement; the object moves to the fixed height at once.")
        .Method("GetOffsetY", &Fight::GetOffsetY)
        .Describe("the height of the placement offset.")
        .Method("GetOffset", &Fight::GetOffset)
        .Describe("the placement offset.")
        .Method("SetPosition", [](Fight& mover, float x, float y, float z) { mover.SetPosition({x, y, z}); })
        .Describe("puts the object at a point at the fixed height; the given height is not used.")
        .Method("SetPosition", &Fight::SetPosition)
        .Method("SetRotation", [](Fight& mover, float x, float y, float z) { mover.SetRotation(Vector3{x, y, z}); })
        .Describe("turns the object at once, to Euler angles in degrees or a quaternion.")
        .Method("SetRotation", static_cast<QuaternionTurn>(&Fight::SetRotation))
        .Method("SetRotation", static_cast<EulerTurn>(&Fight::SetRotation))
        .Method(
            "RotateTo",
            [](Fight& mover, float x, float y, float z, float speed, bool isImmediately) {
                // The false after this lambda fills in isImmediately for scripts that pass only a
                // point and a speed, and it is repeated for the vector form because each
                // registration carries its own defaults. An immediate turn still reports 1, so a
                // script that waits for the turn function works in both modes.
                mover.RotateTo({x, y, z}, speed, isImmediately);
            },
            false)
        .Describe(
            "turns to face a point's horizontal direction, each frame by the share speed × unscaled seconds of the "
            "turn left, or at once with isImmediately, calling the turn function with 1; nothing for a point right "
            "above or below.")
        .Method("RotateTo", static_cast<PointTurn>(&Fight::RotateTo), false)
        .Method("StopRotate", &Fight::StopRotate)
        .Describe("stops a turn, calling the turn function with 0.")
        .Method("MoveTo", [](Fight& mover, float x, float y, float z, float speed) { mover.MoveTo({x, y, z}, speed); })
        .Describe(
            "moves to a point in a straight line at a speed in units a second, counting one physics step of time for "
            "each update whatever the frame's length.")
        .Method("MoveTo", static_cast<PointMove>(&Fight::MoveTo))
        .Method("StopMove", &Fight::StopMove)
        .Describe("stops a move, calling the move function with 0.");
}

// Clickable, which ties colliders to their owner, is not registered here: scripts work with the
// owning ClickableObject and reach all its parts through it.
void BindTapPicking(ScriptRegistry& registry) {
    // Instance changes when a later manager wakes and is nil once that one is destroyed, so
    // scripts should read it afresh and not keep it across scenes. Ground listeners belong to one
    // manager and do not move to the next. The value returned by ListenClickGround has to be kept,
    // because it is what identifies the listener when it is removed.
    registry.Class<ClickManager, Behaviour>("ClickManager")
        .Describe(
            "On a scene camera's object: casts each tap from that camera at the clickable things and, when none is "
            "hit, at the ground.")
        .StaticProperty("Instance", &ClickManager::GetInstance)
        .Describe("the click manager made last, while it lives, or nil.")
        .Method("ListenClickGround", &ClickManager::ListenClickGround)
        .Describe(
            "adds a function called with the hit when a tap lands on the ground; returns what UnlistenClickGround "
            "takes.")
        .Method("UnlistenClickGround", &ClickManager::UnlistenClickGround)
        .Describe("removes a function that ListenClickGround added.");
    // An object holds one click listener, so setting another replaces the first, unlike the ground
    // listeners of ClickManager, which add up. With SetClickable(false) the colliders themselves
    // are off, so a tap passes through to whatever lies behind, the ground included.
    registry.Class<ClickableObject, Behaviour>("ClickableObject")
        .Describe("A thing in the world that can be tapped on any of its parts.")
        .Method("SetClickListener", &ClickableObject::SetClickListener)
        .Describe("the function called when any part is tapped.")
        .Method("SetClickable", &ClickableObject::SetClickable)
        .Describe("switches the colliders of every part on or off, also of parts that register later.");
}

}  // namespace

// A new helper must be called from here, or its classes never reach the scripts.
void BindMovement(ScriptRegistry& registry) {
    BindTapPicking(registry);
    BindGridFindWay(registry);
    BindMoveableObject(registry);
    BindRGUIMovers(registry);
}

}  // namespace Lightfoot
