#pragma once

#include "client/actors/cutscenes/cutscene_core.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIArchive;
class RGUIAttachTransform;
class RGUIButton;

/// The stored links of an RGUI cutscene: its skip button, the buttons for the scripts and the effect followers.
struct CGControllerItem {
    uint16_t skinBtnLinkId = 0;
    std::vector<uint16_t> operaBtnLinkIds;
    std::vector<uint16_t> roleEffctIds;
};

void Fields(RGUIArchive& archive, CGControllerItem& item);

/// Plays the cutscene of an RGUI template as the engine's controller does, without timed operations, fade or speed.
/// Its director is the first below its node, and it binds only RGUI actors; at the end it disables their followers
/// rather than destroying them. Button callbacks replace the button's earlier ones. Main thread only.
class RGUICGController final : public RGUICom, public CutsceneCore {
public:
    /// Replaces what the button did on a click before.
    void SetOperaBtnCallback(int index, Delegate<void(int)> action);

    /// What the inspector shows: the skip button's object, the script buttons and the followers.
    void GetInspectorInfo(Handle<GameObject>& skipButton, const std::vector<RGUIButton*>*& buttons,
                          const std::vector<RGUIAttachTransform*>*& followers) const;

    void Release() override;
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override { CheckPlayState(); }

private:
    bool CanBind(GameObject& actor) const override;
    void AddAnimator(GameObject& actor) override;
    void TakePlaceOf(GameObject& placeholder, GameObject& actor) override;
    void ForEachFollowerTarget(const std::function<void(Handle<Transform>&)>& visit) override;
    bool PutBack(GameObject& actor) override;
    void ClearOperaButtons() override { operaBtns.clear(); }

    CGControllerItem links;
    RGUIButton* skipBtn = nullptr;
    std::vector<RGUIButton*> operaBtns;
    std::vector<RGUIAttachTransform*> roleEffcts;
};

}  // namespace Lightfoot
