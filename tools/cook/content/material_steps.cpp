
/*
 * Builds the material table from the ".material" sources and writes it to its section of the
 * build. For each file TableBuilder hands out an id and makes a record of small indices into
 * shared pools, where equal values are stored once. It also collects the shaders in use with their
 * keyword sets. Once the files are through, CookMaterials resolves references to materials by id
 * and passes the shaders on to the sources of the shader bundle; both steps need the finished
 * lists.
 */
#include "base/format.h"
#include "base/strings.h"
#include "client/assets/materials/material_table.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "cook/content/id_references.h"
#include "cook/content/material_source.h"
#include "cook/content/pack_writer.h"
#include "cook/content/shader_bundle.h"
#include "cook/scenes/scene_assets.h"
#include "engine/assets/bundle_file.h"
#include "engine/graphics/shading/shader_definition.h"

namespace Lightfoot::Cook {
namespace {

using PropertyType = MaterialTable::PropertyType;

constexpr std::string_view kSuffix = ".material";
constexpr std::string_view kMiscBundle = "misc/material";
constexpr std::string_view kScaleOffsetSuffix = "_ST";

/// Fills one of the table's pools, in which equal entries are stored once.
template <class Entry>
class Pool {
public:
    explicit Pool(std::vector<Entry>& entries) : entries(entries) {}

    // Entries are compared by their written bytes, so Entry needs no comparison of its own. Adding
    // A, B, A to an empty pool returns 0, 1, 0.
    int16_t Add(const Entry& entry) {
        ByteWriter stored;
        WriteRecord(stored, entry);
        const auto [found, isNew] = indices.try_emplace(stored.TakeBytes(), entries.size());
        if (isNew) {
            entries.push_back(entry);
        }
        // 32767 is the highest index that fits, so the 32769th different value throws.
        if (!std::in_range<int16_t>(found->second)) {
            throw CookError("the material table", {}, "has too many different values");
        }
        return static_cast<int16_t>(found->second);
    }

private:
    std::vector<Entry>& entries;
    std::map<Bytes, size_t> indices;
};

/// Gathers the material table, and what the shader bundle must hold for it.
class TableBuilder {
public:
    explicit TableBuilder(ContentBuild& build) : build(build) {}

    /// Ids count from 1, in the order of these calls.
    void AddMaterial(const std::string& path) {
        // The id and an empty record are in place before the file is read. If reading throws, the
        // id stays taken, and later materials count on from there.
        const auto materialId = static_cast<int32_t>(table.matDatas.size());
        build.materialIds[ToLower(path)] = materialId;
        // Nothing below adds to matDatas, so this reference stays valid until the record is filled
        // in.
        MaterialTable::MaterialDataItem& record = table.matDatas.emplace_back();
        MaterialSource material = MaterialSource::Read(build.sources, path);
        // This runs before AddLodTextures, so it notes the references that the file itself makes.
        NoteFurtherAssets(path, material);
        if (sceneMaterials.contains(ToLower(path))) {
            AddLodTextures(build.sources, material);
        }
        record = MakeRecord(material);
        if (build.GetBundleName(path) == kMiscBundle) {
            const std::string assetName = ToLower(Path(path).stem().string()) + ".mat";
            table.miscAbMaterials.push_back({build.strings.Add(assetName), materialId});
        }
    }

    Bytes Write() {
        std::vector<Bytes> sections;
        table.ForEachSection([&](auto& list) {
            ByteWriter section;
            RecordWriter(section).Array({}, list, kAsInt32);
            sections.push_back(section.TakeBytes());
        });
        return JoinSections(std::vector<ByteSpan>(sections.begin(), sections.end()));
    }

    std::vector<UsedShader> usedShaders;

private:
    /// A picture inside a model is known to exist only once its bundle is cooked, which is checked then.
    void NoteFurtherAssets(const std::string& path, const MaterialSource& material) {
        for (const auto& [group, pictures] :
             {std::pair{"textures", &material.textures}, std::pair{"lodTextures", &material.lodTextures}}) {
            for (const auto& [name, picture] : *pictures) {
                // SourcePathOf cuts off "#NAME": "models/hut.fbx#Wall" has 19 characters and its
                // source path 14, so it is noted; a plain file path keeps its length and is not.
                if (SourcePathOf(picture).size() < picture.size()) {
                    build.partReferences.push_back({path, FieldPath(group, name), picture});
                }
            }
        }
    }

    MaterialTable::MaterialDataItem MakeRecord(const MaterialSource& material) {
        // The set sorts the keywords and drops repeats, so "B", "A", "B" and "A", "B" both give
        // the list "A B" and share one entry.
        const std::set<std::string> keywords(material.keywords.begin(), material.keywords.end());
        MaterialTable::MaterialDataItem record;
        record.shaderIndex = AddShader(material.shaderPath);
        record.propertiePoolIndex = propertySets.Add(ListValues(material));
        record.keywordIndex = keywordLists.Add({Join(keywords, " ")});
        record.renderQueue = material.renderQueue;
        for (const auto& [name, picture] : material.textures) {
            // LOD textures are matched by property name. Without a match the id is 0, and one
            // whose name is not among the textures is left out of the record.
            const auto lod = std::ranges::find(material.lodTextures, name, &std::pair<std::string, std::string>::first);
            const int32_t lodGuid = lod == material.lodTextures.end() ? 0 : build.GetGuidId(lod->second);
            record.textureIndices.push_back(textures.Add({AddName(name), build.GetGuidId(picture), lodGuid}));
        }
        usedShaders[record.shaderIndex].keywordSets.insert(keywords);
        return record;
    }

