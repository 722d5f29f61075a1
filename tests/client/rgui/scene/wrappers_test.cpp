/*
 * Checks how records become engine components, from the bytes of a record to the release of what a
 * component took. The record test reads byte layouts without a client; the others open templates
 * and look at the components on the resulting game objects. Released objects go to a pool and come
 * back for later templates, so much of the code proves that settings, assets and bundle references
 * do not survive that trip. The bundle tests share a pattern: hold the bundles, open and destroy
 * views, step frames, then close the bundles, which works only if nothing else still holds them.
 */
#include "base/files.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/rgui/core/records/rgui_record_reader.h"
#include "client/rgui/scene/animation/rgui_timeline.h"
#include "client/rgui/scene/wrappers/rgui_camera.h"
#include "client/rgui/scene/wrappers/rgui_colliders.h"
#include "client/rgui/scene/wrappers/rgui_lighting.h"
#include "client/rgui/scene/wrappers/rgui_renderers.h"
#include "engine/assets/resources.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/view/volume.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"
#include "tests/support/template_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

constexpr uint8_t kTwo = 0x40;  // The last byte of 2.0f, whose others are 0.

/// Reads a record of that size which is all zero but for the given bytes, and must be used up.
template <class Item>
Item ReadSparse(size_t size, std::initializer_list<std::pair<size_t, uint8_t>> bytesAt) {
    Bytes bytes(size);
    for (const auto& [offset, value] : bytesAt) {
        // The checked access makes an offset beyond the record's size throw, where a plain index
        // would write outside the buffer.
        bytes.at(offset) = value;
    }
    // Records refer to vectors and colours by their index in a pool. Entry 0 is what a zero byte
    // selects, so the entries at 1 differ from it, and the curve and gradient pools need one entry
    // for index 0 to find.
    const RGUIValuePools pools{.float3Pool = {Vector3::kZero, Vector3::kUp},
                               .colorPool = {Color::kWhite, Color::kRed},
                               .animationCurvePool = {{}},
                               .gradientPool = {{}}};
    ByteReader reader(bytes);
    RGUIRecordReader archive(reader, pools);
    Item item;
    Fields(archive, item);
    // Being at the end without a failure pins the size from both sides: a layout that reads too
    // much fails, and one that reads too little leaves bytes over.
    EXPECT_TRUE(!reader.IsFailed() && reader.IsAtEnd());
    return item;
}

TEST(WrapperRecordsTest, IrregularLayoutsLieAsTheFilesHaveThem) {
    // A light without shadows takes 13 bytes: byte 1 picks colour 1, red, and byte 12 ends the
    // intensity.
    const auto plain = ReadSparse<LightItem>(13, {{1, 1}, {12, kTwo}});
    EXPECT_TRUE(plain.color == Color::kRed && plain.intensity == 2.0f && plain.shadow.strength == 0.0f);
    // Byte 3 turns shadows on, and the record grows by 17 bytes to 30. The shadow fields come
    // before the intensity, whose last byte moves from 12 to 29.
    const auto casting = ReadSparse<LightItem>(30, {{3, 1}, {13, 3}, {17, kTwo}, {29, kTwo}});
    EXPECT_TRUE(casting.shadow.resolution == 3 && casting.shadow.bias == 2.0f && casting.intensity == 2.0f);

    // Byte 10 is the number of positions, 2, and the indexes follow it: 1 gives kUp, and the zero
    // bytes after it give kZero. The fields behind the list therefore shift with its length.
    const auto line = ReadSparse<LineRendererItem>(25, {{10, 2}, {11, 1}, {16, 1}, {21, 7}, {23, 9}});
    EXPECT_THAT(line.positions, testing::ElementsAre(Vector3::kUp, Vector3::kZero));
    EXPECT_TRUE(line.useWorldSpace && line.sortingOrder == 7 && line.materialId == 9);

    // The last byte set is 41 of 50, so the tail of the layout is covered only by the check in
    // ReadSparse that the record is used up.
    const auto trail = ReadSparse<TrailRendererItem>(50, {{16, kTwo}, {28, kTwo}, {30, 2}, {35, 4}, {41, 1}});
    EXPECT_TRUE(trail.widthMultiplier == 2.0f && trail.time == 2.0f && !trail.emitting && trail.numCapVertices == 4);
    EXPECT_EQ(trail.alignment, LineAlignment::TransformZ);

    // The size ends at byte 7, the material lies at 24, and the orthographic flag is the very last
    // byte.
    const auto projector = ReadSparse<ProjectorItem>(27, {{7, kTwo}, {24, 5}, {26, 1}});
    EXPECT_TRUE(projector.orthographicSize == 2.0f && projector.materialId == 5 && projector.orthographic);
}

