/*
 * Reduces the pointer and selection flags of a control to one state, then turns that state into a
 * tint or a sprite. Both lookups use the state's number as an index into an array built in the
 * order of the enum, so the arrays and the enum must change together.
 */
#include "engine/ui/controls/selectable_transition.h"

#include "engine/graphics/resources/sprite.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

// The order of the tests is the priority: a control that is both selected and held down reports
// Pressed, and one that isn't interactable reports Disabled whatever the flags say.
SelectionState SelectionTracker::GetState(bool isInteractable) const {
    if (!isInteractable) {
        return SelectionState::Disabled;
    }
    if (isPointerDown) {
        return SelectionState::Pressed;
    }
    if (hasSelection) {
        return SelectionState::Selected;
    }
    return isPointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

Color ColorBlock::GetTint(SelectionState state) const {
    const std::array tints{normalColor, highlightedColor, pressedColor, selectedColor, disabledColor};
    const Color tint = tints.at(ToUnderlying(state));
    // The multiplier would scale the alpha too, so the tint's own is put back: an alpha of 0.5
    // stays 0.5 under a multiplier of 2.
    return (tint * colorMultiplier).WithAlpha(tint.a);
}

Handle<Sprite> SpriteState::GetSprite(SelectionState state) const {
    // The empty first entry belongs to Normal and keeps the others in step with the enum.
    const std::array sprites{Handle<Sprite>(), highlightedSprite, pressedSprite, selectedSprite, disabledSprite};
    return sprites.at(ToUnderlying(state));
}

void Fields(FieldArchive& archive, ColorBlock& colors) {
    archive.Value("normalColor", colors.normalColor);
    archive.Value("highlightedColor", colors.highlightedColor);
    archive.Value("pressedColor", colors.pressedColor);
    archive.Value("selectedColor", colors.selectedColor);
    archive.Value("disabledColor", colors.disabledColor);
    archive.Value("colorMultiplier", colors.colorMultiplier);
    archive.Value("fadeDuration", colors.fadeDuration);
}

void Fields(FieldArchive& archive, SpriteState& sprites) {
    archive.Value("highlightedSprite", sprites.highlightedSprite);
    archive.Value("pressedSprite", sprites.pressedSprite);
    archive.Value("selectedSprite", sprites.selectedSprite);
    archive.Value("disabledSprite", sprites.disabledSprite);
}

}  // namespace Vellum
