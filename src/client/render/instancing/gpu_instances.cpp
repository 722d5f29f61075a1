/*
 * Keeps one table of instanced draw lists, shared by all callers, and draws its entries with their
 * materials' forward passes. SRPScene feeds the table: being enabled adds its saved items and
 * stores the keys that come back, and being disabled removes the entries under those keys. Draw
 * walks the table, and an entry builds its constant buffer and property block the first time it is
 * drawn with both a mesh and a material. Those stay as they are until the entry is removed.
 */
#include "client/render/instancing/gpu_instances.h"

#include "base/ordered_map.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/frame/shader_names.h"
#include "client/render/passes/forward_light.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

const PropertyId kCullModeId = "_CullMode";
const PropertyId kInstancingPerDrawId = "InstancingPerDraw";

/// One list. What it needs for drawing is made at its first draw, when its scene's lighting is in place.
struct GPUInstancing {
    void UpdateBuffer() {
        computeBuffer = Object::Create<ConstantBuffer>();
        computeBuffer->SetElements<Vector4>(lightmapScaleOffset);
    }

    // Runs once per entry, so a later change to the scene's lightmaps, or to the probes sampled
    // here, reaches a list only after it is removed and added again. An index outside the lightmap
    // list, such as -1, leaves the texture unset.
    void UpdateMaterialProperty() {
        const std::vector<LightmapData>& lightmaps = RenderSettings::Get().lightmaps;
        if (IsIndexOf(lightmapIndex, lightmaps) && lightmaps[lightmapIndex].lightmapColor) {
            propertyBlock.SetTexture(BuiltinId::kLightmap, lightmaps[lightmapIndex].lightmapColor);
        }
        // A mirrored matrix reverses the winding of triangles, so culling front faces keeps the
        // visible side.
        if (oddNegativeScaling) {
            propertyBlock.SetInt(kCullModeId, ToUnderlying(CullMode::Front));
        }
        // Probes are sampled at the translation of each matrix, one position per instance and in
        // the same order as the matrices.
        std::vector<Vector3> positions(matrices.size());
        std::ranges::transform(matrices, positions.begin(), &Matrix4x4::GetPosition);
        LightProbeUtility::SampleLightProbe(positions, propertyBlock);
    }

    // Takes the first pass the material has, from the full variant down to the low one, or gives
    // -1 if it has none of the three.
    int FindForwardPass() const {
        for (const auto name : {ShaderPassName::Forward, ShaderPassName::Forward_Mid, ShaderPassName::Forward_Low}) {
            if (const int pass = material->FindPass(name); pass >= 0) {
                return pass;
            }
        }
        return -1;
    }

    void DrawForwardPass(CommandBuffer& cmd) {
        if (!mesh || !material) {
            return;
        }
        // The buffer doubles as the mark that both steps have run. UpdateBuffer therefore has to
        // create it even for an empty list of offsets, or the probes would be sampled at every
        // draw.
        if (!computeBuffer) {
            UpdateBuffer();
            UpdateMaterialProperty();
        }
        // Keyword and buffer are global state shared by all entries, so each entry sets both
        // before its own draw; otherwise it would use those of the entry before it.
        cmd.SetKeyword(BuiltinId::kLightmapOn, lightmapIndex >= 0);
        cmd.SetGlobalConstantBuffer(kInstancingPerDrawId, computeBuffer);
        cmd.DrawMeshInstanced(mesh, 0, material, FindForwardPass(), matrices, &propertyBlock);
    }

    Handle<Mesh> mesh;
    Handle<Material> material;
    std::vector<Matrix4x4> matrices;
    bool oddNegativeScaling = false;
    int lightmapIndex = -1;
    std::vector<Vector4> lightmapScaleOffset;
    MaterialPropertyBlock propertyBlock;
    Handle<ConstantBuffer> computeBuffer;
};

OrderedMap<int, GPUInstancing> instancingInfoDic;
int incKey = 0;

}  // namespace

int GPUInstances::AddInstancing(const Handle<Mesh>& mesh, const Handle<Material>& material,
                                std::vector<Matrix4x4> matrices, bool oddNegativeScaling, int lightmapIndex,
                                std::vector<Vector4> lightmapScaleOffsets) {
    instancingInfoDic.Add(++incKey, {mesh, material, std::move(matrices), oddNegativeScaling, lightmapIndex,
                                     std::move(lightmapScaleOffsets)});
    return incKey;
}

void GPUInstances::RemoveInstancing(int key) {
    // Take removes the entry and hands it over, which leaves the buffer reachable for destruction
    // here.
    if (const std::optional<GPUInstancing> removed = instancingInfoDic.Take(key)) {
        Object::DestroyImmediate(removed->computeBuffer);
    }
}

void GPUInstances::Draw(PipelineContext& context) {
    const bool isForCamera = context.isMainCamera || context.isEditModeCamera;
    if (instancingInfoDic.empty() || !isForCamera || !SystemInfos::IsSupportsInstancing()) {
        return;
    }
    context.RunCommands("GPUInstances", [](CommandBuffer& cmd) {
        for (auto& [key, instancing] : instancingInfoDic) {
            instancing.DrawForwardPass(cmd);
        }
        // The last entry may have left the keyword on, which would carry over into later draws.
        cmd.DisableShaderKeyword(BuiltinId::kLightmapOn);
    });
}

void SRPScene::SetInstances(std::vector<InstancingDrawItem> items) {
    // The old keys go first, while they are still known. A disabled component only stores the new
    // items, and OnEnable adds them later.
    DelInstancing();
    instances = std::move(items);
    if (IsActiveAndEnabled()) {
        CreateInstancing();
    }
}

void SRPScene::CreateInstancing() {
    // Matrices and offsets are copied into the table, so the component keeps its own for the next
    // time it is enabled. Keys are appended, so calling this twice without DelInstancing in
    // between would draw every item twice.
    for (const InstancingDrawItem& item : instances) {
        instatncingKeys.push_back(GPUInstances::AddInstancing(item.mesh, item.material, item.matrices, false,
                                                              item.lightmapIndex, item.lightmapScaleOffsets));
    }
}

void SRPScene::DelInstancing() {
    std::ranges::for_each(instatncingKeys, GPUInstances::RemoveInstancing);
    instatncingKeys.clear();
}

void Fields(FieldArchive& archive, SRPScene::InstancingDrawItem& item) {
    archive.Value("mesh", item.mesh);
    archive.Value("material", item.material);
    archive.Value("oddNegativeScaling", item.oddNegativeScaling);
    archive.Value("matrices", item.matrices);
    archive.Value("lightmapIndex", item.lightmapIndex);
    archive.Value("lightmapScaleOffsets", item.lightmapScaleOffsets);
}

void SRPScene::Fields(FieldArchive& archive) {
    archive.Value("assetMask", assetMask);
    archive.Value("instancingObjectsBake", instancingObjectsBake);
    // The keys are not archived, because they are valid only for the running table and are made
    // anew on enabling.
    archive.Value("instances", instances);
}

}  // namespace Lightfoot