class WrappersTest : public TemplateTest {
protected:
    template <class T>
    Handle<T> Get(std::string_view path) const {
        // Looks in the view opened last, with an empty path for its root. Once that view is
        // destroyed, the tests go through a game object handle they kept instead.
        return Find(path).GetGameObject()->template GetComponent<T>();
    }

    /// The night profile and the digits font, in the bundles that the volume and the text mesh read them from.
    static SourceFiles ProfileAndFont() {
        // The directory is the bundle's name and the rest the asset's. The profile is asked for as
        // night, without its extension, but the font as digits.font, with it.
        return {
            {"fx/night.asset", R"({"class": "VolumeProfile", "components": []})"},
            {"uis/fonts_bundle/digits.font", R"({"fontSize": 32, "lineHeight": 32, "textureSize": {"x": 32, "y": 32},
                    "glyphs": [{"character": "7", "rect": [0, 0, 32, 32], "advance": 32}]})"}};
    }

    /// ProfileAndFont with the templates given.
    void StartWithProfileAndFont(const SourceFiles& templates) {
        SourceFiles files = ProfileAndFont();
        files.insert(templates.begin(), templates.end());
        Start(files);
    }

    /// Opens both bundles for the test, as a holder of its own.
    bool HoldBundles() {
        bool isOpen = true;
        for (const std::string_view name : kBundles) {
            // LoadBundle stands first so that it runs for each name, even after one has failed.
            // Only its success is kept here; the hold itself ends in
            // ExpectOnlyTheTestHoldsTheBundles.
            isOpen = LoadBundle(name) && isOpen;
        }
        return isOpen;
    }

    /// Closes both bundles, which only a sole holder can.
    static void ExpectOnlyTheTestHoldsTheBundles(std::string_view when = {}) {
        for (const std::string_view name : kBundles) {
            // Success also uses up the test's own hold, so a test that goes on with the bundles
            // must call HoldBundles again.
            EXPECT_TRUE(WebGLBundleCache::TryAssetBundleUnloadFalse(name)) << name << " " << when;
        }
    }

    static constexpr std::string_view kBundles[] = {"fx", "uis/fonts_bundle"};
    // Must begin with its opening brace and nothing before it, because one test cuts off the first
    // character to put a name in.
    static constexpr std::string_view kSign = R"({"components": [
        {"class": "Volume", "profileBundle": "fx", "profileAsset": "night"},
        {"class": "TextMesh", "text": "7", "fontName": "digits.font"}]})";
};

