/*
 * Checks that the Animator turns an integer parameter into a playing clip on the Animation beside
 * it. The tests set the parameter, run at least one frame, then read the chosen state from the
 * Animator and the clips and weights from the Animation.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animation.h"

namespace engine {
namespace {

using testing::AnimWorld;

ClipPtr Clip(const std::string& name) {
  // Looping keeps a state's clip playing however long the state lasts.
  auto c = std::make_shared<AnimationClip>(name, WrapMode::Loop);
  c->Position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
  return c;
}

// A tutorial panel whose controller shows one clip per game scene, and an idle clip otherwise.
struct PanelWorld : AnimWorld {
  PanelWorld()
      : AnimWorld([](Engine& e) {
          auto& panel = e.CreateObject("Panel");
          auto& anim = panel.AddComponent<Animation>();
          // Without this the Animation would start a clip by itself, and the tests could not tell
          // that from the Animator's choice.
          anim.playAutomatically = false;
          for (const char* n : {"Idle", "Game01", "Game02"}) anim.AddClip(Clip(n));
          auto& ctl = panel.AddComponent<Animator>();
          // States are numbered in the order they are added, so this one is state 0.
          ctl.AddState({.clip = "Game01", .parameter = "SceneBuildIndex", .value = 3});
          ctl.AddState({.clip = "Game02", .parameter = "SceneBuildIndex", .value = 4, .fadeSeconds = 0.2f});
          ctl.AddState({.clip = "Idle"});
        }) {}
  Animator& ctl() { return *Get("Panel").GetComponent<Animator>(); }
  Animation& anim() { return *Get("Panel").GetComponent<Animation>(); }
};

TEST(Animator, IntegerParameterSelectsTheState) {
  PanelWorld w;
  EXPECT_EQ(w.ctl().GetInteger("SceneBuildIndex"), 0);  // unknown parameters read 0
  w.Frames(1);
  EXPECT_EQ(w.ctl().currentClip(), "Idle");  // no condition holds: the fallback state
  EXPECT_TRUE(w.anim().IsPlaying("Idle"));

  w.ctl().SetInteger("SceneBuildIndex", 3);
  EXPECT_EQ(w.ctl().GetInteger("SceneBuildIndex"), 3);
  w.Frames(1);
  EXPECT_EQ(w.ctl().currentState(), 0);
  EXPECT_TRUE(w.anim().IsPlaying("Game01"));
  // State 0 sets no fade time, so "Idle" is gone at once.
  EXPECT_FALSE(w.anim().IsPlaying("Idle"));

  w.ctl().SetInteger("SceneBuildIndex", 4);  // this state cross-fades in
  // The fade takes 0.2 s, or 12 frames: six give half the weight, and the seven below pass its
  // end.
  w.Frames(6);
  EXPECT_TRUE(w.anim().IsPlaying("Game01"));
  EXPECT_NEAR(w.anim().GetWeight("Game02"), 0.5f, 1e-3f);
  w.Frames(7);
  EXPECT_FALSE(w.anim().IsPlaying("Game01"));
}

TEST(Animator, ReentersItsStateAfterReactivation) {
  PanelWorld w;
  w.ctl().SetInteger("SceneBuildIndex", 3);
  w.Frames(30);
  w.Get("Panel").SetActive(false);
  EXPECT_FALSE(w.anim().IsPlaying());
  w.Get("Panel").SetActive(true);
  // The parameter is not set again, so its value has to survive the deactivation.
  w.Frames(1);
  EXPECT_TRUE(w.anim().IsPlaying("Game01"));
  EXPECT_NEAR(w.anim().GetTime("Game01"), testing::kFrame, 1e-5f);  // from the start again
}

}  // namespace
}  // namespace engine
