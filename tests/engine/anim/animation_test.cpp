/*
 * Runs small worlds frame by frame and checks what the Animation component does to poses, clip
 * times and weights. A test builds its world, starts clips through Play, PlayQueued, CrossFade,
 * Blend or automatic start, advances with Frames, then reads the result back from the component
 * and the target transforms. The two bear clips move different axes of one object, so x shows how
 * much of "Move" is in the pose and y how much of "Rise". Expected numbers come from 60 frames a
 * second and clips one second long, so a frame count divided by 60 is also the fraction of a pass.
 */
#include "engine/anim/animation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "anim_test_support.h"

namespace engine {
namespace {

using testing::AnimWorld;
using testing::kFrame;
using testing::TestTint;

// "Move" drives x from 0 to 10 over 1 s, "Rise" drives y from 0 to 10 over 1 s.
ClipPtr MoveClip(WrapMode mode = WrapMode::Once) {
  auto c = std::make_shared<AnimationClip>("Move", mode);
  // The empty path targets the object that holds the Animation component. With linear keys one
  // second apart, x is ten times the clip time.
  c->Position("", {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
  return c;
}
ClipPtr RiseClip() {
  auto c = std::make_shared<AnimationClip>("Rise");
  c->Position("", {{0, {0, 0, 0}}, {1, {0, 10, 0}}});
  return c;
}

// A bear with two arms' worth of hierarchy: Bear / Arm_L / Hand (tinted), and Bear / Badge.
void BuildBear(Engine& e, bool playAutomatically = false) {
  auto& bear = e.CreateObject("Bear");
  auto& arm = e.CreateObject("Arm_L", &bear);
  e.CreateObject("Hand", &arm).AddComponent<TestTint>();
  e.CreateObject("Badge", &bear);
  auto& anim = bear.AddComponent<Animation>();
  anim.playAutomatically = playAutomatically;
  // "Move" has to be added first: the activation test expects it to be the default clip.
  anim.AddClip(MoveClip());
  anim.AddClip(RiseClip());
}

struct BearWorld : AnimWorld {
  explicit BearWorld(bool playAutomatically = false)
      : AnimWorld([=](Engine& e) { BuildBear(e, playAutomatically); }) {}
  // Looks the component up on each call, so a test keeps no reference of its own across frames.
  Animation& anim() { return *Get("Bear").GetComponent<Animation>(); }
  Vec3 pos() { return Get("Bear").transform().localPosition(); }
};

TEST(Animation, DrivesEveryPropertyOnItsPathTarget) {
  BearWorld w;
  auto pose = std::make_shared<AnimationClip>("Pose");
  // Paths are relative to the bear, with a slash between levels. Halfway through, at 0.5 s, the
  // turn is 45 degrees, the scale 2 and the tint 0.5 in every channel that runs from 1 to 0.
  pose->Euler("Arm_L", {{0, {0, 0, 0}}, {1, {0, 0, 90}}})
      .Scale("Arm_L/Hand", {{0, {1, 1, 1}}, {1, {3, 3, 3}}})
      .Tint("Arm_L/Hand", {{0, Color::White()}, {1, Color::Clear()}})
      .Active("Badge", {{0, true}, {0.4f, false}, {0.8f, true}});
  w.anim().AddClip(pose);
  w.anim().Play("Pose");
  GameObject& hand = *w.Get("Bear").FindDescendant("Hand");
  GameObject& badge = *w.Get("Bear").FindChild("Badge");
  // On/off keys hold until the next key instead of blending: at 0.25 s the key at 0 still rules,
  // at 0.5 s the one at 0.4, and at 0.9 s the one at 0.8.
  w.Frames(15);  // 0.25 s
  EXPECT_TRUE(badge.activeSelf());
  w.Frames(15);  // 0.5 s
  EXPECT_NEAR(w.Get("Bear").FindChild("Arm_L")->transform().localEulerAngles().z, 45, 0.01f);
  EXPECT_NEAR(hand.transform().localScale().x, 2, 1e-4f);
  const Color tint = hand.GetComponent<TestTint>()->color;
  EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
  EXPECT_FALSE(badge.activeSelf());
  w.Frames(24);  // 0.9 s
  EXPECT_TRUE(badge.activeSelf());
}

TEST(Animation, WrapModesAtAndPastTheEnd) {
  struct Case {
    WrapMode mode;
    bool playingAfter;
    float xAt1_5, xAt3_25;
  };
  // Times are wrapped to one pass of 1 s. Loop turns 1.5 s into 0.5 (x = 5) and 3.25 s into 0.25
  // (x = 2.5). PingPong repeats every 2 s, so 3.25 s is 1.25 s into a round trip, which is 0.75 on
  // the way back (x = 7.5).
  const Case cases[] = {
      {WrapMode::Once, false, 10, 10},  // stops on its last key
      {WrapMode::Loop, true, 5, 2.5f},
      {WrapMode::PingPong, true, 5, 7.5f},
      {WrapMode::ClampForever, true, 10, 10},  // holds the last frame, still playing
  };
  for (const Case& c : cases) {
    BearWorld w;
    w.anim().SetWrapMode("Move", c.mode);  // set at run time, as the opening does
    w.anim().Play("Move");
    w.Frames(90);
    EXPECT_EQ(w.anim().IsPlaying("Move"), c.playingAfter) << "mode " << static_cast<int>(c.mode);
    EXPECT_NEAR(w.pos().x, c.xAt1_5, 1e-3f) << "mode " << static_cast<int>(c.mode);
    // 90 + 105 = 195 frames, or 3.25 s.
    w.Frames(105);
    EXPECT_NEAR(w.pos().x, c.xAt3_25, 1e-3f) << "mode " << static_cast<int>(c.mode);
    EXPECT_EQ(w.anim().GetWrapMode("Move"), c.mode);
  }
}

TEST(Animation, QueuedClipStartsExactlyWhenThePassInFrontEnds) {
  struct Case {
    WrapMode first;
  };
  // Loop and ClampForever would keep "Move" playing for good, so these cases show that a queued
  // clip ends them after the current pass.
  for (Case c : {Case{WrapMode::Once}, Case{WrapMode::Loop}, Case{WrapMode::ClampForever}}) {
    BearWorld w;
    w.anim().SetWrapMode("Move", c.first);
    w.anim().Play("Move");
    w.Frames(18);  // queued mid-pass: it waits for the pass to end, not for the call
    w.anim().PlayQueued("Rise");
    int frames = 18;
    // The cap ends the loop if "Move" never stops; the assertion on "Rise" below then reports it.
    while (w.anim().IsPlaying("Move") && frames < 200) {
      EXPECT_FALSE(w.anim().IsPlaying("Rise"));
      w.Frames(1);
      ++frames;
    }
    const float elapsed = frames * kFrame;
    ASSERT_TRUE(w.anim().IsPlaying("Rise")) << "first mode " << static_cast<int>(c.first);
    // Rounding in the summed frame times may put the end one frame late, hence a tolerance of one
    // frame.
    EXPECT_NEAR(elapsed, 1.f, kFrame + 1e-4f);
    // If the switch shows after 61 frames, "Rise" is already at 61/60 - 1 = 0.0167 s and y is
    // about 0.167, so no time is lost between the clips.
    EXPECT_NEAR(w.anim().GetTime("Rise"), elapsed - 1.f, 1e-4f);  // carries the rest of that frame
    EXPECT_NEAR(w.pos().y, 10 * (elapsed - 1.f), 1e-3f);
    EXPECT_FLOAT_EQ(w.anim().GetWeight("Rise"), 1);
  }
}

TEST(Animation, QueueOnAnIdlePlayerStartsAtOnceAndPlayClearsIt) {
  BearWorld w;
  w.anim().PlayQueued("Rise");
  EXPECT_TRUE(w.anim().IsPlaying("Rise"));
  w.anim().PlayQueued("Move");
  w.anim().Play("Rise");  // a plain Play forgets what was queued
  // 80 frames are 1.33 s. "Rise" ends at 1 s, and a "Move" still queued would be playing now.
  w.Frames(80);
  EXPECT_FALSE(w.anim().IsPlaying());
}

TEST(Animation, CrossFadeKeepsWeightsSummingToOneAndEndsWithTheNewClipAlone) {
  BearWorld w;
  w.anim().Play("Move");
  w.Frames(6);
  w.anim().CrossFade("Rise", 0.5f);
  // The fade lasts 0.5 s, or 30 frames; the loop stops one frame short so that both clips still
  // have a share.
  for (int i = 0; i < 29; ++i) {
    w.Frames(1);
    const float wm = w.anim().GetWeight("Move"), wr = w.anim().GetWeight("Rise");
    ASSERT_NEAR(wm + wr, 1, 1e-4f) << "frame " << i;
    EXPECT_GT(wr, 0);
    // The pose is the weighted average of the two clips.
    EXPECT_NEAR(w.pos().x, wm * 10 * w.anim().GetTime("Move"), 1e-3f);
    EXPECT_NEAR(w.pos().y, wr * 10 * w.anim().GetTime("Rise"), 1e-3f);
  }
  // "Move" has run 6 + 29 + 2 = 37 frames, about 0.62 s of its second, so it is the fade that
  // stops it and not its own end.
  w.Frames(2);
  EXPECT_FALSE(w.anim().IsPlaying("Move"));
  EXPECT_FLOAT_EQ(w.anim().GetWeight("Rise"), 1);
  EXPECT_NEAR(w.pos().y, 10 * w.anim().GetTime("Rise"), 1e-4f);
  // "Rise" has x = 0 in both keys, so any x left over would come from "Move".
  EXPECT_NEAR(w.pos().x, 0, 1e-4f);
}

TEST(Animation, BlendMovesOneWeightOverTimeAndLeavesTheOthers) {
  BearWorld w;
  // Both clips loop so that neither runs out during the 75 frames below.
  w.anim().SetWrapMode("Move", WrapMode::Loop);
  w.anim().SetWrapMode("Rise", WrapMode::Loop);
  w.anim().Play("Move");
  // Unlike CrossFade, Blend leaves the weight of "Move" at 1. It also starts "Rise", which was not
  // playing.
  w.anim().Blend("Rise", 0.5f, 1.f);
  w.Frames(30);
  // Halfway through the one-second blend the weight is half of its 0.5 target. With weights 1 and
  // 0.25 and "Rise" at 0.5 s, y is 0.25 * 5 / 1.25 = 1.
  EXPECT_NEAR(w.anim().GetWeight("Rise"), 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(w.anim().GetWeight("Move"), 1);
  const float tr = w.anim().GetTime("Rise");
  EXPECT_NEAR(w.pos().y, 0.25f * 10 * tr / 1.25f, 1e-3f);  // normalised by the total weight
  // 75 frames are 1.25 s, past the end of the blend: the weight stays at its target and the clip
  // plays on.
  w.Frames(45);
  EXPECT_FLOAT_EQ(w.anim().GetWeight("Rise"), 0.5f);
  EXPECT_TRUE(w.anim().IsPlaying("Move"));
  EXPECT_TRUE(w.anim().IsPlaying("Rise"));
}

TEST(Animation, RealTimeAnimationRunsWhileTheClockIsFrozen) {
  AnimWorld w([](Engine& e) {
    for (bool real : {false, true}) {
      auto& o = e.CreateObject(real ? "Real" : "Scaled");
      auto& a = o.AddComponent<Animation>();
      a.useRealTime = real;
      a.AddClip(MoveClip());
    }
  });
  // Scale 0 stops game time while frames keep coming, so 30 frames still bring 0.5 s of real time
  // and x = 5 for the object that uses it.
  w.e.time.SetScale(0);
  w.Get("Real").GetComponent<Animation>()->Play("Move");
  w.Get("Scaled").GetComponent<Animation>()->Play("Move");
  w.Frames(30);
  EXPECT_NEAR(w.Get("Real").transform().localPosition().x, 5, 1e-3f);
  EXPECT_EQ(w.Get("Scaled").transform().localPosition().x, 0);
  EXPECT_EQ(w.Get("Scaled").GetComponent<Animation>()->GetTime("Move"), 0);
}

TEST(Animation, ActivationPlaysTheDefaultClipAndDeactivationStops) {
  BearWorld w(/*playAutomatically=*/true);
  ASSERT_NE(w.anim().clip(), nullptr);
  EXPECT_EQ(w.anim().clip()->name(), "Move");
  EXPECT_FLOAT_EQ(w.anim().GetClipLength("Move"), 1);
  EXPECT_TRUE(w.anim().IsPlaying("Move"));
  // Moves the clip to 0.25 s, so that a restart from 0 can be told from a resume.
  w.Frames(15);
  w.Get("Bear").SetActive(false);
  EXPECT_FALSE(w.anim().IsPlaying());
  w.Get("Bear").SetActive(true);  // starts over
  EXPECT_TRUE(w.anim().IsPlaying("Move"));
  EXPECT_EQ(w.anim().GetTime("Move"), 0);

  BearWorld manual(/*playAutomatically=*/false);
  EXPECT_FALSE(manual.anim().IsPlaying());
  manual.anim().SetClip("Rise");
  // Play without a name starts the clip chosen by SetClip.
  manual.anim().Play();
  EXPECT_TRUE(manual.anim().IsPlaying("Rise"));
}

TEST(Animation, PlayKeepsAPlayingClipGoingAndStopThenPlayRestarts) {
  BearWorld w;
  w.anim().Play("Move");
  w.Frames(30);
  w.anim().Play("Move");  // asked again every tick by some callers: must not freeze the clip
  EXPECT_NEAR(w.anim().GetTime("Move"), 0.5f, 1e-4f);
  // Stop is what makes the next Play begin at 0; the repeated Play above left the time at 0.5 s.
  w.anim().Stop("Move");
  EXPECT_NEAR(w.pos().x, 5, 1e-3f);  // stopping keeps the pose
  w.anim().Play("Move");
  EXPECT_EQ(w.anim().GetTime("Move"), 0);
  w.anim().Play("Rise");
  EXPECT_FALSE(w.anim().IsPlaying("Move"));
}

// Play of the clip in front still ends a fade, a partial blend, a fading partner and a queue.
TEST(Animation, PlayOfTheLeadingClipEndsFadesBlendsAndQueues) {
  // Each setup leaves "Move" in front with something unfinished: a weight still changing or below
  // 1, a partner, or a queued clip. One plain Play has to settle them all.
  const std::vector<std::pair<const char*, std::function<void(Animation&)>>> setups = {
      {"fading in alone", [](Animation& a) { a.CrossFade("Move", 0.5f); }},
      {"blended to half",
       [](Animation& a) {
         a.Play("Move");
         a.Blend("Move", 0.5f, 0);
       }},
      {"partner fading out",
       [](Animation& a) {
         a.Play("Rise");
         a.CrossFade("Move", 0.5f);
       }},
      {"queue behind",
       [](Animation& a) {
         a.Play("Move");
         a.PlayQueued("Rise");
       }},
  };
  for (const auto& [name, setup] : setups) {
    SCOPED_TRACE(name);
    BearWorld w;
    setup(w.anim());
    w.Frames(3);
    w.anim().Play("Move");
    // Compared exactly, because the weight must be at 1 at once, before another frame runs.
    EXPECT_EQ(w.anim().GetWeight("Move"), 1);
    EXPECT_FALSE(w.anim().IsPlaying("Rise"));
    // 3 + 70 frames are 1.22 s, past the end of "Move", so x rests on its last key.
    w.Frames(70);  // a queue left behind would start "Rise" here
    EXPECT_FALSE(w.anim().IsPlaying("Rise"));
    EXPECT_FLOAT_EQ(w.pos().x, 10);
  }
  BearWorld w;  // a fade that has not moved the weight off 1 yet
  w.anim().Play("Move");
  // The weight still reads 1 here, so Play cannot tell from the weight alone that a fade is
  // pending. If the fade survived, three of its 30 frames would bring the weight down to 0.9.
  w.anim().Blend("Move", 0, 0.5f);
  w.anim().Play("Move");
  w.Frames(3);
  EXPECT_EQ(w.anim().GetWeight("Move"), 1);
}

TEST(Animation, SpeedScalesPlayback) {
  BearWorld w;
  w.anim().SetSpeed("Move", 2);
  w.anim().Play("Move");
  // At speed 2, 0.25 s of frames is 0.5 s of clip, so x = 5. The clip ends after 30 frames, and
  // the 16 more below make 31.
  w.Frames(15);
  EXPECT_NEAR(w.pos().x, 5, 1e-3f);
  w.Frames(16);
  EXPECT_FALSE(w.anim().IsPlaying("Move"));
  EXPECT_FLOAT_EQ(w.pos().x, 10);
}

// Two clips turning the same object blend to the turn between them, whichever sign each of
// their quaternions has.
TEST(Animation, BlendedRotationsMeetOnOneSideWhateverTheirSigns) {
  AnimWorld w([](Engine& e) {
    auto& box = e.CreateObject("Box");
    auto& anim = box.AddComponent<Animation>();
    anim.playAutomatically = false;
    auto a = std::make_shared<AnimationClip>("A", WrapMode::Loop, 1);
    a->Rotation("", {{0, FromEuler(0, 0, 10)}});
    auto b = std::make_shared<AnimationClip>("B", WrapMode::Loop, 1);
    // A quaternion and its negative are the same turn. Adding the two with opposite signs would
    // nearly cancel them instead of giving 20 degrees, midway between 10 and 30.
    b->Rotation("", {{0, -FromEuler(0, 0, 30)}});
    anim.AddClip(a);
    anim.AddClip(b);
  });
  auto& anim = *w.Get("Box").GetComponent<Animation>();
  // A blend time of 0 sets the weight without a ramp, so one frame is enough to see the mix.
  anim.Blend("A", 0.5f, 0);
  anim.Blend("B", 0.5f, 0);
  w.Frames(1);
  EXPECT_NEAR(w.Get("Box").transform().localEulerAngles().z, 20, 0.01f);
}

// A held pose is not written again while its target keeps it (nothing below it is invalidated),
// yet it wins over any change made to the target in between, as a write every frame would.
TEST(Animation, AHeldPoseIsSetAgainOnlyWhenItsTargetWasChanged) {
  AnimWorld w([](Engine& e) {
    auto& box = e.CreateObject("Box");
    auto hold = std::make_shared<AnimationClip>("Hold", WrapMode::ClampForever, 1);
    hold->Position("", {{0, {-0.f, 2, 3}}});
    hold->Euler("", {{0, {0, 0, 30}}});
    hold->Scale("", {{0, {2, 2, 2}}});
    // Nothing calls Play in this test: it relies on playAutomatically being on by default.
    box.AddComponent<Animation>().AddClip(hold);
  });
  Transform& t = w.Get("Box").transform();
  w.Frames(2);
  const Vec3 position = t.localPosition(), scale = t.localScale();
  const Quat rotation = t.localRotation();
  EXPECT_EQ(scale, Vec3(2));
  const auto same = [&] {
    const Vec3 p = t.localPosition(), s = t.localScale();
    const Quat r = t.localRotation();
    // Compares bytes because == treats 0 and -0 as equal and would miss a changed sign.
    return std::memcmp(&position, &p, sizeof p) == 0 && std::memcmp(&rotation, &r, sizeof r) == 0 &&
           std::memcmp(&scale, &s, sizeof s) == 0;
  };
  // A write to the transform would raise this version, so an equal value after three frames shows
  // that the held pose was not written again.
  const uint64_t version = t.worldVersion();
  w.Frames(3);
  EXPECT_EQ(t.worldVersion(), version);
  EXPECT_TRUE(same());
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"position",
       [&] {
         t.SetLocalPosition({0, 2, 3.5f});
       }},
      {"position sign of zero",
       [&] {
         t.SetLocalPosition({-0.f, 2, 3});
       }},
      {"rotation", [&] { t.SetLocalRotation(FromEuler(0, 0, 31)); }},
      {"world rotation", [&] { t.SetRotation(Identity()); }},
      {"scale",
       [&] {
         t.SetLocalScale({2, 2, 1});
       }},
  };
  // The changes run one after another on the same box. Each relies on the previous one having been
  // undone within its single frame.
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    w.Frames(1);
    EXPECT_TRUE(same());
  }
}

}  // namespace
}  // namespace engine
