/*
 * Builds small trees of game objects and checks poses, change versions, sibling order, lookups and
 * layers. World poses follow from the local ones of the ancestors and are worked out when read, so
 * a move has to mark what lies beneath it, and the versions and placement stamps tell readers that
 * something changed. Several tests therefore read a pose first and move an ancestor afterwards.
 * Others compare the tree with a simple model, such as a list of parent indices or a vector of
 * children.
 */
#include <random>

#include "engine/scene/layers.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/probe.h"

namespace Vellum {
namespace {

using HierarchyTest = SceneTest;

// Has no tie to Component, so GetInterface must get from a component to this second base of Torch.
struct Flammable {
    virtual ~Flammable() = default;
};

class Torch : public Probe, public Flammable {
    VELLUM_CLASS(Torch, Probe)
};

TEST_F(HierarchyTest, WorldPoseFollowsTheAncestors) {
    const Handle<GameObject> root = Make("root");
    const Handle<Transform> leaf = Make("leaf", Make("middle", root))->GetTransform();
    leaf->SetLocalPosition({0, 0, 1});
    // Reading the pose here matters: the move of the root below must then replace a pose that has
    // already been worked out.
    EXPECT_THAT(leaf->GetPosition(), IsNear(Vector3{0, 0, 1}));

    // Scale applies first, then rotation, then position. The leaf's {0, 0, 1} is scaled to {0, 0,
    // 4}, turned about y to {4, 0, 0} and moved to {14, 0, 0}.
    root->GetTransform()->SetLocalPose({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
    EXPECT_THAT(leaf->GetPosition(), IsNear(Vector3{14, 0, 0}));
    EXPECT_THAT(leaf->GetForward(), IsNear(Vector3::kRight));
    EXPECT_THAT(leaf->GetLossyScale(), IsNear(Vector3{2, 3, 4}));

    // Sets a world pose beneath a parent that is turned and unevenly scaled, so the local values
    // must be derived through the inverse of the ancestors.
    leaf->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 20, 30));
    EXPECT_THAT(leaf->GetPosition(), IsNear(Vector3{1, 2, 3}));
    EXPECT_THAT(leaf->GetEulerAngles(), IsNear(Vector3{10, 20, 30}));
    const Vector3 point{4, 5, 6};
    EXPECT_THAT(leaf->InverseTransformPoint(leaf->TransformPoint(point)), IsNear(point));
    EXPECT_THAT(leaf->GetWorldToLocalMatrix().MultiplyPoint(leaf->TransformPoint(point)), IsNear(point));

    // A zero scale has no inverse, and a plain division would leave infinities or NaN in the local
    // position.
    root->GetTransform()->SetLocalScale(Vector3::kZero);
    leaf->SetPosition(point);
    EXPECT_TRUE(leaf->GetLocalPosition().IsFinite());
}

TEST_F(HierarchyTest, ReparentsWithOrWithoutTheWorldPose) {
    const Handle<Transform> parent = Make("parent")->GetTransform();
    parent->SetLocalPose({5, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Handle<Transform> child = Make("child")->GetTransform();
    child->SetLocalPose({1, 2, 3}, Quaternion::Euler(30, 0, 0), {1, 2, 3});

    // Keeps the world pose by default. The parent's scale of 2 is divided out, so {1, 2, 3}
    // becomes {0.5, 1, 1.5} locally.
    child->SetParent(parent);
    EXPECT_THAT(child->GetPosition(), IsNear(Vector3{1, 2, 3}));
    EXPECT_THAT(child->GetEulerAngles(), IsNear(Vector3{30, 0, 0}));
    EXPECT_THAT(child->GetLocalScale(), IsNear(Vector3{0.5f, 1, 1.5f}));

    // Would close a loop, and walks up the ancestors would never end. The call is refused with an
    // error and the parent stays a root.
    parent->SetParent(child);
    EXPECT_FALSE(parent->GetParent());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("beneath itself")));

    const Vector3 local = child->GetLocalPosition();
    // Without the world pose, the local values stay and become the world values: the child lands
    // at {-1.5, 1, -2} instead of {1, 2, 3}.
    child->SetParent({}, false);
    EXPECT_THAT(child->GetPosition(), IsNear(local));
}

TEST_F(HierarchyTest, VersionsChangeWithWhatTheyWatchAndNotOtherwise) {
    const Handle<GameObject> root = Make("root");
    const Handle<GameObject> branch = Make("branch", root);
    const Handle<GameObject> first = Make("first", branch);
    const Handle<GameObject> leaf = Make("leaf", branch);
    // Runs one change and returns the names of the versions that moved, always in the order
    // placement, pose, tree. An empty string means that none did.
    const auto changes = [&](const std::function<void()>& change) {
        const Transform& watched = *leaf->GetTransform();
        // The stamp is read after the pose, as its readers do; it must rise without the leaf being read again.
        const uint32_t pose = watched.GetPoseVersion();
        const uint32_t placement = watched.GetPlacementStamp();
        const uint32_t tree = root->GetTransform()->GetTreeVersion();
        change();
        // Taken from the shared array by slot, and before GetPoseVersion is asked again, since
        // that call is a read of the leaf.
        const bool isPlaced = placement != Transform::GetPlacementStamps()[leaf->GetTransform().GetSlot()];
        return std::string(isPlaced ? "placement" : "") + (pose != watched.GetPoseVersion() ? "pose" : "") +
               (tree != root->GetTransform()->GetTreeVersion() ? "tree" : "");
    };

    EXPECT_EQ(changes([&] { root->GetTransform()->SetLocalPosition({1, 0, 0}); }), "placementpose");
    // Sets the value that is already there, which must not count as a change.
    EXPECT_EQ(changes([&] { root->GetTransform()->SetLocalPosition({1, 0, 0}); }), "");
    // The leaf is already last, so the order stays as it is; the next line really changes it.
    EXPECT_EQ(changes([&] { leaf->GetTransform()->SetAsLastSibling(); }), "");
    EXPECT_EQ(changes([&] { leaf->GetTransform()->SetAsFirstSibling(); }), "tree");
    EXPECT_EQ(changes([&] { leaf->SetActive(false); }), "tree");
    EXPECT_EQ(changes([&] { Object::DestroyImmediate(first); }), "tree");
    // The root loses the branch, so its tree version rises as well, and from here on the root is
    // no ancestor of the leaf.
    EXPECT_EQ(changes([&] { PutUnder(branch, {}); }), "placementposetree");
    EXPECT_EQ(changes([&] { branch->GetTransform()->SetLocalScale({2, 2, 2}); }), "placementpose");
    EXPECT_EQ(changes([&] { branch->GetTransform()->GetPosition(); }), "");
}

// A move marks everything beneath the moved transform that was not marked yet, and raises the placement stamps of
// those, whatever the shape of the tree: nothing beside or above it, and nothing twice.
TEST_F(HierarchyTest, AMoveMarksExactlyWhatLiesBeneathInAnyShape) {
    constexpr int kNone = -1;
    struct Shape {
        const char* name;
        // A parent comes before its children, which lets the tree be built in one pass. In {kNone,
        // 0, 1, 1}, object 1 is the root's child, and 2 and 3 lie beneath 1.
        std::vector<int> parents;  // By object; the first is the root.
        int dirtied;               // Moved before, and not read since.
        int moved;
    };
    const Shape shapes[] = {
        {"a chain", {kNone, 0, 1, 2, 3, 4, 5}, kNone, 1},
        {"a fan", {kNone, 0, 0, 0, 0, 0}, kNone, 0},
        {"branches with siblings after them", {kNone, 0, 1, 1, 2, 2, 0, 6, 0}, kNone, 1},
        {"a deep last child, then an uncle", {kNone, 0, 1, 2, 3, 0, 5}, kNone, 1},
        {"a leaf", {kNone, 0, 1, 0}, kNone, 2},
        {"a marked branch beneath", {kNone, 0, 1, 1, 2, 2, 3, 0}, 2, 1},
        {"a marked branch last", {kNone, 0, 1, 1, 3, 3, 0}, 3, 1},
        {"beneath a marked ancestor", {kNone, 0, 1, 1, 0}, 0, 1},
        {"itself marked", {kNone, 0, 1, 1, 0}, 1, 1},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::vector<Handle<Transform>> transforms;
        for (size_t index = 0; index < shape.parents.size(); ++index) {
            const int parent = shape.parents[index];
            const Handle<GameObject> object =
                Make("node", parent == kNone ? Handle<GameObject>() : transforms[parent]->GetGameObject());
            object->GetTransform()->SetLocalPosition({static_cast<float>(index + 1), 0, 0});
            transforms.push_back(object->GetTransform());
        }
        // Climbs from the object towards the root. An object counts as beneath itself, and with
        // kNone as the ancestor the answer is false, so a shape without an earlier move excludes
        // nothing.
        const auto isBeneath = [&](size_t index, int ancestor) {
            for (int at = static_cast<int>(index); ancestor != kNone && at != kNone; at = shape.parents[at]) {
                if (at == ancestor) {
                    return true;
                }
            }
            return false;
        };
        // Reading every matrix takes away the marks left by building the tree. Without this, the
        // move under test would find its objects marked already and raise no stamps.
        for (const Handle<Transform>& transform : transforms) {
            transform->GetLocalToWorldMatrix();
        }
        if (shape.dirtied != kNone) {
            transforms[shape.dirtied]->SetLocalPosition({0, 1, 0});
        }
        // Recorded after the earlier move, so a difference later on can come only from the move
        // under test.
        std::vector<uint32_t> before;
        for (const Handle<Transform>& transform : transforms) {
            before.push_back(transform->GetPlacementStamp());
        }

        transforms[shape.moved]->SetLocalPosition({0, 0, 1});
        for (size_t index = 0; index < transforms.size(); ++index) {
            // For "a marked branch beneath", 1 moves after 2 was marked. Beneath 1 lie 1 to 6, of
            // which 2, 4 and 5 are marked already, so the stamps of 1, 3 and 6 rise.
            const bool isMarked = isBeneath(index, shape.moved) && !isBeneath(index, shape.dirtied);
            EXPECT_EQ(transforms[index]->GetPlacementStamp() != before[index], isMarked) << index;
            // Without rotation or scale, the world position is the sum of the local ones up to the
            // root. The values are small whole numbers, so exact comparison works.
            Vector3 expected;
            for (int at = static_cast<int>(index); at != kNone; at = shape.parents[at]) {
                expected += transforms[at]->GetLocalPosition();
            }
            // Positions are read in the same loop as the stamps, so a read must not raise the
            // stamp of an object visited later.
            EXPECT_EQ(transforms[index]->GetPosition(), expected) << index;
        }
        Object::DestroyImmediate(transforms.front()->GetGameObject());
    }
}

TEST_F(HierarchyTest, SiblingOrderAgreesWithAPlainListThroughRandomEdits) {
    const Handle<GameObject> object = Make("parent");
    const Handle<Transform> parent = object->GetTransform();
    std::vector<Handle<Transform>> model{Make("child", object)->GetTransform()};
    // Starts from the default seed, so every run makes the same edits and a failure can be
    // repeated.
    std::minstd_rand random;
    // Needs a model that is not empty: it begins with one child, and the removal below leaves the
    // last one in place.
    const auto pick = [&] { return static_cast<int>(random() % model.size()); };

    for (int edit = 0; edit < 3000; ++edit) {
        const int index = pick();
        const Handle<Transform> child = parent->GetChild(index);
        ASSERT_EQ(child, model[index]);
        const int other = pick();
        ASSERT_EQ(model[other]->GetSiblingIndex(), other);

        // Kind 3 edits nothing, and neither does kind 0 when one child is left; such rounds just
        // check the order again.
        const int kind = random() % 4;
        if (kind == 0 && model.size() > 1) {
            child->SetParent({});
            model.erase(model.begin() + index);
        } else if (kind == 1) {
            // The index is the place after the move. Moving a to 2 in a b c d gives b c a d, which
            // the model gets by erasing first and inserting afterwards.
            child->SetSiblingIndex(other);
            model.erase(model.begin() + index);
            model.insert(model.begin() + other, child);
        } else if (kind == 2) {
            model.push_back(Make("child", object)->GetTransform());
        }
    }
    EXPECT_EQ(parent->GetChildren(), model);
    EXPECT_THROW(parent->GetChild(parent->GetChildCount()), ContractError);
}

TEST_F(HierarchyTest, RootsAreOrderedToo) {
    Make("a");
    Make("b");
    // Moves c from the end to between a and b, as it would among the children of a parent.
    Make("c")->GetTransform()->SetSiblingIndex(1);
    EXPECT_EQ(Names(SceneManager::GetActiveScene()->GetRootGameObjects()), "a c b");
}

TEST_F(HierarchyTest, FindsComponentsByClassAndInterface) {
    const Handle<GameObject> root = Make("root");
    const Handle<Torch> torch = root->AddComponent<Torch>();
    const Handle<Probe> plain = root->AddComponent<Probe>();
    const Handle<GameObject> hidden = MakeProbed("hidden", root);
    const Handle<GameObject> deep = MakeProbed("deep", hidden);
    MakeProbed("last", root);
    // Comes after the probes are in place and makes deep inactive too, through its parent, so the
    // searches below must choose whether to count both.
    hidden->SetActive(false);

    // A Torch is also a Probe and was added first, so it wins here; the search by exact class
    // passes over it.
    EXPECT_EQ(root->GetComponent<Probe>(), torch);
    EXPECT_EQ(root->GetComponentOfExactClass(Probe::StaticClass()), plain);
    EXPECT_EQ(root->GetInterface<Flammable>(), torch.Get());
    EXPECT_FALSE(deep->GetComponent<Torch>());
    // Names gives the name of the owning object, so root appears twice, once for each of its two
    // probes.
    EXPECT_EQ(Names(root->GetComponentsInChildren<Probe>()), "root root last");
    EXPECT_EQ(Names(root->GetComponentsInChildren<Probe>(true)), "root root hidden deep last");
    EXPECT_EQ(Names(deep->GetComponentsInParent<Probe>(true)), "deep hidden root root");
    // Starts at deep but skips the probes of deep and hidden, because both are inactive, and
    // reaches the torch on the root.
    EXPECT_EQ(deep->GetComponentInParent<Probe>(), torch);

    const Handle<Torch> second = root->AddComponent<Torch>();
    int visits = 0;
    root->ForEachInterface<Flammable>([&](Component&, Flammable&) {
        ++visits;
        // The first visit destroys the second torch, so the walk must notice that it is gone and
        // not hand it out.
        Object::DestroyImmediate(second);
    });
    EXPECT_EQ(visits, 1);
}

TEST_F(HierarchyTest, FindsTheRightComponentsAfterOneLeavesFromTheMiddle) {
    const Handle<GameObject> object = Make("object");
    const Handle<Probe> first = object->AddComponent<Probe>();
    const Handle<Torch> middle = object->AddComponent<Torch>();
    const Handle<Probe> last = object->AddComponent<Probe>();
    const Handle<Torch> later = object->AddComponent<Torch>();
    // Everything behind the first probe moves up in the component list, so lookups that remember
    // positions would now return the wrong component.
    Object::DestroyImmediate(first);

    EXPECT_EQ(object->GetComponent<Probe>(), middle);
    EXPECT_EQ(object->GetComponentOfExactClass(Probe::StaticClass()), last);
    Object::DestroyImmediate(middle);
    EXPECT_EQ(object->GetComponent<Torch>(), later);
    EXPECT_EQ(object->GetComponentOfExactClass(Transform::StaticClass()), object->GetTransform());
    // The Transform, last and later remain.
    EXPECT_EQ(object->GetComponentList().size(), 3u);
}

TEST_F(HierarchyTest, FindsObjectsByPath) {
    const Handle<GameObject> hero = Make("Hero");
    // This first Arm has no Hand, so a search that gave up at the first matching name would miss
    // the one beneath the second Arm.
    Make("Arm", hero);
    const Handle<GameObject> hand = Make("Hand", Make("Arm", hero));
    SceneManager::DontDestroyOnLoad(*hero);

    // Without a leading slash a path may start at any depth; with one it must start at a root.
    for (const char* path : {"Hand", "Arm/Hand", "/Hero/Arm/Hand"}) {
        EXPECT_EQ(GameObject::Find(path), hand) << path;
    }
    // Near misses: Hand is no root, Hero/Hand leaves out Arm, and Han is just the beginning of a
    // name.
    for (const char* path : {"/Hand", "Hero/Hand", "Han", "", "/"}) {
        EXPECT_FALSE(GameObject::Find(path)) << path;
    }
    // The global search passes over inactive objects, whereas Find on a transform still returns
    // them. The latter follows the path from the direct children and does not search deeper.
    hand->SetActive(false);
    EXPECT_FALSE(GameObject::Find("Hand"));
    EXPECT_EQ(hero->GetTransform()->Find("Arm/Hand"), hand->GetTransform());
    EXPECT_FALSE(hero->GetTransform()->Find("Hand"));
}

TEST_F(HierarchyTest, NamesLayers) {
    EXPECT_EQ(Layers::NameToLayer("Road"), Layers::kUnknown);
    EXPECT_EQ(Layers::NameToLayer(""), Layers::kUnknown);
    const int road = Layers::Define("Road");
    EXPECT_GT(road, 0);
    // Defining a known name again returns its index and takes up no further layer.
    EXPECT_EQ(Layers::Define("Road"), road);
    // An unknown name adds no bit; shifting by its index of -1 would be undefined.
    EXPECT_EQ(Layers::GetMask({"Road", "UI", "Nowhere"}), 1 << road | 1 << Layers::kUI);

    const Handle<GameObject> object = Make("a");
    object->SetLayer(road);
    // Refused with an error, so the object keeps the layer it had.
    object->SetLayer(Layers::kUnknown);
    EXPECT_EQ(object->GetLayer(), road);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("layer -1")));
}

}  // namespace
}  // namespace Vellum
