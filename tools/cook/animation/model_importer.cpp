#include "cook/animation/model_importer.h"

#include <tiny_gltf.h>

#include <map>
#include <optional>
#include <set>

#include "base/format.h"
#include "cook/animation/gltf_tree.h"
#include "cook/animation/gpu_skin_baker.h"
#include "cook/rgui/rgui_template_compiler.h"
#include "cook/texture_importers.h"
#include "engine/animation/clips/avatar.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"

namespace Lightfoot::Cook {
namespace {

struct ClipOptions {
    std::string name;
    bool isLooping = false;
    std::vector<AnimationEvent> events;
};

struct ModelOptions {
    /// Colliders and particle shapes read their meshes, and so does baking.
    bool isReadable = true;
    std::string controller;
    std::vector<ClipOptions> clips;
};

void Fields(FieldArchive& archive, ClipOptions& options) {
    archive.Value("name", options.name);
    archive.Value("isLooping", options.isLooping);
    archive.Value("events", options.events);
}

void Fields(FieldArchive& archive, ModelOptions& options) {
    archive.Value("isReadable", options.isReadable);
    archive.Value("controller", options.controller);
    archive.Value("clips", options.clips);
}

TextureWrapMode ToWrapMode(int wrap) {
    if (wrap == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) {
        return TextureWrapMode::Clamp;
    }
    return wrap == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? TextureWrapMode::Mirror : TextureWrapMode::Repeat;
}

bool IsMipmapFilter(int filter) {
    return filter >= TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST &&
           filter <= TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
}

/// Those that take the nearest texel of a level, whichever levels they blend.
bool IsNearestFilter(int filter) {
    return filter == TINYGLTF_TEXTURE_FILTER_NEAREST || filter == TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST ||
           filter == TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_LINEAR;
}

/// The texture settings that a glTF sampler asks for, in the terms of a picture's options. A sampler that leaves its
/// filters to the viewer (-1) keeps the options' default filter. The engine has one wrap mode for both axes: where the
/// file's differ, the one that repeats wins, as clamping a tiled axis would change the whole picture and repeating a
/// clamped one only its edge.
FieldValue ReadSampler(const tinygltf::Sampler& sampler) {
    FieldValue options;
    const TextureWrapMode wrapS = ToWrapMode(sampler.wrapS);
    options["wrapMode"] = FieldWriter::Write(wrapS == TextureWrapMode::Clamp ? ToWrapMode(sampler.wrapT) : wrapS);
    options["mipmaps"] = IsMipmapFilter(sampler.minFilter);
    if (sampler.magFilter < 0 && sampler.minFilter < 0) {
        return options;
    }
    // Our filter modes name one filter for both, so a magnification filter that the file gives decides.
    FilterMode mode = FilterMode::Bilinear;
    if (IsNearestFilter(sampler.magFilter >= 0 ? sampler.magFilter : sampler.minFilter)) {
        mode = FilterMode::Point;
    } else if (sampler.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR) {
        mode = FilterMode::Trilinear;
    }
    options["filterMode"] = FieldWriter::Write(mode);
    return options;
}

FieldValue MakeComponent(const char* className, FieldValue fields = {}) {
    fields["class"] = std::string(className);
    return fields;
}

/// A model's material, by the file's index: an asset of a bundle, or an entry of the material table. Only the table's
/// reach a template of the interface data as well.
struct ModelMaterial {
    std::string path;
    std::optional<int64_t> tableId;
};

std::vector<ModelMaterial> ReadMaterials(const ImportContext& context, const FieldValue& list) {
    std::vector<ModelMaterial> materials;
    const auto* elements = list.As<FieldValue::Array>();
    if (!elements && !list.IsNull()) {
        context.Fail("materials", "must be a list");
    }
    for (size_t index = 0; elements && index < elements->size(); ++index) {
        const FieldValue& element = (*elements)[index];
        if (const auto* path = element.As<std::string>()) {
            materials.push_back({*path, {}});
        } else if (const auto* id = element.As<int64_t>()) {
            materials.push_back({{}, *id});
        } else {
            context.Fail(FieldPath("materials", index), "must be the path of a .mat or a {\"$material\": PATH}");
        }
    }
    return materials;
}

/// Makes the assets of one file.
class ModelImporter {
public:
    explicit ModelImporter(ImportContext& importContext)
        : ModelImporter(importContext, importContext.GetOptionsJson()) {}

