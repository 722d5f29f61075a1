/*
 * Loads cooked bundles through the engine and checks what comes out of them: fields, references,
 * names, lifetimes and refusals. The fixture cooks the lantern sources afresh for each of its
 * tests and opens the three resulting bundles, which refer to one another by name, so closing or
 * reopening one changes what loads from the others give. Handles turn false when their object is
 * destroyed, and most tests observe lifetimes that way. Errors are read from the captured log,
 * where taking them also clears them for the next check.
 */
#include "engine/assets/asset_bundle.h"

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/math/formatters.h"
#include "engine/platform/console.h"
#include "engine/scene/rect_transform.h"
#include "tests/engine/assets/lanterns.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace Vellum {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AssetBundleTest : public EngineTest {
protected:
    AssetBundleTest() {
        // The classes must be registered before the sources are cooked, because the cooker looks
        // up each class name and field that they mention.
        ClassRegistry::Register<Lantern, LanternStyle>();
        const auto cooked = CookFiles(kLanternFiles);
        // The cooked bundles come sorted by name: lamps, main, poems.
        lamps = AssetBundle::LoadFromMemory(cooked[0].bytes.Get());
        main = AssetBundle::LoadFromMemory(cooked[1].bytes.Get());
        poems = AssetBundle::LoadFromMemory(cooked[2].bytes.Get());
        mainBytes = ToBytes(cooked[1].bytes.Get());
    }

    Handle<LanternStyle> LoadRed() { return main->LoadAsset<LanternStyle>("red"); }

    void UnloadUnused() {
        Resources::UnloadUnusedAssets();
        Step();
    }

    // Declared before the bundles and so constructed before the constructor's body runs, which
    // means that errors from opening them are captured too.
    LogCapture log;
    Handle<AssetBundle> lamps;
    Handle<AssetBundle> main;
    Handle<AssetBundle> poems;
    // A copy of the cooked main bundle, kept because the cooked data goes away with the
    // constructor. Tests damage, cut or reopen it.
    Bytes mainBytes;
};

TEST_F(AssetBundleTest, LoadsSettingsWithTheirFieldsAndReferences) {
    const Handle<LanternStyle> red = LoadRed();
    EXPECT_EQ(red->GetName(), "red");
    // The source gives no radius, so this is the default from the class.
    EXPECT_EQ(red->radius, 1.0f);
    EXPECT_EQ(red->fuel, Fuel::Candle);
    ASSERT_EQ(red->tassels.size(), 2u);
    EXPECT_EQ(red->tassels[0].length, 3);
    EXPECT_EQ(red->tassels[1].color, Color::kGreen);
    // Halfway between the keys (0, 2) and (1, 4) the curve gives 3.
    EXPECT_EQ(red->flicker.Evaluate(0.5f), 3.0f);
    // A Fixed gradient does not blend: 0.75 lies after the red key at 0.5, so it takes the colour
    // of the next key, blue at 1. The single alpha key gives 0.25 everywhere.
    EXPECT_EQ(red->glow.Evaluate(0.75f), (Color{0, 0, 1, 0.25f}));
    // The source text starts with a UTF-8 byte order mark, which must not show up in the text.
    EXPECT_EQ(red->poem->GetText(), "moonlight");

    Object::Instantiate(red);
    // The loaded style and its clone are both enabled. The counter is static, so these exact
    // numbers also rely on styles of earlier tests in the same process having been disabled.
    EXPECT_EQ(LanternStyle::enabledCount, 2);
    Resources::UnloadAsset(red);
    EXPECT_EQ(LanternStyle::enabledCount, 1);
    EXPECT_FALSE(red);
    // An asset unloaded by itself does not stay missing: the open bundle makes it again on the
    // next load.
    EXPECT_TRUE(LoadRed());
}

TEST_F(AssetBundleTest, GivesOneObjectByAnyFormOfItsNameButOnlyOfItsClass) {
    EXPECT_THAT(poems->GetAllAssetNames(), ElementsAre("poems/moon.txt"));
    const std::vector<Handle<Object>> all = poems->LoadAllAssets();
    for (const char* name : {"poems/moon.txt", "Poems/Moon", "moon.txt", "MOON"}) {
        // Comparing handles shows that each form, with or without folder or extension and in any
        // case, finds the very object that LoadAllAssets made, not a second copy.
        EXPECT_THAT(all, ElementsAre(poems->LoadAsset(name))) << name;
    }
    // A wrong class, an unknown name and the name of a scene all give null, and none of them
    // counts as an error in the log.
    EXPECT_FALSE(poems->LoadAsset<GameObject>("moon"));
    EXPECT_FALSE(poems->LoadAsset("sun"));
    EXPECT_FALSE(main->LoadAsset("street"));
    EXPECT_THAT(log.GetErrors(), IsEmpty());
}

