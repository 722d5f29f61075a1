/*
 * Checks the order in which the engine calls behaviours, from waking to destruction, and what
 * happens when a callback changes the tree under way. The probes note their callbacks in one
 * shared list; a test builds its objects, empties the list with TakeCalls, acts, and compares the
 * new entries. Code planted in Probe::actions runs inside a callback, which is how tests switch,
 * move or destroy objects in the middle of the engine's walk. The last fixture repeats this for
 * many pairs of callback and victim and checks that the calls balance.
 */
#include <cstdlib>
#include <stdexcept>

#include "engine/platform/application.h"
#include "tests/engine/scene/probe.h"

namespace Vellum {
namespace {

using LifeCycleTest = SceneTest;

// Goes ahead of plain probes when a tree is enabled and behind them when it is disabled. Its notes
// carry the object's name, not its class, so they look like those of a plain Probe.
class EarlyProbe : public Probe {
    VELLUM_CLASS(EarlyProbe, Probe)
    bool IsEnabledFirst() const override { return true; }
};

TEST_F(LifeCycleTest, RunsFromAddToDestroy) {
    const Handle<GameObject> object = MakeProbed("a");
    const Handle<Probe> probe = object->GetComponent<Probe>();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Awake", "a.Enable"));
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Start", "a.Fixed", "a.Update", "a.Late"));

    probe->SetEnabled(false);
    Step();
    probe->SetEnabled(true);
    // Destroy leaves the object alive until the coming frame has run, so the handle still holds,
    // and Fixed, Update and Late come before Disable and Destroy. The second request adds no
    // second pair of calls. No Start follows the renewed Enable, because Start already came in the
    // first frame.
    Object::Destroy(object);
    Object::Destroy(object);
    EXPECT_TRUE(object);
    Step();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("a.Disable", "a.Enable", "a.Fixed", "a.Update", "a.Late", "a.Disable", "a.Destroy"));
    EXPECT_FALSE(object);
    EXPECT_THROW(probe->GetName(), ContractError);
}

TEST_F(LifeCycleTest, WakesOnlyOnceActive) {
    const Handle<GameObject> parent = Make("parent");
    parent->SetActive(false);
    const Handle<GameObject> child = MakeProbed("child", parent);
    // Awake depends on the object being active, Enable also on the component being enabled. Once
    // the parent is active, this probe therefore gets Awake alone.
    MakeProbed("disabled", parent)->GetComponent<Probe>()->SetEnabled(false);
    // Destroyed before it ever woke, this probe must not get a Destroy call, nor wake for the
    // occasion.
    Object::DestroyImmediate(MakeProbed("unseen", parent));
    Step();
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("child.Awake", "child.Enable", "disabled.Awake"));
}

TEST_F(LifeCycleTest, EnablesEarlyBehavioursFirstAndDisablesThemLast) {
    const Handle<GameObject> root = MakeProbed("root");
    Make("early", root)->AddComponent<EarlyProbe>();
    MakeProbed("last", root);
    TakeCalls();

    root->SetActive(false);
    // The early probe sits between the other two in the tree, yet it is disabled after both and,
    // below, enabled before both. The plain ones keep tree order, parent first, in both
    // directions.
    EXPECT_THAT(TakeCalls(), ElementsAre("root.Disable", "last.Disable", "early.Disable"));
    root->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("early.Enable", "root.Enable", "last.Enable"));
}

TEST_F(LifeCycleTest, KeepsEnableAndDisablePairedWhenACallbackSwitchesBack) {
    const Handle<GameObject> root = MakeProbed("root");
    MakeProbed("child", root);
    root->SetActive(false);
    TakeCalls();

    // Runs inside the SetActive(true) below, before the child has been enabled. The child must
    // then get neither Enable nor Disable, while root gets one of each.
    Probe::actions["root.Enable"] = [&] { root->SetActive(false); };
    root->SetActive(true);
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("root.Enable", "root.Disable"));
}

TEST_F(LifeCycleTest, StartsANewcomerBeforeItsFirstCallAndUpdatesNobodyTwice) {
    const Handle<Probe> old = MakeProbed("old")->GetComponent<Probe>();
    Step();
    TakeCalls();
    // Switching off and on makes old leave and rejoin the updates while they are being run, and it
    // must not be updated again in this frame. The new probe misses this Update, but gets its
    // Start in time for Late.
    Probe::actions["old.Update"] = [&] {
        MakeProbed("new");
        old->SetEnabled(false);
        old->SetEnabled(true);
    };
    // A frame of 1 ms brings no fixed step here, so the expected list has no Fixed calls.
    Step(1, 1ms);
    EXPECT_THAT(TakeCalls(), ElementsAre("old.Update", "new.Awake", "new.Enable", "old.Disable", "old.Enable",
                                         "new.Start", "old.Late", "new.Late"));
}

