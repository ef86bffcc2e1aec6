#include "engine/services_local/local_services.h"

#include "engine/core/engine.h"

namespace engine {

LocalServices InstallLocalServices(Engine& engine, LocalServicesSettings settings) {
  // Frame hooks run in the order of addition: the topmost overlay first.
  LocalServices s;
  s.gameService = &engine.AddSystemAs<GameService>(
      std::make_unique<LocalGameService>(engine, std::move(settings.gameService)));
  s.rewardNetwork = &engine.AddSystemAs<RewardNetwork>(
      std::make_unique<LocalRewardNetwork>(engine, settings.rewardNetwork));
  s.ads = &engine.AddSystemAs<AdsSdk>(std::make_unique<LocalAds>(engine, settings.ads));
  return s;
}

}  // namespace engine
