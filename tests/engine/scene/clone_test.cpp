/*
 * Clones components, game objects and plain objects and compares the copies with their originals.
 * The test classes name their authored fields in Fields, and the archive carries those values to
 * the copy, while a field left out starts from its initial value. Handles that point into the
 * copied tree come to point at the copies, and handles to things outside it stay shared. Probe
 * records lifecycle calls, which shows when templates and their copies wake.
 */
#include "engine/scene/field_archive.h"
#include "engine/scene/layers.h"
#include "tests/engine/scene/probe.h"

namespace Vellum {
namespace {

using CloneTest = SceneTest;

class Paper : public Object {
    VELLUM_CLASS(Paper, Object)
public:
    std::vector<uint8_t> pattern;
    // Not named in Fields, so true on a copy means that OnLoaded ran for the copy itself.
    bool loaded = false;

private:
    void Fields(FieldArchive& archive) override { archive.Value("pattern", pattern); }
    void OnLoaded() override { loaded = true; }
};

struct Hook {
    std::string label;
    Handle<Transform> place;
};

// Describes one element of Lantern's list of hooks, so that the handle inside a struct can be
// remapped just like a direct field.
void Fields(FieldArchive& archive, Hook& hook) {
    archive.Value("label", hook.label);
    archive.Value("place", hook.place);
}

class Lantern : public Probe {
    VELLUM_CLASS(Lantern, Probe)
public:
    uint64_t serial = 0;
    Color32 tint;
    AnimationCurve flicker;
    Gradient glow;
    std::vector<Hook> hooks;
    Handle<Paper> paper;
    // Deliberately absent from Fields: a copy has 0 here even when its original has 3.
    int timesLit = 0;

private:
    void Fields(FieldArchive& archive) override {
        archive.Value("serial", serial);
        archive.Value("tint", tint);
        archive.Value("flicker", flicker);
        archive.Value("glow", glow);
        archive.Value("hooks", hooks);
        archive.Value("paper", paper);
    }
};

TEST_F(CloneTest, CopiesAuthoredFieldsRemapsInnerReferencesAndSharesTheRest) {
    const Handle<GameObject> root = Make("root");
    root->SetTag("Light");
    root->SetLayer(Layers::kUI);
    const Handle<GameObject> child = MakeProbed("child", root);
    child->SetActive(false);
    child->GetComponent<Probe>()->SetEnabled(false);
    child->GetTransform()->SetLocalPosition({1, 2, 3});
    const Handle<Transform> outside = Make("outside")->GetTransform();
    const Handle<Lantern> lantern = root->AddComponent<Lantern>();
    // With all 64 bits set, the value would not survive a detour through a narrower integer or a
    // double.
    lantern->serial = ~uint64_t{0};
    lantern->tint = {1, 127, 128, 254};
    lantern->flicker = AnimationCurve::EaseInOut(0, 1, 2, 3);
    // One handle for each case: inside the copied tree, outside it, and empty.
    lantern->hooks = {{"in", child->GetTransform()}, {"out", outside}, {"", {}}};
    lantern->paper = Object::Create<Paper>();
    lantern->timesLit = 3;

    // Cloning a component copies its whole game object with the children, and returns the matching
    // component of the copy.
    const Handle<Lantern> copy = Object::Instantiate(lantern);
    EXPECT_EQ(copy->GetName(), "root(Clone)");
    EXPECT_EQ(copy->GetGameObject()->GetTag(), "Light");
    EXPECT_EQ(copy->GetGameObject()->GetLayer(), Layers::kUI);
    EXPECT_EQ(copy->serial, lantern->serial);
    EXPECT_EQ(copy->tint, lantern->tint);
    EXPECT_EQ(copy->flicker, lantern->flicker);
    EXPECT_EQ(copy->paper, lantern->paper);
    EXPECT_EQ(copy->timesLit, 0);

    // The lookup by the old name works because the suffix "(Clone)" goes to the top object and not
    // to the child.
    const Handle<Transform> childCopy = copy->GetTransform()->Find("child");
    EXPECT_THAT(copy->hooks, ElementsAre(testing::FieldsAre("in", childCopy), testing::FieldsAre("out", outside),
                                         testing::FieldsAre("", Handle<Transform>())));
    EXPECT_EQ(childCopy->GetPosition(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(childCopy->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(childCopy->GetGameObject()->GetComponent<Probe>()->IsEnabled());
}

TEST_F(CloneTest, TemplatesStaySilentAndTheirCopiesWakeInPlace) {
    const Handle<GameObject> original = GameObject::CreateTemplate("view");
    original->AddComponent<Probe>();
    original->AddComponent<RectTransform>()->SetAnchorMax(Vector2::kOne);
    const Handle<GameObject> part = GameObject::CreateTemplate("part");
    part->AddComponent<Probe>();
    // Both objects are templates by now, so neither adding the probes nor joining the trees may
    // wake them. The frame that follows gives a stray call the chance to show up.
    PutUnder(part, original);
    Step();
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_FALSE(GameObject::Find("view"));

    const Handle<Transform> screen = GameObject::CreateWithRect("screen")->GetTransform();
    Vector2 sizeOnWaking;
    // Runs within Awake. The path is found only if the copy already hangs beneath the screen, and
    // the size read there takes in the part of the parent's rect that the anchors span. Placing
    // the copy after waking it would break both.
    Probe::actions["view(Clone).Awake"] = [&] {
        sizeOnWaking = GameObject::Find("/screen/view(Clone)")->GetRectTransform()->GetSize();
    };
    Object::Instantiate(original, screen);
    // The parent gets Awake and Enable before its child gets either.
    EXPECT_THAT(TakeCalls(), ElementsAre("view(Clone).Awake", "view(Clone).Enable", "part.Awake", "part.Enable"));
    EXPECT_EQ(sizeOnWaking, (Vector2{150, 150}));

    // The copy has no parent this time, so the path starts at its root. A child's Awake destroys
    // the whole copy while it is still being made, and the caller must get an empty handle instead
    // of one to a dead object.
    Probe::actions["part.Awake"] = [] { Object::DestroyImmediate(GameObject::Find("/view(Clone)")); };
    EXPECT_FALSE(Object::Instantiate(original));
}

TEST_F(CloneTest, KeepsTheKindOfTransformAndGivesTheCopyCurvesOfItsOwn) {
    const Handle<GameObject> original = GameObject::CreateTemplate("panel");
    original->AddComponent<RectTransform>()->SetAnchorMax({0.5f, 1});
    const Handle<Lantern> lantern = original->AddComponent<Lantern>();
    lantern->flicker = AnimationCurve::EaseInOut(0, 1, 2, 3);
    lantern->glow.SetKeys({{Color::kWhite, 0}, {Color::kBlack, 1}}, {{1, 0}});

    const Handle<GameObject> copy = Object::Instantiate(original);
    ASSERT_TRUE(copy->GetRectTransform());
    EXPECT_EQ(copy->GetRectTransform()->GetAnchorMax(), (Vector2{0.5f, 1}));
    // Equal counts show that the copy did not end up with a plain Transform beside its
    // RectTransform.
    EXPECT_EQ(copy->GetComponentList().size(), original->GetComponentList().size());
    const Handle<Lantern> copied = copy->GetComponent<Lantern>();
    EXPECT_EQ(copied->flicker, lantern->flicker);
    EXPECT_EQ(copied->glow, lantern->glow);

    // Edits the copy and then looks at the original: had the two shared their keys, the original
    // would have lost its two curve keys and its first colour would have moved from 0 to 0.5.
    copied->flicker.keys.clear();
    copied->glow.colorKeys[0].time = 0.5f;
    EXPECT_EQ(lantern->flicker.keys.size(), 2);
    EXPECT_EQ(lantern->glow.colorKeys[0].time, 0);
}

TEST_F(CloneTest, CanKeepTheWorldPoseAndLandInsideItsOriginal) {
    const Handle<GameObject> root = Make("root");
    root->GetTransform()->SetLocalPosition({5, 0, 0});
    const Handle<GameObject> child = Make("child", root);
    child->GetTransform()->SetLocalPosition({0, 1, 0});

    // The copy goes beneath the very object it is made from. Keeping the world pose leaves it at
    // {5, 1, 0}; keeping the local {0, 1, 0} instead would put it at {5, 2, 0}.
    const Handle<Transform> copy = Object::Instantiate(child->GetTransform(), child->GetTransform(), true);
    EXPECT_EQ(copy->GetPosition(), (Vector3{5, 1, 0}));
    // The original must be recorded before the copy is attached to it, or the copy would contain
    // itself.
    EXPECT_EQ(copy->GetChildCount(), 0);
}

TEST_F(CloneTest, RemapsReferencesBetweenTreesThatAreCopiedTogether) {
    const Handle<GameObject> roots[] = {Make("a"), Make("b")};
    roots[0]->AddComponent<Lantern>()->hooks = {{"", roots[1]->GetTransform()}};

    // Both roots go through one call, so the handle from a to b ends at the copy of b. The names
    // stay without a suffix.
    const std::vector<Handle<GameObject>> copies = GameObject::CloneAsTemplates(roots);
    EXPECT_EQ(Names(copies), "a b");
    EXPECT_TRUE(copies[0]->IsTemplate());
    EXPECT_EQ(copies[0]->GetComponent<Lantern>()->hooks[0].place, copies[1]->GetTransform());
}

TEST_F(CloneTest, CopiesAnObjectOutsideTheScenes) {
    // Finding a class by its name, as below, relies on this registration.
    ClassRegistry::Register<Paper, Lantern>();
    const Handle<Paper> paper = Object::Create(*ClassRegistry::Find("Paper")).As<Paper>();
    paper->SetName("red");
    paper->pattern = {1, 2, 3};

    const Handle<Paper> copy = Object::Instantiate(paper);
    EXPECT_EQ(copy->GetName(), "red(Clone)");
    EXPECT_EQ(copy->pattern, paper->pattern);
    EXPECT_TRUE(copy->loaded);

    // A component cannot exist without a game object, and a plain object cannot be added to one.
    EXPECT_THROW(Object::Create(*ClassRegistry::Find("Lantern")), ContractError);
    EXPECT_THROW(Make("a")->AddComponent(Paper::StaticClass()), ContractError);
}

TEST_F(CloneTest, CopiesEveryByteWhateverTheSizesOfTheClonesBefore) {
    // Clones share the room in which fields are recorded, so a small one after a large one must see only its own.
    for (const size_t size : {size_t{3}, size_t{20'000}, size_t{0}, size_t{5}, size_t{70'000}}) {
        const Handle<Paper> paper = Object::Create<Paper>();
        paper->pattern.resize(size);
        for (size_t i = 0; i < size; ++i) {
            // The sequence starts at the size modulo 256, so neighbouring runs differ: size 3
            // begins 3, 10, 17, and size 20'000 begins 32, 39, 46. Bytes left from an earlier
            // clone would therefore show.
            paper->pattern[i] = static_cast<uint8_t>(i * 7 + size);
        }
        EXPECT_EQ(Object::Instantiate(paper)->pattern, paper->pattern) << size;
    }
}

}  // namespace
}  // namespace Vellum
