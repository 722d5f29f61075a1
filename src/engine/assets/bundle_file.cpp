/*
 * Writes assets into one sealed block of bytes and reads such a block back. Writing puts down a
 * head with room for the header, then the entries, and Seal fills in the size and checksum last,
 * since both depend on everything after the header. Reading checks the header, lists the entries
 * without decoding them and indexes their names; ReadFields decodes one entry when asked.
 * FieldEncoder and FieldDecoder mirror each other, so a change to the layout has to be made in
 * both, and in GetEntrySize if it concerns the entry's prefixes.
 */
#include "engine/assets/bundle_file.h"

#include <array>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/digest.h"
#include "base/strings.h"

namespace Vellum {
namespace {

constexpr std::string_view kMagic = "LFAB";
// Lies behind the 12 bytes of the header, so the checksum covers it. It has to change whenever the
// layout does.
constexpr uint32_t kVersion = 1;

/// The magic, the size and the checksum.
constexpr size_t kHeaderSize = 12;
// An entry with an empty path and class still has three length prefixes, 12 bytes in all.
constexpr size_t kLeastEntrySize = 3 * sizeof(int32_t);

/// Counts what a ByteWriter would write, for a size that must be known before the bytes are made.
struct ByteCounter {
    template <class T>
    void Write(const T&) {
        size += sizeof(T);
    }
    // The value does not matter, as a count takes four bytes whatever it is.
    void WriteCount(size_t) { size += sizeof(int32_t); }
    void WriteString(std::string_view text) { size += sizeof(int32_t) + text.size(); }

    size_t size = 0;
};

/// Writes each kind of field, to a ByteWriter or a ByteCounter.
template <class Writer>
struct FieldEncoder {
    void Encode(const FieldValue& value) {
        // The kind is the position of the type in the variant, so reordering the types of
        // FieldValue::Content changes the format.
        writer.template Write<uint8_t>(static_cast<uint8_t>(value.content.index()));
        std::visit(*this, value.content);
    }

    // A null is its kind byte alone.
    void operator()(std::monostate) {}
    void operator()(bool value) { writer.template Write<bool>(value); }
    void operator()(int64_t value) { writer.template Write<int64_t>(value); }
    void operator()(double value) { writer.template Write<double>(value); }
    void operator()(const std::string& text) { writer.WriteString(text); }
    void operator()(const SharedBytes& bytes) { writer.WriteString(AsText(bytes.Get())); }
    void operator()(const ObjectReference& reference) { writer.WriteString(reference.path); }

    void operator()(const AssetReference& reference) {
        writer.WriteString(reference.asset);
        writer.WriteString(reference.bundle);
    }

    // An array of true and 5 takes 16 bytes: one for the kind, four for the count, two for the
    // boolean with its kind, nine for the integer with its kind.
    void operator()(const FieldValue::Array& array) {
        writer.WriteCount(array.size());
        for (const FieldValue& element : array) {
            Encode(element);
        }
    }

    void operator()(const FieldValue::Record& record) {
        writer.WriteCount(record.size());
        for (const NamedField& field : record) {
            writer.WriteString(field.name);
            Encode(field.value);
        }
    }

    Writer& writer;
};

template <class Writer>
FieldEncoder(Writer&) -> FieldEncoder<Writer>;

void AppendEntry(ByteWriter& writer, const StoredAsset& asset) {
    writer.WriteString(asset.path);
    writer.WriteString(asset.className);
    // The length is known only once the fields are encoded, so its place is reserved here and
    // patched afterwards.
    const auto length = writer.Reserve();
    FieldEncoder{writer}.Encode(asset.fields);
    writer.PatchLength(length);
}

/// An empty value of each kind, by the index that is stored for it.
template <size_t... kKinds>
std::array<FieldValue::Content, sizeof...(kKinds)> MakeBlanks(std::index_sequence<kKinds...>) {
    return {FieldValue::Content(std::in_place_index<kKinds>)...};
}

/// Reads what FieldEncoder wrote. Containers grow as they are read, so a false count claims no memory.
struct FieldDecoder {
    FieldValue Decode() {
        static const auto kBlanks = MakeBlanks(std::make_index_sequence<std::variant_size_v<FieldValue::Content>>());
        const auto kind = reader.Read<uint8_t>();
        // An unknown kind would index past the blanks. The depth is limited because each nested
        // level is another call on the stack.
        if (kind >= kBlanks.size() || depth > FieldValue::kMaxDepth) {
            reader.Fail();
            return {};
        }
        // The copied blank gives the variant the right type, and the visit then fills it in place.
        FieldValue value = kBlanks[kind];
        std::visit(FieldDecoder{reader, storage, depth + 1}, value.content);
        return value;
    }

