/*
 * Draws a skeleton animation as an interface graphic. With asset bundles, OnUpdate polls the
 * loading of the atlas texture and the skeleton data; once they are in, UpdateVisibility builds
 * the skeleton with its animation track and lets the graphic render. While it is animated,
 * OnUpdate advances the pose and OnLateUpdate marks the vertices dirty, and UpdateMesh turns the
 * pose into a static or a dynamic mesh. Disabling gives back the texture but keeps the skeleton
 * and its data, which go on destruction.
 */
#include "client/rgui/graphics/effects/rgui_skeleton_graphic.h"

#include "base/log.h"
#include "client/assets/typed/skeleton_data_asset_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
namespace {

// Scratch space shared by all skeleton graphics. UpdateStaticMesh fills and flushes it within one
// call, so nothing in it has to last between calls.
RGUIVertexStream stream;

}  // namespace

void Fields(RGUIArchive& archive, SkeletonGraphicItem& item) {
    archive.Indexed("color", item.color);
    archive.MaterialId("material", item.materialId);
    // Names are read as string ids. ReadInPool turns those of the bundles and assets into text,
    // TryInitialize those of the skin and the animation.
    archive.String("bundleName", item.bundleNameStrId);
    archive.String("assetName", item.assetNameStrId);
    archive.String("atlasBundleName", item.atlasBundleNameStrId);
    archive.String("atlasAssetName", item.atlasAssetNameStrId);
    archive.String("initialSkinName", item.initialSkinNameStrId);
    archive.String("startingAnimation", item.startingAnimationStrId);
    archive.Value("isSync", item.isSync);
    archive.Value("useClipping", item.useClipping);
    archive.Value("pmaVertexColors", item.pmaVertexColors);
    archive.Value("tintBlack", item.tintBlack);
    archive.Value("calculateTangents", item.calculateTangents);
    archive.Value("addNormals", item.addNormals);
    archive.Value("initialFlipX", item.initialFlipX);
    archive.Value("initialFlipY", item.initialFlipY);
    archive.Value("startingLoop", item.startingLoop);
    archive.Value("freeze", item.freeze);
    archive.Value("unscaledTime", item.unscaledTime);
    archive.Value("isStaticSkeleton", item.isStaticSkeleton);
    archive.Value("raycastTarget", item.raycastTarget);
    archive.Value("maskable", item.maskable);
    archive.Value("zSpacing", item.zSpacing);
    archive.Value("timeScale", item.timeScale);
}

void RGUISkeletonGraphic::SetAnimation(std::string_view animationName, bool loop) {
    // The name is copied because the request may run long after the caller's view has ended.
    Play([name = std::string(animationName), loop](SkeletonAnimationState& track) { track.SetAnimation(name, loop); });
}

void RGUISkeletonGraphic::SetEmptyAnimation(float mixDuration) {
    Play([mixDuration](SkeletonAnimationState& track) { track.SetEmptyAnimation(mixDuration); });
}

void RGUISkeletonGraphic::Play(Request request) {
    if (state) {
        request(*state);
    } else {
        // There is one slot: of two requests made before the track exists, the later one wins.
        pendingRequest = std::move(request);
    }
}

