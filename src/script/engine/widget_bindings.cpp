#include "engine/graphics/resources/sprite.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"
#include "engine/tween/tweens.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/effects/shadow.h"
#include "engine/ui/fields/dropdown.h"
#include "engine/ui/fields/input_field.h"
#include "engine/ui/masks/masks.h"
#include "engine/ui/widgets/canvas_scaler.h"
#include "engine/ui/widgets/graphic_raycaster.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/scrollbar.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"
#include "script/engine/bindings.h"
#include "script/engine/field_bindings.h"
#include "script/engine/tween_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

using Completion = std::function<void()>;

auto PositionTween(int axis) {
    return [axis](ScrollRect& scrollRect, float from, float to, float duration, Completion complete) {
        const Tween tween = TweenScrollPosition(scrollRect, axis, from, to, duration);
        return ScriptTweens::Announce(tween.OnComplete(std::move(complete)), scrollRect);
    };
}

void BindImages(ScriptRegistry& registry) {
    registry.Class<Graphic, Behaviour>("Vellum.Graphic")
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Property("canvas", &Graphic::GetCanvas)
        .Property("canvasRenderer", &Graphic::GetCanvasRenderer)
        .Property("rectTransform", &Graphic::GetRectTransform)
        .Property("preferredWidth", &Graphic::GetPreferredWidth)
        .Property("preferredHeight", &Graphic::GetPreferredHeight)
        .Method("SetNativeSize", &Graphic::SetNativeSize)
        .Method("SetUseOverrideCanvas", &Graphic::SetUseOverrideCanvas)
        .Method("TweenColor", Announced(TweenGraphicColor))
        .Method("TweenFade", Announced(TweenGraphicAlpha));

    registry.Enum<ImageType>("Vellum.Image.Type");
    registry.Enum<ImageFillMethod>("Vellum.Image.FillMethod");
    registry.Class<Image, Graphic>("Vellum.Image")
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("type", &Image::GetType, &Image::SetType)
        .Property("preserveAspect", &Image::IsPreserveAspect, &Image::SetPreserveAspect)
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin)
        .Property("fillClockwise", &Image::IsFillClockwise, &Image::SetFillClockwise)
        .Method("TweenFillAmount", Announced(TweenFillAmount));

    registry.Class<RawImage, Graphic>("Vellum.RawImage")
        .Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
        .Property("uvRect", &RawImage::GetUvRect, &RawImage::SetUvRect);

    registry.Class<Mask, Behaviour>("Vellum.Mask")
        .Property("showMaskGraphic", &Mask::IsShowMaskGraphic, &Mask::SetShowMaskGraphic);
    registry.Class<RectMask2D, Behaviour>("Vellum.RectMask2D")
        .Property("padding", &RectMask2D::GetPadding, &RectMask2D::SetPadding);
}

