/*
 * Walks a table of boxes a stretch at a time as the main camera finishes, and calls an observer
 * when its box changes between seen and unseen. The public functions edit the slots of one shared
 * table, while its Execute builds the view once and hands it to CullingInWeb, which resumes where
 * the last frame stopped. A distant box is weighed by size first, and what passes is tested
 * against the frustum planes. Boxes may be added before Initialize, but are tested only while the
 * table is registered.
 */
#include "client/render/effects/webgl_bounds_cullings.h"

#include "client/render/effects/slot_table.h"
#include "client/render/frame/executers.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/settings/modules_setting.h"

namespace Lightfoot {
namespace {

/// Slots that need no test cost nothing, so this is what bounds a frame's walk over them.
constexpr int kMaxSlotsPerFrame = 201;
// Turns the budget into the price of one test: a budget of 100 gives a price of 2, so the walk
// stops after 50 tests.
constexpr int kTestsPerBudget = 50;

struct View {
    PlaneSet planes;
    Vector3 position;
    float fieldOfView;
};

struct WebGLCullingInfo {
    // A box whose observer is inactive is passed over and keeps its last state; one without an
    // observer is still tested.
    bool NeedsTest() const { return isUsing && (!cullingObserver || cullingObserver->IsActive()); }

    bool IsVisibleIn(const View& view) const {
        // Squares are compared to spare a root. With the camera exactly at the center the distance
        // is 0, which never counts as far, so CalcEvaluteSize is not asked to divide by it.
        const bool isFar = (center - view.position).SqrMagnitude() > cullingNear * cullingNear;
        if (isFar &&
            !CPUCullingUtility::SizeTestInEvalute(view.position, view.fieldOfView, center, extents, sizeCulling)) {
            return false;
        }
        return view.planes.TestAABB({center, extents});
    }

    void TrySyncToObserver(bool isVisible) {
        // The new state is stored before the observer is called, and only a change is reported: a
        // new box that is in view stays silent.
        if (std::exchange(isActive, isVisible) != isVisible && cullingObserver) {
            cullingObserver->OnCullingInvoke(isVisible, observeParam);
        }
    }

    // AddCullingBounds fills these by position, so their order must match its list. It leaves out
    // isActive, which starts as true.
    Vector3 center;
    Vector3 extents;
    float cullingNear = 0.0f;
    float sizeCulling = 0.0f;
    IBoundsCullingObserver* cullingObserver = nullptr;
    int observeParam = 0;
    bool isUsing = false;
    bool isActive = true;
};

struct Table final : IExecute {
    void Execute(ProcessStep step, PipelineContext& context) override {
        if (step != ProcessStep::CamerRenderEnd || !context.isMainCamera || !context.camera) {
            return;
        }
        const ModulesSetting::BoundsCullingSetting& setting = context.modulesSetting->boundsCPUCulling;
        if (setting.useBoundsCpuCulling) {
            const View view{CPUCullingUtility::ToPlaneSet(Cameras::GetFrustumPlanes(context)),
                            Cameras::GetCameraCullingPosition(), context.camera->fieldOfView};
            CullingInWeb(view, setting.budgetPerFrame);
        }
    }

    void CullingInWeb(const View& view, int budget) {
        // The walk does not wrap within a frame: with 500 slots and budget to spare, the frames
        // cover 0 to 200, 201 to 401 and 402 to 499, then start over.
        const int end = std::min(calcCullingIndex + kMaxSlotsPerFrame, cullingInfos.GetCount());
        const int unit = budget / kTestsPerBudget;
        while (calcCullingIndex < end) {
            WebGLCullingInfo& info = cullingInfos[calcCullingIndex++];
            if (!info.NeedsTest()) {
                continue;
            }
            info.TrySyncToObserver(info.IsVisibleIn(view));
            budget -= unit;
            if (budget < 1) {
                break;
            }
        }
        if (calcCullingIndex >= cullingInfos.GetCount()) {
            calcCullingIndex = 0;
        }
    }

    bool IsInUse(int slot) { return cullingInfos.HasSlot(slot) && cullingInfos[slot].isUsing; }

    SlotTable<WebGLCullingInfo> cullingInfos;
    int calcCullingIndex = 0;
    bool isInitialized = false;
};

// Never freed, because pooled observers are destroyed while the process exits.
Table& table = *new Table();

}  // namespace

void WebGLBoundsCullings::Initialize() {
    if (!std::exchange(table.isInitialized, true)) {
        Executers::AddExecuter(table, true);
    }
}

void WebGLBoundsCullings::Dispose() {
    if (std::exchange(table.isInitialized, false)) {
        Executers::RemoveExectuter(table);
    }
}

int WebGLBoundsCullings::AddCullingBounds(Vector3 center, Vector3 extents, float cullingNear, float sizeCulling,
                                          IBoundsCullingObserver* observer, int observeParam) {
    return table.cullingInfos.Add({center, extents, cullingNear, sizeCulling, observer, observeParam, true});
}

void WebGLBoundsCullings::UpdateCullingBounds(int slot, Vector3 center, Vector3 extents, float cullingNear,
                                              float sizeCulling) {
    if (!table.IsInUse(slot)) {
        return;
    }
    // isActive is kept, so the observer hears of a move only if the slot's next test turns out
    // differently.
    WebGLCullingInfo& info = table.cullingInfos[slot];
    info.center = center;
    info.extents = extents;
    info.cullingNear = cullingNear;
    info.sizeCulling = sizeCulling;
}

void WebGLBoundsCullings::RemoveCullingBounds(int slot) {
    if (table.IsInUse(slot)) {
        table.cullingInfos.Free(slot);
    }
}

float CPUCullingUtility::CalcEvaluteSize(Vector3 cameraPosition, float fieldOfView, Vector3 center, Vector3 extents) {
    // Both lengths are halves, so their ratio is that of the wholes: at distance 10 and 60 degrees
    // this is about 5.77, and a largest extent of 1 gives 0.17.
    const float halfViewHeight = Vector3::Distance(cameraPosition, center) * std::tan(fieldOfView * kDegToRad * 0.5f);
    return std::max({extents.x, extents.y, extents.z}) / halfViewHeight;
}

bool CPUCullingUtility::SizeTestInEvalute(Vector3 cameraPosition, float fieldOfView, Vector3 center, Vector3 extents,
                                          float minScreenSize) {
    return CalcEvaluteSize(cameraPosition, fieldOfView, center, extents) > minScreenSize;
}

bool CPUCullingUtility::TestPlanesAABB(const FrustumVectors& planes, Vector3 center, Vector3 extents) {
    return ToPlaneSet(planes).TestAABB({center, extents});
}

PlaneSet CPUCullingUtility::ToPlaneSet(const FrustumVectors& planes) {
    std::array<Plane, std::tuple_size_v<FrustumVectors>> converted;
    std::ranges::transform(planes, converted.begin(),
                           [](const Vector4& vector) { return Plane{vector.XYZ(), vector.w}; });
    return PlaneSet(converted);
}

}  // namespace Lightfoot
