#pragma once

#include "client/render/frame/features.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// The base of the features that are scene components. Feature profiles know each by the name of its class, and it
/// leaves the registry as it is disabled.
class FeatureBehaviour : public Behaviour, public IFeature {
    VELLUM_CLASS(FeatureBehaviour, Behaviour)
public:
    std::string_view GetFeatureTypeName() const final { return GetClass().GetName(); }
    using IFeature::Execute;
    void Execute(PassEvent, PipelineContext&) override {}

protected:
    FeatureBehaviour() = default;

    void OnDisable() override { Features::RemoveFeature(this); }
};

}  // namespace Lightfoot
