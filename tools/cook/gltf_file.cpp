#include "cook/gltf_file.h"

#include <tiny_gltf.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <numeric>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/strings.h"
#include "cook/import_context.h"
#include "cook/json_source.h"

namespace Lightfoot::Cook {
namespace {

/// A glTF attribute and what it becomes. Values are multiplied by `scale`, then moved by `offset`.
struct AttributeRule {
    const char* name;
    VertexAttributeDescriptor descriptor;
    Vector4 scale = Vector4::kOne;
    Vector4 offset = Vector4::kZero;
    /// For a primitive that lacks it, and for components that the file leaves out.
    Vector4 fallback = Vector4::kZero;
};

// Besides the mirroring, texture coordinates count from the bottom here.
constexpr Vector4 kMirror{-1, 1, 1, -1};
constexpr Vector4 kFlipV{1, -1, 1, 1};
constexpr Vector4 kTopV{0, 1, 0, 0};
constexpr VertexAttributeFormat kFloats = VertexAttributeFormat::Float32;

constexpr AttributeRule kAttributeRules[] = {
    {"POSITION", {VertexAttribute::Position, kFloats, 3}, kMirror},
    {"NORMAL", {VertexAttribute::Normal, kFloats, 3}, kMirror},
    {"TANGENT", {VertexAttribute::Tangent, kFloats, 4}, kMirror},
    {.name = "COLOR_0", .descriptor = {VertexAttribute::Color, kFloats, 4}, .fallback = Vector4::kOne},
    {"TEXCOORD_0", {VertexAttribute::TexCoord0, kFloats, 2}, kFlipV, kTopV},
    {"TEXCOORD_1", {VertexAttribute::TexCoord1, kFloats, 2}, kFlipV, kTopV},
    {"TEXCOORD_2", {VertexAttribute::TexCoord2, kFloats, 2}, kFlipV, kTopV},
    {.name = "WEIGHTS_0", .descriptor = {VertexAttribute::BlendWeight, kFloats, 4}, .fallback = {1, 0, 0, 0}},
    {"JOINTS_0", {VertexAttribute::BlendIndices, VertexAttributeFormat::UInt32, 4}},
};

const char* GetModeName(int mode) {
    constexpr const char* kNames[] = {"points",           "lines",         "a line loop", "a line strip", "triangles",
                                      "a triangle strip", "a triangle fan"};
    return mode >= 0 && mode < std::ssize(kNames) ? kNames[mode] : "unknown";
}

/// Extensions that change how a mesh is stored, which the importer does not read: a file that requires one would fail
/// later for a reason that names none of them.
constexpr std::string_view kUnreadExtensions[] = {"KHR_draco_mesh_compression", "EXT_meshopt_compression",
                                                  "KHR_mesh_quantization"};

/// The JSON of a text file, or the first chunk of a binary one.
std::string_view GetJsonText(const ImportContext& context) {
    constexpr size_t kHeaderSize = 12;
    if (!context.GetText().starts_with("glTF")) {
        return context.GetText();
    }
    ByteReader reader(context.GetBytes());
    reader.Skip(kHeaderSize);
    const uint32_t length = reader.Read<uint32_t>();
    reader.Skip(sizeof(uint32_t));  // The chunk's type.
    const std::string_view json = reader.ReadText(length);
    return reader.IsFailed() ? std::string_view() : json;
}

/// The header and chunks of a binary file, as the loader needs them. It would refuse them in words of its own, and a
/// buffer chunk that reaches beyond the file it would read up to the length of a chunk's header past the end.
void CheckChunks(const ImportContext& context) {
    struct Chunk {
        uint32_t type;
        const char* name;
    };
    constexpr Chunk kJsonChunk{0x4E4F534A, "JSON"};
    constexpr Chunk kBufferChunk{0x004E4942, "buffer"};
    constexpr uint32_t kVersion = 2;
    constexpr size_t kHeaderSize = 12;
    constexpr size_t kChunkAlignment = 4;
    const auto fail = [&](const std::string& cause) { context.Fail({}, "is a damaged glTF binary: " + cause); };

    const Bytes& bytes = context.GetBytes();
    ByteReader header(bytes);
    header.Skip(sizeof(uint32_t));  // "glTF"
    const uint32_t version = header.Read<uint32_t>();
    const uint32_t length = header.Read<uint32_t>();
    if (header.IsFailed()) {
        fail("its header is cut short");
    }
    if (version != kVersion) {
        context.Fail({}, Format("is glTF {0}.0, which is not read here; convert the file to glTF 2.0", version));
    }
    if (length > bytes.size()) {
        fail(Format("its header gives {0} bytes, but it has {1}", length, bytes.size()));
    }
    // Bytes after the length that the header gives are passed over.
    ByteReader chunks(ByteSpan(bytes).first(length));
    chunks.Skip(kHeaderSize);
    const auto readChunk = [&](const Chunk& chunk) {
        const uint32_t size = chunks.Read<uint32_t>();
        const uint32_t type = chunks.Read<uint32_t>();
        if (chunks.IsFailed() || size > chunks.GetRemaining()) {
            fail(Format("its {0} chunk is cut short", chunk.name));
        }
        if (type != chunk.type || size == 0) {
            fail(Format("its {0} chunk is missing", chunk.name));
        }
        chunks.Skip(size);
        return size;
    };
    readChunk(kJsonChunk);
    if (chunks.GetRemaining() == 0) {
        return;
    }
    if (const uint32_t size = readChunk(kBufferChunk); size % kChunkAlignment != 0) {
        fail(Format("its buffer chunk of {0} bytes is not padded to a multiple of {1}", size, kChunkAlignment));
    }
}

/// A URI's path as a file name: each "%" and two hexadecimal digits stand for the byte that they give.
std::string DecodeUriPath(std::string_view uri) {
    constexpr int kHexadecimal = 16;
    std::string path;
    for (size_t index = 0; index < uri.size(); ++index) {
        unsigned byte = 0;
        const std::string_view digits = uri.substr(index + 1, 2);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), byte, kHexadecimal);
        if (uri[index] == '%' && digits.size() == 2 && error == std::errc() && end == digits.data() + 2) {
            path += static_cast<char>(byte);
            index += 2;
        } else {
            path += uri[index];
        }
    }
    return path;
}

