/*
 * Checks shots in the second game from the enemy's charge to the shot's end, and the picture taken
 * when a run is lost. An enemy waits, enters its launch state, plays a charge effect and fires;
 * the shot flies to the centre, where it either bounces off the bear for a point or reaches the
 * bubble and ends the run. Much of this depends on the game state and on the scaled clock, which
 * stands still on the ready screen. Tests about shots silence the enemies first and place their
 * own.
 */
#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/physics2d/physics2d.h"
#include "game/common/camera_control.h"
#include "game2_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;
using E = Level2_Enemy::States;

TEST_F(Game2, NoEnemyShootsOutsidePlay) {
  struct Case {
    const char* name;
    S state;
  };
  for (Case c : {Case{"Init", S::Init}, Case{"Pause", S::Pause}, Case{"GameOver", S::GameOver}}) {
    // A fresh scene for each case keeps shots and timers from leaking into the next. Init is the
    // state after loading, so that case must not start a run.
    Reload();
    if (c.state != S::Init) {
      StartRun();
      gm->fsm.ChangeState(c.state);
    }
    Seconds(10);
    EXPECT_TRUE(Shots().empty()) << c.name;
    EXPECT_FALSE(Enemy("Enemy Quick").shootPrepareEffect->IsPlaying()) << c.name;
  }
  // In play both enemies charge up together and fire one shot each, from where they are.
  Reload();
  StartRun();
  Level2_Enemy& quick = Enemy("Enemy Quick");
  // Seven frames are about 0.117 s, just past the first wait of 0.1 s, so the enemy has moved on
  // to charging but has not fired.
  Frames(7);
  EXPECT_FALSE(quick.FirstShoot());
  EXPECT_TRUE(quick.State().Is(E::Launch));
  EXPECT_TRUE(quick.shootPrepareEffect->IsPlaying());
  // Starts at 7 to include the frames already run, so the total can be compared with the whole
  // delay since the run began. The limit of 600 keeps a missing shot from hanging the test.
  int frames = 7;
  while (Shots().empty() && frames < 600) {
    Frames(1);
    ++frames;
  }
  // The pause is the effect's life: its emission plus what its last sparkles have left to live.
  const auto& charge = quick.shootPrepareEffect->def;
  // The shot may not come before the wait and the full emission. The upper bound adds the longest
  // particle life and 0.05 s, which is three frames of slack.
  EXPECT_GE(frames / 60.f, 0.1f + charge.duration);
  EXPECT_LE(frames / 60.f, 0.1f + charge.duration + charge.lifetime.y + 0.05f);
  ASSERT_EQ(Shots().size(), 2u);
  EXPECT_TRUE(quick.shootPrepareEffect->IsPlaying());  // charging for the next one
}

TEST_F(Game2, AnEnemyThatEnteredLaunchBeforePlayShootsOnTheFirstTickOfPlay) {
  Level2_Enemy& quick = Enemy("Enemy Quick");
  // Ten frames at scale 1 are about 0.167 s, enough for the short wait, while the game state stays
  // at Init. The scale then goes back to 0 as the ready screen has it.
  e.time.SetScale(1);  // let the first short wait run out on the ready screen
  Frames(10);
  e.time.SetScale(0);
  ASSERT_TRUE(quick.State().Is(E::Launch));
  EXPECT_FALSE(quick.shootPrepareEffect->IsPlaying());
  Seconds(1.5f);
  EXPECT_TRUE(Shots().empty());
  // The tap is queued by hand so that a single frame lies between the ready screen and the check.
  // A longer start would hide a late shot.
  e.input.QueuePress({540, 1500});
  e.input.QueueRelease();
  Frames(1);
  ASSERT_TRUE(gm->fsm.Is(S::Play));
  EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(Game2, DirectionsAreRedrawnOnlyInPlayAndNeverAfterTheEnd) {
  for (const char* n : {"Enemy Quick", "Enemy Slow"}) {
    // Short waits pack many draws into a few seconds, so a draw made in the wrong state would show
    // up.
    Enemy(n).minSecondsBeforeDirectionChange = 0.1f;
    Enemy(n).maxSecondsBeforeDirectionChange = 0.2f;
  }
  Level2_Enemy& quick = Enemy("Enemy Quick");
  const bool start = quick.direction;
  Seconds(5);  // some forty draws would be due if the ready screen ran the clock
  EXPECT_EQ(quick.direction, start);
  StartRun();
  int changes = 0;
  bool last = quick.direction;
  for (int i = 0; i < 180; ++i) {
    // Over 180 frames, or 3 s, waits of at most 0.2 s leave room for about fifteen draws. A draw
    // that repeats the current direction is not counted as a change, so the bound of 3 is low on
    // purpose.
    Frames(1);
    if (quick.direction != last) ++changes;
    last = quick.direction;
  }
  EXPECT_GE(changes, 3);
  gm->fsm.ChangeState(S::GameOver);
  const bool kept = quick.direction;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    ASSERT_EQ(quick.direction, kept) << "frame " << i;
  }
}

