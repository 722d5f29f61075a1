/*
 * Lets the pointer rub out a picture like a scratch card and reports when enough of it is gone.
 * Init must run first, as it makes the working copy that strokes write to. A press or drag then
 * passes through EraseAt, which changes and counts texels, and Apply, which sends the changed rows
 * and refreshes the erased share. At finishPercent, or at the end of a fade begun by FixErase,
 * Finish hides the image and calls the listeners. ResetShow restores the picture for another
 * round.
 */
#include "client/widgets/effects/erase_handler.h"

#include "base/log.h"
#include "base/numbers.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {
namespace {

constexpr int kBytesPerTexel = 4;
constexpr int kAlphaByte = 3;
/// A fade ends once the image is all but transparent.
constexpr float kFadedAlpha = 0.05f;

/// A share in hundredths, halves to even.
float RoundToHundredths(float share) {
    return Round(share * 100.0f) / 100.0f;
}

/// The widest column offset of a disc of that squared radius on the row at `row` from its middle.
int GetHalfSpan(int squaredRadius, int row) {
    // The row must lie within the radius, or this is negative and has no root; EraseAt's row
    // limits see to that. For radius 5 and row 2, 25 - 4 leaves 21 and the span is 4, since 5 * 5
    // is more than 21.
    const int left = squaredRadius - row * row;
    auto span = static_cast<int>(std::sqrt(static_cast<float>(left)));
    // The two loops correct a root that float rounding has put one too low or too high.
    while ((span + 1) * (span + 1) <= left) {
        ++span;
    }
    while (span * span > left) {
        --span;
    }
    return span;
}

}  // namespace

void EraseHandler::Fields(FieldArchive& archive) {
    archive.Value("mainCamera", mainCamera);
    archive.Value("brushRadius", brushRadius);
    archive.Value("finishPercent", finishPercent);
    archive.Value("drawOffset", drawOffset);
    archive.Value("planeDistance", planeDistance);
    archive.Value("fadeSpeed", fadeSpeed);
    archive.Value("eraseColor", eraseColor);
    archive.Value("onlyErase", onlyErase);
}

void EraseHandler::Init() {
    isFinish = false;
    eraseLength = 0.0f;
    isDragFlush = false;
    eraseImage = GetGameObject()->GetComponent<RawImage>();
    const Handle<Texture2D> picture = eraseImage ? eraseImage->GetTexture().As<Texture2D>() : nullptr;
    // The texels are copied on the CPU, so a texture that is not readable cannot be used.
    // Returning here makes no new copies.
    if (!picture || !picture->IsReadable()) {
        Log::Error("[EraseHandler] {0} 的 RawImage 没有可读的贴图", GetGameObject()->GetName());
        return;
    }
    const PixelImage pixels = picture->GetPixels32();
    // One copy is shown and erased, the other stays whole for ResetShow; the source picture itself
    // is not written to.
    eraseTexture = Texture2D::Create(pixels);
    oriEraseTexture = Texture2D::Create(pixels);
    textureWidth = pixels.width;
    textureHeight = pixels.height;
    Log::Info("{0} - {1}", textureWidth, textureHeight);
    eraseImage->SetTexture(eraseTexture);
    textureLength = static_cast<float>(textureWidth) * static_cast<float>(textureHeight);
}

void EraseHandler::OnDestroy() {
    Object::Destroy(eraseTexture);
    Object::Destroy(oriEraseTexture);
}

void EraseHandler::OnPointerDown(PointerEventData& data) {
    PressAt(data.position);
}

void EraseHandler::OnPointerUp(PointerEventData& data) {
    PressAt(data.position);
}

void EraseHandler::PressAt(Vector2 point) {
    // Cleared on press and on release alike, so that the next drag counts as the first of its
    // gesture.
    isDragFlush = false;
    if (!isFinish) {
        tempLastPoint = point;
        ErasePoint(point);
    }
}

