/*
 * Feeds scene data and grid tables to their readers, first as bytes put together by hand and then
 * as sources that go through the cooker. The hand-made bytes come from the section builders, so a
 * test can damage one section and leave the others whole. Besides the parsed values, the tests
 * check which errors are logged, since some damage is reported and read past while other damage
 * makes the call fail. The last tests start a client or run the cooker itself.
 */
#include <gmock/gmock.h>

#include "base/strings.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/scene/data/rscene_logic_datas.h"
#include "client/scene/runtime/rscene_node_tree.h"
#include "tests/client/scene/hand_made_files.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SceneDataTest : public EngineTest {
protected:
    LogCapture log;
};

TEST_F(SceneDataTest, AHandMadeFileParsesFieldForField) {
    RSceneData data;
    ASSERT_TRUE(data.ReadDataInBuffer(WithSectionTable(MakeSceneSections())));
    EXPECT_THAT(log.GetErrors(), IsEmpty());

    // The same eight fields open the records of several kinds, so one matcher serves them all.
    const auto transform = FieldsAre(1, 2, 3, 4, 5, 6, 7, 8);
    const auto renderer = FieldsAre(transform, 9, CullingDisType::CullNone, MeshSizeType::High, 12, 13, 14, 15,
                                    ReflectionProbeUsage::Simple, RenderingLayerMask{17}, true);
    EXPECT_THAT(data.stringPool, ElementsAre("", "hi"));
    EXPECT_EQ(data.GetFloat3(0), (Vector3{1, 2, 3}));
    EXPECT_EQ(data.GetFloat4(0), (Vector4{4, 5, 6, 7}));
    // The byte for the twelfth field is 2 in the file and is expected as false, so a flag does not
    // become true merely by not being zero.
    EXPECT_THAT(data.environment,
                FieldsAre(1, 2, 3, 4, 5, AmbientMode::Flat, 7, 8, FogMode::Exponential, 10, 11, false, 13));
    // The shadow light, the sky, the lightmaps and the shadow masks share one section, so their
    // numbers run on from 1 to 14.
    EXPECT_EQ(data.shadowLightRotationId, 1);
    EXPECT_THAT(data.sky, FieldsAre(2, 3, 4, 5, 1, 7, 8, 9, 10));
    EXPECT_THAT(data.lightmaps, ElementsAre(FieldsAre(11, 12)));
    EXPECT_THAT(data.shadowMasks, ElementsAre(FieldsAre(13, 14)));
    // The numbers in front of the two records are 36 and -1, yet both records parse alike: that
    // number does not steer the reading.
    EXPECT_THAT(data.renderers, ElementsAre(renderer, renderer));
    EXPECT_THAT(data.effects, ElementsAre(FieldsAre(transform, CullingDisType::Cull50, 2, 3)));
    EXPECT_THAT(data.cameras, ElementsAre(FieldsAre(transform, true, false, 3, CameraClearFlags::Nothing, 5, 6, 7, 8, 9,
                                                    10, true, 12, 13, 14)));
    EXPECT_THAT(data.lights, ElementsAre(FieldsAre(transform, LightType::Directional, 2, 3, 4, 5)));
    EXPECT_THAT(data.reflectionProbes, ElementsAre(FieldsAre(transform, 1, 2, 3, 4, 5, 6)));
    EXPECT_THAT(data.heightFog, FieldsAre(true, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_THAT(data.emptys, ElementsAre(transform));
    EXPECT_THAT(data.links, ElementsAre(FieldsAre(1, 2)));
    EXPECT_THAT(data.characterLight, FieldsAre(true, 2, 3, 4, PassEvent{5}, CameraTagFlag::MainCamera, 7));
    EXPECT_THAT(data.rotateThiss, ElementsAre(FieldsAre(1, 2, 3)));
}

TEST_F(SceneDataTest, AWrongSizeIsOnlyLoggedButACutFails) {
    std::vector<Bytes> sections = MakeSceneSections();
    const Bytes whole = WithSectionTable(sections);
    // Tries every length short of the whole, so a cut at any byte, even in the last section, has
    // to fail.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(RSceneData().ReadDataInBuffer(ByteSpan(whole).first(size))) << size;
    }
    // The cuts may have logged errors of their own, which would spoil the exact list expected
    // below.
    log.Clear();

    // One byte too many in the links is logged, and the link is still read. The count of -5 gives
    // an empty list without an error, and the dropped last section leaves the 13 that the first
    // message names.
    sections[ToUnderlying(RSceneData::SerializeID::Links)].push_back(0);
    sections[ToUnderlying(RSceneData::SerializeID::Emptys)] = Packed(int16_t{-5});
    sections.pop_back();
    RSceneData data;
    EXPECT_TRUE(data.ReadDataInBuffer(WithSectionTable(sections)));
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("headCount数量不对，13"), HasSubstr("UnSerializeLinks")));
    EXPECT_EQ(data.links.size(), 1u);
    EXPECT_THAT(data.emptys, IsEmpty());
}

