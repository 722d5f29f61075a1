/*
 * Declares the shadow modifier and the outline built on it, which differ only in how many copies
 * they ask for. Settings come from a pooled record, and a setter detaches them from it.
 */
#pragma once

#include "client/rgui/graphics/text/modifiers/rgui_mesh_modifier.h"
#include "engine/ui/effects/vertex_effects.h"

namespace Lightfoot {

/// Also the record of an outline.
struct ShadowItem {
    ShadowEffect effect{Color::kBlack, {1.0f, -1.0f}, true};
};

void Fields(RGUIArchive& archive, ShadowItem& item);

/// A drop shadow under a text.
class RGUIShadow : public RGUIMeshModifier {
public:
    const Color& GetEffectColor() const { return effect.effectColor; }
    void SetEffectColor(const Color& value);
    Vector2 GetEffectDistance() const { return effect.effectDistance; }
    void SetEffectDistance(Vector2 value);
    void GetInspectorInfo(Color& color, Vector2& effectDistance) const {
        color = effect.effectColor;
        effectDistance = effect.effectDistance;
    }

    void ReadInPool(int index) override { effect = TakeItem<ShadowItem>(index).effect; }
    void ModifyMesh(RGUIVertexStream& stream) override;
    // The original counts once beside its copies: with a copy count of 4, 40 vertices become 200.
    // ModifyMesh uses the same GetCopyCount, so the announced size follows the copies requested.
    void TryGenerateModifyMeshCount(int& vertexCount) override { vertexCount *= GetCopyCount() + 1; }

private:
    virtual int GetCopyCount() const { return ShadowEffect::kShadowCopies; }
    void OnEffectChanged();

    ShadowEffect effect;
};

/// A shadow to all four sides.
class RGUIOutline final : public RGUIShadow {
    int GetCopyCount() const override { return ShadowEffect::kOutlineCopies; }
};

}  // namespace Lightfoot