TEST_F(LifeCycleTest, CallsEachOnceAfterManyHaveComeAndGoneBetweenFrames) {
    constexpr int kProbeCount = 8;
    constexpr int kSwitchRounds = 100;
    std::vector<Handle<Probe>> probes;
    for (int index = 0; index < kProbeCount; ++index) {
        probes.push_back(MakeProbed("p" + std::to_string(index))->GetComponent<Probe>());
    }
    Step();
    // Every switch leaves a gap in each list, which the lists close while they take newcomers.
    for (int round = 0; round < kSwitchRounds; ++round) {
        for (const Handle<Probe>& probe : probes) {
            probe->SetEnabled(false);
            probe->SetEnabled(true);
        }
    }
    // One probe stays out after all the switching, so seven remain and the expected list has 3 * 7
    // = 21 calls. They come in index order because each round enabled the probes again in that
    // order.
    probes[3]->SetEnabled(false);
    TakeCalls();

    Step();
    std::vector<std::string> expected;
    for (const char* call : {".Fixed", ".Update", ".Late"}) {
        for (int index = 0; index < kProbeCount; ++index) {
            if (index != 3) {
                expected.push_back("p" + std::to_string(index) + call);
            }
        }
    }
    EXPECT_EQ(TakeCalls(), expected);
}

TEST_F(LifeCycleTest, LeavesTheTreeReadableInDestroyCallbacks) {
    const Handle<GameObject> root = MakeProbed("root");
    MakeProbed("first", root);
    const Handle<GameObject> second = MakeProbed("second", root);
    const Handle<GameObject> saved = MakeProbed("saved", root);
    std::string seen;
    // Moves saved to the top level while its old parent is being destroyed, so it must survive and
    // stay enabled.
    Probe::actions["root.Destroy"] = [&] { PutUnder(saved, {}); };
    Probe::actions["second.Destroy"] = [&] {
        // Parent and siblings can still be read during the destruction: first is listed beside
        // second, and saved has already left. The new object is then refused by the dying root,
        // with an error that names it.
        seen = Names(second->GetTransform()->GetParent()->GetChildren());
        PutUnder(Make("latecomer"), root);
    };

    Object::DestroyImmediate(root);
    EXPECT_EQ(seen, "first second");
    EXPECT_FALSE(second);
    EXPECT_TRUE(saved->GetComponent<Probe>()->IsActiveAndEnabled());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("latecomer")));
}

TEST_F(LifeCycleTest, DestroysAComponentAloneButNotATransform) {
    const Handle<GameObject> object = MakeProbed("a");
    TakeCalls();
    Object::DestroyImmediate(object->GetComponent<Probe>());
    // A transform goes only with its object, so this request changes nothing and logs an error.
    Object::DestroyImmediate(object->GetTransform());
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Disable", "a.Destroy"));
    EXPECT_FALSE(object->GetComponent<Probe>());
    EXPECT_TRUE(object->GetTransform());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot be destroyed")));
}

