#pragma once

#include "base/enum_names.h"
#include "engine/ui/widgets/graphic.h"

namespace Lightfoot {

/// Spreads the glyphs of a text on its object apart by a fixed gap, as one row, keeping its left end, its middle or its
/// right end in place.
class TextSpacing final : public BaseMeshEffect {
    VELLUM_CLASS(TextSpacing, BaseMeshEffect)
public:
    LIGHTFOOT_MEMBER_ENUM(TextAlignMode, int, Left = 1, Mid = 2, Right = 3);

    void ModifyMesh(VertexHelper& geometry) override;

    float textSpacing = 1.0f;
    TextAlignMode enablePlayType = TextAlignMode::Left;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
