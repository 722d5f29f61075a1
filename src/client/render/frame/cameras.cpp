/*
 * Sorts the frame's cameras by tag, and works out the full size, scaled render size, position and
 * field of view of the camera whose turn it is. SetCameras takes the frame's list, then
 * SetCurrentCamera is called at each camera's turn, and the getters read back what these two left
 * in one shared state. The main camera's values are copied aside at its turn, so they outlive the
 * turns of the cameras after it.
 */
#include "client/render/frame/cameras.h"

#include "base/log.h"
#include "client/render/frame/pipeline_context.h"
#include "client/shell/system_infos.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

constexpr Vector2Int kDefaultSize{1334, 768};
constexpr size_t kCameraTagCount = ToUnderlying(CameraTag::Max);

/// What is known of a camera from its turn.
struct View {
    // Getters called before the first turn get this size, not zero.
    Vector2Int size = kDefaultSize;
    Vector2Int pixelSize = kDefaultSize;
    Vector3 position;
    float fieldOfView = 0.0f;
};

struct State {
    Handle<Camera> mainCamera;
    Handle<Camera> uiCamera;
    int activeCameraCount = 0;
    View current;
    View main;
    // This and the scale are empty until their setters are called, and the quality settings apply
    // meanwhile. SetCameras leaves both alone; only Reset clears them.
    std::optional<bool> isMainCameraUseHdr;
    std::optional<float> mainCameraScale;

    /// By camera tag; zero where nothing is cached.
    std::array<Vector2Int, kCameraTagCount> pixelSizes{};
    // The ratio at the last clearing of the cache.
    float oldPixelRatio = 0.0f;
    FrustumVectors frustumPlanes{};
};

State state;

// The main camera's override comes first, even before the full size of edit mode. The quality
// levels count only if neither applies.
float GetScale(const PipelineContext& context) {
    if (context.isMainCamera && state.mainCameraScale) {
        return *state.mainCameraScale;
    }
    if (context.isEditModeCamera) {
        return 1.0f;
    }
    return ToScale(context.isUIcamera ? context.quality.uiCameraResolution : context.quality.mainCameraResolution);
}

// A scale above 1 counts as 1: 1334 pixels give 667 at a scale of 0.5, but still 1334 at 1.5.
int ScaleDown(int pixels, float scale) {
    return ToInt(std::min(scale, 1.0f) * static_cast<float>(pixels));
}

/// A new pixel ratio counts only once the camera's size has followed it.
void TryClearPixelSizeCache(Vector2Int cached, Vector2Int actual) {
    // With an unchanged ratio, a new camera size alone does not clear anything, and the cached
    // size stays in use.
    if (state.oldPixelRatio != SystemInfos::GetDevicePixelRatio() && cached != actual) {
        state.oldPixelRatio = SystemInfos::GetDevicePixelRatio();
        // Overwrites the array in place, so the reference that GetCameraPixelSize holds stays
        // valid and then reads zero, which makes it take the actual size.
        state.pixelSizes = {};
    }
}

}  // namespace

Handle<Camera> Cameras::GetMainCamera() {
    return state.mainCamera ? state.mainCamera : Camera::GetMain();
}

Handle<Camera> Cameras::GetUiCamera() {
    return state.uiCamera ? state.uiCamera : GetCameraInTag(CameraTag::UICamera);
}

Handle<Camera> Cameras::GetCameraInTag(CameraTag cameraTag) {
    const std::span<const Handle<Camera>> cameras = Camera::GetAllCameras();
    // GetCameraTag yields neither SceneCamera nor PreviewCamera, so a search for those finds
    // nothing.
    const auto found = std::ranges::find(cameras, cameraTag, GetCameraTag);
    return found != cameras.end() ? *found : nullptr;
}

CameraTag Cameras::GetCameraTag(const Handle<Camera>& camera) {
    static constexpr std::pair<std::string_view, CameraTag> kTags[] = {{"MainCamera", CameraTag::MainCamera},
                                                                       {"UICamera", CameraTag::UICamera},
                                                                       {"UISceneCamera", CameraTag::UISceneCamera}};
    for (const auto& [name, tag] : kTags) {
        // An empty handle fails each comparison and so ends up as Untagged.
        if (camera && camera->GetGameObject()->CompareTag(name)) {
            return tag;
        }
    }
    return CameraTag::Untagged;
}

bool Cameras::IsMainCameraEnable() {
    return static_cast<bool>(state.mainCamera);
}

int Cameras::GetCameraWidth() {
    return state.current.size.x;
}

int Cameras::GetCamerHeight() {
    return state.current.size.y;
}

int Cameras::GetCameraPixelWidth() {
    return state.current.pixelSize.x;
}

int Cameras::GetCameraPixelHeight() {
    return state.current.pixelSize.y;
}

Vector3 Cameras::GetCameraCullingPosition() {
    return state.current.position;
}

int Cameras::GetMainCameraWidth() {
    return state.main.size.x;
}

