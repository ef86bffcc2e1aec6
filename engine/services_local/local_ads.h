// LocalAds: the advertising SDK's stand-in. The banner is a strip drawn over the screen, the
// interstitial and the rewarded video full-screen overlays that take the touches while they
// show (closed with "Ad Close Button" / "Video Close Button", which scripts can tap). Loads are
// simulated: an ad is loaded a moment (real seconds) after it was asked for.
#pragma once

#include <string>

#include "engine/platform/ads.h"
#include "engine/render/overlay.h"
#include "engine/services_local/detail/ad_screens.h"

namespace engine {

class Engine;

struct LocalAdsSettings {
  float loadSeconds = 1;   // real seconds from a load request to a loaded ad (typical 0.5 to 2)
  float videoSeconds = 5;  // length of the rewarded video in real seconds
};

class LocalAds : public AdsSdk, public OverlaySource {
 public:
  explicit LocalAds(Engine& engine, LocalAdsSettings settings = {});

  void CreateBanner(const std::string& adUnit, BannerSize size, BannerPosition position) override;
  void LoadBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  bool BannerVisible() const override;
  float BannerTopHeight() const override;

  void CreateInterstitial(const std::string& adUnit) override;
  void LoadInterstitial() override;
  bool InterstitialLoaded() const override;
  void ShowInterstitial() override;
  void DestroyInterstitial() override;

  void LoadRewardedVideo(const std::string& adUnit) override;
  bool RewardedVideoLoaded() const override;
  void ShowRewardedVideo() override;

  // What shows now, for tests and tools.
  bool BannerLoaded() const { return bannerAd_.loaded; }
  bool InterstitialShowing() const { return interstitialScreen_.open(); }
  bool RewardedVideoShowing() const { return videoScreen_.showing(); }
  // The banner strip in display pixels (top-left, bottom-right); empty size without a banner.
  std::pair<Vec2, Vec2> BannerRect() const;

  void BeginFrame() override;
  void Advance(float delta, float realDelta) override;
  std::optional<Vec2> ScreenPointOf(const GameObject& object) override;
  std::optional<std::string> CoverAt(Vec2 displayPoint, const GameObject& target) override;
  int OverlayOrder() const override { return 10; }
  void FillOverlay(Overlay& overlay) override;

 private:
  // An ad that loads after a delay.
  struct Slot {
    bool created = false, loaded = false;
    float loadLeft = -1;  // real seconds until loaded; negative: no load under way
    std::string adUnit;
  };
  void StartLoad(Slot& slot) const;
  static void StepLoad(Slot& slot, float realDelta);
  void ConnectRenderer();
  void Emit(const std::string& call) const;

  Engine& engine_;
  LocalAdsSettings settings_;
  Slot bannerAd_, interstitialAd_, videoAd_;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  bool bannerShown_ = false;
  detail::ModalOverlay interstitialScreen_;
  detail::CountdownVideo videoScreen_;
  detail::OverlayPainter painter_;
  bool rendererConnected_ = false;
};

}  // namespace engine