void RGUISkeletonGraphic::Update(float deltaTime) {
    // The track needs no test of its own, since TryInitialize makes it before the skeleton.
    if (!skeleton) {
        return;
    }
    // A timeScale of 0.5 turns a frame of 0.02 seconds into a step of 0.01, and 0 holds the pose.
    const float step = settings.timeScale * deltaTime;
    skeleton->Update(step);
    state->Update(step);
    // Apply puts the track's pose on the skeleton, and the world transforms follow from that pose,
    // so they are updated last.
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

Handle<Texture> RGUISkeletonGraphic::GetMainTexture() const {
    const Handle<Material> atlasMaterial = GetAtlasMaterial();
    return atlasMaterial ? atlasMaterial->GetMainTexture() : nullptr;
}

// Takes the first material of the first atlas; a missing asset, an empty list or an empty entry on
// the way gives null.
Handle<Material> RGUISkeletonGraphic::GetAtlasMaterial() const {
    if (!skeletonDataAsset || skeletonDataAsset->atlasAssets.empty()) {
        return nullptr;
    }
    const Handle<SkeletonAtlasAsset>& atlas = skeletonDataAsset->atlasAssets.front();
    return atlas && !atlas->materials.empty() ? atlas->materials.front() : nullptr;
}

LoadPriority RGUISkeletonGraphic::GetPriority() const {
    return settings.isSync ? LoadPriority::UIRenderSync : LoadPriority::UIRawImage;
}

void RGUISkeletonGraphic::ReadInPool(int index) {
    settings = GetItem<SkeletonGraphicItem>(index);
    color = settings.color;
    raycastTarget = settings.raycastTarget;
    maskable = settings.maskable;
    UseSharedMaterial(settings.materialId);
    bundleName = GetString(settings.bundleNameStrId);
    assetName = GetString(settings.assetNameStrId);
    atlasBundleName = GetString(settings.atlasBundleNameStrId);
    atlasAssetName = GetString(settings.atlasAssetNameStrId);
}

void RGUISkeletonGraphic::OnEnableInNodeTree() {
    RGUIGraphic::OnEnableInNodeTree();
    UpdateVisibility();
    RGUIRunners::AddUpdate(this);
    RGUIRunners::AddLateUpdate(this);
}

void RGUISkeletonGraphic::OnUpdate() {
    if (SystemInfos::GetIsAssetBundle()) {
        // The texture step needs the data, so data that arrives in the call below is picked up by
        // the texture step of the next update.
        UpdateLoadAtlasTexture();
        UpdateLoadSkeletonDataAsset();
    }
    if (IsLoaded() && IsAnimated()) {
        Update(settings.unscaledTime ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
    }
}

void RGUISkeletonGraphic::OnLateUpdate() {
    if (skeleton && IsAnimated()) {
        SetVertexDirty();
    }
}

void RGUISkeletonGraphic::OnDisableInNodeTree() {
    RGUIGraphic::OnDisableInNodeTree();
    // Puts the loading state back to None, so the first updates after the next enabling load the
    // texture anew.
    TryReleaseAtlasTexture();
    RGUIRunners::RemoveUpdate(this);
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUISkeletonGraphic::OnDestroyInNodeTree() {
    // The pool's next user would take these triangles for those of its quads.
    if (graphicMesh) {
        graphicMesh->mesh->Clear();
    }
    RGUIGraphic::OnDestroyInNodeTree();
    // The skeleton goes before the data asset that it was built from is released.
    skeleton.reset();
    meshBuffers.reset();
    TryReleaseSkeletonDataAsset();
}

void RGUISkeletonGraphic::UpdateLoadAtlasTexture() {
    if (atlasBundleName.empty() || atlasAssetName.empty() || loadTextureState == LoadState::Loaded) {
        return;
    }
    // The first call finds None, starts the load and returns; later calls find Loading and poll
    // for the result.
    if (std::exchange(loadTextureState, LoadState::Loading) == LoadState::None) {
        TexturePools::TryLoadTexture(atlasBundleName, atlasAssetName, GetPriority(), /*isRetryDownloadAgain=*/true,
                                     WebGLMemory::MemoryTag::Defualt);
        return;
    }
    // The texture has nowhere to go before the data is there.
    const Handle<Texture> atlasTexture =
        skeletonDataAsset ? TexturePools::TryGetTexture(atlasBundleName, atlasAssetName) : nullptr;
    if (!atlasTexture) {
        return;
    }
    loadTextureState = LoadState::Loaded;
    // Texture and data are both there by now, so null means that the asset has no usable material.
    // The state is Loaded already, so this is logged once per load and not on every update.
    if (const Handle<Material> atlasMaterial = GetAtlasMaterial()) {
        atlasMaterial->SetMainTexture(atlasTexture);
    } else {
        Log::Error("骨骼材质异常，ab:{0}, asset:{1}, dataState:{2}, Name:{3}", bundleName, assetName, loadDataState,
                   node->GetName());
    }
    SetMaterialDirty();
    // The material now has its texture, so GetMainTexture can succeed and the skeleton can be
    // built.
    UpdateVisibility();
}

void RGUISkeletonGraphic::UpdateLoadSkeletonDataAsset() {
    if (bundleName.empty() || assetName.empty() || loadDataState == LoadState::Loaded) {
        return;
    }
    // Works in the same two steps as the texture. The arrival triggers nothing further, because
    // the texture step waits for the data and then finishes the set-up.
    if (std::exchange(loadDataState, LoadState::Loading) == LoadState::None) {
        SkeletonDataAssetPools::TryLoadSkeleton(bundleName, assetName, GetPriority(), /*isRetryDownloadAgain=*/true);
        return;
    }
    skeletonDataAsset = SkeletonDataAssetPools::TryGetSkeleton(bundleName, assetName);
    if (skeletonDataAsset) {
        loadDataState = LoadState::Loaded;
    }
}

void RGUISkeletonGraphic::TryReleaseAtlasTexture() {
    // Reset before the branches, so a second call finds None and does not give the texture back
    // twice. A finished load is released, a running one cancelled.
    const LoadState previous = std::exchange(loadTextureState, LoadState::None);
    if (previous == LoadState::Loaded) {
        TexturePools::ReleaseTexture(atlasBundleName, atlasAssetName);
    } else if (previous == LoadState::Loading) {
        TexturePools::TryCancleLoadTexture(atlasBundleName, atlasAssetName);
    }
}

void RGUISkeletonGraphic::TryReleaseSkeletonDataAsset() {
    skeletonDataAsset = nullptr;
    const LoadState previous = std::exchange(loadDataState, LoadState::None);
    if (previous == LoadState::Loaded) {
        SkeletonDataAssetPools::ReleaseSkeleton(bundleName, assetName);
    } else if (previous == LoadState::Loading) {
        SkeletonDataAssetPools::TryCancleLoadSkeleton(bundleName, assetName);
    }
}

void RGUISkeletonGraphic::UpdateVisibility() {
    if (IsLoaded()) {
        TryInitialize();
    }
    SetIsForceRenderingOff(!IsLoaded(), ForceRenderingOffType::Default);
}

void RGUISkeletonGraphic::TryInitialize() {
    // The order of the tests matters: GetMainTexture is null without a data asset, so the last
    // test can dereference the asset. An existing skeleton is kept, since UpdateVisibility comes
    // here again after a later enabling.
    if (skeleton || !GetMainTexture() || !skeletonDataAsset->GetSkeletonData()) {
        return;
    }
    state = std::make_shared<SkeletonAnimationState>(skeletonDataAsset->GetSkeletonData());
    if (const Request request = std::exchange(pendingRequest, nullptr)) {
        request(*state);
    }
    skeleton.emplace(skeletonDataAsset->GetSkeletonData(),
                     SkeletonFlip{.flipX = settings.initialFlipX, .flipY = settings.initialFlipY});
    if (const std::string skin = GetString(settings.initialSkinNameStrId); !skin.empty()) {
        skeleton->SetSkin(skin);
    }
    if (const std::string animation = GetString(settings.startingAnimationStrId); !animation.empty()) {
        state->SetAnimation(animation, settings.startingLoop);
    }
    // A step of 0 applies the starting animation without moving time on, so the first mesh already
    // shows its pose.
    Update(0.0f);
    SetVertexDirty();
}

bool RGUISkeletonGraphic::UpdateMesh() {
    if (!skeleton) {
        return false;
    }
    skeleton->color = color;
    currentInstructions.Build(*skeleton);
    meshGenerator.Build(*skeleton, currentInstructions);
    // Brings the skeleton's units to those of the canvas: at 100 pixels per unit a vertex at 0.5
    // moves to 50. This has to precede both branches below, which copy the vertices out.
    meshGenerator.ScaleVertices(node->canvas->GetReferencePixelsPerUnit());
    builtMesh = settings.isStaticSkeleton ? UpdateStaticMesh() : UpdateDynamicMesh();
    return true;
}

Handle<Mesh> RGUISkeletonGraphic::UpdateStaticMesh() {
    stream.BeginWrite();
    const std::span<const Vector3> vertices = meshGenerator.GetVertices();
    for (size_t index = 0; index < vertices.size(); ++index) {
        const Vector2 uv = meshGenerator.GetUvs()[index];
        stream.WriteVertPosColorUV0(vertices[index], ToColor(meshGenerator.GetColors()[index]), {uv.x, uv.y, 0, 0});
    }
    stream.WriteTriangleIndices(meshGenerator.GetTriangles());

    TryCreateGraphicMesh(0);
    // A mesh that has as many vertices already would keep its old triangles.
    graphicMesh->mesh->Clear();
    stream.Flush(*graphicMesh->mesh);
    return graphicMesh->mesh;
}

Handle<Mesh> RGUISkeletonGraphic::UpdateDynamicMesh() {
    // Made on first use, so a skeleton that stays static has no buffers.
    if (!meshBuffers) {
        meshBuffers.emplace();
    }
    SkeletonMeshBuffers::Buffer& buffer = meshBuffers->GetNext();
    // The comparison is with what this very buffer was last filled from, not with the previous
    // build, which may have gone into another buffer. The instructions are recorded afterwards;
    // done earlier, the comparison would find no difference.
    meshGenerator.FillMesh(*buffer.mesh, currentInstructions.GeometryDiffersFrom(buffer.instructionUsed));
    buffer.instructionUsed = currentInstructions;
    return buffer.mesh;
}

}  // namespace Lightfoot
