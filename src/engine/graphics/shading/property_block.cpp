/*
 * Holds shader values and keywords by id. Entries, sorted by id, say where each value lies in one
 * shared float array, or hold a resource instead. The value setters end in SetNumbers or
 * SetResource, which leave an unchanged value alone and otherwise give the entry and the block a
 * fresh stamp; the number getters look the entry up and copy out what fits. Fields turns ids into
 * names for storage and, when loading, rebuilds the block through the same two functions.
 */
#include "engine/graphics/shading/property_block.h"

#include <bit>

#include "engine/graphics/resources/constant_buffer.h"
#include "engine/graphics/resources/texture.h"
#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

// Shared by all blocks, so that no two changes get the same stamp. It is raised before use, which
// keeps 0 for new entries and for new or cleared blocks.
uint64_t lastStamp = 0;

template <class T>
std::span<const float> AsFloats(std::span<const T> values) {
    return {reinterpret_cast<const float*>(values.data()), values.size_bytes() / sizeof(float)};
}

}  // namespace

void MaterialPropertyBlock::SetColor(PropertyId id, const Color& value) {
    SetNumbers(id, AsFloats<Color>({&value, 1}), PropertyValueKind::Color);
}

void MaterialPropertyBlock::SetVectorArray(PropertyId id, std::span<const Vector4> values) {
    SetNumbers(id, AsFloats(values));
}

void MaterialPropertyBlock::SetMatrixArray(PropertyId id, std::span<const Matrix4x4> values) {
    SetNumbers(id, AsFloats(values));
}

void MaterialPropertyBlock::SetTexture(PropertyId id, const Handle<Texture>& texture) {
    SetResource(id, texture);
}

void MaterialPropertyBlock::SetConstantBuffer(PropertyId id, const Handle<ConstantBuffer>& buffer) {
    SetResource(id, buffer);
}

float MaterialPropertyBlock::GetFloat(PropertyId id) const {
    return GetVector(id).x;
}

Vector4 MaterialPropertyBlock::GetVector(PropertyId id) const {
    // Zeroed because CopyNumbers fills only what is stored: after SetFloat(id, 3) this reads (3,
    // 0, 0, 0).
    std::array<float, 4> values{};
    CopyNumbers(id, values);
    return std::bit_cast<Vector4>(values);
}

Matrix4x4 MaterialPropertyBlock::GetMatrix(PropertyId id) const {
    std::array<float, sizeof(Matrix4x4) / sizeof(float)> values{};
    CopyNumbers(id, values);
    return std::bit_cast<Matrix4x4>(values);
}

Handle<Texture> MaterialPropertyBlock::GetTexture(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry && entry->resource ? entry->resource->As<Texture>() : nullptr;
}

void MaterialPropertyBlock::SetKeyword(PropertyId keyword, bool isOn) {
    // Keeps each keyword in the list at most once, and the version as it is when nothing changes.
    if (isOn == IsKeywordEnabled(keyword)) {
        return;
    }
    if (isOn) {
        keywords.push_back(keyword);
    } else {
        std::erase(keywords, keyword);
    }
    version = ++lastStamp;
}

bool MaterialPropertyBlock::IsKeywordEnabled(PropertyId keyword) const {
    return std::ranges::find(keywords, keyword) != keywords.end();
}

void MaterialPropertyBlock::Merge(const MaterialPropertyBlock& other) {
    for (const Entry& entry : other.entries) {
        if (entry.kind == PropertyValueKind::Resource) {
            SetResource(entry.id, entry.resource);
        } else {
            SetNumbers(entry.id, other.GetNumbers(entry), entry.kind);
        }
    }
    for (PropertyId keyword : other.keywords) {
        SetKeyword(keyword, true);
    }
}

