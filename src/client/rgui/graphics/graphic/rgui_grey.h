#pragma once

#include "client/rgui/core/components/rgui_com.h"

namespace Vellum {
class Material;
}

namespace Lightfoot {

/// Greys its node and all beneath it. The state lies in the nodes' flags and the graphics' materials, and so outlives
/// this component.
class RGUIGrey final : public RGUICom {
public:
    // Around the re-parenting of an object that comes out of its pool.
    static void OnStartResumeInGoPool();
    static void OnStopResumeInGoPool();

    /// For a re-parented node: between those two calls, takes the grey off that node alone.
    static void TryResume(RGUINode* node);

    /// Greying without a material is refused.
    void SetIsGrey(bool value, const Handle<Material>& greyMaterial);
    bool GetIsGrey() const { return isGrey; }
    void GetInspectorInfo(bool& isGrey) const { isGrey = this->isGrey; }

    void Release() override { isGrey = false; }

private:
    bool isGrey = false;
};

}  // namespace Lightfoot
