/*
 * Runs tweens on one object in a small engine and checks its position, scale or colour after a
 * counted number of fixed frames. A tween test builds a TweenDef and hands it to TweenWorld, which
 * boots a scene with that object, then mixes calls on the tween with Frames() and reads the result
 * from the object. The timed tweens are linear, so an expected value is the start plus the range
 * times the share of the duration that has passed. Tween time passes only inside Frames(), so a
 * value read straight after Rewind() or Complete() shows what that call wrote by itself.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/tintable.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// 60 of these make one second: 30 frames of a one-second move from 0 to 10 end at x = 5.
constexpr float kFrame = 1.f / 60.f;

// Keeps the colour in a public field, so a test can set it up and read back what the tween wrote
// without any renderer.
class TestTint : public Component, public Tintable {
 public:
  Color GetTint() const override { return color; }
  void SetTint(const Color& c) override { color = c; }
  Color color = Color::White();
};

// One object "T" carrying a tween (and a colour), in an engine with the tween system.
struct TweenWorld {
  Engine e;
  // The system and the scene have to be in place before Boot(0) starts scene 0. The scene lambda
  // holds def by value, so it stays valid after the constructor's argument is gone.
  explicit TweenWorld(TweenDef def) {
    e.AddSystem(std::make_unique<TweenSystem>(e));
    e.scenes.Register(0, "Test", [def](Engine& en) {
      auto& o = en.CreateObject("T");
      o.AddComponent<TestTint>();
      o.AddComponent<Tween>(def);
    });
    e.Boot(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
  }
  GameObject& obj() { return *e.Find("T"); }
  // Once ScaleTo() has added a second Tween, this still has to give the authored one, which was
  // added first.
  Tween& tween() { return *obj().GetComponent<Tween>(); }
  float x() { return obj().transform().localPosition().x; }
};

TweenDef MoveX(float seconds, bool playOnStart = true) {
  TweenDef d = TweenDef::Move({0, 0, 0}, {10, 0, 0}, seconds);
  d.ease = Ease::Linear;
  d.playOnStart = playOnStart;
  return d;
}

TEST(Easing, EndsAreFixedAndShapesDiffer) {
  struct Case {
    Ease ease;
    float mid;
  };
  // InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it as 1 - 0.25 = 0.75. The last two are
  // above 1 at the halfway point because their curves overshoot the end before settling on it.
  const Case cases[] = {{Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
                        {Ease::InOutQuad, 0.5f}, {Ease::OutBack, 1.0876975f}, {Ease::OutElastic, 1.015625f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Eased(c.ease, 0), 0) << static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(Eased(c.ease, 1), 1) << static_cast<int>(c.ease);
    EXPECT_NEAR(Eased(c.ease, 0.5f), c.mid, 1e-4f) << static_cast<int>(c.ease);
  }
  // At the middle InOutQuad equals Linear, so a second sample tells them apart: 2 * 0.25 * 0.25 =
  // 0.125, where Linear gives 0.25.
  EXPECT_NEAR(Eased(Ease::InOutQuad, 0.25f), 0.125f, 1e-5f);
}

TEST(Tween, PlaysOnStartAndStopsOnTheEndValues) {
  TweenWorld w(MoveX(1));
  EXPECT_TRUE(w.tween().IsPlaying());
  w.Frames(30);
  EXPECT_NEAR(w.x(), 5, 1e-3f);
  // 61 frames in total, one more than a second needs, so that rounding in the summed frame times
  // cannot leave the tween just short of its end.
  w.Frames(31);
  EXPECT_FALSE(w.tween().IsPlaying());
  EXPECT_TRUE(w.tween().IsComplete());
  EXPECT_FLOAT_EQ(w.x(), 10);
  w.tween().Play();  // a complete tween stays complete until rewound
  EXPECT_FALSE(w.tween().IsPlaying());
}

TEST(Tween, DelayWritesNothingThenPlays) {
  TweenDef d = MoveX(1);
  d.delay = 0.5f;
  TweenWorld w(d);
  // The tween starts from 0, so a position of -3 that survives 29 frames (0.483 s) proves that
  // nothing was written during the delay.
  w.obj().transform().SetLocalPosition({-3, 0, 0});
  w.Frames(29);
  EXPECT_EQ(w.x(), -3);
  w.Frames(31);  // 1 s in: half way through the pass
  // One frame moves x by 10 / 60 = 0.167, so the tolerance leaves room for the pass to begin a
  // frame earlier or later.
  EXPECT_NEAR(w.x(), 5, 0.2f);
}

TEST(Tween, RewindGoesToTheStartStoppedAndPlayResumesFromTheProgress) {
  TweenWorld w(MoveX(1));
  w.Frames(30);
  w.tween().Rewind();
  EXPECT_FALSE(w.tween().IsPlaying());
  EXPECT_EQ(w.x(), 0);
  w.Frames(10);
  EXPECT_EQ(w.x(), 0);
  w.tween().Play();
  w.Frames(15);
  EXPECT_NEAR(w.x(), 2.5f, 1e-3f);
  w.tween().Play();  // playing already: no restart
  // From 2.5, another 0.25 s leads to 5; a restart by the second Play() would end at 2.5 again.
  w.Frames(15);
  EXPECT_NEAR(w.x(), 5, 1e-3f);
  w.tween().Restart();
  EXPECT_EQ(w.x(), 0);
  EXPECT_TRUE(w.tween().IsPlaying());
}

TEST(Tween, CompleteJumpsToTheEndAndKillForgetsTheTween) {
  TweenWorld w(MoveX(1));
  w.Frames(12);
  w.tween().Complete();
  EXPECT_FLOAT_EQ(w.x(), 10);
  EXPECT_FALSE(w.tween().IsPlaying());

  // Restart() revives a complete tween, which Play() does not.
  w.tween().Restart();
  w.Frames(30);
  w.tween().Kill();
  const float where = w.x();
  EXPECT_NEAR(where, 5, 1e-3f);  // stops where it is
  w.tween().Play();
  w.tween().Rewind();
  w.tween().Complete();
  w.Frames(10);
  EXPECT_EQ(w.x(), where);  // every later call does nothing
  EXPECT_FALSE(w.tween().IsPlaying());
  EXPECT_TRUE(w.tween().IsKilled());
}

TEST(Tween, LoopsRestartOrYoyo) {
  struct Case {
    int loops;
    LoopType type;
    float xAt1_25, xAt2_5;
    bool playingAt2_5;
  };
  // 75 frames are 1.25 s, a quarter into the second pass: 2.5 going forward, or 10 - 2.5 = 7.5
  // going back. At 2.5 s two loops have ended at 10 or 0, while the endless ones are half way
  // through their third pass, at 5.
  const Case cases[] = {
      {2, LoopType::Restart, 2.5f, 10, false},
      {2, LoopType::Yoyo, 7.5f, 0, false},  // the second pass runs back to the start
      {-1, LoopType::Restart, 2.5f, 5, true},
      {-1, LoopType::Yoyo, 7.5f, 5, true},
  };
  for (const Case& c : cases) {
    TweenDef d = MoveX(1);
    d.loops = c.loops;
    d.loopType = c.type;
    TweenWorld w(d);
    w.Frames(75);
    EXPECT_NEAR(w.x(), c.xAt1_25, 1e-3f) << c.loops << " " << static_cast<int>(c.type);
    w.Frames(75);
    EXPECT_NEAR(w.x(), c.xAt2_5, 1e-3f) << c.loops << " " << static_cast<int>(c.type);
    EXPECT_EQ(w.tween().IsPlaying(), c.playingAt2_5);
  }
  TweenDef forever = MoveX(1);
  forever.loops = -1;
  TweenWorld w(forever);
  w.Frames(15);
  w.tween().Complete();  // no end to jump to
  EXPECT_TRUE(w.tween().IsPlaying());
}

TEST(Tween, FadeAndColourDriveTheFirstTintable) {
  TweenDef fade = TweenDef::Fade(1, 0, 1);
  fade.ease = Ease::Linear;
  TweenWorld f(fade);
  // The channels differ from each other and from 0 and 1, so a fade that wrote more than alpha
  // would show.
  f.obj().GetComponent<TestTint>()->color = {0.2f, 0.4f, 0.6f, 1};
  f.Frames(30);
  const Color c = f.obj().GetComponent<TestTint>()->color;
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(c.g, 0.4f);  // a fade leaves the colour alone

  TweenDef colour = TweenDef::Colour(Color::Black(), Color::Red(), 1);
  colour.ease = Ease::Linear;
  TweenWorld k(colour);
  k.Frames(30);
  EXPECT_NEAR(k.obj().GetComponent<TestTint>()->color.r, 0.5f, 1e-3f);
  k.tween().Rewind();
  EXPECT_EQ(k.obj().GetComponent<TestTint>()->color, Color::Black());
}

TEST(Tween, ScaledTweenFreezesWithTheClockAndRealTimeTweenDoesNot) {
  for (bool real : {false, true}) {
    TweenDef d = MoveX(1);
    d.useRealTime = real;
    TweenWorld w(d);
    // A scale of 0 stops scaled time, while the 30 frames still add up to 0.5 s of real time.
    w.e.time.SetScale(0);
    w.Frames(30);
    EXPECT_NEAR(w.x(), real ? 5 : 0, 1e-3f) << "real " << real;
    EXPECT_NEAR(w.tween().Elapsed(), real ? 0.5f : 0, 1e-4f) << "real " << real;
  }
}

TEST(Tween, WaitsForItsObjectAndTakesADurationSetBeforePlaying) {
  TweenWorld w(MoveX(1, /*playOnStart=*/false));
  w.Frames(10);
  EXPECT_FALSE(w.tween().IsPlaying());
  // With 0.5 s the 15 active frames reach the middle; the original second would give only 2.5, and
  // counting the 10 inactive frames would go past 5.
  w.tween().SetDuration(0.5f);
  w.tween().Play();
  w.obj().SetActive(false);  // inactive objects do not advance
  w.Frames(10);
  EXPECT_EQ(w.x(), 0);
  w.obj().SetActive(true);
  w.Frames(15);
  EXPECT_NEAR(w.x(), 5, 1e-3f);
}

