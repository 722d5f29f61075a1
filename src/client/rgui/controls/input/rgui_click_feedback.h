#pragma once

#include <functional>

#include "client/assets/objects/click_effects.h"
#include "client/rgui/core/components/rgui_com.h"
#include "client/shell/events/signal.h"
#include "engine/tween/tween.h"

namespace Lightfoot {

struct ButtonClickScaleItem {
    float clickUpScale = 1.0f;
    float clickDownScale = 0.95f;
};

struct ButtonClickSoundItem {
    int32_t audioPathStrID = -1;
};

struct ClickSoundItem {
    int32_t abNameStrId = -1;
    int32_t assetNameStrId = -1;
};

void Fields(RGUIArchive& archive, ButtonClickScaleItem& item);
void Fields(RGUIArchive& archive, ButtonClickSoundItem& item);
void Fields(RGUIArchive& archive, ClickSoundItem& item);

/// Shrinks its node while the control on it is pressed, and sees to it that the node can be hit.
class RGUIButtonClickScale final : public RGUICom {
public:
    void ReadInPool(int index) override { scales = GetItem<ButtonClickScaleItem>(index); }
    void GetInspectorInfo(float& clickUpScale, float& clickDownScale) const {
        clickUpScale = scales.clickUpScale;
        clickDownScale = scales.clickDownScale;
    }
    void OnAwakeInNodeTree() override;
    void OnDisableInNodeTree() override;

    EventKinds GetHandledEvents() const override {
        return {EventTriggerType::PointerDown, EventTriggerType::PointerUp};
    }
    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData&) override { ScaleTo(scales.clickUpScale); }

private:
    void ScaleTo(float scale);

    ButtonClickScaleItem scales;
    Tween tween;
};

/// Plays an audio file of the platform's back end at each click.
class RGUIButtonClickSound final : public RGUICom {
public:
    void GetInspectorInfo(std::string& audioPath) const { audioPath = this->audioPath; }
    void ReadInPool(int index) override;
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& pointer) override;

private:
    std::string audioPath;
};

/// Has the scripts play a sound of a bundle at each click.
class RGUIClickSound final : public RGUICom {
public:
    using ClickDelegate = std::function<void(std::string_view abName, std::string_view assetName)>;

    /// Set when the game starts.
    static inline ClickDelegate OnClick;

    void GetInspectorInfo(std::string& abName, std::string& assetName) const {
        abName = this->abName;
        assetName = this->assetName;
    }

    void ReadInPool(int index) override;
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& pointer) override;

private:
    std::string abName;
    std::string assetName;
};

/// Shows one of three effects, in turn, where a press lands on the interface. One is alive at a time.
class RGUIUIMouseClick final : public RGUICom {
public:
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

private:
    void ShowClickEffect();
    void OnCreateEffectComplete(const Handle<GameObject>& effect);

    ClickEffectCycle effects;
};

}  // namespace Lightfoot