// Sets unusual values through a record and others by hand, sends the object through the pool, and
// opens a template with the same three components but no settings. What is left of the first user
// would show as a value other than the default.
TEST_F(WrappersTest, RecordsReachTheEngineAndNothingOfThemReachesTheNextUser) {
    Show(R"({"components": [
                {"class": "Camera", "enabled": false, "tag": "MainCamera", "fieldOfView": 35},
                {"class": "Light", "type": "Spot", "shadows": "Soft", "shadowStrength": 0.5},
                {"class": "MeshRenderer", "sortingOrder": 4}]})",
         {{"views/plain.rgui", R"({"components": [{"class": "Camera"}, {"class": "Light"},
                                                  {"class": "MeshRenderer"}]})"}});
    const Handle<GameObject> object = view->GetGameObject();
    EXPECT_TRUE(!Get<Camera>("")->IsEnabled() && Get<Camera>("")->fieldOfView == 35.0f);
    EXPECT_TRUE(object->CompareTag("MainCamera"));
    EXPECT_TRUE(Get<Light>("")->type == LightType::Spot && Get<Light>("")->shadowStrength == 0.5f);
    EXPECT_EQ(Get<MeshRenderer>("")->GetSortingOrder(), 4);
    // These three are not in the record, so applying the next record would not necessarily
    // overwrite them; the release has to clear them.
    Get<MeshRenderer>("")->SetForceRenderingOff(true);
    Get<MeshFilter>("")->SetSharedMesh(Object::Create<Mesh>());
    Get<Camera>("")->targetTexture = Object::Create<RenderTexture>(RenderTextureDescriptor{8, 8});

    RGUIGameObjects::Destroy(object);
    Step(10);
    // Read while the object is still in the pool: the texture is let go on release, not only when
    // the next user arrives.
    EXPECT_FALSE(object->GetComponent<Camera>()->targetTexture);
    // Without the same object back from the pool, the checks below would look at a fresh one and
    // prove nothing.
    ASSERT_EQ(Open("views/plain.rgui").GetGameObject(), object);
    EXPECT_TRUE(Get<Camera>("")->IsEnabled() && Get<Camera>("")->fieldOfView == 60.0f);
    EXPECT_TRUE(object->CompareTag("Untagged"));
    EXPECT_EQ(Get<Light>("")->shadows, LightShadows::None);
    EXPECT_FALSE(Get<MeshRenderer>("")->IsForceRenderingOff() || Get<MeshFilter>("")->GetSharedMesh());
}

/// A wrapper's record in a template, what that gives the engine component, and what the defaults make of it again.
struct WrapperCase {
    // Serves as the node's name in the template, as the path to find it by, and as the label on a
    // failure.
    std::string_view name;
    std::string_view component;
    std::function<void(const Handle<GameObject>&)> fromRecord;
    std::function<void(const Handle<GameObject>&)> byDefault;
};