    // Looks the shader up by path, and parses it on first use. usedShaders and table.shaders grow
    // together, so one index fits both. Neither grows until the parsing and the pooling of
    // defaults are done, so a shader that fails there leaves them in step.
    int16_t AddShader(const std::string& path) {
        const auto index = std::ranges::find(usedShaders, path, &UsedShader::path) - usedShaders.begin();
        if (index == std::ssize(usedShaders)) {
            const ShaderDefinition shader = ShaderDefinition::Parse(AsText(build.sources.Read(path)));
            if (!shader.error.empty()) {
                throw CookError(path, {}, shader.error);
            }
            table.shaders.push_back({shader.name, propertySets.Add(ListDefaults(shader))});
            usedShaders.push_back({path, shader.name});
        }
        return static_cast<int16_t>(index);
    }

    // The order of items counts when sets are compared: floats, then colors, then vectors, each as
    // the material lists them.
    MaterialTable::PropertySet ListValues(const MaterialSource& material) {
        MaterialTable::PropertySet set;
        for (const auto& [name, value] : material.floats) {
            set.items.push_back({AddName(name), PropertyType::Float, value});
        }
        for (const auto& [name, value] : material.colors) {
            set.items.push_back(MakeItem(name, PropertyType::Color, value));
        }
        for (const auto& [name, value] : material.vectors) {
            // "_MainTex_ST" is stored as the ScaleOffset of "_MainTex": the last 3 of its 11
            // characters are cut off.
            if (name.ends_with(kScaleOffsetSuffix)) {
                const std::string textureName = name.substr(0, name.size() - kScaleOffsetSuffix.size());
                set.items.push_back(MakeItem(textureName, PropertyType::ScaleOffset, value));
            } else {
                set.items.push_back(MakeItem(name, PropertyType::Vector, value));
            }
        }
        return set;
    }

    // Textures give no item. Types other than color and vector are stored as a float, taken from
    // the default's x.
    MaterialTable::PropertySet ListDefaults(const ShaderDefinition& shader) {
        MaterialTable::PropertySet set;
        for (const ShaderProperty& property : shader.properties) {
            const std::string& name = property.id.GetName();
            if (property.type == ShaderPropertyType::Color) {
                set.items.push_back(MakeItem(name, PropertyType::Color, property.defaultValue));
            } else if (property.type == ShaderPropertyType::Vector) {
                set.items.push_back(MakeItem(name, PropertyType::Vector, property.defaultValue));
            } else if (property.type != ShaderPropertyType::Texture) {
                set.items.push_back({AddName(name), PropertyType::Float, property.defaultValue.x});
            }
        }
        return set;
    }

    MaterialTable::PropertyItem MakeItem(const std::string& name, PropertyType type, const Vector4& value) {
        return {.nameIndex = AddName(name), .type = type, .float4Index = float4s.Add(value)};
    }

    int16_t AddName(const std::string& name) { return names.Add({name, build.strings.Add(name)}); }

    ContentBuild& build;
    std::set<std::string> sceneMaterials = ListSceneMaterials(build.sources);
    // The empty first record takes id 0, which is why the first material gets id 1. The pools
    // below refer to this table's lists, so it is declared before them.
    MaterialTable table{.matDatas = {{}}};
    Pool<MaterialTable::PropertyName> names{table.propertyNames};
    Pool<Vector4> float4s{table.float4Pools};
    Pool<MaterialTable::PropertySet> propertySets{table.propertiesPools};
    Pool<MaterialTable::TextureItem> textures{table.texturePools};
    Pool<MaterialTable::KeywordList> keywordLists{table.keywordsPools};
};

}  // namespace

void CookMaterials(ContentBuild& build) {
    TableBuilder table(build);
    for (const std::string& path : build.Claim(kSuffix)) {
        build.Try([&] { table.AddMaterial(path); });
    }
    build.GetSection(InitCfgSectionId::MaterialDatas).WriteBytes(table.Write());
    // AddMaterial stores its keys in lower case too, so a reference finds its material whatever
    // its case. An unknown path gives no id.
    const auto toMaterialId = [&](const std::string& path) {
        const auto found = build.materialIds.find(ToLower(path));
        return found == build.materialIds.end() ? std::nullopt : std::optional(found->second);
    };
    ResolveIdReferences(build, {{"material", toMaterialId}});
    AddShaderBundleSources(build.sources, table.usedShaders);
}

}  // namespace Lightfoot::Cook
