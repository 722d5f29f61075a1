/*
 * Shows the pose of a character by writing a few numbers into its renderers' property blocks once
 * a frame. LateUpdate moves the layers on, picks one set of values from them, hands it to each set
 * of renderers, and only then lets finished states switch. Enabling a player counts it as a user
 * of the controller and creates its layers, so until then play requests do nothing and lengths are
 * the default. A map shared by all players leads from an animator to its player.
 */
#include "client/render/gpu_skin/gpu_skin_player.h"

#include "client/assets/renderers/material_property_blocks.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "engine/animation/animator/animator.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::GPUSkin {
namespace {

// Both arrays have three entries because one loop in PlayState writes them side by side. The
// matrix's fourth row is not sent.
struct GPUSkinShaderID {
    static inline const std::array<PropertyId, 3> skinInfos = {"_SkinInfo1", "_SkinInfo2", "_SkinInfo3"};
    static inline const std::array<PropertyId, 3> worldToLocalRows = {"_WorldToLocalMatrixs0", "_WorldToLocalMatrixs1",
                                                                      "_WorldToLocalMatrixs2"};
};

constexpr float kBoundsSize = 5.0f;
constexpr float kUnknownLength = 1.0f;

// Players enter when enabled and leave when disabled, one for each animator.
std::unordered_map<Handle<Animator>, Handle<GPUSkinPlayer>> playerDic;

// Flags become 0 or 1. A float holds whole numbers exactly only up to 16777216, so a larger texel
// index could be rounded.
Vector4 Pack(auto... values) {
    return {static_cast<float>(values)...};
}

}  // namespace

Bounds GPUSkinRenderers::GetBounds() {
    return Bounds::FromCenterSize(Vector3::kZero, Vector3::kOne * kBoundsSize);
}

void GPUSkinRenderers::SetRenderingOff(bool isOff) {
    for (const Handle<MeshRenderer>& renderer : meshRenderers) {
        RendererVisibles::SetForceRenderingOff(renderer, isOff, RendererVisibles::RenderingReason::GPUSkinAnim);
    }
}

void GPUSkinRenderers::PlayState(const GPUSkinMaterialData& data) {
    // The sizes are compared first, so values refused for a mismatch are not remembered and can
    // still be written later. A renderer added after a write gets nothing until the values change.
    if (meshRenderers.size() != worldToLocalMatrixs.size() || std::exchange(lastMaterialData, data) == data) {
        return;
    }
    // The order is a contract with the shader. 40 bones, a quarter blended from a looping clip
    // into one that does not loop, give 40, 0.25, 1, 0 in the first vector.
    const std::array skinInfos = {
        Pack(data.boneCount, data.blendProgress, data.main.isLooping, data.blend.isLooping),
        Pack(data.main.setStateTime, data.main.frameLength, data.blend.setStateTime, data.blend.frameLength),
        Pack(data.main.animPosIndex, data.blend.animPosIndex, data.boneTexSize.x, 0),
    };
    for (size_t index = 0; index < meshRenderers.size(); ++index) {
        const Handle<MeshRenderer>& renderer = meshRenderers[index];
        // The test for a null renderer sits in the loop condition, so a destroyed one is skipped
        // while the indices still match the matrices.
        for (int row = 0; renderer && row < CountOf(skinInfos); ++row) {
            MaterialPropertyBlocks::SetPropertyBlockVector(renderer, GPUSkinShaderID::skinInfos[row], skinInfos[row],
                                                           false);
            MaterialPropertyBlocks::SetPropertyBlockVector(renderer, GPUSkinShaderID::worldToLocalRows[row],
                                                           worldToLocalMatrixs[index].GetRow(row), false);
        }
    }
}

void GPUSkinRenderers::Fields(FieldArchive& archive) {
    archive.Value("meshRenderers", meshRenderers);
    archive.Value("worldToLocalMatrixs", worldToLocalMatrixs);
    archive.Value("meshFilters", meshFilters);
}

void GPUSkinRenderers::OnEnable() {
    // The search runs only while the list is empty, so children added after it are not picked up.
    if (meshFilters.empty()) {
        meshFilters = GetGameObject()->GetComponentsInChildren<MeshFilter>();
    }
    for (const Handle<MeshFilter>& filter : meshFilters) {
        if (filter && filter->GetSharedMesh()) {
            filter->GetSharedMesh()->SetBounds(GetBounds());
        }
    }
    SetRenderingOff(false);
}

void GPUSkinRenderers::OnDestroy() {
    // This waits for destruction because `lastMaterialData` outlives a disable: were the blocks
    // dropped then, PlayState would skip an unchanged pose and leave them unwritten.
    for (const Handle<MeshRenderer>& renderer : meshRenderers) {
        MaterialPropertyBlocks::UnRegister(renderer);
        RendererVisibles::UnRegister(renderer);
    }
}

void GPUSkinPlayer::PlayState(int stateNameHash, std::optional<int> layer) {
    for (const int index : ListLayers(layer)) {
        // The empty state returns false even where it stops a layer. Without a given layer the
        // loop therefore goes on and stops them all, unless one has a clip under that hash.
        if (layerControllers[index].PlayState(stateNameHash)) {
            return;
        }
    }
}

