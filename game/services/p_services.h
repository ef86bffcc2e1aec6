// The game's single door to the advertising SDK, the second ad network and the online game
// service: when an interstitial is shown, which stored score goes to which leaderboard, and which
// achievement each event unlocks. Every call shows in the trace as a "service" event.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {
class AdsSdk;
class RewardNetwork;
class GameService;
}  // namespace engine

namespace moxel {

class PServices : public engine::Behaviour {
 public:
  int gamesCounter = 0;
  std::string leaderboardId;
  std::string bestScoreAchivementId;
  bool loadNewInterstitial = false;
  bool connectedToOnlineServices = false;

  void OnStart() override;

  void LeaderboardInit();
  void LoadSceneData();
  void ShowBanner();
  void HideBanner();
  void MenuAdLoader();
  void RefreshInterstitial();
  void DestroyInterstitial();
  void RefreshBanner();
  void AddScoreToLeaderboard();
  void ShowLeaderboard();
  void ShowLeaderboardsUI();
  void ShowAchievementsUI();
  void UnlockAchivement(const std::string& id);
  void ScoreAchivement();
  void RequestRewardBasedVideo();
  void ShowRewardBasedVideo();

  // The services this behaviour talks to (null when the run has none: every call is then silent).
  engine::AdsSdk* ads() const;
  engine::RewardNetwork* rewardNetwork() const;
  engine::GameService* gameService() const;

 private:
  void RequestBanner();
  void RequestInterstitial();
  void ConnectToGPS();
  void Report(const std::string& key, const std::string& leaderboard);
  void Trace(const std::string& call, const std::string& id = "", const nlohmann::json& value = nullptr);
};

}  // namespace moxel
