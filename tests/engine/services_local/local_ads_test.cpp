/*
 * Drives the simulated ads through calls, waiting and taps, and checks the state they report after
 * each step. Rig brings the services, moves time on by seconds or frames and taps things by name.
 * An interstitial is not loaded after half a second but is after 1.1, which is why the waits for a
 * load are a little over a second. Showing an interstitial or a video uses up the loaded ad, while
 * a banner stays loaded through a refresh.
 */
#include <gtest/gtest.h>

#include "services_rig.h"

namespace engine {
namespace {

using servicestest::Rig;
using servicestest::RigOptions;

// One interstitial through its whole life: each step is a call (or waiting) and the state after.
TEST(LocalAdsInterstitial, LoadsShowsOnceAndNeedsANewLoad) {
  Rig rig;
  LocalAds& ads = *rig.services.ads;
  struct Step {
    const char* what;
    std::function<void()> act;
    bool loaded, showing;
  };
  // The steps share one rig and each starts from the state the one before left, so their order
  // matters. After a load that must do nothing the wait is 1.5 s, longer than a load takes, so one
  // that did start would show as loaded.
  const Step steps[] = {
      {"load before create does nothing",
       [&] {
         ads.LoadInterstitial();
         rig.Seconds(1.5f);
       },
       false, false},
      {"show without a loaded ad does nothing",
       [&] {
         ads.ShowInterstitial();
         rig.Frames(1);
       },
       false, false},
      {"created, not loaded", [&] { ads.CreateInterstitial("unit"); }, false, false},
      {"loading takes a moment",
       [&] {
         ads.LoadInterstitial();
         rig.Seconds(0.5f);
       },
       false, false},
      {"loaded after the simulated load", [&] { rig.Seconds(0.6f); }, true, false},
      {"showing uses it up", [&] { ads.ShowInterstitial(); }, false, true},
      {"a load while it shows prepares the next",
       [&] {
         ads.LoadInterstitial();
         rig.Seconds(1.2f);
       },
       true, true},
      {"the close button closes it", [&] { ASSERT_TRUE(rig.TapNamed("Ad Close Button")); }, true, false},
      {"destroy releases it", [&] { ads.DestroyInterstitial(); }, false, false},
      {"a destroyed ad cannot load",
       [&] {
         ads.LoadInterstitial();
         rig.Seconds(1.5f);
       },
       false, false},
      {"created again it loads",
       [&] {
         ads.CreateInterstitial("unit");
         ads.LoadInterstitial();
         rig.Seconds(1.1f);
       },
       true, false},
      {"a new create replaces the loaded one", [&] { ads.CreateInterstitial("unit"); }, false, false},
  };
  for (const Step& s : steps) {
    // An ASSERT inside a step returns only from its lambda, so the checks below and the later
    // steps still run.
    s.act();
    EXPECT_EQ(ads.InterstitialLoaded(), s.loaded) << s.what;
    EXPECT_EQ(ads.InterstitialShowing(), s.showing) << s.what;
  }
}

TEST(LocalAdsInterstitial, DestroyWhileShowingClosesItAndResumesTheApp) {
  Rig rig;
  LocalAds& ads = *rig.services.ads;
  ads.CreateInterstitial("unit");
  ads.LoadInterstitial();
  rig.Seconds(1.1f);
  ads.ShowInterstitial();
  rig.Frames(2);
  ads.DestroyInterstitial();
  rig.Frames(1);
  EXPECT_FALSE(ads.InterstitialShowing());
  // Showing gives one pause and destroying one resume, neither of them twice.
  EXPECT_EQ(rig.ear->pauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(rig.PointOf("Ad Close Button"));
}

TEST(LocalAdsBanner, ShowsOnlyOnceCreatedAndDrawsOnceLoaded) {
  Rig rig(RigOptions{.withRenderer = true});
  LocalAds& ads = *rig.services.ads;
  ads.ShowBanner();
  EXPECT_FALSE(ads.BannerVisible()) << "no banner view yet";
  ads.CreateBanner("unit", BannerSize::Smart, BannerPosition::Top);
  ads.LoadBanner();
  ads.ShowBanner();
  // Visible means asked for, not drawn: it is already true here while the overlay still has no
  // vertices.
  EXPECT_TRUE(ads.BannerVisible());
  rig.Frames(1);
  EXPECT_EQ(rig.OverlayVertices(), 0u) << "nothing to draw before the ad has loaded";
  rig.Seconds(1.1f);
  EXPECT_TRUE(ads.BannerLoaded());
  EXPECT_GT(rig.OverlayVertices(), 0u);
  ads.HideBanner();
  rig.Frames(1);
  EXPECT_FALSE(ads.BannerVisible());
  EXPECT_EQ(rig.OverlayVertices(), 0u);
  // A refresh keeps the loaded banner on screen while the next loads.
  ads.ShowBanner();
  ads.LoadBanner();
  // One frame is far too short for the new load to finish, so what is drawn here is the banner
  // loaded before.
  rig.Frames(1);
  EXPECT_TRUE(ads.BannerLoaded());
  EXPECT_GT(rig.OverlayVertices(), 0u);
}

TEST(LocalAdsBanner, StripHeightFollowsTheDisplay) {
  struct Case {
    int w, h;
    BannerPosition position;
    Vec2 topLeft, bottomRight;
  };
  // In each case the scale is the width over 360. 1440 / 360 = 4 px/dp, so 2960 px are 740 dp and
  // the 90 dp strip is 360 px. At the bottom the strip comes off the height: 480 / 360 = 4/3, 50
  // dp are 66.67 px, and 640 - 66.67 = 573.33.
  const Case cases[] = {
      {1080, 1920, BannerPosition::Top, {0, 0}, {1080, 150}},  // 640 dp tall: 50 dp at 3 px/dp
      {720, 1280, BannerPosition::Top, {0, 0}, {720, 100}},
      {1440, 2960, BannerPosition::Top, {0, 0}, {1440, 360}},        // 740 dp tall: 90 dp
      {480, 640, BannerPosition::Bottom, {0, 573.33f}, {480, 640}},  // 480 dp tall: 50 dp at 4/3 px/dp
      {360, 380, BannerPosition::Bottom, {0, 348}, {360, 380}},      // short: 32 dp
  };
  for (const Case& c : cases) {
    Engine e(EngineConfig{.displayWidth = c.w, .displayHeight = c.h});
    LocalAds ads(e);
    ads.CreateBanner("unit", BannerSize::Smart, c.position);
    // The banner is neither loaded nor shown, so its place must be known from the create call
    // alone.
    const auto [tl, br] = ads.BannerRect();
    EXPECT_NEAR(tl.x, c.topLeft.x, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(tl.y, c.topLeft.y, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(br.x, c.bottomRight.x, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(br.y, c.bottomRight.y, 0.5f) << c.w << "x" << c.h;
    // What a layout keeps free at the top.
    EXPECT_NEAR(ads.BannerTopHeight(), c.position == BannerPosition::Top ? br.y : 0.f, 0.5f)
        << c.w << "x" << c.h;
  }
}

TEST(LocalAdsRewardedVideo, PlaysItsCountdownOnceAndNeedsANewLoad) {
  Rig rig;
  LocalAds& ads = *rig.services.ads;
  ads.ShowRewardedVideo();
  EXPECT_FALSE(ads.RewardedVideoShowing()) << "nothing loaded";
  ads.LoadRewardedVideo("unit");
  rig.Seconds(1.1f);
  ASSERT_TRUE(ads.RewardedVideoLoaded());
  ads.ShowRewardedVideo();
  EXPECT_FALSE(ads.RewardedVideoLoaded());
  rig.Seconds(4.5f);
  EXPECT_TRUE(ads.RewardedVideoShowing());
  // This makes 5.1 s since the show; the video still played at 4.5 s, so its countdown ends
  // between the two.
  rig.Seconds(0.6f);
  EXPECT_FALSE(ads.RewardedVideoShowing()) << "the countdown ran out";
  // Skipped early with its close button.
  ads.LoadRewardedVideo("unit");
  rig.Seconds(1.1f);
  ads.ShowRewardedVideo();
  rig.Frames(2);
  // Only two frames have passed since the show, so it is the tap that ends the video and not the
  // countdown.
  ASSERT_TRUE(rig.TapNamed("Video Close Button"));
  EXPECT_FALSE(ads.RewardedVideoShowing());
}

}  // namespace
}  // namespace engine