// Puts the cases into one template as sibling nodes. For each it checks the values from the
// record, resets the components in place, and checks the defaults. A new wrapper needs only a new
// entry, with a name not used yet and record values that differ from the defaults.
TEST_F(WrappersTest, EachWrapperGivesItsRecordOrElseItsDefaults) {
    const WrapperCase cases[] = {
        {"Camera", R"({"class": "Camera", "fieldOfView": 35, "backgroundColor": "#FF0000", "depth": 2})",
         [](const Handle<GameObject>& object) {
             const auto camera = object->GetComponent<Camera>();
             EXPECT_TRUE(camera->fieldOfView == 35.0f && camera->backgroundColor == Color::kRed && camera->depth == 2);
         },
         [](const Handle<GameObject>& object) {
             const auto camera = object->GetComponent<Camera>();
             EXPECT_EQ(camera->backgroundColor, Color(49.0f / 255.0f, 77.0f / 255.0f, 12.0f / 255.0f, 0.0f));
             EXPECT_TRUE(camera->fieldOfView == 60.0f && camera->farClipPlane == 1000.0f && camera->depth == 0.0f);
         }},
        {"Light", R"({"class": "Light", "shadows": "Hard", "shadowResolution": 2, "intensity": 3})",
         [](const Handle<GameObject>& object) {
             const auto light = object->GetComponent<Light>();
             EXPECT_TRUE(light->shadowResolution == 2 && light->intensity == 3.0f);
         },
         [](const Handle<GameObject>& object) {
             const auto light = object->GetComponent<Light>();
             EXPECT_TRUE(light->shadows == LightShadows::None && light->shadowResolution == -1);
             EXPECT_TRUE(light->shadowBias == 0.05f && light->shadowNormalBias == 0.4f && light->intensity == 1.0f);
         }},
        {"Line", R"({"class": "LineRenderer", "loop": true, "positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]]})",
         [](const Handle<GameObject>& object) {
             const auto line = object->GetComponent<LineRenderer>();
             EXPECT_THAT(line->positions, testing::ElementsAre(Vector3::kZero, Vector3::kRight, Vector3::kUp));
             // The record does not mention receiveShadows; the false comes from the wrapper.
             EXPECT_TRUE(line->loop && line->receiveShadows == false);
         },
         [](const Handle<GameObject>& object) {
             const auto line = object->GetComponent<LineRenderer>();
             // The default line is not empty but has two points, from the origin to one unit
             // forward.
             EXPECT_THAT(line->positions, testing::ElementsAre(Vector3::kZero, Vector3::kForward));
             EXPECT_FALSE(line->loop);
         }},
        {"Sprite", R"({"class": "SpriteRenderer", "color": "#FF0000", "flipX": true, "orderInLayer": 5})",
         [](const Handle<GameObject>& object) {
             const auto sprite = object->GetComponent<SpriteRenderer>();
             EXPECT_TRUE(sprite->color == Color::kRed && sprite->flipX && !sprite->flipY);
             EXPECT_EQ(sprite->GetSortingOrder(), 5);
         },
         [](const Handle<GameObject>& object) {
             const auto sprite = object->GetComponent<SpriteRenderer>();
             EXPECT_TRUE(sprite->color == Color::kWhite && !sprite->flipX && sprite->GetSortingOrder() == 0);
         }},
        {"Skin", R"({"class": "SkinnedMeshRenderer", "reflectionProbeUsage": "Off", "renderingLayerMask": 6,
                     "center": [0, 1, 0], "extent": [1, 1, 1]})",
         [](const Handle<GameObject>& object) {
             const auto skin = object->GetComponent<SkinnedMeshRenderer>();
             EXPECT_TRUE(skin->GetReflectionProbeUsage() == ReflectionProbeUsage::Off &&
                         skin->GetRenderingLayerMask() == 6);
             EXPECT_TRUE(skin->localBounds.center == Vector3::kUp && skin->localBounds.extents == Vector3::kOne);
         },
         [](const Handle<GameObject>& object) {
             const auto skin = object->GetComponent<SkinnedMeshRenderer>();
             EXPECT_TRUE(skin->GetReflectionProbeUsage() == ReflectionProbeUsage::Simple &&
                         skin->GetRenderingLayerMask() == 1);
             // Without a record the bounds have no extent at all.
             EXPECT_TRUE(skin->localBounds.center == Vector3::kZero && skin->localBounds.extents == Vector3::kZero);
         }},
        {"Projector", R"({"class": "Projector", "orthographic": true, "orthographicSize": 3, "fieldOfView": 20})",
         [](const Handle<GameObject>& object) {
             const auto projector = object->GetComponent<Projector>();
             EXPECT_TRUE(projector->orthographic && projector->orthographicSize == 3.0f &&
                         projector->fieldOfView == 20.0f);
         },
         [](const Handle<GameObject>& object) {
             const auto projector = object->GetComponent<Projector>();
             EXPECT_TRUE(!projector->orthographic && projector->orthographicSize == 10.0f &&
                         projector->fieldOfView == 60.0f && projector->nearClipPlane == 0.1f);
         }},
        {"Probe", R"({"class": "ReflectionProbe", "importance": 4, "size": [2, 3, 4], "center": [0, 1, 0]})",
         [](const Handle<GameObject>& object) {
             const auto probe = object->GetComponent<ReflectionProbe>();
             // The template names no mode: applying a record gives Custom, while the defaults
             // below give Baked.
             EXPECT_TRUE(probe->mode == ReflectionProbeMode::Custom && probe->importance == 4);
             EXPECT_TRUE(probe->size == Vector3(2.0f, 3.0f, 4.0f) && probe->center == Vector3::kUp);
         },
         [](const Handle<GameObject>& object) {
             const auto probe = object->GetComponent<ReflectionProbe>();
             EXPECT_TRUE(probe->mode == ReflectionProbeMode::Baked && probe->importance == 1);
             EXPECT_TRUE(probe->size == Vector3::kOne * 10.0f && probe->center == Vector3::kZero);
         }},
        {"Volume", R"({"class": "Volume", "isGlobal": false, "weight": 0.5, "priority": 2})",
         [](const Handle<GameObject>& object) {
             const auto volume = object->GetComponent<Volume>();
             EXPECT_TRUE(!volume->isGlobal && volume->weight == 0.5f && volume->priority == 2.0f);
         },
         [](const Handle<GameObject>& object) {
             const auto volume = object->GetComponent<Volume>();
             EXPECT_TRUE(volume->isGlobal && volume->weight == 1.0f && volume->priority == 0.0f);
         }},
        {"Capsule", R"({"class": "CapsuleCollider", "radius": 2, "height": 5, "direction": 2})",
         [](const Handle<GameObject>& object) {
             const auto capsule = object->GetComponent<CapsuleCollider>();
             EXPECT_TRUE(capsule->GetRadius() == 2.0f && capsule->GetHeight() == 5.0f && capsule->GetDirection() == 2);
         },
         [](const Handle<GameObject>& object) {
             const auto capsule = object->GetComponent<CapsuleCollider>();
             EXPECT_TRUE(capsule->GetRadius() == 0.5f && capsule->GetHeight() == 1.0f && capsule->GetDirection() == 1);
         }},
        {"Hull", R"({"class": "MeshCollider", "convex": true, "cookingOptions": 0})",
         [](const Handle<GameObject>& object) {
             const auto hull = object->GetComponent<MeshCollider>();
             EXPECT_TRUE(hull->IsConvex() && hull->GetCookingOptions() == 0);
         },
         [](const Handle<GameObject>& object) {
             const auto hull = object->GetComponent<MeshCollider>();
             EXPECT_TRUE(!hull->IsConvex() && hull->GetCookingOptions() == MeshCollider::kDefaultCookingOptions);
         }},
        {"Director", R"({"class": "PlayableDirector", "playOnAwake": false, "wrapMode": "Loop", "initialTime": 2})",
         [](const Handle<GameObject>& object) {
             const auto director = object->GetComponent<PlayableDirector>();
             EXPECT_TRUE(!director->playOnAwake && director->extrapolationMode == DirectorWrapMode::Loop);
             EXPECT_EQ(director->initialTime, 2.0);
         },
         [](const Handle<GameObject>& object) {
             const auto director = object->GetComponent<PlayableDirector>();
             EXPECT_TRUE(director->playOnAwake && director->extrapolationMode == DirectorWrapMode::None);
             EXPECT_TRUE(director->timeUpdateMode == DirectorUpdateMode::GameTime && director->initialTime == 0.0);
         }},
    };
    std::string children;
    // Wraps each component in a node of its own, with a comma before each but the first, as JSON
    // allows none at the end.
    for (const WrapperCase& test : cases) {
        children += children.empty() ? "" : ",";
        children += std::string(R"({"name": ")") + std::string(test.name) + R"(", "components": [)";
        children += std::string(test.component) + "]}";
    }
    Show(R"({"children": [)" + children + "]}");
    for (const WrapperCase& test : cases) {
        SCOPED_TRACE(test.name);
        const RGUINode& node = Find(test.name);
        test.fromRecord(node.GetGameObject());
        // What a component that is added at run time does, here to an engine component that a record has set.
        for (RGUICom* com : node.comBlock->GetComs()) {
            // Components without an engine component behind them are left out, as there is nothing
            // to compare afterwards.
            if (com->GetComponent()) {
                com->NoneReadInPool();
            }
        }
        test.byDefault(node.GetGameObject());
    }
}

