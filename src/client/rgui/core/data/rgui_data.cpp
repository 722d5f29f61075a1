/*
 * Unpacks a binary data file into pools that are read by index. ReadDataInBuffer reads a table of
 * section ranges and gives each section a Reader, which fills the pool that belongs to its id. The
 * order of the sections matters: gradients take colours from the colour pool, and node trees take
 * names from the string pool and check their block ids against the block pool, so those pools must
 * be filled first. Strings are cut from one shared buffer when they are first asked for.
 */
#include "client/rgui/core/data/rgui_data.h"

#include <algorithm>

#include "base/log.h"
#include "base/strings.h"
#include "client/rgui/core/data/rgui_data_format.h"
#include "client/rgui/core/rgui_engine.h"

namespace Lightfoot {
namespace {

/// A template with this ending is the multi-particle form of the plain one, and takes its place.
constexpr std::string_view kMulParticleSuffix = "_mulp.prefab";

/// Unsigned, so that a negative value lies outside the file like any other that is too large.
struct SectionRange {
    // Counted from the end of the table of sections, not from the start of the file.
    uint32_t offset = 0;
    uint32_t size = 0;
};

}  // namespace

/// Reads one section. It may run on past the section's end, which is reported, but not past that of the file.
class RGUIData::Reader {
public:
    Reader(RGUIData& data, ByteSpan buffer, size_t start, size_t size)
        : data(data), reader(buffer), start(start), size(size) {
        reader.Seek(start);
        reader.CheckCount(size);
    }

    /// False when the section is damaged.
    bool Read(SerializeID id) {
        switch (id) {
            case SerializeID::StringPool:
                return ReadStrings();
            case SerializeID::ValuePool:
                return ReadNumbers();
            case SerializeID::VectorPool:
                return ReadVectors();
            case SerializeID::ColorPool:
                // The pool is read while the arguments are evaluated, so it is complete before
                // CheckEnd compares the position.
                return CheckEnd("Float4Pool", ReadPool("colorPool", data.colorPool));
            case SerializeID::FontDataPool:
                return CheckEnd("FontPool", ReadList(data.fontPool));
            case SerializeID::AnimationCurvePool:
                return CheckEnd("AnimationCurvePool", ReadList(data.animationCurvePool));
            case SerializeID::GradientPool:
                return ReadGradients();
            case SerializeID::ComDataPool:
                return ReadComDataPools();
            case SerializeID::ComBlockPool:
                return CheckEnd("ComBlockPool", ReadList(data.comBlockPool));
            case SerializeID::NodeTrees:
                return ReadNodeTrees();
            default:
                return ReadSectionPool(ToUnderlying(id));
        }
    }

private:
    // A section that ends in the wrong place is only logged, and its data is kept; the result is
    // false only when a read has failed.
    bool CheckEnd(std::string_view poolName, std::optional<size_t> count) const {
        // The reader covers the whole buffer, so its position counts from the same point as start.
        if (!reader.IsFailed() && reader.GetPosition() != start + size) {
            Log::Error("[RGUIDatas] UnSerialize{0}，反序列化失败! {1}, {2}{3}", poolName, start, size,
                       count ? Format(", 个数：{0}", *count) : std::string());
        }
        return !reader.IsFailed();
    }

    template <class T>
    size_t ReadPool(std::string_view name, std::vector<T>& pool) {
        pool = reader.ReadArray<T>(reader.ReadCount());
        // Other records refer to pool entries by 16-bit indices. A larger pool is reported but
        // still loaded.
        if (pool.size() > kMaxPoolSize) {
            Log::Error("[RGUIDatas] 严重问题! {0}数量超出65535, 无法再用short索引, {1}", name, pool.size());
        }
        return pool.size();
    }

    template <class T>
    size_t ReadList(std::vector<T>& list) {
        RecordReader archive(reader);
        archive.Array({}, list, kAsInt32, [&](T& element) { StoredFields(archive, element); });
        return list.size();
    }

