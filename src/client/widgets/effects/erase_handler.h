#pragma once

#include <climits>
#include <optional>

#include "base/event.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {
class Camera;
class RawImage;
class Texture2D;
}  // namespace Vellum

namespace Lightfoot {

/// Turns the raw image on its object into a scratch surface that the pointer wipes away in a round brush, one local
/// unit to a texel. Once the share of wiped texels reaches `finishPercent`, or a scripted fade has run out, the image
/// goes off and `eraseFinishEvent` is raised. The original picture is kept, so that the surface can be restored.
///
/// It works on a copy of the image's texture, which must be readable; without one it logs once and does nothing.
class EraseHandler final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(EraseHandler, Behaviour)
public:
    EventKinds GetHandledEvents() const override {
        return {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp};
    }
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    /// Restores the original picture, and the image's opacity after a fade, and shows it again.
    void ResetShow();

    /// Fades the image out at `speed` a second, then finishes as a wipe would.
    void FixErase(float speed);

    bool IsFinish() const { return isFinish; }
    float GetErasePercent() const { return tempPercent; }

    Event<> eraseFinishEvent;

    Handle<Camera> mainCamera;
    int brushRadius = 50;
    float finishPercent = 0.9f;
    /// Screen pixels that a drag must cover before it wipes again, so that small moves add up.
    float drawOffset = 10.0f;
    /// Depth of the screen point with a perspective camera.
    int planeDistance = 100;
    float fadeSpeed = 1.5f;
    /// Written in place of wiping when onlyErase is off.
    Color eraseColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// Wipes by clearing alpha alone.
    bool onlyErase = true;

private:
    /// The texels changed since the texture was last applied.
    struct Rows {
        int first = INT_MAX;
        int end = INT_MIN;
    };

    void Fields(FieldArchive& archive) override;
    void Start() override { Init(); }
    void Update() override;
    void OnDestroy() override;

    void Init();
    void PressAt(Vector2 point);
    void ErasePoint(Vector2 point);
    void EraseMulPoint(Vector2 from, Vector2 direction, int count);
    void EraseAt(Vector2 point, Rows& rows);
    void Apply(const Rows& rows);
    void RefreshErasePercent();
    void Finish();

    Handle<RawImage> eraseImage;
    Handle<Texture2D> eraseTexture;
    Handle<Texture2D> oriEraseTexture;
    int textureWidth = 0;
    int textureHeight = 0;
    float textureLength = 0.0f;
    float eraseLength = 0.0f;
    float tempPercent = 0.0f;
    bool isFinish = false;
    bool isDragFlush = false;
    bool isNeedFade = false;
    Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// The image's opacity when a fade began, given back by ResetShow.
    std::optional<float> alphaBeforeFade;
    Vector2 tempLastPoint;
};

}  // namespace Lightfoot
