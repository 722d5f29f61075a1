/*
 * These tests create game objects from the template "toys/top", release them, and check which
 * object a later request is given. A request is answered through a completion, inside the call for
 * Sync and in a later update for the others, and the fixture collects the objects in the order of
 * their completions. A released object waits in a pool for the next request, and each living
 * object holds one reference on its template, so the reference count shows whether objects were
 * really destroyed.
 */
#include "client/shell/webgl_game_engine_event.h"
#include "tests/client/assets/requests/requests_test.h"

namespace Lightfoot {
namespace {

using enum LoadPriority;

class GameObjectsTest : public RequestsTest {
protected:
    /// Leaves "toys/top" loaded, with no reference.
    void LoadTop() {
        // With the template at hand, creation depends on budgets and priorities alone and not on a
        // download.
        PrefabPools::pools.TryLoadAsset("toys", "top", High);
        StepUntil([] { return PrefabPools::pools.IsExistsAsset("toys", "top"); });
    }

    int Create(LoadPriority priority = Sync, const Handle<Transform>& parent = {}) {
        return GameObjects::Create("toys", "top", true, Record(), priority, parent);
    }

    GameObjects::Completion Record() {
        // Stores whatever object it is given, so positions in `created` follow completions, not
        // requests.
        return [this](int, const Handle<GameObject>& object) { created.push_back(object); };
    }

    static int GetTopRefCount() { return PrefabPools::pools.GetRefCount("toys", "top"); }