/// A text from the file as a message can show it whole: a NUL would end the message where it stands.
std::string ShowText(std::string_view text) {
    return Replace(text, std::string_view("\0", 1), "\\u0000");
}

/// For a file that the glTF file names beside itself: throws CookError, naming the field and the URI, when there is no
/// such source file or the path leads out of the game's folder.
void RequireFile(ImportContext& context, const std::string& field, const std::string& uri) {
    const std::string path = context.GetSiblingPath(DecodeUriPath(uri));
    if (Path(path).is_absolute() || path == ".." || path.starts_with("../")) {
        context.Fail(field, Format("names {0}, which lies outside the game's folder", ShowText(uri)));
    }
    if (!context.HasSource(path)) {
        context.Fail(field, Format("names {0}, but there is no such file", ShowText(uri)));
    }
}

/// Buffers in files of their own, which the loader would report missing in words of its own. An empty URI names no
/// file: in a binary file it stands for the buffer chunk.
void CheckBufferFiles(ImportContext& context, const nlohmann::json& json) {
    const auto buffers = json.find("buffers");
    for (size_t index = 0; buffers != json.end() && buffers->is_array() && index < buffers->size(); ++index) {
        const nlohmann::json& buffer = (*buffers)[index];
        const auto uri = buffer.is_object() ? buffer.find("uri") : buffer.end();
        if (uri == buffer.end() || !uri->is_string()) {
            continue;
        }
        if (const auto& text = uri->get_ref<const std::string&>(); !text.empty() && !text.starts_with("data:")) {
            RequireFile(context, FieldPath("buffers", index), text);
        }
    }
}

