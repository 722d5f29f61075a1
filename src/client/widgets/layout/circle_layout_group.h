#pragma once

#include "engine/ui/layout/circle_layout.h"
#include "engine/ui/layout/layout_groups.h"

namespace Lightfoot {

/// Spreads its children over a circle or along a sector around its pivot, and asks for the radius and the size of
/// what it placed.
class CircleLayoutGroup final : public LayoutGroup, public CircleLayout {
    VELLUM_CLASS(CircleLayoutGroup, LayoutGroup)
public:
    void CalcLayoutInput(int axis) override;
    void SetLayout(int /*axis*/) override { CalculateRadial(*this); }

    LayoutMode GetMode() const { return mode; }
    float GetRadius() const { return radius; }
    float GetInitAngle() const { return initAngle; }
    uint8_t GetKeepRadLen() const { return keepRadLen ? 1 : 0; }
    float GetKeepRadLenVal() const { return keepRadLenVal; }
    float GetSectorAngle() const { return sectorAngle; }
    uint8_t GetSectorAlignCenter() const { return sectorAlignCenter ? 1 : 0; }
    uint8_t GetSectorClockwise() const { return sectorClockwise ? 1 : 0; }

    /// Lays the children out again at once, from the new angle on.
    void SetInitAngle(float angle);

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
