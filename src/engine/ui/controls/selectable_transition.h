#pragma once

#include "base/enum_names.h"
#include "base/handle.h"
#include "engine/math/color.h"

namespace Vellum {

class FieldArchive;
class Sprite;

LIGHTFOOT_ENUM(SelectionState, int, Normal, Highlighted, Pressed, Selected, Disabled);
LIGHTFOOT_ENUM(SelectableTransition, int, None, ColorTint, SpriteSwap);

/// What the pointers and the selection are doing to a control.
struct SelectionTracker {
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;

    SelectionState GetState(bool isInteractable) const;
};

/// The tint of a control in each state.
struct ColorBlock {
    Color normalColor = Color::kWhite;
    Color highlightedColor{0.95f, 0.95f, 0.95f};
    Color pressedColor{0.75f, 0.75f, 0.75f};
    Color selectedColor{0.95f, 0.95f, 0.95f};
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    Color GetTint(SelectionState state) const;
};

/// The sprite that stands in for a control's own in each state but the normal one.
struct SpriteState {
    Handle<Sprite> highlightedSprite;
    Handle<Sprite> pressedSprite;
    Handle<Sprite> selectedSprite;
    Handle<Sprite> disabledSprite;

    Handle<Sprite> GetSprite(SelectionState state) const;
};

void Fields(FieldArchive& archive, ColorBlock& colors);
void Fields(FieldArchive& archive, SpriteState& sprites);

}  // namespace Vellum
