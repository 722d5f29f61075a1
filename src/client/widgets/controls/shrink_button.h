#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace Lightfoot {

/// One entry of a ShrinkButton: the object whose width changes, the element that slides and shows with it, and the
/// entry's own notification dot.
struct ShrinkTransList {
    const Handle<GameObject>& GetGameObj() const { return gameObj; }
    const Handle<GameObject>& GetMoveObj() const { return move; }
    const Handle<GameObject>& GetRedPointObj() const { return redPoint; }

    Handle<GameObject> gameObj;
    Handle<GameObject> move;
    Handle<GameObject> redPoint;
};

/// Beside a toggle: opens a row of entries while the toggle is on and folds it away while it is off, and shows a dot
/// of its own while a shown entry has its dot up.
class ShrinkButton final : public Behaviour {
    VELLUM_CLASS(ShrinkButton, Behaviour)
public:
    /// Ends the running tweens and opens or folds the row; an opened row looks at its dots.
    void ToggleIsOnChange(bool value);

    /// Shows the dot exactly when GetRedPoint is 1.
    void CheckRedPoint();

    /// 1 when some entry shown in the hierarchy has its own dot up, else 0.
    int GetRedPoint() const;

    /// Tweens every entry to its open or folded width and place, on unscaled time.
    void ShrinkOrUnShrink(bool value);

    void ClearTween();

    int normalWidth = 0;
    int spaceing = 0;
    float changeTime = 0.5f;
    Handle<GameObject> redPoint;
    std::vector<ShrinkTransList> transList;

private:
    void Fields(FieldArchive& archive) override;
    void Start() override;
    void OnDestroy() override { ClearTween(); }

    void TweenEntry(const ShrinkTransList& entry, float width, float place, bool isOpening);

    std::vector<Tween> tweenList;
};

}  // namespace Lightfoot
