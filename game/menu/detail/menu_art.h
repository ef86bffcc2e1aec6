// The menu's painted pictures: each game card's little scene, the locked and unlocked looks laid
// over a card, and the coin. Painted once per engine, on first use.
#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {
class Engine;
}

namespace moxel::menu_art {

// A card's layout in canvas units (centre origin, y up).
constexpr float kCardWidth = 500, kCardHeight = 620;
constexpr float kArtWidth = 440, kArtHeight = 300, kArtY = 118;
constexpr float kRibbonY = -108;
constexpr float kScoreY = -205, kScoreIconX = -78, kCaptionY = -270;

// The scene of game n (1..6), or the random card's (0), 330 x 225 texels with rounded corners.
engine::TexturePtr GameArt(engine::Engine& e, int game);
// Card-sized overlays: a veil and a lock over the art with a coin by the score line (locked),
// a star by the score line (bought or always open), nothing at all (the random card).
engine::TexturePtr LockedLook(engine::Engine& e);
engine::TexturePtr UnlockedLook(engine::Engine& e);
engine::TexturePtr EmptyLook(engine::Engine& e);
// Three podium blocks with stars, 360 x 220 (the leaderboard sheet).
engine::TexturePtr PodiumArt(engine::Engine& e);
// A gold coin with a little cube on it, 96 x 96.
engine::TexturePtr CoinIcon(engine::Engine& e);
// A white disc, 32 x 32 (page dots).
engine::TexturePtr Dot(engine::Engine& e);
// A soft vertical gradient for the sky behind the bear, 4 x 128.
engine::TexturePtr SkyGradient(engine::Color top, engine::Color bottom);

}  // namespace moxel::menu_art
