/*
 * Decides which renderers and placed effects are near enough to the centre to be shown. The
 * culling list, both streamers and the scene's renderer records share one index, so a change found
 * at index 7 is reported to the streamers as 7. A CullingRound walks each list a slice at a time.
 * Renderers that change are shown or hidden and their assets streamed, while effects are created
 * and released as whole game objects.
 */
#include "client/scene/runtime/rscene_culling.h"

#include "client/assets/objects/game_objects.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/loading/tables/string_pool.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {
namespace {

// A list of 5,000 renderers needs at least 25 calls of Update for one pass.
constexpr int kRenderersPerFrame = 200;
// Each check may create or release a game object, so a frame does that for two effects at most.
constexpr int kEffectsPerFrame = 2;

constexpr MeshStreamer::Rules kMeshRules{
    .downloadFailedMessage = "[RSceneMeshs] ReqDownloadAssetBundle，下载mesh失败 abName:{0}",
    .loadFailedMessage = "[RsceneMeshs] UpdateLoading，加载mesh失败 {0},{1}",
    .maxNormalLoadsPerFrame = 10,
    .hasLowPriority = true,
};

}  // namespace

RSceneMeshs::RSceneMeshs() : MeshStreamer(kMeshRules) {}

void RSceneMeshs::Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree) {
    const std::string folder = RSceneData::GetMeshFolder(sceneData.sceneName);
    // Walked through spans, as the culling list is below.
    const std::span<const RendererItem> records = sceneData.renderers;
    const std::span<RSceneNodeTree::RendererNode* const> nodes = nodeTree.GetRendererNodes();
    ReserveRenderers(records.size());
    for (size_t index = 0; index < records.size(); ++index) {
        const RendererItem& record = records[index];
        // The node at an index belongs to the record at that index. The tree must therefore have
        // been initialized from the same data before.
        AddRenderer(*nodes[index], folder, ToUnderlying(record.meshSizeType), record.meshId);
    }
}

RSceneMaterials::RSceneMaterials()
    : MaterialStreamer("[RSceneMaterials] LoadMaterials失败，清晰图必须在LOD加载完成后才能启动") {}

void RSceneMaterials::Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree) {
    const std::span<const RendererItem> records = sceneData.renderers;
    const std::span<RSceneNodeTree::RendererNode* const> nodes = nodeTree.GetRendererNodes();
    ReserveRenderers(records.size());
    for (size_t index = 0; index < records.size(); ++index) {
        AddRenderer(*nodes[index]->meshRenderer, records[index].materialId);
    }
    InitializeAttach(sceneData.sceneName);
}

void RSceneCulling::Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree) {
    // The lists are walked through spans, which the stores into the new items cannot change, so that their sizes are
    // not read again for each of thousands of renderers.
    const std::span<const RendererItem> records = sceneData.renderers;
    const std::span<RSceneNodeTree::RendererNode* const> nodes = nodeTree.GetRendererNodes();
    cullingList.reserve(records.size());
    for (size_t index = 0; index < records.size(); ++index) {
        const RendererItem& record = records[index];
        // The position comes from the record, not from the transform, so a renderer whose node
        // turns or moves is still judged by where it was recorded.
        cullingList.emplace_back(nodes[index]->meshRenderer, sceneData.GetFloat3(record.cullingPosId),
                                 record.cullingDisType);
        cullingList.back().isCollider = record.useCollider;
    }
}

void RSceneCulling::ForgetRenderers() {
    for (const CullingRenderItem& item : cullingList) {
        RendererVisibles::UnRegister(item.renderer);
    }
    cullingList.clear();
}

void RSceneCulling::Release() {
    ForgetRenderers();
    // The round and the reach go back together. The reach is built from the round's factor, and
    // resetting one alone would have the range test and the shader work with different distances.
    round = {};
    reach = {};
    isCullEnable = true;
}

void RSceneCulling::Update() {
    UpdateCull(kRenderersPerFrame);
}