void MaterialPropertyBlock::Clear() {
    entries.clear();
    numbers.clear();
    keywords.clear();
    version = 0;
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(PropertyId id) const {
    const auto found = std::ranges::lower_bound(entries, id, {}, &Entry::id);
    return found != entries.end() && found->id == id ? &*found : nullptr;
}

void MaterialPropertyBlock::SetNumbers(PropertyId id, std::span<const float> values, PropertyValueKind kind) {
    // A new entry has stamp 0 and no numbers; without the test for 0, an empty array would seem
    // unchanged and never be stamped.
    Entry& entry = FindOrAdd(id);
    // An unchanged value keeps its stamp, and so is not sent to the device again.
    if (entry.stamp != 0 && entry.kind == kind && std::ranges::equal(GetNumbers(entry), values)) {
        return;
    }
    entry.count = static_cast<uint32_t>(values.size());
    // A value that outgrows its room moves to the end of numbers, and the old room stays unused
    // until Clear. Going from capacity 4 to 5 floats reserves 8. A shorter value stays where it
    // is.
    if (entry.count > entry.capacity) {
        entry.offset = static_cast<uint32_t>(numbers.size());
        entry.capacity = std::max(entry.count, entry.capacity * 2);
        // This may move the array, so the values given must not lie in it.
        numbers.resize(numbers.size() + entry.capacity);
    }
    std::ranges::copy(values, numbers.begin() + entry.offset);
    entry.kind = kind;
    entry.resource = {};
    entry.stamp = version = ++lastStamp;
}

void MaterialPropertyBlock::SetResource(PropertyId id, const Handle<Object>& resource) {
    Entry& entry = FindOrAdd(id);
    // A new entry is of kind Numbers, so an empty resource is also recorded the first time.
    if (entry.kind == PropertyValueKind::Resource && entry.resource == resource) {
        return;
    }
    entry.kind = PropertyValueKind::Resource;
    // Offset and capacity stay, so numbers set here later find their old room.
    entry.count = 0;
    entry.resource = resource;
    entry.stamp = version = ++lastStamp;
}

void MaterialPropertyBlock::CopyNumbers(PropertyId id, std::span<float> out) const {
    if (const Entry* entry = Find(id)) {
        std::copy_n(GetNumbers(*entry).begin(), std::min<size_t>(entry->count, out.size()), out.begin());
    }
}

MaterialPropertyBlock::Entry& MaterialPropertyBlock::FindOrAdd(PropertyId id) {
    const auto found = std::ranges::lower_bound(entries, id, {}, &Entry::id);
    // Inserting at the found place keeps the order that the binary search relies on. The reference
    // holds only until the next insertion.
    return found != entries.end() && found->id == id ? *found : *entries.insert(found, Entry{.id = id});
}

void Fields(FieldArchive& archive, StoredPropertyValue& value) {
    archive.Value("name", value.name);
    archive.Value("kind", value.kind);
    archive.Value("numbers", value.numbers);
    archive.Value("resource", value.resource);
}

void Fields(FieldArchive& archive, MaterialPropertyBlock& block) {
    std::vector<StoredPropertyValue> values;
    for (const MaterialPropertyBlock::Entry& entry : block.entries) {
        const std::span<const float> numbers = block.GetNumbers(entry);
        values.push_back({entry.id.GetName(), entry.kind, {numbers.begin(), numbers.end()}, entry.resource});
    }
    // The same content must give the same bytes, whichever names were met first.
    std::ranges::sort(values, {}, &StoredPropertyValue::name);
    std::vector<std::string> keywords = block.GetKeywordNames();
    archive.Value("values", values);
    archive.Value("keywords", keywords);
    if (!archive.IsLoading()) {
        return;
    }
    // Loading replaces what the block held. Names get the ids of this run, so the entries may end
    // up in another order than they were saved in.
    block.Clear();
    for (const StoredPropertyValue& value : values) {
        if (value.kind == PropertyValueKind::Resource) {
            block.SetResource(value.name, value.resource);
        } else {
            block.SetNumbers(value.name, value.numbers, value.kind);
        }
    }
    block.SetKeywordNames(keywords);
}

std::vector<std::string> MaterialPropertyBlock::GetKeywordNames() const {
    std::vector<std::string> names;
    for (PropertyId keyword : keywords) {
        names.push_back(keyword.GetName());
    }
    return names;
}

void MaterialPropertyBlock::SetKeywordNames(const std::vector<std::string>& names) {
    keywords.clear();
    // Stamped even when no names follow, since clearing may already have changed the contents.
    version = ++lastStamp;
    for (const std::string& name : names) {
        SetKeyword(name, true);
    }
}

}  // namespace Vellum
