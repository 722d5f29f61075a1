/*
 * Cooks small source trees into bundles and checks the listed assets, the exact error texts and
 * the bytes. Sources come from maps in memory or from temporary folders; results are examined
 * directly or read back through the engine's own loader. Faults in a source are collected as
 * errors beside the cooked result, while a plan that puts one file in two bundles throws at once.
 * The tests for models build their glTF text from shared helpers, so that pictures inside a model,
 * pictures beside it and links on disk all take the same route.
 */
#include "cook/bundle_cooker.h"

#include <gmock/gmock.h>

#include "base/digest.h"
#include "base/format.h"
#include "base/strings.h"
#include "cook/bundle_writer.h"
#include "cook/import_context.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture.h"
#include "tests/engine/assets/lanterns.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_folder.h"
#include "tests/support/triangle_gltf.h"

namespace Lightfoot::Cook {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class BundleCookerTest : public EngineTest {
protected:
    BundleCookerTest() { ClassRegistry::Register<Lantern, LanternStyle>(); }
};

TEST_F(BundleCookerTest, ListsEachBundlesAssetsAndDependencies) {
    const std::vector<CookedBundle> bundles = CookFiles(kLanternFiles);
    const CookedBundle& lamps = bundles[0];

    EXPECT_THAT(lamps.dependencies, ElementsAre("main"));
    // The poems are reached only through main: the direct list names just the next bundle, while
    // the full one follows the chain.
    EXPECT_THAT(ListAllDependencies(lamps, bundles), ElementsAre("main", "poems"));
    EXPECT_THAT(ListAllDependencies(bundles[2], bundles), IsEmpty());
    ASSERT_EQ(lamps.assets.size(), 1u);
    EXPECT_EQ(lamps.assets[0].name, "paper.prefab");
    EXPECT_NE(lamps.assets[0].guid, bundles[2].assets[0].guid);
}

TEST_F(BundleCookerTest, GivesTheSameBytesFromDiskAndMemoryInAnyOrder) {
    const TempFolder folder;
    SourceTree inMemory;
    for (const char* path : {"b.txt", "deep/a.txt", ".hidden/c.txt", "notes.md"}) {
        folder.Write(path, path);
        // Each file contains its own path, so that a mix-up between files would change the cooked
        // bytes.
        inMemory.AddFile(path, path);
    }
    SourceTree onDisk;
    onDisk.AddFolder(folder.GetPath());

    // The tree in memory is given just two files, in another order. Equal bytes therefore also
    // show that List leaves out the hidden folder and notes.md.
    EXPECT_EQ(BundleCooker(onDisk, {{"all", onDisk.List()}}).CookAll()[0].bytes,
              BundleCooker(inMemory, {{"all", {"deep/a.txt", "b.txt"}}}).CookAll()[0].bytes);
    // The constructor itself throws, before any cooking: paths that differ only in case count as
    // the same file.
    EXPECT_THROW(BundleCooker(onDisk, {{"one", {"b.txt"}}, {"two", {"B.txt"}}}), CookError);
}

TEST_F(BundleCookerTest, NamesTheFileAndFieldOfEachFault) {
    // The class is already followed by a comma, so the fields passed in must not be empty.
    const auto style = [](std::string_view fields) { return Format(R"({{"class": "LanternStyle", {0}}})", fields); };
    // The lantern sits on the second child, which is why its faults are expected under
    // children[1].components[0].
    const auto lantern = [](std::string_view fields) {
        return Format(R"({{"children": [{{}}, {{"components": [{{"class": "Lantern", {0}}}]}}]}})", fields);
    };
    // Each source is paired with the start of its message. The length 70000 does not fit an
    // int16_t, which ends at 32767. An empty object path means the root, which has no Lantern
    // because the only one is on a child.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n\"class\" 1}", "x.asset: parse error at line 2"},
        {std::string(10000, '['), "x.asset: is nested too deeply"},
        {"{}", "x.asset: class: must name"},
        {R"({"class": "Lantern"})", "x.asset: class: \"Lantern\" is no known kind of Asset"},
        {style(R"("radios": 1)"), "x.asset: radios: is not a known field"},
        {style(R"("fuel": "Coal")"), "x.asset: fuel: must be a value of Fuel"},
        {style(R"("tassels": [{}, {"length": 70000}])"), "x.asset: tassels[1].length: is out of range"},
        {style(R"("tassels": [{"color": "red"}])"), "x.asset: tassels[0].color: must be"},
        {style(R"("tassels": [{}, 3])"), "x.asset: tassels[1]: must be a record"},
        {style(R"("poem": "a.txt")"), "x.asset: poem: must be a reference"},
        {style(R"("poem": {"$asset": "a.txt"})"), "x.asset: poem: no bundle holds a.txt"},
        {style(R"("poem": {"$asset": "x.asset"})"), "x.asset: poem: x.asset is no TextAsset"},
        {lantern(R"("hook": {"$object": "Nail"})"), "x.prefab: children[1].components[0].hook: there is no object"},
        {lantern(R"("spare": {"$object": ""})"), "x.prefab: children[1].components[0].spare: \"\" has no Lantern"},
        {R"({"components": [{"class": "Behaviour"}]})", "x.prefab: components[0].class:"},
        {R"({"roots": [{"name": 1}]})", "x.scene: roots[0].name: must be a text"},
    };
    for (const auto& [source, message] : cases) {
        // The text before the first colon is the file name to cook under, and its extension
        // decides whether the source is read as an asset, a template or a scene.
        const std::string file = message.substr(0, message.find(':'));
        // Exactly one error is allowed, so a fault must not set off further messages.
        EXPECT_THAT(GetCookErrors({{file, source}}), ElementsAre(StartsWith(message)));
    }
}

