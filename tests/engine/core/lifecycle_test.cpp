// The lifecycle contract: hook order at creation, activation, enabling,
// destruction, references after destruction, templates and finding objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "tests/engine/core/hook_recorder.h"

using namespace engine;
using engine::testing::HookRecorder;
using engine::testing::Journal;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Drives a real Engine frame by frame and checks which hooks its components receive, and in what
// order. Recorders attached through the fixture write to one shared journal, which tests usually
// clear after their setup so that only the hooks of the step being tested are compared. Where
// order is not the question, small local behaviours count calls or note what they saw, Refs show
// whether an object still exists, and a LogCapture holds the expected errors. Time moves only when
// a test runs frames, so delays and fixed steps can be worked out exactly from the frame lengths
// passed in.
class Lifecycle : public ::testing::Test {
  protected:
    Journal journal;  // declared first: the engine's teardown still writes to it
    Engine engine;

    // Inside a build the fields are set before the component wakes, so its Awake and OnEnable
    // reach the journal. A hook that runs within AddComponent itself still finds a null journal
    // and is dropped. With `frames` false the per-frame hooks stay out, which keeps the expected
    // lists short.
    HookRecorder* Record(GameObject* g, const std::string& label, bool frames = false) {
        auto* r = g->AddComponent<HookRecorder>();
        r->journal = &journal;
        r->label = label;
        r->recordFrames = frames;
        return r;
    }
};

// Builds a tiny tree inside a build (as a scene builder or template does), so
// that every field is set before Awake.
struct Built {
    GameObject* root;
    GameObject* child;
};

}  // namespace

