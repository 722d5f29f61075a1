// A model that nobody here made becomes a template that is made alike from the engine's bundle and from the data file.

#include <gmock/gmock.h>

#include "base/files.h"
#include "client/assets/objects/game_objects.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/math/formatters.h"
#include "tests/support/client_test.h"
#include "tests/support/model_files.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

// Read from the sample models of an installed assimp, so the tests need those files on the
// machine.
const char* const kModel = "/usr/share/assimp/models/glTF2/simple_skin/simple_skin.gltf";

/// Its second joint turns by a quarter about z in its one clip, and carries the upper half of the strip.
SourceFiles MakeGame(std::string_view materials) {
    // The keys are paths in the project and the values are the files' contents. `materials` is put
    // into the import settings as it stands, so a test can pass a value that is no material at
    // all. Doubled braces are the format's escape for single ones in the JSON.
    return {
        {"models/simple_skin.gltf", std::string(AsText(ReadFile(kModel).value()))},
        {"models/simple_skin.gltf.import",
         Format(R"({{"controller": "models/bend.controller", "materials": [{0}]}})", materials)},
        {"models/bend.controller",
         R"({"layers": [{"states": [{"clip": {"$asset": "models/simple_skin.gltf#clip0"}}]}]})"},
        {"models/orange.material",
         R"({"shader": {"$asset": "resources/shaders/unlit.shader"}, "colors": {"_Color": "#FF8000"}})"},
    };
}

/// With RGUI on and off.
class ModelTemplatesTest : public ClientTest, public testing::WithParamInterface<bool> {
protected:
    ModelTemplatesTest() {
        // Set in the constructor, which runs before SetUp, so the choice stands before any client
        // is started.
        usesRGUI = GetParam();
        addsProjectContent = true;
    }

    Handle<GameObject> Create(std::string_view assetName = "simple_skin.gltf") {
        // The completion writes to this local variable by reference. That holds because the
        // function does not return before the completion has run.
        Handle<GameObject> created;
        GameObjects::Create(
            "models", assetName, false, [&](int, const Handle<GameObject>& object) { created = object; },
            LoadPriority::High);
        // An empty handle does not end the wait, so a model that cannot be made fails here and not
        // in the caller.
        StepUntil([&] { return static_cast<bool>(created); });
        return created;
    }
};

TEST_P(ModelTemplatesTest, ASkinnedAnimatedModelIsMadeWithItsBonesMeshMaterialAndController) {
    StartClient(MakeGame(R"({"$material": "models/orange.material"})"));
    const Handle<GameObject> model = Create();
    const Handle<SkinnedMeshRenderer> skin = model->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    // The object may be handed over before its mesh and material have arrived, so they are awaited
    // separately.
    StepUntil([&] { return skin->GetSharedMesh() && skin->GetSharedMaterial(); });
    // The material's #FF8000 has 0x80 = 128 for green, hence 128 / 255 and not exactly a half.
    EXPECT_EQ(skin->GetSharedMaterial()->GetColor("_Color"), (Color{1, 128.0f / 255, 0, 1}));
    ASSERT_EQ(skin->GetBones().size(), 2u);
    EXPECT_EQ(skin->GetRootBone(), skin->GetBones()[0]);
    EXPECT_EQ(skin->GetBones()[1]->GetParent(), skin->GetBones()[0]);

    const Handle<Animator> animator = model->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    // The controller can arrive after the object as well, and without it the second below would
    // move nothing.
    StepUntil([&] { return static_cast<bool>(animator->GetRuntimeAnimatorController()); });
    // Taken before time moves on, as the angle is measured against it.
    const Quaternion rest = skin->GetBones()[1]->GetLocalRotation();
    Advance(1s);
    // The clip's whole turn is 90 degrees, so more than 45 shows that the joint really follows it.
    EXPECT_GT(Quaternion::Angle(rest, skin->GetBones()[1]->GetLocalRotation()), 45.0f);
    logs.Clear();
}

TEST_P(ModelTemplatesTest, AnAnimatedModelWithoutASkinGetsTheMeshOfItsFilter) {
    const std::string folder = "/usr/share/assimp/models/glTF2/glTF-Sample-Models/AnimatedMorphCube-glTF/";
    SourceFiles files;
    for (const char* name : {"AnimatedMorphCube.gltf", "AnimatedMorphCube.bin"}) {
        // The files keep their capitals, while the model is asked for below in small letters. The
        // .bin holds the data that the .gltf refers to, so both have to be in the project.
        files[Format("models/{0}", name)] = std::string(AsText(ReadFile(folder + name).value()));
    }
    StartClient(files);
    const Handle<MeshFilter> filter = Create("animatedmorphcube.gltf")->GetComponentInChildren<MeshFilter>();
    ASSERT_TRUE(filter);
    StepUntil([&] { return static_cast<bool>(filter->GetSharedMesh()); });
    // A cube with corners of its own for each face: 6 faces of 4 corners make 24 vertices.
    EXPECT_EQ(filter->GetSharedMesh()->GetVertexCount(), 24);
    logs.Clear();
}

TEST_P(ModelTemplatesTest, AMaterialThatIsNoPathOrTableEntryIsRefusedByItsField) {
    // The list becomes [7.5], and cooking has to fail with the position of the bad entry. No
    // client is started, as the error comes before there is anything to load.
    EXPECT_THAT([&] { CookSources(MakeGame("7.5")); },
                testing::ThrowsMessage<Cook::CookError>(testing::HasSubstr("materials[0]")));
}

// The values' bytes as they lie in memory, for the binary part of a model. The type is deduced
// from the list, so its elements must share one type: nine floats give 36 bytes, where doubles
// would give 72.
template <class T>
std::string AsString(std::initializer_list<T> values) {
    return {reinterpret_cast<const char*>(std::data(values)), values.size() * sizeof(T)};
}

/// Three triangles under one root, the first of which steps forward in the one clip, and two pictures inside the file:
/// one without a name of 3 x 2 pixels, and "Fur" of 1 x 1. The second triangle has the file's second material.
std::string MakeWalker() {
    const std::string triangle = AsString({0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f});
    const std::string times = AsString({0.0f, 1.0f});
    const std::string steps = AsString({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f});
    // The two pictures differ in size, so a test can tell from a texture's width which one it got.
    const std::vector<uint8_t> red = PixelImage(3, 2, Color32{255, 0, 0, 255}).EncodePng();
    const std::vector<uint8_t> fur = PixelImage(1, 1, Color32{90, 60, 30, 255}).EncodePng();
    const std::string pictures = std::string(AsText(red)) + std::string(AsText(fur));
    // 36 bytes of triangle, 8 of times and 24 of steps put the pictures at byte 68. They come last
    // because a PNG can have any length, and floats behind one could lose the alignment that glTF
    // asks of them.
    const size_t picturesAt = triangle.size() + times.size() + steps.size();
    // The three meshes share the one triangle, and the offsets 0, 36 and 44 must agree with the
    // order in which the parts are joined below. The pictures' offsets are filled in, since their
    // encoded lengths are known only when the test runs. The first and third meshes name no
    // material.
    const std::string json =
        Format(R"({{"asset": {{"version": "2.0"}}, "scene": 0, "scenes": [{{"nodes": [0]}}],
        "nodes": [{{"name": "Walker", "children": [1, 2, 3]}}, {{"name": "Leg", "mesh": 0}}, {{"name": "Arm", "mesh": 1}},
                  {{"name": "Head", "mesh": 2}}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}},
                   {{"primitives": [{{"attributes": {{"POSITION": 0}}, "material": 1}}]}},
                   {{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}],
        "materials": [{{}}, {{}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}},
                      {{"bufferView": 1, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]}},
                      {{"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC3"}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 36}}, {{"buffer": 0, "byteOffset": 36, "byteLength": 8}},
                        {{"buffer": 0, "byteOffset": 44, "byteLength": 24}},
                        {{"buffer": 0, "byteOffset": {0}, "byteLength": {1}}},
                        {{"buffer": 0, "byteOffset": {2}, "byteLength": {3}}}],
        "buffers": [{{"byteLength": {4}}}],
        "animations": [{{"channels": [{{"sampler": 0, "target": {{"node": 1, "path": "translation"}}}}],
                        "samplers": [{{"input": 1, "output": 2}}]}}],
        "images": [{{"bufferView": 3, "mimeType": "image/png"}},
                   {{"name": "Fur", "bufferView": 4, "mimeType": "image/png"}}]}})",
               picturesAt, red.size(), picturesAt + red.size(), fur.size(), picturesAt + pictures.size());
    // The binary part must be joined in the order that the buffer views describe: triangle, times,
    // steps, pictures.
    return MakeGlb(json, triangle + times + steps + pictures);
}