TEST_F(LifeCycleTest, SwitchesATreeFromAnExitHandler) {
    // A program may stop its engine from an exit handler, which runs after the statics made later are destroyed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test program afresh for this block, so statics made by earlier
    // tests do not count. The parent is static because a handler for atexit cannot capture, and it
    // is constructed before the handler is registered, so it is still there when the handler runs.
    // The two switches after the registration create whatever statics switching needs late enough
    // to be gone by then.
    EXPECT_EXIT(
        {
            static Handle<GameObject> parent;
            parent = Make("parent");
            Make("child", parent);
            std::atexit([] { parent->SetActive(false); });
            parent->SetActive(false);
            parent->SetActive(true);
            std::exit(EXIT_SUCCESS);
        },
        testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_F(LifeCycleTest, LogsAnExceptionAndGoesOn) {
    MakeProbed("a");
    MakeProbed("b");
    Probe::actions["a.Update"] = [] { throw std::runtime_error("boom"); };
    Step();
    // The exception ends a single call: b is updated in the same frame, and a itself still gets
    // its Late.
    EXPECT_THAT(TakeCalls(), testing::IsSupersetOf({"b.Update", "a.Late"}));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("boom (in Probe \"a\")"));
}

TEST_F(LifeCycleTest, TellsOfANewParentAtOnceAndParentsFirst) {
    const Handle<GameObject> top = MakeProbed("top");
    const Handle<GameObject> hidden = MakeProbed("hidden", top);
    MakeProbed("leaf", hidden);
    hidden->SetActive(false);
    const Handle<GameObject> shelf = Make("shelf");
    shelf->SetActive(false);
    TakeCalls();

    // The inactive shelf disables top before the news of the parent goes out. The other two were
    // inactive already, so they get no Disable, but they do hear of the move. The repeated call
    // changes no parent and must stay silent.
    PutUnder(top, shelf);
    PutUnder(top, shelf);
    EXPECT_THAT(TakeCalls(), ElementsAre("top.Disable", "top.Parent", "hidden.Parent", "leaf.Parent"));
    hidden->NotifyCanvasHierarchyChanged();
    EXPECT_THAT(TakeCalls(), ElementsAre("hidden.Canvas", "leaf.Canvas"));
}

TEST_F(LifeCycleTest, TellsALoneObjectOfANewParentFromASnapshot) {
    // A leaf with a single behaviour takes a shorter way than a tree; a behaviour added by the callback still waits
    // for the next move, and then both hear of it.
    const Handle<GameObject> leaf = MakeProbed("leaf");
    const Handle<GameObject> shelf = Make("shelf");
    TakeCalls();
    Probe::actions["leaf.Parent"] = [&] { leaf->AddComponent<EarlyProbe>(); };

    PutUnder(leaf, shelf);
    // Both behaviours sit on the same object and note the same text, so the newcomer shows first
    // by its Awake and Enable, and after the second move by a second "leaf.Parent".
    EXPECT_THAT(TakeCalls(), ElementsAre("leaf.Parent", "leaf.Awake", "leaf.Enable"));
    PutUnder(leaf, nullptr);
    EXPECT_THAT(TakeCalls(), ElementsAre("leaf.Parent", "leaf.Parent"));
}

TEST_F(LifeCycleTest, SendsMessagesAndApplicationEventsToActiveObjects) {
    const Handle<GameObject> shown = MakeProbed("shown");
    const Handle<GameObject> hidden = MakeProbed("hidden");
    hidden->SetActive(false);
    TakeCalls();

    EXPECT_TRUE(shown->SendMessage("Say", "hello"));
    // Probe answers true to "Say" alone, so an unknown message comes back as false. An inactive
    // object is not asked at all, which gives false even for "Say".
    EXPECT_FALSE(shown->SendMessage("Sing"));
    EXPECT_FALSE(hidden->SendMessage("Say", "hello"));
    Application::SetFocus(false);
    Application::SetPaused(true);
    Engine::Stop();
    // The hidden object gets no Blur, Pause or Quit. It does get Destroy, because it woke before
    // it was switched off.
    EXPECT_THAT(TakeCalls(), ElementsAre("shown.hello", "shown.Blur", "shown.Pause", "shown.Quit", "shown.Disable",
                                         "shown.Destroy", "hidden.Destroy"));
}

TEST_F(LifeCycleTest, StopLeavesNothingBehindEvenWhatDestroyCallbacksMake) {
    const int32_t earlierId = MakeProbed("a")->GetInstanceId();
    GameObject::CreateTemplate("template");
    // Makes an object while the engine is stopping, and Stop has to destroy that one too before it
    // returns.
    Probe::actions["a.Destroy"] = [] { MakeProbed("b"); };
    Engine::Stop();
    EXPECT_THAT(TakeCalls(), testing::Contains("b.Destroy"));
    EXPECT_THAT(Object::FindAll(Object::StaticClass()), IsEmpty());

    Engine::Start();
    // Instance ids do not start over with the engine: an object made after the restart gets a
    // higher id than one from before.
    EXPECT_GT(Make("c")->GetInstanceId(), earlierId);
}

/// Takes a small family through every callback, during one of which the actor destroys something.
class DestroyInCallbackTest : public SceneTest {
protected:
    // Builds the family under an inactive parent, so that even Awake waits for the first step and
    // the action can be planted in time. The steps run until the action has fired; then the victim
    // must be gone, the frame must have gone on to the bystander, and the family's calls must
    // balance.
    void LiveThrough(const std::string& callback, const std::string& victimName, bool atOnce) {
        const Handle<GameObject> parent = Make("parent");
        parent->SetActive(false);
        parent->AddComponent<Probe>();
        MakeProbed("elder", parent);
        const Handle<GameObject> actor = MakeProbed("actor", parent);
        MakeProbed("child", actor);
        MakeProbed("younger", parent);
        // Must come before the victim is chosen, since it replaces the actor's transform. Without
        // a rectangle the actor would get no Resize call.
        const Handle<RectTransform> rect = actor->AddComponent<RectTransform>();
        const Handle<Object> victim = Choose(victimName, *actor);
        const Handle<GameObject> bystander = MakeProbed("bystander");
        Probe::actions["actor." + callback] = [=] { (atOnce ? Object::DestroyImmediate : Object::Destroy)(victim); };

        // Together the steps bring about each callback that the test names; the frame in the
        // second one covers Start, Fixed, Update and Late. Pause and focus are toggled twice
        // because a run that stops after one toggle leaves the state changed for the next run:
        // starting paused, the first toggle gives Resume and the second gives Pause.
        const std::function<void()> steps[] = {
            [&] { parent->SetActive(true); },
            [&] { Step(); },
            [&] { PutUnder(parent, bystander); },
            [&] { rect->SetSizeDelta({1, 1}); },
            [&] { parent->NotifyCanvasHierarchyChanged(); },
            [&] { actor->SendMessage("Say", "Message"); },
            [&] { Application::SetPaused(!Application::IsPaused()); },
            [&] { Application::SetPaused(!Application::IsPaused()); },
            [&] { Application::SetFocus(!Application::HasFocus()); },
            [&] { Application::SetFocus(!Application::HasFocus()); },
            [&] { Object::DestroyImmediate(actor); },
        };
        // An action is removed as it fires, so an empty map means that the destruction was
        // requested. Later steps are skipped because they would use objects that may be dead.
        for (const std::function<void()>& step : steps) {
            if (!Probe::actions.empty()) {
                step();
            }
        }
        // Carries out a Destroy that was put off, and gives the bystander a Late call.
        Step();
        EXPECT_THAT(Probe::actions, IsEmpty());
        EXPECT_FALSE(victim);
        EXPECT_THAT(Probe::calls, testing::Contains("bystander.Late"));

        Object::DestroyImmediate(parent);
        Object::DestroyImmediate(bystander);
        ExpectBalanced(TakeCalls());
    }

private:
    // Paths start at the actor's parent, so "elder" is a sibling and "actor/child" a child of the
    // actor. The empty path finds the parent itself.
    static Handle<Object> Choose(const std::string& name, GameObject& actor) {
        if (name == "component") {
            return actor.GetComponent<Probe>();
        }
        const Handle<Transform> parent = actor.GetTransform()->GetParent();
        return parent->Find(name == "parent" ? "" : name)->GetGameObject();
    }

    // Wants as many Destroy as Awake calls and as many Disable as Enable calls for each relative,
    // with Destroy as the last call. A relative that never woke has no calls and passes.
    static void ExpectBalanced(const std::vector<std::string>& calls) {
        for (const std::string name : {"parent", "elder", "actor", "child", "younger"}) {
            const auto count = [&](const char* callback) { return std::ranges::count(calls, name + callback); };
            EXPECT_EQ(count(".Awake"), count(".Destroy")) << name;
            EXPECT_EQ(count(".Enable"), count(".Disable")) << name;

            // Looks for the latest call by prefix, so no name in the list may be the beginning of
            // another.
            const auto last = std::find_if(calls.rbegin(), calls.rend(),
                                           [&](const std::string& call) { return call.starts_with(name); });
            EXPECT_TRUE(last == calls.rend() || *last == name + ".Destroy") << name;
        }
    }
};

// Covers 14 callbacks, 6 victims and 2 ways to destroy, which makes 168 runs in one engine. State
// that a run leaves behind, such as the pause, carries over to the next.
TEST_F(DestroyInCallbackTest, AnyCallbackMayDestroyAnyRelative) {
    for (const char* callback : {"Awake", "Enable", "Start", "Fixed", "Update", "Late", "Parent", "Resize", "Canvas",
                                 "Message", "Pause", "Blur", "Disable", "Destroy"}) {
        for (const char* victim : {"component", "actor", "actor/child", "elder", "younger", "parent"}) {
            for (const bool atOnce : {true, false}) {
                SCOPED_TRACE(Format("{0} destroys {1}; at once: {2}", callback, victim, atOnce));
                LiveThrough(callback, victim, atOnce);
            }
        }
    }
}

}  // namespace
}  // namespace Vellum
