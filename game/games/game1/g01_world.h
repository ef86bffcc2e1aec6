// Game 1's scrolling world: obstacles and ground placed at fixed slots and reused, scenery
// that drifts along, and pieces that switch themselves off behind the camera.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "game/common/slot_pool.h"

namespace moxel {

class GameManager;

class G01_GenerateObstacles : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  engine::Prefab obstacleObj;            // authored: with an "Art" child and a box score zone
  float obstacleSpacing = 15.7f;
  int pooledObstacleAmount = 15;
  engine::Prefab groundObj;  // authored
  int pooledGroundObjAmount = 3;

  void OnStart() override;
  void GenerateObstacles();
  void GenerateGrounds();

  const std::vector<engine::Ref<engine::GameObject>>& obstacles() const { return obstacles_.copies(); }
  const std::vector<engine::Ref<engine::GameObject>>& grounds() const { return grounds_.copies(); }
  // The slots the next obstacle and ground piece go to.
  int obstaclePosMultiplayer() const { return obstacles_.slot(); }
  int groundObjPosMultiplayer() const { return grounds_.slot(); }

  static constexpr float kGroundSpacing = 68.35644f;

 private:
  void PlaceObstacle(engine::GameObject& o);
  static void PlaceGround(engine::GameObject& g, int slot);
  float obstacleGenerationDelay = 1;
  float groundGenerationDelay = 3;
  SlotPool obstacles_;  // from slot 1
  SlotPool grounds_;    // from slot 0
};

class G01_BackgroundManager : public engine::Behaviour {
 public:
  engine::Prefab cliffObj, rockObj, mountainObj;                          // authored
  float cliffSpawnDelay = 0, rockSpawnDelay = 0, mountainSpawnDelay = 0;  // authored, above 0
  int pooledCliffAmount = 6, pooledRockAmount = 6, pooledMountainAmount = 6;

  static constexpr float kDriftSpeed = 7;

  void OnCreate() override;
  void OnStart() override;
  void OnTick() override;
  void GenerateCliffs();
  void GenerateRocks();
  void GenerateMountains();

  const std::vector<engine::Ref<engine::GameObject>>& cliffs() const { return cliffs_; }
  const std::vector<engine::Ref<engine::GameObject>>& rocks() const { return rocks_; }
  const std::vector<engine::Ref<engine::GameObject>>& mountains() const { return mountains_; }

 private:
  bool Playing() const;
  engine::GameObject* FirstFree(const std::vector<engine::Ref<engine::GameObject>>& list) const;
  int MountainWidth();
  engine::Ref<GameManager> gameManager;
  engine::Vec3 scale{0, 0, 0};
  float cliffSpacing = 309.1f, rockSpacing = 35, moutainObjSpacing = 180;
  std::vector<engine::Ref<engine::GameObject>> cliffs_, rocks_, mountains_;
  int cliffPosMultiplayer = 0, rockPosMultiplayer = 0, mountainPosMultiplayer = 0;
};

class G01_ObjDisable : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> parent;  // authored: the piece's root
  bool isObstacle = false;                 // authored: the root carries a score zone to re-arm
  float disableTimer = 5;                  // seconds from leaving the view to deactivation

  void OnLeaveView() override;
  void OnEnterView() override { CancelInvokes(); }
  void OnDeactivate() override { CancelInvokes(); }
  void DisableObj();
};

}  // namespace moxel