int Cameras::GetMainCamerHeight() {
    return state.main.size.y;
}

int Cameras::GetMainCameraPixelWidth() {
    return state.main.pixelSize.x;
}

int Cameras::GetMainCameraPixelHeight() {
    return state.main.pixelSize.y;
}

Vector3 Cameras::GetMainCameraPosition() {
    return state.main.position;
}

float Cameras::GetMainCameraFOV() {
    return state.main.fieldOfView;
}

void Cameras::SetMainCameraIsUseHdr(bool isHdr) {
    state.isMainCameraUseHdr = isHdr;
}

void Cameras::SetMainCameraScale(float scale) {
    state.mainCameraScale = scale;
}

float Cameras::GetMainCameraScale() {
    // The override as it was set, without the cap that ScaleDown applies. Without an override this
    // is 1, even where the quality setting renders at less.
    return state.mainCameraScale.value_or(1.0f);
}

bool Cameras::GetCameraIsUseHdr(const PipelineContext& context) {
    // A request for HDR among the camera's flags wins over both the override and the quality
    // setting, so an override of false cannot turn it off.
    if (HasAny(context.curCameraAtrributeFlag, AttributeFlag::HDR)) {
        return true;
    }
    return context.isMainCamera ? state.isMainCameraUseHdr.value_or(context.quality.isHDR) : context.quality.isHDR;
}

int Cameras::GetActiveCameraCount() {
    return state.activeCameraCount;
}

const FrustumVectors& Cameras::GetFrustumPlanes(PipelineContext& context) {
    // The flag lives in the context but the planes in the shared state, so a context without the
    // flag refills the same buffer.
    if (!HasAny(context.calcedFlag, CameraCalcedFlag::FrustumPlanes)) {
        CameraUtility::GetFrustumPlanes(*context.camera, state.frustumPlanes);
        context.calcedFlag |= CameraCalcedFlag::FrustumPlanes;
    }
    return state.frustumPlanes;
}

void Cameras::SetCameras(std::span<const Handle<Camera>> cameras) {
    // Only the main camera is forgotten here. The UI camera of an earlier frame stays until
    // another replaces it.
    state.mainCamera = nullptr;
    state.current.size = kDefaultSize;
    state.activeCameraCount = CountOf(cameras);
    int mainCameraCount = 0;
    for (const Handle<Camera>& camera : cameras) {
        const CameraTag tag = GetCameraTag(camera);
        if (tag == CameraTag::MainCamera) {
            // If several cameras carry the tag, the last in the list wins.
            state.mainCamera = camera;
            ++mainCameraCount;
        } else if (tag == CameraTag::UICamera) {
            state.uiCamera = camera;
        }
    }
    if (mainCameraCount > 1) {
        Log::Info("[Camers] SetCameras, 管线不支持多个MainCamera");
    }
}

void Cameras::SetCurrentCamera(const PipelineContext& context) {
    const Vector2Int pixelSize = GetCameraPixelSize(context);
    const float scale = GetScale(context);
    state.current = {.size = {ScaleDown(pixelSize.x, scale), ScaleDown(pixelSize.y, scale)},
                     .pixelSize = pixelSize,
                     .position = context.camera->GetTransform()->GetPosition(),
                     .fieldOfView = context.camera->fieldOfView};
    if (context.isMainCamera) {
        state.main = state.current;
    }
}

void Cameras::Reset() {
    state = {};
}

Vector2Int Cameras::GetCameraPixelSize(const PipelineContext& context) {
    const Vector2Int actual{context.camera->GetPixelWidth(), context.camera->GetPixelHeight()};
    if (!SystemInfos::GetIsMobileDevice()) {
        return actual;
    }
    // One entry for each tag, so cameras with the same tag share the size that the first of them
    // stored.
    Vector2Int& cached = state.pixelSizes[ToUnderlying(context.cameraTag)];
    TryClearPixelSizeCache(cached, actual);
    // Zero in either direction means that nothing is cached. A camera that has no size yet stores
    // zero again, and so is asked anew next time.
    if (cached.x == 0 || cached.y == 0) {
        cached = actual;
    }
    return cached;
}

void CameraUtility::GetFrustumPlanes(const Camera& camera, std::span<Vector4> frustumPlanes) {
    const FrustumPlanes planes = camera.GetFrustumPlanes();
    if (frustumPlanes.size() != planes.size()) {
        Log::Error("[CameraUtility] GetFrustumPlanes, frustumPlanes参数不对，长度必须为6");
        return;
    }
    std::ranges::transform(planes, frustumPlanes.begin(),
                           [](const Plane& plane) { return ToVector4(plane.normal, plane.distance); });
}

Matrix4x4 CameraUtility::GetGpuInvVpMatrix(const Camera& camera) {
    // Read from right to left: the inverse projection leads from clip space to camera space, and
    // the camera's matrix from there to the world.
    return camera.GetCameraToWorldMatrix() * camera.GetProjectionMatrix().Inverse();
}

}  // namespace Lightfoot
