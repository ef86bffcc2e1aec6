/*
 * Stands between the game and the ad, reward and online score services. OnStart requests the ads
 * and signs in; later calls fetch the system they need, skip it when the engine has none, and in
 * most cases leave a trace entry. LoadSceneData chooses the leaderboard and achievement for the
 * active scene, which ShowLeaderboard and ScoreAchivement then use. Scores are read from the store
 * at the moment they are reported.
 */
#include "game/services/p_services.h"

#include "engine/core/engine.h"
#include "engine/platform/ads.h"
#include "engine/platform/game_service.h"
#include "game/config/game_config.h"
#include "game/games/game_catalogue.h"
#include "game/services/gpgs_ids.h"

namespace moxel {

engine::AdsSdk* PServices::ads() const {
  return engine().GetSystem<engine::AdsSdk>();
}
engine::RewardNetwork* PServices::rewardNetwork() const {
  return engine().GetSystem<engine::RewardNetwork>();
}
engine::GameService* PServices::gameService() const {
  return engine().GetSystem<engine::GameService>();
}

// Emits one "service" entry and leaves out whatever is empty: no id, no name for an id NameOf
// doesn't know, no value for null. A value of 0 isn't null and is still written.
void PServices::Trace(const std::string& call, const std::string& id, const nlohmann::json& value) {
  nlohmann::json f = {{"call", call}};
  if (!id.empty()) {
    f["id"] = id;
    const std::string name = GPGSIds::Of(engine()).NameOf(id);
    if (!name.empty()) f["name"] = name;
  }
  if (!value.is_null()) f["value"] = value;
  engine().trace.Emit("service", std::move(f));
}

void PServices::OnStart() {
  const GameConfig& cfg = GameConfig::Of(engine());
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
    a->CreateBanner(GameConfig::Of(engine()).bannerUnit, engine::BannerSize::Smart,
                    engine::BannerPosition::Top);
    a->LoadBanner();
    // Hidden right after loading, so the banner stays out of sight until ShowBanner.
    a->HideBanner();
  }
}

void PServices::RequestInterstitial() {
  Trace("RequestInterstitial");
  if (auto* a = ads()) {
    a->CreateInterstitial(GameConfig::Of(engine()).interstitialUnit);
    a->LoadInterstitial();
  }
}

void PServices::ConnectToGPS() {
  Trace("ConnectToGPS");
  auto* gs = gameService();
  if (!gs) return;
  gs->Activate();
  // The answer may come after this component is gone, so the callback holds a Ref and tests it
  // before writing.
  engine::Ref<PServices> self(this);
  gs->Authenticate([self](bool ok) {
    if (self) self->connectedToOnlineServices = ok;
  });
}

void PServices::LeaderboardInit() {
  Trace("LeaderboardInit");
  LoadSceneData();
}

// The catalogue entry holds pointers to members, which select the fields of ids for this game. In
// a scene outside the catalogue the total score board is used and the achievement id keeps its
// previous value.
void PServices::LoadSceneData() {
  const GPGSIds& ids = GPGSIds::Of(engine());
  if (const GameInfo* game = GameBySceneName(engine().scenes.ActiveName())) {
    leaderboardId = ids.*game->leaderboard;
    bestScoreAchivementId = ids.*game->achievement;
    return;
  }
  leaderboardId = GPGSIds::Of(engine()).leaderboard_total_score;
}

void PServices::ShowBanner() {
  Trace("ShowBanner");
  if (auto* a = ads()) a->ShowBanner();
}

void PServices::HideBanner() {
  Trace("HideBanner");
  if (auto* a = ads()) a->HideBanner();
}

