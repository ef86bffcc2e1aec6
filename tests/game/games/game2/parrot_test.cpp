/*
 * Checks the parrot of the second game and its two bubbles: the sleep bubble grows and shrinks
 * while the run's clock goes, and at the end the parrot wakes and flies to its target while the
 * defence bubble swells and bursts. The end is a short sequence, so the second test steps a few
 * frames at a time and looks at each stage.
 */
#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "game2_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

TEST_F(Game2, TheSleepBubblePulsesOnlyOnTheRunningClock) {
  engine::GameObject* bubble = Parrot().bubble.get();
  ASSERT_NE(bubble, nullptr);
  Seconds(1);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 1);  // frozen on the ready screen
  StartRun();
  // From 1 to 1.5 on all three axes: 0.87 units of scale at 0.5 a second.
  int frames = 0;
  while (!Parrot().Inflate() && frames < 300) {
    Frames(1);
    ++frames;
  }
  // The scale moves along a straight line in three dimensions, so its path is 0.5 * sqrt(3) =
  // 0.866 long and takes about 1.73 s at 0.5 a second.
  EXPECT_NEAR(frames / 60.f, 1.73f, 0.03f);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().y, 1.5f);
  while (Parrot().Inflate() && frames < 600) {
    Frames(1);
    ++frames;
  }
  // The frame count was not reset, so this is the time for growing and shrinking together.
  EXPECT_NEAR(frames / 60.f, 2 * 1.73f, 0.05f);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().z, 1);
}

TEST_F(Game2, AtTheEndTheParrotWakesAndFleesAndTheBubbleSwellsAndBurstsOnce) {
  struct Case {
    int mute;
    int bursts;
  };
  for (Case c : {Case{0, 1}, Case{1, 0}}) {
    e.store.Write("AudioMute", c.mute);
    Reload();
    StartRun();
    Parroto& parrot = Parrot();
    engine::GameObject* defense = parrot.defenseBubble.get();
    // Measured before the end, since the swelling is judged against the size during play.
    const float radius = defense->transform().localScale().x;
    gm->fsm.ChangeState(S::GameOver);
    Frames(2);
    EXPECT_GT(defense->transform().localScale().x, radius * 1.2f) << "swells, mute " << c.mute;
    EXPECT_FALSE(parrot.bubble) << "the sleep bubble is gone";
    EXPECT_EQ(parrot.parrotoMaterial->mainTexture, parrot.awakeTexture);
    EXPECT_TRUE(parrot.GetComponent<engine::Animation>()->IsPlaying("ParrotoFly"));
    Frames(4);
    // Asks the parrot's own reference, because the local pointer is no longer valid once the
    // bubble has burst.
    EXPECT_FALSE(parrot.defenseBubble) << "burst, mute " << c.mute;
    EXPECT_TRUE(parrot.ExplosionSoundPlayed() == (c.mute == 0));
    Frames(2);  // the burst leaves its foam where the bubble was
    EXPECT_GT(e.Find("Bubble Burst")->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    Seconds(2);
    // Counted two seconds later so that a repeated burst sound would be caught as well.
    EXPECT_EQ(Sounds("G02_BubbleBurst"), c.bursts) << "mute " << c.mute;
    const engine::Vec3 to = parrot.parrotoMoveTarget->transform().position();
    EXPECT_NEAR(glm::length(parrot.transform().position() - to), 0, 1e-3);
  }
}

}  // namespace
}  // namespace moxel::testing