    std::vector<Handle<GameObject>> created;
};

TEST_F(GameObjectsTest, AScriptCreatesFromAColdServerAndLearnsOfAMissingTemplate) {
    // The last creation passes Lua's `error` as its callback, so a call of it would raise. A
    // request refused at once has to return 0 and stay silent, while a missing template in a known
    // bundle still gets an id and is answered later.
    Run(R"(
        local Id, Priority = StringPool.LuaStringToId, WebGLLoadUtility.LoadPriority
        callbacks[1] = function(id, object) toldId, coat = id, object end
        callbacks[2] = function(id, object) failedId, nothing = id, object end
        id = GameObjects.LuaCreateInId(Id("props"), Id("coat"), true, 1, Priority.Normal)
        assert(GameObjects.LuaCreateInId(Id("toys"), Id("kite"), true, 2, Priority.Normal) > id)
        assert(GameObjects.Create("unlisted", "kite", true, error, Priority.Sync) == 0))");
    StepUntilLua("coat and failedId");
    Run("assert(toldId == id and coat.name == 'coat(Clone)' and failedId == 0 and nothing == nil)");
    EXPECT_TRUE(Eval<Handle<GameObject>>("coat")->GetComponent<Garment>()->style) << "its dependency came first";

    Run("GameObjects.Release(id, function(object) cleaned = object end)");
    Step();
    // The object is asked for without a callback and has to be the one just released, not a second
    // copy.
    Run("assert(cleaned == coat and GameObjects.TryGetOrCreate('props', 'coat', true) == coat)");
    Run("assert(GameObjects.ReleaseInObj(coat) and not GameObjects.ReleaseInObj(coat))");
}

TEST_F(GameObjectsTest, APassCreatesNoMoreThanItsBudgets) {
    LoadTop();
    const auto createdInOnePass = [&](std::vector<LoadPriority> priorities) {
        std::vector<int> ids;
        created.clear();
        for (int request = 0; request < 20; ++request) {
            // With three priorities, requests 0, 3, 6 and so on get the first, 1, 4, 7 the second,
            // and the rest the third.
            ids.push_back(Create(priorities[request % priorities.size()]));
        }
        GameObjects::Update();
        // Requests that were not served are dropped here. Otherwise the Step below would create
        // more of them and add to the count.
        std::ranges::for_each(ids, [](int id) { GameObjects::Release(id); });
        Step();
        return created.size();
    };
    EXPECT_EQ(createdInOnePass({Normal}), 2u);
    EXPECT_EQ(createdInOnePass({SceneActorHigh}), 4u);
    EXPECT_EQ(createdInOnePass({High, UISprite, UIRawImage}), 10u);
    EXPECT_EQ(createdInOnePass({Sync}), 20u);
    WebGLGameEngineEvent::SetIsInFullScreenView(true);
    EXPECT_EQ(createdInOnePass({SceneActorHigh}), 1u);
    WebGLGameEngineEvent::OnOpenLoadingSceneView();
    EXPECT_EQ(createdInOnePass({Normal}), 20u);
    WebGLGameEngineEvent::OnCloseLoadingSceneView();
}

TEST_F(GameObjectsTest, AReleasedObjectComesBackInTheTemplatesPoseButNotBeforeItsCleanup) {
    LoadTop();
    const int id = Create();
    ASSERT_EQ(created.size(), 1u) << "Sync completes inside the call";
    const Handle<GameObject> first = created[0];
    // A pose unlike the template's, so that its return can be told from an object that was never
    // moved.
    first->GetTransform()->SetLocalPose({5, 5, 5}, Quaternion::kIdentity, {3, 3, 3});
    GameObjects::Release(id, [](const Handle<GameObject>& object) { object->SetActive(false); });
    EXPECT_FALSE(first->IsActiveInHierarchy());
    Create();
    // The first object is released but its cleanup is not over, so this request gets a new one.
    EXPECT_NE(created[1], first);

    Step();
    const Handle<Transform> hand = GameObject::Create("Hand")->GetTransform();
    const int again = Create(Sync, hand);
    ASSERT_EQ(created[2], first);
    EXPECT_TRUE(first->IsActiveInHierarchy());
    EXPECT_EQ(first->GetTransform()->GetParent(), hand);
    EXPECT_EQ(first->GetTransform()->GetLocalPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(first->GetTransform()->GetLocalScale(), Vector3::kOne);

    // The object now belongs to `again`, so releasing it by its earlier id must leave it in use.
    GameObjects::Release(id);
    GameObjects::Release(again, nullptr, true);
    EXPECT_TRUE(GameObjects::IsGoUsing(first)) << "the old id is spent, and the release is delayed";
    Step();
    EXPECT_FALSE(GameObjects::IsGoUsing(first));
    // One reference for the pooled object and one for created[1], which is still in use.
    EXPECT_EQ(GetTopRefCount(), 2);
}

TEST_F(GameObjectsTest, ThePoolKeepsAHundredUntilTheirTimeIsUp) {
    GameObjects::OnGameStop();
    // Initialize has to see the big capacity, so the old value is put back only after it has run.
    const auto capacity = std::exchange(WebGLMemory::memoryCapacity, WebGLMemory::MemoryCapacity::Big);
    GameObjects::Initialize();
    WebGLMemory::SetMemoryCapacity(capacity);
    LoadTop();
    for (int request = 0; request < 101; ++request) {
        Create();
    }
    std::ranges::for_each(created, [](const Handle<GameObject>& object) { GameObjects::ReleaseInObj(object); });
    MakeMemoryWarm();
    PassSeconds(167);
    // The pool is full with the first hundred, so the last one released is destroyed.
    EXPECT_FALSE(created.back());
    EXPECT_EQ(GameObjects::GetStatistics().goCountInPool, 100);
    // The objects are all still there after 167 seconds, and second 168 ends their time. The
    // reference count of 0 then shows that none is left.
    PassSeconds(1);
    Step(100);
    EXPECT_FALSE(created.front());
    EXPECT_EQ(GetTopRefCount(), 0);
}

TEST_F(GameObjectsTest, ObjectsThatOthersDestroyGiveTheirTemplateBack) {
    LoadTop();
    Create();
    GameObjects::Release(Create());
    Object::DestroyImmediate(created[0]);
    // The first object was in use and this one was lying in the pool, so both places have to cope
    // with a destroyed object.
    Object::DestroyImmediate(created[1]);
    Create();
    Step();
    EXPECT_TRUE(created[2]);
    EXPECT_EQ(logs.Count("GameObject已被业务层非法释放"), 1);
    // The references of both destroyed objects were given back, and the one left belongs to
    // created[2].
    EXPECT_EQ(GetTopRefCount(), 1);
    EXPECT_EQ(GameObjects::GetStatistics().goCount, 1);
}

/// Lets its objects go only to requesters of its own kind.
struct Tailor final : GameObjects::IRequester {
    void OnCreate(const Handle<GameObject>&) override { story += "created "; }
    // `old` is the requester that the object had before, and null when it had none.
    void OnGetInPool(IRequester* old) override { story += old ? "inherited " : "found "; }
    bool IsCanGetInObjPool(IRequester* requester) override { return requester != nullptr; }
    void Dispose() override { story += "disposed "; }

    std::string story;
};

TEST_F(GameObjectsTest, ARequesterDecidesWhoGetsItsObject) {
    LoadTop();
    const auto first = std::make_shared<Tailor>();
    const auto second = std::make_shared<Tailor>();
    GameObjects::Release(GameObjects::CreateInIdWithRequester(Id("toys"), Id("top"), true, Record(), Sync, first));
    GameObjects::Release(Create());
    // Both objects are free, but the first one's requester refuses a null requester, so this
    // request gets the second.
    Create();
    GameObjects::CreateInIdWithRequester(Id("toys"), Id("top"), true, Record(), Sync, second);
    EXPECT_NE(created[1], created[0]);
    EXPECT_EQ(created[2], created[1]);
    EXPECT_EQ(created[3], created[0]);
    // The second tailor took the object over, which ends the first tailor's part with a Dispose.
    EXPECT_EQ(first->story, "created disposed ");
    EXPECT_EQ(second->story, "inherited ");
}

TEST_F(GameObjectsTest, AStopFromInsideACompletionDropsTheRestAndIdsBeginAgain) {
    LoadTop();
    // Stops the system from within its own pass, while the two requests below are still waiting.
    GameObjects::Create("toys", "top", true, [](int, const Handle<GameObject>&) { GameObjects::OnGameStop(); }, High);
    Create(High);
    Create(Low);
    Step(2);
    EXPECT_TRUE(created.empty());
    // A stopped system returns 0 even for Sync, and the next start counts from 1 again.
    EXPECT_EQ(Create(), 0);
    GameObjects::Initialize();
    EXPECT_EQ(Create(), 1);
}

}  // namespace
}  // namespace Lightfoot
