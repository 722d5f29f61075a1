// What the cooker reads of glTF files as exporters write them, what it says of what it leaves out, and what no file
// may do to it.

#include <gmock/gmock.h>

#include <chrono>

#include "base/byte_writer.h"
#include "base/digest.h"
#include "base/format.h"
#include "base/strings.h"
#include "cook/content/content_cooker.h"
#include "tests/support/cook_runs.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/model_files.h"
#include "tests/support/triangle_gltf.h"

namespace Lightfoot::Cook {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Builds small glTF documents as JSON text, cooks them, and checks either the cooked bytes or the
// exact messages. AccessorWriter turns lists of numbers into one base64 buffer with its views and
// accessors, and MakeFigure wraps its output in meshes, a skin, a clip and materials that refer to
// the accessors by number. The same figure serves the comparison of dense with sparse storage and
// the test of warnings. The tests of errors start from a small valid document and change one piece
// of its text for each case. The last test also holds the cook to bounds of time and memory.
constexpr int kUnsignedByte = 5121;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;

/// An accessor as a test gives it: its numbers, and how they are stored.
struct AccessorData {
    const char* type;
    int componentType;
    std::vector<double> values;
    /// Whether its sparse form has a base of its own in the buffer. Without one, the base is zeros.
    bool hasSparseBase = true;
};

// The type must be one of those in the table: the entry found is read at once, with no check for a
// missing one.
int CountComponents(std::string_view type) {
    constexpr std::pair<std::string_view, int> kCounts[] = {
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT4", 16}};
    return std::ranges::find(kCounts, type, &std::pair<std::string_view, int>::first)->second;
}

/// Accessors in one buffer, dense or sparse. A sparse one lists in its sparse section the elements that differ from its
/// base: every other one over a base that holds nines in their place, or those that are not zero over none. Its
/// indices are bytes, shorts or ints by turns.
class AccessorWriter {
public:
    explicit AccessorWriter(bool isSparse) : isSparse(isSparse) {}

    // The order of the calls sets the numbers of the accessors, by which the rest of a document
    // refers to them.
    void Add(const AccessorData& data) {
        const int components = CountComponents(data.type);
        // Nine numbers of type VEC3 make three elements, so the values should be a whole multiple
        // of the components.
        const size_t count = data.values.size() / components;
        // These members come without their outer braces, so that the dense and the sparse form can
        // each add their own after them.
        std::string accessor =
            Format(R"("componentType": {0}, "count": {1}, "type": "{2}")", data.componentType, count, data.type);
        if (!isSparse) {
            accessors.push_back(
                Format(R"({{"bufferView": {0}, {1}}})", AddView(data.values, data.componentType), accessor));
            return;
        }
        // The nines make a skipped sparse section visible: they would show up in the cooked bytes
        // wherever a listed element was not put in place.
        std::vector<double> base(data.values.size(), data.hasSparseBase ? 9 : 0);
        std::vector<double> indices;
        std::vector<double> values;
        for (size_t element = 0; element < count; ++element) {
            const auto first = data.values.begin() + static_cast<ptrdiff_t>(element * components);
            const auto last = first + components;
            // Three weights over a base list only element 1, and the base keeps the true elements
            // 0 and 2 around four nines. Over no base, the positions (0,0,0), (1,0,0), (0,1,0)
            // list elements 1 and 2, and element 0 is left to the implied zeros. With a base, at
            // least two elements are needed for any to be listed.
            const bool isListed =
                data.hasSparseBase ? element % 2 == 1 : std::any_of(first, last, [](double v) { return v != 0; });
            if (isListed) {
                indices.push_back(static_cast<double>(element));
                values.insert(values.end(), first, last);
            } else {
                std::copy(first, last, base.begin() + static_cast<ptrdiff_t>(element * components));
            }
        }
        constexpr int kIndexTypes[] = {kUnsignedByte, kUnsignedShort, kUnsignedInt};
        // The number of accessors already added picks the type, so accessor 0 has bytes, 1 shorts,
        // 2 ints and 3 bytes again. Byte indices limit such an accessor to 256 elements.
        const int indexType = kIndexTypes[accessors.size() % std::size(kIndexTypes)];
        // Without a base the member "bufferView" is absent, which in glTF means that the elements
        // start as zeros.
        if (data.hasSparseBase) {
            accessor += Format(R"(, "bufferView": {0})", AddView(base, data.componentType));
        }
        // The two calls of AddView among these arguments may run in either order. That does no
        // harm, as each returns the number of its own view, but the numbers of the views must not
        // be relied on elsewhere.
        accessors.push_back(Format(
            R"({{{0}, "sparse": {{"count": {1}, "indices": {{"bufferView": {2}, "componentType": {3}}},
            "values": {{"bufferView": {4}}}}}}})",
            accessor, indices.size(), AddView(indices, indexType), indexType, AddView(values, data.componentType)));
    }

    /// The members "buffers", "bufferViews" and "accessors".
    std::string Finish() const {
        // The text has no outer braces, since the caller sets it among the other members of its
        // document. Call it after the last Add, because the length and the base64 text are taken
        // from the buffer as it stands.
        return Format(R"("buffers": [{{"byteLength": {0}, "uri": "data:application/octet-stream;base64,{1}"}}],
            "bufferViews": [{2}], "accessors": [{3}])",
                      buffer.GetBytes().size(), ToBase64(buffer.GetBytes()), Join(views, ", "), Join(accessors, ", "));
    }

