/*
 * Moves its object right by moveSpeed units per second during Play, keeping its height and holding
 * its depth at 0.
 */
#include "game/games/game1/g01_bear_follower.h"

#include "engine/core/engine.h"
#include "game/run/game_manager.h"

namespace moxel {

void G01_BearFollower::OnTick() {
  if (!gameManager || !gameManager->fsm.Is(GameManager::States::Play)) return;
  const engine::Vec3 p = transform().position();
  transform().SetPosition({p.x + moveSpeed * engine().time.Delta(), p.y, 0});
}

}  // namespace moxel
