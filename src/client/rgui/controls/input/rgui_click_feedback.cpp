#include "client/rgui/controls/input/rgui_click_feedback.h"

#include "client/assets/objects/game_objects.h"
#include "client/rgui/controls/selectables/rgui_selectable.h"
#include "client/rgui/controls/tweens/rgui_tweens.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "client/rgui/scene/animation/rgui_animators.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_bridge.h"
#include "engine/animation/animator/animator.h"
#include "engine/graphics/view/camera.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {
namespace {

constexpr float kClickScaleSeconds = 0.05f;
constexpr std::string_view kEffectBundle = "misc/clickeffect";
constexpr std::string_view kEffectNames[] = {"clickeffect1.prefab", "clickeffect2.prefab", "clickeffect3.prefab"};

int CountPageTouches() {
    return WebGLBridge::GetWebGLTouchCount ? WebGLBridge::GetWebGLTouchCount() : 0;
}

bool IsTouchBegan() {
    if (WebGLBridge::isUseWebGLTouch) {
        return CountPageTouches() > 0 && WebGLBridge::GetWebGLGetTouchPhase(0) == TouchPhase::Began;
    }
    return Input::GetTouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool IsPointerOverInterface() {
    const Handle<EventSystem> events = EventSystem::GetCurrent();
    if (!events || (WebGLBridge::isUseWebGLTouch && CountPageTouches() == 0)) {
        return false;
    }
    if (Input::GetTouchCount() > 0) {
        return events->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    }
    return events->IsPointerOverGameObject(WebGLBridge::isUseWebGLTouch ? 0 : PointerEventData::kMouseLeftId);
}

}  // namespace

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

void RGUIButtonClickScale::OnAwakeInNodeTree() {
    if (auto* graphic = ComAs<RGUIGraphic>(node->comBlock->TryGetGraphicCom())) {
        graphic->SetRaycastTarget(true);
    } else {
        GetOrAddCom(ComType::UIBlock);
    }
}

void RGUIButtonClickScale::OnDisableInNodeTree() {
    tween.Kill();
    if (node->transform) {
        node->transform->SetLocalScale(Vector3::kOne * scales.clickUpScale);
    }
}

void RGUIButtonClickScale::OnPointerDown(PointerEventData& /*pointer*/) {
    const auto* control = ComAs<RGUISelectable>(node->comBlock->TryGetSelectableCom());
    if (control && control->IsInteractable()) {
        ScaleTo(scales.clickDownScale);
    }
}

void RGUIButtonClickScale::ScaleTo(float scale) {
    tween.Kill();
    tween = RGUITweens::SetRGUIInfo(TweenScale(*node->transform, Vector3::kOne * scale, kClickScaleSeconds), *this);
}

void RGUIButtonClickSound::ReadInPool(int index) {
    audioPath = GetString(GetItem<ButtonClickSoundItem>(index).audioPathStrID);
}

void RGUIButtonClickSound::OnPointerClick(PointerEventData& /*pointer*/) {
    if (SystemInfos::GetIsAssetBundle() && !audioPath.empty() && WebGLBridge::PlayAudioClip) {
        WebGLBridge::PlayAudioClip(audioPath, false, nullptr);
    }
}

void RGUIClickSound::ReadInPool(int index) {
    const auto& item = GetItem<ClickSoundItem>(index);
    abName = GetString(item.abNameStrId);
    assetName = GetString(item.assetNameStrId);
}

void RGUIClickSound::OnPointerClick(PointerEventData& /*pointer*/) {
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
    if ((Input::GetMouseButtonDown(MouseButton::Left) || IsTouchBegan()) && IsPointerOverInterface()) {
        ShowClickEffect();
    }
}

void RGUIUIMouseClick::ShowClickEffect() {
    ReleaseEffect();
    const std::string_view name = kEffectNames[std::exchange(index, (index + 1) % std::size(kEffectNames))];
    const auto complete = [self = Ref(this)](int id, const Handle<GameObject>& effect) {
        if (!self) {
            GameObjects::Release(id);
        } else if (effect) {
            self->OnCreateEffectComplete(effect);
        }
    };
    GameObjects::Create(kEffectBundle, name, true, complete, LoadPriority::Normal, node->transform);
}

void RGUIUIMouseClick::OnCreateEffectComplete(const Handle<GameObject>& effect) {
    // That of an earlier press may have arrived in the meantime.
    ReleaseEffect();
    effectObj = effect;
    ReleaseEffectAtItsExit();
    effect->GetTransform()->SetLocalScale(Vector3::kOne);
    if (const Handle<Canvas>& canvas = node->canvas) {
        const std::optional<Vector2> point = RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *canvas->GetTransform(), Input::GetMousePosition(), canvas->GetEventCamera());
        effect->GetTransform()->SetLocalPosition(ToVector3(point.value_or(Vector2::kZero), 0.0f));
    }
}

void RGUIUIMouseClick::ReleaseEffectAtItsExit() {
    const Handle<Animator> animator = effectObj->GetComponent<Animator>();
    if (Korbelt::AnimatorEventTable* events = animator ? RGUIAnimators::GetOrAddDispatcher(*animator) : nullptr) {
        exitListener = events->ListenEvent("exit", [self = Ref(this)](const std::string&, const AnimatorStateInfo&) {
            if (self) {
                self->ReleaseEffect();
            }
        });
    }
}

void RGUIUIMouseClick::ReleaseEffect() {
    exitListener.Dispose();
    if (const Handle<GameObject> effect = std::exchange(effectObj, nullptr)) {
        GameObjects::ReleaseInObj(effect);
    }
}

}  // namespace Lightfoot
