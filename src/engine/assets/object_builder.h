#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle_file.h"
#include "engine/assets/field_reader.h"

namespace Vellum {

class GameObject;

/// Makes the objects of one entry of a bundle: an asset, a template, or the roots of a scene as templates. It works in
/// two steps, so that references may lead in a circle. What it made and did not hand over dies with it.
///
/// A stored scene object is a record of "name", "components", "children" and the object's own fields. A component is a
/// record of "class" and its fields. A scene is a record of "roots".
class ObjectBuilder {
public:
    using AssetResolver = std::function<ResolvedReference(const AssetReference&, const ObjectClass& wanted)>;

    /// Creates the objects, with default fields. The file is not used afterwards.
    ObjectBuilder(const BundleFile& file, size_t index, UnknownFields unknownFields);
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;
    ~ObjectBuilder();

    /// The first entry of that name which can give an object of the class.
    static std::optional<size_t> FindEntry(const BundleFile& file, std::string_view name, const ObjectClass& wanted);
    static bool CanGive(const BundleFile::Entry& entry, const ObjectClass& wanted);

    /// Empty for a scene, and when creating failed.
    Handle<Object> GetAsset() const;

    /// Loads the fields. Returns the first error of either step.
    std::optional<FieldError> Fill(const AssetResolver& resolveAsset);

    std::vector<Handle<Object>> TakeRoots() { return std::exchange(roots, {}); }

private:
    /// An object and the record that it will be filled from.
    struct Unfilled {
        Handle<Object> object;
        const FieldValue* record = nullptr;
        std::string path;
    };

    void CreateAsset(const BundleFile::Entry& entry);
    void CreateTree(const FieldValue& node, const std::string& path, std::string_view defaultName, GameObject* parent);
    void CreateComponent(const FieldValue& record, const std::string& path, GameObject& owner);
    const ObjectClass* FindClass(std::string_view className, const ObjectClass& base, const std::string& path);

    /// Calls `visit(element, its path)` for the array that is a member of the record, until there is an error.
    void ForEach(const FieldValue& record, const std::string& path, std::string_view member,
                 const std::function<void(const FieldValue&, const std::string&)>& visit);
    std::string_view ReadText(const FieldValue& record, const std::string& path, std::string_view member);

    ResolvedReference Resolve(const ObjectReference& reference, const ObjectClass& wanted) const;
    GameObject* FindObject(std::string_view path) const;
    void Fail(std::string path, std::string cause);

    FieldValue fields;
    UnknownFields unknownFields;
    bool isScene = false;
    std::vector<Handle<Object>> roots;
    std::vector<Unfilled> unfilled;
    std::optional<FieldError> error;
};

}  // namespace Vellum
