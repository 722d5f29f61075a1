#pragma once

#include "engine/ui/layout/flow_layout.h"
#include "engine/ui/layout/layout_groups.h"

namespace Lightfoot::Korbelt {

/// Places its children in rows that wrap, and keeps the width of the last row, where a rich text group goes on.
class FlowLayoutGroup2 final : public LayoutGroup, public FlowLayout {
    VELLUM_CLASS(FlowLayoutGroup2, LayoutGroup)
public:
    void CalcLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    /// Measuring leaves it with the spacing after the last child, placing without.
    float GetLastRowWidth() const { return lastRowWidth; }
    void SetLastRowWidth(float value) { lastRowWidth = value; }

protected:
    void Fields(FieldArchive& archive) override;

private:
    bool IsWidthFitted() const;

    float lastRowWidth = 0.0f;
};

}  // namespace Lightfoot::Korbelt
