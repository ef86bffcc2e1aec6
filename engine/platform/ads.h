// The advertising SDK (banner, interstitial, rewarded video) and the second ad network
// (rewarded video with a result callback), as the game sees them. The app registers an
// implementation (the local stand-ins draw their ads as overlays) as an engine system.
#pragma once

#include <functional>
#include <string>

#include "engine/core/system.h"

namespace engine {

enum class BannerSize { Smart };
enum class BannerPosition { Top, Bottom };

class AdsSdk : public System {
 public:
  // Banner view: created once, loaded with requests, shown and hidden.
  virtual void CreateBanner(const std::string& adUnit, BannerSize size, BannerPosition position) = 0;
  virtual void LoadBanner() = 0;  // a default request, no targeting
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool BannerVisible() const = 0;
  // Display pixels the banner's strip takes at the top of the screen, shown or not, so that
  // layouts can keep it free (0: no banner created, or one at the bottom).
  virtual float BannerTopHeight() const { return 0; }

  // Interstitial: created with its ad unit, loaded, asked whether loaded, shown, destroyed.
  virtual void CreateInterstitial(const std::string& adUnit) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool InterstitialLoaded() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void DestroyInterstitial() = 0;

  // The SDK's shared rewarded video.
  virtual void LoadRewardedVideo(const std::string& adUnit) = 0;
  virtual bool RewardedVideoLoaded() const = 0;
  virtual void ShowRewardedVideo() = 0;
};

class RewardNetwork : public System {
 public:
  // The network's result values.
  enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  // Shows a video of the placement; the callback runs on the main thread when it closes.
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace engine