std::string MakeMaterial(std::string_view picture) {
    // Without a picture the whole "textures" entry is left out, so the material refers to no asset
    // but its shader. With one, the entry begins with the comma that separates it from the shader.
    const std::string textures =
        picture.empty() ? "" : Format(R"(, "textures": {{"_MainTex": {{"$asset": "{0}"}}}})", picture);
    return Format(R"({{"shader": {{"$asset": "resources/shaders/unlit.shader"}}{0}}})", textures);
}

/// The walker, whose file name has capitals, with materials of the table that take the given pictures.
SourceFiles MakeWalkerGame(std::string_view firstPicture = {}, std::string_view secondPicture = {}) {
    // The import settings list two materials, one for each of the walker's own, in the same order.
    // Both pictures are optional, and an empty one gives a material without a texture.
    return {
        {"models/Walker.glb", MakeWalker()},
        {"models/Walker.glb.import",
         R"({"materials": [{"$material": "models/first.material"}, {"$material": "models/second.material"}]})"},
        {"models/first.material", MakeMaterial(firstPicture)},
        {"models/second.material", MakeMaterial(secondPicture)},
    };
}

// Mesh and material arrive independently, so both are asked for. The renderer must have a
// MeshFilter beside it, since its result is used without a check.
bool IsDressed(const MeshRenderer& renderer) {
    return renderer.GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh() && renderer.GetSharedMaterial();
}

