/*
 * Loads the settings of a multi-particle emitter from packed data, and ties its playback to the
 * node's life. The pool first reads its value tables and records; ReadInPool then fills one
 * renderer's settings and trail ids from them, and OnLinkInNodeTree turns those ids into trail
 * components. Playback needs both a loaded mesh and an enabled node, which may come in either
 * order, so OnMeshLoad and OnEnableInNodeTree each check for the other.
 */
#include "client/particles/multi/rgui_mul_particle_renderer_cpu.h"

#include "base/format.h"
#include "base/log.h"
#include "client/particles/particle_renderers.h"
#include "client/particles/records/key_list.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/shell/logs/webgl_logs.h"
#include "engine/graphics/renderers/line_renderer.h"

namespace Lightfoot {
namespace {

/// The first pair holds the number of trails, and the others their link ids.
void SetTrailModule(const StructItem& item, std::vector<int>& linkIds) {
    // No struct has room for more.
    constexpr int kMaxTrailCount = UINT8_MAX;
    const std::span<const KeyValueItem> pairs = item.keyValues;
    if (pairs.empty() || pairs.front().index < 0 || pairs.front().index > kMaxTrailCount) {
        return;
    }
    // Ids that the data leaves out stay 0: a count of 3 followed by the ids 7 and 9 gives 7, 9, 0.
    // A count outside the range has already returned, with the old list untouched.
    linkIds.assign(pairs.front().index, 0);
    for (size_t index = 0; index < std::min(linkIds.size(), pairs.size() - 1); ++index) {
        linkIds[index] = pairs[index + 1].index;
    }
}

}  // namespace

void RGUIMulParticleRendererCPUDataPool::UnSerialize(ByteSpan section, size_t offset, const RGUIData& data) {
    // Kept as a pointer and read again whenever settings are applied, so the data must outlive its
    // use by this pool.
    rguiData = &data;
    ByteReader reader(section);
    boundsPool = ReadEntries(reader, [&reader] {
        // Read into a local first, because C++ does not fix the order in which function arguments
        // are evaluated, and the centre precedes the size in the data.
        const auto centre = reader.Read<Vector3>();
        return Bounds::FromCenterSize(centre, reader.Read<Vector3>());
    });
    colorValuePool = ReadEntries(
        reader, [&reader] { return ParticleColorArrayValue{reader.ReadArray<Color>(reader.Read<uint8_t>())}; });
    minMaxValuePool = ReadEntries(reader, [&reader] {
        // Braces evaluate their items from left to right, so the reads follow the layout of the
        // data. Parentheses would not promise that.
        return ParticleMinMaxCurveValue{reader.Read<ParticleCurveMode>(), reader.Read<Vector2>(),
                                        reader.ReadArray<Vector4>(reader.ReadCount())};
    });
    records.Read(reader);
    CheckSectionEnd(reader, offset, "RGUIMulParticleRendererDataPool", "ReadBuffer");
}

void RGUIMulParticleRendererCPUDataPool::SetMulParticleRendererData(MulParticleSetting& setting,
                                                                    std::vector<int>& trailLinkIds, int dataId) const {
    using StructType = RGUIMulParticleRendererCore::StructType;
    // An id without a record leaves the settings and the trail ids as they were.
    const ModuleRecord* record = records.FindRecord(dataId);
    if (!record) {
        return;
    }
    for (const StructItem* item : records.GetStructs(*record)) {
        const StructType type{item->structType};
        if (type >= StructType::Max) {
            // An unknown type is logged and passed over, and the structs after it still apply.
            Log::Error("[RGUIMulParticleSystemDataPool] SetParticleSystemData失败：未实现相关模块，{0}", type);
        } else if (type == StructType::TrailModule) {
            SetTrailModule(*item, trailLinkIds);
        } else {
            KeyList keys;
            // This comes before Apply because it also resets the module to its defaults, which
            // would wipe out values already read.
            ListKeys(keys, type, setting);
            keys.Apply(*item, {.values = *rguiData,
                               .boxes = boundsPool,
                               .colorValues = colorValuePool,
                               .curveValues = minMaxValuePool});
        }
    }
}

void RGUIMulParticleRendererCPU::OnMeshLoad(const Handle<Mesh>& mesh, const std::string& abName,
                                            const std::string& assetName) {
    // Only the first call counts. The flag is set even if no render mesh results, so a later call
    // does not try again.
    if (std::exchange(isMeshLoad, true)) {
        return;
    }
    InitData(mesh, abName, assetName);
    if (!renderMesh) {
        return;
    }
    if (const int total = renderMesh->GetBakeMesh()->GetVertexCount();
        total >= MulParticleRenderMesh::kWarningVertexCount) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[MulParticleData] 顶点总数超过3000，建议不要使用多粒子系统制作：{0}, {1}, "
                                      "粒子:{2}, 顶点:{3}, 总数:{4}",
                                      node->entity->assetName, GetGameObject()->GetName(),
                                      renderMesh->GetMaxParticleCount(), renderMesh->GetVertexCount(), total));
    }
    // If the node is not active yet, OnEnableInNodeTree starts playback later, as the render mesh
    // then exists.
    if (IsActiveAndEnabled()) {
        Play();
    }
}

void RGUIMulParticleRendererCPU::ReadInPool(int index) {
    if (const auto* pool = rguiData->GetSectionPool<RGUIMulParticleRendererCPUDataPool>()) {
        pool->SetMulParticleRendererData(setting, trailRendererLinkIDArray, GetItem<ParticleComItem>(index).dataId);
    }
}

void RGUIMulParticleRendererCPU::OnLinkInNodeTree() {
    for (const int linkId : trailRendererLinkIDArray) {
        // Ids that find no trail are skipped, so both arrays stay in step but may be shorter than
        // the id list. If the second of three ids fails, the third trail lands at index 1.
        if (RGUICom* trail = node->GetLinkCom<RGUICom>(linkId, ComType::TrailRenderer)) {
            rguiTrailRendererArray.emplace_back(trail);
            trailRendererArray.push_back(trail->GetComponent().As<TrailRenderer>());
        }
    }
}

void RGUIMulParticleRendererCPU::OnEnableInNodeTree() {
    playState = ParticlePlayState::Stop;
    // Without a render mesh the renderer stays hidden here, and OnMeshLoad calls Play once the
    // mesh arrives.
    SetParticleRendererHidden(meshRenderer, true);
    if (renderMesh) {
        Play();
    }
    RGUIRunners::AddUpdate(this);
}

void RGUIMulParticleRendererCPU::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    Suspend();
}

void RGUIMulParticleRendererCPU::SetTrailEnabled(int trailId, bool isEnabled) {
    // The id is a position among the trails that were found, not a link id, and must lie within
    // that array. An empty reference is skipped.
    if (const Ref<RGUICom>& trail = rguiTrailRendererArray[trailId]) {
        trail->SetIsEnabled(isEnabled);
    }
}

}  // namespace Lightfoot
