#include "cook/rgui/rgui_file_writer.h"

#include "base/format.h"
#include "cook/content/pack_writer.h"
#include "cook/content/string_table.h"
#include "cook/cook_error.h"

namespace Lightfoot::Cook {
namespace {

template <class T>
Bytes Store(T value) {
    ByteWriter writer;
    RecordWriter archive(writer);
    StoredFields(archive, value);
    return writer.TakeBytes();
}

void WriteTables(ByteWriter& section, std::initializer_list<const EntryTable*> tables) {
    for (const EntryTable* table : tables) {
        table->WriteTo(section);
    }
}

}  // namespace

int32_t EntryTable::Add(ByteSpan entry) {
    const auto [place, isNew] = indices.try_emplace(std::string(AsText(entry)), GetCount());
    if (isNew) {
        entries.WriteBytes(entry);
    }
    return place->second;
}

void EntryTable::WriteTo(ByteWriter& section) const {
    section.WriteCount(indices.size());
    section.WriteBytes(GetBytes());
}

int32_t RGUIFileWriter::AddString(StringMap<int32_t>& ids, std::string_view text) {
    const auto [place, isNew] = ids.try_emplace(std::string(text), static_cast<int32_t>(strings.size()));
    if (isNew) {
        strings.emplace_back(text);
    }
    return place->second;
}

int32_t RGUIFileWriter::AddToPool(EntryTable& pool, ByteSpan entry) const {
    const int32_t index = pool.Add(entry);
    if (std::cmp_greater_equal(index, RGUIData::kMaxPoolSize)) {
        throw CookError(name, {}, "holds too many different values: list some of its bundles under another data file");
    }
    return index;
}

void RGUIFileWriter::RequireFewKeys(size_t count) const {
    if (!std::in_range<uint8_t>(count)) {
        throw CookError(name, {}, Format("holds a curve or gradient with {0} keys, which is too many", count));
    }
}

int32_t RGUIFileWriter::Add(const FontItem& font) {
    return AddToPool(fontPool, Store(font));
}

int32_t RGUIFileWriter::Add(const AnimationCurve& curve) {
    RequireFewKeys(curve.keys.size());
    return AddToPool(curvePool, Store(curve));
}

int32_t RGUIFileWriter::Add(const Gradient& gradient) {
    RequireFewKeys(std::max(gradient.colorKeys.size(), gradient.alphaKeys.size()));
    StoredGradient stored{gradient.mode, {}, gradient.alphaKeys};
    for (const GradientColorKey& key : gradient.colorKeys) {
        stored.colorKeys.push_back({static_cast<uint16_t>(Add(key.color)), key.time});
    }
    return AddToPool(gradientPool, Store(stored));
}

int32_t RGUIFileWriter::AddBlock(const RGUIData::ComBlockItem& block) {
    return blocks.Add(Store(block));
}

void RGUIFileWriter::AddTree(const StoredNodeTree& tree) {
    trees.Add(Store(tree));
}

IRGUISectionWriter& RGUIFileWriter::GetSectionWriter(const RGUISectionUse& use) {
    std::unique_ptr<IRGUISectionWriter>& writer = sectionWriters[use.section];
    if (!writer) {
        writer = use.createWriter();
    }
    return *writer;
}

Bytes RGUIFileWriter::Write() const {
    std::array<ByteWriter, RGUIData::kSectionCount> sections;
    std::vector<ByteSpan> bodies;
    for (int index = 0; index < RGUIData::kSectionCount; ++index) {
        WriteSection(RGUIData::SerializeID{index}, sections[index]);
        bodies.emplace_back(sections[index].GetBytes());
    }
    return JoinSections(bodies);
}

void RGUIFileWriter::WriteSection(RGUIData::SerializeID id, ByteWriter& section) const {
    using enum RGUIData::SerializeID;
    switch (id) {
        case StringPool:
            return WriteStringBlock(section, strings);
        case ValuePool:
            return WriteTables(section, {&bytePool, &shortPool, &intPool, &floatPool});
        case VectorPool:
            return WriteTables(section, {&float2Pool, &float3Pool, &float4Pool});
        case ColorPool:
            return colorPool.WriteTo(section);
        case FontDataPool:
            return fontPool.WriteTo(section);
        case AnimationCurvePool:
            return curvePool.WriteTo(section);
        case GradientPool:
            return gradientPool.WriteTo(section);
        case ComDataPool:
            return WriteRecords(section);
        case ComBlockPool:
            return blocks.WriteTo(section);
        case NodeTrees:
            return trees.WriteTo(section);
        default:
            if (const auto writer = sectionWriters.find(id); writer != sectionWriters.end()) {
                writer->second->Write(section);
            }
    }
}

void RGUIFileWriter::WriteRecords(ByteWriter& section) const {
    section.WriteCount(records.size());
    for (const auto& [type, table] : records) {
        section.Write<ComType>(type);
        section.Write<int32_t>(table.GetCount());
        section.WriteString(AsText(table.GetBytes()));
    }
}

}  // namespace Lightfoot::Cook
