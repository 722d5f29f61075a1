/*
 * Exposes four RGUI interface components to scripts, each registered with RGUICom as its base. The
 * calls are chained, and each Describe documents the class or member added just before it, so the
 * two must stay together when entries move. Fields give scripts the member itself, while
 * properties go through a getter and a setter.
 */
#include "client/actors/interface/bindings.h"

#include "client/actors/interface/rgui_ui_3d_model.h"
#include "client/actors/interface/rgui_ui_followers.h"
#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "script/script_registry.h"

namespace Lightfoot {

// The quoted names are what scripts use. A C++ member can be renamed freely as long as its string
// stays: "Camera", for example, reaches gameCamera.
void BindInterfaceComponents(ScriptRegistry& registry) {
    // Target, Camera and Canvas are plain fields, so an assignment only stores the value, and the
    // component uses it when it next places the node. SetIsFixVisible is bound as a method alone,
    // which gives scripts no way here to read the setting back.
    registry.Class<RGUIUIFollowTarget, RGUICom>("RGUIUIFollowTarget")
        .Describe(
            "Keeps its node over a scene object, seen through the main camera or a camera of its own, just before the "
            "canvases are drawn.")
        .Method("SetIsFixVisible", &RGUIUIFollowTarget::SetIsFixVisible)
        .Describe("whether the node shows even while the object is behind the camera.")
        .Field("Target", &RGUIUIFollowTarget::target)
        .Describe("the scene object to stay over, or nil.")
        .Field("Camera", &RGUIUIFollowTarget::gameCamera)
        .Describe("a camera of its own to look through, or nil for the main camera.")
        .Field("Canvas", &RGUIUIFollowTarget::canvas)
        .Describe("the canvas in which the node is placed.");
    // Both members are properties because an assignment has to run the setter. Bound as a plain
    // field, TargetTransform would change without the immediate rescale that its description
    // promises.
    registry.Class<RGUIUIFollowDistance, RGUICom>("RGUIUIFollowDistance")
        .Describe(
            "Scales its node from 1 at the least distance of its target from the main camera to 0.5 at the greatest, "
            "hides it beyond, and draws nearer plates over farther ones.")
        .Property("MaxDistance", &RGUIUIFollowDistance::GetMaxDistance, &RGUIUIFollowDistance::SetMaxDistance)
        .Describe("the distance from the main camera beyond which the node hides, in world units.")
        .Property("TargetTransform", &RGUIUIFollowDistance::GetTargetTransform,
                  &RGUIUIFollowDistance::SetTargetTransform)
        .Describe("the scene object whose distance counts; a new one rescales the node at once.");
    using Fight = RGUIUIFightSceneFollow;
    // Canvas is a property because setting it also takes the canvas's rectangle, whereas Target
    // and Camera are stored without further work. CalculateScreenPosition is static: it needs no
    // component, and scripts pass it the camera, canvas, rectangle and sizes themselves.
    registry.Class<Fight, RGUICom>("RGUIUIFightSceneFollow")
        .Describe(
            "Keeps its node over an object of a fight scene that its own camera draws into an area of the interface.")
        .Static("CalculateScreenPosition", &Fight::CalculateScreenPosition)
        .Describe(
            "the local position in a rectangle at which a world position shows, for a camera rendering a w by h area "
            "with an offset x, y and a view of viewW by viewH; zero when camera, canvas or rectangle is missing.")
        .Field("Target", &Fight::target)
        .Describe("the object of the fight scene to stay over, or nil.")
        .Field("Camera", &Fight::gameCamera)
        .Describe("the camera that draws the fight scene.")
        .Property("Canvas", &Fight::GetCanvas, &Fight::SetCanvas)
        .Describe("the canvas in which the node is placed; setting takes its rectangle too.")
        .Method("SetIsFixVisible", &Fight::SetIsFixVisible)
        .Describe("whether the node shows even while the object is out of the camera's view.")
        .Method("SetOffValue", &Fight::SetOffValue)
        .Describe("an offset added to the node's place.")
        .Method("SetSceneSize", &Fight::SetSceneSize)
        .Describe("the width and height of the area that the fight camera renders.")
        .Method("SetDesignScreen", &Fight::SetDesignScreen)
        .Describe("the width and height of the design screen, 1664 by 768 by default.")
        .Method("FlushCurPos", &Fight::FlushCurPos)
        .Describe("places the node at the next step even when nothing has moved.")
        .Method("Release", &Fight::Release)
        .Describe("puts everything back as it was made.");
    // The two object methods form a pair: what OnAddGameobject adopts goes back through
    // OnRemoveGameObject, which restores its layers, render queues and effects. Their names differ
    // in the case of one letter, "Gameobject" against "GameObject", and scripts have to use each
    // as it is written here.
    registry.Class<RGUIUI3DModel, RGUICom>("RGUIUI3DModel")
        .Describe(
            "Draws 3D objects inside an RGUI interface, between its own layers, ordered with its canvas and clipped to "
            "the rectangle mask above it.")
        .Method("SetIsSupportClip", &RGUIUI3DModel::SetIsSupportClip)
        .Describe(
            "whether the objects are clipped to the rectangle mask above the node; a clip in force stays until the "
            "rectangle changes.")
        .Method("OnAddGameobject", &RGUIUI3DModel::OnAddGameobject)
        .Describe("adopts an object to show in the model; nil is ignored.")
        .Method("OnRemoveGameObject", &RGUIUI3DModel::OnRemoveGameObject)
        .Describe(
            "gives back an object that leaves the model, with its layers, render queues and effects; nil is ignored.");
}

}  // namespace Lightfoot