    void Import() {
        WarnOfMorphTargets();
        WarnOfMaterialExtensions();
        if (HasTemplateOfNodes(model.skins.size(), model.animations.size())) {
            AddClips();
            AddTemplate();
        } else if (!gpuSkin.IsNull()) {
            AddGpuSkinTemplate();
        } else {
            AddPlainMeshes();
        }
        AddEmbeddedImages();
    }

private:
    /// The options come first, since whether they bake the bones away decides how many nodes the file may have.
    ModelImporter(ImportContext& importContext, FieldValue json)
        : context(importContext),
          gpuSkin(json.Take("gpuSkin")),
          file(context, [this](const GltfCounts& counts) { RequireRoomForTemplate(counts); }),
          tree(file, context) {
        rootComponents = json.Take("components");
        pictureOptions = json.Take("pictures");
        if (!pictureOptions.IsNull() && !pictureOptions.As<FieldValue::Record>()) {
            context.Fail("pictures", "must be the options of a picture");
        }
        materials = ReadMaterials(context, json.Take("materials"));
        options = ReadFields<ModelOptions>(context.GetPath() + ".import", json);
    }

    /// Skins and clips need an object for each node, unless the bones are baked away.
    bool HasTemplateOfNodes(size_t skinCount, size_t animationCount) const {
        return gpuSkin.IsNull() && (skinCount > 0 || animationCount > 0);
    }

    /// The template has an object for each node besides its root, and those of a data file are counted in 16 bits.
    /// Counted before the file is loaded, since loading, the template and the clips of a file of a million nodes take
    /// far more time and memory than its size.
    void RequireRoomForTemplate(const GltfCounts& counts) const {
        if (HasTemplateOfNodes(counts.skins, counts.animations) && counts.nodes >= kMaxTemplateNodes) {
            context.Fail("nodes", Format("has too many nodes: {0}, where a template holds {1} besides its root",
                                         counts.nodes, kMaxTemplateNodes - 1));
        }
    }

    /// A clip that moves only morph weights leaves the model standing still, with nothing to say why.
    void WarnOfMorphTargets() {
        for (int index = 0; index < CountOf(model.meshes); ++index) {
            const auto hasTargets = [](const tinygltf::Primitive& primitive) { return !primitive.targets.empty(); };
            if (std::ranges::any_of(model.meshes[index].primitives, hasTargets)) {
                context.Warn("morph targets", FieldPath("meshes", index),
                             Format("{0} has morph targets, which are left out, and so are the channels of clips that "
                                    "move their weights",
                                    file.GetMeshName(index)));
            }
        }
    }

    /// The file's materials are not read, which is plain to see; but a picture that these extensions move, or a
    /// material that they change, draws unlike what the artist saw, though the options give it a material.
    void WarnOfMaterialExtensions() {
        constexpr std::string_view kTextureTransform = "KHR_texture_transform";
        constexpr std::string_view kMaterialPrefix = "KHR_materials_";
        for (int index = 0; index < CountOf(model.materials); ++index) {
            const tinygltf::Material& material = model.materials[index];
            const std::string field = FieldPath("materials", index);
            const std::string name = material.name.empty() ? "the material" : material.name;
            for (const auto& [extension, value] : material.extensions) {
                if (extension.starts_with(kMaterialPrefix)) {
                    context.Warn(extension, field, Format("{0} uses {1}, which is left out", name, extension));
                }
            }
            const tinygltf::ExtensionMap* pictures[] = {
                &material.pbrMetallicRoughness.baseColorTexture.extensions,
                &material.pbrMetallicRoughness.metallicRoughnessTexture.extensions, &material.normalTexture.extensions,
                &material.occlusionTexture.extensions, &material.emissiveTexture.extensions};
            if (std::ranges::any_of(pictures,
                                    [&](auto* map) { return map->contains(std::string(kTextureTransform)); })) {
                context.Warn(kTextureTransform, field,
                             Format("{0} places a picture by {1}, which is left out", name, kTextureTransform));
            }
        }
    }

    MeshData ReadMesh(int index) const {
        MeshData mesh = file.ReadMesh(index);
        mesh.isReadable = options.isReadable;
        return mesh;
    }

