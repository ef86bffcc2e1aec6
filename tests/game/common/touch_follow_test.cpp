// The finger-following bear (its follow, the clamp of the follow factor, the mirror) and the area
// that tells whether the player is inside it.
#include "game/common/touch_follow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common_rig.h"
#include "game/flow/sound_manager.h"

namespace moxel {
namespace {

using States = GameManager::States;
using testing::CommonRig;
using ::testing::ElementsAre;

// The bear at (0, 5, 7) with its art as a child; the main camera stands at x = 2, so a finger at
// the middle of the display points at world x = 2.
class TouchFollow : public ::testing::Test, public CommonRig {
 protected:
  void SetUp() override {
    Boot([](engine::Engine& en) {
      auto& sound = en.CreateObject("Sound");
      sound.AddComponent<SoundManager>();
      sound.SetActive(false);
      auto& bear = en.CreateObject("Bear");
      bear.transform().SetPosition({0, 5, 7});
      auto& art = en.CreateObject("Art", &bear);
      art.transform().SetLocalScale({2, 3, 4});
      auto& follow = bear.AddComponent<BearControlsMoveToPosition>();
      follow.art = &art;
    });
    bear = &Get<BearControlsMoveToPosition>("Bear");
    gm->sound = &Get<SoundManager>("Sound");
    bear->gameManager = gm;
    Frames(1);
  }
  engine::Vec3 Position() { return e.Find("Bear")->transform().position(); }
  engine::Vec3 ArtScale() { return e.Find("Art")->transform().localScale(); }
  void PlaceAt(float x) { e.Find("Bear")->transform().SetPosition({x, 5, 7}); }
  // One frame, then the scene's call.
  void FollowFrame() {
    Frames(1);
    bear->PositionToTouchControls();
  }

  BearControlsMoveToPosition* bear = nullptr;
};

TEST_F(TouchFollow, RegistersAsTheSoundManagersBear) {
  EXPECT_EQ(Get<SoundManager>("Sound").bearObj.get(), e.Find("Bear"));
}

TEST_F(TouchFollow, OnlyXFollowsTheHeldFingerAndStopsOnRelease) {
  FollowFrame();  // no finger: nothing
  EXPECT_EQ(Position(), engine::Vec3(0, 5, 7));
  e.input.QueuePress({540, 960});
  FollowFrame();  // 12/s over 1/60 s: a fifth of the way
  EXPECT_NEAR(Position().x, 0.4f, 1e-4f);
  EXPECT_EQ(Position().y, 5.f);
  EXPECT_EQ(Position().z, 7.f);
  FollowFrame();
  EXPECT_NEAR(Position().x, 0.72f, 1e-4f);
  e.input.QueueRelease();
  FollowFrame();
  const engine::Vec3 left = Position();
  FollowFrame();
  FollowFrame();
  EXPECT_EQ(Position(), left);
}

TEST_F(TouchFollow, AFastFollowLandsOnTheFingerWithoutOvershoot) {
  bear->lerpSpeed = 600;  // factor 10 per frame, clamped to 1
  e.input.QueuePress({540, 960});
  FollowFrame();
  EXPECT_NEAR(Position().x, 2.f, 1e-4f);
  FollowFrame();
  EXPECT_NEAR(Position().x, 2.f, 1e-4f);
}

TEST_F(TouchFollow, TheArtIsMirroredLeftOfZeroWithTheScaleTakenInInit) {
  struct Step {
    States state;
    float x, artScaleBefore, expectedArtX;
  };
  const Step steps[] = {
      {States::Init, 1, 2, 2},
      {States::Init, 0, 2, 2},  // x = 0 counts as the right half
      {States::Init, -1, 2, -2},
      {States::Play, -1, -2, -2},  // not taken again outside Init, so not flipped back
      {States::Play, 3, 5, 2},     // someone else's scale is overwritten by the one from Init
      {States::Init, -3, 6, -6},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.x);
    SetRun(s.state);
    PlaceAt(s.x);
    e.Find("Art")->transform().SetLocalScale({s.artScaleBefore, 3, 4});
    bear->mirrorXScale();
    EXPECT_EQ(ArtScale(), engine::Vec3(s.expectedArtX, 3, 4));
  }
}

TEST(MoveableArea, TracksOnlyThePlayersColliderAndLogsIt) {
  CommonRig rig;
  rig.Boot([](engine::Engine& en) {
    auto& area = en.CreateObject("Area");
    area.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {2, 2}, .isTrigger = true});
    area.AddComponent<MoveableArea>();
    for (const char* name : {"Player", "Cloud"}) {
      auto& o = en.CreateObject(name);
      o.SetTag(name);
      o.transform().SetPosition({-3, 0, 0});
      o.AddComponent<engine::Body2D>(engine::Body2DDef{.type = engine::BodyType2D::Kinematic});
      o.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {0.5f, 0.5f}});
    }
  });
  auto& area = rig.Get<MoveableArea>("Area");
  EXPECT_TRUE(area.playerCanMove);
  rig.Get<engine::Body2D>("Cloud").SetVelocity({6, 0});
  rig.Frames(60);  // the cloud passes through: ignored
  EXPECT_TRUE(area.playerCanMove);
  EXPECT_TRUE(rig.logs.empty());
  rig.Get<engine::Body2D>("Player").SetVelocity({6, 0});
  rig.Frames(30);  // in
  EXPECT_TRUE(area.playerCanMove);
  rig.Frames(30);  // out
  EXPECT_FALSE(area.playerCanMove);
  EXPECT_THAT(rig.logs, ElementsAre("Inside", "Outside"));
}

}  // namespace
}  // namespace moxel
