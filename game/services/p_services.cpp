#include "game/services/p_services.h"

#include "engine/core/engine.h"
#include "engine/platform/ads.h"
#include "engine/platform/game_service.h"
#include "game/config/game_config.h"
#include "game/services/gpgs_ids.h"

namespace moxel {

engine::AdsSdk* PServices::ads() const { return engine().GetSystem<engine::AdsSdk>(); }
engine::RewardNetwork* PServices::rewardNetwork() const { return engine().GetSystem<engine::RewardNetwork>(); }
engine::GameService* PServices::gameService() const { return engine().GetSystem<engine::GameService>(); }

void PServices::Trace(const std::string& call, const std::string& id, const nlohmann::json& value) {
  nlohmann::json f = {{"call", call}};
  if (!id.empty()) {
    f["id"] = id;
    const std::string name = GPGSIds::NameOf(id);
    if (!name.empty()) f["name"] = name;
  }
  if (!value.is_null()) f["value"] = value;
  engine().trace.Emit("service", std::move(f));
}

void PServices::OnStart() {
  const GameConfig& cfg = GameConfig::Shared();
  if (auto* net = rewardNetwork(); net && !net->IsInitialized()) {
    Trace("RewardNetwork.Initialize");
    net->Initialize(cfg.rewardGameId, false);
  }
  gamesCounter = 0;
  RequestBanner();
  RequestInterstitial();
  ConnectToGPS();
}

void PServices::RequestBanner() {
  Trace("RequestBanner");
  if (auto* a = ads()) {
    a->CreateBanner(GameConfig::Shared().bannerUnit, engine::BannerSize::Smart, engine::BannerPosition::Top);
    a->LoadBanner();
    a->HideBanner();
  }
}

void PServices::RequestInterstitial() {
  Trace("RequestInterstitial");
  if (auto* a = ads()) {
    a->CreateInterstitial(GameConfig::Shared().interstitialUnit);
    a->LoadInterstitial();
  }
}

void PServices::ConnectToGPS() {
  Trace("ConnectToGPS");
  auto* gs = gameService();
  if (!gs) return;
  gs->Activate();
  engine::Ref<PServices> self(this);
  gs->Authenticate([self](bool ok) {
    if (self) self->connectedToOnlineServices = ok;
  });
}

void PServices::LeaderboardInit() {
  Trace("LeaderboardInit");
  LoadSceneData();
}

void PServices::LoadSceneData() {
  const std::string& scene = engine().scenes.ActiveName();
  struct Row {
    const char* scene;
    const std::string* leaderboard;
    const std::string* achievement;
  };
  const Row rows[] = {
      {"Game_01", &GPGSIds::leaderboard_a_tappy_journey, &GPGSIds::achievement_a_tappy_journey_master},
      {"Game_02", &GPGSIds::leaderboard_sleepy_bird, &GPGSIds::achievement_sleepy_bird_master},
      {"Game_03", &GPGSIds::leaderboard_rocky_stream, &GPGSIds::achievement_rocky_stream_master},
      {"Game_04", &GPGSIds::leaderboard_to_the_moon, &GPGSIds::achievement_to_the_moon_master},
      {"Game_05", &GPGSIds::leaderboard_above_the_clouds, &GPGSIds::achievement_above_the_clouds_master},
      {"Game_06", &GPGSIds::leaderboard_cool_cool_slide, &GPGSIds::achievement_cool_cool_slide_master},
  };
  for (const Row& r : rows)
    if (scene == r.scene) {
      leaderboardId = *r.leaderboard;
      bestScoreAchivementId = *r.achievement;
      return;
    }
  leaderboardId = GPGSIds::leaderboard_total_score;
}

void PServices::ShowBanner() {
  Trace("ShowBanner");
  if (auto* a = ads()) a->ShowBanner();
}

void PServices::HideBanner() {
  Trace("HideBanner");
  if (auto* a = ads()) a->HideBanner();
}

void PServices::MenuAdLoader() {
  Trace("MenuAdLoader", "", gamesCounter);
  if (gamesCounter < 8) return;
  auto* a = ads();
  if (a && a->InterstitialLoaded()) {
    Trace("ShowInterstitial");
    a->ShowInterstitial();
    loadNewInterstitial = true;
  } else {
    loadNewInterstitial = true;
    RefreshBanner();
    RefreshInterstitial();
  }
  gamesCounter = 0;
}

void PServices::RefreshInterstitial() {
  if (!loadNewInterstitial) return;
  Trace("RefreshInterstitial");
  if (auto* a = ads()) {
    // A destroyed interstitial is created again before the new request, so the next check can
    // find one loaded.
    a->CreateInterstitial(GameConfig::Shared().interstitialUnit);
    a->LoadInterstitial();
  }
  loadNewInterstitial = false;
}

void PServices::DestroyInterstitial() {
  Trace("DestroyInterstitial");
  if (auto* a = ads()) a->DestroyInterstitial();
}

void PServices::RefreshBanner() {
  Trace("RefreshBanner");
  if (auto* a = ads()) a->LoadBanner();
}

void PServices::Report(const std::string& key, const std::string& leaderboard) {
  const int value = engine().store.Read(key);
  Trace("ReportScore", leaderboard, value);
  if (auto* gs = gameService()) gs->ReportScore(value, leaderboard, [](bool) {});
}

void PServices::AddScoreToLeaderboard() {
  auto& s = engine().store;
  if (s.Read("BestScore01") > 0) Report("BestScore01", GPGSIds::leaderboard_a_tappy_journey);
  if (s.Read("BestScore02") > 0) Report("BestScore02", GPGSIds::leaderboard_sleepy_bird);
  if (s.Read("Level3Unlocked") == 1 && s.Read("BestScore03") > 0) Report("BestScore03", GPGSIds::leaderboard_rocky_stream);
  if (s.Read("Level4Unlocked") == 1 && s.Read("BestScore04") > 0) Report("BestScore04", GPGSIds::leaderboard_to_the_moon);
  if (s.Read("Level5Unlocked") == 1 && s.Read("BestScore05") > 0)
    Report("BestScore05", GPGSIds::leaderboard_above_the_clouds);
  if (s.Read("Level6Unlocked") == 1 && s.Read("BestScore06") > 0)
    Report("BestScore06", GPGSIds::leaderboard_cool_cool_slide);
  if (s.Read("TotalScore") > 0) Report("TotalScore", GPGSIds::leaderboard_total_score);
}

void PServices::ShowLeaderboard() {
  Trace("ShowLeaderboard", leaderboardId);
  if (auto* gs = gameService()) gs->ShowLeaderboard(leaderboardId);
}

void PServices::ShowLeaderboardsUI() {
  if (engine().store.Read("TotalScore") > 0) AddScoreToLeaderboard();
  Trace("ShowLeaderboardsUI");
  if (auto* gs = gameService()) gs->ShowAllLeaderboards();
}

void PServices::ShowAchievementsUI() {
  Trace("ShowAchievementsUI");
  if (auto* gs = gameService()) gs->ShowAchievements();
}

void PServices::UnlockAchivement(const std::string& id) {
  Trace("UnlockAchievement", id, 100.0);
  if (auto* gs = gameService()) gs->ReportProgress(id, 100.0, [](bool) {});
}

void PServices::ScoreAchivement() {
  UnlockAchivement(bestScoreAchivementId);
  auto& s = engine().store;
  for (int n = 1; n <= 6; ++n)
    if (s.Read("BestScore0" + std::to_string(n)) < 100) return;
  UnlockAchivement(GPGSIds::achievement_hardcore_gamer);
}

void PServices::RequestRewardBasedVideo() {
  Trace("RequestRewardBasedVideo");
  if (auto* a = ads()) a->LoadRewardedVideo(GameConfig::Shared().rewardedVideoUnit);
}

void PServices::ShowRewardBasedVideo() {
  auto* a = ads();
  if (a && a->RewardedVideoLoaded()) {
    Trace("ShowRewardBasedVideo");
    a->ShowRewardedVideo();
  }
}

}  // namespace moxel
