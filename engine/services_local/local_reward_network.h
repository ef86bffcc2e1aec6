// LocalRewardNetwork: the second ad network's stand-in. Initialize starts a simulated load; a
// shown video is a full-screen countdown that reports Finished when it runs out, or Skipped
// when "Video Close Button" closes it early; Failed when nothing was ready. The result callback
// runs once, on the main thread, in a frame hook. After each show the next video loads.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/platform/ads.h"
#include "engine/render/overlay.h"
#include "engine/services_local/detail/ad_screens.h"

namespace engine {

class Engine;

struct LocalRewardNetworkSettings {
  float loadSeconds = 1;   // real seconds from Initialize (or the end of a show) to a ready video
  float videoSeconds = 5;  // length of a video in real seconds
};

class LocalRewardNetwork : public RewardNetwork, public OverlaySource {
 public:
  explicit LocalRewardNetwork(Engine& engine, LocalRewardNetworkSettings settings = {});

  bool IsInitialized() const override { return initialized_; }
  void Initialize(const std::string& gameId, bool testMode) override;
  // Any placement is ready once a video has loaded and none is showing.
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, std::function<void(ShowResult)> onResult) override;

  bool Showing() const { return video_.showing(); }
  float RemainingSeconds() const { return video_.remaining(); }  // of the video that shows

  void BeginFrame() override;
  void Advance(float delta, float realDelta) override;
  std::optional<Vec2> ScreenPointOf(const GameObject& object) override;
  int OverlayOrder() const override { return 20; }
  void FillOverlay(Overlay& overlay) override;

 private:
  void Finish(ShowResult result);
  void ConnectRenderer();

  Engine& engine_;
  LocalRewardNetworkSettings settings_;
  bool initialized_ = false, loaded_ = false;
  float loadLeft_ = -1;  // real seconds until the next video is ready; negative: none loading
  std::string placement_;
  std::function<void(ShowResult)> onResult_;
  // Failures found during a call, answered at the next frame start.
  std::deque<std::function<void(ShowResult)>> failed_;
  detail::CountdownVideo video_;
  detail::OverlayPainter painter_;
  bool rendererConnected_ = false;
};

}  // namespace engine