    // The section holds a count and then a block with one bound for each string, followed by the
    // text. Bounds count from the start of the block: for "ab" and "cde" they take 8 bytes and are
    // 8 and 10, and the block is 13 bytes long.
    bool ReadStrings() {
        const size_t count = reader.ReadCount();
        // Without this check the subtraction below would wrap around to a huge length.
        if (size < sizeof(int32_t)) {
            return false;
        }
        data.stringBuffer = reader.ReadText(size - sizeof(int32_t));
        ByteReader block(AsBytes(data.stringBuffer));
        data.stringBounds = block.ReadArray<uint32_t>(count);
        // The entries stay empty until GetString fills them.
        data.stringPool.resize(data.stringBounds.size());
        // The end of the block closes the last string, so string i always runs from bound i to
        // bound i + 1. In the example above the bounds become 8, 10, 13.
        data.stringBounds.push_back(static_cast<uint32_t>(data.stringBuffer.size()));
        // Sorted bounds, with the block's size as the last, mean that no string has a negative
        // length or reaches outside the buffer.
        return !reader.IsFailed() && !block.IsFailed() && std::ranges::is_sorted(data.stringBounds);
    }

    bool ReadNumbers() {
        ReadPool("bytePool", data.bytePool);
        ReadPool("shortPool", data.shortPool);
        ReadPool("intPool", data.intPool);
        ReadPool("floatPool", data.floatPool);
        // Four pools share this section, so there is no single count to report.
        return CheckEnd("NumberPool", std::nullopt);
    }

    bool ReadVectors() {
        ReadPool("float2Pool", data.float2Pool);
        ReadPool("float3Pool", data.float3Pool);
        return CheckEnd("Float4Pool", ReadPool("float4Pool", data.float4Pool));
    }

    bool ReadGradients() {
        std::vector<StoredGradient> gradients;
        ReadList(gradients);
        for (StoredGradient& stored : gradients) {
            std::vector<GradientColorKey> colorKeys;
            for (const auto& [colorIndex, time] : stored.colorKeys) {
                // The keys name their colours by index, and an index outside the pool makes the
                // whole section count as damaged.
                if (colorIndex >= data.colorPool.size()) {
                    return false;
                }
                colorKeys.push_back({data.colorPool[colorIndex], time});
            }
            Gradient& gradient = data.gradientPool.emplace_back();
            gradient.mode = stored.mode;
            gradient.SetKeys(std::move(colorKeys), std::move(stored.alphaKeys));
        }
        return CheckEnd("GradientPool", gradients.size());
    }

    bool ReadComDataPools() {
        const size_t count = reader.ReadCount();
        for (size_t index = 0; index < count; ++index) {
            const auto type = reader.Read<ComType>();
            const auto recordCount = reader.Read<int32_t>();
            const size_t byteSize = reader.ReadCount();
            // The position in the file goes along with the bytes, since the span alone does not
            // tell where they came from.
            const size_t offset = reader.GetPosition();
            const ByteSpan records = reader.ReadBytes(byteSize);
            // Checked before the records are passed on, so a pool that is cut short never reaches
            // ReadBuffer.
            if (reader.IsFailed()) {
                return false;
            }
            data.comDataPools.ReadBuffer(type, {recordCount, records, offset}, data);
        }
        return CheckEnd("ComDataPool", count);
    }

    bool ReadNodeTrees() {
        std::vector<StoredNodeTree> trees;
        ReadList(trees);
        for (int treeId = 0; treeId < std::ssize(trees); ++treeId) {
            // Comes before Unpack, which copies parents and block ids without checking them.
            if (!IsSound(trees[treeId])) {
                return false;
            }
            Register(Unpack(trees[treeId], treeId));
        }
        return CheckEnd("NodeTrees", trees.size());
    }

    bool IsSound(const StoredNodeTree& tree) const {
        for (int index = 0; index < std::ssize(tree.nodes); ++index) {
            const StoredNodeTree::Node& node = tree.nodes[index];
            // A parent must stand before its children, so one pass from front to back meets it
            // first, and no cycle can arise. Parents -1, 0, 0, 2 pass; -1, 2, 0 fail, because node
            // 1 names the later node 2. The root's own value is not looked at.
            const bool followsParent = index == 0 || (node.parent >= 0 && node.parent < index);
            if (!followsParent || node.comblockId < 0 || node.comblockId >= std::ssize(data.comBlockPool)) {
                return false;
            }
        }
        return true;
    }

    // Turns the list of nodes into parallel lists, in which the same index means the same node.
    // The tree's own two names are resolved here, while node names stay string ids.
    std::shared_ptr<NodeTreeItem> Unpack(const StoredNodeTree& stored, int treeId) const {
        auto tree = std::make_shared<NodeTreeItem>();
        tree->rguiDataId = data.rguiDataId;
        tree->treeId = treeId;
        tree->abName = data.GetString(stored.abNameStrId);
        tree->assetName = data.GetString(stored.assetNameStrId);
        for (const StoredNodeTree::Node& node : stored.nodes) {
            tree->createFlags.push_back(node.createFlags);
            tree->nameStrIds.push_back(node.nameStrId);
            tree->parents.push_back(node.parent);
            tree->comblockIds.push_back(node.comblockId);
        }
        return tree;
    }