bool GPUSkinPlayer::PreLoadState(std::string_view stateName) const {
    // Nothing is loaded here; the layers are only asked for the name.
    return std::ranges::any_of(ListLayers({}), [&](int index) {
        return layerControllers[index].GetData().TryGetAnimClipData(stateName) != nullptr;
    });
}

float GPUSkinPlayer::GetAnimLength(int nameHash, std::optional<int> layer) const {
    for (const int index : ListLayers(layer)) {
        if (const AnimClipData* clip = layerControllers[index].GetData().GetAnimClipData(nameHash)) {
            // For example, 45 frames at 60 per second last about 0.75 s.
            return clip->GetLength();
        }
    }
    return kUnknownLength;
}

float GPUSkinPlayer::GetAnimLength(std::string_view stateName, std::optional<int> layer) const {
    for (const int index : ListLayers(layer)) {
        if (const AnimClipData* clip = layerControllers[index].GetData().TryGetAnimClipData(stateName)) {
            return clip->GetLength();
        }
    }
    return kUnknownLength;
}

void GPUSkinPlayer::AddRenderers(const Handle<GPUSkinRenderers>& renderers) {
    // A part that is already listed is not hidden again, so adding it twice does not make it
    // blink.
    if (renderers && std::ranges::find(gpuSkinRenderers, renderers) == gpuSkinRenderers.end()) {
        gpuSkinRenderers.push_back(renderers);
        renderers->SetRenderingOff(true);
    }
}

void GPUSkinPlayer::Fields(FieldArchive& archive) {
    archive.Value("animController", animController);
    archive.Value("animator", animator);
    archive.Value("skinRenderers", skinRenderers);
}

void GPUSkinPlayer::OnEnable() {
    if (!animController) {
        return;
    }
    // Counting comes first, because the layers find no clips before they have a user.
    animController->IncRef();
    // Only missing layers are made. After a disable the old ones go on with the state they had.
    while (layerControllers.size() < animController->layerControllers.size()) {
        layerControllers.emplace_back(*animController, CountOf(layerControllers));
    }
    GPUSkinStateMachineBehaviours::AddRenderer(*this);
    // The stored renderers are taken only into an empty list, so a part added before the first
    // enable takes their place.
    if (gpuSkinRenderers.empty()) {
        AddRenderers(skinRenderers);
    }
}

void GPUSkinPlayer::OnDisable() {
    GPUSkinStateMachineBehaviours::RemoveRenderer(*this);
    if (animController) {
        animController->DecRef();
    }
    // This touches only the layers' own fields, so it works even when the controller is gone.
    std::ranges::for_each(layerControllers, &GPUSkinLayerController::ReleaseAll);
}

void GPUSkinPlayer::LateUpdate() {
    if (!animController || layerControllers.empty()) {
        return;
    }
    std::ranges::for_each(layerControllers, &GPUSkinLayerController::Update);
    const GPUSkinMaterialData values = ChooseValues();
    for (const Handle<GPUSkinRenderers>& renderers : gpuSkinRenderers) {
        if (renderers) {
            renderers->SetRenderingOff(false);
            renderers->PlayState(values);
        }
    }
    // Switching comes after the values are written, so a blend is drawn once at its full share
    // before its destination takes over.
    std::ranges::for_each(layerControllers, &GPUSkinLayerController::FinishState);
}

std::vector<int> GPUSkinPlayer::ListLayers(std::optional<int> only) const {
    std::vector<int> indices;
    for (int index = 0; animController && index < CountOf(layerControllers); ++index) {
        // Without a wanted layer each index equals itself and all are listed. A number outside the
        // range gives an empty list.
        if (only.value_or(index) == index) {
            indices.push_back(index);
        }
    }
    return indices;
}

GPUSkinMaterialData GPUSkinPlayer::ChooseValues() {
    // LateUpdate has made sure that there is a layer, else this would wrap around.
    size_t top = layerControllers.size() - 1;
    // With three layers of which only the top is idle, this stops at 1. It stops at 0 even if the
    // base is idle too, and then the base's last values are kept.
    while (top > 0 && !layerControllers[top].CanRender()) {
        --top;
    }
    GPUSkinLayerController& base = layerControllers.front();
    const GPUSkinLayerController& upper = layerControllers[top];
    const bool isFading = top > 0 && upper.GetLayerBlendWeight() > 0.0f && base.CanRender();
    return isFading ? base.BlendBeneath(upper) : upper.GetMaterialData();
}

void GPUSkinStateMachineBehaviours::AddRenderer(GPUSkinPlayer& player) {
    if (player.animator) {
        playerDic.try_emplace(player.animator, &player);
    }
}

void GPUSkinStateMachineBehaviours::RemoveRenderer(const GPUSkinPlayer& player) {
    // A second player on the same animator was never entered, so it must not remove the first
    // one's entry.
    if (FindPlayer(player.animator).Get() == &player) {
        playerDic.erase(player.animator);
    }
}

Handle<GPUSkinPlayer> GPUSkinStateMachineBehaviours::FindPlayer(const Handle<Animator>& animator) {
    const auto found = playerDic.find(animator);
    return found != playerDic.end() ? found->second : nullptr;
}

}  // namespace Lightfoot::GPUSkin
