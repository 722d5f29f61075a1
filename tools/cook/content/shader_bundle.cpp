/*
 * Turns the list of used shaders into JSON sources in the tree: two materials for each shader,
 * then one variant collection and one warm-up setting that cover them all. An optional plan file
 * is taken out of the tree first and matched to the shaders by name; it gives a shader's group and
 * further keyword sets.
 */
#include "cook/content/shader_bundle.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "client/assets/materials/material_table.h"
#include "client/assets/warmup/shader_warmup.h"
#include "cook/json_source.h"

namespace Lightfoot::Cook {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPlanFile = "shaders/warmup.json";

/// What the materials cannot tell about a shader's use.
struct ShaderPlan {
    std::string name;
    ShaderWarmupSetting::ShaderGroup group = ShaderWarmupSetting::ShaderGroup::Other;
    /// The sets of keywords that renderers, scenes and scripts switch on besides the material's.
    std::vector<std::vector<std::string>> keywordSets;
};

struct WarmupPlan {
    std::vector<ShaderPlan> shaders;
};

void Fields(FieldArchive& archive, ShaderPlan& plan) {
    archive.Value("name", plan.name);
    archive.Value("group", plan.group);
    archive.Value("keywordSets", plan.keywordSets);
}

void Fields(FieldArchive& archive, WarmupPlan& plan) {
    archive.Value("shaders", plan.shaders);
}

WarmupPlan TakePlan(SourceTree& sources) {
    if (!sources.Contains(kPlanFile)) {
        return {};
    }
    const FieldValue json = ParseJson(kPlanFile, AsText(sources.Read(kPlanFile)));
    sources.Remove(kPlanFile);
    return ReadFields<WarmupPlan>(kPlanFile, json);
}

// Adds to the materials' sets the union of each of them with each planned set; planned sets are
// not combined with one another. Material sets {} and {A} with planned sets [B] and [C] give {},
// {A}, {B}, {A, B}, {C} and {A, C}. A shader without any material set gets no variants, whatever
// the plan says.
std::set<std::set<std::string>> ListVariants(const UsedShader& shader, const ShaderPlan& plan) {
    std::set<std::set<std::string>> variants = shader.keywordSets;
    for (const std::vector<std::string>& further : plan.keywordSets) {
        for (std::set<std::string> keywords : shader.keywordSets) {
            keywords.insert(further.begin(), further.end());
            variants.insert(std::move(keywords));
        }
    }
    return variants;
}

void AddSource(SourceTree& sources, std::string_view fileName, const Json& content) {
    const std::string path = Format("shaders/{0}", fileName);
    // Also stops the cook when two shader names lead to the same file name, rather than letting
    // one replace the other.
    if (sources.Contains(path)) {
        throw CookError(path, {}, "the cooker writes a file of this name itself");
    }
    sources.AddFile(path, content.dump());
}

}  // namespace

void AddShaderBundleSources(SourceTree& sources, const std::vector<UsedShader>& shaders) {
    // Comes before the check for no shaders, so that the plan file leaves the tree in that case
    // too.
    const WarmupPlan plans = TakePlan(sources);
    if (shaders.empty()) {
        return;
    }
    Json collection = {{"class", "ShaderVariantCollection"}};
    Json setting = {{"class", "ShaderWarmupSetting"}};
    for (const UsedShader& shader : shaders) {
        const auto listed = std::ranges::find(plans.shaders, shader.name, &ShaderPlan::name);
        // A shader that the plan does not list gets the group Other and no further keyword sets.
        const ShaderPlan plan = listed == plans.shaders.end() ? ShaderPlan() : *listed;
        const Json reference = {{"$asset", shader.path}};
        const std::string warmupName = ShaderWarmupSetting::GetMaterialName(shader.name);

        AddSource(sources, MaterialTable::GetTemplateName(shader.name) + ".mat", {{"shader", reference}});
        AddSource(sources, warmupName + ".mat", {{"shader", reference}});
        setting["materialGroups"].push_back({{"group", EnumName(plan.group)}, {"name", warmupName}});
        // Both lists grow by one entry for each variant, so entries at the same index concern the
        // same shader.
        for (const std::set<std::string>& keywords : ListVariants(shader, plan)) {
            collection["variants"].push_back({{"shader", reference}, {"keywords", keywords}});
            setting["shaderVariants"].push_back({{"shaderName", shader.name}});
        }
    }
    AddSource(sources, ShaderWarmup::kCollectionName, collection);
    AddSource(sources, ShaderWarmup::kSettingName, setting);
}

}  // namespace Lightfoot::Cook
