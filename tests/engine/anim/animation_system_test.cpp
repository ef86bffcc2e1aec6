#include "engine/anim/animation_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"

namespace engine {
namespace {

using testing::AnimWorld;
using testing::kFrame;

// x from 0 to 1 over 1 s.
ClipPtr Slide(WrapMode mode = WrapMode::Loop) {
  auto c = std::make_shared<AnimationClip>("Slide", mode);
  c->Position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
  return c;
}

ParticleSystemDef Puff(bool playOnAwake = true) {
  return {.duration = 0.25f,
          .looping = false,
          .playOnAwake = playOnAwake,
          .lifetime = {0.2f, 0.2f},
          .rateOverTime = 0,
          .bursts = {{0, 5}}};
}

// Lever switches its children Early and Late on during one animation pass. Early's player was
// registered before Lever's, Late's player and puff after it: a component woken during the pass
// moves that frame only when its turn in registration order is still to come, as in a walk over
// every component.
TEST(AnimationSystem, ComponentsWokenDuringAPassMoveInTheirRegistrationTurn) {
  AnimWorld w([](Engine& e) {
    auto& lever = e.CreateObject("Lever");
    auto& early = e.CreateObject("Early", &lever);
    early.SetActive(false);
    early.AddComponent<Animation>().AddClip(Slide());
    auto lift = std::make_shared<AnimationClip>("Lift", WrapMode::ClampForever);
    lift->Active("Early", {{0, false}, {0.04f, true}});
    lift->Active("Late", {{0, false}, {0.04f, true}});
    lever.AddComponent<Animation>().AddClip(lift);
    auto& late = e.CreateObject("Late", &lever);
    late.SetActive(false);
    late.AddComponent<Animation>().AddClip(Slide());
    late.AddComponent<ParticleSystem>(Puff());
  });
  GameObject& early = w.Get("Early");
  GameObject& late = w.Get("Late");
  int frames = 0;
  float leverTime = 0;
  while (!early.activeSelf() && frames < 10) {
    w.Frames(1);
    ++frames;
    leverTime += kFrame;
  }
  ASSERT_TRUE(early.activeSelf());
  EXPECT_EQ(w.Get("Lever").GetComponent<Animation>()->GetTime("Lift"), leverTime);  // once a frame
  ASSERT_TRUE(late.activeSelf());
  EXPECT_FLOAT_EQ(early.GetComponent<Animation>()->GetTime("Slide"), 0);
  EXPECT_FLOAT_EQ(late.GetComponent<Animation>()->GetTime("Slide"), kFrame);
  EXPECT_EQ(late.GetComponent<ParticleSystem>()->ParticleCount(), 5);
  w.Frames(1);
  EXPECT_FLOAT_EQ(early.GetComponent<Animation>()->GetTime("Slide"), kFrame);
  EXPECT_FLOAT_EQ(late.GetComponent<Animation>()->GetTime("Slide"), 2 * kFrame);
}

// A player whose clip has ended has nothing to do; every way of starting a clip brings it back.
TEST(AnimationSystem, AnIdlePlayerMovesAgainHoweverAClipStarts) {
  const std::vector<std::pair<std::string, std::function<void(Animation&)>>> starts = {
      {"Play", [](Animation& a) { a.Play("Slide"); }},
      {"PlayQueued", [](Animation& a) { a.PlayQueued("Slide"); }},
      {"CrossFade", [](Animation& a) { a.CrossFade("Slide", 0.5f); }},
      {"Blend", [](Animation& a) { a.Blend("Slide", 1, 0.5f); }},
  };
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    AnimWorld w(
        [](Engine& e) { e.CreateObject("Box").AddComponent<Animation>().AddClip(Slide(WrapMode::Once)); });
    auto& anim = *w.Get("Box").GetComponent<Animation>();
    w.Frames(70);  // played on awake, once, and over
    ASSERT_FALSE(anim.IsPlaying());
    const float x = w.Get("Box").transform().localPosition().x;
    w.Frames(5);
    EXPECT_EQ(w.Get("Box").transform().localPosition().x, x);
    start(anim);
    w.Frames(2);
    EXPECT_FLOAT_EQ(anim.GetTime("Slide"), 2 * kFrame);
    EXPECT_GT(w.Get("Box").transform().localPosition().x, 0);
    EXPECT_LT(w.Get("Box").transform().localPosition().x, x);
  }
}

// Particles emitted into a spent system age and die; a disabled system with particles holds them
// until it is enabled again.
TEST(AnimationSystem, AnIdleParticleSystemMovesAgainWhenItEmitsOrPlays) {
  const std::vector<std::pair<std::string, std::function<void(ParticleSystem&)>>> starts = {
      {"Emit", [](ParticleSystem& p) { p.Emit(3); }},
      {"Play", [](ParticleSystem& p) { p.Play(); }},
  };
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    AnimWorld w([](Engine& e) { e.CreateObject("Fx").AddComponent<ParticleSystem>(Puff()); });
    auto& fx = *w.Get("Fx").GetComponent<ParticleSystem>();
    w.Frames(30);
    ASSERT_FALSE(fx.IsAlive());
    start(fx);
    w.Frames(1);
    EXPECT_GT(fx.ParticleCount(), 0);
    w.Frames(20);  // past the 0.2 s lifetime and the 0.25 s cycle
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());
  }
  AnimWorld w([](Engine& e) { e.CreateObject("Fx").AddComponent<ParticleSystem>(Puff(false)); });
  auto& fx = *w.Get("Fx").GetComponent<ParticleSystem>();
  fx.Play();
  w.Frames(1);
  fx.SetEnabled(false);
  w.Frames(30);
  EXPECT_EQ(fx.ParticleCount(), 5);
  fx.SetEnabled(true);
  w.Frames(20);
  EXPECT_EQ(fx.ParticleCount(), 0);
}

}  // namespace
}  // namespace engine
