// Game 6's world: the frame carrying the bear, the camera and the remover down an endless ice
// track of pooled pieces, with ice cubes in random lanes.
#include "game/games/game6/game06_scene.h"

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "game/content/audio/clip_library.h"
#include "game/content/game_scene/game_scene.h"
#include "game/games/game6/bear_controls_level6.h"
#include "game/games/game6/g06_world.h"
#include "game/games/game6/game06_props.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

const Color kSky = Color::Hex(0x9EDFF1);
// World heights: the ice's top, and the cubes' centres standing on it.
constexpr float kIceTop = -9;
constexpr float kCubeY = BearControlsLevel6::kCrackedY;

}  // namespace

void BuildGame06Scene(engine::Engine& e, const ClipLibrary& clips, const Game06Tuning& tune) {
  const float bearY = kIceTop + 0.9f * tune.bearModelScale;  // the model's feet are 0.9 below its origin
  GameScene s = BeginGameScene(e, {.game = 6,
                                   .palette = {.sky = kSky,
                                               .lightDirection = {-0.35f, -0.8f, 0.45f},
                                               .light = Color::Hex(0xF4F1E8),
                                               .ambient = Color::Hex(0x7FA5C0),
                                               .fog = Color::Hex(0xDDF5FB),
                                               .fogStart = 70,
                                               .fogEnd = 460},
                                   .rigName = "Slide Frame",
                                   .cameraPosition = {0, 6, -26},
                                   .fieldOfView = tune.fieldOfView,
                                   .cameraTargetPosition = {0, -7, 16},
                                   .bearPosition = {5, bearY, 0},
                                   .bearModelEuler = {0, 180, 0},
                                   .bearModelScale = tune.bearModelScale});
  GameManager& gm = *s.manager;
  GameObject& frame = *s.rig;
  Game06LookPtr look = Game06Look::Make();
  auto& mover = frame.AddComponent<G06_MainSceneManager>();
  mover.gameManager = &gm;
  // The camera starts looking at its target, not swinging towards it.
  s.camera->transform().SetRotation(
      engine::LookRotation(s.cameraTarget->transform().position() - s.camera->transform().position()));

  // The bear: moved by code along a kinematic body, meeting only cubes and their triggers.
  GameObject& bear = *s.bear;
  bear.AddComponent<engine::Body3D>(engine::Body3DDef{.isKinematic = true, .useGravity = false});
  bear.AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 0.2f, 0}, .size = {1.8f, 3.2f, 1.4f}});
  auto* model = s.cubeBear->GetComponent<engine::Animation>();
  AddGame06Scarf(e, *s.cubeBear, look);
  AddGame06BearClips(*model);
  model->SetClip("G06_Slide");
  GameObject& spray = e.CreateObject("Slide Spray", &bear);
  spray.transform().SetLocalPosition({0, -0.85f * tune.bearModelScale, -0.4f});
  auto& particles = spray.AddComponent<engine::ParticleSystem>(
      engine::ParticleSystemDef{.duration = 1,
                                .looping = true,
                                .lifetime = {0.25f, 0.55f},
                                .startSpeed = {3, 7},
                                .startSize = {0.12f, 0.32f},
                                .startColor = Color::Hex(0xF4FCFF),
                                .gravity = 9,
                                .rateOverTime = 45,
                                .shape = engine::EmitShape::Cone,
                                .coneAngle = 35,
                                .axis = {0, 0.7f, -1},
                                .radius = 0.5f,
                                .colorOverLife = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}}});
  GameObject& slideSound = e.CreateObject("Slide Sound", &bear);
  auto& slideSource = slideSound.AddComponent<engine::AudioSource>(
      engine::AudioSourceDef{.clip = clips.G06_SlideLoop, .volume = 0.35f, .loop = true});
  // The score picture rides with the bear, whichever lane it is in, looking down on the hit.
  s.screenshotCamera->SetParent(&bear, false);
  s.screenshotCamera->transform().SetLocalPosition({0, 6.5f, -12});
  s.screenshotCamera->transform().SetLocalEulerAngles({30, 0, 0});
  GameObject& cracked = BuildCrackedCube(e, look);
  auto& controls = bear.AddComponent<BearControlsLevel6>();
  controls.gameManager = &gm;
  controls.bearChild = s.cubeBear;
  controls.slideParticle = &particles;
  controls.hitSmoke = Game06HitSmoke(look);
  controls.iceCubeCracked = &cracked;
  controls.childSlideAudioSource = &slideSource;

  // The remover rides behind the camera and hands passed pieces and cubes back to their pools.
  GameObject& remover = e.CreateObject("Obj Disabler", &frame);
  remover.transform().SetLocalPosition({0, -8, -32});
  remover.AddComponent<engine::Body3D>(engine::Body3DDef{.isKinematic = true, .useGravity = false});
  remover.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {40, 14, 6}});
  remover.AddComponent<G06_ObjDisabler>();

  // The track and the cubes.
  GameObject& levels = e.CreateObject("Level Manager");
  levels.transform().SetPosition({0, kIceTop, 0});
  auto& levelManager = levels.AddComponent<G06_LevelManager>();
  levelManager.gameManager = &gm;
  levelManager.LevelPart = Game06TrackPiece(look);
  levelManager.pooledLevelPartAmount = tune.pooledLevelParts;
  GameObject& cubes = e.CreateObject("Obstacle Manager");
  cubes.transform().SetPosition({0, kCubeY, 0});
  auto& obstacleManager = cubes.AddComponent<G06_ObstacleManager>();
  obstacleManager.gameManager = &gm;
  obstacleManager.obstacle = Game06IceCube(look);
  obstacleManager.pooledObstacleAmount = tune.pooledObstacles;
  BuildGame06Scenery(e, frame, look);

  // The shared interface, with the tap control that changes lanes.
  engine::Ref<BearControlsLevel6> lane(&controls);
  FinishGameScene(e, s,
                  {.onScreenPress =
                       [lane](GameObject&) {
                         if (lane) lane->ChangeDirection();
                       },
                   .onScreenRelease = {}});
}

}  // namespace moxel
