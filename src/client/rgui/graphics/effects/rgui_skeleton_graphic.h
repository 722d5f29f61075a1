#pragma once

#include <optional>

#include "client/loading/load_types.h"
#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "engine/skeleton/skeleton_animation_state.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_mesh_buffers.h"

namespace Lightfoot {

struct SkeletonGraphicItem {
    Color color = Color::kWhite;
    int16_t materialId = 0;
    int32_t bundleNameStrId = -1;
    int32_t assetNameStrId = -1;
    int32_t atlasBundleNameStrId = -1;
    int32_t atlasAssetNameStrId = -1;
    int32_t initialSkinNameStrId = -1;
    int32_t startingAnimationStrId = -1;
    bool isSync = false;
    bool initialFlipX = false;
    bool initialFlipY = false;
    bool startingLoop = false;
    bool freeze = false;
    bool unscaledTime = false;
    bool isStaticSkeleton = false;
    bool raycastTarget = true;
    bool maskable = true;
    float timeScale = 1.0f;

    // Stored, but without effect.
    bool useClipping = true;
    bool pmaVertexColors = false;
    bool tintBlack = false;
    bool calculateTangents = false;
    bool addNormals = false;
    float zSpacing = 0.0f;
};

void Fields(RGUIArchive& archive, SkeletonGraphicItem& item);

/// Draws a 2D skeleton, once its data and its texture have loaded. An animated one rebuilds its mesh in every frame in
/// which it is seen; a frozen or a static one only when the graphic changes.
class RGUISkeletonGraphic final : public RGUIGraphic {
public:
    // The last of these two that is called before the skeleton exists waits for it.
    void SetAnimation(std::string_view animationName, bool loop);
    void SetEmptyAnimation(float mixDuration);

    /// A static skeleton stands still, and draws with a pooled mesh instead of two of its own.
    void SetIsStaticSkeleton(bool value) { settings.isStaticSkeleton = value; }
    bool IsValid() const { return skeleton.has_value(); }

    /// Null until the skeleton exists.
    std::shared_ptr<SkeletonAnimationState> GetAnimationState() const { return state; }
    float GetTimeScale() const { return settings.timeScale; }
    void GetInspectorInfo(std::string& bundleName, std::string& assetName, std::string& atlasBundleName,
                          std::string& atlasAssetName, bool& isSync) const {
        bundleName = this->bundleName;
        assetName = this->assetName;
        atlasBundleName = this->atlasBundleName;
        atlasAssetName = this->atlasAssetName;
        isSync = settings.isSync;
    }
    void SetTimeScale(float value) { settings.timeScale = value; }

    void Update(float deltaTime);

    Handle<Texture> GetMainTexture() const override;
    Handle<Mesh> GetMesh() const override { return builtMesh; }

    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;

    std::string bundleName;
    std::string assetName;
    std::string atlasBundleName;
    std::string atlasAssetName;

private:
    LIGHTFOOT_MEMBER_ENUM(LoadState, int, None, Loading, Loaded);
    using Request = std::function<void(SkeletonAnimationState&)>;

    bool IsLoaded() const { return loadTextureState == LoadState::Loaded && loadDataState == LoadState::Loaded; }
    bool IsAnimated() const { return !settings.freeze && !settings.isStaticSkeleton; }
    LoadPriority GetPriority() const;
    Handle<Material> GetAtlasMaterial() const;

    void UpdateLoadAtlasTexture();
    void UpdateLoadSkeletonDataAsset();
    void TryReleaseAtlasTexture();
    void TryReleaseSkeletonDataAsset();
    void UpdateVisibility();
    void TryInitialize();
    void Play(Request request);

    bool UpdateMesh() override;
    Handle<Mesh> UpdateStaticMesh();
    Handle<Mesh> UpdateDynamicMesh();

    SkeletonGraphicItem settings;
    LoadState loadTextureState = LoadState::None;
    LoadState loadDataState = LoadState::None;
    Handle<SkeletonDataAsset> skeletonDataAsset;
    Request pendingRequest;

    std::optional<Skeleton> skeleton;
    std::shared_ptr<SkeletonAnimationState> state;
    SkeletonMeshGenerator meshGenerator;
    SkeletonRenderInstruction currentInstructions;
    std::optional<SkeletonMeshBuffers> meshBuffers;
    Handle<Mesh> builtMesh;
};

}  // namespace Lightfoot