    void AddPlainMeshes() {
        if (model.meshes.empty()) {
            context.Fail("meshes", "is empty");
        }
        for (int index = 0; index < CountOf(model.meshes); ++index) {
            context.Add("Mesh", FieldWriter::Write(ReadMesh(index)),
                        model.meshes.size() == 1 ? "" : file.GetMeshName(index));
        }
    }

    void AddClips() {
        for (int index = 0; index < CountOf(model.animations); ++index) {
            const std::string name = file.GetAnimationName(index);
            AnimationClipData clip;
            if (const auto found = std::ranges::find(options.clips, name, &ClipOptions::name);
                found != options.clips.end()) {
                clip.isLooping = found->isLooping;
                clip.events = found->events;
                options.clips.erase(found);
            }
            context.Add("AnimationClip", tree.WriteClip(index, std::move(clip)), name);
        }
        if (!options.clips.empty()) {
            context.Fail("animations", Format("lacks \"{0}\", which the options name", options.clips.front().name));
        }
    }

    /// Last, so that a picture which is named like another asset of the file goes by its index instead. Pictures in
    /// forms that only extensions bring are passed over, as those extensions are.
    void AddEmbeddedImages() {
        const std::vector<int> firstTextures = FindFirstTextures();
        for (int index = 0; index < CountOf(model.images); ++index) {
            const std::string& mimeType = model.images[index].mimeType;
            const std::optional<ByteSpan> bytes = file.ReadEmbeddedImage(index);
            if (!bytes) {
                file.RequireImageFile(index);
                continue;
            }
            if (!(mimeType.empty() || mimeType == "image/png" || mimeType == "image/jpeg")) {
                continue;
            }
            PixelImage picture = DecodePicture(*bytes, context.GetPath(), FieldPath("images", index));
            context.Add("Texture2D",
                        MakeTextureFields(context, std::move(picture), MakePictureOptions(firstTextures[index])),
                        NamePicture(index));
        }
    }

    /// For each picture the index of the first texture that shows it, or -1: in one pass, as a file may hold tens of
    /// thousands of both.
    std::vector<int> FindFirstTextures() const {
        std::vector<int> firstTextures(model.images.size(), -1);
        for (int index = 0; index < CountOf(model.textures); ++index) {
            const int source = model.textures[index].source;
            if (source >= 0 && source < CountOf(firstTextures) && firstTextures[source] < 0) {
                firstTextures[source] = index;
            }
        }
        return firstTextures;
    }

    /// The options that the import gives every picture, and what they leave out taken from the sampler of the first
    /// texture that shows the picture (-1 for none).
    FieldValue MakePictureOptions(int textureIndex) const {
        FieldValue options = pictureOptions.IsNull() ? FieldValue::Record() : pictureOptions;
        const int samplerIndex = textureIndex < 0 ? -1 : model.textures[textureIndex].sampler;
        if (samplerIndex < 0) {
            return options;
        }
        FieldValue sampler = ReadSampler(file.At(model.samplers, samplerIndex, "samplers"));
        for (const char* name : {"wrapMode", "filterMode", "mipmaps"}) {
            if (!options.Find(name) && sampler.Find(name)) {
                options[name] = sampler.Take(name);
            }
        }
        return options;
    }

    /// Its own name, else "image" and its index, else that with a further number: another picture's own name, or a
    /// mesh's, may be the name that the index gives.
    std::string NamePicture(int index) const {
        const std::string ownName = file.GetImageName(index);
        if (!context.HasPart(ownName)) {
            return ownName;
        }
        std::string name = Format("image{0}", index);
        for (int further = 2; context.HasPart(name); ++further) {
            name = Format("image{0}_{1}", index, further);
        }
        return name;
    }

    AssetReference AddAvatar() {
        std::vector<AvatarBone> bones;
        for (const GltfTree::Node& node : tree.GetNodes()) {
            bones.push_back({node.path, node.pose});
        }
        return context.Add("Avatar", FieldValue::Record{{"bones", FieldWriter::Write(std::move(bones))}}, "avatar");
    }

    void AddTemplate() {
        FieldValue animator = MakeComponent("Animator");
        animator["avatar"] = AddAvatar();
        if (!options.controller.empty()) {
            animator["controller"] = AssetReference{options.controller};
        }
        FieldValue root;
        root["components"].Append(std::move(animator));
        root["children"] = MakeObjects(tree.GetRoots());
        FinishTemplate(std::move(root));
    }

