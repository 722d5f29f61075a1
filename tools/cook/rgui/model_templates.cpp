/*
 * Finds the templates of model files in the cooked engine bundles and writes each again in the
 * form of a data file. ListModelTemplates gives every template its own ModelTemplateWriter, which
 * walks the object tree and converts component by component. What concerns the template as a
 * whole, namely its meshes, a left-out material and whether it can be converted at all, gathers in
 * the writer's members during the walk and is settled in Write afterwards. The walk also enters
 * meshes in the build's asset database.
 */
#include "cook/rgui/model_templates.h"

#include "base/format.h"
#include "base/strings.h"
#include "cook/content/content_build.h"
#include "engine/assets/bundle_file.h"

namespace Lightfoot::Cook {
namespace {

constexpr std::string_view kModelSuffixes[] = {".gltf", ".glb"};

/// Components of a baked skin, which data files have no type for.
constexpr std::string_view kEngineOnlyClasses[] = {"GPUSkinPlayer", "GPUSkinRenderers"};

bool IsModelTemplate(const BundleFile::Entry& entry) {
    const std::string lowerPath = ToLower(entry.path);
    // The path must equal its own source path, which leaves out templates that are only a part of
    // a file. The suffix is compared in lower case, so `Tree.GLB` counts.
    return entry.className == kTemplateClassName && SourcePathOf(entry.path) == entry.path &&
           std::ranges::any_of(kModelSuffixes, [&](std::string_view suffix) { return lowerPath.ends_with(suffix); });
}

/// How a bundle knows the asset of a reference: the file's name and any part, in lower case.
std::string AssetNameOf(std::string_view assetPath) {
    // `Models/Tree.glb` gives `tree.glb`. Whatever follows the source path is kept as the part.
    return ToLower(Path(SourcePathOf(assetPath)).filename().string()) +
           ToLower(assetPath.substr(SourcePathOf(assetPath).size()));
}

std::string GetClass(const FieldValue& component) {
    // A component without a class, or with one that is not text, yields an empty name, which
    // WriteComponent treats like any class it does not know.
    const FieldValue* name = component.Find("class");
    return name && name->As<std::string>() ? *name->As<std::string>() : std::string();
}

// Lets Member return a reference even when there is nothing to refer to. As gives a null pointer
// for it, so callers can chain the two and check once.
const FieldValue kMissing;

/// A null value when the record lacks it.
const FieldValue& Member(const FieldValue& record, std::string_view name) {
    const FieldValue* member = record.Find(name);
    return member ? *member : kMissing;
}

FieldValue MakeComponent(std::string_view className) {
    FieldValue component;
    component["class"] = std::string(className);
    return component;
}

/// Writes one engine template as a data file's template. The renderers' meshes move to a MeshAttach on the root, the
/// materials of the table to its MaterialAttach, and the controller is named by bundle and asset.
class ModelTemplateWriter {
public:
    // A writer serves one template only: Write moves the gathered members out, and the engine-only
    // mark is never reset.
    ModelTemplateWriter(ContentBuild& build, std::string path) : build(build), path(std::move(path)) {}

    /// Nothing when the template holds a component that data files cannot.
    std::optional<FieldValue> Write(const FieldValue& engineRoot) {
        // The root's path is empty, and the paths of all other objects are relative to it.
        FieldValue root = WriteObject(engineRoot, "");
        // This can be told only after the whole tree is walked, as one such component at any depth
        // rules out the template. The material warning is then dropped with it.
        if (isEngineOnly) {
            return std::nullopt;
        }
        if (leftOutMaterial) {
            build.warnings.push_back(std::move(*leftOutMaterial));
        }
        // The items stay null until the first mesh is attached, so a template without meshes gets
        // no MeshAttach.
        if (!meshItems.IsNull()) {
            FieldValue attach = MakeComponent("MeshAttach");
            attach["meshs"] = std::move(meshItems);
            root["components"].Append(std::move(attach));
        }
        return root;
    }

private:
    FieldValue WriteObject(const FieldValue& object, const std::string& objectPath) {
        FieldValue written;
        if (const FieldValue* name = object.Find("name")) {
            written["name"] = *name;
        }
        // Always present, even when empty, because Write may append the MeshAttach to the root's
        // list. Children, by contrast, are written only when there are some.
        written["components"] = FieldValue::Array();
        if (const auto* components = Member(object, "components").As<FieldValue::Array>()) {
            for (const FieldValue& component : *components) {
                if (std::optional<FieldValue> twin = WriteComponent(component, objectPath)) {
                    written["components"].Append(std::move(*twin));
                }
            }
        }
        if (const auto* children = Member(object, "children").As<FieldValue::Array>()) {
            for (const FieldValue& child : *children) {
                const FieldValue* name = child.Find("name");
                const std::string childName = name && name->As<std::string>() ? *name->As<std::string>() : "";
                // A child `Body` of the root has the path `Body`, and its child `Hand` has
                // `Body/Hand`. The root's own name does not appear.
                written["children"].Append(
                    WriteObject(child, objectPath.empty() ? childName : objectPath + "/" + childName));
            }
        }
        return written;
    }