TEST_P(ModelTemplatesTest, AModelIsFoundByItsNameInAnyCaseOfLetters) {
    StartClient(MakeWalkerGame());
    EXPECT_TRUE(Create("Walker.glb"));
    // Neither this spelling nor the small letters of the tests below match the file's own name,
    // "Walker.glb".
    EXPECT_TRUE(Create("WALKER.GLB"));
    logs.Clear();
}

TEST_P(ModelTemplatesTest, EveryAssetOfAModelIsListedSoThatNoneIsCountedBeyondItsBundle) {
    StartClient(MakeWalkerGame());
    const std::vector<Handle<MeshRenderer>> renderers = Create("walker.glb")->GetComponentsInChildren<MeshRenderer>();
    // One renderer each for Leg, Arm and Head. The root has no mesh.
    ASSERT_EQ(renderers.size(), 3u);
    // The log is read only when all three are dressed, so messages from loads that end after the
    // creation are counted too.
    StepUntil(
        [&] { return std::ranges::all_of(renderers, [](const auto& renderer) { return IsDressed(*renderer); }); });
    EXPECT_EQ(logs.Count("BigBug"), 0);
    logs.Clear();
}

TEST_P(ModelTemplatesTest, APictureInsideAModelServesAsATextureByItsNameOrIndex) {
    // The picture without a name is reached by its index, as "#image0". The other is reached by
    // its name, written "#fur" although the file says "Fur".
    StartClient(MakeWalkerGame("models/Walker.glb#image0", "models/Walker.glb#fur"));
    const std::vector<Handle<MeshRenderer>> renderers = Create("walker.glb")->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 3u);
    // Uses the shared material without a check, so it may be called only when the renderer is
    // dressed.
    const auto textureOf = [&](size_t index) { return renderers[index]->GetSharedMaterial()->GetTexture("_MainTex"); };
    // The order of the conditions matters: IsDressed stands before textureOf, which needs the
    // material to be there.
    StepUntil([&] { return IsDressed(*renderers[0]) && IsDressed(*renderers[1]) && textureOf(0) && textureOf(1); });
    // 3 x 2 is the unnamed picture. The Leg names no material in the file, and it is shown with
    // the first one of the list.
    EXPECT_EQ(textureOf(0)->GetWidth(), 3);
    EXPECT_EQ(textureOf(0)->GetHeight(), 2);
    EXPECT_EQ(textureOf(1)->GetWidth(), 1);
    logs.Clear();
}

