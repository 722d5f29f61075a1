#pragma once

#include "client/render/post/bloom_post.h"

namespace Lightfoot {

/// The last of a camera's drawing: its effects, between two pass events. A camera has them when the settings allow
/// some for its kind and its object carries an enabled volume.
class PostProcessing : public IExecute {
public:
    AttributeFlag GetAttributeFlag(const PipelineContext& context);
    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    static bool IsOpen(const PipelineContext& context);

    /// Brings the volume stack up to date for the camera, if it has effects at all.
    bool IsBloomOpening(const PipelineContext& context);

    UberData uberData;
    BloomPost bloomPost{uberData};
    UberPost uberPost{uberData};
};

}  // namespace Lightfoot
