/*
 * Checks the sorting orders that UIOverrideOrder nodes get from the canvas above them. SetUp
 * builds the tree, a test changes it by script or by reparenting, and SettleOrders steps some
 * frames before it reads the orders in the sequence A, B, C, D.
 */
#include "engine/ui/canvas/canvas.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

class OverrideOrderTest : public TemplateTest {
protected:
    void SetUp() override {
        Show(R"({"children": [
            {"name": "Shop", "components": [{"class": "Canvas", "overrideSorting": true, "sortingOrder": 100},
                                            {"class": "CanvasScaler", "referenceResolution": [64, 64]}], "children": [
                {"name": "A", "components": [{"class": "UIOverrideOrder"}], "children": [
                    {"name": "B", "components": [{"class": "UIOverrideOrder", "incOrder": 3, "orderOffset": 2}]}]},
                {"name": "C", "components": [{"class": "UIOverrideOrder", "forceOrder": 500}]},
                {"name": "D", "components": [{"class": "UIOverrideOrder"}]}]},
            {"name": "Bag", "components": [{"class": "Canvas", "overrideSorting": true, "sortingOrder": 300},
                                           {"class": "CanvasScaler", "referenceResolution": [64, 64]}]}]})");
        for (const std::string_view path : {"Shop/A", "Shop/A/B", "Shop/C", "Shop/D"}) {
            members.push_back(&Find(path));
        }
    }

    std::vector<int> SettleOrders() {
        Step(3);
        std::vector<int> orders;
        for (const RGUINode* member : members) {
            orders.push_back(member->canvas->GetSortingOrder());
        }
        return orders;
    }

    std::vector<RGUINode*> members;
};

TEST_F(OverrideOrderTest, OrdersFollowTheHierarchyAndTheViewsCanvas) {
    EXPECT_THAT(SettleOrders(), ElementsAre(101, 107, 500, 109));

    // Raising the canvas from 100 to 200 shifts A, B and D by 100, while C keeps its forced 500.
    Run(R"(view.transform:Find("Shop"):GetComponent(Vellum.Canvas).sortingOrder = 200)");
    EXPECT_THAT(SettleOrders(), ElementsAre(201, 207, 500, 209));

    // B goes along with A, so both count from Bag's 300, and D drops from 209 to 203.
    members[0]->SetTransformParent(Find("Bag").transform, false);
    EXPECT_THAT(SettleOrders(), ElementsAre(301, 307, 500, 203));
}

TEST_F(OverrideOrderTest, OnceTheWindowIsUsedUpAllGetItsLastOrder) {
    // The 0 does not replace the 5: D stops at 104, the last of the orders 100 to 104, and B
    // stands 2 above that by its orderOffset.
    Run(R"(RGUIOverrideOrderGroupMgr.Instance:SetGroupCanvasOrderInterval(5)
           RGUIOverrideOrderGroupMgr.Instance:SetGroupCanvasOrderInterval(0))");
    EXPECT_THAT(SettleOrders(), ElementsAre(101, 106, 500, 104));
    // The interval sits on a shared Instance, so the small one must not stay behind.
    Run("RGUIOverrideOrderGroupMgr.Instance:SetGroupCanvasOrderInterval(60)");
}

}  // namespace
}  // namespace Lightfoot
