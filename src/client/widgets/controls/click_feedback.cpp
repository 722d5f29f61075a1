/*
 * Answers presses and clicks on the interface with an effect, a change of size and a sound. The
 * effect is polled for: Update asks the cycle for the next one while a press lies over the
 * interface, and OnEffectArrived adopts and places it once it is there. Size and sound follow
 * pointer events instead, and the size runs through a single tween that each new change replaces.
 */
#include "client/widgets/controls/click_feedback.h"

#include "client/korbelt/animator_extensions.h"
#include "client/korbelt/circle_images.h"
#include "client/korbelt/click_sound.h"
#include "client/shell/ui_data/ui_data.h"
#include "engine/animation/animator/animator.h"
#include "engine/platform/input.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/selectable.h"

namespace Lightfoot {

void UIMouseClick::Fields(FieldArchive& archive) {
    archive.Value("normal_scale", normal_scale);
}

void UIMouseClick::Awake() {
    canvas = GetGameObject()->GetComponent<Canvas>();
}

void UIMouseClick::Update() {
    if (!ClickEffectCycle::IsPressOverInterface()) {
        return;
    }
    // The answer may come after this component is gone. Nobody is left to adopt the effect then,
    // so it is released by its id; a null effect is passed over.
    const auto arrived = [self = Handle<UIMouseClick>(this)](int id, const Handle<GameObject>& effect) {
        if (!self) {
            GameObjects::Release(id);
        } else if (effect) {
            self->OnEffectArrived(effect);
        }
    };
    effects.RequestNext(GetTransform(), arrived);
}

void UIMouseClick::OnEffectArrived(const Handle<GameObject>& effect) {
    // The listener on the animator's "exit" event hands the effect back to the cycle, and does
    // nothing once this component is gone.
    effects.Adopt(effect, [self = Handle<UIMouseClick>(this)](Animator& animator) {
        return Korbelt::AnimatorExtensions::ListenEvent(animator, "exit",
                                                        [self](const std::string&, const AnimatorStateInfo&) {
                                                            if (self) {
                                                                self->effects.Release();
                                                            }
                                                        });
    });
    const Handle<Transform> placed = effect->GetTransform();
    placed->SetLocalScale(normal_scale);
    if (canvas) {
        const std::optional<Vector2> point = RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *canvas->GetTransform(), Input::GetMousePosition(), canvas->GetEventCamera());
        // The pointer is read on arrival, not at the request. If it has no point on the canvas's
        // rectangle, the effect goes to the local origin.
        placed->SetLocalPosition(ToVector3(point.value_or(Vector2::kZero), 0.0f));
    }
}

void ButtonClickScale::Fields(FieldArchive& archive) {
    archive.Value("ClickUpScale", ClickUpScale);
    archive.Value("ClickDownScale", ClickDownScale);
}

void ButtonClickScale::Awake() {
    // Pointer events need something to hit: a graphic is made a raycast target, and an object
    // without one gets a block, unless it has one already.
    if (const Handle<Graphic> graphic = GetGameObject()->GetComponent<Graphic>()) {
        graphic->raycastTarget = true;
    } else if (!GetGameObject()->GetComponent<Korbelt::UIBlock>()) {
        GetGameObject()->AddComponent<Korbelt::UIBlock>();
    }
}

void ButtonClickScale::OnDisable() {
    // The tween must end before the reset, or it could write over it. Without the reset, an object
    // disabled while pressed would come back shrunken.
    tween.Kill();
    GetTransform()->SetLocalScale(Vector3::kOne * ClickUpScale);
}

void ButtonClickScale::OnPointerDown(PointerEventData& /*pointer*/) {
    const Handle<Selectable> control = GetGameObject()->GetComponent<Selectable>();
    if (control && control->IsInteractable()) {
        ScaleTo(ClickDownScale);
    }
}

void ButtonClickScale::OnPointerUp(PointerEventData& /*pointer*/) {
    // No check for interactable here: a control switched off during the press must still grow
    // back.
    ScaleTo(ClickUpScale);
}

void ButtonClickScale::ScaleTo(float scale) {
    tween.Kill();
    tween = TweenPressScale(*GetTransform(), scale);
}

void ButtonClickSound::Fields(FieldArchive& archive) {
    archive.Value("dataAttach", dataAttach);
    archive.Value("pathStrId", pathStrId);
}

void ButtonClickSound::OnPointerClick(PointerEventData& /*pointer*/) {
    if (dataAttach) {
        Korbelt::PlayInterfaceSound(dataAttach->GetString(pathStrId));
    }
}

}  // namespace Lightfoot