    /// The bones are baked away, so all that is left is an object for each skinned mesh.
    void AddGpuSkinTemplate() {
        FieldValue player = MakeComponent("GPUSkinPlayer");
        player["animController"] = BakeGpuSkin(context, file, tree, gpuSkin);
        player["skinRenderers"] = ObjectReference{""};
        FieldValue renderers = MakeComponent("GPUSkinRenderers");
        FieldValue root;
        for (int index = 0; index < CountOf(model.nodes); ++index) {
            if (const tinygltf::Node& node = model.nodes[index]; node.mesh >= 0 && node.skin == 0) {
                const std::string name = Format("{0}_{1}", tree.GetNodes()[index].name, index);
                root["children"].Append(MakeBakedPart(node, name));
                renderers["meshRenderers"].Append(ObjectReference{name});
                renderers["worldToLocalMatrixs"].Append(FieldWriter::Write(Matrix4x4::kIdentity));
            }
        }
        root["components"].Append(std::move(renderers));
        root["components"].Append(std::move(player));
        FinishTemplate(std::move(root));
    }

    FieldValue MakeBakedPart(const tinygltf::Node& node, const std::string& name) {
        MeshData mesh = ReadMesh(node.mesh);
        mesh.bindposes = tree.ReadBindposes(node.skin);
        CheckJointIndices(mesh, node.skin);
        FieldValue part;
        part["name"] = name;
        part["components"].Append(
            MakeComponent("MeshFilter", FieldValue::Record{{"mesh", AddMeshOnce(node, std::move(mesh))}}));
        part["components"].Append(
            MakeComponent("MeshRenderer", FieldValue::Record{{"materials", ListMaterials(node.mesh, name)}}));
        return part;
    }

    void FinishTemplate(FieldValue root) {
        if (!tableMaterials.IsNull()) {
            root["components"].Append(MakeComponent("MaterialAttach", std::move(tableMaterials)));
        }
        if (const auto* further = rootComponents.As<FieldValue::Array>()) {
            for (const FieldValue& component : *further) {
                root["components"].Append(component);
            }
        } else if (!rootComponents.IsNull()) {
            context.Fail("components", "must be a list");
        }
        context.Add(kTemplateClassName, std::move(root));
    }

    FieldValue::Array MakeObjects(const std::vector<int>& indices) {
        FieldValue::Array objects;
        for (const int index : indices) {
            const tinygltf::Node& source = model.nodes[index];
            FieldValue object;
            object["name"] = tree.GetNodes()[index].name;
            object["components"].Append(MakeComponent("Transform", FieldWriter::Write(tree.GetNodes()[index].pose)));
            if (source.mesh >= 0) {
                AddRenderer(source, tree.GetNodes()[index].path, object["components"]);
            }
            object["children"] = MakeObjects(source.children);
            objects.push_back(std::move(object));
        }
        return objects;
    }

    void AddRenderer(const tinygltf::Node& node, const std::string& objectPath, FieldValue& components) {
        MeshData mesh = ReadMesh(node.mesh);
        FieldValue renderer = MakeComponent(node.skin >= 0 ? "SkinnedMeshRenderer" : "MeshRenderer");
        renderer["materials"] = ListMaterials(node.mesh, objectPath);
        if (node.skin >= 0) {
            AddSkin(node.skin, mesh, renderer);
            renderer["mesh"] = AddMeshOnce(node, std::move(mesh));
        } else {
            components.Append(
                MakeComponent("MeshFilter", FieldValue::Record{{"mesh", AddMeshOnce(node, std::move(mesh))}}));
        }
        components.Append(std::move(renderer));
    }

    /// Bind poses are part of a mesh, so one that is used with several skins becomes several.
    AssetReference AddMeshOnce(const tinygltf::Node& node, MeshData mesh) {
        std::map<int, AssetReference>& bySkin = addedMeshes[node.mesh];
        if (!bySkin.contains(node.skin)) {
            const std::string suffix = bySkin.empty() ? "" : Format("_{0}", node.skin);
            const AssetReference added =
                context.Add("Mesh", FieldWriter::Write(std::move(mesh)), file.GetMeshName(node.mesh) + suffix);
            bySkin.emplace(node.skin, added);
        }
        return bySkin.at(node.skin);
    }