    void operator()(std::monostate) {}
    void operator()(bool& value) { value = reader.Read<bool>(); }
    void operator()(int64_t& value) { value = reader.Read<int64_t>(); }
    void operator()(double& value) { value = reader.Read<double>(); }
    void operator()(std::string& text) { text = reader.ReadString(); }
    // Points into the bundle's storage and keeps it alive, where a text is copied out.
    void operator()(SharedBytes& bytes) { bytes = storage.Share(AsBytes(reader.ReadString())); }
    void operator()(ObjectReference& reference) { reference.path = reader.ReadString(); }

    void operator()(AssetReference& reference) {
        reference.asset = reader.ReadString();
        reference.bundle = reader.ReadString();
    }

    void operator()(FieldValue::Array& array) {
        // The loop ends at the first failed read, so a false count does not keep it running long
        // after the bytes are used up.
        for (size_t left = reader.ReadCount(); left > 0 && !reader.IsFailed(); --left) {
            array.push_back(Decode());
        }
    }

    void operator()(FieldValue::Record& record) {
        for (size_t left = reader.ReadCount(); left > 0 && !reader.IsFailed(); --left) {
            // Braces evaluate from left to right, which reads the name before the value, as they
            // were written.
            record.push_back({std::string(reader.ReadString()), Decode()});
        }
    }

