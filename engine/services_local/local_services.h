// Local stand-ins for the outside services: ads (LocalAds), the second ad network
// (LocalRewardNetwork) and the online game service (LocalGameService). They really work here:
// ads are overlays with simulated loads, scores and achievements live in SQLite.
//
// Usage, before the UiSystem is added (their full-screen overlays take the touches before the
// user interface sees them) and before the RenderSystem (automation asks them first where their
// close buttons are):
//   engine::InstallLocalServices(engine);
#pragma once

#include "engine/services_local/local_ads.h"
#include "engine/services_local/local_game_service.h"
#include "engine/services_local/local_reward_network.h"

namespace engine {

class Engine;

struct LocalServicesSettings {
  LocalAdsSettings ads;
  LocalRewardNetworkSettings rewardNetwork;
  LocalGameServiceSettings gameService;
};

struct LocalServices {
  LocalAds* ads = nullptr;
  LocalRewardNetwork* rewardNetwork = nullptr;
  LocalGameService* gameService = nullptr;
};

// Adds the three as systems, found as AdsSdk, RewardNetwork and GameService. The topmost
// overlay (the game service's screens, then the network's video, then the ads) takes the
// touches first.
LocalServices InstallLocalServices(Engine& engine, LocalServicesSettings settings = {});

}  // namespace engine
