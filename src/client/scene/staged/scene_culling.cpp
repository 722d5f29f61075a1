/*
 * Switches renderers and effects by their distance from a centre point, a limited number per
 * frame, and tells the mesh and material loaders which renderers came into or left range.
 * SceneCullingModels surveys the root in Initialize; StartLoadMesh and StartLoadLodMaterial then
 * pair configured ids with its mesh filters by position. UpdateCull decides for an object,
 * SetCullingObjActive for its renderers, and SetRendererActive passes a change on through two
 * index maps. SceneCullingEffects runs similar rounds for attached effects, without loaders.
 */
#include "client/scene/staged/scene_culling.h"

#include "base/log.h"
#include "base/strings.h"
#include "client/assets/attach/game_object_attach.h"
#include "client/assets/materials/material_attach.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/render/frame/cameras.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/physics/colliders.h"

namespace Lightfoot {
namespace {

constexpr int kModelsPerFrame = 200;
constexpr int kEffectsPerFrame = 2;

/// A renderer is tested by itself only when it is more classes than this below its object.
constexpr int kMaxClassGapToFollow = 3;
constexpr float kLeastOwnDistance = 100.0f;

constexpr MeshStreamer::Rules kMeshRules{
    .downloadFailedMessage = "[SceneMeshLoader] ReqDownloadAssetBundle，下载mesh失败",
    .loadFailedMessage = "[SceneMeshLoader] UpdateLoading，加载mesh失败",
    .assetSuffix = ".asset",
    .maxNormalLoadsPerFrame = 5,
    .downloadsBeforeReport = true,
};

}  // namespace

// Takes two calls to get going: one that finds no centerPoint only stores the main camera's
// transform and returns false, so culling starts with the next call. The same happens again once
// that transform is gone.
bool FocusedCulling::FollowCenterPoint() {
    if (centerPoint) {
        round.centerPosition = centerPoint->GetPosition();
        return true;
    }
    if (const Handle<Camera> camera = Cameras::GetMainCamera()) {
        centerPoint = camera->GetTransform();
    }
    return false;
}

SceneCullingModels::SceneCullingModels()
    : sceneMeshLoader(kMeshRules),
      sceneMaterialLoader("[SceneMaterialLoader] LoadMaterials失败，清晰图必须在LOD加载完成后才能启动") {}

void SceneCullingModels::Initialize(const Handle<Transform>& sceneRoot,
                                    std::span<const CullingDisType> cullingDisTypes) {
    root = sceneRoot;
    cullingList = SceneSurvey::GetAllObjects(*root, cullingDisTypes);
    // The configuration holds one class for each object and one for each of its renderers: two
    // objects with 3 and 1 renderers need 2 + 4 = 6. A mismatch is only logged, and the surveyed
    // list stays in use.
    size_t count = cullingList.size();
    for (const CullingItem& item : cullingList) {
        count += item.cullingRenderers.size();
    }
    if (count != cullingDisTypes.size()) {
        Log::Error("[SceneCullingModels]裁剪数量配置不一致，请用工具生成, {0}  {1}", count, cullingDisTypes.size());
    }
}

void SceneCullingModels::Release() {
    sceneMeshLoader.Release();
    sceneMaterialLoader.Release();
    meshIndices.clear();
    materialIndices.clear();
    for (const CullingItem& item : std::exchange(cullingList, {})) {
        if (item.transform) {
            Object::Destroy(item.transform->GetGameObject());
        }
        for (const CullingRenderItem& part : item.cullingRenderers) {
            RendererVisibles::UnRegister(part.renderer);
        }
    }
}

void SceneCullingModels::Update() {
    // With asset bundles, culling waits for the first StartLoadMesh. A refused mesh stage is
    // enough, so objects are still culled when their meshes cannot be streamed.
    if (!SystemInfos::GetIsAssetBundle() || meshStage != StageState::None) {
        UpdateCull(kModelsPerFrame);
    }
}

void SceneCullingModels::UpdateAssetLoader() {
    sceneMeshLoader.Update();
    sceneMaterialLoader.Update();
}

void SceneCullingModels::SetCullEnable(bool enable, bool immediately) {
    isCullEnable = enable;
    // Only an immediate switch-off is carried out here. Any other change of the flag takes effect
    // in UpdateCull, object by object, as its rounds proceed.
    if (enable || !immediately || meshStage == StageState::None) {
        return;
    }
    for (CullingItem& item : cullingList) {
        if (item.cullingDisType < CullingDisType::CullNone && item.transform) {
            SetCullingObjActive(item, {.isActive = true});
        }
    }
}

void SceneCullingModels::StartLoadMesh(std::string_view bundleName, std::span<const int> meshSizeTypes,
                                       std::span<const int> meshIds, LoadCompletion complete) {
    if (meshStage == StageState::None) {
        // The stage is set up once. Later calls go straight to the loader or, after a refusal,
        // report false without another try. A bundle "town_main" gives the folder
        // "town/scenemeshs".
        const bool isSetUp =
            InitializeMeshRenderers(Replace(bundleName, "_main", "/scenemeshs"), meshSizeTypes, meshIds);
        meshStage = isSetUp ? StageState::Running : StageState::Refused;
    }
    if (meshStage == StageState::Running) {
        sceneMeshLoader.StartLoadMesh(std::move(complete));
    } else {
        complete(false);
    }
}

bool SceneCullingModels::InitializeMeshRenderers(std::string_view folder, std::span<const int> sizeTypes,
                                                 std::span<const int> ids) {
    // The checks all come before the first change, so a refusal leaves the filters with the meshes
    // they had.
    if (ids.empty()) {
        Log::Error("[SceneMeshLoader] InitializeMeshLoad 失败，请开启meshLoad功能, {0}", folder);
        return false;
    }
    if (ids.size() != sizeTypes.size()) {
        Log::Error("[SceneMeshLoader] InitializeMeshLoad 失败，meshIds和meshSizeTypes长度不一致 {0} {1} {2}", folder,
                   ids.size(), sizeTypes.size());
        return false;
    }
    const std::vector<Handle<MeshFilter>> filters = SceneSurvey::GetCullingMeshFilters(*root);
    if (filters.size() != ids.size()) {
        Log::Error("[SceneMeshLoader] InitializeMeshLoad Error!数量不一致，需要重新生成, {0} {1}, {2}", folder,
                   filters.size(), ids.size());
        return false;
    }
    // Ids belong to filters, loader indices to renderers. If the second of three filters has no
    // MeshRenderer, the third takes ids[2] but index 1. The index must match the order of the
    // AddRenderer calls, since OnRangeChanged later names the renderer by it.
    int addedCount = 0;
    for (size_t index = 0; index < filters.size(); ++index) {
        const GameObject& object = *filters[index]->GetGameObject();
        filters[index]->SetSharedMesh(nullptr);
        if (const Handle<Renderer> renderer = object.GetComponent<MeshRenderer>()) {
            meshIndices[renderer] = addedCount++;
            sceneMeshLoader.AddRenderer({filters[index], renderer, object.GetComponent<MeshCollider>()}, folder,
                                        sizeTypes[index], ids[index]);
        }
    }
    return true;
}

void SceneCullingModels::StartLoadLodMaterial(std::string_view bundleName, std::span<const int> materialIds,
                                              LoadCompletion complete) {
    if (materialStage == StageState::None) {
        materialStage = InitializeMaterials(bundleName, materialIds) ? StageState::Running : StageState::Refused;
    }
    if (materialStage == StageState::Running) {
        sceneMaterialLoader.StartLoadMaterial(true, std::move(complete));
    } else {
        complete(false);
    }
}

void SceneCullingModels::StartLoadFullMaterial() {
    if (materialStage == StageState::Running) {
        sceneMaterialLoader.StartLoadMaterial(false, {});
    }
}

bool SceneCullingModels::InitializeMaterials(std::string_view bundleName, std::span<const int> ids) {
    if (!root->GetGameObject()->GetComponent<MaterialAttach>()) {
        Log::Error("[SceneMaterialLoader] InitializeMeshRenderers 失败，没有挂载MaterialAttach.   {0}", bundleName);
        return false;
    }
    if (ids.empty()) {
        Log::Error("[SceneMaterialLoader] InitializeMeshRenderers 失败，请开启materialLod功能, {0}", bundleName);
        return false;
    }
    const std::vector<Handle<MeshFilter>> filters = SceneSurvey::GetCullingMeshFilters(*root);
    if (filters.size() != ids.size()) {
        Log::Error("[SceneMaterialLoader] InitializeMeshLoad Error!数量不一致，需要重新生成, {0} {1}, {2}", bundleName,
                   filters.size(), ids.size());
        return false;
    }
    int addedCount = 0;
    for (size_t index = 0; index < filters.size(); ++index) {
        if (const Handle<Renderer> renderer = filters[index]->GetGameObject()->GetComponent<MeshRenderer>()) {
            materialIndices[renderer] = addedCount++;
            sceneMaterialLoader.AddRenderer(*renderer, ids[index]);
        }
    }
    sceneMaterialLoader.InitializeAttach(bundleName);
    // Only those wait for their textures whom the stage will let through again.
    for (CullingItem& item : cullingList) {
        for (CullingRenderItem& part : item.cullingRenderers) {
            part.isMaterialCanRendering =
                !materialIndices.contains(part.renderer) || !part.renderer->GetSharedMaterial();
        }
    }
    return true;
}

void SceneCullingModels::StartCullingForLoad() {
    for (CullingItem& item : cullingList) {
        for (CullingRenderItem& part : item.cullingRenderers) {
            // Set directly, past SetRendererActive, so the loaders hear nothing of this reset. The
            // full pass below then reports the renderers in range, and UpdateAssetLoader lets the
            // loaders act on them in the same call.
            part.SetIsActive(false);
        }
    }
    round.Wake();
    UpdateCull(CullingRound::kFullPass);
    UpdateAssetLoader();
}

void SceneCullingModels::UpdateCull(int maxCheckCount) {
    if (!FollowCenterPoint()) {
        return;
    }
    round.Step(CountOf(cullingList), maxCheckCount, [this](int index) {
        if (CullingItem& item = cullingList[index]; item.transform) {
            // With culling disabled every object passes, and testsRenderers is off too, so no
            // single renderer is held back by its own distance.
            const bool isActive = !isCullEnable || IsInRange(item.cullingDisType, item.postion);
            SetCullingObjActive(item, {.testsRenderers = isCullEnable, .isActive = isActive});
        }
    });
}

bool SceneCullingModels::IsInRange(CullingDisType type, Vector3 position) const {
    return RSceneCullingUtility::IsModelInRange(type, position - round.centerPosition, round.cullingDistanceFactor);
}

bool SceneCullingModels::IsShownWithItsObject(const CullingItem& item, const CullingRenderItem& part) const {
    // A part is tested by itself only if its object has several renderers, its own class is at
    // most Cull180 and the object's class is more than three higher. With classes 7 and 4 the gap
    // is 3 and the part follows its object; with 7 and 3 it is tested.
    const int classGap = ToUnderlying(item.cullingDisType) - ToUnderlying(part.cullingDisType);
    if (item.cullingRenderers.size() == 1 || part.cullingDisType > CullingDisType::Cull180 ||
        classGap <= kMaxClassGapToFollow) {
        return true;
    }
    // Near the centre a part is shown whatever its class: an offset of (60, 0, 80) has the square
    // 10000, which still counts as within 100.
    return IsInRange(part.cullingDisType, part.postion) ||
           (part.postion - round.centerPosition).SqrMagnitude() <= kLeastOwnDistance * kLeastOwnDistance;
}

void SceneCullingModels::SetCullingObjActive(CullingItem& item, CullingActivation activation) {
    for (CullingRenderItem& part : item.cullingRenderers) {
        SetRendererActive(part,
                          activation.isActive && (!activation.testsRenderers || IsShownWithItsObject(item, part)));
    }
}

void SceneCullingModels::SetRendererActive(CullingRenderItem& part, bool isActive) {
    // Without a change the loaders are not called, so they hear of each change once and not in
    // every round. A renderer that is gone is skipped as well.
    if (part.isActive == isActive || !part.renderer) {
        return;
    }
    part.SetIsActive(isActive);
    if (const auto found = meshIndices.find(part.renderer); found != meshIndices.end()) {
        sceneMeshLoader.OnRangeChanged(found->second, isActive);
    }
    if (const auto found = materialIndices.find(part.renderer); found != materialIndices.end()) {
        sceneMaterialLoader.OnRangeChanged(found->second, part);
    }
}

void SceneCullingEffects::Initialize(Transform& root, std::span<const CullingDisType> types) {
    // Without bundles both lists stay empty, so Update has nothing to visit and CheckWarming finds
    // equal sizes.
    if (!SystemInfos::GetIsAssetBundle()) {
        return;
    }
    cullingDisTypes.assign(types.begin(), types.end());
    effectList = SceneSurvey::GetAllEffects(root);
    for (const Handle<GameObjectAttach>& effect : effectList) {
        effect->SetEnabled(false);
    }
}

void SceneCullingEffects::Update() {
    if (!FollowCenterPoint()) {
        return;
    }
    // Effects and classes are paired by index, and the shorter list sets the limit: with 5 effects
    // and 3 classes, the last two are not visited and stay disabled as Initialize left them.
    round.Step(std::min(CountOf(effectList), CountOf(cullingDisTypes)), kEffectsPerFrame, [this](int index) {
        if (const Handle<GameObjectAttach>& effect = effectList[index]) {
            // The position is read anew at each visit, so an effect that moves is judged where it
            // is now, whereas models are judged by their stored postion.
            const Vector3 offset = effect->GetTransform()->GetPosition() - round.centerPosition;
            effect->SetEnabled(
                RSceneCullingUtility::IsEffectInRange(cullingDisTypes[index], offset, round.cullingDistanceFactor));
        }
    });
}

void SceneCullingEffects::CheckWarming(std::string_view bundleName) const {
    if (effectList.size() != cullingDisTypes.size()) {
        Log::Error("[SceneCullingEffects]裁剪数量配置不一致，请用工具生成, {0}  {1}  {2}", bundleName,
                   effectList.size(), cullingDisTypes.size());
    }
}

}  // namespace Lightfoot
