/*
 * Checks how components join nodes, in what order the tree and the runners call them, and how
 * their records are decoded. Trees come from the ProbeTest fixture, whose probes append their
 * calls to one shared trace that is compared as text. The trace piles up, so a test empties it
 * before the action it studies. The archive cases feed hand-made bytes straight to a pool and
 * build no tree.
 */
#include "client/rgui/core/components/rgui_runners.h"
#include "client/shell/logs/webgl_logs.h"
#include "tests/client/rgui/core/nodes/probe_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ComponentsTest = ProbeTest;

// A late component gets the calls that its node has already been through: "hidden" was awake
// before it was switched off, so it gets awake without enable, and "asleep" was never awake and
// gets nothing.
TEST_F(ComponentsTest, AComponentAddedLaterBringsItsEngineComponentsAndCatchesUp) {
    RGUIComTable::Add<Probe>(ComType::Image);
    BuildSettled({{"shown"}, {"hidden", 0}, {"asleep", 0, NodeCreateFlag::Disable}});
    NodeAt(1).SetGoActive(false);
    TakeTrace();
    for (int index = 0; index < 3; ++index) {
        NodeAt(index).entity->GetOrAddCom(ComType::Image);
    }
    EXPECT_EQ(TakeTrace(), "awake shown, enable shown, awake hidden");

    RGUIEntity& entity = *NodeAt(0).entity;
    EXPECT_TRUE(entity.GetOrAddComonentAndCom(ComType::MeshRenderer));
    EXPECT_EQ(entity.componentGroupId, 0b1100110);
    EXPECT_EQ(entity.componentGroupId, RGUICore::CalcComponentGroupId(ObjectAt(0)->GetComponentList()));
    EXPECT_TRUE(NodeAt(0).GetRenderer());
}

TEST_F(ComponentsTest, LayoutSizesGoByPriorityAndAFitterIsControlledFirst) {
    RGUIComTable::Add<Probe>(ComType::ContentSizeFitter);
    RGUINode& node = BuildSettled({{"a"}});
    Probe& fitter = *ComAs<Probe>(node.entity->GetOrAddCom(ComType::ContentSizeFitter));
    fitter.size = {10.0f, 5.0f, -1.0f};
    fitter.priority = 1;
    ProbeAt(0).size = {20.0f, 30.0f, 2.0f};
    // The fitter has the higher priority, so the least size is its 10. Its preferred 5 is raised
    // to that least size, giving 10, and its negative flexible size counts as unset, so the 2 of
    // the other probe is used.
    const auto [least, preferred, flexible] = node.comBlock->GetBlockLayoutElementSize(0);
    EXPECT_THAT((std::array{least, preferred, flexible}), ElementsAre(10.0f, 10.0f, 2.0f));
    EXPECT_EQ(node.comBlock->TryGetLayoutCom(), &fitter);

    TakeTrace();
    // Both probes sit on node "a", so the suffix tells them apart. It can be added here because a
    // probe extends the trace before it calls onStep.
    fitter.onStep = [](std::string_view) { Probe::trace.back() += " (fitter)"; };
    node.comBlock->OnControlLayout();
    EXPECT_EQ(TakeTrace(), "control a (fitter), control a");
}

TEST_F(ComponentsTest, ABlockItemWithoutAComponentOrARecordIsReportedAndTheRestIsMade) {
    Load({{"a"}});
    auto& items = RGUIDatas::GetRGUIData(kDataId)->comBlockPool[0].comItems;
    // The pool holds one record, so index 7 has none. The component is still made, but without a
    // "read" in the trace.
    items.back().poolIndex = 7;
    items.push_back({true, static_cast<ComType>(200), 0});
    items.push_back({true, ComType::WebglInputXiaoMi, -1});
    EXPECT_EQ(BuildRange(GetUILayer(), 0, 1).comBlock->GetComs().size(), 2u);
    EXPECT_EQ(TakeTrace(), "link a, awake a, enable a");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("record 7"), HasSubstr("200"), HasSubstr("XiaoMi")));
}