    /// By the asset's name in lower case, since the engine's bundles find their assets in any case of letters.
    void Register(const std::shared_ptr<NodeTreeItem>& tree) {
        StringMap<NodeTreePtr>& trees = data.nodeTreeDic[tree->abName];
        // "Lamp_mulp.prefab" is renamed to "Lamp.prefab", and a plain tree already stored under
        // "lamp.prefab" is erased to make room.
        if (tree->assetName.ends_with(kMulParticleSuffix)) {
            tree->assetName = Replace(tree->assetName, kMulParticleSuffix, ".prefab");
            trees.erase(ToLower(tree->assetName));
        }
        // emplace keeps an entry that is already there, so a plain tree that comes after its
        // multi-particle form is dropped. That form wins in either order.
        trees.emplace(ToLower(tree->assetName), tree);
    }

    // Reads a section that has no case of its own in Read. One that is empty or has no factory is
    // passed over and still counts as read.
    bool ReadSectionPool(int index) {
        const ByteSpan section = reader.ReadBytes(size);
        if (!section.empty() && sectionFactories[index]) {
            data.sectionPools[index] = sectionFactories[index]();
            data.sectionPools[index]->UnSerialize(section, start, data);
        }
        return !reader.IsFailed();
    }

    RGUIData& data;
    ByteReader reader;
    size_t start;
    size_t size;
};

// Stops at the first damaged section and returns false; the pools filled until then keep their
// contents.
bool RGUIData::ReadDataInBuffer(int id, ByteSpan buffer, size_t offset) {
    rguiDataId = id;
    ByteReader header(buffer);
    header.Seek(offset);
    const auto count = header.Read<int32_t>();
    // A negative count is read as an empty table, and the comparison below then reports it.
    const std::vector<SectionRange> ranges = header.ReadArray<SectionRange>(std::max(count, 0));
    if (header.IsFailed()) {
        Log::Error("[RGUIDatas] The table of sections of data file {0} is cut short", id);
        return false;
    }
    if (count != kSectionCount) {
        Log::Error("[RGUIDatas] ReadDataInBuffer, Error!, headCount数量不对，{0}", count);
    }
    // With a different count, the sections that both sides know are still read: extra ones are
    // ignored, and the pools of lacking ones are not filled.
    for (int index = 0; index < std::min(count, kSectionCount); ++index) {
        // The header now stands behind its table. With a table at byte 0 and 10 sections, that is
        // 4 + 10 * 8 = 84, so a section with offset 16 starts at byte 100.
        Reader section(*this, buffer, header.GetPosition() + ranges[index].offset, ranges[index].size);
        if (!section.Read(SerializeID{index})) {
            Log::Error("[RGUIDatas] The section {0} of data file {1} is damaged", SerializeID{index}, id);
            return false;
        }
    }
    return true;
}

// An index outside the pool gives an empty string, so callers need not check their ids.
const std::string& RGUIData::GetString(int index) const {
    static const std::string kEmpty;
    if (index < 0 || index >= std::ssize(stringPool)) {
        return kEmpty;
    }
    // An entry that is already filled, by an earlier call or by a language pack, is returned as it
    // stands.
    if (!stringPool[index]) {
        stringPool[index] = stringBuffer.substr(stringBounds[index], stringBounds[index + 1] - stringBounds[index]);
    }
    return *stringPool[index];
}

// The bundle's name must match as it was stored, while the asset's name may be in any case. The
// result is null while the engine is not open, even for a tree that has been loaded.
RGUIData::NodeTreePtr RGUIData::TryGetNodeTreeItem(std::string_view abName, std::string_view assetName) const {
    const auto bundle = nodeTreeDic.find(abName);
    if (!RGUIEngine::IsOpen() || bundle == nodeTreeDic.end()) {
        return nullptr;
    }
    const auto tree = bundle->second.find(ToLower(assetName));
    return tree == bundle->second.end() ? nullptr : tree->second;
}

void RGUIData::ChangeStringPoolForLang(std::span<const LanguagePackFile::RguiText> texts) {
    for (const auto& [index, text] : texts) {
        // An empty translation leaves the file's own text in place, and an index outside the pool
        // is passed over. The names of trees were resolved during loading and do not change.
        if (index >= 0 && index < std::ssize(stringPool) && !text.empty()) {
            stringPool[index] = text;
        }
    }
}

}  // namespace Lightfoot
