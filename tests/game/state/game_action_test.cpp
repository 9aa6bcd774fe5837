// The event bus's action on its own: subscription order, which duplicate an
// unsubscribe removes, changes made by handlers while an invoke runs, handlers
// of destroyed objects, and that a plain invoke allocates nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/state/game_action.h"

// Counts allocations while armed, to show that an invoke makes none. Kept out
// of line so that the compiler never sees malloc and free paired with new and delete.
namespace {
// Exercises GameAction by subscribing member functions of small probe objects, invoking it, and
// comparing the strings the handlers wrote with an expected list. The order and change tests go
// through InvokeAndCollect, which empties the shared list first, so each comparison sees one
// invoke alone. For changes made in the middle of an invoke, a probe's reaction carries them out
// from inside its handler. Replaced global operator new and delete feed a counter that the
// allocation test arms around its loop, and the last test runs a live engine so that a subscriber
// can be destroyed while still subscribed.
bool countAllocations = false;
int allocations = 0;
}  // namespace

// The replacement serves the whole test binary, so the count goes up only while the flag is armed.
// A request for zero bytes asks for one, because malloc(0) may return null and that would be taken
// for a failure.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Pairs with the operator new above: its memory came from malloc, so it has to go back through
// free.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form, which the compiler may pick when it knows the object's size; free has no use for
// the size.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Calls = std::vector<std::string>;

// A subscriber with two handlers that writes "name.X" or "name.Y" when called,
// then runs its optional reaction (a change to the bus made from inside a handler).
struct Probe {
    std::string name;
    // Points at a list the test owns, so several probes write to one list and their relative order
    // can be compared.
    Calls* calls;
    std::function<void()> reaction = {};
    void X() {
        // Written before the reaction runs, so the entries of a nested invoke come after that of
        // the handler that started it.
        calls->push_back(name + ".X");
        if (reaction) reaction();
    }
    void Y() { calls->push_back(name + ".Y"); }
};

struct Base {
    Calls* calls;
    virtual ~Base() = default;
    void Plain() { calls->push_back("Base.Plain"); }
    virtual void Hit() { calls->push_back("Base.Hit"); }
};
struct Derived : Base {
    void Hit() override { calls->push_back("Derived.Hit"); }
};

// Returns a copy, so a result is not changed by later invokes. The list passed in has to be the
// one the action's probes write to.
Calls InvokeAndCollect(GameAction& action, Calls& calls) {
    calls.clear();
    action.Invoke();
    return calls;
}

TEST(GameAction, InvokeRunsHandlersInSubscriptionOrderEveryTime) {
    Calls calls;
    Probe a{"a", &calls}, b{"b", &calls};
    GameAction action("Test");
    action.Subscribe(&a, &Probe::X);
    action.Subscribe(&b, &Probe::X);
    action.Subscribe(&a, &Probe::Y);
    // A second entry for the same object and method. Duplicates are kept, not merged, hence b.X
    // twice, a Count of 4 and a CountOf of 2.
    action.Subscribe(&b, &Probe::X);
    const Calls expected{"a.X", "b.X", "a.Y", "b.X"};
    EXPECT_EQ(InvokeAndCollect(action, calls), expected);
    // The repeat shows that an invoke neither uses up nor reorders the subscriptions.
    EXPECT_EQ(InvokeAndCollect(action, calls), expected);
    EXPECT_EQ(action.Count(), 4u);
    EXPECT_EQ(action.CountOf(&b, &Probe::X), 2u);
}