TEST_P(ModelTemplatesTest, AMaterialThatNamesAPictureTheModelLacksIsRefusedByItsOwnField) {
    SourceFiles files = MakeWalkerGame();
    // Here the material is given by its path and not as an entry of the table, so it is cooked on
    // another way than the one tested further down.
    files["models/Walker.glb.import"] = R"({"materials": ["models/fur.mat"]})";
    files["models/fur.mat"] = R"({"shader": {"$asset": "resources/shaders/unlit.shader"}, "floats": {"_Cutoff": 0.5},
                                 "textures": {"_MainTex": {"$asset": "models/Walker.glb#image7"}}})";
    // The walker has the pictures 0 and 1, so "#image7" names none. The message has to begin with
    // the material's file and field, not with the model that uses it.
    EXPECT_THAT([&] { CookSources(files); },
                testing::ThrowsMessage<Cook::CookError>(testing::HasSubstr("models/fur.mat: textures._MainTex: ")));
    // The table's materials name their pictures before any bundle is cooked, and would otherwise wait for them forever.
    EXPECT_THAT([&] { CookSources(MakeWalkerGame({}, "models/Walker.glb#image7")); },
                testing::ThrowsMessage<Cook::CookError>(
                    testing::HasSubstr("models/second.material: textures._MainTex: there is no asset")));
}

