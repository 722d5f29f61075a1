/*
 * Shares the templates out among the configured data files, compiles and writes each file, and
 * stores the directory that leads from a bundle to its file. All of this hinges on a plan's
 * position in one vector: it is the file's id in the bundle entries, the index of its entry in the
 * directory's file list and the id that goes with its translated texts. The plans are therefore
 * complete before the templates are distributed, and keep their order until the last file is
 * written.
 */
#include "base/format.h"
#include "base/strings.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "cook/json_source.h"
#include "cook/rgui/model_templates.h"
#include "cook/rgui/rgui_file_writer.h"
#include "cook/rgui/rgui_template_compiler.h"

namespace Lightfoot::Cook {
namespace {

constexpr const char* kTranslationsFile = "rgui.texts";

/// The base file takes the bundles that no other lists, and travels with the directory.
constexpr int16_t kBaseId = 0;

struct FilePlan {
    std::string name;
    std::vector<std::string> patterns;
    std::vector<std::string> templates = {};
    std::vector<ModelTemplate> models = {};
};

// The base plan goes in first, so that its index equals kBaseId. Its presence also makes the check
// below refuse a configured file that takes the base file's name.
std::vector<FilePlan> ListFiles(const ContentSettings& settings) {
    std::vector<FilePlan> plans = {{std::string(RGUIDatas::rguiBaseName), {}}};
    for (const auto& [name, bundles] : settings.rguiFiles) {
        if (name.empty() || std::ranges::count(plans, name, &FilePlan::name) > 0) {
            throw CookError(ContentSettings::kFileName, "rguiFiles", Format("the name \"{0}\" cannot be used", name));
        }
        plans.push_back({name, bundles});
    }
    return plans;
}

// The first plan with a matching pattern wins. With the plans base, a and b, a bundle that both a
// and b list gets 1, and one that neither lists gets 0. The base has no patterns, so it is reached
// only by the fallback.
int16_t ChooseFile(const std::vector<FilePlan>& plans, const std::string& bundleName) {
    const auto matches = [&](const std::string& pattern) {
        return ContentSettings::Pack::Matches(pattern, bundleName);
    };
    const auto listing =
        std::ranges::find_if(plans, [&](const FilePlan& plan) { return std::ranges::any_of(plan.patterns, matches); });
    return listing == plans.end() ? kBaseId : static_cast<int16_t>(listing - plans.begin());
}

/// Gives each template, of a source or of a model, to the data file that its bundle is listed under.
class TemplateDistribution {
public:
    TemplateDistribution(ContentBuild& build, std::vector<FilePlan>& plans, StoredRGUIDirectory& directory)
        : build(build), plans(plans), directory(directory) {}

    void AddSource(const std::string& path) {
        const std::string bundleName = build.GetBundleName(path);
        if (FilePlan* plan = Reserve(path, bundleName, Path(ToLower(path)).filename())) {
            plan->templates.push_back(path);
        }
    }

    void AddModel(ModelTemplate model) {
        if (FilePlan* plan = Reserve(model.path, model.bundleName, model.assetName)) {
            plan->models.push_back(std::move(model));
        }
    }

private:
    // Returns the plan that is to take the template, or null once a name clash within the bundle
    // has been noted. The pointer leads into `plans`, which must not grow while it is in use.
    FilePlan* Reserve(const std::string& path, const std::string& bundleName, const std::string& fileName) {
        const int16_t rguiDataId = ChooseFile(plans, bundleName);
        // A bundle enters the directory once, with its first template. The operator[] below then
        // creates its set, so later templates of the bundle skip this step.
        if (!namesByBundle.contains(bundleName)) {
            directory.bundles.push_back({build.strings.Add(bundleName), rguiDataId});
        }
        if (!namesByBundle[bundleName].insert(fileName).second) {
            // The clash is added to the errors and not thrown, so that distribution goes on to the
            // remaining templates.
            build.errors.emplace_back(path, "", Format("the bundle {0} has a file of this name already", bundleName));
            return nullptr;
        }
        return &plans[rguiDataId];
    }

    ContentBuild& build;
    std::vector<FilePlan>& plans;
    StoredRGUIDirectory& directory;
    std::map<std::string, std::set<std::string>> namesByBundle;
};

void DistributeTemplates(ContentBuild& build, std::vector<FilePlan>& plans, StoredRGUIDirectory& directory) {
    TemplateDistribution distribution(build, plans, directory);
    for (const std::string& path : build.Claim(kRGUITemplateSuffix)) {
        distribution.AddSource(path);
    }
    for (ModelTemplate& model : ListModelTemplates(build)) {
        distribution.AddModel(std::move(model));
    }
}

// A missing file means no translations and is not an error. The check that each member is a text
// is what lets Translate dereference As without a test.
FieldValue::Record ReadTranslations(const SourceTree& sources) {
    if (!sources.Contains(kTranslationsFile)) {
        return {};
    }
    const FieldValue json = ParseJson(kTranslationsFile, AsText(sources.Read(kTranslationsFile)));
    const auto* members = json.As<FieldValue::Record>();
    if (!members ||
        !std::ranges::all_of(*members, [](const NamedField& pair) { return pair.value.As<std::string>(); })) {
        throw CookError(kTranslationsFile, {}, "must be an object whose members are texts");
    }
    return *members;
}

// Keeps the translations whose original has a text id in this file, so it must run after the
// file's templates are compiled. One original may yield entries for several files, each with that
// file's own id.
std::vector<LanguagePackFile::RguiText> Translate(const RGUIFileWriter& file, const FieldValue::Record& translations) {
    std::vector<LanguagePackFile::RguiText> texts;
    for (const auto& [original, translation] : translations) {
        if (const auto id = file.GetTextIds().find(original); id != file.GetTextIds().end()) {
            texts.push_back({id->second, *translation.As<std::string>()});
        }
    }
    return texts;
}

}  // namespace

void CookRGUIDatas(ContentBuild& build) {
    StoredRGUIDirectory directory{.files = {}, .bundles = {}, .embeddedId = kBaseId};
    std::vector<FilePlan> plans = ListFiles(build.settings);
    DistributeTemplates(build, plans, directory);
    const FieldValue::Record translations = ReadTranslations(build.sources);

    Bytes embedded;
    // A plan without templates is written too: skipping it would shift the entries of the files
    // after it away from their ids.
    for (int32_t rguiDataId = 0; rguiDataId < std::ssize(plans); ++rguiDataId) {
        const FilePlan& plan = plans[rguiDataId];
        RGUIFileWriter file(build, plan.name);
        for (const std::string& path : plan.templates) {
            build.Try([&] { CompileRGUITemplate(file, path); });
        }
        for (const ModelTemplate& model : plan.models) {
            build.Try([&] { CompileModelTemplate(file, model); });
        }
        const Bytes content = file.Write();
        const FileId served = build.AddFile("rguis/" + plan.name, content, ".txt");
        directory.files.push_back({plan.name, served.md5, served.size});
        if (auto texts = Translate(file, translations); !texts.empty()) {
            build.rguiTexts.push_back({rguiDataId, std::move(texts)});
        }
        // The base file is served like the others and also kept here, to be appended after the
        // directory below.
        if (rguiDataId == kBaseId) {
            embedded = content;
        }
    }
    ByteWriter& section = build.GetSection(InitCfgSectionId::RGUIDatas);
    WriteRecord(section, directory);
    section.WriteBytes(embedded);
}

}  // namespace Lightfoot::Cook