TEST_F(Lifecycle, BuildWakesEachComponentAwakeThenOnEnableParentsFirst) {
    engine.BeginBuild();
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    Record(root, "a");
    Record(root, "b");
    Record(child, "c");
    EXPECT_TRUE(journal.entries.empty()) << "nothing wakes before the build ends";
    engine.EndBuild();
    // Waking goes component by component: "a" gets both hooks before "b" gets its first, and the
    // child follows once its parent's components are done.
    EXPECT_THAT(journal.entries,
                ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"));
}

TEST_F(Lifecycle, FrameOrderIsFixedStepsStartUpdateLateUpdate) {
    GameObject* g = GameObject::Create("g");
    Record(g, "x", true);
    journal.Clear();
    // One frame of 0.02 s is exactly one fixed step, so FixedUpdate is missing from the first list
    // because of Start and not for lack of time.
    engine.Frame(0.02f);
    EXPECT_THAT(journal.entries, ElementsAre("x.Start", "x.Update", "x.LateUpdate"))
        << "FixedUpdate waits for Start";
    journal.Clear();
    engine.Frame(0.02f);
    EXPECT_THAT(journal.entries, ElementsAre("x.FixedUpdate", "x.Update", "x.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    engine.BeginBuild();
    GameObject* g = GameObject::Create("g");
    Record(g, "x");
    // Switched off before the build ends, so EndBuild has nothing to wake.
    g->SetActive(false);
    engine.EndBuild();
    EXPECT_TRUE(journal.entries.empty());
    engine.RunFrames(3);
    EXPECT_TRUE(journal.entries.empty());
    g->SetActive(true);
    engine.Frame(1 / 60.f);
    // All three hooks come from the activation and the frame after it; none was used up during the
    // earlier frames.
    EXPECT_THAT(journal.entries, ElementsAre("x.Awake", "x.OnEnable", "x.Start"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesLiveChildrenOnly) {
    GameObject* root = GameObject::Create("root");
    GameObject* on = GameObject::Create("on", &root->transform());
    GameObject* off = GameObject::Create("off", &root->transform());
    Record(on, "on");
    Record(off, "off");
    // Switched off on its own account, so the parent's changes below must neither disable it a
    // second time nor enable it.
    off->SetActive(false);
    engine.Frame(1 / 60.f);
    journal.Clear();

    root->SetActive(false);
    EXPECT_THAT(journal.entries, ElementsAre("on.OnDisable"));
    // The parent's state shows only in activeInHierarchy. The child's own flag stays set, and that
    // is how it comes back with the parent.
    EXPECT_FALSE(on->activeInHierarchy());
    EXPECT_TRUE(on->activeSelf());
    journal.Clear();
    root->SetActive(true);
    EXPECT_THAT(journal.entries, ElementsAre("on.OnEnable")) << "no second Awake, and 'off' stays asleep";
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoHooksAndStartWaitsForEnable) {
    engine.BeginBuild();
    GameObject* g = GameObject::Create("g");
    HookRecorder* r = Record(g, "x", true);
    r->SetEnabled(false);
    engine.EndBuild();
    engine.RunFrames(2);
    EXPECT_THAT(journal.entries, ElementsAre("x.Awake")) << "Awake runs even when disabled";
    journal.Clear();
    r->SetEnabled(true);
    engine.Frame(1 / 60.f);
    // Start was held back through the two disabled frames. FixedUpdate is absent because fixed
    // steps come before Start within a frame.
    EXPECT_THAT(journal.entries, ElementsAre("x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"));
    journal.Clear();
    r->SetEnabled(false);
    engine.Frame(1 / 60.f);
    // OnDisable is the only entry: the frame run after disabling adds no Update or LateUpdate.
    EXPECT_THAT(journal.entries, ElementsAre("x.OnDisable"));
}

TEST_F(Lifecycle, DestroyRunsDisableThenDestroyAtEndOfFrameAndRefsGoNull) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    Record(root, "r");
    HookRecorder* c = Record(child, "c");
    engine.Frame(1 / 60.f);
    journal.Clear();
    // One Ref to the object and one to a component on its child, to show that destroying the root
    // empties both kinds, all the way down the tree.
    Ref<GameObject> rootRef = root;
    Ref<HookRecorder> childRef = c;

    Destroy(root);
    EXPECT_TRUE(journal.entries.empty()) << "destruction waits for the end of the frame";
    EXPECT_TRUE(rootRef) << "the object still exists during the frame";
    engine.Frame(1 / 60.f);
    // Two passes, parents first in both: the whole tree is disabled before anything in it gets
    // OnDestroy, so no OnDestroy here runs while another part of the tree is still enabled.
    EXPECT_THAT(journal.entries, ElementsAre("r.OnDisable", "c.OnDisable", "r.OnDestroy", "c.OnDestroy"));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(Lifecycle, RefDoesNotResolveToANewObjectInTheReusedSlot) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ref = a;
    Destroy(a);
    engine.Frame(1 / 60.f);
    GameObject* b = GameObject::Create("b");  // likely reuses a's slot
    // The Ref has to recognise the object and not just its place in storage; otherwise it would
    // now quietly point at "b".
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_NE(Ref<GameObject>(b).get(), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    GameObject* g = GameObject::Create("g");
    Ref<GameObject> ref = g;
    Destroy(g, 0.5f);
    engine.RunFrames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(ref);
    Time::timeScale = 0;
    // These 100 frames would add 2 s on a running clock, far beyond the 0.1 s still left of the
    // delay.
    engine.RunFrames(100, 0.02f);
    EXPECT_TRUE(ref) << "a stopped clock holds the delay";
    Time::timeScale = 1;
    // Six more frames add 0.12 s, and 0.4 + 0.12 = 0.52 s passes the 0.5 s delay.
    engine.RunFrames(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyOneComponentKeepsTheObject) {
    GameObject* g = GameObject::Create("g");
    HookRecorder* a = Record(g, "a");
    Record(g, "b");
    engine.Frame(1 / 60.f);
    journal.Clear();
    Destroy(a);
    engine.Frame(1 / 60.f);
    // Only the destroyed component gets hooks; its neighbour "b" is neither disabled nor
    // destroyed.
    EXPECT_THAT(journal.entries, ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(g->GetComponents<HookRecorder>().size(), 1u);
}

TEST_F(Lifecycle, DestroyDuringUpdateOfAnotherComponentIsSafe) {
    // Deactivates and destroys another object while the engine is in the middle of calling Update.
    // The Ref goes empty once the victim is gone, so later frames skip the block.
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) {
                victim->SetActive(false);
                Destroy(victim.get());
            }
        }
    };
    GameObject* k = GameObject::Create("killer");
    GameObject* v = GameObject::Create("victim");
    k->AddComponent<Killer>()->victim = v;
    Record(v, "v", true);
    engine.RunFrames(3);
    // Exactly one OnDestroy over three frames: the victim is neither destroyed twice nor left
    // behind.
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "v.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(Lifecycle, TemplateInstanceWakesAfterItsFieldsAreSet) {
    struct Bullet : Behaviour {
        float speed = 0;
        // Starts at -1 so that three cases can be told apart: -1 means Awake never ran, 0 that it
        // ran before the field was set, 90 that it ran after.
        float speedSeenInAwake = -1;
        void Awake() override { speedSeenInAwake = speed; }
    };
    Template bullet("Bullet", [] {
        GameObject* g = GameObject::Create("Bullet");
        g->AddComponent<Bullet>()->speed = 90;
        GameObject::Create("Trail", &g->transform());
        return g;
    });
    GameObject* parent = GameObject::Create("Gun");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* b = Instantiate(bullet, Vector3{1, 2, 3}, math::kIdentity, &parent->transform());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponent<Bullet>()->speedSeenInAwake, 90);
    EXPECT_EQ(b->transform().parent(), &parent->transform());
    // The position given is in world space. Taken as local to the gun at x = 10, it would have put
    // the bullet at x = 11 instead of 1.
    EXPECT_NEAR(glm::length(b->transform().position() - Vector3{1, 2, 3}), 0, 1e-5);
    EXPECT_EQ(b->transform().childCount(), 1);

    LogCapture log;
    // An empty template yields null and one logged error instead of a crash, so callers can test
    // the result.
    EXPECT_EQ(Instantiate(Template{}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty template"));
}

TEST_F(Lifecycle, FindByNameTagAndTypeSeeActiveObjectsOnly) {
    GameObject* a = GameObject::Create("Enemy1");
    a->tag = "Enemy";
    GameObject* b = GameObject::Create("Enemy2");
    b->tag = "Enemy";
    GameObject* head = GameObject::Create("Head", &a->transform());
    head->tag = "Head";
    Record(a, "a");
    Record(b, "b");
    b->SetActive(false);

    EXPECT_EQ(GameObject::Find("Enemy1"), a);
    EXPECT_EQ(GameObject::Find("Enemy2"), nullptr);
    // A slash walks from parent to child by name, and a step that is not found gives null.
    EXPECT_EQ(GameObject::Find("Enemy1/Head"), head);
    EXPECT_EQ(GameObject::Find("Enemy1/Nope"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Head"), head);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Enemy"), ElementsAre(a));
    EXPECT_THAT(GameObject::FindObjectsOfType<HookRecorder>(), ElementsAre(a->GetComponent<HookRecorder>()));
    // Both searches, down to children and up to parents, end at the recorder on "a"; the downward
    // one starts with the object itself.
    EXPECT_EQ(a->GetComponentInChildren<HookRecorder>(), a->GetComponent<HookRecorder>());
    EXPECT_EQ(head->GetComponentInParent<HookRecorder>(), a->GetComponent<HookRecorder>());
}

TEST_F(Lifecycle, LayersOutsideTheRangeAreRefused) {
    GameObject* g = GameObject::Create("g");
    LogCapture log;
    g->SetLayer(14);
    EXPECT_EQ(g->layer(), 14);
    for (int bad : {-1, 32, 1000}) {
        g->SetLayer(bad);
        // A refused layer leaves the old value in place. -1 and 32 lie just outside the range, and
        // each of the three bad values logs one error.
        EXPECT_EQ(g->layer(), 14) << bad;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST_F(Lifecycle, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject* g = GameObject::Create("bad");
    g->AddComponent<Thrower>();
    // Added after the thrower on the same object, so its Update shows that the exception did not
    // stop the components behind it.
    Record(g, "after", true);
    LogCapture log;
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(journal.entries.begin(), journal.entries.end(), "after.Update"),
              journal.entries.end());
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // FixedUpdate waits for Start, so this frame gets Start out of the way before counting begins.
    engine.Frame(1 / 60.f);  // Start
    c->fixed = 0;
    engine.RunFrames(60, 1 / 60.f);  // one second: 50 steps of 0.02
    // The frame before leaves 1/60 s over, so about 1.017 s is shared out in steps of 0.02. That
    // gives 50, and the tolerance allows for rounding in the sum.
    EXPECT_NEAR(c->fixed, 50, 1);
    c->fixed = 0;
    Time::timeScale = 0;
    engine.RunFrames(60, 1 / 60.f);
    EXPECT_EQ(c->fixed, 0);
    Time::timeScale = 1;
    c->fixed = 0;
    engine.Frame(5.0f);  // a long stall counts as 0.1 s at most
    // The cap turns 5 s into 0.1 s, which is five steps of 0.02; uncapped, it would be 250.
    EXPECT_EQ(c->fixed, 5);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
}

TEST_F(Lifecycle, ASystemAddedFromAHookJoinsTheFrameSafely) {
    struct Late : EngineSystem {
        int renders = 0;
        void Render() override { ++renders; }
    };
    struct Adder : Behaviour {
        void Update() override { Engine::Get().GetOrAddSystem<Late>(); }
    };
    struct First : EngineSystem {
        void DispatchUI() override {
            // Systems added while the engine walks its list (many at once forces the list to grow).
            for (int i = 0; i < 8; ++i) Engine::Get().AddSystem(std::make_unique<EngineSystem>());
        }
    };
    engine.AddSystem(std::make_unique<First>());
    GameObject::Create("adder")->AddComponent<Adder>();
    engine.RunFrames(3);
    ASSERT_NE(engine.GetSystem<Late>(), nullptr);
    // Added during Update of the first frame, the system already renders in that same frame, hence
    // 3 and not 2. Later calls find the existing one, so the count is not split between several.
    EXPECT_EQ(engine.GetSystem<Late>()->renders, 3);
}