TEST_F(Game2, EnemiesCircleFacingTheirTargetAndStopAfterTheEnd) {
  StartRun();
  Level2_Enemy& slow = Enemy("Enemy Slow");
  Seconds(0.5f);
  const engine::Vec3 p = slow.transform().position();
  // The circle is centred on the origin, so the distance from it must equal the range.
  EXPECT_NEAR(std::hypot(p.x, p.y), slow.range, 1e-3);
  const engine::Vec3 look = slow.lookatTarget->transform().position() - slow.art->transform().position();
  // The dot product of two unit vectors is 1 when they point the same way.
  EXPECT_NEAR(glm::dot(slow.art->transform().forward(), glm::normalize(look)), 1, 1e-4);
  gm->fsm.ChangeState(S::GameOver);
  Seconds(0.3f);  // 0.45 rad/s at 2.5 a second: still within a fifth of a second
  EXPECT_FLOAT_EQ(slow.rotateSpeed, 0);
  const engine::Vec3 stopped = slow.transform().position();
  Seconds(1);
  EXPECT_NEAR(glm::length(slow.transform().position() - stopped), 0, 1e-6);
}

TEST_F(Game2, AShotScoresOnceOffTheBearAndFliesOutAtTwiceItsSpeedUntilOutOfView) {
  SilenceEnemies();
  StartRun();
  bear->rotateSpeed = 0;  // parked at its start angle
  const engine::Vec3 b = BearObject().transform().position();
  // A unit vector from the centre through the parked bear. A shot placed at radius 7 along it must
  // meet the bear on its way in.
  const engine::Vec2 out = glm::normalize(engine::Vec2(b.x, b.y));
  Projectile& shot = Shoot("Enemy Quick", out * 7.f);
  // The shot destroys itself later, which would leave the plain reference dangling. The Ref turns
  // false instead, and the last loop relies on that.
  engine::Ref<Projectile> ref(&shot);
  engine::Vec2 last = out * 7.f;
  float lastR = 7;
  int frames = 0;
  while (!shot.Bounce() && frames < 300) {
    Frames(1);
    ++frames;
    const engine::Vec3 p = shot.transform().position();
    // On the way in the radius shrinks by speed / 60 a frame. The frame of the bounce is left out
    // because the shot has turned round by its end.
    if (!shot.Bounce()) {
      EXPECT_NEAR(lastR - glm::length(engine::Vec2(p)), shot.speed / 60, 1e-3);
    }
    lastR = glm::length(engine::Vec2(p));
  }
  ASSERT_TRUE(shot.Bounce());
  EXPECT_EQ(gm->currentScore, 1);
  // With its collider off, the shot can pass back through the bear without touching it again.
  EXPECT_FALSE(shot.GetComponent<engine::BoxCollider2D>()->enabled());
  // Outward, straight away from the bubble, back through the bear without a second point.
  Frames(1);
  // Both positions are taken after the bounce, so the difference is one full frame of outward
  // flight.
  last = engine::Vec2(shot.transform().position());
  Frames(1);
  const engine::Vec2 now = engine::Vec2(shot.transform().position());
  EXPECT_NEAR(glm::length(now - last), 2 * shot.speed / 60, 1e-4);
  EXPECT_NEAR(glm::dot(glm::normalize(now - last), out), 1, 1e-4);
  Seconds(1);
  EXPECT_EQ(gm->currentScore, 1);
  // Up to 15 s for the shot to leave view; the loop ends as soon as the Ref is empty.
  for (int i = 0; i < 900 && ref; ++i) Frames(1);
  EXPECT_FALSE(ref) << "gone once out of view";
  EXPECT_TRUE(gm->fsm.Is(S::Play));
}

