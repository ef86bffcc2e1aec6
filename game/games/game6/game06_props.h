// Game 6's pieces: the track piece and ice cube templates, the hit smoke, the cracked cube, the
// scenery around the track and the bear's sliding clips. Materials are made once per scene and
// shared by every copy.
#pragma once

#include <memory>

#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Engine;
class GameObject;
class Animation;
}  // namespace engine

namespace moxel {

struct Game06Look {
  engine::MaterialPtr tile[3], streak, base, snow, snowShade, pine, pineDark, trunk;
  engine::MaterialPtr ice, iceCore, iceShine, shard, smoke, mountain, mountainSnow, ground, scarf,
      scarfStripe;
  engine::MeshPtr tileMesh;  // one floor tile, shared by every piece
  static std::shared_ptr<const Game06Look> Make();
};
using Game06LookPtr = std::shared_ptr<const Game06Look>;

// Sizes shared by the scene and the templates (units).
struct Game06Sizes {
  static constexpr float kCube = 4.5f;        // edge of an ice cube
  static constexpr float kTrackHalf = 9;      // half the width of the ice
  static constexpr float kPieceLength = 20;   // one track piece along z
  static constexpr float kTriggerDepth = 6;   // the scoring trigger behind a cube, along z
  static constexpr float kTriggerWidth = 22;  // across both lanes whichever lane the cube is in
};

// Root tagged "Level", built inactive: nine floor tiles ("Platform" .. "Platform (8)") with
// G06_Platform, a base, snow banks, scenery, and a collider at its far end for the remover.
engine::Prefab Game06TrackPiece(Game06LookPtr look);
// Root tagged "Obstacle", built inactive: a solid cube and a child scoring trigger behind it.
engine::Prefab Game06IceCube(Game06LookPtr look);
// A puff of snow smoke that removes itself.
engine::Prefab Game06HitSmoke(Game06LookPtr look);
// The broken cube: shards on the ice and a burst of chips when shown. Built inactive.
engine::GameObject& BuildCrackedCube(engine::Engine& e, const Game06LookPtr& look);
// Snowfield and mountains that travel with the frame, and the ice behind the start.
void BuildGame06Scenery(engine::Engine& e, engine::GameObject& frame, const Game06LookPtr& look);
// A red scarf for the sliding bear, with a tail ("Scarf/Tail") the clips flap.
void AddGame06Scarf(engine::Engine& e, engine::GameObject& cubeBear, const Game06LookPtr& look);
// "G06_Slide", "G06_SlideLeft", "G06_SlideRight", "G06_SlideStop" and "G05_SadFace".
void AddGame06BearClips(engine::Animation& anim);

}  // namespace moxel