TEST_F(BundleCookerTest, OneSourceGivesSeveralAssetsFromItsRecordsAndOptions) {
    SourceTree sources;
    sources.AddFile("art/silk.cloth", "pattern");
    // Options lie beside the source, in a file with .import added to its name.
    sources.AddFile("art/silk.cloth.import", R"({"length": 9})");
    ImportContext context(sources, "art/silk.cloth");

    FieldValue fields;
    // The options are read into a Tassel through its Fields function and written back as field
    // data, so the same description serves for options and for assets.
    fields["tassels"].Append(FieldWriter::Write(context.GetOptions<Tassel>()));
    // The text must be added first, because the style's reference needs the name that Add returns.
    // The second part is the bundle's name and has to match the one passed to Write.
    fields["poem"] = AssetReference{
        context.Add("TextAsset", FieldValue::Record{{"bytes", context.GetBytes()}}, "Motto").asset, "art"};
    context.Add("LanternStyle", std::move(fields));
    const Handle<AssetBundle> bundle = AssetBundle::LoadFromMemory(BundleFile::Write("art", context.TakeAssets()));

    // Without a class, the plain file name gives the asset that was added without a name of its
    // own.
    const Handle<LanternStyle> silk = bundle->LoadAsset("silk").As<LanternStyle>();
    EXPECT_EQ(silk->tassels.at(0).length, 9);
    EXPECT_EQ(silk->poem->GetName(), "Motto");
    // Asked for as a TextAsset, the same file name leads to the named part instead, the one that
    // the # form also finds.
    EXPECT_EQ(silk->poem, bundle->LoadAsset<TextAsset>("silk.cloth"));
    EXPECT_EQ(silk->poem, bundle->LoadAsset("silk#motto"));
    // However many assets a source gives, it is listed once, by its path.
    EXPECT_THAT(bundle->GetAllAssetNames(), ElementsAre("art/silk.cloth"));
    // The options file counts as an input along with the source itself.
    EXPECT_THAT(context.GetInputs(), ElementsAre("art/silk.cloth", "art/silk.cloth.import"));
}

/// A model of meshes by the given names, each one triangle, and of pictures, each in a data URI, for which "{0}"
/// stands. An empty name is none.
std::string MakeShape(const std::vector<std::string>& meshNames, std::string_view images) {
    std::vector<std::string> meshes;
    for (const std::string& name : meshNames) {
        meshes.push_back(Format(R"({{"name": "{0}", "primitives": [{{"attributes": {{"POSITION": 0}}}}]}})", name));
    }
    // The buffer is 36 bytes because the accessor reads 3 positions of 3 floats of 4 bytes.
    // Pictures are filled in by Replace and not by Format, so the braces in their JSON need no
    // doubling.
    return Format(R"({{"asset": {{"version": "2.0"}},
        "buffers": [{{"byteLength": 36, "uri": "data:application/octet-stream;base64,{0}"}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 36}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}}],
        "meshes": [{1}], "images": [{2}]}})",
                  ToBase64(Bytes(36)), Join(meshes, ", "),
                  Replace(images, "{0}", ToBase64(PixelImage(2, 1, Color32::kWhite).EncodePng())));
}

/// The names that the cooked bundle gives its assets.
std::vector<std::string> ListNames(const CookedBundle& bundle) {
    std::vector<std::string> names;
    std::ranges::transform(bundle.assets, std::back_inserter(names), &CookedAsset::name);
    return names;
}