TEST_F(AssetBundleTest, TemplatesSleepUntilTheyAreInstantiated) {
    const Handle<Lantern> original = lamps->LoadAsset<Lantern>("paper.prefab");
    EXPECT_FALSE(original->isAwake);
    // An empty object path in the template means its root game object.
    EXPECT_EQ(original->owner, lamps->LoadAsset<GameObject>("paper"));

    const Handle<Lantern> copy = Object::Instantiate(original);
    EXPECT_TRUE(copy->isAwake);
    EXPECT_EQ(copy->GetName(), "Paper(Clone)");
    EXPECT_EQ(copy->GetGameObject()->GetLayer(), 5);
    // Cloning keeps references to assets shared, so the style is the one that main holds, while
    // the reference to the hook is moved to the copy's own child.
    EXPECT_EQ(copy->style, LoadRed());
    EXPECT_EQ(copy->hook, copy->GetTransform()->Find("Pole/Hook"));
    EXPECT_TRUE(copy->hook->Is<RectTransform>());
    EXPECT_EQ(copy->hook->GetLocalRotation(), Quaternion::Euler(0, 90, 0));
    // The hook is not switched off itself; its parent, Pole, is.
    EXPECT_FALSE(copy->hook->GetGameObject()->IsActiveInHierarchy());
}

TEST_F(AssetBundleTest, ScenesLoadByNameAndOutliveTheirBundlesData) {
    ASSERT_TRUE(SceneManager::LoadScene("Street"));
    Step();
    // Closes the bundles but keeps their objects. The cleanup that follows may then drop only what
    // the scene does not reach.
    AssetBundle::UnloadAllAssetBundles(false);
    UnloadUnused();

    const Handle<Lantern> lamp = GameObject::Find("/Lamp")->GetComponent<Lantern>();
    EXPECT_TRUE(lamp->isAwake);
    EXPECT_EQ(lamp->owner, GameObject::Find("/Inn/Door")->GetTransform());
    // This chain runs through all three bundles: the spare lantern from lamps, its style from main
    // and the poem from poems. Only the scene's lamp holds it, so each link must have been
    // followed for it to survive.
    EXPECT_TRUE(lamp->spare->style->poem);
    EXPECT_FALSE(SceneManager::LoadScene("Street"));
}

TEST_F(AssetBundleTest, UnloadsWithOrWithoutItsObjectsAndOpensAgain) {
    const Handle<LanternStyle> kept = LoadRed();
    main->Unload(false);
    EXPECT_FALSE(main);
    EXPECT_TRUE(kept);

    // The caller's buffer is longer than the bundle, and is used for something else at once.
    mainBytes.resize(mainBytes.size() + 100, 0xFF);
    main = AssetBundle::LoadFromMemory(mainBytes);
    std::ranges::fill(mainBytes, 0);
    const Handle<LanternStyle> again = LoadRed();
    // Objects left over from the first opening are not taken up by the second, which makes its
    // own.
    EXPECT_NE(again, kept);

    main->Unload(true);
    EXPECT_FALSE(again);
    // Unload(true) destroys what this opening made and not what the earlier one did, and the poem
    // belongs to another bundle.
    EXPECT_TRUE(kept->poem);
}

TEST_F(AssetBundleTest, OpensFromAFileOrSaysWhyNot) {
    const TempFolder folder;
    main->Unload(false);
    main = AssetBundle::LoadFromFile(folder.Write("main.bundle", mainBytes));
    EXPECT_EQ(LoadRed()->poem->GetText(), "moonlight");

    const Path cut = folder.Write("cut.bundle", ByteSpan(mainBytes).first(mainBytes.size() / 2));
    // An empty file cannot be mapped at all.
    const Path empty = folder.Write("empty.bundle", ByteSpan());
    // Four ways to fail: no file, a folder, half a bundle and an empty file. Taking the errors in
    // each round shows that every failure logs exactly one, with the file's name in it.
    for (const Path& unusable : {folder.GetPath() / "missing.bundle", folder.GetPath(), cut, empty}) {
        EXPECT_FALSE(AssetBundle::LoadFromFile(unusable));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(unusable.filename().string()))) << unusable;
    }
}