/// A figure of two bones, as tall as `height`, under a node of the given scale, whose one clip leans its hips forward
/// and bends its chest aside. Its vertices are a box on five levels: the lower three move with the hips, the top with
/// the chest, and the one between with both.
std::string MakeFigure(float nodeScale, float height) {
    constexpr int kLevels = 5;
    // The corners in x and z as shares of the height, in order around the box. A figure of height
    // 4 is 0.96 wide and 0.48 deep.
    constexpr float kCorners[4][2] = {{-0.12f, -0.06f}, {0.12f, -0.06f}, {0.12f, 0.06f}, {-0.12f, 0.06f}};
    std::vector<float> positions;
    std::vector<uint8_t> joints;
    std::vector<float> weights;
    for (int level = 0; level < kLevels; ++level) {
        // Levels 0 to 2 give 0, level 3 gives 0.5 and level 4 gives 1. Without the clamp the
        // lowest level would have a share of -1.
        const float chestShare = Clamp((static_cast<float>(level) - 2.0f) / 2.0f, 0.0f, 1.0f);
        for (const auto& [x, z] : kCorners) {
            positions.insert(positions.end(),
                             {x * height, height * static_cast<float>(level) / (kLevels - 1), z * height});
            // Four joints and four weights for each vertex, of which two are used. The unused
            // places have weight 0, so the joint 0 named there pulls nothing, and the weights add
            // up to 1.
            joints.insert(joints.end(), {0, 1, 0, 0});
            weights.insert(weights.end(), {1 - chestShare, chestShare, 0, 0});
        }
    }
    std::vector<uint16_t> indices;
    for (uint16_t level = 0; level + 1 < kLevels; ++level) {
        // Each side between two levels is two triangles, so 4 bands of 4 sides with 6 indices make
        // 96. The box has no lid or floor.
        for (uint16_t side = 0; side < 4; ++side) {
            const auto at = [&](int up, int corner) {
                // The remainder closes the ring: on level 0, the corner after 3 is vertex 0 and
                // not vertex 4, which belongs to the level above.
                return static_cast<uint16_t>((level + up) * 4 + (side + corner) % 4);
            };
            indices.insert(indices.end(), {at(0, 0), at(1, 0), at(0, 1), at(0, 1), at(1, 0), at(1, 1)});
        }
    }
    // A bind matrix undoes the joint's place at rest. The hips stand at half the height and the
    // chest a quarter above them, at 0.75, so the figure is undistorted until the clip turns a
    // joint.
    const Matrix4x4 hipsBind = Matrix4x4::Translate({0, -0.5f * height, 0});
    const Matrix4x4 chestBind = Matrix4x4::Translate({0, -0.75f * height, 0});
    std::vector<float> bindposes;
    for (const Matrix4x4& bind : {hipsBind, chestBind}) {
        for (int index = 0; index < 16; ++index) {
            // glTF stores a matrix column by column, so the row runs fastest: index 13 is row 1 of
            // column 3, the shift in y.
            bindposes.push_back(bind(index % 4, index / 4));
        }
    }
    const auto turns = [](float degrees, Vector3 axis) {
        const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
        // Two keys of x, y, z, w: no turn at the start and the full turn at the end, matching the
        // two times below.
        return std::vector<float>{0, 0, 0, 1, turn.x, turn.y, turn.z, turn.w};
    };
    const std::vector<float> times = {0.0f, 1.0f};
    const std::vector<float> hipsTurns = turns(60, Vector3::kRight);
    const std::vector<float> chestTurns = turns(90, Vector3::kForward);

    std::string buffer;
    std::string views;
    // Appends the bytes and describes them as the next buffer view. A view's number is thus the
    // order of the calls, and the accessors in the JSON count on it.
    const auto add = [&](const auto& values) {
        const size_t bytes = values.size() * sizeof(values[0]);
        views += Format(R"({0}{{"buffer": 0, "byteOffset": {1}, "byteLength": {2}}})", views.empty() ? "" : ", ",
                        buffer.size(), bytes);
        buffer.append(reinterpret_cast<const char*>(values.data()), bytes);
        // Fills up to a multiple of four, so that the next values start aligned: 5 bytes would
        // become 8. The view's length was taken before and leaves the filling out.
        buffer.resize((buffer.size() + 3) / 4 * 4, '\0');
    };
    // These become the views 0 to 5, and joints and indices follow as 6 and 7. Another order here
    // would need other numbers in the JSON's accessors.
    for (const std::vector<float>* values : std::initializer_list<const std::vector<float>*>{
             &positions, &weights, &bindposes, &times, &hipsTurns, &chestTurns}) {
        add(*values);
    }
    add(joints);
    add(indices);
    const int vertexCount = kLevels * 4;
    // The translations are relative to the parent, so the chest has 0.25 of the height where its
    // bind matrix has 0.75. The body lies beside the hips under the scaled node, so the scale
    // applies to mesh and bones alike.
    const std::string json = Format(
        R"({{"asset": {{"version": "2.0"}}, "scene": 0, "scenes": [{{"nodes": [0]}}],
        "nodes": [{{"name": "Scaled", "scale": [{0}, {0}, {0}], "children": [1, 3]}},
                  {{"name": "Hips", "translation": [0, {1}, 0], "children": [2]}},
                  {{"name": "Chest", "translation": [0, {2}, 0]}},
                  {{"name": "Body", "mesh": 0, "skin": 0}}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0, "JOINTS_0": 6, "WEIGHTS_0": 1}}, "indices": 7}}]}}],
        "skins": [{{"joints": [1, 2], "inverseBindMatrices": 2}}],
        "animations": [{{"channels": [{{"sampler": 0, "target": {{"node": 1, "path": "rotation"}}}},
                                      {{"sampler": 1, "target": {{"node": 2, "path": "rotation"}}}}],
                        "samplers": [{{"input": 3, "output": 4}}, {{"input": 3, "output": 5}}]}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": {3}, "type": "VEC3"}},
                      {{"bufferView": 1, "componentType": 5126, "count": {3}, "type": "VEC4"}},
                      {{"bufferView": 2, "componentType": 5126, "count": 2, "type": "MAT4"}},
                      {{"bufferView": 3, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]}},
                      {{"bufferView": 4, "componentType": 5126, "count": 2, "type": "VEC4"}},
                      {{"bufferView": 5, "componentType": 5126, "count": 2, "type": "VEC4"}},
                      {{"bufferView": 6, "componentType": 5121, "count": {3}, "type": "VEC4"}},
                      {{"bufferView": 7, "componentType": 5123, "count": {4}, "type": "SCALAR"}}],
        "bufferViews": [{5}], "buffers": [{{"byteLength": {6}}}]}})",
        nodeScale, 0.5f * height, 0.25f * height, vertexCount, indices.size(), views, buffer.size());
    return MakeGlb(json, buffer);
}

