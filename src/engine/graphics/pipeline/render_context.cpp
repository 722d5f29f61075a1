/*
 * Prepares the global shader values and the target for a view, then draws into it.
 * SetupCameraProperties comes first, since the renderers, shadows and sky are drawn with whatever
 * target and matrices are set. Renderers and shadow casters pass through one shared draw list,
 * while sky and overlay items go straight to a painter. DrawOverlay replaces the target, the
 * matrices and the screen values, so a camera has to be set up again before more of its view is
 * drawn.
 */
#include "engine/graphics/pipeline/render_context.h"

#include "engine/graphics/device/device.h"
#include "engine/graphics/pipeline/draw_list.h"
#include "engine/graphics/pipeline/frame_targets.h"
#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

/// How far before and behind the screen an overlay may reach.
constexpr float kOverlayDepth = 10000.0f;

const PropertyId kCameraPositionId = "_WorldSpaceCameraPos";
const PropertyId kProjectionParamsId = "_ProjectionParams";
const PropertyId kZBufferParamsId = "_ZBufferParams";
const PropertyId kScreenParamsId = "_ScreenParams";
const PropertyId kTimeId = "_Time";

// Filled and drawn in one go between Begin and Draw, so a second use must not start before the
// first has drawn.
DrawList drawList;

void SetScreenAndTime(Vector2 size) {
    const float time = Time::GetTime();
    // The last two are one plus the size of a pixel: 800 by 600 gives 1.00125 and about 1.00167.
    // Neither side may be zero.
    Shader::Globals().SetVector(kScreenParamsId, {size.x, size.y, 1.0f + 1.0f / size.x, 1.0f + 1.0f / size.y});
    Shader::Globals().SetVector(kTimeId, {time / 20.0f, time, time * 2.0f, time * 3.0f});
}

/// A cube from -1 to 1, whose corner N has the bits of N for its coordinates.
Mesh& GetSkyMesh() {
    constexpr int kCornerCount = 8;
    // Two triangles to a face. The first six indices use corners 0 to 3, which is the face at z =
    // -1.
    constexpr int kTriangles[] = {0, 2, 3, 3, 1, 0, 5, 7, 6, 6, 4, 5, 4, 6, 2, 2, 0, 4,
                                  1, 3, 7, 7, 5, 1, 2, 6, 7, 7, 3, 2, 4, 0, 1, 1, 5, 4};
    static Handle<Mesh> mesh;
    if (!mesh) {
        std::vector<Vector3> corners;
        for (int corner = 0; corner < kCornerCount; ++corner) {
            // Bit 0 is x, bit 1 is y and bit 2 is z, so corner 5 is (1, -1, 1).
            corners.push_back({corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f});
        }
        mesh = Object::Create<Mesh>();
        mesh->SetVertices(corners);
        mesh->SetIndices(kTriangles);
    }
    return *mesh;
}

}  // namespace

void RenderContext::SetupCameraProperties(Camera& camera) {
    // Goes before SetActive, which looks up this texture and takes its viewport from this
    // rectangle.
    FrameTargets::SetCameraTarget(camera.targetTexture, camera.GetPixelRect());
    FrameTargets::SetActive(BuiltinRenderTextureType::CameraTarget);
    Painter::SetViewProjection(camera.GetWorldToCameraMatrix(), camera.GetProjectionMatrix());
    // Undoes an inversion that an earlier view may have left on.
    Painter::SetInvertCulling(false);

    MaterialPropertyBlock& globals = Shader::Globals();
    const float far = camera.farClipPlane;
    const float ratio = far / camera.nearClipPlane;
    globals.SetVector(kCameraPositionId, ToVector4(camera.GetTransform()->GetPosition(), 0.0f));
    globals.SetVector(kProjectionParamsId, {1.0f, camera.nearClipPlane, far, 1.0f / far});
    // Turns a depth d from 0 to 1 into a distance. With near 0.5 and far 100 the values are -199,
    // 200, -1.99 and 2, so 1 / (-1.99 d + 2) is 0.5 at d = 0 and 100 at d = 1. Neither plane may
    // be at zero.
    globals.SetVector(kZBufferParamsId, {1.0f - ratio, ratio, (1.0f - ratio) / far, ratio / far});
    SetScreenAndTime(camera.GetPixelRect().Size());
    RenderSettings::Get().CopyTo(globals);
}

