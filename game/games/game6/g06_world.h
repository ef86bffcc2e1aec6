// Game 6's world around the bear: the frame that carries the bear, the camera and the remover
// down the track; the pools of track pieces and ice cubes laid ahead of it; the remover behind
// the bear that hands passed pieces back; and the small jitter of the floor tiles.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "game/common/slot_pool.h"

namespace engine {
class BoxCollider;
}

namespace moxel {

class GameManager;

// The length of a normal frame: the recycling calls' period is a factor of it, so a long or
// frozen first frame cannot stretch the period or make it zero.
inline constexpr float kG06NominalFrame = 1.f / 60;

class G06_MainSceneManager : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  float moveSpeed = 25;                  // units/s along +z while the run plays

  void OnTick() override;
};

class G06_LevelManager : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  engine::Prefab LevelPart;              // authored: root tagged "Level", built inactive
  float levelPartSpacing = 20;           // units between the starts of consecutive pieces
  float levelPartGenerationDelay = 1;    // recycling period in normal frames
  int pooledLevelPartAmount = 4;
  engine::Ref<engine::GameObject> lastSpawnedLevelPart;  // the piece farthest ahead

  void OnStart() override;
  void GenerateLevelParts();

  const std::vector<engine::Ref<engine::GameObject>>& levelParts() const { return pool_.copies(); }
  // The index of the next piece while the pool is built.
  int levelPartPosMultiplayer() const { return pool_.slot(); }

 private:
  SlotPool pool_;
};

class G06_LevelPartObjScript : public engine::Behaviour {
 public:
  void OnActivate() override;
};

class G06_ObstacleManager : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  engine::Prefab obstacle;               // authored: root tagged "Obstacle", built inactive
  float obstacleSpacing = 20;            // units between consecutive cubes
  float obstacleXPos = 5;                // cubes stand at x = +obstacleXPos or -obstacleXPos
  float obstacleGenerationDelay = 1;     // recycling period in normal frames
  int pooledObstacleAmount = 4;
  engine::Ref<engine::GameObject> lastSpawnedObstacle;  // the cube activated last

  void OnStart() override;
  void Generateobstacles();

  const std::vector<engine::Ref<engine::GameObject>>& obstacles() const { return pool_.copies(); }
  int obstaclePosMultiplayer() const { return pool_.slot(); }
  static constexpr int kFirstObstacleSlot = 2;  // the first two spacings of track are free

 private:
  float DrawLaneX();
  SlotPool pool_;
};

class G06_ObstacleObjScript : public engine::Behaviour {
 public:
  engine::Ref<engine::BoxCollider> childTrigger;  // authored: the scoring trigger

  void OnActivate() override;
  void OnDeactivate() override;
};

class G06_ObjDisabler : public engine::Behaviour {
 public:
  void OnCollisionBegin(const engine::Collision& collision) override;
};

class G06_Platform : public engine::Behaviour {
 public:
  void OnStart() override;
  void OnLeaveView() override;

  static constexpr float kJitter = 0.18f;  // units along z, either way

 private:
  void Jitter();
};

}  // namespace moxel