TEST_F(AssetBundleTest, PolledLoadsEndInTheNextFrameWhateverBecomesOfTheBundle) {
    const AssetBundleRequest plain = lamps->LoadAssetAsync("paper");
    const AssetBundleRequest kept = poems->LoadAssetAsync("moon");
    const AssetBundleRequest lost = main->LoadAssetAsync("red");
    EXPECT_FALSE(plain.IsDone());
    // The requests are still pending when their bundles close. Unload(false) lets the load of the
    // poem finish with its asset, whereas Unload(true) ends the load of the style with null; both
    // still count as done.
    poems->Unload(false);
    main->Unload(true);
    Step();

    EXPECT_TRUE(plain.IsDone() && kept.IsDone() && lost.IsDone());
    EXPECT_TRUE(kept.GetAsset());
    EXPECT_FALSE(lost.GetAsset());
    // The template itself loads from lamps, but its style lives in main, which is closed by then.
    // The reference stays null and one error says why.
    EXPECT_FALSE(plain.GetAsset().As<GameObject>()->GetComponent<Lantern>()->style);
    EXPECT_EQ(log.Count("the bundle main is not open"), 1);
}

TEST_F(AssetBundleTest, UnloadsWhatNobodyHoldsAndWhatOnlyThatHeld) {
    const int64_t before = MemoryCounters::GetTotalReserved();
    Handle<GameObject> paper = lamps->LoadAsset<GameObject>("paper");
    // An uncounted handle watches an object without keeping it alive, so the checks below do not
    // influence what is unloaded.
    const Handle<GameObject> watchedPaper = paper.Uncounted();
    const Handle<TextAsset> watchedPoem = LoadRed()->poem.Uncounted();
    const Handle<GameObject> instance = Object::Instantiate(paper);
    EXPECT_GT(MemoryCounters::GetTotalReserved(), before);

    UnloadUnused();
    // The template is held by the counted handle, and the poem by way of the template's and the
    // instance's style.
    EXPECT_TRUE(watchedPaper);

    paper = nullptr;
    UnloadUnused();
    EXPECT_FALSE(watchedPaper);
    // With the template gone, the instance still holds its style, and through that the poem.
    EXPECT_TRUE(watchedPoem);

    Object::DestroyImmediate(instance);
    UnloadUnused();
    EXPECT_FALSE(watchedPoem);
    // The bundles were already open when the first figure was taken, so an equal one means that
    // the loaded objects gave back all they had reserved.
    EXPECT_EQ(MemoryCounters::GetTotalReserved(), before);
}

TEST_F(AssetBundleTest, ReferencesMayLeadInACircleButNotOnForEver) {
    SourceFiles files;
    const auto addRing = [&files](std::string_view ring, int length) {
        for (int link = 0; link < length; ++link) {
            // Each link points to the next and the last to the first: with a length of 2, link 1
            // leads to (1 + 1) % 2 = 0. Doubled braces are literal braces to Format.
            files[Format("{0}{1}.asset", ring, link)] = Format(
                R"({{"class": "LanternStyle", "fallback": {{"$asset": "{0}{1}.asset"}}}})", ring, (link + 1) % length);
        }
    };
    addRing("short", 2);
    addRing("long", 100);
    main->Unload(true);
    main = CookAndOpen(files);

    const Handle<LanternStyle> first = main->LoadAsset<LanternStyle>("short0");
    EXPECT_EQ(first->fallback->fallback, first);
    main->LoadAsset("long0");
    // The short ring closes on the object already being made and logs nothing. The ring of 100
    // goes deeper than loading allows before it could close, and gives a single error.
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("nested too deeply")));
}

TEST_F(AssetBundleTest, MakesAnAssetAnewOnceSomethingThatItLeadsToIsUnloaded) {
    main->Unload(true);
    main = CookAndOpen({{"first.asset", R"({"class": "LanternStyle", "fallback": {"$asset": "second.asset"}})"},
                        {"second.asset", R"({"class": "LanternStyle", "fallback": {"$asset": "last.asset"}})"},
                        {"last.asset", R"({"class": "LanternStyle"})"}});
    const Handle<LanternStyle> earlier = main->LoadAsset<LanternStyle>("first");
    // Unloads the last link while the first two stay alive, which leaves the earlier chain with a
    // gap at its end.
    Resources::UnloadAsset(earlier->fallback->fallback);

    const Handle<LanternStyle> later = main->LoadAsset<LanternStyle>("first");
    EXPECT_TRUE(earlier && later->fallback->fallback);
    // The new chain is whole, so it is reused from here on instead of being made a third time.
    EXPECT_EQ(main->LoadAsset<LanternStyle>("first"), later);
    main->Unload(true);
    // The bundle still owns the replaced object as well: Unload(true) destroys both chains.
    EXPECT_FALSE(earlier || later);
}