TEST(GameAction, UnsubscribeRemovesTheMostRecentMatchingEntryOnly) {
    struct Step {
        char object;  // 'a' or 'b'
        char method;  // 'X' or 'Y'
    };
    const struct {
        const char* label;
        std::vector<Step> subscribe;
        std::vector<Step> unsubscribe;
        // What one invoke writes after the unsubscribes. Each remaining entry writes one string,
        // so the length is also the expected Count.
        Calls expected;
    } cases[] = {
        {"the later of two duplicates goes",
         {{'a', 'X'}, {'b', 'X'}, {'a', 'X'}},
         {{'a', 'X'}},
         {"a.X", "b.X"}},
        {"duplicates go one per unsubscribe",
         {{'a', 'X'}, {'b', 'X'}, {'a', 'X'}},
         {{'a', 'X'}, {'a', 'X'}},
         {"b.X"}},
        {"same method, other object stays", {{'a', 'X'}, {'b', 'X'}}, {{'b', 'X'}}, {"a.X"}},
        {"same object, other method stays", {{'a', 'X'}, {'a', 'Y'}}, {{'a', 'X'}}, {"a.Y"}},
        {"a pair never subscribed changes nothing",
         {{'a', 'X'}, {'b', 'Y'}},
         {{'a', 'Y'}, {'b', 'X'}},
         {"a.X", "b.Y"}},
        {"more unsubscribes than entries empty the list", {{'a', 'X'}}, {{'a', 'X'}, {'a', 'X'}}, {}},
        {"unsubscribe from an empty action", {}, {{'a', 'X'}}, {}},
    };
    for (const auto& c : cases) {
        Calls calls;
        Probe a{"a", &calls}, b{"b", &calls};
        // Turns a row's letters into an object and a member pointer, so that the table stays plain
        // data. A letter other than 'a' means b, and one other than 'X' means Y.
        auto apply = [&](GameAction& action, const Step& s, bool add) {
            Probe* p = s.object == 'a' ? &a : &b;
            auto m = s.method == 'X' ? &Probe::X : &Probe::Y;
            add ? action.Subscribe(p, m) : action.Unsubscribe(p, m);
        };
        GameAction action("Test");
        for (const Step& s : c.subscribe) apply(action, s, true);
        // In the first row, a.X, b.X, a.X without its last entry leaves a.X, b.X. Removing the
        // first a.X instead would leave b.X, a.X, so the order tells the two apart.
        for (const Step& s : c.unsubscribe) apply(action, s, false);
        EXPECT_EQ(InvokeAndCollect(action, calls), c.expected) << c.label;
        EXPECT_EQ(action.Count(), c.expected.size()) << c.label;
        EXPECT_EQ(action.IsEmpty(), c.expected.empty()) << c.label;
    }
}

TEST(GameAction, HandlersMayBeInheritedOrVirtual) {
    Calls calls;
    Derived d;
    d.calls = &calls;
    GameAction action("Test");
    // The member pointer belongs to Base while the object is a Derived, so Subscribe has to accept
    // a pair whose classes differ.
    action.Subscribe(&d, &Base::Plain);
    // A pointer to a virtual member dispatches on the object, so &Base::Hit called on d runs the
    // override and writes "Derived.Hit".
    action.Subscribe(&d, &Base::Hit);
    EXPECT_EQ(InvokeAndCollect(action, calls), (Calls{"Base.Plain", "Derived.Hit"}));
    action.Unsubscribe(&d, &Base::Plain);
    EXPECT_EQ(InvokeAndCollect(action, calls), (Calls{"Derived.Hit"}));
}

