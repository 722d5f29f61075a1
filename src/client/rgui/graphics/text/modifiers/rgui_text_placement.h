#pragma once

// The modifiers that move a text's characters after layout. They take each UTF-16 unit to have a quad of its own.

#include <vector>

#include "client/rgui/graphics/text/modifiers/rgui_mesh_modifier.h"

namespace Lightfoot {

struct LetterSpacingItem {
    /// A multiple of the font size.
    float spacing = 0.0f;
};

void Fields(RGUIArchive& archive, LetterSpacingItem& item);

/// Spreads the characters of each line, and keeps the line aligned.
class RGUILetterSpacing final : public RGUIMeshModifier {
public:
    void ReadInPool(int index) override { settings = TakeItem<LetterSpacingItem>(index); }
    void GetInspectorInfo(float& spacing) const { spacing = settings.spacing; }
    void ModifyMesh(RGUIVertexStream& stream) override;

    LetterSpacingItem settings;
};

struct TextSpacingItem {
    LIGHTFOOT_MEMBER_ENUM(TextAlignMode, int, Left = 1, Mid = 2, Right = 3);

    float textSpacing = -1.0f;
    TextAlignMode alignMode = TextAlignMode::Mid;
};

void Fields(RGUIArchive& archive, TextSpacingItem& item);

/// Spreads or squeezes all characters, as one row, about the first, the middle or the last.
class RGUITextSpacing final : public RGUIMeshModifier {
public:
    void ReadInPool(int index) override { settings = TakeItem<TextSpacingItem>(index); }
    void GetInspectorInfo(float& textSpacing, TextSpacingItem::TextAlignMode& alignMode) const {
        textSpacing = settings.textSpacing;
        alignMode = settings.alignMode;
    }
    void ModifyMesh(RGUIVertexStream& stream) override;

    TextSpacingItem settings;
};

struct TextExpandItem {
    /// Unless it is positive, the rectangle's width counts.
    float fitWidth = -1.0f;
    std::vector<int32_t> skips;
};

void Fields(RGUIArchive& archive, TextExpandItem& item);

/// Stretches a text that is not rich text to a width.
class RGUITextExpand final : public RGUIMeshModifier {
public:
    void ReadInPool(int index) override { settings = TakeItem<TextExpandItem>(index); }
    /// The skips are the component's own.
    void GetInspectorInfo(float& fitWidth, const std::vector<int32_t>*& skips) const {
        fitWidth = settings.fitWidth;
        skips = &settings.skips;
    }
    void ModifyMesh(RGUIVertexStream& stream) override;

    TextExpandItem settings;
};

struct VerticalTextItem {
    LIGHTFOOT_MEMBER_ENUM(PosType, int, leftToRight, righTotLeft);

    /// The step down a column, as a multiple of the font size.
    float spacing = 1.0f;
    PosType orientation = PosType::leftToRight;
};

void Fields(RGUIArchive& archive, VerticalTextItem& item);

/// Writes a text in columns.
class RGUIVerticalText final : public RGUIMeshModifier {
public:
    void ReadInPool(int index) override { settings = TakeItem<VerticalTextItem>(index); }
    void GetInspectorInfo(float& spacing, VerticalTextItem::PosType& orientation) const {
        spacing = settings.spacing;
        orientation = settings.orientation;
    }
    void ModifyMesh(RGUIVertexStream& stream) override;

    VerticalTextItem settings;
};

}  // namespace Lightfoot
