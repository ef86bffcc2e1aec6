#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render_test_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::AddMainCamera;
using testing::BootRendered;
using testing::ViewLog;

class ViewTests : public ::testing::Test {
 protected:
  // A camera at z = -10 looking along +z; box "In" at the origin, "Out" far to the right.
  void Build(std::function<void(Engine&)> extra = {}) {
    rs_ = &BootRendered(e_, [&, extra](Engine& en) {
      AddMainCamera(en);
      in_ = &AddBox(en, "In", {0, 0, 0});
      in_->gameObject().AddComponent<ViewLog>(log_);
      out_ = &AddBox(en, "Out", {100, 0, 0});
      out_->gameObject().AddComponent<ViewLog>(log_);
      if (extra) extra(en);
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e_.RunFrame(1.f / 60);
  }
  Engine e_;
  RenderSystem* rs_ = nullptr;
  MeshRenderer *in_ = nullptr, *out_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(ViewTests, OnlyWhatStartsInViewHearsOnTheFirstFrame) {
  Build();
  Frames(3);
  EXPECT_EQ(log_, (std::vector<std::string>{"In:enter"}));
  EXPECT_TRUE(rs_->InView(*in_));
  EXPECT_FALSE(rs_->InView(*out_));
}

TEST_F(ViewTests, LeavingAndComingBackGiveOneEventEach) {
  Build();
  Frames(1);
  log_.clear();
  // Out of view for a few frames, then back; both boxes swap sides.
  in_->transform().SetPosition({-100, 0, 0});
  out_->transform().SetPosition({0, 0, 0});
  Frames(3);
  in_->transform().SetPosition({0, 1, 0});
  Frames(3);
  EXPECT_EQ(log_, (std::vector<std::string>{"In:leave", "Out:enter", "In:enter"}));
}

TEST_F(ViewTests, BehindTheCameraAndBeyondTheFarPlaneAreOutOfView) {
  Build();
  Frames(1);
  log_.clear();
  in_->transform().SetPosition({0, 0, -20});
  Frames(1);
  in_->transform().SetPosition({0, 0, 0});
  Frames(1);
  in_->transform().SetPosition({0, 0, 2000});
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"In:leave", "In:enter", "In:leave"}));
}

TEST_F(ViewTests, ABoxJustTouchingTheEdgeIsInView) {
  Build();
  Frames(1);
  log_.clear();
  // The right edge of the view at distance d is at x = tan(30) * d * 1080 / 1920: 3.41 at the
  // box's back (d = 10.5).
  in_->transform().SetPosition({3.8f, 0, 0});  // box spans 3.3 .. 4.3
  Frames(1);
  in_->transform().SetPosition({4.f, 0, 0});  // 3.5 .. 4.5: gone
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"In:leave"}));
}

TEST_F(ViewTests, DisablingTheRendererLeavesTheView) {
  Build();
  Frames(1);
  log_.clear();
  in_->SetEnabled(false);
  Frames(2);
  in_->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"In:leave", "In:enter"}));
}

TEST_F(ViewTests, ADeactivatedObjectHearsNothingAndEntersAgainWhenBack) {
  Build();
  Frames(1);
  log_.clear();
  in_->gameObject().SetActive(false);
  Frames(2);
  in_->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"In:enter"}));
}

TEST_F(ViewTests, WithoutAMainCameraEverythingLeaves) {
  Build();
  Frames(1);
  log_.clear();
  rs_->MainCamera()->gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"In:leave"}));
}

// Moves itself out of view when it enters, as a pooled obstacle might.
class JumpAway : public Behaviour {
 public:
  void OnEnterView() override {
    ++enters;
    transform().SetPosition({500, 0, 0});
    engine().CreateObject("Spawned");
  }
  void OnLeaveView() override { ++leaves; }
  int enters = 0, leaves = 0;
};

TEST_F(ViewTests, HandlersMayMoveAndCreateObjects) {
  JumpAway* jumper = nullptr;
  Build([&](Engine& en) { jumper = &AddBox(en, "Jumper", {0, 0, 0}).gameObject().AddComponent<JumpAway>(); });
  Frames(3);
  EXPECT_EQ(jumper->enters, 1);
  EXPECT_EQ(jumper->leaves, 1);
  EXPECT_NE(e_.Find("Spawned"), nullptr);
}

TEST_F(ViewTests, ADestroyedObjectIsForgotten) {
  Build();
  Frames(1);
  log_.clear();
  e_.Destroy(in_->gameObject());
  Frames(2);
  AddBox(e_, "Late", {0, 0, 0}).gameObject().AddComponent<ViewLog>(log_);
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Late:enter"}));
}

// Hears nothing of the view: its object is not tested every frame.
class Deaf : public Behaviour {};
// Inherits its hooks from a listener.
class LateLog : public ViewLog {
 public:
  using ViewLog::ViewLog;
};

