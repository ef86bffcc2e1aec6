/*
 * Holds the fixed table of the six games and the lookups into it. A row joins a game's number,
 * scene name, texts, colours and service ids to two functions: one that builds its scene and one
 * that makes its built-in player. Other code reaches the table only through pointers to const
 * rows, by range, scene name or number.
 */
#include "game/games/game_catalogue.h"

#include "game/autopilot/autopilot.h"
#include "game/games/game1/game01_pilot.h"
#include "game/games/game1/game01_scene.h"
#include "game/games/game2/game02_pilot.h"
#include "game/games/game2/game02_scene.h"
#include "game/games/game3/game03_pilot.h"
#include "game/games/game3/game03_scene.h"
#include "game/games/game4/game04_pilot.h"
#include "game/games/game4/game04_scene.h"
#include "game/games/game5/game05_pilot.h"
#include "game/games/game5/game05_scene.h"
#include "game/games/game6/game06_pilot.h"
#include "game/games/game6/game06_scene.h"

namespace moxel {

namespace {

using engine::Color;

// Gives the table one plain function per pilot type. Each call makes a new pilot, owned by the
// caller; P needs a default constructor and must derive from Pilot.
template <class P>
std::unique_ptr<Pilot> MakePilot() {
  return std::make_unique<P>();
}

void BuildGame01(engine::Engine& e, const ClipLibrary& clips) {
  BuildGame01Scene(e, clips);
}

void BuildGame02(engine::Engine& e, const ClipLibrary& clips) {
  BuildGame02Scene(e, clips);
}

void BuildGame03(engine::Engine& e, const ClipLibrary& clips) {
  BuildGame03Scene(e, clips);
}

void BuildGame04(engine::Engine& e, const ClipLibrary& clips) {
  BuildGame04Scene(e, clips);
}

void BuildGame05(engine::Engine& e, const ClipLibrary& clips) {
  BuildGame05Scene(e, clips);
}

// BuildGame06Scene has a third parameter with a default value, and defaults do not carry over to a
// function pointer. This two-argument wrapper fits the table and leaves the tuning at its
// defaults.
void BuildGame06(engine::Engine& e, const ClipLibrary& clips) {
  BuildGame06Scene(e, clips);
}

// Values are matched to GameInfo's fields by position, so a new field has to be added at the same
// place in every row. Numbers and scene names must stay unique, because the lookups stop at the
// first match.
const GameInfo kGames[] = {
    {1,
     "Game_01",
     3,
     "a tappy journey",
     Color::Hex(0x5AB0E8),
     Color::Hex(0xE9F6FD),
     {"tap to fly", 50, "fly as far as you can", 48, 0, 324},
     &GPGSIds::leaderboard_a_tappy_journey,
     &GPGSIds::achievement_a_tappy_journey_master,
     0,
     BuildGame01,
     MakePilot<Game01Pilot>},
    {2,
     "Game_02",
     4,
     "sleepy bird",
     Color::Hex(0x8B6FD6),
     Color::Hex(0xF0EBFB),
     {"tap to switch direction", 41, "defend the bubble from attacks", 41, 1.5f, -490},
     &GPGSIds::leaderboard_sleepy_bird,
     &GPGSIds::achievement_sleepy_bird_master,
     0,
     BuildGame02,
     MakePilot<Game02Pilot>},
    {3,
     "Game_03",
     5,
     "rocky stream",
     Color::Hex(0x2FB3B0),
     Color::Hex(0xE4F8F6),
     {"touch to move", 50, "just keep jumping", 48, 0, 324},
     &GPGSIds::leaderboard_rocky_stream,
     &GPGSIds::achievement_rocky_stream_master,
     1,
     BuildGame03,
     MakePilot<Game03Pilot>},
    {4,
     "Game_04",
     6,
     "to the moon",
     Color::Hex(0x3B5BA9),
     Color::Hex(0xE7ECF8),
     {"tap to fly", 50, "fly as high as you can", 48, 0, -490},
     &GPGSIds::leaderboard_to_the_moon,
     &GPGSIds::achievement_to_the_moon_master,
     2,
     BuildGame04,
     MakePilot<Game04Pilot>},
    {5,
     "Game_05",
     7,
     "above the clouds",
     Color::Hex(0x77729A),
     Color::Hex(0xEFEEF6),
     {"slide to attack", 50, "hit those bad clouds", 48, 0, 324},
     &GPGSIds::leaderboard_above_the_clouds,
     &GPGSIds::achievement_above_the_clouds_master,
     3,
     BuildGame05,
     MakePilot<Game05Pilot>},
    {6,
     "Game_06",
     8,
     "cool cool slide",
     Color::Hex(0x3FB5DA),
     Color::Hex(0xE6F8FC),
     {"tap to change position", 43, "avoid the ice cubes", 48, 0, 324},
     &GPGSIds::leaderboard_cool_cool_slide,
     &GPGSIds::achievement_cool_cool_slide_master,
     4,
     BuildGame06,
     MakePilot<Game06Pilot>},
};

}  // namespace

// Together with GamesEnd this forms a half-open range in table order; the end pointer lies past
// the last row and must not be read.
const GameInfo* GamesBegin() {
  return std::begin(kGames);
}
const GameInfo* GamesEnd() {
  return std::end(kGames);
}

// Compares the whole name, case included: "Game_06" finds the sixth row, "game_06" gives null. The
// row lives as long as the program and must not be freed.
const GameInfo* GameBySceneName(const std::string& sceneName) {
  for (const GameInfo& g : kGames)
    if (sceneName == g.sceneName) return &g;
  return nullptr;
}

// Matches the stored number, not the position in the table: 6 finds the last row, at index 5,
// while 0 or 7 gives null, which callers have to check for.
const GameInfo* GameByNumber(int number) {
  for (const GameInfo& g : kGames)
    if (g.number == number) return &g;
  return nullptr;
}

}  // namespace moxel
