// Cloning: Object::Instantiate and GameObject::CloneAsTemplates.

#include <algorithm>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/log.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace Vellum {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

/// Room for an object with a few components without growing, which is most clones.
constexpr size_t kTypicalObjectCount = 8;

/// The copies, sorted by their originals once all are made. Most clones are an object or two, for which a sorted
/// list costs far less to build than a hash table, and a large tree is sorted once.
class CopiesByOriginal {
public:
    explicit CopiesByOriginal(size_t capacity) { entries.reserve(capacity); }

    void Add(const Object& original, Object& copy) {
        entries.emplace_back(&original, &copy);
        isSorted = false;
    }

    void Sort() {
        if (!isSorted) {
            // Stable, so that an object added twice leads to its first copy.
            std::ranges::stable_sort(entries, {}, &Entry::first);
            isSorted = true;
        }
    }

    /// Null for an object outside the copied trees. Needs Sort() first.
    Object* Find(const Object* original) const {
        const auto found = std::ranges::lower_bound(entries, original, {}, &Entry::first);
        return found != entries.end() && found->first == original ? found->second : nullptr;
    }

private:
    using Entry = std::pair<const Object*, Object*>;

    std::vector<Entry> entries;
    bool isSorted = true;
};

/// Bytes appended and read back in order. Recording a field is the costliest step of a clone, so appending is a copy
/// into room that the tape keeps from clone to clone.
class Tape {
public:
    /// Takes the room that the last tape left, so that most clones allocate none.
    Tape() : storage(std::exchange(spare, {})) {}

    ~Tape() {
        if (storage.size() > spare.size()) {
            spare = std::move(storage);
        }
    }

    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    void Clear() {
        size = 0;
        position = 0;
    }

    /// Most fields are a single number, whose size the compiler then knows.
    template <size_t kSize = std::dynamic_extent>
    void Append(std::span<const std::byte, kSize> bytes) {
        if (bytes.size() > storage.size() - size) {
            Grow(bytes.size());
        }
        std::ranges::copy(bytes, storage.data() + size);
        size += bytes.size();
    }

    template <size_t kSize = std::dynamic_extent>
    void Read(std::span<std::byte, kSize> bytes) {
        Require(bytes.size() <= size - position, "A class loads other fields than it stores");
        std::copy_n(storage.data() + position, bytes.size(), bytes.data());
        position += bytes.size();
    }

private:
    static constexpr size_t kLeastRoom = 4096;

    void Grow(size_t wanted) {
        std::vector<std::byte> larger(std::max({kLeastRoom, storage.size() * 2, size + wanted}));
        std::copy_n(storage.data(), size, larger.data());
        storage = std::move(larger);
    }

    /// Main thread only, like all cloning. A clone that starts inside another takes an empty one.
    static inline std::vector<std::byte> spare;

    std::vector<std::byte> storage;
    size_t size = 0;
    size_t position = 0;
};

/// Records an original's fields on a tape and plays them back into its copy. Both visits name the same fields in the
/// same order, so the tape needs neither names nor types.
class FieldCopier final : public FieldArchive {
public:
    explicit FieldCopier(const CopiesByOriginal& copies) : copies(copies) {}

    void Copy(Object& original, Object& copy) {
        tape.Clear();
        playing = false;
        original.VisitFields(*this);
        playing = true;
        copy.VisitFields(*this);
    }

    bool IsLoading() const override { return playing; }

    void Fail(std::string_view name, std::string_view cause) override {
        Log::Error("The field \"{0}\" of a clone {1}", name, cause);
    }

private:
    void Bool(std::string_view, bool& value) override { Transfer(value); }
    void Integer(std::string_view, int64_t& value) override { Transfer(value); }
    void Double(std::string_view, double& value) override { Transfer(value); }
    void Floats(std::string_view, std::span<float> values) override {
        // Most are one number or a short vector, whose size the compiler then knows.
        switch (values.size()) {
            case 1:
                return TransferFloats<1>(values);
            case 2:
                return TransferFloats<2>(values);
            case 3:
                return TransferFloats<3>(values);
            case 4:
                return TransferFloats<4>(values);
            default:
                return TransferBytes(std::as_writable_bytes(values));
        }
    }
    void Text(std::string_view, std::string& value) override { TransferSized(value); }
    void Blob(std::string_view, std::vector<uint8_t>& value) override { TransferSized(value); }

    // Copied whole, which is what their default forms come to.
    void Enumeration(std::string_view, int64_t& value, const EnumInfo&) override { Transfer(value); }
    void Rotation(std::string_view, Quaternion& value) override { Transfer(value); }
    void Colour(std::string_view, Color& value) override { Transfer(value); }

    void Reference(std::string_view, Object*& target, const ObjectClass&) override {
        Transfer(target);
        if (Object* copy = playing ? copies.Find(target) : nullptr) {
            target = copy;
        }
    }

