#pragma once

#include "engine/scene/component.h"

namespace Lightfoot {

/// A mark that the authoring tools leave on a model. Templates name it, but nothing acts on it.
class AnimatorBoneOptimizer final : public Component {
    VELLUM_CLASS(AnimatorBoneOptimizer, Component)
};

}  // namespace Lightfoot
