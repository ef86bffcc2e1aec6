// LocalGameService: the online game service's stand-in. Sign-in succeeds at once; each
// leaderboard keeps the best score reported to it and each achievement its highest progress and
// first unlock time, in SQLite ("services.db" beside the settings store, or in memory when the
// store is). Its screens (all leaderboards, one leaderboard, achievements) are full-screen
// overlays closed with "Service Close Button". Results come back at the next frame start.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/game_service.h"
#include "engine/render/overlay.h"
#include "engine/services_local/detail/overlay_kit.h"
#include "engine/services_local/detail/service_records.h"

namespace engine {

class Engine;

// A leaderboard or achievement the screens list, with the name they show for it.
struct ServiceEntry {
  std::string id;
  std::string name;
};

struct LocalGameServiceSettings {
  std::string databasePath;        // empty: services.db beside the store file (memory for an in-memory store)
  std::function<int64_t()> clock;  // unix seconds of reports; empty: the system clock
};

class LocalGameService : public GameService, public OverlaySource {
 public:
  enum class ScreenKind { None, AllLeaderboards, Leaderboard, Achievements };

  explicit LocalGameService(Engine& engine, LocalGameServiceSettings settings = {});

  void Activate() override;
  void Authenticate(std::function<void(bool success)> onResult) override;
  bool Authenticated() const override { return authenticated_; }
  // Both fail (done(false)) before sign-in or when the data cannot be written.
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void ReportProgress(const std::string& achievementId, double progress,
                      std::function<void(bool)> done) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void ShowAllLeaderboards() override;
  void ShowAchievements() override;

  // The entries the screens list even before anything was reported, and their names
  // (identifiers without a name show as themselves).
  void SetCatalog(std::vector<ServiceEntry> leaderboards, std::vector<ServiceEntry> achievements);

  std::optional<int64_t> BestScore(const std::string& leaderboardId);
  std::optional<int64_t> UnlockTime(const std::string& achievementId);  // unix seconds
  double Progress(const std::string& achievementId);                    // percent; 0 when never reported
  ScreenKind Showing() const { return screen_; }
  // The rows of the screen that shows: (name, value) as drawn.
  const std::vector<std::pair<std::string, std::string>>& ScreenRows() const { return rows_; }

  void BeginFrame() override;
  std::optional<Vec2> ScreenPointOf(const GameObject& object) override;
  int OverlayOrder() const override { return 30; }
  void FillOverlay(Overlay& overlay) override;

 private:
  detail::ServiceRecords& Records();
  int64_t Now() const;
  std::string NameOf(const std::string& id, const std::vector<ServiceEntry>& list) const;
  void Open(ScreenKind kind, std::string title);
  void Later(std::function<void()> call) { pending_.push_back(std::move(call)); }
  void ConnectRenderer();

  Engine& engine_;
  LocalGameServiceSettings settings_;
  detail::ServiceRecords records_;
  bool recordsTried_ = false;
  bool activated_ = false, authenticated_ = false;
  std::vector<ServiceEntry> leaderboards_, achievements_;
  std::deque<std::function<void()>> pending_;
  ScreenKind screen_ = ScreenKind::None;
  std::string title_;
  std::vector<std::pair<std::string, std::string>> rows_;
  detail::ModalOverlay modal_;
  detail::OverlayPainter painter_;
  bool rendererConnected_ = false;
};

}  // namespace engine
