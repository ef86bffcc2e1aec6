// The online game service: sign-in, scores, achievements and their screens. Results come back
// through callbacks on the main thread; the game ignores most of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/system.h"

namespace engine {

class GameService : public System {
 public:
  // Builds the default client configuration, initializes and activates the service.
  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(bool success)> onResult) = 0;
  virtual bool Authenticated() const = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  // progress 100.0 means complete.
  virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
  virtual void ShowAllLeaderboards() = 0;
  virtual void ShowAchievements() = 0;
};

}  // namespace engine