TEST_F(AssetBundleTest, RefusesABundleThatIsCutOrDamagedAnywhere) {
    // Two refusals are logged for each byte of the bundle, which would flood the console.
    Console::SetEnabled(false);
    // Each place is tried twice, once with a single bit flipped there and once with the data cut
    // off just before it. Place 0 therefore also covers empty data.
    for (size_t place = 0; place < mainBytes.size(); ++place) {
        Bytes damaged = mainBytes;
        damaged[place] ^= 0x10;
        ASSERT_FALSE(AssetBundle::LoadFromMemory(damaged)) << place;
        ASSERT_FALSE(AssetBundle::LoadFromMemory(ByteSpan(mainBytes).first(place))) << place;
        ASSERT_EQ(log.TakeErrors().size(), 2u) << place;
    }
}

TEST_F(AssetBundleTest, PassesOverFieldsOfALaterClientButLeavesNothingOfABadAsset) {
    const std::vector<StoredAsset> assets = {
        {"later.asset", "LanternStyle", FieldValue::Record{{"radius", 2.0}, {"smoke", true}}},
        {"bad.asset", "LanternStyle", FieldValue::Record{{"radius", "wide"}}},
    };
    // Written without the cooker, which would refuse both the unknown field and the wrong type.
    const Handle<AssetBundle> bundle = AssetBundle::LoadFromMemory(BundleFile::Write("odd", assets));

    EXPECT_FALSE(bundle->LoadAsset("bad"));
    EXPECT_FALSE(bundle->LoadAsset("bad.asset"));
    // Two attempts by different names leave just one message: the failure is reported once.
    EXPECT_THAT(log.GetErrors(), ElementsAre("Cannot load bad.asset from the bundle odd: radius: must be a number"));
    // The half-read style must be gone, not merely withheld from the caller.
    EXPECT_THAT(Object::FindAll(ClassOf<LanternStyle>()), IsEmpty());
    EXPECT_EQ(bundle->LoadAsset<LanternStyle>("later")->radius, 2.0f);
}

TEST(BundleFileTest, KeepsItsLayout) {
    const std::vector<StoredAsset> assets = {{"a", "C", FieldValue::Record{{"n", true}}}};
    const Bytes bytes = BundleFile::Write("b", assets);
    const Bytes expected = {1, 0, 0,   0,  1, 0, 0, 0, 'b', 1, 0, 0, 0, 1, 0, 0, 0,   'a', 1, 0,
                            0, 0, 'C', 12, 0, 0, 0, 9, 1,   0, 0, 0, 1, 0, 0, 0, 'n', 1,   1};
    EXPECT_EQ(ToBytes(ByteSpan(bytes).first(8)), (Bytes{'L', 'F', 'A', 'B', 51, 0, 0, 0}));
    // Bytes 8 to 11 are compared by neither check; everything else in the bundle is pinned, so a
    // change of layout shows here.
    EXPECT_EQ(ToBytes(ByteSpan(bytes).subspan(12)), expected);
}

TEST_F(AssetBundleTest, FindsBuiltInResourcesInThePackageFolder) {
    const TempFolder package;
    Engine::Stop();
    Engine::Start({.platform = {.packagedRoot = package.GetPath()}});
    // The package file is not there yet. The load further down succeeds all the same, so this miss
    // must not be remembered.
    EXPECT_FALSE(Resources::Load("texts/hello"));

    const auto cooked = CookFiles({
        {"greeter.asset", R"({"class": "LanternStyle", "poem": {"$asset": "resources/texts/Hello.txt"}})"},
        {"resources/texts/Hello.txt", "hello"},
    });
    // Built-in resources form a bundle of their own, but one that is not listed as a dependency
    // even though the poem points into it.
    EXPECT_THAT(cooked[0].dependencies, IsEmpty());
    package.Write(Resources::kFileName, cooked[1].bytes.Get());

    const Handle<TextAsset> hello =
        AssetBundle::LoadFromMemory(cooked[0].bytes.Get())->LoadAsset<LanternStyle>("greeter")->poem;
    // Built-in resources are spared here, even with the order to destroy objects, so the poem
    // remains the one object that Resources also gives.
    AssetBundle::UnloadAllAssetBundles(true);
    EXPECT_EQ(hello->GetText(), "hello");
    EXPECT_EQ(hello, Resources::Load<TextAsset>("Texts/hello"));
}

}  // namespace
}  // namespace Vellum