    /// The renderer's materials of bundles. One of the table is given to it by the root's MaterialAttach, which gives
    /// a renderer one material only, so the table's is the first sub-mesh's.
    FieldValue::Array ListMaterials(int meshIndex, const std::string& objectPath) {
        FieldValue::Array assets;
        for (const tinygltf::Primitive& primitive : model.meshes[meshIndex].primitives) {
            const int index = std::max(primitive.material, 0);
            const ModelMaterial* material = IsIndexOf(index, materials) ? &materials[index] : nullptr;
            assets.push_back(material && !material->tableId ? FieldValue(AssetReference{material->path})
                                                            : FieldValue());
            if (material && material->tableId && assets.size() == 1) {
                AttachTableMaterial(objectPath, *material->tableId);
            } else if (material && material->tableId) {
                context.Warn("table materials of further sub-meshes", FieldPath("meshes", meshIndex),
                             Format("the mesh {0} of {1} takes the table's material {2} for its sub-mesh {3}, which is "
                                    "left out: a renderer is given the table's material of its first sub-mesh only",
                                    file.GetMeshName(meshIndex), objectPath, *material->tableId, assets.size() - 1));
            }
        }
        return assets;
    }

    void AttachTableMaterial(const std::string& objectPath, int64_t tableId) {
        FieldValue renderer;
        renderer["renderer"] = ObjectReference{objectPath};
        renderer["materialId"] = tableId;
        tableMaterials["renderers"].Append(std::move(renderer));
        if (attachedTableIds.insert(tableId).second) {
            FieldValue material;
            material["materialId"] = tableId;
            tableMaterials["materials"].Append(std::move(material));
        }
    }

    void AddSkin(int skinIndex, MeshData& mesh, FieldValue& renderer) const {
        mesh.bindposes = tree.ReadBindposes(skinIndex);
        const std::vector<int>& joints = model.skins[skinIndex].joints;
        if (joints.empty() || CountOf(joints) > SkinnedMeshRenderer::kMaxBones) {
            context.Fail(FieldPath("skins", skinIndex),
                         Format("must have from 1 to {0} joints", SkinnedMeshRenderer::kMaxBones));
        }
        CheckJointIndices(mesh, skinIndex);
        for (const int joint : joints) {
            renderer["bones"].Append(ObjectReference{file.At(tree.GetNodes(), joint, "nodes").path});
        }
        // An ancestor's path is shorter than those of all beneath it.
        const auto top =
            std::ranges::min_element(joints, {}, [&](int joint) { return tree.GetNodes()[joint].path.size(); });
        renderer["rootBone"] = ObjectReference{tree.GetNodes()[*top].path};
        // The renderer takes its bounds from these, as its bones pose them.
        mesh.boneBounds = MeasureBoneBounds(mesh);
    }

    void CheckJointIndices(const MeshData& mesh, int skinIndex) const {
        const VertexLayout layout(mesh.attributes);
        const VertexAttributeDescriptor* joints = layout.Find(VertexAttribute::BlendIndices);
        for (size_t vertex = 0; joints && vertex < static_cast<size_t>(mesh.vertexCount); ++vertex) {
            const Vector4 used =
                joints->Read(&mesh.streams[0][vertex * layout.GetStride(0) + layout.GetOffset(joints->attribute)]);
            if (!IsIndexOf(ToInt(std::max({used.x, used.y, used.z, used.w})), mesh.bindposes)) {
                context.Fail(FieldPath("skins", skinIndex), "has fewer joints than its mesh uses");
            }
        }
    }

    ImportContext& context;
    /// Read before the file is loaded.
    FieldValue gpuSkin;
    const GltfFile file;
    const tinygltf::Model& model = file.GetModel();
    const GltfTree tree;
    ModelOptions options;
    std::vector<ModelMaterial> materials;
    FieldValue tableMaterials;
    std::set<int64_t> attachedTableIds;
    FieldValue rootComponents;
    /// What the import gives every picture that the file holds itself.
    FieldValue pictureOptions;
    std::map<int, std::map<int, AssetReference>> addedMeshes;
};

}  // namespace

void ImportGltf(ImportContext& context) {
    ModelImporter(context).Import();
}

}  // namespace Lightfoot::Cook