TEST_F(WrappersTest, ASkinFindsItsBonesAndATrailDoesNotStreakAcrossAJump) {
    // Skin stands before Hip in the template, so its bones refer to nodes further down. They are
    // listed child first, and the check wants that same order back.
    Show(R"({"children": [
        {"name": "Skin", "components": [{"class": "SkinnedMeshRenderer", "rootBone": "Hip", "bones": ["Hip/Leg", "Hip"]}]},
        {"name": "Hip", "children": [{"name": "Leg", "components": [{"class": "TrailRenderer"}]}]}]})");
    const Handle<Transform> leg = Find("Hip/Leg").transform;
    EXPECT_EQ(Get<SkinnedMeshRenderer>("Skin")->GetRootBone(), Find("Hip").transform);
    EXPECT_THAT(Get<SkinnedMeshRenderer>("Skin")->GetBones(), testing::ElementsAre(leg, Find("Hip").transform));

    // Moves the leg along x, lets one frame pass and returns how many points the trail then has.
    const auto moveBy = [&](float distance) {
        leg->SetPosition(leg->GetPosition() + Vector3::kRight * distance);
        Step();
        return Get<TrailRenderer>("Hip/Leg")->GetPositionCount();
    };
    // The first two moves only build up points, so that after the third there are at least 3 to
    // lose. Steps of 9 are drawn as movement, while one of 11 counts as a jump and clears the
    // trail down to at most one point.
    moveBy(9.0f);
    moveBy(9.0f);
    EXPECT_GE(moveBy(9.0f), 3);
    EXPECT_LE(moveBy(11.0f), 1);
}