    ByteReader& reader;
    /// What the reader reads, which byte fields share.
    const SharedBytes& storage;
    int depth = 0;
};

std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Looks for the dot in the file's name only, so "v1.2/rock" stays whole. For "ui/icon.png" the
// length is 11 - 8 + 4 = 7, which leaves "ui/icon".
std::string_view WithoutSuffix(std::string_view path) {
    const std::string_view fileName = FileNameOf(path);
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(0, path.size() - fileName.size() + dot);
}

/// The ways to name a source file, from the most exact to the least.
constexpr std::array<std::string_view (*)(std::string_view), 4> kNameForms = {
    [](std::string_view path) { return path; },
    WithoutSuffix,
    FileNameOf,
    [](std::string_view path) { return WithoutSuffix(FileNameOf(path)); },
};

}  // namespace

Bytes BundleFile::Write(std::string_view name, std::span<const StoredAsset> assets) {
    ByteWriter writer;
    writer.WriteBytes(WriteHead(name, assets.size()));
    for (const StoredAsset& asset : assets) {
        AppendEntry(writer, asset);
    }
    Bytes bytes = writer.TakeBytes();
    Seal(bytes);
    return bytes;
}

Bytes BundleFile::WriteHead(std::string_view name, size_t assetCount) {
    ByteWriter writer;
    // Holds the place of the header until Seal writes it.
    writer.WriteZeros(kHeaderSize);
    writer.Write<uint32_t>(kVersion);
    writer.WriteString(name);
    writer.WriteCount(assetCount);
    return writer.TakeBytes();
}

Bytes BundleFile::WriteEntry(const StoredAsset& asset) {
    ByteWriter writer;
    AppendEntry(writer, asset);
    return writer.TakeBytes();
}

size_t BundleFile::GetEntrySize(const StoredAsset& asset) {
    ByteCounter counter;
    counter.WriteString(asset.path);
    counter.WriteString(asset.className);
    // Stands for the length that AppendEntry reserves. The two have to list the same pieces.
    counter.WriteCount(0);
    FieldEncoder{counter}.Encode(asset.fields);
    return counter.size;
}

void BundleFile::Seal(Bytes& bytes) {
    // Fewer than 12 bytes are padded with zeros, so that the header fits and the checksum has a
    // valid start.
    bytes.resize(std::max(bytes.size(), kHeaderSize));
    ByteWriter header;
    header.WriteText(kMagic);
    header.WriteCount<uint32_t>(bytes.size());
    // Starts behind the header, so sealing the same bytes again gives the same result.
    header.Write<uint32_t>(Crc32(ByteSpan(bytes).subspan(kHeaderSize)));
    std::ranges::copy(header.GetBytes(), bytes.begin());
}

std::optional<BundleFile> BundleFile::Read(ByteSpan buffer, std::string& problem) {
    return Read(SharedBytes(ToBytes(buffer)), problem);
}

std::optional<BundleFile> BundleFile::Read(const SharedBytes& buffer, std::string& problem) {
    ByteReader reader(buffer.Get());
    const std::string_view magic = reader.ReadText(kMagic.size());
    const auto size = reader.Read<uint32_t>();
    const auto checksum = reader.Read<uint32_t>();
    const auto version = reader.Read<uint32_t>();

    // The order of the tests matters. The magic comes first, so that a foreign file is not called
    // cut short. The size is then held between the 16 bytes read so far and the length of the
    // buffer, without which taking the checksum's range could run outside it. The version comes
    // after the checksum, so a damaged version number is reported as damage.
    if (magic != kMagic) {
        problem = "it is not a bundle";
    } else if (reader.IsFailed() || size < reader.GetPosition() || size > buffer.size()) {
        problem = "it is cut short";
    } else if (checksum != Crc32(buffer.Get().first(size).subspan(kHeaderSize))) {
        problem = "its checksum is wrong";
    } else if (version != kVersion) {
        problem = "it was cooked for another version of the client";
    } else {
        const size_t contents = reader.GetPosition();
        BundleFile file;
        // Bytes after the stated size are dropped: of a 100-byte buffer whose header says 80, the
        // last 20 are ignored.
        file.bytes = buffer.Share(buffer.Get().first(size));
        if (file.ReadContents(contents)) {
            file.IndexNames();
            return file;
        }
        problem = "its table of contents is malformed";
    }
    return std::nullopt;
}

bool BundleFile::ReadContents(size_t offset) {
    ByteReader reader(bytes.Get());
    reader.Seek(offset);
    name = reader.ReadString();
    entries.resize(reader.ReadCount(kLeastEntrySize));
    for (Entry& entry : entries) {
        entry.path = reader.ReadString();
        entry.className = reader.ReadString();
        entry.size = reader.ReadCount();
        // Taken after the length is read, so it points at the fields themselves. They are skipped,
        // not decoded.
        entry.offset = reader.GetPosition();
        reader.Skip(entry.size);
    }
    // The last entry has to end exactly where the bundle does; left-over bytes are refused too.
    return !reader.IsFailed() && reader.IsAtEnd();
}

void BundleFile::IndexNames() {
    // The forms are the outer loop so that exact matches precede looser ones under each key. With
    // the entries "b/icon.png" and "icon", the name "icon" lists the second entry first, as the
    // first one matches only in the last round. An index may occur several times under one key
    // when its forms coincide.
    for (const auto form : kNameForms) {
        for (size_t index = 0; index < entries.size(); ++index) {
            const std::string path = ToLower(entries[index].path);
            const std::string_view source = SourcePathOf(path);
            const std::string key(form(source));
            entriesByName[key].push_back(index);
            if (source.size() < path.size()) {
                // An asset with a part is also listed with it: "UI/Icon.png#Glow" is found as
                // "icon" and as "icon#glow".
                entriesByName[key + path.substr(source.size())].push_back(index);
            }
        }
    }
}

// The span points into the index and is valid only as long as this BundleFile.
std::span<const size_t> BundleFile::Find(std::string_view assetName) const {
    const auto found = entriesByName.find(ToLower(assetName));
    return found == entriesByName.end() ? std::span<const size_t>() : found->second;
}

std::optional<FieldValue> BundleFile::ReadFields(const Entry& entry) const {
    // The reader is confined to the entry's own range, so malformed fields cannot run on into the
    // next entry. Fields that end early are refused as well.
    ByteReader reader = ByteReader(bytes.Get()).GetRange(entry.offset, entry.size);
    FieldValue fields = FieldDecoder{reader, bytes}.Decode();
    if (reader.IsFailed() || !reader.IsAtEnd()) {
        return std::nullopt;
    }
    return fields;
}

std::string_view SourcePathOf(std::string_view assetPath) {
    // Without a separator, find gives npos and the whole path is returned.
    return assetPath.substr(0, assetPath.find(kPartSeparator));
}

std::string_view ObjectNameOf(std::string_view assetPath) {
    const std::string_view source = SourcePathOf(assetPath);
    // "a/hero.fbx#Body" gives "Body", and "a/hero.fbx" gives "hero".
    return source.size() < assetPath.size() ? assetPath.substr(source.size() + 1) : WithoutSuffix(FileNameOf(source));
}

}  // namespace Vellum
