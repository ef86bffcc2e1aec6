#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
