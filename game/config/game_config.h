// The configuration values of the outside services and links, read at start-up from
// data/moxel_config.json (copied beside the executable by the build) into the engine's
// GameContent.
#pragma once

#include <string>

#include "game/services/gpgs_ids.h"

namespace engine {
class Engine;
}

namespace moxel {

struct GameConfig {
  std::string packageId;
  std::string bannerUnit, interstitialUnit, rewardedVideoUnit;
  std::string rewardGameId;
  std::string creditsLink, socialLink, videoLink, forumLink, storePageTemplate;
  GPGSIds ids;

  // Loads the file; on failure returns false with error set (the caller logs it and goes on
  // with empty values: the services then fail silently, as they do offline).
  bool Load(const std::string& path, std::string* error);
  // The engine's configuration (GameContent).
  static GameConfig& Of(const engine::Engine& engine);
  // Finds the file in the usual places (beside the executable, the build tree, the source tree).
  static std::string DefaultPath();
};

}  // namespace moxel
