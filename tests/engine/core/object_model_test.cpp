/*
 * Builds small scenes and checks how objects, their transforms and their behaviours live and die.
 * Most tests boot an engine with a builder function, run whole frames, then look objects up by
 * name or read the hooks a recorder logged. Destroys and scene loads asked for in play take effect
 * at the end of a frame, so these tests run one before looking. A log that recorders write to is
 * declared before its engine, as teardown still calls hooks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <string>
#include <functional>
#include <algorithm>

#include "test_scene.h"

namespace engine {
namespace {

using testing::BootWith;
using testing::Recorder;
using testing::RunFrames;

// Two objects share the name Twin. The hidden one is made first, so finding the shown one proves
// that being active counts before order of creation.
TEST(ObjectModel, FindsByNameAndTagActiveFirst) {
  Engine e;
  BootWith(e, [](Engine& en) {
    auto& root = en.CreateObject("Root");
    auto& hidden = en.CreateObject("Twin", &root);
    hidden.SetActive(false);
    auto& shown = en.CreateObject("Twin");
    shown.SetTag("Player");
    // Leaf is never switched off itself; it is inactive through its parent.
    en.CreateObject("Leaf", &hidden);
  });
  GameObject* twin = e.Find("Twin");
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(twin->activeInHierarchy());
  EXPECT_EQ(e.FindWithTag("Player"), twin);
  ASSERT_NE(e.Find("Leaf"), nullptr);  // inactive objects are still found when nothing active matches
  EXPECT_FALSE(e.Find("Leaf")->activeInHierarchy());
  GameObject* root = e.Find("Root");
  EXPECT_NE(root->FindChild("Twin"), nullptr);
  EXPECT_EQ(root->FindChild("Leaf"), nullptr);  // not a direct child
  EXPECT_NE(root->FindDescendant("Leaf"), nullptr);
  EXPECT_EQ(e.Find("Nobody"), nullptr);
}

// Traces one child through its parent's scale, turn and move, in that order, and then back again.
TEST(ObjectModel, WorldTransformsFollowParents) {
  Engine e;
  BootWith(e, [](Engine& en) {
    auto& p = en.CreateObject("P");
    p.transform().SetLocalPosition({10, 0, 0});
    p.transform().SetLocalEulerAngles({0, 0, 90});
    p.transform().SetLocalScale({2, 2, 2});
    auto& c = en.CreateObject("C", &p);
    c.transform().SetLocalPosition({1, 0, 0});
  });
  GameObject* c = e.Find("C");
  // The local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0) and
  // moved by 10 to (10, 2, 0).
  const Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // Setting a world position solves for the local one: the offset from the parent is (-10, 0, 0),
  // turned back by 90 degrees it is (0, 10, 0), and divided by the scale of 2 it is (0, 5, 0).
  c->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(c->transform().localPosition().y, 5, 1e-4);
  c->SetParent(nullptr);  // world pose kept
  EXPECT_NEAR(c->transform().position().x, 0, 1e-4);
  // With no parent left, the scale of 2 that came from it has to be carried by the object itself.
  EXPECT_NEAR(c->transform().lossyScale().x, 2, 1e-4);
}

// The order of reads and writes is the test. Each read refreshes one cached part, and the next
// change must still mark the others as stale, so moving or dropping a read weakens the check.
TEST(ObjectModel, CachedWorldPoseFollowsChangesBetweenPartialReads) {
  // World position, rotation and matrix are cached apart: reading one of them must not hide a
  // later change of a parent from the others.
  Engine e;
  BootWith(e, [](Engine& en) {
    auto& p = en.CreateObject("P");
    en.CreateObject("C", &p).transform().SetLocalPosition({1, 0, 0});
  });
  Transform& p = e.Find("P")->transform();
  Transform& c = e.Find("C")->transform();
  p.SetLocalPosition({5, 0, 0});
  EXPECT_NEAR(c.eulerAngles().z, 0, 1e-4);  // rotation read, position and matrix still stale
  p.SetLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(c.eulerAngles().z, 90, 1e-3);
  // The parent stands at (5, 0, 0) turned by 90 degrees, which takes the child's local (1, 0, 0)
  // to (5, 1, 0).
  EXPECT_NEAR(c.position().y, 1, 1e-4);
  p.SetLocalPosition({0, 0, 0});
  // With the parent back at the origin the child is at (0, 1, 0), and its own (1, 0, 0) lies one
  // further along y, at 2.
  EXPECT_NEAR(c.TransformPoint({1, 0, 0}).y, 2, 1e-4);  // matrix read, position stale
  EXPECT_NEAR(c.position().x, 0, 1e-4);
  EXPECT_NEAR(c.position().y, 1, 1e-4);
  c.SetLocalScale({3, 3, 3});
  // The child's scale of 3 stretches the point's offset but not the child's own position: 1 + 3 =
  // 4.
  EXPECT_NEAR(c.TransformPoint({1, 0, 0}).y, 4, 1e-4);
  // A move keeps the rotations below cached; a turn after it must still reach every level.
  Transform& g = e.CreateObject("G", &c.gameObject()).transform();
  // This read fills the grandchild's cached rotation. Without it the turn further down would find
  // nothing stale to correct.
  EXPECT_NEAR(g.eulerAngles().z, 90, 1e-3);
  p.SetLocalPosition({2, 0, 0});
  c.SetLocalScale({1, 1, 1});
  EXPECT_NEAR(g.eulerAngles().z, 90, 1e-3);
  p.SetLocalEulerAngles({0, 0, 30});
  EXPECT_NEAR(g.eulerAngles().z, 30, 1e-3);
  // The parent is at x = 2 and turned by 30 degrees, so the child's arm of length 1 adds cos 30.
  // The grandchild sits at the child's origin.
  EXPECT_NEAR(g.position().x, 2 + std::cos(glm::radians(30.f)), 1e-4);
}

TEST(ObjectModel, DestroyedObjectsReadAsNullAfterTheFrame) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  BootWith(e, [&](Engine& en) {
    auto& a = en.CreateObject("A");
    a.AddComponent<Recorder>(log, "a");
    en.CreateObject("Child", &a).AddComponent<Recorder>(log, "child");
  });
  // A Ref can be tested after its object is gone, which a plain pointer could not, so the handles
  // are taken before the destroy.
  Ref<GameObject> a = e.Find("A");
  Ref<Recorder> child = e.Find("Child")->GetComponent<Recorder>();
  RunFrames(e, 1);
  log.clear();
  e.Destroy(*a);
  EXPECT_TRUE(a);  // deferred to the end of the frame
  RunFrames(e, 1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(child);
  EXPECT_EQ(e.Find("A"), nullptr);
  // Deactivation reaches the whole tree before anything is destroyed.
  std::vector<std::string> tail(log.end() - 4, log.end());
  // Only the last four entries are compared, since the frame that carries out the destroy logs its
  // normal hooks first. Deactivation goes from parent to child, destruction from child to parent.
  EXPECT_EQ(tail,
            (std::vector<std::string>{"a:deactivate", "child:deactivate", "child:destroy", "a:destroy"}));
}

TEST(ObjectModel, InactiveObjectsWakeOnFirstActivation) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  BootWith(e, [&](Engine& en) {
    auto& o = en.CreateObject("Sleeper");
    o.AddComponent<Recorder>(log, "s");
    // Switched off while the scene is still being built, before any hook has run, so even the
    // create hook waits for the first activation.
    o.SetActive(false);
  });
  RunFrames(e, 2);
  EXPECT_TRUE(log.empty());
  e.Find("Sleeper")->SetActive(true);
  // Create and activate run inside SetActive, without a frame between. The start hook waits for
  // the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"s:create", "s:activate"}));
  RunFrames(e, 1);
  EXPECT_EQ(log[2], "s:start");
  e.Find("Sleeper")->SetActive(false);
  // Deactivation is also reported at once, within the call.
  EXPECT_EQ(log.back(), "s:deactivate");
}

TEST(ObjectModel, PrefabBehavioursAreCreatedAtOnceOnInstantiate) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  BootWith(e, [](Engine&) {});
  Prefab prefab{[&](Engine& en) -> GameObject& {
    auto& root = en.CreateObject("Clone");
    root.AddComponent<Recorder>(log, "root");
    en.CreateObject("Part", &root).AddComponent<Recorder>(log, "part");
    return root;
  }};
  GameObject& clone = e.Instantiate(prefab, {3, 4, 0});
  // No frame has run since Instantiate: create and activate are done for the root and its part by
  // the time it returns.
  EXPECT_EQ(log, (std::vector<std::string>{"root:create", "root:activate", "part:create", "part:activate"}));
  EXPECT_FLOAT_EQ(clone.transform().position().x, 3);
  GameObject& second = e.Instantiate(prefab, {0, 0, 0}, Identity(), &clone);
  EXPECT_EQ(second.parent(), &clone);
  // Four entries for each of the two clones, so parenting the second under the first ran no hook
  // of the first again.
  EXPECT_EQ(log.size(), 8u);
}

TEST(ObjectModel, PersistentObjectSurvivesLoadsAndNothingElseDoes) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  e.scenes.Register(0, "Start", [&](Engine& en) {
    auto& keep = en.CreateObject("Persistent_Obj");
    keep.AddComponent<Recorder>(log, "keep");
    en.MarkPersistent(keep);
    en.CreateObject("Temp").AddComponent<Recorder>(log, "temp");
  });
  e.scenes.Register(1, "Next", [](Engine& en) { en.CreateObject("Fresh"); });
  e.Boot(0);
  // Taken before the load, so the checks below follow these very objects and would not be misled
  // by new ones of the same name.
  Ref<GameObject> keep = e.Find("Persistent_Obj");
  Ref<GameObject> temp = e.Find("Temp");
  RunFrames(e, 1);
  e.scenes.LoadScene(1);
  RunFrames(e, 1);
  EXPECT_EQ(e.scenes.ActiveName(), "Next");
  EXPECT_TRUE(keep);
  EXPECT_FALSE(temp);
  EXPECT_NE(e.Find("Fresh"), nullptr);
  // The same object as before the load, not one built anew.
  EXPECT_EQ(e.Find("Persistent_Obj"), keep.get());
  EXPECT_NE(std::find(log.begin(), log.end(), "keep:start"), log.end());  // woken like the rest
  EXPECT_NE(std::find(log.begin(), log.end(), "temp:destroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "keep:destroy"), log.end());
}

TEST(ObjectModel, AsyncLoadCompletesAtLeastOneFrameLater) {
  struct Asker : Behaviour {
    std::shared_ptr<AsyncLoad> load;
    void OnTick() override {
      // Asks once only; a request on every tick would replace the handle being watched.
      if (!load) load = engine().scenes.LoadSceneAsync(1);
    }
  };
  Engine e;
  e.scenes.Register(0, "A", [](Engine& en) { en.CreateObject("Asker").AddComponent<Asker>(); });
  e.scenes.Register(1, "B", [](Engine&) {});
  e.Boot(0);
  RunFrames(e, 1);  // asked during this frame's tick
  // Copies the shared handle out of the behaviour. The load removes scene A and the Asker with it,
  // and the handle is read again after that.
  auto load = e.Find("Asker")->GetComponent<Asker>()->load;
  ASSERT_TRUE(load);
  // The frame in which the load was asked for ends with the old scene still active; the switch
  // shows after one more frame.
  EXPECT_EQ(e.scenes.ActiveIndex(), 0);
  EXPECT_FALSE(load->done);
  RunFrames(e, 1);
  EXPECT_EQ(e.scenes.ActiveIndex(), 1);
  EXPECT_TRUE(load->done);
}

TEST(ObjectModel, ComponentsFoundOnSelfAndChildren) {
  struct Marker : Behaviour {};
  Engine e;
  BootWith(e, [](Engine& en) {
    auto& root = en.CreateObject("Root");
    auto& off = en.CreateObject("Off", &root);
    off.AddComponent<Marker>();
    off.SetActive(false);
    en.CreateObject("On", &root).AddComponent<Marker>();
  });
  GameObject* root = e.Find("Root");
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  // Off is the first child and has a marker too, but inactive objects are passed over unless the
  // argument true asks for them.
  EXPECT_EQ(&root->GetComponentInChildren<Marker>()->gameObject(), e.Find("On"));
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
}

TEST(ObjectModel, DestroyingTheEngineRunsTheWayOutHooksWhileSystemsExist) {
  struct Marker : System {};
  // Checks in its own hooks that the engine's systems are still there.
  struct SystemWatcher : Recorder {
    using Recorder::Recorder;
    // Logs a different word when the system is gone, so the comparison at the end of the test
    // fails if systems are torn down before behaviours.
    void OnDestroy() override { Add(engine().GetSystem<Marker>() ? "destroy" : "destroy without systems"); }
  };
  // Stands outside the inner block because it is read after the engine's destructor has run.
  std::vector<std::string> log;
  {
    Engine e;
    e.AddSystem(std::make_unique<Marker>());
    BootWith(e, [&](Engine& en) {
      auto& keep = en.CreateObject("Persistent_Obj");
      keep.AddComponent<Recorder>(log, "keep");
      en.MarkPersistent(keep);
      auto& root = en.CreateObject("Root");
      root.AddComponent<SystemWatcher>(log, "root");
      en.CreateObject("Child", &root).AddComponent<Recorder>(log, "child");
      auto& off = en.CreateObject("Off");
      off.AddComponent<Recorder>(log, "off");  // never active: never created, so no hooks
      off.SetActive(false);
      en.CreateObject("Disabled").AddComponent<Recorder>(log, "disabled").SetEnabled(false);
    });
    RunFrames(e, 1);
    // Drops everything up to here, so that what remains was logged by the destructor alone.
    log.clear();
  }
  // Objects of the scene go first and the persistent one last. The disabled recorder was created
  // but never activated, so it gets a destroy without a deactivate.
  EXPECT_EQ(log,
            (std::vector<std::string>{"root:deactivate", "child:deactivate", "child:destroy", "root:destroy",
                                      "disabled:destroy", "keep:deactivate", "keep:destroy"}));
}

TEST(ObjectModel, DestroysAskedForOnTheWayOutOfASceneAreSafe) {
  // On the way out, A destroys B, which the same teardown has already taken.
  struct Taker : Recorder {
    using Recorder::Recorder;
    void OnDeactivate() override {
      Add("deactivate");
      // The lookup may come back empty when B is already gone, hence the test for null before the
      // destroy.
      if (GameObject* b = engine().Find("B")) engine().Destroy(*b);
    }
  };
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  // Runs the same scene through both ways out: a load of the next scene, and the engine's
  // destructor at the end of the inner block.
  for (bool engineGoes : {false, true}) {
    log.clear();
    {
      Engine e;
      e.scenes.Register(0, "Start", [&](Engine& en) {
        en.CreateObject("A").AddComponent<Taker>(log, "a");
        en.CreateObject("B").AddComponent<Recorder>(log, "b");
      });
      e.scenes.Register(1, "Next", [](Engine&) {});
      e.Boot(0);
      RunFrames(e, 1);
      if (!engineGoes) e.LoadSceneNow(1);
    }
    // Counted after the engine is gone in both rounds, so a second destroy during the final
    // teardown would show here as well.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:destroy"), 1);
  }
}

// Which subtrees a change of structure reaches: the object it happens at and everything above,
// and for a move the subtree it leaves as well; nothing beside them.
TEST(ObjectModel, AChangeOfStructureReachesItsObjectAndThoseAbove) {
  // One change and the names of the objects whose subtree version it must raise, in alphabetical
  // order.
  struct Case {
    const char* name;
    std::function<void(Engine&)> change;
    std::vector<std::string> reached;
  };
  // A lambda without captures, copied into the cases that use it.
  const auto find = [](Engine& e, const char* name) { return e.Find(name); };
  const Case cases[] = {
      {"a component", [find](Engine& e) { find(e, "A1")->AddComponent<Behaviour>(); }, {"A", "A1"}},
      {"a component destroyed",
       [find](Engine& e) { e.Destroy(*find(e, "A1")->components().front()); }, {"A", "A1"}},
      {"a child", [find](Engine& e) { e.CreateObject("A11", find(e, "A1")); }, {"A", "A1", "A11"}},
      {"a child destroyed", [find](Engine& e) { e.Destroy(*find(e, "A1")); }, {"A"}},
      {"a move", [find](Engine& e) { find(e, "A1")->SetParent(find(e, "B")); }, {"A", "A1", "B"}},
      {"a move to the top", [find](Engine& e) { find(e, "A1")->SetParent(nullptr); }, {"A", "A1"}},
      {"a tag", [find](Engine& e) { find(e, "A1")->SetTag("Player"); }, {"A", "A1"}},
      {"made persistent", [find](Engine& e) { e.MarkPersistent(*find(e, "B")); }, {"B"}},
      {"a new root", [](Engine& e) { e.CreateObject("C"); }, {"C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    BootWith(e, [](Engine& en) {
      // The scene is A with a child A1 that carries one behaviour, and B beside them. B shows when
      // a change spreads too far.
      en.CreateObject("A1", &en.CreateObject("A")).AddComponent<Behaviour>();
      en.CreateObject("B");
    });
    // Read after the boot, so versions given while the scene was built do not count as reached.
    const uint64_t before = e.structureVersion();
    c.change(e);
    RunFrames(e, 1);  // destroys happen at the end of it
    EXPECT_GT(e.structureVersion(), before);
    std::vector<std::string> reached;
    e.ForEachObject([&](GameObject& o) {
      // Visits objects that still exist, so the case that destroys A1 expects A alone.
      if (o.subtreeVersion() > before) reached.push_back(o.name());
    });
    // Sorted so that the order of the walk does not matter.
    std::sort(reached.begin(), reached.end());
    // For the move of A1 from A to B this gives A, which lost it, A1 itself, and B, which gained
    // it.
    EXPECT_EQ(reached, c.reached);
  }
}

}  // namespace
}  // namespace engine
