/*
 * Converts shader and material sources into the fields of cooked assets, and maps a cooked
 * material's field paths back to its source. ImportShader stores the text with the source files
 * that it includes, directly or through others. ImportMaterial flattens the groups of values into
 * one list and moves the shader and keywords to their cooked places. FindMaterialSourceField
 * reverses that renaming, so it must change together with the layout that ImportMaterial and
 * TakeValues write.
 */
#include "cook/shader_importers.h"

#include <charconv>

#include "base/format.h"
#include "base/strings.h"
#include "cook/import_context.h"
#include "engine/graphics/shading/glsl_text.h"
#include "engine/graphics/shading/shader_library.h"

namespace Lightfoot::Cook {
namespace {

/// A name is looked for beside the shader, then from the source root, and last among the engine's own files.
void CollectIncludes(ImportContext& context, const std::string& text, std::vector<ShaderFile>& includes) {
    for (std::string_view line : Split(text, '\n')) {
        const std::string name(GlslText::GetIncludedFile(line));
        // A name that is already listed is skipped, so it is stored once, and files that include
        // each other do not recurse without end.
        if (name.empty() || std::ranges::find(includes, name, &ShaderFile::name) != includes.end()) {
            continue;
        }
        const std::string sibling = context.GetSiblingPath(name);
        const std::string path = context.HasSource(sibling) ? sibling : name;
        if (context.HasSource(path)) {
            const std::string included(AsText(context.ReadSource(path)));
            // The file is listed before its own includes are searched, which the check above
            // relies on. The search runs over a separate string, because a later push_back may
            // move the ones in the list.
            includes.push_back({name, included});
            CollectIncludes(context, included, includes);
        } else if (!ShaderLibrary::FindEmbeddedFile(name)) {
            context.Fail({}, Format("cannot find the included file {0}", name));
        }
    }
}

/// A member of a material's group of values, read as a field of its own name.
template <class T>
T ReadValue(ImportContext& context, const std::string& group, const NamedField& member) {
    // The member is wrapped in a record of its own so that the reader can name a fault by group
    // and member.
    const FieldValue record = FieldValue::Record{member};
    FieldReader reader(record, group, UnknownFields::Refuse);
    T value{};
    reader.Value(member.name, value);
    if (const std::optional<FieldError> error = reader.Finish()) {
        context.Fail(error->field, error->cause);
    }
    return value;
}

FieldValue::Record TakeGroup(ImportContext& context, FieldValue& source, const std::string& group) {
    // A missing group counts as an empty one. Taking it out of the source also keeps it from being
    // passed on with the remaining fields.
    FieldValue value = source.Take(group);
    if (!value.IsNull() && !value.As<FieldValue::Record>()) {
        context.Fail(group, "must be an object of values by their names");
    }
    return value.IsNull() ? FieldValue::Record() : std::move(*value.As<FieldValue::Record>());
}

FieldValue TakeValues(ImportContext& context, FieldValue& source) {
    FieldValue values = FieldValue::Array();
    // Returns the stored value, so that the textures can attach their resource to it. The groups
    // are appended in a fixed order: floats, vectors, colors, textures.
    const auto add = [&](const NamedField& member, PropertyValueKind kind, std::vector<float> numbers) -> FieldValue& {
        return values.Append(FieldWriter::Write(StoredPropertyValue{member.name, kind, std::move(numbers)}));
    };
    for (const NamedField& member : TakeGroup(context, source, "floats")) {
        add(member, PropertyValueKind::Numbers, {ReadValue<float>(context, "floats", member)});
    }
    for (const NamedField& member : TakeGroup(context, source, "vectors")) {
        const auto [x, y, z, w] = ReadValue<Vector4>(context, "vectors", member);
        add(member, PropertyValueKind::Numbers, {x, y, z, w});
    }
    for (const NamedField& member : TakeGroup(context, source, "colors")) {
        const auto [r, g, b, a] = ReadValue<Color>(context, "colors", member);
        add(member, PropertyValueKind::Color, {r, g, b, a});
    }
    for (const NamedField& member : TakeGroup(context, source, "textures")) {
        // Checked here, where the field still has the name that the author wrote.
        const auto* reference = member.value.As<AssetReference>();
        // Only a reference to an asset is checked here; any other value is passed on as it stands.
        if (reference && !context.HasSource(SourcePathOf(reference->asset))) {
            context.Fail(FieldPath("textures", member.name), Format("there is no file {0}", reference->asset));
        }
        add(member, PropertyValueKind::Resource, {})["resource"] = member.value;
    }
    return values;
}

/// What a cooked value tells of the group that it came from.
struct CookedValue {
    std::string name;
    PropertyValueKind kind = PropertyValueKind::Numbers;
    std::vector<float> numbers;
};

void Fields(FieldArchive& archive, CookedValue& value) {
    archive.Value("name", value.name);
    archive.Value("kind", value.kind);
    archive.Value("numbers", value.numbers);
}

std::string_view GetGroup(const CookedValue& value) {
    switch (value.kind) {
        case PropertyValueKind::Resource:
            return "textures";
        case PropertyValueKind::Color:
            return "colors";
        default:
            // Floats and vectors are stored with the same kind, so the count decides: one number
            // came from "floats", four from "vectors".
            return value.numbers.size() == 1 ? "floats" : "vectors";
    }
}

// The open bracket is part of the prefix, so the index starts right after it.
constexpr std::string_view kCookedValues = "properties.values[";
constexpr std::string_view kCookedKeywords = "properties.keywords";
constexpr std::string_view kEmbeddedShader = "embeddedShader";

}  // namespace

void ImportShader(ImportContext& context) {
    const ShaderFile source{context.GetPath(), std::string(context.GetText())};
    std::vector<ShaderFile> includes;
    CollectIncludes(context, source.text, includes);
    FieldValue fields;
    fields["source"] = FieldWriter::Write(source);
    fields["includes"] = FieldWriter::Write(std::move(includes));
    context.Add("Shader", std::move(fields));
}

void ImportMaterial(ImportContext& context) {
    FieldValue fields = context.GetJson();
    FieldValue shader = fields.Take("shader");
    if (!shader.As<std::string>() && !shader.As<AssetReference>()) {
        context.Fail("shader", "must refer to a shader, or name a built-in one");
    }
    // The field is chosen while the shader still holds its value; it is moved away below.
    const std::string_view shaderField = shader.As<std::string>() ? "embeddedShader" : "shader";
    FieldValue properties;
    properties["values"] = TakeValues(context, fields);
    properties["keywords"] = fields.Take("keywords");
    fields[shaderField] = std::move(shader);
    fields["properties"] = std::move(properties);
    // Members that were not taken above are still in the fields and reach the asset under their
    // own names.
    context.Add("Material", std::move(fields));
}

std::string FindMaterialSourceField(const FieldValue& cooked, const std::string& field) {
    if (field.starts_with(kEmbeddedShader)) {
        // Whatever follows the prefix is kept, and likewise for keywords: "properties.keywords[2]"
        // becomes "keywords[2]".
        return "shader" + field.substr(kEmbeddedShader.size());
    }
    if (field.starts_with(kCookedKeywords)) {
        return "keywords" + field.substr(kCookedKeywords.size());
    }
    const FieldValue* properties = cooked.Find("properties");
    const FieldValue* values = properties ? properties->Find("values") : nullptr;
    const auto* list = values ? values->As<FieldValue::Array>() : nullptr;
    if (!list || !field.starts_with(kCookedValues)) {
        return field;
    }
    size_t index = 0;
    const char* const end = field.data() + field.size();
    // Parsing stops at the closing bracket. With no digits, a number too large for the type or an
    // index past the list, the cooked path is returned unchanged.
    if (std::from_chars(field.data() + kCookedValues.size(), end, index).ec != std::errc() || index >= list->size()) {
        return field;
    }
    CookedValue value;
    // Unknown members are ignored because a texture's value also has a resource, which is not
    // needed to tell its group.
    FieldReader reader((*list)[index], {}, UnknownFields::Ignore);
    Fields(reader, value);
    // The rest of the path is dropped. With one float and then the color _Tint,
    // "properties.values[1].numbers" finds the second value and gives "colors._Tint".
    return reader.Finish() ? field : FieldPath(GetGroup(value), value.name);
}

}  // namespace Lightfoot::Cook
