// Game 1's world: the follower with the bear, obstacles and ground on slots, scenery, a meadow.
#include "game/games/game1/game01_scene.h"

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/hit_sparks.h"
#include "game/content/game_scene/game_scene.h"
#include "game/games/game1/bear_controls_level1.h"
#include "game/games/game1/g01_bear_follower.h"
#include "game/games/game1/g01_world.h"
#include "game/games/game1/game01_props.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

namespace {
const Color kSky = Color::Hex(0xA9DDF7);
}

void BuildGame01Scene(engine::Engine& e, const ClipLibrary&, const Game01Tuning& tune) {
  // The follower carries the bear, the cameras and the camera's target to the right.
  GameScene s = BeginGameScene(e, {.game = 1,
                                   .palette = {.sky = kSky},
                                   .rigName = "Bear Follower",
                                   .rigPosition = {0, 10, 0},
                                   .cameraPosition = {2, 1, -tune.cameraDistance},
                                   .fieldOfView = tune.fieldOfView,
                                   .cameraTargetPosition = {0, 2.5f, 0},
                                   .bearModelEuler = {0, -55, 0},
                                   .bearModelScale = 1.15f});
  GameManager& gm = *s.manager;
  GameObject& follower = *s.rig;
  auto& follow = follower.AddComponent<G01_BearFollower>();
  follow.gameManager = &gm;
  follow.moveSpeed = tune.followerSpeed;

  // The bear: a physics body on the root; the model inside is turned to face its way.
  GameObject& bear = *s.bear;
  bear.AddComponent<engine::Body2D>(engine::Body2DDef{
      .type = engine::BodyType2D::Static, .gravityScale = tune.gravityScale, .freezeRotation = true});
  bear.AddComponent<engine::BoxCollider2D>(
      engine::BoxCollider2DDef{.size = {1.8f, 2.1f}, .offset = {0, 0.1f}});
  auto& controls = bear.AddComponent<BearControlsLevel1>();
  controls.gameManager = &gm;
  controls.tapForce = tune.tapForce;
  controls.hitEffect = HitSparks(Color::Hex(0xFFF1C1));

  // The world.
  GameObject& gen = e.CreateObject("Obstacle Generator");
  auto& obstacles = gen.AddComponent<G01_GenerateObstacles>();
  obstacles.gameManager = &gm;
  const Game01Materials mats = Game01Materials::Make();
  obstacles.obstacleObj = Game01Obstacle(tune.gapHeight, mats);
  obstacles.groundObj = Game01Ground(mats);
  // A meadow to the horizon travels with the follower under everything.
  GameObject& meadow = e.CreateObject("Meadow", &follower);
  meadow.transform().SetLocalPosition({0, -24.5f, 420});
  auto meadowMat = std::make_shared<engine::Material>();
  meadowMat->color = Color::Hex(0xB5E3A8);
  meadow.AddComponent<engine::MeshRenderer>(engine::Mesh::Box({4000, 1, 900}), meadowMat);
  GameObject& scenery = e.CreateObject("Background Manager");
  scenery.transform().SetPosition({0, -3, 0});
  auto& bg = scenery.AddComponent<G01_BackgroundManager>();
  bg.cliffObj = Game01Cliff(mats);
  bg.rockObj = Game01Rock(mats);
  bg.mountainObj = Game01Mountain(mats);
  bg.cliffSpawnDelay = 3;
  bg.rockSpawnDelay = 1.5f;
  bg.mountainSpawnDelay = 2.5f;

  // The shared interface, with the tap control that flaps.
  engine::Ref<BearControlsLevel1> flap(&controls);
  FinishGameScene(e, s, {.onScreenPress = [flap](GameObject&) {
                    if (flap) flap->Tap();
                  }});
}

}  // namespace moxel
