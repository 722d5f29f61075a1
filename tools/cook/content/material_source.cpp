/*
 * Turns the JSON of a ".material" file into a MaterialSource. MaterialReader takes the shader and
 * the named groups out of the parsed JSON first, and then reads what is left with a reader that
 * refuses unknown members, so the order matters. References are checked against the source tree on
 * the way, and a mistake in a member ends in a CookError that names the file and the field.
 */
#include "cook/content/material_source.h"

#include "base/format.h"
#include "cook/json_source.h"
#include "engine/assets/bundle_file.h"

namespace Lightfoot::Cook {
namespace {

/// Takes the members out of a material's JSON one after the other.
class MaterialReader {
public:
    MaterialReader(const SourceTree& sources, const std::string& path)
        : sources(sources), path(path), json(ParseJson(path, AsText(sources.Read(path)))) {}

    MaterialSource Read() {
        MaterialSource material;
        material.shaderPath = GetPath(json.Take("shader"), "shader");
        material.floats = TakeValues<float>("floats");
        material.vectors = TakeValues<Vector4>("vectors");
        for (const auto& [name, color] : TakeValues<Color>("colors")) {
            material.colors.emplace_back(name, Vector4{color.r, color.g, color.b, color.a});
        }
        material.textures = TakePaths("textures");
        material.lodTextures = TakePaths("lodTextures");

        // A member that is not taken above has to be read here, or Finish refuses it as unknown.
        FieldReader reader(json, {}, UnknownFields::Refuse);
        reader.Value("renderQueue", material.renderQueue);
        reader.Value("keywords", material.keywords);
        Finish(reader);
        return material;
    }

private:
    // The reader hands over its error only here, so a FieldReader that is not finished would let a
    // bad value pass.
    void Finish(FieldReader& reader) const {
        if (const std::optional<FieldError> error = reader.Finish()) {
            throw CookError(path, error->field, error->cause);
        }
    }

    std::string GetPath(const FieldValue& value, const std::string& field) const {
        const AssetReference* reference = value.As<AssetReference>();
        if (!reference) {
            throw CookError(path, field, "must refer to an asset");
        }
        // A further asset of a file, such as a picture in a model, goes by "FILE#NAME".
        if (!sources.Contains(SourcePathOf(reference->asset))) {
            throw CookError(path, field, Format("there is no file {0}", reference->asset));
        }
        // The "#NAME" part stays in the result, though only the file before it has been looked up.
        return reference->asset;
    }

    FieldValue TakeGroup(const std::string& name) {
        FieldValue group = json.Take(name);
        if (!group.IsNull() && !group.As<FieldValue::Record>()) {
            throw CookError(path, name, "must be an object of values by their names");
        }
        // A null group becomes an empty record, so callers can use the result of As without a
        // check.
        return group.IsNull() ? FieldValue(FieldValue::Record()) : group;
    }

    template <class Value>
    MaterialSource::ByName<Value> TakeValues(const std::string& name) {
        const FieldValue group = TakeGroup(name);
        FieldReader reader(group, name, UnknownFields::Refuse);
        MaterialSource::ByName<Value> values;
        for (const NamedField& member : *group.As<FieldValue::Record>()) {
            // The reference is into a vector that the next emplace_back may move, so the value is
            // filled in at once.
            reader.Value(member.name, values.emplace_back(member.name, Value()).second);
        }
        Finish(reader);
        return values;
    }

    MaterialSource::ByName<std::string> TakePaths(const std::string& name) {
        const FieldValue group = TakeGroup(name);
        MaterialSource::ByName<std::string> paths;
        for (const NamedField& member : *group.As<FieldValue::Record>()) {
            paths.emplace_back(member.name, GetPath(member.value, FieldPath(name, member.name)));
        }
        return paths;
    }

    // Both references are borrowed from the caller and have to outlive the reader.
    const SourceTree& sources;
    const std::string& path;
    FieldValue json;
};

}  // namespace

MaterialSource MaterialSource::Read(const SourceTree& sources, const std::string& path) {
    return MaterialReader(sources, path).Read();
}

}  // namespace Lightfoot::Cook
