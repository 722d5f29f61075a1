/*
 * Registers the engine's interface components with the script registry, so that scripts can read,
 * set and animate them. BindWidgets hands one ScriptRegistry to five functions in turn, and each
 * chains classes with their members and the text that documents them. A script's call then goes
 * through the bound member pointer, function or lambda straight to the component. Tween methods
 * need an adapter: Announced wraps shortcuts that take just the target and plain arguments, while
 * PositionTween, TweenShadow and tweenValue add an axis, a completion or snapping before they call
 * ScriptTweens::Announce. Callbacks written here that run while a tween plays hold a Handle, since
 * the component may be destroyed before the tween ends.
 */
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

// Makes the function behind a ScrollRect tween for one axis: 0 is sideways, 1 is up and down. For
// example, PositionTween(1) called with from 1, to 0 and duration 0.5 scrolls from the top to the
// bottom in half a second, because the vertical position is 1 at the top.
auto PositionTween(int axis) {
    // The axis is captured by value, because the lambda is kept by the registry long after this
    // call has returned.
    return [axis](ScrollRect& scrollRect, float from, float to, float duration, Completion complete) {
        const Tween tween = TweenScrollPosition(scrollRect, axis, from, to, duration);
        // The completion goes on first, so that the tween announced, and the one returned to the
        // script, already carries the script's action.
        return ScriptTweens::Announce(tween.OnComplete(std::move(complete)), scrollRect);
    };
}

// In these chains a Describe belongs to whatever was added just before it, the class itself or a
// member. A member that is moved must take its Describe along, or the text ends up on its
// neighbour.
void BindImages(ScriptRegistry& registry) {
    // What is bound here also reaches Image, RawImage and Text, because ClassTables::AddInherited
    // copies a base's members into each class derived from it. Announced deduces its target and
    // arguments from the function pointer, so it fits only a plain function that returns a Tween
    // and takes the component by reference first. Properties given a getter alone, such as canvas,
    // can be read but not assigned.
    registry.Class<Graphic, Behaviour>("Vellum.Graphic")
        .Describe(
            "The base of drawn interface: images, raw images and texts. Changes are drawn once, before the frame.")
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Describe("the tint, white by default; its alpha is the opacity.")
        .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial)
        .Describe("the material set, or else the default one for this kind of graphic.")
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Describe("whether the pointer can hit it; true by default.")
        .Property("canvas", &Graphic::GetCanvas)
        .Describe("the nearest canvas on or above its object, or nil.")
        .Property("canvasRenderer", &Graphic::GetCanvasRenderer)
        .Describe("the canvas renderer of its object.")
        .Property("rectTransform", &Graphic::GetRectTransform)
        .Describe("its object's rect transform.")
        .Property("preferredWidth", &Graphic::GetPreferredWidth)
        .Describe(
            "the width that it would like from layout, in canvas units: a text's or a sprite's own; 0 where it has "
            "none.")
        .Property("preferredHeight", &Graphic::GetPreferredHeight)
        .Describe("the height that it would like from layout, in canvas units; 0 where it has none.")
        .Method("SetNativeSize", &Graphic::SetNativeSize)
        .Describe("sizes its rectangle to its sprite or texture at their own pixel size; does nothing without one.")
        .Method("SetUseOverrideCanvas", &Graphic::SetUseOverrideCanvas)
        .Describe(
            "draws it, or with false no longer, on the override canvas of the given sorting order, above or below "
            "other interface.")
        .Method("TweenColor", Announced(TweenGraphicColor))
        .Describe("a tween of the colour to a value over a duration in seconds.")
        .Method("TweenFade", Announced(TweenGraphicAlpha))
        .Describe("a tween of the colour's alpha alone to a value over a duration in seconds.");

    // The dotted name puts the enum's table inside that of Vellum.Image. It can be registered
    // ahead of the class, because ClassTables::PushTableAt makes whatever part of the path is
    // missing, and the class later takes over the table that it finds there. Scripts see each
    // value as a number, the enum's code plus the member's own value.
    registry.Enum<ImageType>("Vellum.Image.Type")
        .Describe("How an image shows its sprite: Simple, Sliced by its border, Tiled, or Filled in part.");
    registry.Enum<ImageFillMethod>("Vellum.Image.FillMethod")
        .Describe("How a filled image fills: along a side or round a corner or the centre.");
    // The order of assignments matters to a script: a new fillMethod puts fillOrigin back to 0, so
    // an origin of 2 set before the method is lost, while one set after it stays. TweenFillAmount
    // is announced with the image as its component, like the tweens of Graphic.
    registry.Class<Image, Graphic>("Vellum.Image")
        .Describe("Shows a sprite, whole, sliced, tiled or filled; without one, a plain rectangle of its colour.")
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Describe("the sprite, or nil.")
        .Property("type", &Image::GetType, &Image::SetType)
        .Describe("how the sprite is shown.")
        .Property("preserveAspect", &Image::IsPreserveAspect, &Image::SetPreserveAspect)
        .Describe("whether a simple or filled sprite keeps its shape inside the rectangle.")
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Describe("how much of a filled image shows, clamped to 0..1.")
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Describe("how a filled image fills; a new method starts from origin 0.")
        .Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin)
        .Describe("the side or corner that the fill starts from, a number that depends on the method.")
        .Property("fillClockwise", &Image::IsFillClockwise, &Image::SetFillClockwise)
        .Describe("whether a radial fill runs clockwise.")
        .Method("TweenFillAmount", Announced(TweenFillAmount))
        .Describe("a tween of fillAmount to a value over a duration in seconds.");

    registry.Class<RawImage, Graphic>("Vellum.RawImage")
        .Describe("Shows a rectangle of any texture.")
        .Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
        .Describe("the texture, or nil.")
        .Property("uvRect", &RawImage::GetUvRect, &RawImage::SetUvRect)
        .Describe("the part of the texture shown, as shares 0 to 1; (0, 0, 1, 1) is the whole.");

    registry.Class<Mask, Behaviour>("Vellum.Mask")
        .Describe("Limits the interface beneath it to the shape of its object's own graphic.")
        .Property("showMaskGraphic", &Mask::IsShowMaskGraphic, &Mask::SetShowMaskGraphic)
        .Describe("whether the mask's own graphic is drawn too.");
    // The padding is taken off each side on its own. With (10, 5, 20, 0), a rectangle of 100 by 50
    // clips to 70 by 45: 10 and 20 come off the width, 5 and 0 off the height.
    registry.Class<RectMask2D, Behaviour>("Vellum.RectMask2D")
        .Describe("Clips the interface beneath it to its rectangle, less the padding.")
        .Property("padding", &RectMask2D::GetPadding, &RectMask2D::SetPadding)
        .Describe("how far in from each edge the clipping lies, as left, bottom, right, top.");
}