// At a count of 7 nothing happens; from 8 on an interstitial is shown if one is loaded, otherwise
// fresh ads are requested. Either way the count starts again at 0.
void PServices::MenuAdLoader() {
  Trace("MenuAdLoader", "", gamesCounter);
  if (gamesCounter < 8) return;
  auto* a = ads();
  if (a && a->InterstitialLoaded()) {
    Trace("ShowInterstitial");
    a->ShowInterstitial();
    loadNewInterstitial = true;
  } else {
    // Must be set before RefreshInterstitial, which returns at once while the flag is false.
    loadNewInterstitial = true;
    RefreshBanner();
    RefreshInterstitial();
  }
  gamesCounter = 0;
}

// Loads once per raised flag, so repeated calls don't request again until MenuAdLoader raises it.
void PServices::RefreshInterstitial() {
  if (!loadNewInterstitial) return;
  Trace("RefreshInterstitial");
  if (auto* a = ads()) a->LoadInterstitial();
  loadNewInterstitial = false;
}

void PServices::DestroyInterstitial() {
  Trace("DestroyInterstitial");
  auto* a = ads();
  if (!a) return;
  a->DestroyInterstitial();
  // The SDK forgets a released interstitial, so the next one is asked for at once: the check on
  // the next menu visit then finds one loaded.
  RequestInterstitial();
}

void PServices::RefreshBanner() {
  Trace("RefreshBanner");
  if (auto* a = ads()) a->LoadBanner();
}

// The trace entry is written even without a game service, and the service's reply is ignored.
void PServices::Report(const std::string& key, const std::string& leaderboard) {
  const int value = engine().store.Read(key);
  Trace("ReportScore", leaderboard, value);
  if (auto* gs = gameService()) gs->ReportScore(value, leaderboard, [](bool) {});
}

// Sends only scores above 0. Games 3 to 6 must also be unlocked: with Level3Unlocked at 0, a
// BestScore03 of 12 isn't sent.
void PServices::AddScoreToLeaderboard() {
  auto& s = engine().store;
  const GPGSIds& ids = GPGSIds::Of(engine());
  if (s.Read("BestScore01") > 0) Report("BestScore01", ids.leaderboard_a_tappy_journey);
  if (s.Read("BestScore02") > 0) Report("BestScore02", ids.leaderboard_sleepy_bird);
  if (s.Read("Level3Unlocked") == 1 && s.Read("BestScore03") > 0)
    Report("BestScore03", ids.leaderboard_rocky_stream);
  if (s.Read("Level4Unlocked") == 1 && s.Read("BestScore04") > 0)
    Report("BestScore04", ids.leaderboard_to_the_moon);
  if (s.Read("Level5Unlocked") == 1 && s.Read("BestScore05") > 0)
    Report("BestScore05", ids.leaderboard_above_the_clouds);
  if (s.Read("Level6Unlocked") == 1 && s.Read("BestScore06") > 0)
    Report("BestScore06", ids.leaderboard_cool_cool_slide);
  if (s.Read("TotalScore") > 0) Report("TotalScore", ids.leaderboard_total_score);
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

// Unlocks the scene's own achievement without checking the score, so the caller decides when it is
// earned. The hardcore one needs at least 100 in all six games; a single 99 ends the loop early.
void PServices::ScoreAchivement() {
  UnlockAchivement(bestScoreAchivementId);
  auto& s = engine().store;
  for (int n = 1; n <= 6; ++n)
    if (s.Read("BestScore0" + std::to_string(n)) < 100) return;
  UnlockAchivement(GPGSIds::Of(engine()).achievement_hardcore_gamer);
}

void PServices::RequestRewardBasedVideo() {
  Trace("RequestRewardBasedVideo");
  if (auto* a = ads()) a->LoadRewardedVideo(GameConfig::Of(engine()).rewardedVideoUnit);
}

// Shows only a video that RequestRewardBasedVideo has finished loading; otherwise nothing is shown
// or traced.
void PServices::ShowRewardBasedVideo() {
  auto* a = ads();
  if (a && a->RewardedVideoLoaded()) {
    Trace("ShowRewardBasedVideo");
    a->ShowRewardedVideo();
  }
}

}  // namespace moxel