void RenderContext::DrawRenderers(const CullingResults& results, const DrawingSettings& drawing,
                                  const FilteringSettings& filtering, const RenderStateBlock& stateBlock) {
    if (!results.data) {
        return;
    }
    drawList.Begin(drawing, filtering);
    drawList.Add(results.data->visible);
    drawList.Draw(*results.data, stateBlock);
}

void RenderContext::DrawShadows(const CullingResults& results, const ShadowDrawingSettings& settings) {
    const VisibleLight* light = results.data ? results.data->FindShadowLight(settings.lightIndex) : nullptr;
    if (light == nullptr) {
        return;
    }
    DrawingSettings drawing;
    drawing.passTags.front() = BuiltinId::kShadowCasterPass;
    // No distance is asked for, so the camera position can keep its default.
    drawing.criteria = SortingCriteria::OptimizeStateChanges;
    FilteringSettings filtering;
    if (settings.useRenderingLayerMaskTest) {
        filtering.renderingLayerMask = light->light->renderingLayerMask;
    }
    drawList.Begin(drawing, filtering);
    // Casters are added one by one, not as a whole list, because each is first tested against the
    // light and the sphere.
    for (const CulledDrawable& caster : results.data->casters) {
        if (MayShadow(caster, *light, settings.cullingSphere)) {
            drawList.Add(caster, true);
        }
    }
    drawList.Draw(*results.data, {});
}

void RenderContext::DrawSkybox(const Camera& camera) {
    if (Material* sky = RenderSettings::Get().skybox.Get()) {
        // At half the far distance even the corners are in reach.
        const Vector3 scale = Vector3::kOne * (camera.farClipPlane / 2.0f);
        // The centre comes from the matrices that are set, not from the camera's transform. With a
        // far distance of 1000 the scale is 500, and the corners lie about 866 away.
        const Matrix4x4 matrix = Matrix4x4::TRS(Painter::GetViewPosition(), Quaternion::kIdentity, scale);
        Painter().DrawPasses({.mesh = &GetSkyMesh(), .material = sky, .localToWorld = &matrix, .isTwoSided = true}, -1);
    }
}

void RenderContext::DrawOverlay(std::span<const DrawItem> items) {
    if (items.empty()) {
        return;
    }
    const Handle<RenderTexture> screen = FrameTargets::GetScreen();
    const Vector2 size{static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight())};
    FrameTargets::SetActive(screen);
    // Depth left by the scene would hide the items; the colours stay, since the overlay goes on
    // top of them.
    FrameTargets::Clear(ClearFlag::Depth, Color::kClear);
    // One unit is one pixel, counted from the lower left corner: on a screen 800 wide, x = 400 is
    // the middle.
    Painter::SetViewProjection(MakeViewMatrix(Vector3::kZero, Quaternion::kIdentity),
                               Matrix4x4::Ortho(0.0f, size.x, 0.0f, size.y, -kOverlayDepth, kOverlayDepth));
    Painter::SetInvertCulling(false);
    SetScreenAndTime(size);
    // One painter for the whole run, so that neighbours with the same pass and values share their
    // set-up.
    Painter painter;
    for (const DrawItem& item : items) {
        painter.DrawPasses(item, -1);
    }
}

void RenderContext::Submit() {
    // Without a running device no OpenGL call may be made. The flush starts the work but does not
    // wait for it.
    if (Device::IsRunning()) {
        glFlush();
    }
}

}  // namespace Vellum
