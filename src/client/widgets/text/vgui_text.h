#pragma once

#include "engine/ui/widgets/text.h"

namespace Lightfoot {

struct PooledTextGenerator;

/// A label that lays itself out in a generator lent by a pool that all such labels share, and gives it back while it
/// is disabled, so that a list of many hidden labels holds no layouts. It leaves quads of no area out of its mesh.
class VGUIText final : public Text {
    VELLUM_CLASS(VGUIText, Text)
public:
    /// Lent on first use.
    TextGenerator& GetCachedTextGenerator();

    static int GetIdleGeneratorCount();

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnPopulateMesh(VertexHelper& geometry) override;

private:
    void ReturnGenerator();

    PooledTextGenerator* textCache = nullptr;
};

}  // namespace Lightfoot
