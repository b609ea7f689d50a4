/*
 * Steps small scene graphs through a test world frame by frame and checks lifecycle order,
 * activation, lookup, destruction, scene loading and transform maths. Lifecycle order is checked
 * through a shared journal: probe components append an entry per hook, the test runs frames or
 * changes the graph, and the journal is compared as one exact sequence. It is cleared between
 * phases so that a comparison covers just the latest change. Some effects wait for a frame step,
 * so the number of frames run before a check is part of what is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_world.h"

namespace {

using engine::Component;
using engine::SceneObject;
using testing::ElementsAre;

/// Records every lifecycle step into a shared journal as "name:Step".
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* step) { journal_.push_back(name_ + ":" + step); }
    // A reference, so that all probes of a test write to one vector and their entries keep their
    // true relative order. The vector has to live until the last OnDestroy has run.
    std::vector<std::string>& journal_;
    std::string name_;
};

// Adds no behaviour; lookups by component type need a type of their own to search for.
class Marker : public Component {};

TEST(SceneGraph, TemplateCreationStepsRunBeforeInstantiateReturnsAndStartBeforeTheFirstUpdate) {
    std::vector<std::string> journal;  // outlives the world: teardown still writes to it
    TestWorld t;
    engine::FunctionTemplate tmpl([&](engine::Scene& scene, SceneObject*) -> SceneObject& {
        SceneObject& root = scene.CreateObject("Root");
        root.AddComponent<Probe>(journal, "root");
        root.CreateChild("Child").AddComponent<Probe>(journal, "child");
        // Lands ahead of both OnCreate entries: components added inside a template's builder get
        // their hooks after the builder has returned, when the whole tree exists.
        journal.push_back("built");
        return root;
    });
    t.RunFrames(1);
    t.world.Instantiate(tmpl);
    // Each hook goes through the whole tree, parent first, before the next hook begins. Start is
    // absent because no frame has run since Instantiate.
    EXPECT_THAT(journal,
                ElementsAre("built", "root:OnCreate", "child:OnCreate", "root:OnEnable", "child:OnEnable"));
    journal.clear();
    t.RunFrames(2);
    // Both Starts come before either Update, and the second frame adds Updates alone, so Start
    // runs once per component.
    EXPECT_THAT(journal, ElementsAre("root:Start", "child:Start", "root:Update", "child:Update",
                                     "root:Update", "child:Update"));
}

TEST(SceneGraph, ActiveFlagNotifiesTheSubtreeAndInactiveComponentsStartWhenFirstShown) {
    std::vector<std::string> journal;  // outlives the world: teardown still writes to it
    TestWorld t;
    SceneObject& root = t.scene().CreateObject("Root");
    SceneObject& child = root.CreateChild("Child");
    child.SetActive(false);
    child.AddComponent<Probe>(journal, "child");  // created while hidden: no OnEnable yet
    // Two frames pass without a Start or an Update, since the child is hidden.
    t.RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("child:OnCreate"));
    journal.clear();

    child.SetActive(true);
    // Hiding the root leaves the child's own flag set but makes it inactive in the hierarchy, so
    // the child still receives OnDisable.
    root.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(journal, ElementsAre("child:OnEnable", "child:OnDisable"));
    journal.clear();
    root.SetActive(true);
    t.RunFrames(1);
    // OnEnable comes a second time, while Start comes now for the first: no frame ran during the
    // child's earlier active spell, so its Start was still owed.
    EXPECT_THAT(journal, ElementsAre("child:OnEnable", "child:Start", "child:Update"));
}

TEST(SceneGraph, ComponentsAreFoundInHierarchyOrderWithInactiveOnesOnRequest) {
    TestWorld t;
    SceneObject& root = t.scene().CreateObject("Root");
    SceneObject& a = root.CreateChild("A");
    SceneObject& a1 = a.CreateChild("A1");
    SceneObject& b = root.CreateChild("B");
    Marker& m1 = a1.AddComponent<Marker>();
    Marker& m2 = b.AddComponent<Marker>();
    a.SetActive(false);

    // m1 comes first in the hierarchy but sits under the inactive A, so the default search passes
    // over it and returns m2.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m2);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m1);
    // The order is depth first: A1, two levels down under A, comes before B, which is a direct
    // child of the root.
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(true), ElementsAre(&m1, &m2));
    // An object's path starts at its children, a scene's path at the name of a root object. A is
    // inactive here and is still found by path.
    EXPECT_EQ(root.Find("A/A1"), &a1);
    EXPECT_EQ(t.scene().Find("Root/B"), &b);
    EXPECT_EQ(root.Find("A/missing"), nullptr);
}

TEST(SceneGraph, DestroyTakesEffectAtTheEndOfTheFrameAndRefsThenReadAsAbsent) {
    std::vector<std::string> journal;  // outlives the world: teardown still writes to it
    TestWorld t;
    SceneObject& obj = t.scene().CreateObject("Doomed");
    Probe& probe = obj.AddComponent<Probe>(journal, "p");
    engine::Ref<SceneObject> objRef(obj);
    engine::Ref<Probe> probeRef(probe);
    t.RunFrames(1);
    journal.clear();

    // Destroyed from inside a frame step: usable for the rest of the frame.
    struct Destroyer : Component {
        engine::Ref<SceneObject> target;
        bool sawAlive = false;
        void Update() override {
            // The test is needed in the second frame: the target is gone by then, so the reference
            // reads false and sawAlive keeps the value from the first.
            if (target) {
                GetWorld().Destroy(*target);
                sawAlive = static_cast<bool>(target);
            }
        }
    };
    auto& destroyer = t.scene().CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.target = objRef;
    t.RunFrames(2);  // Destroyer starts in the first of these frames and destroys in its Update
    EXPECT_TRUE(destroyer.sawAlive);
    EXPECT_FALSE(objRef);
    // The component reference empties along with the one to its object, though Destroy was called
    // on the object alone.
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_THAT(journal, ElementsAre("p:Update", "p:OnDisable", "p:OnDestroy"));
}

TEST(SceneGraph, WhatADestroyedComponentCreatesOnItsOwnObjectIsDestroyedWithIt) {
    // A component that leaves something behind under its object as it goes (a burst, a marker): the new
    // child goes with the object, through its own lifecycle, instead of being freed under the world's feet.
    std::vector<std::string> journal;  // outlives the world: teardown still writes to it
    TestWorld t;
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        // Runs while the owner is already being torn down, so the new child joins an object that
        // is on its way out.
        void OnDestroy() override { Owner().CreateChild("Left").AddComponent<Probe>(*journal, "left"); }
    };
    SceneObject& obj = t.scene().CreateObject("Doomed");
    obj.AddComponent<Spawner>().journal = &journal;
    t.RunFrames(1);
    const size_t before = t.world.ComponentCount();

    t.world.Destroy(obj);
    t.RunFrames(2);
    // One fewer means that the Spawner is gone and that the Probe it added has not stayed behind.
    EXPECT_EQ(t.world.ComponentCount(), before - 1);
    // The late child gets matching create/enable and disable/destroy pairs, but no Start or
    // Update, as it is gone before it could take part in a frame's updates.
    EXPECT_THAT(journal, ElementsAre("left:OnCreate", "left:OnEnable", "left:OnDisable", "left:OnDestroy"));
    EXPECT_EQ(t.scene().Find("Doomed"), nullptr);
}

TEST(SceneGraph, SingleModeSceneLoadReplacesScenesButKeepsPersistentObjects) {
    std::vector<std::string> journal;  // outlives the world: teardown still writes to it
    TestWorld t;
    t.world.RegisterScene("First", [&](engine::Scene& s) {
        s.CreateObject("FirstObject").AddComponent<Probe>(journal, "first");
    });
    t.world.RegisterScene("Second", [&](engine::Scene& s) {
        s.CreateObject("SecondObject").AddComponent<Probe>(journal, "second");
    });
    t.world.LoadScene("First");
    SceneObject& keeper = t.scene().CreateObject("Keeper");
    t.world.DontDestroyOnLoad(keeper);
    engine::Ref<SceneObject> keeperRef(keeper);
    engine::Ref<SceneObject> first(t.scene().Find("FirstObject"));
    t.RunFrames(1);
    journal.clear();

    engine::AsyncOp op = t.world.LoadSceneAsync("Second");
    // The call only queues the load: until a frame runs, the operation is pending and the old
    // scene's objects are alive.
    EXPECT_FALSE(op.IsDone());
    EXPECT_TRUE(first);
    t.RunFrames(1);  // applied in the main-thread step of the next frame, after its updates
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(first);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(t.world.ActiveScene().Name(), "Second");
    // The old scene is torn down completely before the new one is built. "second" has no Start or
    // Update yet because the load is applied after that frame's updates.
    EXPECT_THAT(journal, ElementsAre("first:Update", "first:OnDisable", "first:OnDestroy", "second:OnCreate",
                                     "second:OnEnable"));
}

TEST(SceneGraph, TransformsComposeThroughParentsAndFollowChanges) {
    TestWorld t;
    SceneObject& parent = t.scene().CreateObject("Parent");
    parent.transform().SetLocalPosition({1.f, 2.f, 0.f});
    parent.transform().SetLocalScale({2.f, 2.f, 1.f});
    parent.transform().SetLocalRotation(engine::Quaternion::FromZDegrees(90.f));
    SceneObject& child = parent.CreateChild("Child");
    child.transform().SetLocalPosition({1.f, 0.f, 0.f});
    engine::Vec3 world = child.transform().Position();
    // Scale, then rotation, then translation: (1,0) doubles to (2,0), turns by 90 degrees to
    // (0,2), and moves by (1,2) to (1,4).
    EXPECT_NEAR(world.x, 1.f, 1e-5f);
    EXPECT_NEAR(world.y, 4.f, 1e-5f);
    const engine::Vec3 back = child.transform().InverseTransformPoint(world);
    EXPECT_NEAR(back.x, 0.f, 1e-5f);
    EXPECT_NEAR(back.y, 0.f, 1e-5f);

    // Moving the parent moves the cached world position of the child.
    const uint32_t version = child.transform().Version();
    parent.transform().SetLocalPosition({0.f, 0.f, 0.f});
    // The version works as a change stamp, so a change to an ancestor must alter it too. Only
    // inequality is checked, not the size of the step.
    EXPECT_NE(child.transform().Version(), version);
    world = child.transform().Position();
    EXPECT_NEAR(world.x, 0.f, 1e-5f);
    EXPECT_NEAR(world.y, 2.f, 1e-5f);

    child.transform().SetPosition({3.f, 2.f, 0.f});
    // Setting a world position solves for the local one: (3,2) turned back by 90 degrees is
    // (2,-3), and halved by the parent's scale is (1,-1.5).
    EXPECT_NEAR(child.transform().LocalPosition().x, 1.f, 1e-5f);
    EXPECT_NEAR(child.transform().LocalPosition().y, -1.5f, 1e-5f);

    // Reparenting keeps the local transform.
    child.SetParent(nullptr);
    // With no parent, world equals local, so x falls from 3 to the stored 1.
    EXPECT_NEAR(child.transform().Position().x, 1.f, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::FromZDegrees(150.f).ZDegrees(), 150.f, 1e-3f);
    // ZDegrees answers with a non-negative angle here: -20 reads as 360 - 20 = 340.
    EXPECT_NEAR(engine::Quaternion::FromZDegrees(-20.f).ZDegrees(), 340.f, 1e-3f);
}

TEST(SceneGraph, AFailingStepIsLoggedAndTheFrameGoesOn) {
    TestWorld t;
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    t.scene().CreateObject("T").AddComponent<Thrower>();
    auto& counter = t.scene().CreateObject("C").AddComponent<Counter>();
    t.RunFrames(3);
    // The counter is created after the thrower, yet gets all three updates. The three log entries
    // show that the thrower is also still called after it has failed.
    EXPECT_EQ(counter.updates, 3);
    EXPECT_EQ(t.log.Count("boom"), 3u);
}

}  // namespace