private:
    int AddView(const std::vector<double>& numbers, int componentType) {
        constexpr size_t kAlignment = 4;
        // glTF wants an accessor to start at a multiple of its component's size, and four suits
        // the widest component written here. After three shorts, which take 6 bytes, the next view
        // starts at byte 8.
        while (buffer.GetBytes().size() % kAlignment != 0) {
            buffer.Write<uint8_t>(0);
        }
        // Taken after the padding, so that neither the offset nor the length of the view counts
        // the filler bytes.
        const size_t start = buffer.GetBytes().size();
        for (const double number : numbers) {
            switch (componentType) {
                case kUnsignedByte:
                    buffer.Write<uint8_t>(static_cast<uint8_t>(number));
                    break;
                case kUnsignedShort:
                    buffer.Write<uint16_t>(static_cast<uint16_t>(number));
                    break;
                case kUnsignedInt:
                    buffer.Write<uint32_t>(static_cast<uint32_t>(number));
                    break;
                // Every component type but the three above is stored as a float.
                default:
                    buffer.Write<float>(static_cast<float>(number));
            }
        }
        // No stride is given, so the elements are read as tightly packed.
        views.push_back(Format(R"({{"buffer": 0, "byteOffset": {0}, "byteLength": {1}}})", start,
                               buffer.GetBytes().size() - start));
        return static_cast<int>(views.size()) - 1;
    }

    bool isSparse;
    ByteWriter buffer;
    std::vector<std::string> views;
    std::vector<std::string> accessors;
};

