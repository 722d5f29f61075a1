#include "client/actors/cameras/camera_classes.h"

#include "client/actors/cameras/camera_follow.h"
#include "client/actors/cameras/camera_utilities.h"
#include "engine/scene/object_class.h"

namespace Lightfoot {

void RegisterCameraClasses() {
    ClassRegistry::Register<CameraFollow, CameraFollow2, CameraCullingDistance>();
}

}  // namespace Lightfoot