/// A file of another version, which the loader would take for one of this version.
void CheckVersion(ImportContext& context, const nlohmann::json& json) {
    const auto asset = json.find("asset");
    if (asset == json.end() || !asset->is_object()) {
        return;
    }
    const auto version = asset->find("version");
    if (version != asset->end() && version->is_string() && !version->get<std::string>().starts_with("2.")) {
        context.Fail("asset.version", Format("is {0}, which is not read here; convert the file to glTF 2.0",
                                             version->get<std::string>()));
    }
}

/// The length of a list of the file's, as the loader reads it: a member that is no list is passed over.
size_t CountElements(const nlohmann::json& json, const char* member) {
    const auto list = json.find(member);
    return list != json.end() && list->is_array() ? list->size() : 0;
}

/// What the loader would pass over or report without naming it: another version, a damaged binary, a compression
/// that is not read, a missing buffer file, and meshes whose primitives are no list. Also what would crash it: it
/// recurses over the file's extras and extensions. Counts what the loaded file will hold; nothing for a text that is no
/// JSON object.
GltfCounts CheckStructure(ImportContext& context) {
    if (context.GetText().starts_with("glTF")) {
        CheckChunks(context);
    }
    CheckJsonDepth(context.GetPath(), GetJsonText(context));
    const nlohmann::json json = nlohmann::json::parse(GetJsonText(context), nullptr, false);
    if (!json.is_object()) {
        return {};
    }
    CheckVersion(context, json);
    CheckBufferFiles(context, json);
    if (const auto required = json.find("extensionsRequired"); required != json.end() && required->is_array()) {
        for (const std::string_view extension : kUnreadExtensions) {
            const auto names = [&](const nlohmann::json& entry) { return entry.is_string() && entry == extension; };
            if (std::ranges::any_of(*required, names)) {
                context.Fail("extensionsRequired",
                             Format("needs {0}, whose meshes are not read here; export without it", extension));
            }
        }
    }
    const auto meshes = json.find("meshes");
    for (size_t index = 0; meshes != json.end() && meshes->is_array() && index < meshes->size(); ++index) {
        const nlohmann::json& mesh = (*meshes)[index];
        const auto primitives = mesh.is_object() ? mesh.find("primitives") : mesh.end();
        if (!mesh.is_object() || primitives == mesh.end() || !primitives->is_array() || primitives->empty()) {
            context.Fail(Format("meshes[{0}].primitives", index), "must be a list of one or more primitives");
        }
    }
    return {.nodes = CountElements(json, "nodes"),
            .skins = CountElements(json, "skins"),
            .animations = CountElements(json, "animations")};
}

/// Lets the loader see the source tree, and nothing else on the machine.
tinygltf::FsCallbacks MakeFileCallbacks(ImportContext& context) {
    tinygltf::FsCallbacks callbacks{};
    callbacks.user_data = &context;
    callbacks.ExpandFilePath = [](const std::string& path, void*) { return path; };
    callbacks.FileExists = [](const std::string& path, void* user) {
        auto& importing = *static_cast<ImportContext*>(user);
        return importing.HasSource(importing.GetSiblingPath(path));
    };
    callbacks.ReadWholeFile = [](Bytes* out, std::string*, const std::string& path, void* user) {
        auto& importing = *static_cast<ImportContext*>(user);
        *out = importing.ReadSource(importing.GetSiblingPath(path));
        return true;
    };
    return callbacks;
}

template <class T>
double ReadComponent(ByteReader& reader, bool isNormalized) {
    const double value = reader.Read<T>();
    return isNormalized ? std::max(value / std::numeric_limits<T>::max(), -1.0) : value;
}