void RSceneCulling::StartCullingForLoad() {
    for (CullingRenderItem& item : cullingList) {
        // The streamers are not told of this. An item in range is reported to them as active when
        // the pass below shows it again.
        if (item.isActive) {
            item.SetIsActive(false);
        }
    }
    // A round that has come to rest would check nothing, so it is woken before the full pass.
    round.Wake();
    UpdateCull(CullingRound::kFullPass);
}

void RSceneCulling::SetCullEnable(bool enable, bool immediately) {
    isCullEnable = enable;
    // Without the immediate flag, the change reaches the renderers slice by slice as UpdateCull
    // comes to them. With it, switching culling off shows them here at once, apart from those of
    // type CullNone or beyond.
    if (enable || !immediately) {
        return;
    }
    for (int index = 0; index < CountOf(cullingList); ++index) {
        if (cullingList[index].cullingDisType < CullingDisType::CullNone) {
            SetRendererActive(index, true);
        }
    }
}

void RSceneCulling::SetCullingDistanceFactor(float factor) {
    round.cullingDistanceFactor = factor;
    reach = RendererReach(factor);
}

Vector4 RSceneCulling::GetShaderCullingParam() const {
    const Vector3 center = round.centerPosition;
    return {center.x, center.y, center.z, isCullEnable ? round.cullingDistanceFactor : kCullingOffFactor};
}

void RSceneCulling::UpdateCull(int maxCheckCount) {
    round.Step(CountOf(cullingList), maxCheckCount, [this](int index) {
        const CullingRenderItem& item = cullingList[index];
        const bool isActive =
            !isCullEnable || reach.IsInRange(item.cullingDisType, item.postion - round.centerPosition);
        // Most items of a pass stay as they are.
        if (isActive != item.isActive) {
            SetRendererActive(index, isActive);
        }
    });
}

void RSceneCulling::SetRendererActive(int index, bool isActive) {
    CullingRenderItem& item = cullingList[index];
    // A renderer that has been destroyed keeps its state, and the streamers hear nothing of it.
    if (item.isActive == isActive || !item.renderer) {
        return;
    }
    // The state changes first, because the material streamer is handed the item itself and must
    // find the new value in it.
    item.SetIsActive(isActive);
    sceneMeshs.OnRangeChanged(index, isActive);
    sceneMaterials.OnRangeChanged(index, item);
}

void RSceneEffects::PlacedEffect::SetActive(bool value) {
    // Update calls this on each check, so an unchanged value must end here, or a second object
    // would be created over the first.
    if (std::exchange(isActive, value) == value) {
        return;
    }
    if (!isActive) {
        // The id is zeroed as it is given back, so it cannot be released twice. An effect whose
        // transform is gone turns active without an object, and its id stays 0.
        GameObjects::Release(std::exchange(goItemId, 0), {}, true);
    } else if (transform) {
        goItemId =
            GameObjects::Create(StringPool::GetView(record.abNameStrId), StringPool::GetView(record.assetNameStrId),
                                true, {}, LoadPriority::AttachEffect, transform);
    }
}

void RSceneEffects::Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree) {
    for (size_t index = 0; index < sceneData.effects.size(); ++index) {
        const Handle<Transform>& transform = nodeTree.GetEffectNodes()[index].transform;
        // The position is read once, here. The distance is measured from this point even if the
        // node moves later.
        effectList.push_back({sceneData.effects[index], transform, transform->GetPosition()});
    }
}

void RSceneEffects::Release() {
    round = {};
    for (PlacedEffect& effect : std::exchange(effectList, {})) {
        effect.SetActive(false);
    }
}

void RSceneEffects::Update() {
    round.Step(CountOf(effectList), kEffectsPerFrame, [this](int index) {
        PlacedEffect& effect = effectList[index];
        effect.SetActive(RSceneCullingUtility::IsEffectInRange(
            effect.record.cullingDisType, effect.position - round.centerPosition, round.cullingDistanceFactor));
    });
}

}  // namespace Lightfoot