TEST_F(ComponentsTest, RunnersTakeAdditionsAtTheNextWalkAndRemovalsAtOnce) {
    BuildSettled({{"a"}, {"b", 0}, {"c", 0}});
    RGUIRunners::AddUpdate(&ProbeAt(0));
    RGUIRunners::AddUpdate(&ProbeAt(1));
    RGUIRunners::AddLateUpdate(&ProbeAt(0), 5);
    RGUIRunners::AddLateUpdate(&ProbeAt(1), -3);
    // This runs inside the walk, and again in a's late update. Removing b takes effect before its
    // turn comes, while c waits for the next walk and is then updated once, although it was added
    // twice.
    ProbeAt(0).onStep = [&](std::string_view) {
        RGUIRunners::RemoveUpdate(&ProbeAt(1));
        RGUIRunners::AddUpdate(&ProbeAt(2));
    };
    Step();
    EXPECT_EQ(TakeTrace(), "update a, late b, late a");
    ProbeAt(0).onStep = nullptr;
    Step();
    EXPECT_EQ(TakeTrace(), "update a, update c, late b, late a");
}

TEST_F(ComponentsTest, AReleasedComponentLeavesItsRunnersEvenIfItsStorageIsReused) {
    BuildSettled({{"old"}});
    // The address is kept to prove that the second build reuses the same storage. Without that
    // match the empty trace at the end would prove nothing about stale registrations.
    Probe* storage = &ProbeAt(0);
    storage->priority = 9;
    RGUIRunners::AddPreRenderCanvasesUpdate(storage);
    RGUIGameObjects::Destroy(ObjectAt(0));
    Step(2);
    BuildSettled({{"new"}});
    ASSERT_EQ(&ProbeAt(0), storage);
    EXPECT_EQ(storage->priority, 0);
    Step();
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(ComponentsTest, AScriptsReferenceDiesWithItsViewAndNeverReachesTheNextOccupant) {
    Run(R"(
        view = Vellum.GameObject.New("view")
        kept = view:AddComponent(NodePrefabList)
        keptTransform = view.transform
        calls = {}
        kept:RegisterEnableCallback(function() error("on") end, function() calls[#calls + 1] = "off" end)
        view:SetActive(false)
        view:SetActive(true)
    )");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(": on")));
    const RGUICom* storage = Eval<RGUICom*>("kept");
    Run("Vellum.GameObject.Destroy(view) assert(kept.enabled)");
    Step(2);

    Run("fresh = Vellum.GameObject.New('next'):AddComponent(NodePrefabList)");
    ASSERT_EQ(Eval<RGUICom*>("fresh"), storage);
    EXPECT_THAT(ErrorOf("kept.enabled = false"), HasSubstr("RGUINodePrefabList"));
    // The two "off" calls come from SetActive(false) and from the destruction. The failed write
    // through the old reference has left the new occupant enabled.
    Run("assert(fresh.enabled and IsNil(view) and IsNil(keptTransform) and #calls == 2)");

    // The stop that ends this test calls back into a state that is gone.
    Run("fresh:RegisterEnableCallback(nil, function() error('too late') end)");
}

TEST_F(ComponentsTest, ScriptsFindComponentsByTheirClassKeys) {
    // Probes answer to the NodePrefabList key only as a fallback. Once a real one is added to "a",
    // the search from the root counts 1 instead of 3, and when "a" is inactive the probes are
    // found again.
    RGUIComTable::Add<Probe, ProbeItem>(kProbe).FallbackKey("NodePrefabList");
    state->SetGlobal("root", Build({{"root"}, {"a", 0}, {"b", 1}}).GetGameObject());
    Run(R"(
        local b = root.transform:Find("a/b")
        assert(b == root.transform:FindByName("b") and b.parent.name == "a")
        assert(root:GetComponent(Vellum.RectTransform) == root.transform)
        assert(root:GetComponent(Vellum.Behaviour) == nil and root:AddComponent(Vellum.Behaviour) == nil)
        assert(#root:GetComponentsInChildren(Vellum.Behaviour) == 0)

        assert(#root:GetComponentsInChildren(NodePrefabList) == 3 and #b:GetComponentsInParent(NodePrefabList) == 3)
        local own = b.parent:GetOrAddComponent(NodePrefabList)
        assert(b:GetComponentInParent(NodePrefabList) == own and root:GetComponentInChildren(NodePrefabList) == own)
        assert(#root:GetComponentsInChildren(NodePrefabList) == 1)
        own.gameObject:SetActive(false)
        assert(root:GetComponentInChildren(NodePrefabList) ~= own)
        assert(root:GetComponentInChildren(NodePrefabList, true) == own)
    )");
    EXPECT_THAT(ErrorOf("root.transform:FindByName('a', 'b')"), HasSubstr("invalid arguments"));
}

struct WideItem {
    bool flag = false;
    Color color = Color::kWhite;
    int order = 0;
    std::vector<int16_t> links;
};

// The order of these calls is the wire order, and "order" takes up bytes only when the flag read
// before it is true.
void Fields(RGUIArchive& archive, WideItem& item) {
    archive.Value("flag", item.flag);
    archive.Indexed("color", item.color);
    if (item.flag) {
        archive.Value("order", item.order, kAsInt16);
    }
    archive.Links("links", item.links, kAsInt8);
}

TEST_F(ComponentsTest, RecordsAreReadInWireOrderWithTheirPoolValues) {
    RGUIValuePools pools{.colorPool = {Color::kBlack}};
    // The first record has size 10: flag 1, colour index 0, order -2, one link with the value 3,
    // and two spare bytes that are skipped. The second has size 4: flag byte 2 reads as false, so
    // no order follows, and colour index 1 is outside the pool, so white stays and an error is
    // logged.
    const Bytes bytes{10, 0, 0, 0, 1, 0, 0, 0xFE, 0xFF, 1, 3, 0, 9, 9, 4, 0, 0, 0, 2, 1, 0, 0};
    RGUIComDataPool<WideItem> pool;
    pool.ReadBuffer({2, bytes}, pools, "Wide");
    ASSERT_EQ(pool.datas.size(), 2u);
    EXPECT_THAT(pool.datas[0], testing::FieldsAre(true, Color::kBlack, -2, ElementsAre(3)));
    EXPECT_THAT(pool.datas[1], testing::FieldsAre(false, Color::kWhite, 0, ElementsAre()));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("\"color\"")));
}

TEST_F(ComponentsTest, ADamagedBlockIsReportedAndKeepsTheRecordsBeforeTheDamage) {
    struct Case {
        int32_t count;
        Bytes bytes;
        size_t kept;
        std::string_view details;
    };
    // The details give the stopping position, counted from the offset 100, and then the block's
    // length. In "108, 16" the first record ends at 8 and the next one's size is -1, so one record
    // is kept. Spare bytes in a last record are reported too, but that record stays.
    const Case cases[] = {
        {1, {6, 0, 0, 0, 0, 0, 0, 0, 9, 9}, 1, "110, 10, 个数：1"},
        {INT32_MAX, {4, 0, 0, 0, 0, 0, 0, 0}, 1, "108, 8"},
        {2, {4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, 1, "108, 16"},
        {1, {4, 0, 0, 0, 0, 0, 0, 0xFF}, 0, "108, 8"},
        {1, {6, 0, 0, 0, 0, 0, 0, 2, 1, 0}, 0, "110, 10"},
        {0, {0, 0, 0, 0}, 0, "100, 4"},
        {-1, {}, 0, "100, 0"},
    };
    for (const Case& test : cases) {
        WebGLLogs::OnGameStop();
        RGUIComDataPool<WideItem> pool;
        pool.ReadBuffer({test.count, test.bytes, 100}, {.colorPool = {Color::kBlack}}, "Wide");
        EXPECT_EQ(pool.GetCount(), test.kept) << test.details;
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(HasSubstr(Format("[Wide] ReadBuffer，反序列化失败! {0}", test.details))));
    }
}

}  // namespace
}  // namespace Lightfoot