std::optional<double> ReadComponent(ByteReader& reader, int componentType, bool isNormalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return ReadComponent<int8_t>(reader, isNormalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return ReadComponent<uint8_t>(reader, isNormalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return ReadComponent<int16_t>(reader, isNormalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return ReadComponent<uint16_t>(reader, isNormalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return ReadComponent<uint32_t>(reader, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return ReadComponent<float>(reader, false);
        default:
            return std::nullopt;
    }
}

/// Elements that lie one after another in a buffer view, each of `components` numbers of one type.
struct ElementRun {
    int bufferView = -1;
    size_t byteOffset = 0;
    size_t count = 0;
    int componentType = 0;
    bool isNormalized = false;
    int components = 1;
};

/// The run's numbers, each element within its view and the view within its buffer. The component type is known.
std::vector<double> ReadRun(const GltfFile& file, const ImportContext& context, const std::string& field,
                            const ElementRun& run) {
    const tinygltf::BufferView& view = file.At(file.GetModel().bufferViews, run.bufferView, "bufferViews");
    const ByteSpan buffer = file.At(file.GetModel().buffers, view.buffer, "buffers").data;
    if (run.count == 0) {
        return {};
    }
    const size_t elementSize =
        static_cast<size_t>(tinygltf::GetComponentSizeInBytes(run.componentType)) * run.components;
    const size_t stride = std::max(view.byteStride, elementSize);
    const bool hasView = view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset;
    const size_t room = view.byteLength - std::min(run.byteOffset, view.byteLength);
    if (!hasView || room < elementSize || run.count > (room - elementSize) / stride + 1) {
        context.Fail(field, "reaches beyond its buffer");
    }
    std::vector<double> numbers;
    numbers.reserve(run.count * run.components);
    for (size_t element = 0; element < run.count; ++element) {
        ByteReader reader(buffer.subspan(view.byteOffset + run.byteOffset + element * stride, elementSize));
        for (int component = 0; component < run.components; ++component) {
            const std::optional<double> number = ReadComponent(reader, run.componentType, run.isNormalized);
            if (!number || !std::isfinite(*number)) {
                context.Fail(field, "holds something that is not a finite number");
            }
            numbers.push_back(*number);
        }
    }
    return numbers;
}

/// An accessor without a buffer view holds zeros, which its sparse section may change; so its count alone decides what
/// it takes, and a file of a few bytes could ask for any amount. A mesh of 22 million such vertices took 10 s and
/// 1.5 GB to cook into 700 MB, from 400 bytes. 4 million elements of four numbers are far more than a model as
/// artists ship it needs, and cost a quarter as much. The limit is for the whole file, counted at each read: each
/// primitive that names one such accessor would take as much again, four of them 1.2 GB from 265 bytes.
constexpr size_t kMaxUnstoredNumbers = size_t{1} << 24;

/// `madeCount` is how many numbers such accessors of the file have given so far.
std::vector<double> MakeZeros(const ImportContext& context, const std::string& field, const ElementRun& run,
                              size_t& madeCount) {
    if (run.count > (kMaxUnstoredNumbers - madeCount) / run.components) {
        context.Fail(field, Format("has {0} elements of {1} numbers and no buffer view; accessors without one give at "
                                   "most {2} numbers in all, counted at each use",
                                   run.count, run.components, kMaxUnstoredNumbers));
    }
    madeCount += run.count * run.components;
    return std::vector<double>(run.count * run.components);
}

constexpr int kSparseIndexTypes[] = {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT};

/// Writes the elements that the accessor's sparse section gives over those of its base. The section's indices and
/// values are lists of their own, read within their views, and each index must be one of the accessor's elements.
void ApplySparse(const GltfFile& file, const ImportContext& context, const std::string& accessorField,
                 const tinygltf::Accessor& accessor, const ElementRun& base, std::vector<double>& numbers) {
    const auto& sparse = accessor.sparse;
    const std::string field = FieldPath(accessorField, "sparse");
    const std::string indicesField = FieldPath(field, "indices");
    if (sparse.count < 0 || sparse.indices.byteOffset < 0 || sparse.values.byteOffset < 0) {
        context.Fail(field, "has a count or an offset below zero");
    }
    if (std::ranges::find(kSparseIndexTypes, sparse.indices.componentType) == std::end(kSparseIndexTypes)) {
        context.Fail(indicesField, "must be unsigned bytes, shorts or ints");
    }
    const auto count = static_cast<size_t>(sparse.count);
    const std::vector<double> indices = ReadRun(file, context, indicesField,
                                                {.bufferView = sparse.indices.bufferView,
                                                 .byteOffset = static_cast<size_t>(sparse.indices.byteOffset),
                                                 .count = count,
                                                 .componentType = sparse.indices.componentType});
    ElementRun valueRun = base;
    valueRun.bufferView = sparse.values.bufferView;
    valueRun.byteOffset = static_cast<size_t>(sparse.values.byteOffset);
    valueRun.count = count;
    const std::vector<double> values = ReadRun(file, context, FieldPath(field, "values"), valueRun);
    const auto components = static_cast<size_t>(base.components);
    for (size_t entry = 0; entry < count; ++entry) {
        if (indices[entry] >= static_cast<double>(base.count)) {
            context.Fail(indicesField,
                         Format("holds the index {0}, but the accessor has {1} elements", indices[entry], base.count));
        }
        const auto element = static_cast<size_t>(indices[entry]);
        std::copy_n(values.begin() + static_cast<ptrdiff_t>(entry * components), components,
                    numbers.begin() + static_cast<ptrdiff_t>(element * components));
    }
}

/// Joins the primitives of one mesh.
class MeshReader {
public:
    MeshReader(const GltfFile& gltf, ImportContext& importContext, int meshIndex)
        : file(gltf), context(importContext), field(FieldPath("meshes", meshIndex)) {
        const tinygltf::Mesh& source = file.At(file.GetModel().meshes, meshIndex, "meshes");
        for (const AttributeRule& rule : kAttributeRules) {
            const auto has = [&](const tinygltf::Primitive& primitive) {
                return primitive.attributes.contains(rule.name);
            };
            if (std::ranges::any_of(source.primitives, has)) {
                rules.push_back(&rule);
                mesh.attributes.push_back(rule.descriptor);
            }
        }
        layout = VertexLayout(mesh.attributes);
        for (const tinygltf::Primitive& primitive : source.primitives) {
            AddPrimitive(primitive);
        }
    }

    MeshData Finish() {
        mesh.bounds = Bounds::Around(positions);
        mesh.indexFormat = mesh.vertexCount < UINT16_MAX ? IndexFormat::UInt16 : IndexFormat::UInt32;
        for (const uint32_t& index : indices) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&index);
            mesh.indices.insert(mesh.indices.end(), bytes, bytes + GetIndexSize(mesh.indexFormat));
        }
        return std::move(mesh);
    }

private:
    void AddPrimitive(const tinygltf::Primitive& primitive) {
        const std::vector<Vector4> points = ReadAttribute(primitive, kAttributeRules[0]);
        if (points.empty()) {
            context.Fail(field, "has a primitive without positions");
        }
        mesh.streams[0].resize((mesh.vertexCount + points.size()) * layout.GetStride(0));
        for (const AttributeRule* rule : rules) {
            WriteAttribute(*rule, ReadAttribute(primitive, *rule), points.size());
        }
        for (const Vector4& point : points) {
            positions.push_back(point.XYZ());
        }
        AddIndices(primitive, points.size());
        mesh.vertexCount += CountOf(points);
    }

    std::vector<Vector4> ReadAttribute(const tinygltf::Primitive& primitive, const AttributeRule& rule) const {
        const auto found = primitive.attributes.find(rule.name);
        if (found == primitive.attributes.end()) {
            return {};
        }
        const bool lacksAlpha =
            rule.descriptor.attribute == VertexAttribute::Color &&
            file.At(file.GetModel().accessors, found->second, "accessors").type == TINYGLTF_TYPE_VEC3;
        const int components = lacksAlpha ? 3 : rule.descriptor.dimension;
        const std::vector<double> numbers = file.ReadNumbers(found->second, components);
        std::vector<Vector4> values(numbers.size() / components, rule.fallback);
        for (size_t index = 0; index < numbers.size(); ++index) {
            const int axis = static_cast<int>(index % components);
            values[index / components][axis] =
                static_cast<float>(numbers[index]) * rule.scale[axis] + rule.offset[axis];
        }
        return values;
    }

    void WriteAttribute(const AttributeRule& rule, std::vector<Vector4> values, size_t count) {
        if (!values.empty() && values.size() != count) {
            context.Fail(field, Format("has {0} positions but {1} of {2}", count, values.size(), rule.name));
        }
        values.resize(count, rule.fallback);
        for (size_t vertex = 0; vertex < count; ++vertex) {
            const size_t start = (mesh.vertexCount + vertex) * layout.GetStride(0);
            rule.descriptor.Write(&mesh.streams[0][start + layout.GetOffset(rule.descriptor.attribute)],
                                  values[vertex]);
        }
    }

    void AddIndices(const tinygltf::Primitive& primitive, size_t vertexCount) {
        std::vector<double> own(vertexCount);
        std::iota(own.begin(), own.end(), 0.0);
        if (primitive.indices >= 0) {
            own = file.ReadNumbers(primitive.indices, 1);
        }
        const bool isLines = primitive.mode == TINYGLTF_MODE_LINE;
        const size_t corners = isLines ? 2 : 3;
        if (!isLines && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            context.Fail(field, Format("has a primitive of mode {0} ({1}); only triangles (4) and lines (1) are read",
                                       primitive.mode, GetModeName(primitive.mode)));
        }
        if (own.size() % corners != 0) {
            context.Fail(field, Format("has a primitive of {0} indices, which are not whole {1}", own.size(),
                                       isLines ? "lines" : "triangles"));
        }
        mesh.subMeshes.push_back(
            {CountOf(indices), CountOf(own), isLines ? MeshTopology::Lines : MeshTopology::Triangles});
        for (size_t first = 0; first < own.size(); first += corners) {
            // Front faces run clockwise here.
            std::reverse(own.begin() + first + 1, own.begin() + first + corners);
        }
        for (const double index : own) {
            if (index < 0 || index >= static_cast<double>(vertexCount)) {
                context.Fail(field, Format("has the index {0}, but only {1} vertices", index, vertexCount));
            }
            indices.push_back(mesh.vertexCount + static_cast<uint32_t>(index));
        }
    }

    const GltfFile& file;
    ImportContext& context;
    std::string field;
    std::vector<const AttributeRule*> rules;
    VertexLayout layout;
    MeshData mesh;
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
};

/// Decodes no picture, but keeps the bytes of those in data URIs, which are gone once the loader is done. A picture in
/// a buffer is read from there later, within its bounds; one in a file of its own is that file's source.
bool KeepDataUriImage(tinygltf::Image* image, int imageIndex, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void* user) {
    if (image->bufferView < 0 && image->uri.empty()) {
        (*static_cast<std::map<int, Bytes>*>(user))[imageIndex].assign(bytes, bytes + size);
    }
    return true;
}

}  // namespace

GltfFile::GltfFile(ImportContext& importContext, const std::function<void(const GltfCounts&)>& checkCounts)
    : context(importContext), model(std::make_unique<tinygltf::Model>()) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(MakeFileCallbacks(context));
    loader.SetImageLoader(KeepDataUriImage, &dataUriImages);
    const GltfCounts counts = CheckStructure(context);
    if (checkCounts) {
        checkCounts(counts);
    }
    std::string error;
    std::string warning;
    const Bytes& bytes = context.GetBytes();
    const bool isLoaded =
        context.GetText().starts_with("glTF")
            ? loader.LoadBinaryFromMemory(model.get(), &error, &warning, bytes.data(), CountOf(bytes))
            : loader.LoadASCIIFromString(model.get(), &error, &warning, context.GetText().data(), CountOf(bytes), "");
    if (!isLoaded) {
        context.Fail({}, Format("is not a usable glTF file: {0}", ShowText(Split(error, '\n').front())));
    }
}