TEST_F(SceneDataTest, LinksInACycleAndIndicesOutsideThePoolsDoNoHarm) {
    RSceneData data;
    // Nodes 1 and 2 are each other's parent and 3 is its own, so a walk along the links that did
    // not watch for repeats would never return.
    data.emptys = {
        {.linkId = 1, .parentLinkId = 2}, {.linkId = 2, .parentLinkId = 1}, {.linkId = 3, .parentLinkId = 3}};
    RSceneNodeTree tree;
    tree.Initialize(GameObject::Create()->GetTransform(), data);
    tree.SetNodeIsActive(2, false);
    tree.SetNodeIsActive(3, false);
    EXPECT_FALSE(tree.GetLinkTransform(1)->GetGameObject()->IsActiveSelf());
    // The pools are empty, so the index of the scale points at nothing; the node keeps a scale of
    // one and the log tells of it.
    EXPECT_EQ(tree.GetLinkTransform(1)->GetLocalScale(), Vector3::kOne);
    EXPECT_GT(log.Count("outside its pool"), 0);
}

TEST_F(SceneDataTest, AGridIsExpandedOnlyWhenAllOfItIsRight) {
    WebGLUpdateUrl::SetAssetVersion("hand-made");
    log.Clear();
    RSceneLogicDatas::ReadDataInBuffer(MakeGridTable());
    // One byte more than the four cells: the last 9 must survive, which shows that nothing is
    // written past the grid.
    Bytes blocks(5, 9);
    EXPECT_TRUE(RSceneLogicDatas::TryGetBlocks(1, 2, 2, 3, blocks));
    EXPECT_THAT(blocks, ElementsAre(0, 7, 7, 7, 9));

    EXPECT_FALSE(RSceneLogicDatas::TryGetBlocks(4, 2, 2, 3, blocks));
    EXPECT_FALSE(RSceneLogicDatas::TryGetBlocks(1, 2, 2, 3, std::span(blocks).first(3)));
    EXPECT_FALSE(RSceneLogicDatas::TryGetBlocks(1, 2, 2, 4, blocks));
    // Scene 2 has a single run of 3 cells for a grid of four. The runs of scene 3 are -4 and 8,
    // whose sum of 4 would pass if only the total were compared.
    EXPECT_FALSE(RSceneLogicDatas::TryGetBlocks(2, 2, 2, 3, blocks));
    EXPECT_FALSE(RSceneLogicDatas::TryGetBlocks(3, 2, 2, 3, blocks));
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("找不到"), HasSubstr("太小"), HasSubstr("与指定的不同"),
                                             HasSubstr("不一致： 2, 3, 2, 2"), HasSubstr("溢出")));
}

using SceneSourceTest = SceneTest;

TEST_F(SceneSourceTest, ACookedGridComesWithTheStart) {
    StartClient({{"maps/a.grid", R"({"sceneIds": [7, 8], "width": 3, "height": 1, "cells": [0, 200, 200]})"}});
    Bytes blocks(3);
    // Asks for the second of the two scenes that share the grid. The 2 is the number of cells that
    // are not zero.
    EXPECT_TRUE(RSceneLogicDatas::TryGetBlocks(8, 3, 1, 2, blocks));
    EXPECT_THAT(blocks, ElementsAre(0, 200, 200));
}

TEST_F(SceneSourceTest, TheCookerNamesWhatIsWrong) {
    addsProjectContent = false;
    std::vector<std::string> crowd;
    // This makes 16384 objects, each with a position and a scale found nowhere else. Only together
    // do they come to 32768 vectors, one more than the limit, so the case also needs both kinds to
    // share a pool.
    for (int index = 0; index <= INT16_MAX / 2; ++index) {
        crowd.push_back(Format(R"({{"position": [{0}, 0, 0], "scale": [1, 2, {0}]}})", index));
    }
    const std::pair<std::string, const char*> cases[] = {
        {R"({"children": [{"kind": "Light", "mesh": "a"}]})", "objects[0].children[0].mesh"},
        {R"({"kind": "Renderer", "mesh": "rock.gltf"})", "there is no file rock.gltf"},
        {Join(crowd, ","), "more than 32767 different positions"},
    };
    for (const auto& [objects, error] : cases) {
        const SourceFiles files{{"a.rscene", MakeScene(objects, R"("sky": {})")}};
        EXPECT_THAT([&] { CookSources(files); }, testing::ThrowsMessage<std::exception>(HasSubstr(error)));
    }
}

}  // namespace
}  // namespace Lightfoot
