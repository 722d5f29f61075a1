/*
 * Starts the client with a stored choice of 0 or 1 for RGUI, drives it with Lua snippets and
 * checks the outcome from both languages. Assertions inside a snippet cover what scripts see,
 * while the C++ expectations around it look at nodes, the component table and the captured log.
 * Values cross between the two as Lua globals, by SetGlobal on the way in and by Eval on the way
 * out, so a variable that C++ reads back must not be made local.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "app/game_root.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/client_test.h"
#include "tests/support/script_misuse.h"

namespace Lightfoot {
namespace {

class RGUIStartTest : public ClientTest {
protected:
    void StartWithStoredChoice(int choice) {
        // Stored before the start, so that the client comes up in the chosen mode: 0 leaves RGUI
        // closed and 1 opens it.
        StoredSettings::SetInt("open_rgui", choice);
        StartClient();
    }
};

TEST_F(RGUIStartTest, WithRGUIOffTheScriptsCallsAreTheEngines) {
    StartWithStoredChoice(0);
    // FindByName takes several names and passes over one that matches nothing: there is no
    // "other", so "child" decides. The child is already inactive when both lookups run, so neither
    // may skip inactive objects. GetComponentInParent starts from the child and has to climb one
    // level to reach a RectTransform.
    Run(R"(
        assert(not ScriptRGUI.IsRGUIEngineOpen())
        parent = Vellum.GameObject.New("parent", Vellum.RectTransform)
        local child = Vellum.GameObject.New("child")
        child.transform:SetParent(parent.transform)
        child:SetActive(false)
        assert(not child.activeSelf and parent.transform:FindByName("other", "child") == child.transform)
        assert(child:GetComponentInParent(Vellum.RectTransform) == parent.transform)
    )");
    EXPECT_EQ(RGUINodeTree::GetNodeInGo(Eval<Handle<GameObject>>("parent")), nullptr);
}

// The parameter is the stored choice itself, so one body runs once in each mode.
class RGUILookupTest : public RGUIStartTest, public testing::WithParamInterface<int> {};

// Objects of RGUI carry engine components too, and a search by an engine class finds them as the engine would, by a
// base class as well as by their own. What RGUI keeps on its objects for itself is never among them.
TEST_P(RGUILookupTest, EngineClassesFindTheirDerivedComponentsInEitherMode) {
    StartWithStoredChoice(GetParam());
    // Without this check, a start that ignored the choice would test one mode twice and still
    // pass.
    ASSERT_EQ(RGUIEngine::IsOpen(), GetParam() == 1);
    // Probe and the inactive Hidden hang under Root, and Skin under Probe. A row holds subject,
    // lookup, class and the expected components in order: downwards from the subject, or outwards
    // from it for parents. Whatever follows the fourth slot is passed on as further arguments, so
    // the row ending in true also finds Hidden's renderer: three results instead of two. A single
    // result is wrapped in a table to be compared like a list. The counts are compared first,
    // since the loop over the expected entries would miss surplus ones. Faults are gathered, so
    // that one run names every wrong row.
    Run(R"(
        local V = Vellum
        local root = V.GameObject.New("Root", V.BoxCollider)
        local probe = V.GameObject.New("Probe", V.MeshFilter, V.MeshRenderer)
        local skin = V.GameObject.New("Skin", V.SkinnedMeshRenderer)
        local hidden = V.GameObject.New("Hidden", V.MeshFilter, V.MeshRenderer)
        probe.transform:SetParent(root.transform)
        skin.transform:SetParent(probe.transform)
        hidden.transform:SetParent(root.transform)
        hidden:SetActive(false)
        local box = root:GetComponents(V.BoxCollider)[1]
        local mesh = probe:GetComponents(V.MeshRenderer)[1]
        local skinned = skin:GetComponents(V.SkinnedMeshRenderer)[1]
        local off = hidden:GetComponents(V.MeshRenderer)[1]
        local filter = probe:GetComponents(V.MeshFilter)[1]
        local subjects = {Root = root, Probe = probe, Skin = skin, ["Probe.transform"] = probe.transform,
                          ["Skin.transform"] = skin.transform}

        local cases = {
            {"Probe", "GetComponent", "Renderer", {mesh}},
            {"Probe", "GetComponent", "MeshRenderer", {mesh}},
            {"Skin.transform", "GetComponent", "Renderer", {skinned}},
            {"Root", "GetComponent", "Collider", {box}},
            {"Probe", "GetOrAddComponent", "Renderer", {mesh}},
            {"Root", "GetComponentInChildren", "Renderer", {mesh}},
            {"Probe.transform", "GetComponentInChildren", "SkinnedMeshRenderer", {skinned}},
            {"Root", "GetComponentsInChildren", "Renderer", {mesh, skinned}},
            {"Root", "GetComponentsInChildren", "Renderer", {mesh, skinned, off}, true},
            {"Probe.transform", "GetComponentsInChildren", "Collider", {}},
            {"Skin", "GetComponentInParent", "Renderer", {skinned}},
            {"Skin", "GetComponentInParent", "Collider", {box}},
            {"Skin.transform", "GetComponentInParent", "MeshRenderer", {mesh}},
            {"Skin", "GetComponentsInParent", "Renderer", {skinned, mesh}},
            {"Skin.transform", "GetComponentsInParent", "Collider", {box}},
            {"Probe", "GetComponent", "Behaviour", {mesh}},
            {"Probe.transform", "GetComponent", "Component", {probe.transform}},
            {"Probe", "GetOrAddComponent", "Behaviour", {mesh}},
            {"Root", "GetComponentInChildren", "Behaviour", {box}},
            {"Root", "GetComponentsInChildren", "Behaviour", {box, mesh, skinned}},
            {"Probe", "GetComponentsInChildren", "Component", {probe.transform, filter, mesh, skin.transform, skinned}},
            {"Skin", "GetComponentInParent", "Behaviour", {skinned}},
            {"Skin", "GetComponentsInParent", "Behaviour", {skinned, mesh, box}},
        }
        local function Owners(components)
            local names = {}
            for index, component in ipairs(components) do
                names[index] = component.gameObject.name
            end
            return "{" .. table.concat(names, ", ") .. "}"
        end
        local faults = {}
        for _, case in ipairs(cases) do
            local subjectName, lookup, className, expected = unpack(case, 1, 4)
            local subject = subjects[subjectName]
            local found = subject[lookup](subject, V[className], unpack(case, 5))
            if not lookup:find("Components") then
                found = {found}
            end
            local same = #found == #expected
            for index = 1, #expected do
                same = same and found[index] == expected[index]
            end
            if not same then
                faults[#faults + 1] = string.format("%s:%s(%s) gave %s", subjectName, lookup, className, Owners(found))
            end
        end
        assert(#faults == 0, table.concat(faults, "; "))
    )");
}

// Names the instances by mode, so a failure reads RGUIOn or RGUIOff instead of an index.
INSTANTIATE_TEST_SUITE_P(Modes, RGUILookupTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& mode) { return mode.param ? "RGUIOn" : "RGUIOff"; });

// Scripts name RGUI components by a fixed set of 70 classes. These are the ones whose type has another name, and the
// five that fall back on a second type when a node has none of the first.
TEST_F(RGUIStartTest, ScriptClassesNameAFixedSetOfComponentTypes) {
    StartWithStoredChoice(1);
    // Empty braces in a row stand for an empty optional, so the comparison below also proves that
    // such a name has no second type.
    struct Key {
        std::string_view name;
        std::optional<ComType> primary;
        std::optional<ComType> fallback;
    };
    const Key irregular[] = {
        {"Korbelt.UINameTable", ComType::NameTable, {}},
        {"DropdownEx", ComType::DropDownEx, {}},
        {"Vellum.Dropdown", ComType::DropDown, ComType::DropDownEx},
        {"Vellum.VerticalLayoutGroup", ComType::DirectionLayoutGroup, {}},
        {"Vellum.HorizontalLayoutGroup", ComType::DirectionLayoutGroup, {}},
        {"Vellum.Text", ComType::Text, ComType::EmojiText},
        {"Vellum.Toggle", ComType::Toggle, ComType::AccordionElement},
        {"Vellum.Image", ComType::Image, ComType::CircleImage},
        {"Vellum.RawImage", ComType::RawImage, ComType::CircleRawImage},
    };
    for (const Key& key : irregular) {
        const RGUIComTable::KeyTypes types = RGUIComTable::FindKey(key.name);
        EXPECT_EQ(types.primary, key.primary) << key.name;
        EXPECT_EQ(types.fallback, key.fallback) << key.name;
    }
    const std::vector<std::string_view> names = RGUIComTable::GetKeyNames();
    const auto hasFallback = [](std::string_view name) { return RGUIComTable::FindKey(name).fallback.has_value(); };
    EXPECT_EQ(names.size(), 70u) << testing::PrintToString(names);
    // The five are the rows above with two types: Dropdown, Text, Toggle, Image and RawImage.
    // Counting over all the names catches a fallback given to a class that has no row here.
    EXPECT_EQ(std::ranges::count_if(names, hasFallback), 5);
}

// An object that RGUI did not make has no node. With RGUI on the scripts cannot switch it off, and a move is reported
// and left to the engine.
TEST_F(RGUIStartTest, AnObjectWithoutANodeStaysOnAndIsMovedByTheEngine) {
    StartWithStoredChoice(1);
    // Made by the engine's own Create and handed to the scripts as a global, not made by their
    // New, which is what leaves it without a node.
    const Handle<GameObject> plain = GameObject::Create("Plain");
    GetLua().SetGlobal("plain", plain);
    Run(R"(
        parent = Vellum.GameObject.New("Parent")
        plain:SetActive(false)
        plain.transform:SetParent(parent.transform)
        assert(plain.activeSelf)
    )");
    EXPECT_EQ(plain->GetTransform()->GetParent(), Eval<Handle<GameObject>>("parent")->GetTransform());
    // The count is exact: the one move is reported once, and switching the object off adds no such
    // line.
    EXPECT_EQ(logs.Count("[ScriptRGUI] TransformSetParent BigBug!!, 该Node节点已经销毁: Plain"), 1);
}

TEST_F(RGUIStartTest, ARestartWithLiveCallbacksStartsRGUIAfresh) {
    StartWithStoredChoice(1);
    // The global view is overwritten in each round, so after the loop it holds "destroyed", and
    // only that one is destroyed. "shown" is still alive under the layer, with its callback
    // registered, when the restart begins. Its callback would fail the assertion if anything ran
    // it.
    Run(R"(
        local layer = Vellum.GameObject.Find("GameRoot/UILayer").transform
        for _, name in ipairs({"shown", "destroyed"}) do
            view = ScriptCall.CreateRectTransformGo(name)
            view.transform:SetParent(layer, false)
            view:AddComponent(NodePrefabList):RegisterEnableCallback(nil, function() assert(name == "destroyed") end)
        end
        Vellum.GameObject.Destroy(view)
        GameRoot.Instance:Restart()
    )");
    // Between the old root and the new one there is no instance, so the pointer is tested before
    // its Lua state.
    StepUntil([] { return GameRoot::GetInstance() && GameRoot::GetInstance()->GetLuaState(); });

    const RGUINode* layer = RGUINodeTree::GetNodeInGo(GameObject::Find("GameRoot/UILayer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->logicRootNode, layer);
    // No child means that "shown" did not outlive the restart in the new tree.
    EXPECT_FALSE(layer->IsExistsChildNode());
    EXPECT_EQ(logs.Count("当前正在使用RGUI"), 1);
    // A callback that failed its assertion would show up only in the log, so both marks of trouble
    // are counted there.
    EXPECT_EQ(logs.Count("BigBug") + logs.Count("assertion"), 0);
}

TEST_F(RGUIStartTest, NoBoundMemberCrashesWhenItIsMisusedWithRGUIOn) {
    StartWithStoredChoice(1);
    EXPECT_THAT(MisuseAllBindings(GetLua()).faults, testing::IsEmpty());
    // The scripts' switch for RGUI's debug mode is among the bound members, and a stop keeps that
    // mode, so it is put back for the tests that follow.
    RGUIEngine::SetIsOpenDebug(false);
}

}  // namespace
}  // namespace Lightfoot
