#pragma once

#include <map>

#include "client/rgui/core/data/rgui_data_format.h"
#include "cook/rgui/rgui_sections.h"

namespace Lightfoot::Cook {

class ContentBuild;

/// A list of stored entries, in which equal ones share an index.
class EntryTable {
public:
    int32_t Add(ByteSpan entry);
    int32_t GetCount() const { return static_cast<int32_t>(indices.size()); }
    const Bytes& GetBytes() const { return entries.GetBytes(); }

    /// The count, and then the entries.
    void WriteTo(ByteWriter& section) const;

private:
    StringMap<int32_t> indices;
    ByteWriter entries;
};

/// Collects the parts of one data file. Each Add returns the index by which the file refers to what was added.
class RGUIFileWriter {
public:
    RGUIFileWriter(ContentBuild& build, std::string name) : build(build), name(std::move(name)) {}

    /// A string that stays the same in every language.
    int32_t AddName(std::string_view text) { return AddString(nameIds, text); }

    /// A string of a record, which a language may replace.
    int32_t AddText(std::string_view text) { return AddString(textIds, text); }
    const StringMap<int32_t>& GetTextIds() const { return textIds; }

    // Each goes into the value pool of its type.
    int32_t Add(uint8_t value) { return AddPlain(bytePool, value); }
    int32_t Add(int16_t value) { return AddPlain(shortPool, value); }
    int32_t Add(int32_t value) { return AddPlain(intPool, value); }
    int32_t Add(float value) { return AddPlain(floatPool, value); }
    int32_t Add(Vector2 value) { return AddPlain(float2Pool, value); }
    int32_t Add(Vector3 value) { return AddPlain(float3Pool, value); }
    int32_t Add(Vector4 value) { return AddPlain(float4Pool, value); }
    int32_t Add(Quaternion value) { return AddPlain(float4Pool, value); }
    int32_t Add(Color value) { return AddPlain(colorPool, value); }
    int32_t Add(const FontItem& font);
    int32_t Add(const AnimationCurve& curve);
    int32_t Add(const Gradient& gradient);

    /// The record with its length before it.
    int32_t AddRecord(ComType type, ByteSpan record) { return records[type].Add(record); }
    int32_t AddBlock(const RGUIData::ComBlockItem& block);
    void AddTree(const StoredNodeTree& tree);

    /// Made at its first use.
    IRGUISectionWriter& GetSectionWriter(const RGUISectionUse& use);

    Bytes Write() const;

    /// The cook that the file belongs to.
    ContentBuild& build;

private:
    template <class T>
    int32_t AddPlain(EntryTable& pool, const T& value) {
        return AddToPool(pool, {reinterpret_cast<const uint8_t*>(&value), sizeof(T)});
    }

    int32_t AddToPool(EntryTable& pool, ByteSpan entry) const;
    int32_t AddString(StringMap<int32_t>& ids, std::string_view text);
    void RequireFewKeys(size_t count) const;
    void WriteSection(RGUIData::SerializeID id, ByteWriter& section) const;
    void WriteRecords(ByteWriter& section) const;

    std::string name;
    std::vector<std::string> strings;
    StringMap<int32_t> nameIds;
    StringMap<int32_t> textIds;
    EntryTable bytePool;
    EntryTable shortPool;
    EntryTable intPool;
    EntryTable floatPool;
    EntryTable float2Pool;
    EntryTable float3Pool;
    EntryTable float4Pool;
    EntryTable colorPool;
    EntryTable fontPool;
    EntryTable curvePool;
    EntryTable gradientPool;
    std::map<ComType, EntryTable> records;
    EntryTable blocks;
    EntryTable trees;
    std::map<RGUIData::SerializeID, std::unique_ptr<IRGUISectionWriter>> sectionWriters;
};

}  // namespace Lightfoot::Cook
