#pragma once

#include <optional>

#include "client/render/gpu_skin/layer_controller.h"
#include "engine/graphics/renderers/mesh_renderer.h"

namespace Vellum {
class Animator;
}

namespace Lightfoot::GPUSkin {

/// The mesh renderers of a character, or of a part of one, that a shader skins.
class GPUSkinRenderers final : public Behaviour {
    VELLUM_CLASS(GPUSkinRenderers, Behaviour)
public:
    /// The vertices move in the shader, so the meshes are culled by this box.
    static Bounds GetBounds();

    void SetRenderingOff(bool isOff);

    /// Writes the renderers' property blocks, when the values have changed.
    void PlayState(const GPUSkinMaterialData& data);

    std::vector<Handle<MeshRenderer>> meshRenderers;

    /// One for each renderer: from the space in which the clips were baked to its own.
    std::vector<Matrix4x4> worldToLocalMatrixs;

    /// When empty, those of the object and its children.
    std::vector<Handle<MeshFilter>> meshFilters;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDestroy() override;

    GPUSkinMaterialData lastMaterialData;
};

/// Plays the baked clips of a controller on a character. The highest layer that has a state gives the whole pose.
class GPUSkinPlayer final : public Behaviour {
    VELLUM_CLASS(GPUSkinPlayer, Behaviour)
public:
    /// On that layer, or else on the lowest that has the state.
    void PlayState(int stateNameHash, std::optional<int> layer = {});

    /// Whether some layer has the state.
    bool PreLoadState(std::string_view stateName) const;

    /// In seconds; 1 for an unknown state.
    float GetAnimLength(int nameHash, std::optional<int> layer = {}) const;
    float GetAnimLength(std::string_view stateName, std::optional<int> layer = {}) const;

    /// A further part, which stays hidden until it has been posed.
    void AddRenderers(const Handle<GPUSkinRenderers>& renderers);
    void RemoveRenderers(const Handle<GPUSkinRenderers>& renderers) { std::erase(gpuSkinRenderers, renderers); }

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// None once the controller has been unloaded.
    std::vector<int> ListLayers(std::optional<int> only) const;
    GPUSkinMaterialData ChooseValues();

    Handle<GPUSkinAnimController> animController;
    Handle<Animator> animator;
    Handle<GPUSkinRenderers> skinRenderers;
    std::vector<Handle<GPUSkinRenderers>> gpuSkinRenderers;
    std::vector<GPUSkinLayerController> layerControllers;

    friend class GPUSkinStateMachineBehaviours;
};

/// Finds the enabled player that goes with an animator.
class GPUSkinStateMachineBehaviours {
public:
    /// The first player of an animator wins. One without an animator is ignored.
    static void AddRenderer(GPUSkinPlayer& player);
    static void RemoveRenderer(const GPUSkinPlayer& player);
    static Handle<GPUSkinPlayer> FindPlayer(const Handle<Animator>& animator);
};

}  // namespace Lightfoot::GPUSkin
