/*
 * Warms up shaders step by step, so that the work is spread out through a WarmupQueue. Initialize
 * reads the setting and the variant collection from a bundle, finds a material for each shader
 * listed, and queues one step per material in the order of the groups. StartWarmup starts the
 * queue and Update drives it. `warmupedSet` holds the names of shaders already handled, so that
 * none is warmed twice.
 */
#include "client/assets/warmup/shader_warmup.h"

#include "base/format.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/assets/materials/material_table.h"
#include "client/assets/warmup/warmup_assets.h"
#include "client/assets/warmup/warmup_queue.h"
#include "client/shell/logs/webgl_login_log.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, ShaderWarmupSetting::MaterialGroupItem& item) {
    archive.Value("group", item.group);
    archive.Value("name", item.name);
}

void Fields(FieldArchive& archive, ShaderWarmupSetting::VariantItem& item) {
    archive.Value("shaderName", item.shaderName);
}

namespace {

using ShaderGroup = ShaderWarmupSetting::ShaderGroup;
using MaterialsByGroup = OrderedMap<ShaderGroup, std::vector<Handle<Material>>>;

constexpr float kSliceSeconds = 0.3f;
// The order in which Initialize queues the groups. Materials of a group that is not listed here
// would never be queued, so a new group needs its place in this list.
constexpr ShaderGroup kGroupOrder[] = {ShaderGroup::Other,    ShaderGroup::RolePhong, ShaderGroup::RolePbr,
                                       ShaderGroup::MapPhong, ShaderGroup::MapPbr,    ShaderGroup::Effect};

struct State {
    WarmupQueue queue{"Shader", kSliceSeconds};
    StringSet warmupedSet;
};

State state;
const Base::ServiceStates::Entry entry{"ShaderWarmup", state,
                                       [] { return state.queue.IsAtRest() && state.warmupedSet.empty(); }};

MaterialsByGroup CalcMaterialsDic(const BundlePtr& bundle, const ShaderWarmupSetting& setting) {
    OrderedMap<std::string, ShaderGroup> groups;
    for (const ShaderWarmupSetting::MaterialGroupItem& item : setting.materialGroups) {
        // The names have to be in the form that GetMaterialName yields, since they are looked up
        // by it below. The first entry wins if a name comes twice.
        groups.TryAdd(item.name, item.group);
    }
    // Variants of the same shader share a material name: three variants of one shader leave one
    // name here, and so one load and one step.
    OrderedSet<std::string> names;
    for (const ShaderWarmupSetting::VariantItem& variant : setting.shaderVariants) {
        names.Add(ShaderWarmupSetting::GetMaterialName(variant.shaderName));
    }
    MaterialsByGroup materials;
    for (const std::string& name : names) {
        if (const Handle<Material> material = LoadIfPresent<Material>(bundle, name + ".mat")) {
            // A material that the setting puts in no group is treated as Other, which comes first
            // in `kGroupOrder`.
            materials[groups.GetOr(name, ShaderGroup::Other)].push_back(material);
        } else {
            WebGLLoginLog::LogStep(
                Format("[ShaderWarmup] CalcMaterialsDic, 找不到对应的材质球, 将烘焙失败!  {0}", name));
        }
    }
    return materials;
}

void InternalWarmup(const Handle<ShaderVariantCollection>& collection, const Handle<Material>& material) {
    if (!collection || !material || !material->GetShader()) {
        // The two values tell whether the collection and the material are missing. If both are
        // false, it is the shader that the material lacks.
        WebGLLoginLog::LogStep(Format("[ShaderWarmup] InternalWarmup Fail,  {0} {1}", !collection, !material));
        return;
    }
    const Shader& shader = *material->GetShader();
    // Different materials can use the same shader, and only the first of them does the work.
    if (!state.warmupedSet.insert(shader.GetName()).second) {
        return;
    }
    const float startTime = Time::GetRealtimeSinceStartup();
    collection->WarmUpShader(shader);
    WebGLLoginLog::LogStep(Format("[ShaderWarmup] InternalWarmup Succ {0}, {1}, costTime={2}", material->GetName(),
                                  shader.GetName(), Time::GetRealtimeSinceStartup() - startTime));
}

}  // namespace

std::string ShaderWarmupSetting::GetMaterialName(std::string_view shaderName) {
    // For a template name "x" this gives "w_x", and CalcMaterialsDic then loads "w_x.mat".
    return "w_" + MaterialTable::GetTemplateName(shaderName);
}

void ShaderWarmupSetting::Fields(FieldArchive& archive) {
    archive.Value("materialGroups", materialGroups);
    archive.Value("shaderVariants", shaderVariants);
}

void ShaderWarmup::Initialize(const BundlePtr& bundle) {
    Clear();
    const auto setting = LoadIfPresent<ShaderWarmupSetting>(bundle, kSettingName);
    // Without a setting the queue stays empty. A missing collection does not stop the queueing;
    // each step then logs its failure.
    if (!setting) {
        return;
    }
    const auto collection = LoadIfPresent<ShaderVariantCollection>(bundle, kCollectionName);
    const MaterialsByGroup materialsDic = CalcMaterialsDic(bundle, *setting);
    for (const ShaderGroup group : kGroupOrder) {
        for (const Handle<Material>& material : materialsDic.GetOr(group)) {
            // Captured by value, since the step runs after these locals are gone.
            state.queue.Add([collection, material] { InternalWarmup(collection, material); });
        }
    }
    WebGLLoginLog::LogStep(Format("[ShaderWarmup] 等待Warmup的Shader数:{0}，变种数:{1}", state.queue.GetCount(),
                                  setting->shaderVariants.size()));
}

void ShaderWarmup::Clear() {
    // Forgets the warmed shaders along with the queue, so the next Initialize has them warmed
    // again.
    state = {};
}

// Belongs after Initialize, which replaces the queue and with it any earlier start.
void ShaderWarmup::StartWarmup(float delay, float interval) {
    state.queue.Start(delay, interval);
}

void ShaderWarmup::StopWarmup() {
    state.queue.Stop();
}

void ShaderWarmup::Update() {
    state.queue.Update();
}

}  // namespace Lightfoot