/// Where its vertices are drawn now, in the world.
std::vector<Vector3> PlaceSkinnedVertices(SkinnedMeshRenderer& skin) {
    // A mesh for this one measurement. It is destroyed before the function returns, after its
    // vertices have been copied out.
    const Handle<Mesh> baked = Object::Create<Mesh>();
    skin.BakeMesh(*baked);
    const Transform& place = *skin.GetTransform();
    // Position and rotation are applied but the scale is left at one, which fits vertices that
    // already carry the scale when baked. Applying it here would make the small figure a hundred
    // times too small.
    const Matrix4x4 toWorld = Matrix4x4::TRS(place.GetPosition(), place.GetRotation(), Vector3::kOne);
    std::vector<Vector3> vertices = baked->GetVertices();
    for (Vector3& vertex : vertices) {
        vertex = toWorld.MultiplyPoint3x4(vertex);
    }
    Object::DestroyImmediate(baked);
    return vertices;
}

TEST_P(ModelTemplatesTest, ASkinnedRenderersBoundsHoldItsFigureAsItIsPosedAndLittleMore) {
    SourceFiles files;
    // One is in centimetres below a node that makes them metres, as figures from several exporters are; the other is
    // a figure four metres tall.
    const std::pair<const char*, std::pair<float, float>> kFigures[] = {{"small", {0.01f, 180.0f}},
                                                                        {"large", {1.0f, 4.0f}}};
    for (const auto& [name, shape] : kFigures) {
        files[Format("models/{0}.glb", name)] = MakeFigure(shape.first, shape.second);
        // Each figure has a controller of its own, because the clip it plays lies in its own model
        // file.
        files[Format("models/{0}.glb.import", name)] = Format(R"({{"controller": "models/{0}.controller"}})", name);
        files[Format("models/{0}.controller", name)] =
            Format(R"({{"layers": [{{"states": [{{"clip": {{"$asset": "models/{0}.glb#clip0"}}}}]}}]}})", name);
    }
    StartClient(files);
    for (const auto& [name, shape] : kFigures) {
        SCOPED_TRACE(name);
        const Handle<SkinnedMeshRenderer> skin =
            Create(Format("{0}.glb", name))->GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_TRUE(skin);
        StepUntil([&] { return static_cast<bool>(skin->GetSharedMesh()); });
        // Past the middle of the one-second clip, so hips and chest are both clearly turned and
        // the box of the pose differs from that of rest.
        Advance(std::chrono::milliseconds(600));
        // Bounds that fit a figure at rest would prove nothing about a posed one, so the test
        // stops if the chest has hardly turned.
        ASSERT_GT(Quaternion::Angle(Quaternion::kIdentity, skin->GetBones()[1]->GetLocalRotation()), 20.0f)
            << "it is posed";

        const std::vector<Vector3> vertices = PlaceSkinnedVertices(*skin);
        const Bounds figure = Bounds::Around(vertices);
        const Bounds bounds = skin->GetBounds();
        // Grows with the figure, so that rounding weighs the same on both: for a diagonal of 2
        // metres it is 0.2 millimetres. It is squared below because the distance is.
        const float tolerance = figure.Size().Magnitude() * 1e-4f;
        for (const Vector3& vertex : vertices) {
            EXPECT_LE(bounds.SqrDistance(vertex), tolerance * tolerance)
                << ToString(vertex) << " lies outside " << ToString(bounds);
        }
        const float longest = std::max({figure.Size().x, figure.Size().y, figure.Size().z});
        for (int axis = 0; axis < 3; ++axis) {
            // Each axis may be twice the figure's, plus a tenth of its longest side. For a longest
            // side of 1.8 an axis of 0.3 may thus reach 0.78, and a thin axis is not held to an
            // unfairly narrow limit.
            EXPECT_LE(bounds.Size()[axis], 2 * figure.Size()[axis] + 0.1f * longest)
                << "axis " << axis << " of " << ToString(bounds) << " about " << ToString(figure);
        }
    }
    logs.Clear();
}

/// With RGUI on, a template holds no meshes: its mesh attachment asks for them once the object is made, and only the
/// forms that preload the attached assets wait for them. Two figures, so that neither finds the other's mesh loaded.
TEST_P(ModelTemplatesTest, OnlyAModelMadeWithItsAttachedAssetsIsSureToHaveItsMeshAtTheCallback) {
    StartClient({{"models/plain.glb", MakeFigure(0.01f, 180.0f)}, {"models/attached.glb", MakeFigure(0.01f, 180.0f)}});
    // Measure runs inside each completion, so its results tell the state at that moment and not
    // when the test reads them. The models differ in the call that makes them, Create for one and
    // CreateAndAttachInId for the other.
    Run(R"(
        local Id, Priority = StringPool.LuaStringToId, WebGLLoadUtility.LoadPriority
        local function Measure(model)
            local skin = model:GetComponentInChildren(Vellum.SkinnedMeshRenderer)
            return skin, skin.sharedMesh ~= nil, skin.bounds.size.y
        end
        GameObjects.Create("models", "plain.glb", false, function(id, model)
            plain, plainHadMesh, plainHeight = Measure(model)
        end, Priority.High)
        GameObjects.CreateAndAttachInId(Id("models"), Id("attached.glb"), false, function(id, model)
            attached, attachedHadMesh, attachedHeight = Measure(model)
        end, Priority.High))");
    StepUntilLua("plain and attached");
    EXPECT_TRUE(Eval<bool>("attachedHadMesh"));
    // No import settings name a controller, so the figure stands at rest and its height is 0.01 x
    // 180 = 1.8.
    EXPECT_NEAR(Eval<float>("attachedHeight"), 1.8f, 1e-3f);
    // Without RGUI the plain model has its mesh at the callback too, and with RGUI it must not
    // have it yet.
    EXPECT_EQ(Eval<bool>("plainHadMesh"), !usesRGUI);

    int frames = 0;
    // The comma counts the check and then gives the Lua answer as its result, so `frames` is the
    // number of checks until the mesh was there.
    StepUntil([&] { return ++frames, Eval<bool>("plain.sharedMesh ~= nil"); });
    EXPECT_LE(frames, 5) << "it follows within a few frames";
    // The plain model's height is read only now, since its bounds have a mesh to go by from here
    // on.
    EXPECT_NEAR(Eval<float>("plain.bounds.size.y"), 1.8f, 1e-3f);
    logs.Clear();
}

// Runs each test twice, and the name function ends the tests' names in "On" or "Off" instead of a
// bare index.
INSTANTIATE_TEST_SUITE_P(RGUI, ModelTemplatesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace Lightfoot
