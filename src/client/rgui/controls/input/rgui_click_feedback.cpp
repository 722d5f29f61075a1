/*
 * Gives presses and clicks their feedback: a scale tween, a sound, or an animated effect at the
 * mouse. The scale and sound components read their settings from pooled items and then act in
 * pointer event handlers. The mouse effect polls for presses from the runner's update while
 * enabled, requests an effect that arrives through a callback, and has the effect's own animation
 * end it.
 */
#include "client/rgui/controls/input/rgui_click_feedback.h"

#include "client/assets/objects/game_objects.h"
#include "client/korbelt/click_sound.h"
#include "client/rgui/controls/selectables/rgui_selectable.h"
#include "client/rgui/controls/tweens/rgui_tweens.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "client/rgui/scene/animation/rgui_animators.h"
#include "engine/animation/animator/animator.h"
#include "engine/graphics/view/camera.h"
#include "engine/platform/input.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {
namespace {}  // namespace

void Fields(RGUIArchive& archive, ButtonClickScaleItem& item) {
    archive.Value("clickUpScale", item.clickUpScale);
    archive.Value("clickDownScale", item.clickDownScale);
}

void Fields(RGUIArchive& archive, ButtonClickSoundItem& item) {
    archive.String("audioPath", item.audioPathStrID);
}

void Fields(RGUIArchive& archive, ClickSoundItem& item) {
    archive.String("abName", item.abNameStrId);
    archive.String("assetName", item.assetNameStrId);
}

// Pointer events reach a node only if a raycast can hit it. An existing graphic is made a target;
// a node without one gets a UIBlock component.
void RGUIButtonClickScale::OnAwakeInNodeTree() {
    if (auto* graphic = ComAs<RGUIGraphic>(node->comBlock->TryGetGraphicCom())) {
        graphic->SetRaycastTarget(true);
    } else {
        GetOrAddCom(ComType::UIBlock);
    }
}

void RGUIButtonClickScale::OnDisableInNodeTree() {
    // The tween goes first, or it could overwrite the scale set below. Setting the scale at once
    // matters for a node that is disabled while pressed: it would otherwise come back at
    // clickDownScale, 0.95 by default.
    tween.Kill();
    if (node->transform) {
        node->transform->SetLocalScale(Vector3::kOne * scales.clickUpScale);
    }
}

void RGUIButtonClickScale::OnPointerDown(PointerEventData& /*pointer*/) {
    // A node without a selectable never shrinks. The release has no such test, so a control that
    // is switched off while held still grows back.
    const auto* control = ComAs<RGUISelectable>(node->comBlock->TryGetSelectableCom());
    if (control && control->IsInteractable()) {
        ScaleTo(scales.clickDownScale);
    }
}

void RGUIButtonClickScale::ScaleTo(float scale) {
    // A quick press and release overlap; ending the running tween keeps two of them from driving
    // the same scale.
    tween.Kill();
    tween = RGUITweens::SetRGUIInfo(TweenPressScale(*node->transform, scale), *this);
}

void RGUIButtonClickSound::ReadInPool(int index) {
    audioPath = GetString(GetItem<ButtonClickSoundItem>(index).audioPathStrID);
}

void RGUIButtonClickSound::OnPointerClick(PointerEventData& /*pointer*/) {
    Korbelt::PlayInterfaceSound(audioPath);
}

void RGUIClickSound::ReadInPool(int index) {
    const auto& item = GetItem<ClickSoundItem>(index);
    abName = GetString(item.abNameStrId);
    assetName = GetString(item.assetNameStrId);
}

void RGUIClickSound::OnPointerClick(PointerEventData& /*pointer*/) {
    // The copy keeps the function alive during the call, even if the callee replaces OnClick. Both
    // names must be present for a sound to play.
    if (const ClickDelegate play = OnClick; play && !abName.empty() && !assetName.empty()) {
        play(abName, assetName);
    }
}

void RGUIUIMouseClick::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUIUIMouseClick::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

void RGUIUIMouseClick::OnUpdate() {
    if (ClickEffectCycle::IsPressOverInterface()) {
        ShowClickEffect();
    }
}

void RGUIUIMouseClick::ShowClickEffect() {
    // The effect may arrive after this component is gone. Nobody is left to adopt it then, so it
    // is released by its id. A null effect is ignored.
    const auto complete = [self = Ref(this)](int id, const Handle<GameObject>& effect) {
        if (!self) {
            GameObjects::Release(id);
        } else if (effect) {
            self->OnCreateEffectComplete(effect);
        }
    };
    effects.RequestNext(node->transform, complete);
}

void RGUIUIMouseClick::OnCreateEffectComplete(const Handle<GameObject>& effect) {
    // The cycle keeps the effect until its animator reports "exit". The listener holds a Ref and
    // tests it, because the animation can outlast this component. Without an event table an empty
    // handle goes back, and no exit is heard.
    effects.Adopt(effect, [self = Ref(this)](Animator& animator) {
        Korbelt::AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator);
        const auto release = [self](const std::string&, const AnimatorStateInfo&) {
            if (self) {
                self->effects.Release();
            }
        };
        return events ? events->ListenEvent("exit", release) : Korbelt::SignalHandle();
    });
    effect->GetTransform()->SetLocalScale(Vector3::kOne);
    if (const Handle<Canvas>& canvas = node->canvas) {
        const std::optional<Vector2> point = RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *canvas->GetTransform(), Input::GetMousePosition(), canvas->GetEventCamera());
        // A screen point that cannot be mapped onto the canvas puts the effect at the local
        // origin.
        effect->GetTransform()->SetLocalPosition(ToVector3(point.value_or(Vector2::kZero), 0.0f));
    }
}

}  // namespace Lightfoot