    std::optional<FieldValue> WriteComponent(const FieldValue& component, const std::string& objectPath) {
        const std::string className = GetClass(component);
        FieldValue twin = MakeComponent(className);
        if (className == "Transform") {
            for (const char* name : {"localPosition", "localRotation", "localScale"}) {
                // A member that the component lacks is written as null rather than left out.
                twin[name] = Member(component, name);
            }
        } else if (className == "MeshFilter") {
            // The twin keeps nothing but its class, since the mesh is named by the root's
            // MeshAttach.
            AttachMesh(Member(component, "mesh"), objectPath);
        } else if (className == "MeshRenderer") {
            // Only the table's materials, which the root's MaterialAttach gives, can be named in a data file.
            NoteLeftOutMaterial(component, objectPath);
        } else if (className == "SkinnedMeshRenderer") {
            NoteLeftOutMaterial(component, objectPath);
            twin["rootBone"] = Member(component, "rootBone");
            twin["bones"] = Member(component, "bones");
            // The bounds are flattened into two members of the component, and `extents` becomes
            // `extent`.
            if (const FieldValue* bounds = component.Find("localBounds")) {
                twin["center"] = Member(*bounds, "center");
                twin["extent"] = Member(*bounds, "extents");
            }
            AttachMesh(Member(component, "mesh"), objectPath);
        } else if (className == "Animator") {
            // An Animator without a controller reference is still written, just without the two
            // names.
            if (const auto* controller = Member(component, "controller").As<AssetReference>()) {
                twin["controllerBundle"] = controller->bundle;
                twin["controllerAsset"] = AssetNameOf(controller->asset);
            }
        } else if (className == "MaterialAttach") {
            twin["renderers"] = Rename(Member(component, "renderers"), "materialId", "material");
            twin["materials"] = Rename(Member(component, "materials"), "materialId", "material");
        } else {
            // Only the listed classes rule out the whole template. Any other unknown component is
            // dropped by itself and the rest is kept.
            isEngineOnly |= std::ranges::count(kEngineOnlyClasses, className) > 0;
            return std::nullopt;
        }
        return twin;
    }

    /// The elements of a list of records, with one member under the name of another, which has no counterpart.
    static FieldValue Rename(const FieldValue& list, std::string_view from, std::string_view to) {
        FieldValue renamed = FieldValue::Array();
        const auto* elements = list.As<FieldValue::Array>();
        // A value that is not a list gives an empty one. An element that is not a record becomes
        // an empty record, so the others keep their positions.
        for (size_t index = 0; elements && index < elements->size(); ++index) {
            FieldValue copy = FieldValue::Record();
            if (const auto* members = (*elements)[index].As<FieldValue::Record>()) {
                for (const NamedField& member : *members) {
                    // An old member of the target name would collide with the renamed one. From
                    // `materialId` 7 and some `material`, only `material` 7 remains.
                    if (member.name != to) {
                        copy[member.name == from ? to : member.name] = member.value;
                    }
                }
            }
            renamed.Append(std::move(copy));
        }
        return renamed;
    }

    /// A renderer's materials of bundles, the .mat files, are drawn with RGUI off only. The first is told of.
    void NoteLeftOutMaterial(const FieldValue& renderer, const std::string& objectPath) {
        const auto* materials = Member(renderer, "materials").As<FieldValue::Array>();
        // Once a material is noted the loop no longer runs, for this renderer or for later ones,
        // so a template gives one warning at most.
        for (size_t index = 0; !leftOutMaterial && materials && index < materials->size(); ++index) {
            if (const auto* material = (*materials)[index].As<AssetReference>()) {
                leftOutMaterial = CookError::Describe(
                    path, {},
                    Format("{0} is drawn with {1} only with RGUI off; with RGUI on, which takes materials of the table "
                           "alone, that is left out",
                           objectPath, material->asset));
            }
        }
    }

    void AttachMesh(const FieldValue& mesh, const std::string& objectPath) {
        const auto* reference = mesh.As<AssetReference>();
        // A renderer without a mesh gives no item, and its component is written all the same.
        if (!reference) {
            return;
        }
        build.AddToDatabase(reference->asset, reference->bundle, AssetNameOf(reference->asset));
        FieldValue item;
        // The MeshAttach sits on the root, so each item has to say which object its mesh belongs
        // to. An empty path means the root itself.
        item["renderer"] = ObjectReference{objectPath};
        item["mesh"] = *reference;
        meshItems.Append(std::move(item));
    }

    ContentBuild& build;
    const std::string path;
    FieldValue meshItems;
    bool isEngineOnly = false;
    std::optional<std::string> leftOutMaterial;
};

}  // namespace

std::vector<ModelTemplate> ListModelTemplates(ContentBuild& build) {
    std::vector<ModelTemplate> templates;
    for (const auto& [bundleName, bundle] : build.bundles) {
        // Bundles with native offsets are passed over before anything tries to read them as engine
        // bundles.
        if (!bundle.nativeOffsets.empty()) {
            continue;
        }
        std::string problem;
        // Shared rather than copied, as a bundle can hold a gigabyte of pictures; the build keeps its bytes to the end.
        const std::optional<BundleFile> file = BundleFile::Read(bundle.bytes, problem);
        if (!file) {
            // One unreadable bundle or template ends the whole listing, so the caller never gets a
            // partial result.
            throw CookError(bundleName, {}, Format("the cooked bundle cannot be read: {0}", problem));
        }
        for (const BundleFile::Entry& entry : file->GetEntries()) {
            if (!IsModelTemplate(entry)) {
                continue;
            }
            const std::optional<FieldValue> fields = file->ReadFields(entry);
            if (!fields) {
                throw CookError(entry.path, {}, "the cooked template cannot be read");
            }
            // An empty result means that data files cannot hold the template, which is no error:
            // it is just not listed.
            if (std::optional<FieldValue> source = ModelTemplateWriter(build, entry.path).Write(*fields)) {
                templates.push_back({entry.path, bundleName, AssetNameOf(entry.path), std::move(*source)});
            }
        }
    }
    return templates;
}

}  // namespace Lightfoot::Cook
