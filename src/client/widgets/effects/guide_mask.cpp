/*
 * Waits, then lowers the radius on the mask material frame by frame until the opening fits the
 * element, rewriting its two centres as it goes. A request that comes before the material is known
 * is kept as a flag, which Start takes up once it has found the material on the image. Enabling
 * and disabling attach the material to a camera on the same object and detach it again.
 */
#include "client/widgets/effects/guide_mask.h"

#include "base/log.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {
namespace {

const PropertyId kRadius = "_Radius";
const PropertyId kCenterX = "_Center_X";
const PropertyId kCenterY = "_Center_Y";
const PropertyId kCenterXR = "_Center_XR";
const PropertyId kCenterYR = "_Center_YR";

// Keeps the shrink moving when Acceleration is 0: at zero speed the radius would never reach its
// end and the loop would not finish.
constexpr float kSlowestSpeed = 0.05f;
/// Within this of the smallest radius the shrink slows down.
constexpr float kNearTheEnd = 0.25f;
constexpr float kLongestStep = 0.03f;

}  // namespace

void GuideMask::Fields(FieldArchive& archive) {
    archive.Value("ma", ma);
    archive.Value("ChangeSpeed", ChangeSpeed);
    archive.Value("Acceleration", Acceleration);
    archive.Value("waitTime", waitTime);
    archive.Value("uiRect", uiRect);
    archive.Value("cam", cam);
    archive.Value("rootRect", rootRect);
}

void GuideMask::Start() {
    if (!ma) {
        const Handle<Image> image = GetGameObject()->GetComponent<Image>();
        ma = image ? image->GetMaterial() : nullptr;
        if (!ma) {
            Log::Error("Can not find GuideMaskShader!");
            return;
        }
        if (std::exchange(isPlay, false)) {
            StartRoutine(Shrink());
        }
    }
    // OnEnable could attach nothing while the material was unknown, so it is run again here.
    OnEnable();
}

void GuideMask::OnEnable() {
    // On a camera's object it is the camera's full-screen effect while it is enabled.
    if (const Handle<Camera> camera = GetGameObject()->GetComponent<Camera>(); camera && ma) {
        camera->imageEffect = ma;
    }
}

void GuideMask::OnDisable() {
    // Compared first, so that an effect set on the camera by someone else in the meantime stays.
    if (const Handle<Camera> camera = GetGameObject()->GetComponent<Camera>(); camera && camera->imageEffect == ma) {
        camera->imageEffect = nullptr;
    }
}

void GuideMask::DoChangeEffect() {
    if (ma) {
        StartRoutine(Shrink());
    } else {
        isPlay = true;
    }
}

Routine GuideMask::Shrink() {
    // Set before the check below, so that the opening stands wide even when a rectangle or the
    // camera is not set.
    ma->SetFloat(kRadius, radius);
    if (!rootRect || !uiRect || !cam) {
        co_await Wait::Frames(2);
        co_return;
    }
    for (const PropertyId& centre : {kCenterX, kCenterY, kCenterXR, kCenterYR}) {
        ma->SetFloat(centre, 0.5f);
    }
    const Vector2 root = rootRect->GetSize();
    const float aspect = root.x / root.y;
    co_await Wait::RealSeconds(waitTime);

    float speed = ChangeSpeed;
    const float width = uiRect->GetSize().x / root.x;
    const float height = uiRect->GetSize().y / root.y;
    // Across the element's short side, and along it.
    const float across = width > height ? height : width;
    const float along = width > height ? width : height;
    // The sum of the distances from a corner of the element to the two centres, which lie half the
    // short side in from its ends. With sides 0.2 and 0.4 it is 0.141 + 0.316, about 0.458.
    const float smallest =
        std::sqrt(across * across / 2.0f) + std::sqrt(across * across / 2.0f + along * along - across * along);
    count = radius;
    // Any of them may be destroyed while the opening shrinks.
    while (ma && rootRect && uiRect && cam && ma->GetFloat(kRadius) > smallest) {
        WriteCentres(width, height, aspect);
        if (count - smallest <= kNearTheEnd) {
            // Applied again on each frame near the end: with speed 1 and Acceleration 0.5 it goes
            // 0.5, 0.25, 0.125, 0.0625 and then stays at 0.05.
            speed = std::max(speed * Acceleration, kSlowestSpeed);
        }
        count = ma->GetFloat(kRadius) - speed * std::min(Time::GetFixedDeltaTime(), kLongestStep);
        // Stopping exactly at the smallest radius is what ends the loop.
        ma->SetFloat(kRadius, std::max(count, smallest));
        co_await Wait::NextFrame();
    }
    co_await Wait::NextFrame();
}

void GuideMask::WriteCentres(float width, float height, float aspect) {
    const Vector2 root = rootRect->GetSize();
    const Vector2 size = uiRect->GetSize();
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, uiRect->GetPosition());
    const Vector2 local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rootRect, screen, cam).value_or(Vector2::kZero);
    const Vector2 pivot = uiRect->GetPivot();
    // Moves from the pivot to the element's middle, then from a root origin in the centre to one
    // at the edge. With a root 1000 wide, size 200, pivot 0 and local x -100, this is (-100 + 100
    // + 500) / 1000 = 0.5.
    const float x = (local.x + (0.5f - pivot.x) * size.x + root.x * 0.5f) / root.x;
    const float y = (local.y + (0.5f - pivot.y) * size.y + root.y * 0.5f) / root.y;
    if (width > height) {
        // Dividing by the aspect turns a share of the root's height into one of its width. On a
        // 2000 by 1000 root, height 0.2 is 200 units; half of that is 0.05 of the width, so with x
        // 0.5 and width 0.4 the ends are 0.35 and 0.65.
        ma->SetFloat(kCenterX, x - width / 2.0f + height / 2.0f / aspect);
        ma->SetFloat(kCenterY, y);
        ma->SetFloat(kCenterXR, x + width / 2.0f - height / 2.0f / aspect);
        ma->SetFloat(kCenterYR, y);
    } else {
        ma->SetFloat(kCenterX, x);
        ma->SetFloat(kCenterY, y - height / 2.0f + aspect * width / 2.0f);
        ma->SetFloat(kCenterXR, x);
        ma->SetFloat(kCenterYR, y + height / 2.0f - aspect * width / 2.0f);
    }
}

}  // namespace Lightfoot