void BindLabel(ScriptRegistry& registry) {
    // The getters of fontStyle and of the two overflow modes go through ToUnderlying, so a script
    // reads a bare number: text that is bold and italic gives 3. Their setters are bound directly
    // and take the enum, which leaves the conversion of the script's value to the registry. The
    // alignment is passed as its enum in both directions.
    registry.Class<Text, Graphic>("Vellum.Text")
        .Describe("A label, drawn at the size its glyphs have on the screen.")
        .Property("text", &Text::GetText, &Text::SetText)
        .Describe("the text shown.")
        .Property("font", &Text::GetFont, &Text::SetFont)
        .Describe("the font, or the default font when none is set.")
        .Property("fontSize", &Text::GetFontSize, &Text::SetFontSize)
        .Describe("the size in canvas pixels.")
        .Property(
            "fontStyle", [](Text& text) { return ToUnderlying(text.GetFontStyle()); }, &Text::SetFontStyle)
        .Describe("the style as a number: 0 Normal, 1 Bold, 2 Italic, 3 BoldAndItalic.")
        .Property("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing)
        .Describe("a factor on the height of a line, 1 by default.")
        .Property("supportRichText", &Text::IsSupportRichText, &Text::SetSupportRichText)
        .Describe("whether tags such as <color> in the text are read rather than shown.")
        .Property("alignment", &Text::GetAlignment, &Text::SetAlignment)
        .Describe("where the text lies in its rectangle.")
        .Property(
            "horizontalOverflow", [](Text& text) { return ToUnderlying(text.GetHorizontalOverflow()); },
            &Text::SetHorizontalOverflow)
        .Describe("0 wraps lines at the rectangle's width, 1 lets them run on.")
        .Property(
            "verticalOverflow", [](Text& text) { return ToUnderlying(text.GetVerticalOverflow()); },
            &Text::SetVerticalOverflow)
        .Describe("0 cuts off lines below the rectangle, 1 shows them.")
        .Property("resizeTextForBestFit", &Text::IsResizeTextForBestFit, &Text::SetResizeTextForBestFit)
        .Describe("whether the size shrinks or grows within its limits so that the text fills its rectangle.");
}

/// A shadow destroyed meanwhile is left alone, and the action still comes at the end.
template <class Value, auto set>
Tween TweenShadow(Shadow& shadow, Value from, Value to, float duration, std::function<void()> complete) {
    // The tween calls this long after TweenShadow has returned, so it captures a Handle by value
    // and tests it at each step. A captured reference would dangle once the shadow was destroyed.
    // The setter is a template argument, which makes each instantiation an ordinary function whose
    // address can be bound as a method.
    const auto write = [target = Handle<Shadow>(&shadow)](Value value) {
        if (target) {
            std::invoke(set, *target, value);
        }
    };
    // FromTo is given only the values and the callback, so it learns nothing of the shadow;
    // MarkTween is what connects the two.
    const Tween tween = MarkTween(Tweens::FromTo(from, to, duration, write), shadow);
    return ScriptTweens::Announce(tween.OnComplete(std::move(complete)), shadow);
}

void BindEffects(ScriptRegistry& registry) {
    // The empty function after each tween method is the default for its last parameter, so a
    // script may leave the completion out. The two instantiations differ only in the value type
    // and the setter, which must agree: Vector2 with SetEffectDistance, Color with SetEffectColor.
    registry.Class<Shadow, Behaviour>("Vellum.Shadow")
        .Describe("A drop shadow under the graphic on its object.")
        .Property("effectColor", &Shadow::GetEffectColor, &Shadow::SetEffectColor)
        .Describe("the colour of the shadow.")
        .Property("effectDistance", &Shadow::GetEffectDistance, &Shadow::SetEffectDistance)
        .Describe("how far the shadow lies from the graphic, in canvas pixels.")
        .Property("useGraphicAlpha", &Shadow::IsUseGraphicAlpha, &Shadow::SetUseGraphicAlpha)
        .Describe("whether the graphic's own opacity fades the shadow too.")
        .Method("DoEffectDistance", &TweenShadow<Vector2, &Shadow::SetEffectDistance>, std::function<void()>())
        .Describe(
            "a tween of the distance from one value to another over a duration in seconds, then a function if given; a "
            "shadow destroyed meanwhile is left alone.")
        .Method("DoEffectColor", &TweenShadow<Color, &Shadow::SetEffectColor>, std::function<void()>())
        .Describe(
            "a tween of the colour from one value to another over a duration in seconds, then a function if given.");
    // It needs no members of its own, as it inherits those of Shadow. DoEffectColor on an outline
    // therefore runs TweenShadow with the outline as its Shadow.
    registry.Class<Outline, Shadow>("Vellum.Outline").Describe("A shadow to all four sides of the graphic.");
}

/// Rises linearly, from the slider's own value with fromNow. A slider destroyed meanwhile is left alone, and the
/// action still comes at the end.
Tween DoValueLiner(Slider& slider, float from, float to, float duration, std::function<void()> action, bool fromNow) {
    // The present value is read once, at the call, and from is then ignored. With the slider at
    // 0.2, from 0, to 1 and a duration of 4 seconds, fromNow starts at 0.2 and reaches 0.6 after 2
    // seconds; without it the tween starts at 0 and is at 0.5 by then.
    const float start = fromNow ? slider.GetValue() : from;
    const auto write = [target = Handle<Slider>(&slider)](float value) {
        if (target) {
            // Going through SetValue means that each step is clamped to the bounds, rounded for
            // whole numbers, and raises onValueChanged if the value changed. A value set by other
            // means while the tween runs is overwritten at the next step.
            target->SetValue(value);
        }
    };
    // The ease is set here explicitly, so that the linear course does not depend on a default.
    Tween tween = Tweens::FromTo(start, to, duration, write).SetEase(Ease::Linear);
    // The action is empty when the script gives none, by the default in BindControls, and the
    // tween then gets no completion at all.
    if (action) {
        tween = tween.OnComplete(std::move(action));
    }
    return tween;
}

// Selectable comes first, as the controls below it derive from it and inherit interactable,
// targetGraphic and Select.
void BindControls(ScriptRegistry& registry) {
    registry.Class<Selectable, Behaviour>("Vellum.Selectable")
        .Describe("The base of controls: follows the pointer and the selection, and shows its state on a graphic.")
        .Property("interactable", &Selectable::GetInteractable, &Selectable::SetInteractable)
        .Describe("the control's own switch for input, whatever the canvas groups say.")
        .Property("targetGraphic", &Selectable::GetTargetGraphic, &Selectable::SetTargetGraphic)
        .Describe("the graphic that shows the state, by default that of its own object.")
        .Method("Select", &Selectable::Select)
        .Describe("makes it the selection of the current event system.");
    // A script's click listener replaces those that scripts added before.
    const auto setClickListener = [](Button& button, Delegate<void()> action) {
        // Clearing must come before adding, or the new action would be removed as well. After one
        // call with f and another with g, a click runs g alone.
        button.onClick.Clear();
        button.onClick.Add(std::move(action));
    };
    // Both method names share one lambda, so they also replace each other's listener: whichever
    // was called last holds.
    registry.Class<Button, Selectable>("Vellum.Button")
        .Describe("A control that is clicked, or submitted while selected.")
        .Event("onClick", &Button::onClick)
        .Describe("raised when the button is clicked.")
        .Method("AddClickListener", setClickListener)
        .Describe("makes a function the button's only click listener, removing all others.")
        .Method("SetClickListener", setClickListener)
        .Describe("the same as AddClickListener.");
    // Unlike the button's listener, this one clears nothing, so functions added by earlier calls
    // stay.
    const auto addEndEditListener = [](InputField& field, Delegate<void(const std::string&)> action) {
        field.onEndEdit.Add(std::move(action));
    };
    // The class, its description and AddEndEditListener are registered first, since C++ evaluates
    // the argument before the call; BindInputFieldMembers then goes on with the same chain.
    BindInputFieldMembers(registry.Class<InputField, Selectable>("Vellum.InputField")
                              .Describe("Text entry, with the on-screen keyboard on phones.")
                              .Method("AddEndEditListener", addEndEditListener)
                              .Describe("adds a function called with the text when the field gives up the focus."));
    BindDropdownEvent(registry);
    BindDropdownMembers(registry.Class<Dropdown, Selectable>("Vellum.Dropdown")
                            .Describe("An option picker that opens a list of its options."));

    // Announced cannot be used here, because snapping is no argument of the shortcut but a setting
    // on the tween that it returns. The lambda applies it before the tween is announced.
    const auto tweenValue = [](Slider& slider, float end, float duration, bool snapping) {
        return ScriptTweens::Announce(TweenSliderValue(slider, end, duration).SetSnapping(snapping), slider);
    };
    // Bounds should be set before the value: with the default bounds of 0 and 1, assigning 5
    // stores 1, and raising maxValue to 10 afterwards does not bring the 5 back. With bounds of 10
    // and 20, a value of 15 has a normalizedValue of 0.5. Defaults after a method fill its last
    // parameters in order: false for snapping in TweenValue, and an empty function and false for
    // action and fromNow in DoValueLiner.
    registry.Class<Slider, Selectable>("Vellum.Slider")
        .Describe("A value between two bounds, shown by a fill and a handle and changed by dragging.")
        .Property("value", &Slider::GetValue, &Slider::SetValue)
        .Describe(
            "the value; setting it clamps it to the bounds (and rounds it for whole numbers) and raises onValueChanged "
            "if it changed.")
        .Property("normalizedValue", &Slider::GetNormalizedValue, &Slider::SetNormalizedValue)
        .Describe("the value as a share 0 to 1 between the bounds.")
        .Property("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Describe("the lower bound, 0 by default.")
        .Property("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Describe("the upper bound, 1 by default.")
        .Property("wholeNumbers", &Slider::IsWholeNumbers, &Slider::SetWholeNumbers)
        .Describe("whether the value is rounded to whole numbers.")
        .Event("onValueChanged", &Slider::onValueChanged)
        .Describe("raised with the new value whenever it changes.")
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Describe("sets the value without raising onValueChanged.")
        .Method("TweenValue", tweenValue, false)
        .Describe(
            "a tween of the value to an end over a duration in seconds, rounded to whole numbers when snapping is "
            "true.")
        .Method("AddValueChangedListener",
                [](Slider& slider, Delegate<void(float)> action) { slider.onValueChanged.Add(std::move(action)); })
        .Describe("adds a function called with the new value.")
        .Method("DoValueLiner", DoValueLiner, std::function<void()>(), false)
        .Describe(
            "a linear tween of the value from one number (or, when fromNow is true, from the present value) to another "
            "over a duration, then a function if given.");

    // Both members are bound as fields, so an assignment from a script stores the number and calls
    // no setter. As an example of the match, a screen of 1600 by 900 against a reference of 800 by
    // 600 is 2 times as wide and 1.5 times as high, so 0 gives a scale of 2 and 1 gives 1.5.
    registry.Class<CanvasScaler, Behaviour>("Vellum.CanvasScaler")
        .Describe("Keeps the scale of the root canvas on its object in step with the screen.")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Describe("the screen size in pixels that the interface was made for, (800, 600) by default.")
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Describe("how the scale follows the screen: 0 by its width, 1 by its height, or a blend between.");
    registry.Class<GraphicRaycaster, Behaviour>("Vellum.GraphicRaycaster")
        .Describe("Lets the pointer hit the graphics of the canvas on its object.");
}

void BindSwitches(ScriptRegistry& registry) {
    // Since allowSwitchOff is a plain field, changing it only stores the flag; the assignment
    // itself switches no toggle.
    registry.Class<ToggleGroup, Behaviour>("Vellum.ToggleGroup")
        .Describe("Keeps at most one of the toggles that name it on.")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Describe("whether all its toggles may be off; otherwise one always stays on.");
    // One assignment to isOn can raise more than one event. If A is on and B of the same group is
    // switched on, A may go off and then raises its own onValueChanged with false, so listeners
    // should expect calls for toggles that the script did not touch.
    registry.Class<Toggle, Selectable>("Vellum.Toggle")
        .Describe("A control that each click switches on or off.")
        .Property(
            "isOn", [](Toggle& toggle) { return toggle.GetIsOn(); },
            [](Toggle& toggle, bool value) { toggle.SetIsOn(value); })
        .Describe(
            "whether it is on; setting it raises onValueChanged when that changes it, and may switch the others of its "
            "group off.")
        .Property("group", &Toggle::GetGroup, &Toggle::SetGroup)
        .Describe("the group whose toggles exclude each other, or nil.")
        .Event("onValueChanged", &Toggle::onValueChanged)
        .Describe("raised with the new state whenever it changes.");
    // Reading value takes the field directly, while writing goes through SetValue, which a bare
    // field binding would bypass along with its event. A script may read back a value outside 0 to
    // 1, because only the handle's place is clamped.
    registry.Class<Scrollbar, Selectable>("Vellum.Scrollbar")
        .Describe("A bar with a handle, dragged along to scroll.")
        .Property(
            "value", [](Scrollbar& bar) { return bar.value; }, [](Scrollbar& bar, float value) { bar.SetValue(value); })
        .Describe(
            "the position, 0 to 1 where the handle is at either end; any value is stored and only the handle's place "
            "is clamped.")
        .Event("onValueChanged", &Scrollbar::onValueChanged)
        .Describe("raised with the new position whenever it changes.");
    // The two switches are members of ScrollSettings and are reached through the ScrollRect. The
    // position tweens are one function made twice, with axis 0 and 1, and the empty Completion
    // lets a script leave out the last argument.
    registry.Class<ScrollRect, Behaviour>("Vellum.ScrollRect")
        .Describe("A view onto a larger content, which is dragged, glides, and springs back or stops at its edges.")
        .Field("horizontal", &ScrollSettings::horizontal)
        .Describe("whether the content scrolls sideways.")
        .Field("vertical", &ScrollSettings::vertical)
        .Describe("whether the content scrolls up and down.")
        .Property("content", &ScrollRect::GetContent)
        .Describe("the rect transform that scrolls, or nil.")
        .Event("onValueChanged", &ScrollRect::onValueChanged)
        .Describe("raised with the normalised position once a frame while anything moves.")
        .Property("horizontalNormalizedPosition", &ScrollRect::GetHorizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Describe("the sideways position, 0 at the left end and 1 at the right.")
        .Property("verticalNormalizedPosition", &ScrollRect::GetVerticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Describe("the up and down position, 0 at the bottom and 1 at the top.")
        .Method("DoHorizontalPosition", PositionTween(0), Completion())
        .Describe(
            "a tween of the sideways position from one value to another over a duration in seconds, then a function if "
            "given.")
        .Method("DoVerticalPosition", PositionTween(1), Completion())
        .Describe(
            "a tween of the up and down position from one value to another over a duration in seconds, then a function "
            "if given.");
}

}  // namespace

// The only function here that other code can call, as the rest lie in the unnamed namespace. The
// order puts bases ahead of the classes that derive from them across functions too: Graphic in
// BindImages before Text in BindLabel, and Selectable in BindControls before Toggle and Scrollbar
// in BindSwitches.
void BindWidgets(ScriptRegistry& registry) {
    BindImages(registry);
    BindLabel(registry);
    BindEffects(registry);
    BindControls(registry);
    BindSwitches(registry);
}

}  // namespace Lightfoot