/// A figure of two bones that raises one of them: a mesh "Body" of three vertices in two sub-meshes of one triangle
/// each, with morph targets, as is a second mesh that no node uses; and two materials that use extensions.
std::string MakeFigure(bool isSparse) {
    AccessorWriter writer(isSparse);
    // The document below names these by position: 0 positions, 1 joints, 2 weights, 3 and 4 the
    // indices of the two sub-meshes, 5 the inverse bind matrices, 6 the times of the keys and 7
    // their translations. A new entry belongs at the end, or those numbers must change too.
    const AccessorData accessors[] = {
        {"VEC3", kFloat, {0, 0, 0, 1, 0, 0, 0, 1, 0}, false},
        {"VEC4", kUnsignedShort, {0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0}, false},
        {"VEC4", kFloat, {1, 0, 0, 0, 0.5, 0.5, 0, 0, 0.25, 0.75, 0, 0}},
        {"SCALAR", kUnsignedShort, {0, 1, 2}},
        {"SCALAR", kUnsignedInt, {2, 1, 0}},
        {"MAT4",
         kFloat,
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},
         false},
        {"SCALAR", kFloat, {0, 0.5, 1, 1.5}},
        {"VEC3", kFloat, {0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0}, false},
    };
    for (const AccessorData& accessor : accessors) {
        writer.Add(accessor);
    }
    // This goes into the document as an argument of Format, not as its pattern, so its braces are
    // single where those of the pattern are doubled. The second sub-mesh is made from it by
    // replacing the text of its last two members, which must therefore stay side by side and
    // spelled as they are.
    const std::string primitive =
        R"({"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}, "targets": [{"POSITION": 0}],
            "indices": 3, "material": 0})";
    return Format(R"({{"asset": {{"version": "2.0"}}, {0},
        "meshes": [{{"name": "Body", "primitives": [{1}, {2}]}}, {{"primitives": [{1}]}}],
        "nodes": [{{"name": "Body", "mesh": 0, "skin": 0}}, {{"name": "Root", "children": [2]}}, {{"name": "Bone"}}],
        "skins": [{{"joints": [1, 2], "inverseBindMatrices": 5}}],
        "animations": [{{"name": "Raise", "samplers": [{{"input": 6, "output": 7}}],
            "channels": [{{"sampler": 0, "target": {{"node": 2, "path": "translation"}}}}]}}],
        "textures": [{{}}],
        "materials": [
            {{"name": "Coat", "extensions": {{"KHR_materials_sheen": {{}}, "KHR_materials_clearcoat": {{}}}},
             "pbrMetallicRoughness": {{"baseColorTexture": {{"index": 0,
                 "extensions": {{"KHR_texture_transform": {{"scale": [2, 2]}}}}}}}}}},
            {{"extensions": {{"KHR_materials_clearcoat": {{}}}}}}]}})",
                  writer.Finish(), primitive,
                  Replace(primitive, R"("indices": 3, "material": 0)", R"("indices": 4, "material": 1)"));
}

class GltfReadingTest : public Vellum::EngineTest {};

// The result holds views and not copies, so the text passed in must outlive it. Lines without the
// prefix are dropped, and the prefix is cut from the rest.
std::vector<std::string_view> ListWarnings(std::string_view said) {
    std::vector<std::string_view> warnings;
    for (const std::string_view line : Split(said, '\n')) {
        if (line.starts_with("warning: ")) {
            warnings.push_back(line.substr(std::string_view("warning: ").size()));
        }
    }
    return warnings;
}

TEST_F(GltfReadingTest, SparseAccessorsCookAsTheirDenseTwinsInAttributesIndicesSkinsAndClips) {
    // Both cooks use the same path, so that the storage of the accessors is all that differs
    // between them.
    const std::vector<CookedBundle> dense = CookFiles({{"models/figure.gltf", MakeFigure(false)}});
    const std::vector<CookedBundle> sparse = CookFiles({{"models/figure.gltf", MakeFigure(true)}});

    ASSERT_EQ(sparse.size(), 1U);
    // One mesh is expected although the document has two, as no node uses the second.
    EXPECT_EQ(sparse[0].assets.size(), 4U) << "a clip, a mesh, an avatar and the template";
    EXPECT_EQ(sparse[0].bytes, dense[0].bytes);
}

