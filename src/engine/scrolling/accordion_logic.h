#pragma once

#include <optional>

#include "engine/ui/controls/scroll_rect_logic.h"

namespace Vellum {

/// How the sections of an accordion open and close.
struct AccordionSettings {
    LIGHTFOOT_MEMBER_ENUM(Transition, int, Instant, Tween);

    Transition transitionType = Transition::Instant;
    float transitionDuration = 0.0f;
};

/// Opens and closes the content of one section, and scrolls a section that opens into view.
class AccordionSectionLogic {
protected:
    /// Where a section lies among all, measured from the top.
    struct Extent {
        float top = 0.0f;
        float bottom = 0.0f;
        float total = 0.0f;
    };

    /// The height that leaves the content to ask for itself.
    static constexpr float kNaturalHeight = -1.0f;

    ~AccordionSectionLogic() = default;

    virtual float GetExpandedHeight() = 0;
    virtual void SetHeight(float height) = 0;

    /// Gives the content's layout that share of its own spacing.
    virtual void SetSpacingShare(float share) = 0;
    virtual void SetContentActive(bool isActive) = 0;
    virtual Extent MeasureExtent() const = 0;

    void BeginTransition(const AccordionSettings& settings, bool opens);

    /// The scroll rect may be null.
    void UpdateSection(ScrollRectLogic* scrollRect);
    void StopScrolling() { scrollTarget.reset(); }

private:
    struct Transition {
        bool opens = false;
        float duration = 0.0f;
        float timeLeft = 0.0f;
        int firstFrame = 0;
        std::optional<float> fullHeight;
    };

    void ApproachScrollTarget(ScrollRectLogic& scrollRect);
    void Animate();
    void AdjustScroll(ScrollRectLogic& scrollRect);

    std::optional<Transition> transition;
    std::optional<float> scrollTarget;
};

}  // namespace Vellum
