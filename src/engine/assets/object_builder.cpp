/*
 * Turns a bundle entry into live objects in two passes. The constructor reads the stored tree and
 * creates the objects with their names, parents and components, noting each with its record in a
 * list. Fill then walks that list and reads the remaining fields, when every object that a
 * reference may name already exists. Both passes share one error, and the first one stops the
 * work. The builder owns the roots and destroys them when it ends.
 */
#include "engine/assets/object_builder.h"

#include "base/format.h"
#include "engine/assets/asset.h"
#include "engine/scene/game_object.h"

namespace Vellum {
namespace {

constexpr std::string_view kName = "name";
constexpr std::string_view kClass = "class";
constexpr std::string_view kComponents = "components";
constexpr std::string_view kChildren = "children";
constexpr std::string_view kRoots = "roots";

constexpr std::string_view kUnnamedObject = "GameObject";

/// Marks as known the members from which the object was created.
void SkipStructure(FieldReader& reader, const Object& object) {
    if (object.Is<Component>()) {
        reader.Skip(kClass);
    } else if (object.Is<GameObject>()) {
        reader.Skip(kName);
        reader.Skip(kComponents);
        reader.Skip(kChildren);
    }
}

GameObject* FindBelow(const GameObject& root, std::string_view path) {
    const Handle<Transform> found = path.empty() ? root.GetTransform() : root.GetTransform()->Find(path);
    return found ? found->GetGameObject().Get() : nullptr;
}

}  // namespace

// An index beyond the entries throws, while malformed content is kept as an error for Fill to
// return.
ObjectBuilder::ObjectBuilder(const BundleFile& file, size_t index, UnknownFields unknownFields)
    : unknownFields(unknownFields) {
    const BundleFile::Entry& entry = file.GetEntries().at(index);
    std::optional<FieldValue> stored = file.ReadFields(entry);
    if (!stored) {
        Fail({}, "is malformed");
        return;
    }
    // Kept as a member because the list of unfilled objects points into this tree. It must stay
    // unchanged until Fill is done.
    fields = std::move(*stored);
    isScene = entry.className == kSceneClassName;
    if (isScene) {
        ForEach(fields, {}, kRoots, [this](const FieldValue& node, const std::string& path) {
            CreateTree(node, path, kUnnamedObject, nullptr);
        });
    } else if (entry.className == kTemplateClassName) {
        CreateTree(fields, {}, ObjectNameOf(entry.path), nullptr);
    } else {
        CreateAsset(entry);
    }
}

// Children hang below their parents and are not in this list, so each tree is destroyed once, from
// its root.
ObjectBuilder::~ObjectBuilder() {
    for (const Handle<Object>& root : roots) {
        Object::DestroyImmediate(root);
    }
}

// Several entries may answer to one name, so the first whose class can give what is wanted is
// taken.
std::optional<size_t> ObjectBuilder::FindEntry(const BundleFile& file, std::string_view name,
                                               const ObjectClass& wanted) {
    for (const size_t index : file.Find(name)) {
        if (CanGive(file.GetEntries()[index], wanted)) {
            return index;
        }
    }
    return std::nullopt;
}

bool ObjectBuilder::CanGive(const BundleFile::Entry& entry, const ObjectClass& wanted) {
    if (entry.className == kSceneClassName) {
        return false;
    }
    if (entry.className == kTemplateClassName) {
        // A template passes for any component class without a look at whether it has one, since
        // the entry tells only its own class.
        return ClassOf<GameObject>().IsA(wanted) || wanted.IsA(ClassOf<Component>());
    }
    // An unknown class is tried, so that the load says what is wrong.
    const ObjectClass* storedClass = ClassRegistry::Find(entry.className);
    return !storedClass || storedClass->IsA(wanted);
}

Handle<Object> ObjectBuilder::GetAsset() const {
    // A scene may have many roots, so it gives no single asset. After an error the half-built
    // object is withheld too.
    return isScene || error || roots.empty() ? nullptr : roots.front();
}

std::optional<FieldError> ObjectBuilder::Fill(const AssetResolver& resolveAsset) {
    const auto resolve = [&](const FieldValue& reference, const ObjectClass& wanted) {
        const auto* toAsset = reference.As<AssetReference>();
        // Relies on the reader passing one of the two reference kinds: whatever is not an asset
        // reference is dereferenced as an object reference.
        return toAsset ? resolveAsset(*toAsset, wanted) : Resolve(*reference.As<ObjectReference>(), wanted);
    };
    // An error from the constructor also keeps this loop from filling anything, so Fill just
    // returns it.
    for (const Unfilled& next : unfilled) {
        // A plain transform is gone when a rect transform was listed after it.
        if (!error && next.object) {
            FieldReader reader(*next.record, next.path, unknownFields, resolve);
            // Without this, a reader that refuses unknown fields would reject the members that the
            // first pass has used.
            SkipStructure(reader, *next.object);
            next.object->VisitFields(reader);
            error = reader.Finish();
        }
    }
    return error;
}

void ObjectBuilder::CreateAsset(const BundleFile::Entry& entry) {
    if (const ObjectClass* assetClass = FindClass(entry.className, ClassOf<Asset>(), {})) {
        const Handle<Object> asset = Object::Create(*assetClass);
        asset->SetName(ObjectNameOf(entry.path));
        roots.push_back(asset);
        // The record is the whole tree, so its path is empty and errors name the fields directly.
        unfilled.push_back({asset, &fields});
    }
}

// Creates one object, then its components, then its children by recursion. `node` must lie within
// `fields`, since its address is kept.
void ObjectBuilder::CreateTree(const FieldValue& node, const std::string& path, std::string_view defaultName,
                               GameObject* parent) {
    const std::string_view name = ReadText(node, path, kName);
    const Handle<GameObject> object = GameObject::CreateTemplate(name.empty() ? defaultName : name);
    if (parent) {
        object->GetTransform()->SetParent(parent->GetTransform(), false);
    } else {
        roots.push_back(object);
    }
    // Listed before its components and children, so that Fill reaches an object before anything
    // that belongs to it.
    unfilled.push_back({object, &node, path});

    ForEach(node, path, kComponents, [&](const FieldValue& record, const std::string& recordPath) {
        CreateComponent(record, recordPath, *object);
    });
    ForEach(node, path, kChildren, [&](const FieldValue& child, const std::string& childPath) {
        CreateTree(child, childPath, kUnnamedObject, object.Get());
    });
}

void ObjectBuilder::CreateComponent(const FieldValue& record, const std::string& path, GameObject& owner) {
    // If the class is not a text, ReadText reports that first, and the complaint about an empty
    // class name that follows is dropped.
    if (const ObjectClass* componentClass = FindClass(ReadText(record, path, kClass), ClassOf<Component>(), path)) {
        unfilled.push_back({owner.AddComponent(*componentClass), &record, path});
    }
}

const ObjectClass* ObjectBuilder::FindClass(std::string_view className, const ObjectClass& base,
                                            const std::string& path) {
    const ObjectClass* found = ClassRegistry::Find(className);
    // Transforms are made by their objects and need no factory.
    if (found && found->IsA(base) && (found->IsCreatable() || found->IsA(ClassOf<Transform>()))) {
        return found;
    }
    Fail(FieldPath(path, kClass), Format("\"{0}\" is no known kind of {1}", className, base.GetName()));
    return nullptr;
}

// A missing member counts as an empty array, but a stored null is an error. Paths grow on the way
// down: "children" within "children[2]" gives "children[2].children[0]" for its first element. The
// loop ends at the first error, even one that `visit` caused further down.
void ObjectBuilder::ForEach(const FieldValue& record, const std::string& path, std::string_view member,
                            const std::function<void(const FieldValue&, const std::string&)>& visit) {
    const FieldValue* stored = record.Find(member);
    if (!stored) {
        return;
    }
    const std::string arrayPath = FieldPath(path, member);
    const auto* array = stored->As<FieldValue::Array>();
    if (!array) {
        Fail(arrayPath, "must be an array");
        return;
    }
    for (size_t index = 0; index < array->size() && !error; ++index) {
        visit((*array)[index], FieldPath(arrayPath, index));
    }
}

// The text is a view into the record, and is empty both when the member is missing and when it is
// of another kind. Only the latter is an error.
std::string_view ObjectBuilder::ReadText(const FieldValue& record, const std::string& path, std::string_view member) {
    const FieldValue* stored = record.Find(member);
    const std::string* text = stored ? stored->As<std::string>() : nullptr;
    if (stored && !text) {
        Fail(FieldPath(path, member), "must be a text");
    }
    return text ? std::string_view(*text) : std::string_view();
}

ResolvedReference ObjectBuilder::Resolve(const ObjectReference& reference, const ObjectClass& wanted) const {
    const std::string_view path = SourcePathOf(reference.path);
    GameObject* object = FindObject(path);
    if (!object) {
        return {.problem = Format("there is no object \"{0}\"", path)};
    }
    // The path is shorter than the reference just when a class was named: "Body/Hand#Class" has 15
    // characters and its path "Body/Hand" has 9.
    const bool namesClass = path.size() < reference.path.size();
    // A named class that is not registered gives null, which leaves the target empty and ends in
    // the problem below.
    const ObjectClass* named = namesClass ? ClassRegistry::Find(ObjectNameOf(reference.path)) : &wanted;
    Object* target = nullptr;
    if (named) {
        // A wish for GameObject or one of its bases means the object itself. Any other class is
        // looked up among its components.
        target = ClassOf<GameObject>().IsA(*named) ? static_cast<Object*>(object) : object->GetComponent(*named).Get();
    }
    // A class named in the reference may exist on the object and still not suit the field, so the
    // target is checked against `wanted` as well.
    if (!target || !target->GetClass().IsA(wanted)) {
        return {.problem = Format("\"{0}\" has no {1}", reference.path, wanted.GetName())};
    }
    return {target};
}

GameObject* ObjectBuilder::FindObject(std::string_view path) const {
    if (!isScene) {
        // There is a root here, since Fill resolves nothing after an error and creating it fails
        // only with one. An asset that is no GameObject has nothing below it to find.
        const GameObject* root = roots.front()->As<GameObject>();
        return root ? FindBelow(*root, path) : nullptr;
    }
    const std::string_view rootName = path.substr(0, path.find('/'));
    for (const Handle<Object>& root : roots) {
        if (root->GetName() == rootName) {
            // Cuts off the root's name and the slash: "Room/Door/Knob" leaves "Door/Knob". For
            // "Room" alone the minimum gives 4 instead of 5, as substr throws beyond the end, and
            // the empty rest means the root itself.
            return FindBelow(*root->As<GameObject>(), path.substr(std::min(path.size(), rootName.size() + 1)));
        }
    }
    return nullptr;
}

// Keeps the first error, since later ones may merely follow from it.
void ObjectBuilder::Fail(std::string path, std::string cause) {
    if (!error) {
        error = FieldError{std::move(path), std::move(cause)};
    }
}

}  // namespace Vellum