void EraseHandler::OnDrag(PointerEventData& data) {
    if (isFinish) {
        return;
    }
    const Vector2 point = data.position;
    const float moved = (point - tempLastPoint).Magnitude();
    // The first drag of a gesture begins where the press was; a radius below one has no steps to fill in.
    const bool isFirst = !std::exchange(isDragFlush, true);
    // With a radius of 10 and a move of 35 there are 3 steps: discs at 10, 20 and 30 from the last
    // point, besides the one at the pointer.
    const int steps = isFirst || brushRadius < 1 ? 0 : static_cast<int>(moved) / brushRadius;
    // A short move leaves tempLastPoint where it is, so slow moves add up until they reach
    // drawOffset. It still uses up the gesture's first drag, because the flag was set above.
    if (moved < drawOffset) {
        return;
    }
    ErasePoint(point);
    if (steps > 0) {
        EraseMulPoint(tempLastPoint, (point - tempLastPoint).Normalized(), steps);
    }
    tempLastPoint = point;
}

void EraseHandler::ErasePoint(Vector2 point) {
    Rows rows;
    EraseAt(point, rows);
    Apply(rows);
}

void EraseHandler::EraseMulPoint(Vector2 from, Vector2 direction, int count) {
    // A fast stroke is filled in with points a brush apart, and the texture is sent once for all of them.
    Rows rows;
    for (int step = 1; step <= count; ++step) {
        EraseAt(from + direction * static_cast<float>(step * brushRadius), rows);
    }
    Apply(rows);
}

void EraseHandler::EraseAt(Vector2 point, Rows& rows) {
    if (!eraseTexture) {
        return;
    }
    const Handle<Camera> camera = mainCamera ? mainCamera : Camera::GetMain();
    if (!camera) {
        return;
    }
    // An orthographic camera gives the same x and y at any depth; a perspective one needs the
    // distance of the picture's plane.
    const float depth = camera->orthographic ? 0.0f : static_cast<float>(planeDistance);
    const Vector3 world = camera->ScreenToWorldPoint({point.x, point.y, depth});
    const Vector3 local = GetTransform()->InverseTransformPoint(world);
    // The object's origin is taken as the middle of the texture and one local unit as one texel:
    // with a width of 200, a local x of -30 is column 70.
    const int centreX = static_cast<int>(local.x) + textureWidth / 2;
    const int centreY = static_cast<int>(local.y) + textureHeight / 2;
    // A disc counts by its centre: one centred off the texture writes nothing, even where its rim
    // would reach in.
    if (centreX < 0 || centreX >= textureWidth || centreY < 0 || centreY >= textureHeight) {
        return;
    }
    const std::span<uint8_t> texels = eraseTexture->GetRawTextureData();
    const Color32 written = ToColor32(eraseColor);
    const int squaredRadius = brushRadius * brushRadius;
    const int lowRow = std::max(centreY - brushRadius, 0);
    const int highRow = std::min(centreY + brushRadius, textureHeight - 1);
    for (int y = lowRow; y <= highRow; ++y) {
        const int span = GetHalfSpan(squaredRadius, y - centreY);
        const int lowColumn = std::max(centreX - span, 0);
        const int highColumn = std::min(centreX + span, textureWidth - 1);
        // The row offset is computed as size_t, so that it does not overflow int on a large
        // texture.
        uint8_t* texel = texels.data() + (static_cast<size_t>(y) * textureWidth + lowColumn) * kBytesPerTexel;
        for (int x = lowColumn; x <= highColumn; ++x, texel += kBytesPerTexel) {
            if (onlyErase) {
                // Texels that are already clear are passed over, so overlapping discs do not count
                // one twice. Those that were transparent from the start are not counted either.
                if (texel[kAlphaByte] == 0) {
                    continue;
                }
                texel[kAlphaByte] = 0;
            } else {
                if (texel[0] == written.r && texel[1] == written.g && texel[2] == written.b &&
                    texel[kAlphaByte] == written.a) {
                    continue;
                }
                texel[0] = written.r;
                texel[1] = written.g;
                texel[2] = written.b;
                texel[kAlphaByte] = written.a;
            }
            eraseLength += 1.0f;
        }
    }
    if (lowRow <= highRow) {
        rows.first = std::min(rows.first, lowRow);
        // The end is exclusive: a disc of radius 10 centred on row 50 covers rows 40 to 60 and
        // gives 40 and 61.
        rows.end = std::max(rows.end, highRow + 1);
    }
}