// Each invoke runs the handlers subscribed when it began; changes count from the next one.
TEST(GameAction, ChangesMadeDuringAnInvokeTakeEffectFromTheNextInvoke) {
    // Probes and reactions hold pointers and references into the fixture, so it must stay in place
    // once setUp has run. Each row gets a new one.
    struct Fixture {
        Calls calls;
        Probe a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
        GameAction action{"Test"};
    };
    const struct {
        const char* label;
        std::function<void(Fixture&)> setUp;
        Calls first;
        Calls second;
    } cases[] = {
        {"a handler unsubscribes itself",
         [](Fixture& f) {
             // The entry goes while its own handler is still running; b, next in line, must not be
             // skipped because of it.
             f.a.reaction = [&f] { f.action.Unsubscribe(&f.a, &Probe::X); };
             f.action.Subscribe(&f.a, &Probe::X);
             f.action.Subscribe(&f.b, &Probe::X);
         },
         {"a.X", "b.X"},
         {"b.X"}},
        {"a handler unsubscribes a later one, which still runs this time",
         [](Fixture& f) {
             // The reaction stays set, so the second invoke unsubscribes b again, finds no entry
             // and must change nothing.
             f.a.reaction = [&f] { f.action.Unsubscribe(&f.b, &Probe::X); };
             f.action.Subscribe(&f.a, &Probe::X);
             f.action.Subscribe(&f.b, &Probe::X);
             f.action.Subscribe(&f.c, &Probe::X);
         },
         {"a.X", "b.X", "c.X"},
         {"a.X", "c.X"}},
        {"a handler unsubscribes an earlier one",
         [](Fixture& f) {
             f.a.reaction = [&f] { f.action.Unsubscribe(&f.b, &Probe::X); };
             f.action.Subscribe(&f.b, &Probe::X);
             f.action.Subscribe(&f.a, &Probe::X);
         },
         {"b.X", "a.X"},
         {"a.X"}},
        {"a handler subscribes another, which runs from the next invoke",
         [](Fixture& f) {
             f.a.reaction = [&f] {
                 f.a.reaction = nullptr;
                 f.action.Subscribe(&f.c, &Probe::X);
             };
             f.action.Subscribe(&f.a, &Probe::X);
             f.action.Subscribe(&f.b, &Probe::X);
         },
         {"a.X", "b.X"},
         {"a.X", "b.X", "c.X"}},
        {"a handler clears the action",
         [](Fixture& f) {
             // The first list still has b.X, as the running invoke keeps the handlers it began
             // with.
             f.a.reaction = [&f] { f.action.Clear(); };
             f.action.Subscribe(&f.a, &Probe::X);
             f.action.Subscribe(&f.b, &Probe::X);
         },
         {"a.X", "b.X"},
         {}},
        {"a handler invokes the action again (nested invoke)",
         [](Fixture& f) {
             f.a.reaction = [&f] {
                 f.a.reaction = nullptr;
                 f.action.Unsubscribe(&f.b, &Probe::X);
                 f.action.Invoke();
             };
             // The outer invoke begins with a and b and writes a.X. The reaction removes b and
             // invokes again, which runs a alone and writes the second a.X. Then the outer invoke
             // goes on to b and writes b.X.
             f.action.Subscribe(&f.a, &Probe::X);
             f.action.Subscribe(&f.b, &Probe::X);
         },
         {"a.X", "a.X", "b.X"},
         {"a.X"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.setUp(f);
        EXPECT_EQ(InvokeAndCollect(f.action, f.calls), c.first) << c.label;
        EXPECT_EQ(InvokeAndCollect(f.action, f.calls), c.second) << c.label;
    }
}

TEST(GameAction, InvokeAllocatesNothingWhileTheSubscriptionsStayTheSame) {
    Calls calls;
    // Room for the loop's 40 entries, so that growth of the vector is not counted.
    calls.reserve(64);
    Probe a{"a", &calls}, b{"b", &calls};
    GameAction action("Test");
    action.Subscribe(&a, &Probe::Y);
    action.Subscribe(&b, &Probe::Y);
    // One invoke before counting, so that anything set up on first use is already done.
    action.Invoke();
    calls.clear();
    // The probes' names are short enough to be stored inline when copied.
    allocations = 0;
    countAllocations = true;
    for (int i = 0; i < 20; ++i) action.Invoke();
    // Disarmed before the expectations, whose own allocations would otherwise count.
    countAllocations = false;
    EXPECT_EQ(allocations, 0);
    // Twenty invokes of two handlers: this shows that the zero above does not come from handlers
    // that never ran.
    EXPECT_EQ(calls.size(), 40u);
}

// A component that subscribes when it wakes and, wrongly, never unsubscribes.
class ForgetfulListener : public engine::Behaviour {
  public:
    // Awake uses this without a null check, so it has to be set before the component is added.
    static inline GameAction* action = nullptr;
    // Static, so it can be read after a listener is destroyed; it also outlives the test's objects
    // and is reset by hand.
    static inline int heard = 0;
    void Awake() override { action->Subscribe(this, &ForgetfulListener::Hear); }
    void Hear() { ++heard; }
};

TEST(GameAction, HandlersOfDestroyedObjectsAreSkippedDroppedAndLogged) {
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    {
        engine::Engine engine;
        GameAction action("Test");
        ForgetfulListener::action = &action;
        ForgetfulListener::heard = 0;
        Calls calls;
        Probe plain{"plain", &calls};
        engine::GameObject* gone = engine::GameObject::Create("Gone");
        gone->AddComponent<ForgetfulListener>();
        // Subscribed between the two listeners, so its entry has to survive the removal of the one
        // before it.
        action.Subscribe(&plain, &Probe::Y);
        engine::GameObject::Create("Stays")->AddComponent<ForgetfulListener>();
        action.Invoke();
        EXPECT_EQ(ForgetfulListener::heard, 2);

        engine::Destroy(gone);
        // Lets the destruction be carried out before the next invoke.
        engine.RunFrames(1);
        ForgetfulListener::heard = 0;
        calls.clear();
        action.Invoke();
        EXPECT_EQ(ForgetfulListener::heard, 1);
        EXPECT_EQ(calls, (Calls{"plain.Y"}));
        // Three entries less the destroyed listener's: the dead entry leaves the list and is not
        // merely passed over.
        EXPECT_EQ(action.Count(), 2u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameAction Test"));
        action.Clear();
    }
    engine::Log::SetStderr(true);
}

}  // namespace