TEST_F(BundleCookerTest, APictureInsideAModelIsATextureNamedByItselfOrElseByItsIndex) {
    const std::string picture = ToBase64(PixelImage(2, 1, Color32::kWhite).EncodePng());
    // Two meshes without names, and pictures of which only the last has a name that no other asset of the file has.
    const std::string model = MakeShape({"", ""}, R"({"uri": "data:image/png;base64,{0}"},
        {"name": "Mesh1", "uri": "data:image/png;base64,{0}"}, {"name": "Fur", "uri": "data:image/png;base64,{0}"},
        {"uri": "fur.png"})");
    // The last picture is a file of its own, so it has to be among the sources and is cooked as
    // fur.png, not as a part of the model.
    const std::vector<CookedBundle> bundles =
        CookFiles({{"art/Shape.gltf", model}, {"art/fur.png", std::string(AsText(*FromBase64(picture)))}});
    ASSERT_THAT(bundles[0].errors, IsEmpty());
    // The picture called Mesh1 cannot have that name, which the second mesh gets from its index,
    // and becomes image1 after its own. Names are compared and stored in lower case.
    EXPECT_THAT(ListNames(bundles[0]), ElementsAre("shape.gltf#mesh0", "shape.gltf#mesh1", "shape.gltf#image0",
                                                   "shape.gltf#image1", "shape.gltf#fur", "fur.png"));

    const Handle<AssetBundle> bundle = AssetBundle::LoadFromMemory(bundles[0].bytes.Get());
    const Handle<Texture2D> fur = bundle->LoadAsset<Texture2D>("shape.gltf#Fur");
    ASSERT_TRUE(fur);
    EXPECT_EQ(fur->GetWidth(), 2);
    // Replace spoils all three embedded pictures, yet one error is expected: the model is given up
    // at the first of them.
    EXPECT_THAT(GetCookErrors({{"art/shape.gltf", Replace(model, picture, ToBase64(AsBytes("no picture")))}}),
                ElementsAre(StartsWith("art/shape.gltf: images[0]: is not a PNG")));
}

TEST_F(BundleCookerTest, APictureThatAModelNamesByAFileMustBeAmongTheGamesFiles) {
    // The URI is percent-decoded, so my%20fur.png finds "my fur.png". From art/, two steps up end
    // outside the root, and a path with a leading slash is refused even though art/fur.png exists.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"fur.png", {}},
        {"my%20fur.png", {}},
        {"missing.png", {"art/shape.gltf: images[0]: names missing.png, but there is no such file"}},
        {"../../fur.png", {"art/shape.gltf: images[0]: names ../../fur.png, which lies outside the game's folder"}},
        {"/art/fur.png", {"art/shape.gltf: images[0]: names /art/fur.png, which lies outside the game's folder"}},
    };
    const std::string picture(AsText(PixelImage(2, 1, Color32::kWhite).EncodePng()));
    for (const auto& [uri, refusals] : cases) {
        // Slips a list of images in front of the model's meshes by replacing that key with the
        // list followed by the key again.
        const std::string images = Format(R"("images": [{{"uri": "{0}"}}], "meshes")", uri);
        const SourceFiles files = {
            {"art/shape.gltf", Replace(kTriangle, R"("meshes")", images)},
            {"art/fur.png", picture},
            {"art/my fur.png", picture},
        };
        // Whole messages are compared here, and an empty list means that the model cooks without
        // error.
        EXPECT_EQ(GetCookErrors(files), refusals) << uri;
    }
}

TEST_F(BundleCookerTest, ASourceThatALinkLeadsOutOfTheGamesFolderIsRefusedNamingWhereItLeads) {
    const TempFolder game;
    const TempFolder outside;
    outside.Write("prices.bytes", "secret prices");
    outside.Write("prices.json", R"({"secret": "prices"})");
    outside.Write("fur.png", PixelImage(2, 1, Color32::kWhite).EncodePng());
    // The model names the picture by a relative file name, which in this folder turns out to be a
    // link.
    game.Write("art/shape.gltf", MakeShape({"shape"}, R"({"uri": "fur.png"})"));
    game.Write("tables/real.bytes", "real prices");
    for (const char* name : {"prices.bytes", "prices.json"}) {
        std::filesystem::create_symlink(outside / name, game / "tables" / name);
    }
    std::filesystem::create_symlink(outside / "fur.png", game / "art/fur.png");
    // A relative target is resolved from the folder of the link, so this one stays inside the game
    // and must be accepted.
    std::filesystem::create_symlink("real.bytes", game / "tables/alias.bytes");
    SourceTree sources;
    sources.AddFolder(game.GetPath());
    const CookedBundle bundle = BundleCooker(sources, {{"all", sources.List()}}).CookAll()[0];

    // The temporary folder may itself be reached through a link, whereas the messages name the
    // resolved target.
    const Path realOutside = std::filesystem::canonical(outside.GetPath());
    std::vector<std::string> refusals;
    std::ranges::transform(bundle.errors, std::back_inserter(refusals), &CookError::what);
    const auto refusal = [&](std::string_view link, std::string_view target) {
        return Format("{0}: is a link to {1}, which lies outside the game's folder", link,
                      (realOutside / target).string());
    };
    // The linked picture is refused twice: once as a source and once, with "reads" in front, on
    // behalf of the model that uses it.
    EXPECT_THAT(refusals, testing::UnorderedElementsAre(refusal("art/fur.png", "fur.png"),
                                                        "art/shape.gltf: reads " + refusal("art/fur.png", "fur.png"),
                                                        refusal("tables/prices.bytes", "prices.bytes"),
                                                        refusal("tables/prices.json", "prices.json")));
    // Refused sources do not stop the rest: the plain file and the link to it inside the game are
    // both cooked.
    EXPECT_THAT(ListNames(bundle), ElementsAre("alias.bytes", "real.bytes"));
    // Both linked price files contain this word, so finding it would mean that their contents had
    // reached the bundle.
    EXPECT_EQ(AsText(bundle.bytes.Get()).find("secret"), std::string_view::npos);
}