void EraseHandler::Apply(const Rows& rows) {
    // Only the span of touched rows is sent, not the whole texture.
    if (rows.first < rows.end) {
        eraseTexture->ApplyRows(rows.first, rows.end - rows.first);
    }
    RefreshErasePercent();
}

void EraseHandler::RefreshErasePercent() {
    // Once finished, later strokes must not call the listeners again; the length test also avoids
    // a division by zero.
    if (isFinish || textureLength <= 0.0f) {
        return;
    }
    // Rounding lets the goal be met slightly early: a share of 0.996 becomes 1, while 0.994
    // becomes 0.99.
    tempPercent = RoundToHundredths(eraseLength / textureLength);
    if (finishPercent <= tempPercent) {
        Finish();
    }
}

void EraseHandler::Finish() {
    isFinish = true;
    isNeedFade = false;
    eraseImage->SetEnabled(false);
    // Comes last, so that a listener may call ResetShow without its work being undone here.
    eraseFinishEvent.Invoke();
}

void EraseHandler::FixErase(float speed) {
    if (isFinish) {
        return;
    }
    if (!eraseImage || !eraseImage->GetTexture()) {
        isNeedFade = false;
        return;
    }
    isNeedFade = true;
    fadeSpeed = speed;
    fadeColor = eraseImage->GetColor();
    // Kept from the first call only; a second call during a fade would otherwise record a
    // half-faded alpha as the one to restore.
    if (!alphaBeforeFade) {
        alphaBeforeFade = fadeColor.a;
    }
    fadeColor.a = 0.0f;
}

void EraseHandler::Update() {
    if (!isNeedFade || isFinish) {
        return;
    }
    const Color shown = eraseImage->GetColor();
    if (shown.a <= kFadedAlpha) {
        // A finished fade counts as fully erased, and this is set before Finish so that listeners
        // already read it.
        tempPercent = 1.0f;
        eraseLength = textureLength;
        Finish();
        return;
    }
    // Each frame covers a share of what remains: speed 2 and a frame of 0.1 s take alpha from 1 to
    // 0.8, then 0.64. It only approaches zero, hence the threshold above, and the clamp keeps a
    // long frame from overshooting.
    const float step = Clamp(fadeSpeed * Time::GetDeltaTime(), 0.0f, 1.0f);
    eraseImage->SetColor(shown + (fadeColor - shown) * step);
}

void EraseHandler::ResetShow() {
    if (!eraseTexture) {
        return;
    }
    // The pixels are written back into the same texture, so the image needs no new one.
    eraseTexture->SetPixels32(oriEraseTexture->GetPixels32().pixels);
    eraseTexture->Apply();
    eraseImage->SetEnabled(true);
    // A fade that has run leaves the image all but transparent, which would hide the restored picture. One that is
    // still running goes on from where it is.
    if (!isNeedFade) {
        if (const std::optional<float> alpha = std::exchange(alphaBeforeFade, std::nullopt)) {
            Color shown = eraseImage->GetColor();
            shown.a = *alpha;
            eraseImage->SetColor(shown);
        }
    }
    isFinish = false;
    tempPercent = 0.0f;
    eraseLength = 0.0f;
    tempLastPoint = Vector2::kZero;
}

}  // namespace Lightfoot
