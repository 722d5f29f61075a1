#pragma once

#include "engine/scene/scene_manager.h"

namespace Lightfoot {

/// The scene with which every start and restart begins: "GameRoot", and the objects beneath it that services and
/// scripts find by path.
SceneRoots BuildFirstScene();

}  // namespace Lightfoot
