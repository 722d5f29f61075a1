/*
 * Lays out the stored records field by field, as templates over an archive, so that one list of
 * fields serves both reading and writing. The calls run in stored order, so moving one, or
 * changing its width or count form, changes the format for the client and the cooker alike. Lists
 * carry their count in front, and a reader sizes its vector from it. Colours and names within
 * templates are indices into other pools, whereas the directory spells out its file names and
 * hashes.
 */
#pragma once

// The stored forms within a data file and its directory, which the client reads and the cooker writes.

#include "base/record_archive.h"
#include "client/rgui/core/data/rgui_data.h"

namespace Lightfoot {

/// A byte that is true only when it is 1.
template <class Archive>
void StoredFlag(Archive& archive, std::string_view name, bool& flag) {
    // A writer sends the byte made from the flag and gets the same flag back below. A reader has
    // the byte overwritten in between, so a stored 0 or 2 both come out as false.
    uint8_t stored = flag ? 1 : 0;
    archive.Value(name, stored);
    flag = stored == 1;
}

template <class Archive>
void StoredFields(Archive& archive, FontItem& font) {
    archive.Value("fontId", font.fontId);
    archive.Value("fontSize", font.fontSize);
    archive.Value("fontStyle", font.fontStyle);
    StoredFlag(archive, "bestFit", font.bestFit);
    archive.Value("minSize", font.minSize);
    archive.Value("maxSize", font.maxSize);
    archive.Value("alignment", font.alignment);
    StoredFlag(archive, "alignByGeometry", font.alignByGeometry);
    StoredFlag(archive, "richText", font.richText);
    archive.Value("horizontalOverflow", font.horizontalOverflow);
    archive.Value("verticalOverflow", font.verticalOverflow);
    archive.Value("lineSpacing", font.lineSpacing);
}

template <class Archive>
void StoredFields(Archive& archive, AnimationCurve& curve) {
    // The wrap modes lie between the count and the keys, so the count is handled by hand rather
    // than through Array. It takes one byte, which limits a curve to 255 keys.
    size_t keyCount = curve.keys.size();
    archive.Value("keyCount", keyCount, kAsByte);
    archive.Value("preWrapMode", curve.preWrapMode);
    archive.Value("postWrapMode", curve.postWrapMode);
    // Makes room for the keys when reading, and changes nothing when writing, where the count came
    // from this vector. It has to stand between the count and the loop.
    curve.keys.resize(keyCount);
    for (Keyframe& key : curve.keys) {
        archive.Value("time", key.time);
        archive.Value("value", key.value);
        archive.Value("inTangent", key.inTangent);
        archive.Value("outTangent", key.outTangent);
        archive.Value("inWeight", key.inWeight);
        archive.Value("outWeight", key.outWeight);
        archive.Value("weightedMode", key.weightedMode);
    }
}

/// A gradient whose colours lie in the colour pool.
struct StoredGradient {
    struct ColorKey {
        uint16_t colorIndex = 0;
        float time = 0.0f;
    };

    GradientMode mode = GradientMode::Blend;
    std::vector<ColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

template <class Archive>
void StoredFields(Archive& archive, StoredGradient& gradient) {
    archive.Value("mode", gradient.mode);
    // Each of the two lists has its own count, so a gradient may have 2 colour keys and 3 alpha
    // keys.
    archive.Array("colorKeys", gradient.colorKeys, kAsByte, [&](StoredGradient::ColorKey& key) {
        archive.Value("colorIndex", key.colorIndex);
        archive.Value("time", key.time);
    });
    archive.Array("alphaKeys", gradient.alphaKeys, kAsByte, [&](GradientAlphaKey& key) {
        archive.Value("alpha", key.alpha);
        archive.Value("time", key.time);
    });
}

template <class Archive>
void StoredFields(Archive& archive, RGUIData::ComBlockItem& block) {
    // The type is stored before the flag, although ComItem declares the flag first, so the members
    // cannot be copied as one block of bytes.
    archive.Array("comItems", block.comItems, kAsByte, [&](RGUIData::ComBlockItem::ComItem& item) {
        archive.Value("poolType", item.poolType);
        StoredFlag(archive, "isEnabled", item.isEnabled);
        archive.Value("poolIndex", item.poolIndex);
    });
}

/// A template, with its names as string ids.
struct StoredNodeTree {
    struct Node {
        NodeCreateFlag createFlags = NodeCreateFlag::None;
        int32_t nameStrId = -1;
        int16_t parent = -1;
        int32_t comblockId = 0;
    };

    int32_t abNameStrId = -1;
    int32_t assetNameStrId = -1;
    std::vector<Node> nodes;
};

template <class Archive>
void StoredFields(Archive& archive, StoredNodeTree& tree) {
    // Two bytes without a field open the record. Without this call every later field would be
    // taken from two bytes too early.
    archive.Padding(sizeof(int16_t));
    archive.Value("abName", tree.abNameStrId);
    archive.Value("assetName", tree.assetNameStrId);
    // Nodes are stored as whole records, one after another, whereas NodeTreeItem keeps a separate
    // array for each field. A parent is a signed 16-bit index, so no node past 32767 can be named
    // as one.
    archive.Array("nodes", tree.nodes, kAsInt16, [&](StoredNodeTree::Node& node) {
        archive.Value("createFlags", node.createFlags);
        archive.Value("name", node.nameStrId);
        archive.Value("parent", node.parent);
        archive.Value("comblockId", node.comblockId);
    });
}

/// The directory. The embedded data file follows it.
struct StoredRGUIDirectory {
    struct File {
        std::string rguiName;
        std::string md5;
        int32_t bytesSize = 0;
    };

    struct Bundle {
        int32_t abNameStrId = 0;  ///< In the content's StringPool.
        int16_t rguiDataId = 0;
    };

    std::vector<File> files;
    std::vector<Bundle> bundles;
    int32_t embeddedId = 0;
};

template <class Archive>
void Fields(Archive& archive, StoredRGUIDirectory& directory) {
    archive.Array("files", directory.files, kAsInt32, [&](StoredRGUIDirectory::File& file) {
        archive.String("rguiName", file.rguiName, kAsInt16);
        archive.String("md5", file.md5, kAsInt16);
        archive.Value("bytesSize", file.bytesSize);
    });
    archive.Array("bundles", directory.bundles, kAsInt32, [&](StoredRGUIDirectory::Bundle& bundle) {
        archive.Value("abName", bundle.abNameStrId);
        archive.Value("rguiDataId", bundle.rguiDataId);
    });
    // The record ends here, and ReadDirectory takes the reader's position after it as the start of
    // the embedded data file.
    archive.Value("embeddedId", directory.embeddedId);
}

}  // namespace Lightfoot
