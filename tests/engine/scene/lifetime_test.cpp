/*
 * Checks when components are created, updated and destroyed, and what happens to references,
 * events and routines when their targets go away in the middle of a callback. Probes write lines
 * into one shared trace, and each test steps the engine by hand and compares the whole trace, so a
 * missing, extra or misplaced callback fails. Time passes only through Frame and Run, which keeps
 * the delays exact without real waiting.
 */
#include <gmock/gmock.h>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace kv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Outside the components, so that notes made during their destruction can still be read. It
// outlives each test too, which is why SetUp clears it.
std::vector<std::string> trace;

/// Notes every callback, and runs what a test puts in `onUpdate`.
class Probe : public Component {
 public:
  std::function<void()> onUpdate;
  Event<int> changed;

  void Note(std::string_view what) const { trace.push_back(fmt::format("{} {}", Owner()->Name(), what)); }
  void Heard(int /*value*/) { Note("heard"); }
  // The arguments are taken by value because a coroutine keeps such copies in its frame; a
  // reference could dangle once the caller has returned.
  Routine Await(Wait wait, std::string note) {
    co_await wait;
    Note(note);
  }
  // The unnamed pointer lives as long as the routine's frame, so its use count reveals whether the
  // frame was freed.
  Routine Nested(std::shared_ptr<int> /*held*/) {
    co_await Await(Seconds(1), "inner");
    Note("outer");
  }
  // After destroying its own object the routine may run on to its next co_await, but must not be
  // resumed from there.
  Routine DestroySelfAndGoOn() {
    co_await NextFrame();
    DestroyNow(Owner());
    Note("still safe");
    co_await NextFrame();
    Note("too far");
  }

  void OnUpdate() override {
    if (onUpdate) onUpdate();
  }
};

class Verbose : public Probe {
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

class Lifetime : public testing::Test {
 protected:
  template <class T = Probe>
  static T* Make(std::string name, Object* parent = nullptr) {
    return Object::Create(std::move(name), parent)->Add<T>();
  }
  // Empties the trace as it reads it, so each check sees only what came since the one before.
  static std::vector<std::string> Taken() { return std::exchange(trace, {}); }
  void SetUp() override { trace.clear(); }

