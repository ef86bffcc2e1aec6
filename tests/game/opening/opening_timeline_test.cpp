/*
 * Runs the headless opening frame by frame and checks that what can be seen of it changes at the
 * scheduled times. A table of predicates is polled after each frame, and the first frame on which
 * a row holds is compared with that row's time. Things that happen repeatedly, such as shakes,
 * logo fades and the feather's blinking, are found by comparing a value with that of the frame
 * before. The remaining tests cover the state after the first frame, the skip button and the
 * bear's fur once the opening is left. Times count from the end of the first frame, which the
 * fixture runs itself.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/common/camera_control.h"
#include "game/content/bear/cube_bear.h"
#include "game/opening/opening_object_fade_in_out.h"
#include "opening_test_scene.h"

namespace moxel {
namespace {

using testing::OpeningScene;
using States = TransitionScreen::States;
constexpr double kFrame = 1.0 / 60;

// Each action of the schedule, seen from outside, and the schedule time it must happen at.
struct Row {
  // In scaled seconds, as returned by Elapsed, so the same table serves for each clock speed.
  double time;
  const char* what;
  // Polled after a frame has run, so the state must still hold at the end of the frame in which
  // the action happens.
  std::function<bool(OpeningScene&)> happened;
  double searchFrom = 0;  // for states that also hold before (the bear's first clip)
};

bool Active(OpeningScene& s, const engine::Ref<engine::GameObject>& o) {
  return o->activeSelf();
}
bool BearPlays(OpeningScene& s, const char* clip) {
  return s.Anim(s.director->bear).IsPlaying(clip);
}
bool Plays(OpeningScene& s, const engine::Ref<engine::GameObject>& o, const char* clip) {
  return s.Anim(o).IsPlaying(clip);
}

// Rows are timed independently, so their order does not matter. A row for something switched off
// needs searchFrom: the dance sound's object is also inactive before 13.1 s, and only a search
// from 14 s makes 16.0 s the first match. The logo rows can test for an alpha below 1 because a
// fade takes its first step at the call.
std::vector<Row> Schedule() {
  using S = OpeningScene;
  return {
      {0.5, "music active", [](S& s) { return Active(s, s.director->Music); }},
      {1.0, "bear OneHandStanding", [](S& s) { return BearPlays(s, "OneHandStanding"); }},
      {2.5, "camera3's player enabled", [](S& s) { return s.Anim(s.director->camera3).enabled(); }},
      {4.1, "presents line shown", [](S& s) { return Active(s, s.director->presentsSprite); }},
      {5.0, "parrot 4 rushes past",
       [](S& s) { return Plays(s, s.director->parrotoController4, "ParrotoControllerFly2CloseCamera"); }},
      {5.3, "parrot 5 rushes past",
       [](S& s) { return Plays(s, s.director->parrotoController5, "ParrotoControllerFly2CloseCamera"); }},
      {5.9, "parrot 6 rushes past",
       [](S& s) { return Plays(s, s.director->parrotoController6, "ParrotoControllerFly2CloseCamera"); }},
      {8.0, "camera2 cut",
       [](S& s) { return Active(s, s.director->camera2) && !Active(s, s.director->camera1); }},
      {8.0, "maker's logo fades", [](S& s) { return s.director->FadeQVLogo->MaxAlpha() < 1; }},
      {8.0, "presents line fades", [](S& s) { return s.director->FadePresentsSprite->MaxAlpha() < 1; }},
      {9.8, "camera3 cut and zoom",
       [](S& s) {
         // A cut needs both halves in the same frame: if the old camera stayed on for longer, the
         // row would be seen late and fail.
         return Active(s, s.director->camera3) && !Active(s, s.director->camera2) &&
                Plays(s, s.director->camera3, "Camera3Zoom");
       }},
      {13.1, "bear dances", [](S& s) { return BearPlays(s, "OpeningAnimation"); }},
      {13.1, "dance sound on", [](S& s) { return Active(s, s.director->CubeBearOpeningAnimationSound); }},
      {16.0, "dance sound off", [](S& s) { return !Active(s, s.director->CubeBearOpeningAnimationSound); },
       14},
      {16.5, "parrot 1", [](S& s) { return Active(s, s.director->parrotoController); }},
      {17.0, "parrot 2", [](S& s) { return Active(s, s.director->parrotoController2); }},
      {17.6, "parrot 3", [](S& s) { return Active(s, s.director->parrotoController3); }},
      {18.9, "parrot 7", [](S& s) { return Active(s, s.director->parrotoController7); }},
      {19.4, "parrot 8", [](S& s) { return Active(s, s.director->parrotoController8); }},
      {20.7, "parrot 9", [](S& s) { return Active(s, s.director->parrotoController9); }},
      {19.0, "bear turns sad", [](S& s) { return BearPlays(s, "OpeningAnimationTransitionSadFace"); }},
      {19.0, "attention mark on", [](S& s) { return Active(s, s.director->attentionController); }},
      {19.0, "bear speaks", [](S& s) { return s.director->bearSpeakTween->IsPlaying(); }},
      {20.0, "attention mark off", [](S& s) { return !Active(s, s.director->attentionController); }, 19.5},
      {21.4, "bear hops", [](S& s) { return Plays(s, s.director->bearController, "BearControllerJump1"); }},
      {21.7, "camera3_2 cut",
       [](S& s) { return Active(s, s.director->camera3_2) && !Active(s, s.director->camera3); }},
      {23.0, "bear flaps sadly", [](S& s) { return BearPlays(s, "SadFaceFly"); }},
      {23.0, "speech bubble on", [](S& s) { return Active(s, s.director->dialog1); }},
      {23.4, "bear arms low", [](S& s) { return BearPlays(s, "SadFaceArmsLow"); }},
      {25.0, "speech bubble off", [](S& s) { return !Active(s, s.director->dialog1); }, 24},
      {25.2, "tweet on", [](S& s) { return Active(s, s.director->tweet); }},
      {25.3, "parrot 9 brings the feather",
       [](S& s) { return Plays(s, s.director->parrotoController9, "ParrotoControllerFly4-2"); }},
      {26.5, "tweet off", [](S& s) { return !Active(s, s.director->tweet); }, 26},
      {26.55, "feather appears", [](S& s) { return Active(s, s.director->feather); }},
      {27.5, "camera4 cut and move",
       [](S& s) {
         return Active(s, s.director->camera4) && !Active(s, s.director->camera3_2) &&
                Plays(s, s.director->camera4, "Camera4Move");
       }},
      {32.5, "camera5 cut",
       [](S& s) { return Active(s, s.director->camera5) && !Active(s, s.director->camera4); }},
      {36.2, "magic particles", [](S& s) { return s.director->bearParticleEffect->IsPlaying(); }},
      {36.2, "new fur", [](S& s) { return BearLook::Of(s.e).fur->mainTexture == s.director->magicSkin; }},
      {36.3, "shine on", [](S& s) { return Active(s, s.director->bearShineEffect); }},
      {36.4, "bear happy", [](S& s) { return BearPlays(s, "Idle"); }, 30},
      {36.5, "big jump", [](S& s) { return Plays(s, s.director->bearController, "BearControllerBigJump"); }},
      {43.1, "bear flies", [](S& s) { return BearPlays(s, "Fly"); }},
      {43.1, "off to the moon",
       [](S& s) { return Plays(s, s.director->bearController, "BearControllerFlyToTheMoon"); }},
      {43.1, "camera5 follows", [](S& s) { return Plays(s, s.director->camera5, "Camera6Move2"); }},
  };
}

void ExpectScheduleAt(float clockSpeed) {
  OpeningScene s;
  // Set after the fixture's first frame, so from here on each frame advances the schedule by 1/60
  // s times the speed: 1/120 s at 0.5.
  s.e.time.SetScale(clockSpeed);
  auto rows = Schedule();
  // -1 means not seen yet. A row that never holds keeps it and fails the lower bound below, since
  // -1 is less than its time.
  std::vector<double> first(rows.size(), -1);
  // Ends after the last row (43.1 s) but before the menu loads at 43.9 s, because the predicates
  // read the director, which belongs to the opening scene.
  s.RunTo(43.85, [&] {
    for (size_t i = 0; i < rows.size(); ++i)
      if (first[i] < 0 && s.Elapsed() >= rows[i].searchFrom && rows[i].happened(s)) first[i] = s.Elapsed();
  });
  // Frames are kFrame * clockSpeed scaled seconds long: an action falls on the first frame at or after its
  // time.
  const double frame = kFrame * clockSpeed;
  for (size_t i = 0; i < rows.size(); ++i) {
    // At speed 0.5 the row for 5.0 s must first be seen from 5.0 s up to about 5.008 s; the 1e-6
    // absorbs rounding in the summed frame times.
    EXPECT_GE(first[i], rows[i].time - 1e-6) << rows[i].what << " at speed " << clockSpeed;
    EXPECT_LT(first[i], rows[i].time + frame + 1e-6) << rows[i].what << " at speed " << clockSpeed;
  }
  ASSERT_TRUE(s.InOpening());
  // RunTo returns as soon as the opening is left, well before 44.5 s, so Elapsed then gives the
  // moment of the load.
  s.RunTo(44.5);
  EXPECT_EQ(s.e.scenes.ActiveName(), "Menu");
  EXPECT_NEAR(s.Elapsed(), 43.9, frame + 1e-6);
}

TEST(OpeningSchedule, EveryActionHappensOnTime) {
  ExpectScheduleAt(1);
}
// The schedule runs on the game clock, so a slower clock stretches it in real time.
TEST(OpeningSchedule, TheTimesAreScaledSeconds) {
  ExpectScheduleAt(0.5f);
}

TEST(OpeningSchedule, CameraShakesAndProductLogoFades) {
  OpeningScene s;
  std::vector<double> shakes1, shakes3, mxRises, mxFalls;
  float last1 = 0, last3 = 0, lastMX = s.director->FadeMXLogo->MaxAlpha();
  int mxTrend = -1;  // the first fade-out began with the first frame
  s.RunTo(26, [&] {
    const float i1 = s.director->cameraControl->shakeIntensity,
                i3 = s.director->camera3Control->shakeIntensity;
    // Only a rise over the previous frame marks a new shake; a level or falling intensity adds
    // nothing.
    if (i1 > last1) shakes1.push_back(s.Elapsed());
    if (i3 > last3) shakes3.push_back(s.Elapsed());
    last1 = i1;
    last3 = i3;
    const float mx = s.director->FadeMXLogo->MaxAlpha();
    // An unchanged alpha keeps the previous trend, so resting at 0 or at full is not a turn. The
    // fade-out from the first frame, the rest at 0 and the rise at 1.0 s thus give a single entry,
    // in mxRises.
    const int trend = mx > lastMX ? 1 : (mx < lastMX ? -1 : mxTrend);
    if (trend != mxTrend) (trend > 0 ? mxRises : mxFalls).push_back(s.Elapsed());
    mxTrend = trend;
    lastMX = mx;
  });
  auto expectTimes = [](const std::vector<double>& got, std::vector<double> want, const char* what) {
    // The ASSERT leaves only this lambda, before the loop could index past the end of got; the
    // later calls still run and report.
    ASSERT_EQ(got.size(), want.size()) << what;
    // Accepts from the wanted time to one frame after it: 5.1 allows 5.1 to about 5.117 s.
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_NEAR(got[i], want[i] + kFrame / 2, kFrame / 2 + 1e-6) << what;
  };
  expectTimes(shakes1, {5.1, 5.6, 6.1}, "first shot shakes");
  expectTimes(shakes3, {20.5, 20.9, 24.9, 25.4}, "middle shots shake");
  expectTimes(mxRises, {1.0, 12.8}, "product logo fades in");
  expectTimes(mxFalls, {2.5, 18.0}, "product logo fades out");
  EXPECT_FLOAT_EQ(s.director->FadeMXLogo->MaxAlpha(), 0);
}

TEST(OpeningSchedule, TheFeatherBlinksOutFromThirtyOneSeconds) {
  OpeningScene s;
  // The feather has been out since 26.55 s and first switches at 31.0 s, so the recording starts
  // from a steady, visible state.
  s.RunTo(30.5);
  std::vector<std::pair<double, bool>> switches;
  bool shown = s.director->feather->activeSelf();
  ASSERT_TRUE(shown);
  s.RunTo(34, [&] {
    if (s.director->feather->activeSelf() != shown) {
      shown = !shown;
      switches.push_back({s.Elapsed(), shown});
    }
  });
  // The gaps shrink from 0.3 to 0.2 to 0.15 s. Starting from visible, an odd number of switches
  // (11) leaves the feather hidden.
  const std::pair<double, bool> expected[] = {{31.0, false},  {31.3, true}, {31.6, false}, {31.9, true},
                                              {32.1, false},  {32.3, true}, {32.5, false}, {32.7, true},
                                              {32.85, false}, {33.0, true}, {33.15, false}};
  ASSERT_EQ(switches.size(), std::size(expected));
  for (size_t i = 0; i < switches.size(); ++i) {
    EXPECT_NEAR(switches[i].first, expected[i].first + kFrame / 2, kFrame / 2 + 1e-6) << "switch " << i;
    EXPECT_EQ(switches[i].second, expected[i].second) << "switch " << i;
  }
  // The feather holds where it was: its fall does not start over when it shows again.
  EXPECT_FALSE(s.Anim(s.director->feather).playAutomatically);
}

TEST(OpeningSchedule, RepeatedActionsHoldAgainstOtherChanges) {
  OpeningScene s;
  s.RunTo(9);
  // The near-camera parrots are asked to play again every tick, yet fly their pass only once.
  EXPECT_FALSE(s.director->parrotoController4->FindChild("Model")->activeSelf());
  s.director->presentsSprite->SetActive(false);
  s.director->parrotoController4->SetActive(false);
  // One frame is enough: the presents line (since 4.1 s) and parrot 4 (since 5.0 s) are activated
  // again on each tick, which undoes the changes just made by hand.
  s.Step();
  EXPECT_TRUE(s.director->presentsSprite->activeSelf());
  EXPECT_TRUE(s.director->parrotoController4->activeSelf());
  // The logos' fade-outs are issued every tick: transparent, renderers still enabled.
  EXPECT_FLOAT_EQ(s.director->FadeQVLogo->MaxAlpha(), 0);
  // A single FadeOut ends with the renderers disabled, so enabled drawables at zero alpha show
  // that the call is being repeated.
  for (auto* d : s.director->QVLogo->GetComponentsInChildren<engine::Drawable>()) EXPECT_TRUE(d->enabled());
}

TEST(OpeningSchedule, LogosSwipeIntoPlace) {
  OpeningScene s;
  const float x = OpeningSceneManager::kLogoX;
  // The two start on opposite sides, the logo from lower x and the presents line from higher x,
  // and the fixture's first frame has not yet brought either to kLogoX.
  ASSERT_LT(s.director->QVLogo->transform().localPosition().x, x);
  ASSERT_GT(s.director->presentsSprite->transform().localPosition().x, x);
  s.RunTo(4);
  EXPECT_FLOAT_EQ(s.director->QVLogo->transform().localPosition().x, x);
  EXPECT_FLOAT_EQ(s.director->presentsSprite->transform().localPosition().x, x);
}

TEST(OpeningStart, SceneHistoryCurtainAndLogoScale) {
  struct Case {
    int fromLogoScreen, aspectFix;
    States curtain;
    float mxScale;
  };
  // The curtain depends only on the first value: 1 leaves it at Init, 0 gives TransitionEnd. The
  // logo's scale depends only on the second: 0, 1 and 2 give 1, 0.8 and 0.75.
  const Case cases[] = {
      {1, 0, States::Init, 1}, {0, 1, States::TransitionEnd, 0.8f}, {1, 2, States::Init, 0.75f}};
  for (const Case& c : cases) {
    OpeningScene s([c](engine::Store& st) {
      st.Write("PreviousSceneIsLogoScreen", c.fromLogoScreen);
      st.Write("AspectRatioFix", c.aspectFix);
      // Written as 1 so that the check for 0 below proves the opening cleared it.
      st.Write("PreviousSceneIsGame", 1);
    });
    EXPECT_EQ(s.Curtain().fsm.State(), c.curtain) << c.fromLogoScreen;
    EXPECT_FLOAT_EQ(s.director->MXLogo->transform().localScale().x, c.mxScale) << c.aspectFix;
    EXPECT_EQ(s.e.store.Read("PreviousSceneIsGame"), 0);
    EXPECT_EQ(s.e.store.Read("PreviousSceneIsOpening"), 1);
    EXPECT_EQ(s.e.time.SleepTimeout(), engine::Time::kNeverSleep);
    EXPECT_FALSE(s.director->bearShineEffect->activeSelf());
    EXPECT_EQ(s.e.FindWithTag(engine::Camera::kMainCameraTag), &*s.director->camera1);
  }
}

TEST(OpeningSkip, TheTriggerSlidesTheButtonInAndOutOnRealTime) {
  OpeningScene s;
  auto y = [&] { return s.director->skipButton->transform().localPosition().y; };
  EXPECT_FLOAT_EQ(y(), OpeningSceneManager::kSkipHiddenY);
  // With the scale at 0 Elapsed stands still and RunTo would never return, so this test counts
  // frames with Step instead.
  s.e.time.SetScale(0);  // the game clock does not matter to the button
  s.director->SkipButtonTrigger();
  for (int i = 0; i < 120; ++i) s.Step();
  EXPECT_FLOAT_EQ(y(), OpeningSceneManager::kSkipShownY);
  s.director->SkipButtonTrigger();
  // Ten frames are a sixth of a second, enough to show the button already more than 100 units down
  // on its way out.
  for (int i = 0; i < 10; ++i) s.Step();
  EXPECT_LT(y(), OpeningSceneManager::kSkipShownY - 100);
  for (int i = 0; i < 120; ++i) s.Step();
  EXPECT_FLOAT_EQ(y(), OpeningSceneManager::kSkipHiddenY);
}

TEST(OpeningSkip, ThePressLoadsTheMenuFourTenthsOfASecondLater) {
  // Early, in the middle, and in the timeline's last half second.
  for (double at : {2.0, 20.0, 43.6}) {
    OpeningScene s;
    s.RunTo(at);
    s.director->SkipButtonPress();
    // Checked before another frame runs: the curtain and the button sound start within the press
    // itself.
    EXPECT_TRUE(s.Curtain().fsm.Is(States::TransitionStart)) << at;
    ASSERT_EQ(s.Sounds("buttonPress").size(), 1u) << at;
    const double pressed = s.Elapsed();
    // RunTo stops on the first frame at or past its target. After 23 frames 0.383 s have passed,
    // so it stops on the 24th, at 0.4 s, where the opening must still be active.
    s.RunTo(pressed + 0.4 - 1e-3);
    EXPECT_TRUE(s.InOpening()) << at;
    s.RunTo(pressed + 1);
    EXPECT_EQ(s.e.scenes.ActiveName(), "Menu") << at;
    // Allows the load from 0.4 s to two frames later: a press at 2.0 s must reach the menu between
    // 2.4 and about 2.433 s.
    EXPECT_NEAR(s.Elapsed(), pressed + 0.4 + kFrame, kFrame + 1e-6) << at;
  }
}

TEST(OpeningSkip, TheMagicFurIsTheOpeningsOnly) {
  OpeningScene s;
  // Kept by value because the director is gone once the menu is loaded, while the fur's material
  // is looked up through the engine and can still be read there.
  const engine::TexturePtr before = BearLook::Of(s.e).fur->mainTexture;
  s.RunTo(37);
  // The new fur arrives at 36.2 s. Without this check the final comparison would also pass if the
  // texture had never changed.
  ASSERT_NE(BearLook::Of(s.e).fur->mainTexture, before);
  s.director->SkipButtonPress();
  s.RunTo(38);
  ASSERT_EQ(s.e.scenes.ActiveName(), "Menu");
  EXPECT_EQ(BearLook::Of(s.e).fur->mainTexture, before);
}

// The inner scope destroys the first engine while the magic fur is still on, without leaving the
// opening by a scene load. A texture kept in state shared between engines would then show up in
// the second one, which must start with skins[0].
TEST(OpeningSkip, TheMagicFurDoesNotReachAnotherEngine) {
  {
    OpeningScene magic;
    magic.RunTo(37);
    ASSERT_EQ(BearLook::Of(magic.e).fur->mainTexture, magic.director->magicSkin);
  }
  OpeningScene next;
  EXPECT_EQ(BearLook::Of(next.e).fur->mainTexture, BearLook::Of(next.e).skins[0]);
}

}  // namespace
}  // namespace moxel
