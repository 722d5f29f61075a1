#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/field_value.h"

namespace Vellum {

/// The classes under which templates and scenes are stored.
inline constexpr std::string_view kTemplateClassName = "GameObject";
inline constexpr std::string_view kSceneClassName = "Scene";

/// Comes between the path of a source and the name of one of its further assets.
inline constexpr char kPartSeparator = '#';

/// An asset as plain data.
struct StoredAsset {
    /// The path of its source, perhaps followed by "#part".
    std::string path;
    std::string className;
    FieldValue fields;
};

/// The bytes of a bundle and its table of contents. Plain data, which any thread may use.
///
///     "LFAB", uint32 size of the whole, uint32 CRC-32 of all that follows, uint32 version,
///     string name, int32 count, then for each asset: string path, string class, string encoded fields.
///
/// A string is an int32 length and that many bytes. A field is one byte for its kind and then its content.
class BundleFile {
public:
    struct Entry {
        std::string path;
        std::string className;
        size_t offset = 0;
        size_t size = 0;
    };

    /// The same assets give the same bytes.
    static Bytes Write(std::string_view name, std::span<const StoredAsset> assets);

    /// The pieces of Write, for a writer that lets each asset go once it is written: what comes before the entries,
    /// and one entry. The entries follow the head in order, and Seal finishes the whole.
    static Bytes WriteHead(std::string_view name, size_t assetCount);
    static Bytes WriteEntry(const StoredAsset& asset);
    /// What WriteEntry would give, without making it; it may pass what the entry's prefixes can count.
    static size_t GetEntrySize(const StoredAsset& asset);

    /// Brings the size and the checksum in the header up to date with what follows it.
    static void Seal(Bytes& bytes);

    /// Copies the bundle at the start of the buffer. On failure `problem` says why.
    static std::optional<BundleFile> Read(ByteSpan buffer, std::string& problem);

    /// The same, sharing the bytes instead: a bundle can be megabytes, and a second copy of it costs the start. The
    /// byte fields that it gives share them too.
    static std::optional<BundleFile> Read(const SharedBytes& buffer, std::string& problem);

    const std::string& GetName() const { return name; }
    size_t GetSize() const { return bytes.size(); }
    const SharedBytes& GetBytes() const { return bytes; }
    const std::vector<Entry>& GetEntries() const { return entries; }

    /// The indices of the entries that go by a name (see AssetBundle), the best match first.
    std::span<const size_t> Find(std::string_view assetName) const;

    /// Nothing when the fields are malformed.
    std::optional<FieldValue> ReadFields(const Entry& entry) const;

private:
    bool ReadContents(size_t offset);
    void IndexNames();

    SharedBytes bytes;
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::vector<size_t>> entriesByName;
};

/// The path without any "#part".
std::string_view SourcePathOf(std::string_view assetPath);

/// What the loaded object is called: the part, or else the file's name without its suffix.
std::string_view ObjectNameOf(std::string_view assetPath);

}  // namespace Vellum
