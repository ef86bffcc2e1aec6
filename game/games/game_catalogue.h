// The mini-games, one row each: what the scene registry, the menu's cards, the ready screen's
// tutorial, the services' per-game identifiers, the game-scene interface and the built-in player
// need to know of a game. Adding a game is one row here, one folder under games/ and one pilot.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "game/services/gpgs_ids.h"

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;
class Pilot;

struct TutorialText {
  const char* title;  // the ready screen's tutorial title ("tap to fly")
  int titleSize;      // font size, canvas units
  const char* goal;   // the goal line under it
  int goalSize;
  float goalLineSpacing;  // 0: as the interface has it
  float warningY;         // local y of the speed-up warning (above or below the play area)
};

struct GameInfo {
  int number;             // 1..6
  const char* sceneName;  // "Game_01" ..
  int buildIndex;         // number + 2
  const char* title;      // the game's name on its card and ready screen
  engine::Color accent;   // buttons and badges of its interface, the card's ribbon
  engine::Color face;     // the card's face
  TutorialText tutorial;
  std::string GPGSIds::*leaderboard;  // its leaderboard and best-score achievement identifiers
  std::string GPGSIds::*achievement;
  int priceRank;  // 0: open from the start; 1.. the order in which the locked games are bought
  void (*build)(engine::Engine&, const ClipLibrary&);
  std::unique_ptr<Pilot> (*pilot)();  // the built-in player; null: none
};

// Every game, by number.
const GameInfo* GamesBegin();
const GameInfo* GamesEnd();
struct GameList {
  const GameInfo* begin() const { return GamesBegin(); }
  const GameInfo* end() const { return GamesEnd(); }
};
inline GameList Games() {
  return {};
}

// The row of a scene name or a game number; null for anything else (menu, opening, ...).
const GameInfo* GameBySceneName(const std::string& sceneName);
const GameInfo* GameByNumber(int number);

}  // namespace moxel
