#pragma once

#include "client/render/settings/pipeline_resources.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

/// The game's own pipeline resources, which name the rendering layers that the pipeline leaves to it.
class QXPipelineResources final : public BasePipelineResources {
    VELLUM_CLASS(QXPipelineResources, BasePipelineResources)

public:
    static constexpr size_t kFirstOwnLayer = 15;

    void GetRenderingLayerMaskNames(LayerNames& names) const override {
        const size_t count = std::min(renderingLayerMaskNames.size(), names.size() - kFirstOwnLayer);
        std::copy_n(renderingLayerMaskNames.begin(), count, names.begin() + kFirstOwnLayer);
    }

    std::vector<std::string> renderingLayerMaskNames;

private:
    void Fields(FieldArchive& archive) override { archive.Value("renderingLayerMaskNames", renderingLayerMaskNames); }
};

}  // namespace Lightfoot