TEST(Tween, ScaleToAddsOneTweenAndReusesItFromTheCurrentScale) {
  TweenWorld w(MoveX(1, /*playOnStart=*/false));  // an authored tween that ScaleTo must not take
  GameObject& o = w.obj();
  Tween& first = Tween::ScaleTo(o, {2, 2, 2}, 0.5f);
  // The returned tween is the live one, so its easing can still be changed before a frame has run.
  // Half of the 0.5 s then takes the scale from 1 to 1.5.
  first.def.ease = Ease::Linear;
  w.Frames(15);
  EXPECT_NEAR(o.transform().localScale().x, 1.5f, 1e-3f);
  Tween& again = Tween::ScaleTo(o, {0, 0, 0}, 1.f);
  EXPECT_EQ(&again, &first);
  w.Frames(60);
  EXPECT_NEAR(o.transform().localScale().x, 0, 1e-4f);
  int tweens = 0;
  for (const auto& c : o.components()) tweens += dynamic_cast<Tween*>(c.get()) != nullptr;
  EXPECT_EQ(tweens, 2);
  EXPECT_FALSE(w.tween().IsPlaying());  // the authored one was left alone
  again.Kill();
  Tween::ScaleTo(o, {3, 3, 3}, 0.25f);  // a new scale tween even after a kill
  w.Frames(16);
  EXPECT_NEAR(o.transform().localScale().x, 3, 1e-4f);
}

}  // namespace
}  // namespace engine