GltfFile::~GltfFile() = default;

std::vector<double> GltfFile::ReadNumbers(int accessorIndex, int components) const {
    const tinygltf::Accessor& accessor = At(model->accessors, accessorIndex, "accessors");
    const std::string field = FieldPath("accessors", accessorIndex);
    if (tinygltf::GetComponentSizeInBytes(accessor.componentType) <= 0 ||
        tinygltf::GetNumComponentsInType(accessor.type) != components) {
        context.Fail(field, Format("must be a list of elements with {0} components", components));
    }
    const ElementRun run{.bufferView = accessor.bufferView,
                         .byteOffset = accessor.byteOffset,
                         .count = accessor.count,
                         .componentType = accessor.componentType,
                         .isNormalized = accessor.normalized,
                         .components = components};
    std::vector<double> numbers = accessor.bufferView >= 0 ? ReadRun(*this, context, field, run)
                                                           : MakeZeros(context, field, run, unstoredNumberCount);
    if (accessor.sparse.isSparse) {
        ApplySparse(*this, context, field, accessor, run, numbers);
    }
    return numbers;
}

MeshData GltfFile::ReadMesh(int meshIndex) const {
    return MeshReader(*this, context, meshIndex).Finish();
}

std::string GltfFile::GetAnimationName(int animationIndex) const {
    const std::string& name = At(model->animations, animationIndex, "animations").name;
    return name.empty() ? Format("clip{0}", animationIndex) : name;
}