// Opens the same template before and after its bundles are loaded. The other settings apply either
// way, but the profile and the font need a bundle that is already open.
TEST_F(WrappersTest, AVolumeAndATextMeshTakeOnlyWhatTheirBundlesHoldOpenAlready) {
    StartWithProfileAndFont({{"views/sign.rgui", R"({"components": [
        {"class": "Volume", "isGlobal": false, "weight": 0.5, "profileBundle": "fx", "profileAsset": "night"},
        {"class": "TextMesh", "text": "7", "fontName": "digits.font", "richText": false}]})"}});
    const auto open = [&] {
        Open("views/sign.rgui");
        return std::pair(Get<Volume>(""), Get<TextMesh>(""));
    };
    // No bundle is open yet, and opening the view does not load one.
    const auto [early, earlyText] = open();
    EXPECT_TRUE(!early->isGlobal && early->weight == 0.5f && !early->GetProfileInUse());
    EXPECT_TRUE(!earlyText->GetFont() && !earlyText->IsRichText());

    const BundlePtr profiles = LoadBundle("fx");
    const BundlePtr fonts = LoadBundle("uis/fonts_bundle");
    // A second view next to the first, which stays alive for the last check.
    const auto [late, lateText] = open();
    // Loading the asset by hand gives the very object the component uses, not a copy of it.
    EXPECT_EQ(late->GetProfileInUse(), profiles->LoadAsset<VolumeProfile>("night"));
    EXPECT_EQ(lateText->GetFont(), fonts->LoadAsset<Font>("digits.font"));
    // Opening the bundles later does not reach back to components whose record was already
    // applied.
    EXPECT_FALSE(early->GetProfileInUse() || earlyText->GetFont());
}

// Sends one object through the pool three times, with the bundles, with them again, and with a
// record that names none. One reference too many in any round keeps a bundle from closing at the
// end.
TEST_F(WrappersTest, AVolumeAndATextMeshGiveTheirBundlesBackOnceWhenReleased) {
    StartWithProfileAndFont({{"views/sign.rgui", std::string(kSign)},
                             {"views/plain.rgui", R"({"components": [{"class": "Volume"}, {"class": "TextMesh"}]})"}});
    // Comes before the first Open, because the components take only from bundles that are already
    // open.
    ASSERT_TRUE(HoldBundles());
    // A pooled component applied again holds one reference, and one without a profile or font holds none.
    const Handle<GameObject> object = Open("views/sign.rgui").GetGameObject();
    RGUIGameObjects::Destroy(object);
    Step(10);
    // The pool must return the same object each time, otherwise no component is applied a second
    // time and the count is not tested.
    ASSERT_EQ(Open("views/sign.rgui").GetGameObject(), object);
    RGUIGameObjects::Destroy(object);
    Step(10);
    ASSERT_EQ(Open("views/plain.rgui").GetGameObject(), object);
    RGUIGameObjects::Destroy(object);
    Step(10);
    ExpectOnlyTheTestHoldsTheBundles();
}