    /// The original stays as it is until its copy has been filled, so the tape holds only where its record lies.
    bool CopyWhole(void* record, Assigner assign) override {
        const void* source = record;
        Transfer(source);
        if (playing) {
            assign(record, source);
        }
        return true;
    }

    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}

    bool BeginArray(std::string_view, size_t& count) override {
        Transfer(count);
        return true;
    }

    void EndArray() override {}

    template <class Plain>
    void Transfer(Plain& value) {
        TransferBytes(std::as_writable_bytes(std::span<Plain, 1>(&value, 1)));
    }

    template <size_t kCount>
    void TransferFloats(std::span<float> values) {
        TransferBytes(std::as_writable_bytes(values.first<kCount>()));
    }

    template <class Container>
    void TransferSized(Container& container) {
        size_t size = container.size();
        Transfer(size);
        container.resize(size);
        TransferBytes(std::as_writable_bytes(std::span(container)));
    }

    template <size_t kSize = std::dynamic_extent>
    void TransferBytes(std::span<std::byte, kSize> bytes) {
        if (playing) {
            tape.Read(bytes);
        } else {
            tape.Append(std::span<const std::byte, kSize>(bytes));
        }
    }

    const CopiesByOriginal& copies;
    Tape tape;
    bool playing = false;
};

/// Makes blank copies first and fills them afterwards, so that a reference may lead to any of them.
class Cloner {
public:
    Cloner() : copies(kTypicalObjectCount) { originals.reserve(kTypicalObjectCount); }

    GameObject& AddTree(GameObject& original, const Handle<Transform>& parent = {}) {
        // Made with the original's kind of transform, which then needs no replacing.
        const Transform& originalTransform = *original.GetTransform();
        GameObject& copy = *GameObject::CreateTemplate(original.GetName(), originalTransform.GetClass());
        Add(original, copy);
        for (Component* component : original.GetComponentList()) {
            Component& copied = component == &originalTransform ? static_cast<Component&>(*copy.GetTransform())
                                                                : *copy.AddComponent(component->GetClass());
            Add(*component, copied);
        }
        copy.GetTransform()->SetParent(parent, false);
        for (Transform* child = original.GetTransform()->GetFirstChild(); child; child = child->GetNextSibling()) {
            AddTree(child->GetOwner(), copy.GetTransform());
        }
        return copy;
    }

    void Add(Object& original, Object& copy) {
        originals.push_back(&original);
        copies.Add(original, copy);
    }

    void CopyFields() {
        copies.Sort();
        FieldCopier copier(copies);
        for (Object* original : originals) {
            copier.Copy(*original, GetCopy(*original));
        }
    }

    Object& GetCopy(const Object& original) {
        copies.Sort();
        Object* copy = copies.Find(&original);
        Require(copy != nullptr, "The object was not among those cloned");
        return *copy;
    }

private:
    std::vector<Object*> originals;
    CopiesByOriginal copies;
};

void BringToLife(const Handle<GameObject>& copy, const Transform& original, const Handle<Transform>& parent,
                 bool worldPositionStays) {
    Transform& transform = *copy->GetTransform();
    if (worldPositionStays) {
        transform.SetLocalPose(original.GetPosition(), original.GetRotation(), original.GetLossyScale());
    }
    transform.SetParent(parent, worldPositionStays);
    if (copy && copy->IsTemplate() && !copy->GetTransform()->GetParent()) {
        SceneManager::GetActiveScene()->Adopt({&copy, 1});
    }
}

}  // namespace

Handle<Object> Object::Clone(Object& original, const Handle<Transform>& parent, bool worldPositionStays) {
    const Component* component = original.As<Component>();
    GameObject* root = component ? component->owner : original.As<GameObject>();

    Cloner cloner;
    Handle<GameObject> rootCopy;
    if (root) {
        rootCopy = &cloner.AddTree(*root);
    } else {
        cloner.Add(original, *Make(original.GetClass()));
    }
    Object& copy = cloner.GetCopy(original);
    copy.SetName(original.GetName() + std::string(kCloneSuffix));
    cloner.CopyFields();

    // The callbacks that follow may destroy the copy.
    const Handle<Object> result = &copy;
    if (root) {
        BringToLife(rootCopy, *root->GetTransform(), parent, worldPositionStays);
    } else {
        copy.OnLoaded();
    }
    return result;
}

std::vector<Handle<GameObject>> GameObject::CloneAsTemplates(std::span<const Handle<GameObject>> roots) {
    Cloner cloner;
    std::vector<Handle<GameObject>> copies;
    for (const Handle<GameObject>& root : roots) {
        copies.emplace_back(&cloner.AddTree(*root));
    }
    cloner.CopyFields();
    return copies;
}

}  // namespace Vellum