std::string GltfFile::GetMeshName(int meshIndex) const {
    const std::string& name = At(model->meshes, meshIndex, "meshes").name;
    const auto isNamesake = [&](const tinygltf::Mesh& mesh) { return EqualsIgnoreCase(mesh.name, name); };
    return !name.empty() && std::ranges::count_if(model->meshes, isNamesake) == 1 ? name : Format("mesh{0}", meshIndex);
}

std::optional<ByteSpan> GltfFile::ReadEmbeddedImage(int imageIndex) const {
    const tinygltf::Image& image = At(model->images, imageIndex, "images");
    if (image.bufferView < 0) {
        const auto found = dataUriImages.find(imageIndex);
        return found == dataUriImages.end() ? std::nullopt : std::optional<ByteSpan>(found->second);
    }
    const tinygltf::BufferView& view = At(model->bufferViews, image.bufferView, "bufferViews");
    const ByteSpan buffer = At(model->buffers, view.buffer, "buffers").data;
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        context.Fail(FieldPath("images", imageIndex), "reaches beyond its buffer");
    }
    return buffer.subspan(view.byteOffset, view.byteLength);
}

void GltfFile::RequireImageFile(int imageIndex) const {
    RequireFile(context, FieldPath("images", imageIndex), At(model->images, imageIndex, "images").uri);
}

std::string GltfFile::GetImageName(int imageIndex) const {
    const std::string& name = At(model->images, imageIndex, "images").name;
    if (imageNameCounts.empty()) {
        for (const tinygltf::Image& image : model->images) {
            ++imageNameCounts[ToLower(image.name)];
        }
    }
    return !name.empty() && imageNameCounts.at(ToLower(name)) == 1 ? name : Format("image{0}", imageIndex);
}

void GltfFile::FailIndex(const std::string& what, int index) const {
    context.Fail(what, Format("has no element {0}", index));
}

}  // namespace Lightfoot::Cook
