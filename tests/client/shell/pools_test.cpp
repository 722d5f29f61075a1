#include "client/shell/pools/r_linked_list.h"
#include "client/shell/pools/rgui_small_list.h"
#include "client/shell/pools/singleton.h"
#include "tests/client/shell/shell_test.h"

namespace Lightfoot {
namespace {

TEST(ObjectPoolTest, HandsOutARecordOnceEvenWhenItIsReleasedTwice) {
    const LogCapture log;
    auto* first = ListPool<int>::Get();
    auto* second = ListPool<int>::Get();
    const Ref<ListPool<int>::List> ref = first;
    first->push_back(1);
    for (auto* list : {first, second, first}) {
        ListPool<int>::Release(list);
    }
    EXPECT_EQ(log.Count("already released to pool"), 1);
    EXPECT_EQ(ListPool<int>::Get(), second);
    EXPECT_EQ(ListPool<int>::Get(), first);
    EXPECT_TRUE(first->empty());
    EXPECT_FALSE(ref);
}

class RLinkedListTest : public testing::Test {
protected:
    RLinkedListTest() {
        for (char& letter : letters) {
            list.AddLast(&letter);
        }
    }

    std::string letters = "abcdefghij";
    RLinkedList<char*> list;
    LogCapture log;
};

TEST_F(RLinkedListTest, TheCursorSurvivesRemovalsAndSeesAdditions) {
    char late = 'z';
    std::string visited;
    ASSERT_TRUE(list.LoopBegin());
    EXPECT_FALSE(list.LoopBegin());
    while (auto* node = list.LoopNext()) {
        visited += *node->Value;
        if (*node->Value == 'a') {
            list.AddLast(&late);
        }
        list.Remove(node->Next);
        list.Remove(node);
    }
    list.LoopEnd();
    EXPECT_EQ(visited, "acegiz");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FirstValue(), nullptr);
}

TEST_F(RLinkedListTest, LookupStaysTrueThroughDuplicatesAndShrinking) {
    ASSERT_TRUE(list.ContainsValue(&letters[0]));
    list.AddLast(&letters[0]);
    list.RemoveFirst();
    EXPECT_TRUE(list.ContainsValue(&letters[0]));
    for (char& letter : letters) {
        list.RemoveValue(&letter);
        EXPECT_FALSE(list.ContainsValue(&letter));
    }
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(RLinkedListTest, RefusesEmptyValuesAndNodesThatAreNotItsOwn) {
    auto* node = list.First();
    RLinkedList<char*> moved = std::move(list);
    list.Remove(node);
    moved.Remove(node);
    moved.Remove(node);
    EXPECT_EQ(moved.AddLast(nullptr), nullptr);
    EXPECT_EQ(log.GetErrors().size(), 3u);
    EXPECT_EQ(moved.Count(), 9);
}

TEST(RGUISmallListTest, KeepsOrderAcrossGrowthAndNeverFailsARead) {
    RGUISmallList<int> list;
    EXPECT_EQ(list.RemoveAt(0), 0);
    for (int value = 1; value <= 64; ++value) {
        list.Add(value);
    }
    list.AddStart(-5);
    EXPECT_EQ(list.Last(), 64);
    EXPECT_EQ(list.Remove(1), 1);
    EXPECT_EQ(list.RemoveAt(0), -5);
    EXPECT_EQ(list.First(), 2);
    for (const int index : {-1, 63, 128}) {
        EXPECT_EQ(list.Item(index), 0);
    }
}

class Bell final : public VellumSingleton<Bell> {
    VELLUM_CLASS(Bell, Behaviour)
};

TEST_F(ShellTest, ABehaviourSingletonIsMadeAgainAfterItsDestruction) {
    EXPECT_FALSE(Bell::InstanceExisted());
    const Handle<Bell> first = Bell::Instance();
    EXPECT_EQ(first->GetName(), "Bell");
    EXPECT_TRUE(Bell::Instance() == first);
    FrameLoop::SendQuit();
    EXPECT_FALSE(first);
    EXPECT_TRUE(Bell::Instance());
}

}  // namespace
}  // namespace Lightfoot