TEST_F(WrappersTest, AReleasedVolumeAndTextMeshKeepNothingThatTheirBundlesGaveThem) {
    StartWithProfileAndFont({{"views/sign.rgui", std::string(kSign)}});
    ASSERT_TRUE(HoldBundles());
    const Handle<GameObject> object = Open("views/sign.rgui").GetGameObject();
    // Uncounted handles watch the assets without keeping them loaded; a counted one would make the
    // last checks fail by itself.
    const Handle<VolumeProfile> profile = Get<Volume>("")->GetProfileInUse().Uncounted();
    const Handle<Font> font = Get<TextMesh>("")->GetFont().Uncounted();
    // Both must be there first, or the final checks for their absence would pass for handles that
    // were empty from the start.
    ASSERT_TRUE(profile && font);

    RGUIGameObjects::Destroy(object);
    Step(10);
    // Asked of the kept object, which is in the pool now and must already have dropped its profile
    // and font.
    EXPECT_FALSE(object->GetComponent<Volume>()->GetProfileInUse());
    EXPECT_FALSE(object->GetComponent<TextMesh>()->GetFont());
    // Closing the bundles keeps what was loaded from them only for its holders, and the pooled object is none.
    ExpectOnlyTheTestHoldsTheBundles();
    // Runs after the bundles are closed, so that only a reference left in the pooled components
    // could still keep the assets, and the frame after it lets the unload finish.
    Resources::UnloadUnusedAssets();
    Step();
    EXPECT_FALSE(profile);
    EXPECT_FALSE(font);
}

// A dynamic font brings more to release than a ready-made one: the renderer holds its material,
// and the material its glyph texture. One of these kept by the pooled object would stay loaded
// after the bundle closes.
TEST_F(WrappersTest, AReleasedTextMeshLetsADynamicFontGoWithItsMaterialAndGlyphs) {
    Start({{"uis/fonts_bundle/gamefont.ttf", std::string(AsText(*ReadFile(kTestFontPath)))},
           {"views/sign.rgui", R"({"components": [{"class": "TextMesh", "text": "7", "fontName": "gamefont.ttf"}]})"}});
    ASSERT_TRUE(LoadBundle("uis/fonts_bundle"));
    const Handle<GameObject> object = Open("views/sign.rgui").GetGameObject();
    // Gives the text a frame to be drawn before its material and texture are looked at.
    Step();
    // The font draws with a material and a glyph texture of its own making.
    const Handle<Material> fontMaterial = Get<MeshRenderer>("")->GetSharedMaterial().Uncounted();
    ASSERT_TRUE(fontMaterial && fontMaterial->GetMainTexture());
    const Handle<Texture> glyphs = fontMaterial->GetMainTexture().Uncounted();
    const Handle<Font> font = Get<TextMesh>("")->GetFont().Uncounted();

    RGUIGameObjects::Destroy(object);
    Step(10);
    // The mesh renderer must drop the material as well, since clearing the font on the text mesh
    // alone would leave this reference.
    EXPECT_FALSE(object->GetComponent<MeshRenderer>()->GetSharedMaterial());
    ASSERT_TRUE(WebGLBundleCache::TryAssetBundleUnloadFalse("uis/fonts_bundle"));
    Resources::UnloadUnusedAssets();
    Step();
    EXPECT_FALSE(font);
    EXPECT_FALSE(fontMaterial);
    EXPECT_FALSE(glyphs);
}