TEST_F(GltfReadingTest, ASparseSectionIsReadOnlyWithinItsViewsAndItsAccessor) {
    // One accessor of three elements: the base in view 0; the indices in view 1; the values in view 2.
    const auto model = [](std::string_view accessor, std::string_view indices) {
        // View 0 holds three elements of 12 bytes, view 1 a single short, and view 2 a single
        // element. Views 1 and 2 both start at byte 36, so the index shares its bytes with the
        // value, and 48 bytes are enough for all.
        return Format(R"({{"asset": {{"version": "2.0"}},
            "buffers": [{{"byteLength": 48, "uri": "data:application/octet-stream;base64,{0}"}}],
            "bufferViews": [{{"buffer": 0, "byteLength": 36}}, {{"buffer": 0, "byteOffset": 36, "byteLength": 2}},
                            {{"buffer": 0, "byteOffset": 36, "byteLength": 12}}],
            "accessors": [{{"componentType": 5126, "type": "VEC3", {1},
                "sparse": {{"count": 1, "indices": {2}, "values": {{"bufferView": 2}}}}}}],
            "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}]}})",
                      ToBase64(Bytes(48)), accessor, indices);
    };
    const std::string field = "models/shape.gltf: accessors[0].sparse";
    // This and the next line are the valid halves of the model. Most cases replace one of them and
    // keep the other, so that one thing is wrong at a time.
    const std::string dense = R"("bufferView": 0, "count": 3)";
    const std::string shorts = R"({"bufferView": 1, "componentType": 5123})";
    // The sizes decide the cases. An int index needs 4 bytes where view 1 has 2. A value of 12
    // bytes at offset 4 ends at 16 where view 2 ends at 12. In the last case no view bounds the
    // count, and 4,000,000,000 elements of three floats would take 48 GB of zeros, so the count
    // itself has to be refused.
    const std::pair<std::string, std::string> cases[] = {
        {model(R"("bufferView": 0, "count": 0)", shorts),
         field + ".indices: holds the index 0, but the accessor has 0 elements"},
        {model(dense, R"({"bufferView": 1, "componentType": 5125})"), field + ".indices: reaches beyond its buffer"},
        {model(dense, R"({"bufferView": 1, "componentType": 5126})"),
         field + ".indices: must be unsigned bytes, shorts or ints"},
        {model(dense, R"({"bufferView": 1, "byteOffset": -4, "componentType": 5123})"),
         field + ": has a count or an offset below zero"},
        {model(dense, R"({"bufferView": 7, "componentType": 5123})"),
         "models/shape.gltf: bufferViews: has no element 7"},
        {Replace(model(dense, shorts), R"("values": {"bufferView": 2})",
                 R"("values": {"bufferView": 2, "byteOffset": 4})"),
         field + ".values: reaches beyond its buffer"},
        {model(R"("count": 4000000000)", shorts),
         "models/shape.gltf: accessors[0]: has 4000000000 elements of 3 numbers and no buffer view"},
    };
    for (const auto& [source, message] : cases) {
        // Exactly one error is allowed for each file, so a fault must not set off further
        // complaints.
        EXPECT_THAT(GetCookErrors({{"models/shape.gltf", source}}), ElementsAre(StartsWith(message))) << source;
    }
    // The index 0 of the first case, which lies within an accessor of three.
    EXPECT_THAT(GetCookErrors({{"models/shape.gltf", model(dense, shorts)}}), IsEmpty());
}

TEST(GltfWarningTest, WhatTheCookLeavesOutIsToldOncePerFileAndKindAndFailsNothing) {
    const std::string material = R"({"shader": {"$asset": "resources/shaders/unlit.shader"}})";
    const std::string file = "models/figure.gltf: ";
    const CookRun run = CookGame({{"models/steel.mat", material},
                                  {"models/silk.material", material},
                                  {"models/figure.gltf", MakeFigure(false)},
                                  {"models/figure.gltf.import",
                                   R"({"materials": ["models/steel.mat", {"$material": "models/silk.material"}]})"}},
                                 2);
    EXPECT_EQ(run.exitCode, 0) << run.said;
    // The order is part of what is checked. A kind met again is folded into the first warning of
    // it: both materials use clearcoat, so that line ends in "(and 1 more)", while sheen is used
    // by one and has no count. Morph targets are counted by mesh, as the two sub-meshes of Body
    // add nothing to the count. The last two lines come from the materials table in the import
    // file.
    EXPECT_THAT(
        ListWarnings(run.said),
        ElementsAre(file + "meshes[0]: Body has morph targets, which are left out, and so are the channels of clips "
                           "that move their weights (and 1 more)",
                    file + "materials[0]: Coat uses KHR_materials_clearcoat, which is left out (and 1 more)",
                    file + "materials[0]: Coat uses KHR_materials_sheen, which is left out",
                    file + "materials[0]: Coat places a picture by KHR_texture_transform, which is left out",
                    AllOf(StartsWith(file + "meshes[0]: the mesh Body of Body takes the table's material "),
                          HasSubstr(" for its sub-mesh 1, which is left out")),
                    file + "Body is drawn with models/steel.mat only with RGUI off; with RGUI on, which takes "
                           "materials of the table alone, that is left out"))
        << "from the cache";
}

