#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "engine/tween/tween.h"

namespace Lightfoot {

/// How one node enters.
struct RGUITweenerItem {
    /// The side of its place on which the node starts. With any other number it starts at its parent's origin.
    LIGHTFOOT_MEMBER_ENUM(MoveType, int, Left, Right, Above, Below);

    int32_t targetRectID = -1;
    MoveType moveType = MoveType::Left;
    int16_t distance = 0;
    Ease ease = Ease::Default;
    bool isAlpha = false;
    Ease alphaEase = Ease::Default;
    float moveTime = 0.0f;
};

struct RGUITweenerData {
    std::vector<RGUITweenerItem> items;
};

void Fields(RGUIArchive& archive, RGUITweenerItem& item);
void Fields(RGUIArchive& archive, RGUITweenerData& data);

/// Slides and fades nodes into their places, in the first late update after each enabling.
class RGUITweener final : public RGUICom {
public:
    void Play();

    void ReadInPool(int index) override { itemList = GetItem<RGUITweenerData>(index).items; }
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { KillTweens(false); }
    void OnLateUpdate() override;

private:
    void StartTween(const RGUITweenerItem& item, RGUINode& target);
    void KillTweens(bool complete);

    /// The data file's own.
    std::span<const RGUITweenerItem> itemList;
    std::vector<Ref<RGUINode>> targetNodes;
    std::vector<Tween> tweenerList;
    bool play = false;
};

}  // namespace Lightfoot