// Covers two ways a creation or a view can end early. First it cancels an asynchronous creation
// after each possible number of frames, then it restarts the client with a view still open. After
// each part the bundles must have no holder but the test.
TEST_F(WrappersTest, VolumesAndTextMeshesCutShortByACancelOrARestartGiveTheirBundlesBack) {
    std::string signs;
    for (int index = 0; index < 6; ++index) {
        // A sign with a name: the template's object, its opening brace left off.
        signs += Format(R"({0}{{"name": "{1}", {2})", index == 0 ? "" : ",", index, kSign.substr(1));
    }
    StartWithProfileAndFont({{"views/signs.rgui", R"({"children": [)" + signs + "]}"}});

    ASSERT_TRUE(HoldBundles());
    const Handle<GameObject> source = LoadTemplate("views/signs.rgui");
    // The small budget spreads the six signs over several frames, so that a cancel can fall
    // between them.
    RGUIGameObjects::SettMaxAsyncBudget(2);
    const auto startCreation = [&] {
        return RGUIGameObjects::AsyncInstantiate(source, canvas->transform, LoadPriority::Normal);
    };
    // A whole creation first, so that the cancels below fall in each of its frames.
    const int whole = startCreation();
    int framesToBuild = 0;
    bool isError = false;
    RGUINode* made = nullptr;
    // Polls once a frame until there is a result or an error. The number of steps taken becomes
    // the range for the cancels below.
    while (!(made = RGUIGameObjects::TryGetAsyncInstantiateGameObject(whole, isError)) && !isError) {
        Step();
        ++framesToBuild;
    }
    ASSERT_TRUE(made);
    RGUIGameObjects::Destroy(made->GetGameObject());
    Step(10);
    // Both ends count: 0 cancels before any frame has run, and framesToBuild cancels once the
    // creation has had as many frames as the whole one took. If that were 3, the cancels would
    // come after 0, 1, 2 and 3 frames.
    for (int frames = 0; frames <= framesToBuild; ++frames) {
        const int id = startCreation();
        Step(frames);
        RGUIGameObjects::TryCancelAsyncInstantiateGameObject(id, true);
        // Lets what was cancelled finish its release before the next round starts, so that rounds
        // do not overlap.
        Step(10);
    }
    ExpectOnlyTheTestHoldsTheBundles("after the cancels");

    // A stop leaves the components live; the next run must not see their references, nor keep the bundles alive.
    ASSERT_TRUE(HoldBundles());
    Open("views/signs.rgui");
    // A weak pointer sees whether the bundle of the earlier run is gone without holding it open
    // itself.
    const std::weak_ptr<RGUIAssetBundle> earlier = WebGLBundleCache::PeekAssetBundle("fx");
    ASSERT_TRUE(RestartClient());
    EXPECT_TRUE(earlier.expired());
    // The fixture's canvas came from the run before the restart, and views opened from here on
    // need one of the new run.
    canvas = RGUIGameObjects::CreateCanvasNode("Canvas");
    ASSERT_TRUE(HoldBundles());
    // Opened and released once in the new run: a reference carried over from before would upset
    // the count that the last line checks.
    RGUIGameObjects::Destroy(Open("views/signs.rgui").GetGameObject());
    Step(10);
    ExpectOnlyTheTestHoldsTheBundles("after the restart");
}

// The box is centred at z = 10 and 4 deep, so its near face lies at 10 - 2 = 8 from the view. A
// ray along z hits it at distance 8, and one limited to 7 ends short of it.
TEST_F(WrappersTest, ScriptsCastRaysAtCollidersAndWriteOnTextMeshes) {
    Show(R"({"components": [{"class": "BoxCollider", "center": [0, 0, 10], "size": [2, 2, 4]},
                            {"class": "TextMesh", "text": "gate"}]})");
    // SyncTransforms comes before the first cast so that physics knows where the collider has just
    // been placed. Raycast returns the hit as a second value, which the limited cast ignores.
    Run(R"(
        local ray = Vellum.Ray.New(view.transform.position, Vellum.Vector3.New(0, 0, 1))
        Vellum.Physics.SyncTransforms()
        local isHit, hit = Vellum.Physics.Raycast(ray)
        assert(isHit and math.abs(hit.distance - 8) < 0.01 and hit.collider == view:GetComponent(Vellum.BoxCollider))
        assert(not Vellum.Physics.Raycast(ray, 7))

        local sign = view:GetComponent(Vellum.TextMesh)
        assert(sign.text == "gate")
        sign.text = "open"
        assert(sign.text == "open"))");
}

}  // namespace
}  // namespace Lightfoot