TEST_F(BundleCookerTest, ABundleOnItsWayIsKeptInTheFolderItIsGivenUnderNoName) {
    const TempFolder folder;
    // The cache folder does not exist beforehand; the writer has to create it.
    BundleWriter writer("all", folder / "cache");
    writer.BeginFile("a.txt");
    writer.Add({.path = "a.txt", .className = "TextAsset", .fields = FieldValue::Record()}, true);

    // Only the open file holds it: the folder lists nothing, and the system names it as deleted.
    std::vector<std::string> spills;
    // On Linux each entry here is a link to what a descriptor has open, and a file without a name
    // any more shows its old path with " (deleted)" added.
    for (const std::filesystem::directory_entry& open : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone;
        // With an error code, an entry that cannot be read gives an empty path instead of
        // throwing, and the prefix test then skips it.
        const std::string target = std::filesystem::read_symlink(open.path(), gone).string();
        if (target.starts_with((folder / "cache/").string())) {
            spills.push_back(target);
        }
    }
    EXPECT_THAT(spills, ElementsAre(testing::EndsWith(" (deleted)")));
    EXPECT_THAT(folder.ListFiles(), IsEmpty());
    std::string problem;
    // Finish comes only after the descriptors were examined, while the writer still had its file
    // open. Reading the result back shows that it is a whole bundle.
    const std::optional<BundleFile> bundle = BundleFile::Read(writer.Finish(), problem);
    ASSERT_TRUE(bundle) << problem;
    EXPECT_EQ(bundle->GetEntries().size(), 1u);
}

TEST_F(BundleCookerTest, NoPictureInsideAModelTakesTheNameOfAnotherAsset) {
    struct Case {
        std::vector<std::string> meshNames;
        std::vector<std::string> pictureNames;  ///< Empty for a picture without one.
        // The pictures' names after the #, in the order of the pictures.
        std::vector<std::string> expected;
    };
    // Pictures are named in order, and a name once given is taken whatever its case. In the last
    // case the first picture would be image0, which a mesh has, so it becomes image0_2; the second
    // asks for just that name and falls back to its index, image1.
    const Case cases[] = {
        {{"", ""}, {"image1", ""}, {"image1", "image1_2"}},
        {{"", ""}, {"", "IMAGE0"}, {"image0", "image1"}},
        {{"image0", ""}, {""}, {"image0_2"}},
        {{"image0", ""}, {"", "image0_2"}, {"image0_2", "image1"}},
    };
    for (const Case& test : cases) {
        std::vector<std::string> images;
        for (const std::string& name : test.pictureNames) {
            // The doubled braces leave a literal {0} in the text, which MakeShape later replaces
            // with the picture.
            images.push_back(Format(R"({{"name": "{0}", "uri": "data:image/png;base64,{{0}}"}})", name));
        }
        const std::vector<CookedBundle> bundles =
            CookFiles({{"art/shape.gltf", MakeShape(test.meshNames, Join(images, ", "))}});
        ASSERT_THAT(bundles[0].errors, IsEmpty()) << Join(test.pictureNames, ", ");
        const std::vector<std::string> names = ListNames(bundles[0]);
        // The two meshes come first and are copied from the result, so only the names of the
        // pictures are really compared.
        std::vector<std::string> expected = {names[0], names[1]};
        for (const std::string& name : test.expected) {
            expected.push_back("shape.gltf#" + name);
        }
        EXPECT_EQ(names, expected) << Join(test.pictureNames, ", ");
    }
}

}  // namespace
}  // namespace Lightfoot::Cook