TEST_F(GltfReadingTest, AFileThatAModelNamesMustBeThereAndIsToldOfWhole) {
    const std::string_view dataUri =
        "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA";
    // Replace looks for this text in kTriangle, so the data URI above must match the one there to
    // the letter.
    const auto withBuffer = [&](std::string_view uri) { return Replace(kTriangle, dataUri, uri); };
    const auto withPicture = [](std::string_view uri) {
        return Replace(kTriangle, R"("meshes")", Format(R"("images": [{{"uri": "{0}"}}], "meshes")", uri));
    };
    const std::string file = "models/shape.gltf: ";
    const std::pair<std::string, std::string> cases[] = {
        {withBuffer("stip.bin"), file + "buffers[0]: names stip.bin, but there is no such file"},
        {withBuffer("st%69p.bin"), file + "buffers[0]: names st%69p.bin, but there is no such file"},
        {withBuffer("../../stip.bin"), file + "buffers[0]: names ../../stip.bin, which lies outside the game's folder"},
        {withBuffer(R"(st\u0000ip.bin)"), file + R"(buffers[0]: names st\u0000ip.bin, but there is no such file)"},
        {withPicture(R"(f\u0000ur.png)"), file + R"(images[0]: names f\u0000ur.png, but there is no such file)"},
    };
    for (const auto& [source, message] : cases) {
        EXPECT_THAT(GetCookErrors({{"models/shape.gltf", source}}), ElementsAre(message));
    }
    // %69 stands for the letter i, so the name is found only if it is decoded before the file is
    // looked up.
    EXPECT_THAT(
        GetCookErrors({{"models/shape.gltf", withBuffer("st%69p.bin")}, {"models/stip.bin", std::string(36, '\0')}}),
        IsEmpty());
}

TEST(GltfHostileFileTest, AModelNestedFifteenThousandDeepIsRefusedNamingTheFileInLittleTimeAndMemory) {
    constexpr int kDepth = 15'000;
    constexpr size_t kMostBytes = 300'000'000;
    constexpr auto kMostTime = std::chrono::seconds(10);
    std::string nestedObjects;
    for (int level = 0; level < kDepth; ++level) {
        nestedObjects += R"({"a":)";
    }
    nestedObjects += "0" + std::string(kDepth, '}');
    const std::string arrays = std::string(kDepth, '[') + std::string(kDepth, ']');
    // The two files differ in container, in place and in kind of nesting: arrays in the extras of
    // a text file here, objects in an extension of a binary file below.
    const std::string inExtras = Replace(kTriangle, R"("meshes")", Format(R"("extras": {0}, "meshes")", arrays));
    const std::string inExtension = Replace(
        kTriangle, R"("meshes")",
        Format(R"("extensionsUsed": ["EXT_deep"], "extensions": {{"EXT_deep": {0}}}, "meshes")", nestedObjects));
    // Both files go through one run, so the peak and the time below cover the two together.
    const CookRun run =
        CookGame({{"models/deep.gltf", inExtras}, {"models/deep.glb", MakeGlb(inExtension, std::string(4, '\0'))}});

    // An exit code of 1 tells a refusal from a crash, which a reader that recursed once per level
    // without a limit could end in.
    EXPECT_EQ(run.exitCode, 1) << run.said;
    // The line break in the expected text makes sure that nothing follows the message on its line.
    EXPECT_THAT(run.said, HasSubstr("models/deep.gltf: is nested too deeply\n"));
    EXPECT_THAT(run.said, HasSubstr("models/deep.glb: is nested too deeply\n"));
    EXPECT_LT(run.peakBytes, kMostBytes);
    EXPECT_LT(run.seconds, kMostTime);
    std::printf("a model of %zu KB nested %d deep: refused in %.2f s at a peak of %.0f MB\n", inExtras.size() / 1000,
                kDepth, run.seconds.count(), static_cast<double>(run.peakBytes) / 1e6);
}

}  // namespace
}  // namespace Lightfoot::Cook
