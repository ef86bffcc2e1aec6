// Game 4's shaft: the climbing frame that carries the view, the pool of swinging obstacle pairs
// stacked up the shaft, the remover under the view, the watcher that ends the run when the bear
// drops out of view, and the scenery that tells the height.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"

namespace engine {
class Tween;
class ParticleSystem;
class Camera;
class RenderSystem;
}  // namespace engine

namespace moxel {

class GameManager;
class BearControlsLevel4;

class G04_MainScene : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  float speed = 10;                      // units/s the frame climbs in Play
  float newPosY = 0;

  void OnTick() override;
};

class G04_ObstacleSpawn : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  engine::Prefab obstacle;               // authored: the pair template
  float obstacleSpacing = 20;            // units between consecutive pairs
  float obstacleGenerationDelay = 1;     // scaled seconds between recycling calls
  int pooledObstacleAmount = 4;
  std::vector<engine::Ref<engine::GameObject>> obstacles;  // the pool, in making order
  int obstaclePosMultiplayer = 1;  // height index of the next pair while the pool is built
  engine::Ref<engine::GameObject> lastSpawnedObstacle;  // the highest pair

  void OnStart() override;
  void GenerateObstacles();
};

class G04_ObstacleObjScript : public engine::Behaviour {
 public:
  bool goesRight = true;
  float targetPosX = 5;                               // the pair swings between -targetPosX and +targetPosX
  float speed = 15;                                   // units/s
  float lerpBreakerValue = 0.25f;                     // snap distance onto the turning point, units
  engine::Ref<engine::Tween> objBetweenObstacles;     // authored: the gap's tween
  engine::Ref<engine::ParticleSystem> starParticles;  // authored

  void OnActivate() override;
  void OnTick() override;
};

class G04_ObjDisabler : public engine::Behaviour {
 public:
  // The remover meets the pairs through a trigger (a solid remover would be pushed by them).
  void OnTriggerBegin2D(engine::Collider2D& other) override;
  void OnCollisionBegin2D(const engine::Collision2D& collision) override;

 private:
  void Remove(engine::GameObject& other);
};

class G04_GameOverWhenOffScreen : public engine::Behaviour {
 public:
  engine::Ref<BearControlsLevel4> parent;                 // authored: the bear
  engine::Ref<engine::GameObject> screenshotCamLogo;      // shown to the picture while in view
  engine::Ref<engine::GameObject> screenshotCamScore;     // likewise
  engine::Ref<engine::GameObject> screenshotCamFixScore;  // the off-screen score display

  static constexpr float kFixScale = 0.01887f, kFixDepth = 0.00102f;

  void OnStart() override;
  void OnLeaveView() override;
};

// Keeps the score picture's holder on the bear, facing as the bear faces but never tilting, so
// the picture frames the bear upright and its texts read the right way round.
class G04_ScreenshotFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> bear;  // authored

  void OnPhysicsTick() override { Follow(); }
  void OnLateTick() override { Follow(); }

 private:
  void Follow();
};

// The shaft's walls and the sky: wall segments below the view move to the top, and the sky, the
// fog and the stars shift from day blue into space with the height of the climbing frame.
class G04_Scenery : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> frame;     // authored: the climbing frame
  std::vector<engine::Prefab> wallSegments;  // authored: storeys of both walls, used in turn
  float segmentHeight = 10;
  int segmentCount = 7;
  float recycleBelow = 22;                  // units under the frame at which a storey moves to the top
  engine::Color lowSky, highSky, spaceSky;  // authored: at 0, at spaceHeight / 2, at spaceHeight
  float spaceHeight = 1600;
  engine::MaterialPtr stars;  // authored: fades in with the height

  void OnStart() override;
  void OnLateTick() override;

  const std::vector<engine::Ref<engine::GameObject>>& segments() const { return segments_; }
  engine::Color SkyAt(float height) const;

 private:
  std::vector<engine::Ref<engine::GameObject>> segments_;
  float top_ = 0;  // y of the next segment
  engine::Ref<engine::Camera> main_;
  engine::Ref<GameManager> gameManager_;
  engine::RenderSystem* render_ = nullptr;
};

}  // namespace moxel
