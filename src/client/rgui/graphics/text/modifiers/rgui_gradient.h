#pragma once

#include "client/rgui/graphics/text/modifiers/rgui_mesh_modifier.h"
#include "engine/ui/effects/vertex_effects.h"

namespace Lightfoot {

struct UIGradientItem {
    GradientEffect effect;
};

void Fields(RGUIArchive& archive, UIGradientItem& item);

/// Colours a text with a gradient.
class RGUIUIGradient final : public RGUIMeshModifier {
public:
    const GradientEffect& GetEffect() const { return effect; }
    void GetInspectorInfo(GradientEffect::GradientModeEnum& gradientMode,
                          GradientEffect::GradientDirectionEnum& gradientDirection,
                          GradientEffect::ColorModeEnum& colorMode, Color& vertex1, Color& vertex2) const {
        gradientMode = effect.gradientMode;
        gradientDirection = effect.gradientDirection;
        colorMode = effect.colorMode;
        vertex1 = effect.vertex1;
        vertex2 = effect.vertex2;
    }

    // Both show at the text's next rebuild, and cause none.
    void SetColor1(const Color& value);
    void SetColor2(const Color& value);

    void ReadInPool(int index) override { effect = TakeItem<UIGradientItem>(index).effect; }
    void ModifyMesh(RGUIVertexStream& stream) override;

private:
    GradientEffect effect;
};

struct UIFlippableItem {
    bool horizontal = false;
    bool veritical = false;
};

void Fields(RGUIArchive& archive, UIFlippableItem& item);

/// Mirrors a mesh in its rectangle. Its type is not among those that a node runs as modifiers, and templates are
/// tuned to that, so it has no visible effect.
class RGUIUIFlippable final : public RGUICom {
public:
    void ReadInPool(int index) override { settings = GetItem<UIFlippableItem>(index); }
    void GetInspectorInfo(bool& horizontal, bool& veritical) const {
        horizontal = settings.horizontal;
        veritical = settings.veritical;
    }
    void ModifyMesh(RGUIVertexStream& stream) override;

    UIFlippableItem settings;
};

}  // namespace Lightfoot