TEST_F(Game2, AShotReachingTheBubbleEndsTheRunAndALateOneShakesAgainWithoutASecondPicture) {
  SilenceEnemies();
  StartRun();
  auto* cam = e.Find("Main Camera")->GetComponent<CameraControl>();
  Projectile& first = Shoot("Enemy Quick", {0, -2.9f});
  engine::Ref<Projectile> firstRef(&first);
  // A second one that the swelling bubble swallows just after the end.
  Shoot("Enemy Slow", {-3.6f, 0});
  for (int i = 0; i < 60 && !gm->fsm.Is(S::GameOver); ++i) Frames(1);
  ASSERT_TRUE(gm->fsm.Is(S::GameOver));
  EXPECT_TRUE(gm->screenshotTaken);
  // Kept so that the later comparison can tell whether the second hit replaced the picture.
  const engine::TexturePtr picture = gm->screenshotTexture;
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(cam->shaking);
  Frames(1);
  EXPECT_FALSE(firstRef);
  const float afterFirst = cam->shakeIntensity;
  Frames(5);
  // The shake fades frame by frame. After five frames of fading alone it would be below this
  // margin, so a higher value means the second shot set it again.
  EXPECT_GT(cam->shakeIntensity, afterFirst - 0.0045f) << "shaken again";
  EXPECT_EQ(gm->screenshotTexture, picture);
  EXPECT_TRUE(gm->fsm.Is(S::GameOver));
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(gm->currentScore, 0);
}

TEST_F(Game2, AShotOffTheBearAfterTheEndScoresNothing) {
  SilenceEnemies();
  StartRun();
  gm->fsm.ChangeState(S::GameOver);
  // At 12 units out the shot is far from the bear, so the direct call below is its one contact.
  Projectile& shot = Shoot("Enemy Quick", {0, 12});
  Frames(1);
  // The bounce still happens after the end; the point is what depends on the state.
  shot.OnTriggerBegin2D(*BearObject().GetComponent<engine::BoxCollider2D>());
  EXPECT_TRUE(shot.Bounce());
  EXPECT_EQ(gm->currentScore, 0);
}

TEST_F(Game2, MutedShotsAreSilent) {
  for (int mute : {0, 1}) {
    // The setting goes into the store before the reload because the scene reads it while starting.
    e.store.Write("AudioMute", mute);
    Reload();
    SilenceEnemies();
    StartRun();
    Projectile& shot = Shoot("Enemy Quick", {0, 7});
    Frames(2);
    EXPECT_EQ(shot.GetComponent<engine::AudioSource>()->enabled(), mute == 0);
    EXPECT_EQ(Sounds("G02_Shoot"), mute == 0 ? 1 : 0) << "mute " << mute;
  }
}

}  // namespace
}  // namespace moxel::testing

namespace moxel::testing {
namespace {

// Notes the net x scale of its object as the capture puts it away.
class ScaleProbe : public engine::Behaviour {
 public:
  // The sign is what matters: a negative x scale means mirrored text. The default of 0 also fails
  // the check if the object is never deactivated.
  float seen = 0;
  void OnDeactivate() override { seen = transform().lossyScale().x; }
};

TEST_F(Game2, TheScorePictureTextsAreNeverMirroredWhicheverWayTheBearFaces) {
  // At angle 0 the bear is on the right and unflipped. At pi it is on the left with a negative x
  // scale, which its children inherit.
  for (float angle : {0.f, engine::kPi}) {
    Reload();
    StartRun();
    bear->timeCounter = angle;
    Frames(1);
    engine::GameObject* cam = e.Find("ScreenshotCamera");
    ASSERT_NE(cam, nullptr);
    // The test has a point only while the camera hangs below the bear and so takes on its flip.
    ASSERT_TRUE(cam->IsDescendantOf(BearObject()));
    auto& probe = cam->AddComponent<ScaleProbe>();
    gm->MakeScreenshot();
    EXPECT_NE(gm->screenshotTexture, nullptr);
    EXPECT_GT(probe.seen, 0) << "bear at angle " << angle;
    Frames(1);  // carries out the camera's removal before the next load
  }
}

}  // namespace
}  // namespace moxel::testing