void BindLabel(ScriptRegistry& registry) {
    registry.Class<Text, Graphic>("Vellum.Text")
        .Property("text", &Text::GetText, &Text::SetText)
        .Property("font", &Text::GetFont, &Text::SetFont)
        .Property("fontSize", &Text::GetFontSize, &Text::SetFontSize)
        .Property(
            "fontStyle", [](Text& text) { return ToUnderlying(text.GetFontStyle()); }, &Text::SetFontStyle)
        .Property("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing)
        .Property("supportRichText", &Text::IsSupportRichText, &Text::SetSupportRichText)
        .Property("alignment", &Text::GetAlignment, &Text::SetAlignment)
        .Property(
            "horizontalOverflow", [](Text& text) { return ToUnderlying(text.GetHorizontalOverflow()); },
            &Text::SetHorizontalOverflow)
        .Property(
            "verticalOverflow", [](Text& text) { return ToUnderlying(text.GetVerticalOverflow()); },
            &Text::SetVerticalOverflow)
        .Property("resizeTextForBestFit", &Text::IsResizeTextForBestFit, &Text::SetResizeTextForBestFit);
}

/// A shadow destroyed meanwhile is left alone, and the action still comes at the end.
template <class Value, auto set>
Tween TweenShadow(Shadow& shadow, Value from, Value to, float duration, std::function<void()> complete) {
    const auto write = [target = Handle<Shadow>(&shadow)](Value value) {
        if (target) {
            std::invoke(set, *target, value);
        }
    };
    const Tween tween = MarkTween(Tweens::FromTo(from, to, duration, write), shadow);
    return ScriptTweens::Announce(tween.OnComplete(std::move(complete)), shadow);
}

void BindEffects(ScriptRegistry& registry) {
    registry.Class<Shadow, Behaviour>("Vellum.Shadow")
        .Property("effectColor", &Shadow::GetEffectColor, &Shadow::SetEffectColor)
        .Property("effectDistance", &Shadow::GetEffectDistance, &Shadow::SetEffectDistance)
        .Property("useGraphicAlpha", &Shadow::IsUseGraphicAlpha, &Shadow::SetUseGraphicAlpha)
        .Method("DoEffectDistance", &TweenShadow<Vector2, &Shadow::SetEffectDistance>, std::function<void()>())
        .Method("DoEffectColor", &TweenShadow<Color, &Shadow::SetEffectColor>, std::function<void()>());
    registry.Class<Outline, Shadow>("Vellum.Outline");
}

/// Rises linearly, from the slider's own value with fromNow. A slider destroyed meanwhile is left alone, and the
/// action still comes at the end.
Tween DoValueLiner(Slider& slider, float from, float to, float duration, std::function<void()> action, bool fromNow) {
    const float start = fromNow ? slider.GetValue() : from;
    const auto write = [target = Handle<Slider>(&slider)](float value) {
        if (target) {
            target->SetValue(value);
        }
    };
    Tween tween = Tweens::FromTo(start, to, duration, write).SetEase(Ease::Linear);
    if (action) {
        tween = tween.OnComplete(std::move(action));
    }
    return tween;
}

void BindControls(ScriptRegistry& registry) {
    registry.Class<Selectable, Behaviour>("Vellum.Selectable")
        .Property("interactable", &Selectable::GetInteractable, &Selectable::SetInteractable)
        .Property("targetGraphic", &Selectable::GetTargetGraphic, &Selectable::SetTargetGraphic)
        .Method("Select", &Selectable::Select);
    // A script's click listener replaces those that scripts added before.
    const auto setClickListener = [](Button& button, Delegate<void()> action) {
        button.onClick.Clear();
        button.onClick.Add(std::move(action));
    };
    registry.Class<Button, Selectable>("Vellum.Button")
        .Event("onClick", &Button::onClick)
        .Method("AddClickListener", setClickListener)
        .Method("SetClickListener", setClickListener);
    const auto addEndEditListener = [](InputField& field, Delegate<void(const std::string&)> action) {
        field.onEndEdit.Add(std::move(action));
    };
    BindInputFieldMembers(
        registry.Class<InputField, Selectable>("Vellum.InputField").Method("AddEndEditListener", addEndEditListener));
    BindDropdownEvent(registry);
    BindDropdownMembers(registry.Class<Dropdown, Selectable>("Vellum.Dropdown"));

    const auto tweenValue = [](Slider& slider, float end, float duration, bool snapping) {
        return ScriptTweens::Announce(TweenSliderValue(slider, end, duration).SetSnapping(snapping), slider);
    };
    registry.Class<Slider, Selectable>("Vellum.Slider")
        .Property("value", &Slider::GetValue, &Slider::SetValue)
        .Property("normalizedValue", &Slider::GetNormalizedValue, &Slider::SetNormalizedValue)
        .Property("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::IsWholeNumbers, &Slider::SetWholeNumbers)
        .Event("onValueChanged", &Slider::onValueChanged)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Method("TweenValue", tweenValue, false)
        .Method("AddValueChangedListener",
                [](Slider& slider, Delegate<void(float)> action) { slider.onValueChanged.Add(std::move(action)); })
        .Method("DoValueLiner", DoValueLiner, std::function<void()>(), false);

    registry.Class<CanvasScaler, Behaviour>("Vellum.CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    registry.Class<GraphicRaycaster, Behaviour>("Vellum.GraphicRaycaster");
}

void BindSwitches(ScriptRegistry& registry) {
    registry.Class<ToggleGroup, Behaviour>("Vellum.ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    registry.Class<Toggle, Selectable>("Vellum.Toggle")
        .Property(
            "isOn", [](Toggle& toggle) { return toggle.GetIsOn(); },
            [](Toggle& toggle, bool value) { toggle.SetIsOn(value); })
        .Property("group", &Toggle::GetGroup, &Toggle::SetGroup)
        .Event("onValueChanged", &Toggle::onValueChanged);
    registry.Class<Scrollbar, Selectable>("Vellum.Scrollbar")
        .Property(
            "value", [](Scrollbar& bar) { return bar.value; }, [](Scrollbar& bar, float value) { bar.SetValue(value); })
        .Event("onValueChanged", &Scrollbar::onValueChanged);
    registry.Class<ScrollRect, Behaviour>("Vellum.ScrollRect")
        .Field("horizontal", &ScrollSettings::horizontal)
        .Field("vertical", &ScrollSettings::vertical)
        .Property("content", &ScrollRect::GetContent)
        .Event("onValueChanged", &ScrollRect::onValueChanged)
        .Property("horizontalNormalizedPosition", &ScrollRect::GetHorizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::GetVerticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Method("DoHorizontalPosition", PositionTween(0), Completion())
        .Method("DoVerticalPosition", PositionTween(1), Completion());
}

}  // namespace

void BindWidgets(ScriptRegistry& registry) {
    BindImages(registry);
    BindLabel(registry);
    BindEffects(registry);
    BindControls(registry);
    BindSwitches(registry);
}

}  // namespace Lightfoot
