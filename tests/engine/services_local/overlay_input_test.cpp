// Full-screen overlays take the touches from the game and the user interface, and the app hears
// them as a pause; their close buttons are found by name as scripts find them.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "services_rig.h"

namespace engine {
namespace {

using servicestest::Rig;
using servicestest::RigOptions;

constexpr Vec2 kMiddle{540, 960};  // of the default 1080 x 1920 display

// The rig with a UI button covering the middle of the screen.
struct TouchRig {
  TouchRig() {
    RigOptions o;
    o.withUi = true;
    o.build = [this](Engine& en) {
      GameObject& ui = en.CreateObject("UI");
      ui.AddComponent<Canvas>(0);
      // 1080 / 720 and 1920 / 1280 are both 1.5, so the 400 unit button is 600 pixels wide and
      // high. Around the middle it spans x 240 to 840 and y 660 to 1260.
      ui.AddComponent<CanvasScaler>(Vec2(720, 1280), 0.f);
      GameObject& b = en.CreateObject("Under", &ui);
      b.AddComponent<RectTransform>(Vec2(400, 400));
      b.AddComponent<Image>();
      // This handler and the scene builder hold the address of the TouchRig, so it must stay where
      // it was constructed.
      b.AddComponent<Button>([this](GameObject&) { ++clicks; });
    };
    rig = std::make_unique<Rig>(std::move(o));
  }
  std::unique_ptr<Rig> rig;
  int clicks = 0;
};

// One overlay as data. open takes a fresh rig through every step up to showing, including any
// load; closeButton is the object name to tap, and what labels failures.
struct ModalCase {
  const char* what;
  const char* closeButton;
  std::function<void(Rig&)> open;
  std::function<bool(Rig&)> showing;
};

// Tests below pick entries by position (0, 2 and 3), so a new entry belongs at the end.
const ModalCase kModals[] = {
    {"interstitial", "Ad Close Button",
     [](Rig& r) {
       r.services.ads->CreateInterstitial("unit");
       r.services.ads->LoadInterstitial();
       r.Seconds(1.1f);
       r.services.ads->ShowInterstitial();
     },
     [](Rig& r) { return r.services.ads->InterstitialShowing(); }},
    {"ads rewarded video", "Video Close Button",
     [](Rig& r) {
       r.services.ads->LoadRewardedVideo("unit");
       r.Seconds(1.1f);
       r.services.ads->ShowRewardedVideo();
     },
     [](Rig& r) { return r.services.ads->RewardedVideoShowing(); }},
    {"reward network video", "Video Close Button",
     [](Rig& r) {
       r.services.rewardNetwork->Initialize("game", false);
       r.Seconds(1.1f);
       r.services.rewardNetwork->Show("rewardedVideo", nullptr);
     },
     [](Rig& r) { return r.services.rewardNetwork->Showing(); }},
    {"achievements screen", "Service Close Button",
     [](Rig& r) {
       // Screens stay closed without a sign-in, but unlike the videos they need no loading time.
       r.services.gameService->Activate();
       r.services.gameService->Authenticate(nullptr);
       r.services.gameService->ShowAchievements();
     },
     [](Rig& r) { return r.services.gameService->Showing() != LocalGameService::ScreenKind::None; }},
};

TEST(ModalOverlay, TakesTheTouchesAndPausesTheAppUntilClosed) {
  for (const ModalCase& m : kModals) {
    // A new rig for each overlay, because the checks compare whole lists and exact counts that
    // must start empty.
    TouchRig t;
    Rig& rig = *t.rig;
    EXPECT_FALSE(rig.PointOf(m.closeButton)) << m.what << ": no button before it shows";
    m.open(rig);
    ASSERT_TRUE(m.showing(rig)) << m.what;
    rig.Frames(1);
    EXPECT_EQ(rig.ear->pauses, (std::vector<bool>{true})) << m.what;

    // This point lies on the UI button, so a touch that got through would raise both counters.
    rig.Tap(kMiddle);
    EXPECT_EQ(rig.ear->presses, 0) << m.what << ": the game saw a touch";
    EXPECT_EQ(t.clicks, 0) << m.what << ": the UI saw a touch";
    EXPECT_TRUE(m.showing(rig)) << m.what << ": a tap outside the close button";

    auto point = rig.PointOf(m.closeButton);
    ASSERT_TRUE(point) << m.what;
    // The close button has to be in the corner, clear of the UI button, or the closing tap could
    // not be told from a tap on the game.
    EXPECT_GT(point->x, 900) << m.what << ": top right";
    EXPECT_LT(point->y, 200) << m.what << ": top right";
    rig.Tap(*point);
    EXPECT_FALSE(m.showing(rig)) << m.what;
    EXPECT_EQ(rig.ear->presses, 0) << m.what << ": the closing tap is the overlay's";
    EXPECT_EQ(rig.ear->pauses, (std::vector<bool>{true, false})) << m.what;
    EXPECT_FALSE(rig.PointOf(m.closeButton)) << m.what;

    // The same point as before now counts for both, which proves the earlier zeros came from the
    // overlay and not from a missed target.
    rig.Tap(kMiddle);
    EXPECT_EQ(rig.ear->presses, 1) << m.what << ": touches reach the game again";
    EXPECT_EQ(t.clicks, 1) << m.what;
  }
}

TEST(ModalOverlay, APressOnTheCloseButtonThatEndsElsewhereDoesNotClose) {
  TouchRig t;
  Rig& rig = *t.rig;
  kModals[0].open(rig);
  rig.Frames(1);
  const Vec2 close = *rig.PointOf("Ad Close Button");
  // Queued by hand, since Tap would release where it pressed. Closing takes a press and a release
  // that are both on the button.
  rig.e->input.QueuePress(close);
  rig.Frames(1);
  rig.e->input.QueueMove(kMiddle);
  rig.e->input.QueueRelease();
  rig.Frames(1);
  EXPECT_TRUE(rig.services.ads->InterstitialShowing());
}

TEST(ModalOverlay, TheTopmostOverlayTakesTheTapFirst) {
  TouchRig t;
  Rig& rig = *t.rig;
  // Opening order decides which is on top. Both close buttons sit in the top right corner, so a
  // tap passed on to the lower overlay could end the video as well.
  kModals[2].open(rig);  // the network's video
  kModals[3].open(rig);  // a service screen over it
  rig.Frames(1);
  ASSERT_TRUE(rig.TapNamed("Service Close Button"));
  EXPECT_EQ(rig.services.gameService->Showing(), LocalGameService::ScreenKind::None);
  EXPECT_TRUE(rig.services.rewardNetwork->Showing()) << "the video under it stays";
}

TEST(Banner, LeavesTheTouchesToTheGame) {
  TouchRig t;
  Rig& rig = *t.rig;
  LocalAds& ads = *rig.services.ads;
  ads.CreateBanner("unit", BannerSize::Smart, BannerPosition::Top);
  ads.LoadBanner();
  ads.ShowBanner();
  // ShowBanner was called while the load was still running; this wait lets the banner appear.
  rig.Seconds(1.1f);
  rig.Tap(kMiddle);
  // On the banner at the top, far above the UI button. The game therefore counts two presses while
  // the button counts only the tap in the middle.
  rig.Tap({540, 50});
  EXPECT_EQ(rig.ear->presses, 2);
  EXPECT_EQ(t.clicks, 1);
  EXPECT_TRUE(rig.ear->pauses.empty());
}

}  // namespace
}  // namespace engine