  Engine engine;
};

TEST_F(Lifetime, AFrameRunsInTheDocumentedOrder) {
  auto* probe = Make<Verbose>("a");
  probe->StartRoutine(probe->Await(EndOfFrame(), "end of frame"));
  probe->StartRoutine(probe->Await(NextFrame(), "routine"));
  probe->StartRoutine(probe->Await(NextFixedStep(), "after step"));
  // Asked for before the frame, yet the object still gets every callback of it: the destruction
  // waits until the frame's end.
  Destroy(probe->Owner());
  engine.Frame(0.02);
  EXPECT_THAT(Taken(), ElementsAre("a create", "a enable", "a start", "a fixed", "a after step", "a update",
                                   "a routine", "a late", "a end of frame", "a disable", "a destroy"));
}

TEST_F(Lifetime, CreationWaitsUntilTheObjectIsActive) {
  Object* parent = Object::Create("parent");
  parent->SetActive(false);
  Make<Verbose>("never", parent);
  // Once its parent is active, a disabled component is still created, but neither enabled nor
  // started, so one note remains.
  Make<Verbose>("child", parent)->SetEnabled(false);
  // Child 0 is "never", made first. It was not yet created in the sense of callbacks, so it must
  // not hear of its destruction either.
  DestroyNow(parent->Child(0));
  EXPECT_THAT(Taken(), IsEmpty());
  parent->SetActive(true);
  engine.Frame(0.02);
  EXPECT_THAT(Taken(), ElementsAre("child create"));
}

TEST_F(Lifetime, ARefEmptiesWithItsTargetAndStaysEmptyWhenTheSlotIsReused) {
  Object* parent = Object::Create("parent");
  const Ref<Probe> probe = Make("child", parent);
  const Ref<Object> child = probe->Owner();
  Destroy(parent, 1);
  engine.Run(0.9);
  EXPECT_TRUE(probe);
  engine.Run(0.2);
  // Newcomers may take over the freed memory or slot; a reference that checked only the place
  // would then point at one of them.
  for (int count = 0; count < 8; ++count) Make("newcomer");
  EXPECT_FALSE(probe);
  EXPECT_FALSE(child);
  // Using an empty reference throws instead of reaching through a null pointer, which the next
  // test relies on for its failing callback.
  EXPECT_THROW(probe->Note("gone"), std::logic_error);
}

TEST_F(Lifetime, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
  Make("first")->onUpdate = [] { Ref<Probe>()->Note("impossible"); };
  Probe* second = Make("second");
  second->onUpdate = [second] { second->Note("update"); };
  const int errors = Log::ErrorCount();
  engine.Frame(0.01);
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  EXPECT_THAT(Taken(), ElementsAre("second update"));
}

TEST_F(Lifetime, ComponentsMayDestroyThemselvesAndOthersInAnUpdate) {
  Probe* first = Make("first");
  Probe* second = Make("second");
  second->onUpdate = [second] { second->Note("update"); };
  // The second probe dies before its turn in the same frame, so its update never runs. The first
  // then removes itself and may still use its members until the callback returns.
  first->onUpdate = [first, second] {
    DestroyNow(second->Owner());
    DestroyNow(first);
    first->Note("survived");
  };
  engine.Run(0.1);
  EXPECT_THAT(Taken(), ElementsAre("first survived"));
  // Only the component of "first" was destroyed, so its object remains, while "second" went as a
  // whole object.
  EXPECT_EQ(Scene::Roots().size(), 1);
}

TEST_F(Lifetime, SubscribersMayJoinLeaveAndDieWhileAnEventIsRaised) {
  Event<int> event;
  Probe* dead = Make("dead");
  Probe* leaver = Make("leaver");
  Probe* joiner = Make("joiner");
  Probe* stayer = Make("stayer");
  // Subscribed ahead of the others, so it changes the list while they still wait for their turn.
  // Those it removes are not called in this round, and the joiner is first heard in the next.
  event.Subscribe(stayer, [&](int value) {
    if (value != 1) return;
    DestroyNow(dead->Owner());
    event.Unsubscribe(leaver, &Probe::Heard);
    event.Subscribe(joiner, &Probe::Heard);
  });
  for (Probe* probe : {dead, leaver, stayer}) event.Subscribe(probe, &Probe::Heard);
  event.Raise(1);
  EXPECT_THAT(Taken(), ElementsAre("stayer heard"));
  engine.Frame(0.01);
  event.Raise(2);
  EXPECT_THAT(Taken(), ElementsAre("stayer heard", "joiner heard"));
}

TEST_F(Lifetime, AnEventMayBeDestroyedByItsOwnSubscriber) {
  auto event = std::make_unique<Event<int>>();
  // The event is gone while its own Raise is still going through the subscribers, yet the later
  // one must be called, so the loop cannot depend on the event's members.
  event->SubscribeForever([&event](int /*value*/) { event.reset(); });
  event->Subscribe(Make("later"), &Probe::Heard);
  event->Raise(1);
  EXPECT_THAT(Taken(), ElementsAre("later heard"));
}

TEST_F(Lifetime, ARoutineEndsWithItsComponentAndFreesWhatItHeld) {
  const auto held = std::make_shared<int>();
  Probe* kept = Make("kept");
  Probe* destroyed = Make("destroyed");
  Probe* hidden = Make("hidden");
  Probe* reckless = Make("reckless");
  // Three routines hold the pointer. Disabling a component lets its routine go on, while
  // destroying it or deactivating its object ends the routine for good, even though the hidden
  // object is active again at once.
  for (Probe* probe : {kept, destroyed, hidden}) probe->StartRoutine(probe->Nested(held));
  destroyed->CallAfter(0.5f, [] { trace.emplace_back("call"); });
  reckless->StartRoutine(reckless->DestroySelfAndGoOn());
  kept->SetEnabled(false);
  hidden->Owner()->SetActive(false);
  hidden->Owner()->SetActive(true);
  Destroy(destroyed);
  engine.Run(2);
  EXPECT_THAT(Taken(), ElementsAre("reckless still safe", "kept inner", "kept outer"));
  // Only the test's own pointer is left, so both the finished and the abandoned frames were freed.
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Lifetime, APauseStopsGameTimeButNotRealTime) {
  Probe* probe = Make("a");
  int calls = 0;
  probe->StartRoutine(probe->Await(Seconds(0.5), "game"));
  probe->StartRoutine(probe->Await(RealSeconds(0.5), "real"));
  probe->CallRepeating(0.1f, 0.1f, [&calls] { ++calls; });
  Time::SetScale(0);
  engine.Run(1);
  EXPECT_THAT(Taken(), ElementsAre("a real"));
  EXPECT_EQ(calls, 0);
  Time::SetScale(2);
  engine.Run(0.5);
  EXPECT_THAT(Taken(), ElementsAre("a game"));
  // At double speed 0.5 seconds make one second of game time, enough for ten calls 0.1 apart.
  // Nothing was saved up during the pause, or there would be more.
  EXPECT_EQ(calls, 10);
}

}  // namespace
}  // namespace kv