TEST_F(ViewTests, OnlyListenersAreWatchedAndOthersAnswerWhenAsked) {
  EXPECT_FALSE(Behaviour::OverridesViewHooks<Deaf>());
  EXPECT_TRUE(Behaviour::OverridesViewHooks<LateLog>());
  MeshRenderer* plain = nullptr;
  Build([&](Engine& en) {
    plain = &AddBox(en, "Plain", {0, 0, 0});
    plain->gameObject().AddComponent<Deaf>();
  });
  Frames(1);
  EXPECT_TRUE(rs_->InView(*plain));
  plain->transform().SetPosition({100, 0, 0});
  EXPECT_FALSE(rs_->InView(*plain));
}

TEST_F(ViewTests, AListenerAddedLaterHearsOnlyChangesAfterIt) {
  Build([&](Engine& en) {
    AddBox(en, "Seen", {0, 0, 0});
    AddBox(en, "Unseen", {100, 0, 0});
  });
  Frames(2);
  log_.clear();
  // Both already stand where they are: no event until one of them moves across the edge.
  e_.Find("Seen")->AddComponent<LateLog>(log_);
  e_.Find("Unseen")->AddComponent<LateLog>(log_);
  Frames(2);
  EXPECT_EQ(log_, std::vector<std::string>{});
  e_.Find("Seen")->transform().SetPosition({-100, 0, 0});
  e_.Find("Unseen")->transform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Seen:leave", "Unseen:enter"}));
}

// The lists of drawables are mended tree by tree after a change of structure: what they hold, in
// what order (the order events arrive in), and each drawable's state must be what a fresh walk of
// the scene gives.
TEST(ViewLists, FollowEveryChangeOfStructureInSceneOrder) {
  struct Case {
    const char* name;
    std::function<void(Engine&, std::vector<std::string>&)> change;
  };
  using Log = std::vector<std::string>;
  const auto box = [](Engine& e, Log& log, const char* name, const char* parent, Vec3 at) {
    AddBox(e, name, at, Color::Red(), parent ? e.Find(parent) : nullptr).gameObject().AddComponent<ViewLog>(log);
  };
  const Case cases[] = {
      {"nothing", [](Engine&, Log&) {}},
      {"a box added to a tree", [&](Engine& e, Log& log) { box(e, log, "NewB", "B", {0, 0, 0}); }},
      {"a box destroyed", [](Engine& e, Log&) { e.Destroy(*e.Find("A1")); }},
      {"a renderer destroyed", [](Engine& e, Log&) { e.Destroy(*e.Find("A1")->GetComponent<MeshRenderer>()); }},
      {"a box moved to another tree", [](Engine& e, Log&) { e.Find("C1")->SetParent(e.Find("A")); }},
      {"a box made a root", [](Engine& e, Log&) { e.Find("B1")->SetParent(nullptr); }},
      {"a new root", [&](Engine& e, Log& log) { box(e, log, "NewD", nullptr, {0, 0, 0}); }},
      {"a root destroyed", [](Engine& e, Log&) { e.Destroy(*e.Find("B")); }},
      {"a root made persistent", [](Engine& e, Log&) { e.MarkPersistent(*e.Find("C")); }},
      {"another component in a tree", [](Engine& e, Log&) { e.Find("A2")->AddComponent<Deaf>(); }},
      {"two changes", [&](Engine& e, Log& log) {
         e.Destroy(*e.Find("B"));
         box(e, log, "NewA", "A", {0, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Log log;
    Camera* cam = nullptr;
    BootRendered(e, [&](Engine& en) {
      cam = &AddMainCamera(en);
      for (const char* root : {"A", "B", "C"}) {
        en.CreateObject(root);
        // One in view and one out of it in each tree.
        box(en, log, (std::string(root) + "1").c_str(), root, {0, 0, 0});
        box(en, log, (std::string(root) + "2").c_str(), root, {100, 0, 0});
      }
    });
    e.RunFrame(1.f / 60);
    log.clear();
    c.change(e, log);
    e.RunFrame(1.f / 60);
    e.RunFrame(1.f / 60);
    // The boxes in scene order; only the new ones in view have news.
    std::vector<GameObject*> boxes;
    e.ForEachObject([&](GameObject& o) {
      if (o.GetComponent<ViewLog>() && o.GetComponent<MeshRenderer>()) boxes.push_back(&o);
    });
    const auto seen = [](const GameObject* o) { return o->transform().position().x == 0; };
    Log want;
    for (const GameObject* o : boxes)
      if (o->name().starts_with("New") && seen(o)) want.push_back(o->name() + ":enter");
    EXPECT_EQ(log, want);  // every other state went with its drawable
    log.clear();
    // Every box crosses the edge at once: the events come in scene order.
    want.clear();
    for (const GameObject* o : boxes) want.push_back(o->name() + (seen(o) ? ":leave" : ":enter"));
    cam->transform().SetPosition({100, 0, -10});
    e.RunFrame(1.f / 60);
    EXPECT_EQ(log, want);
  }
}

}  // namespace
}  // namespace engine
