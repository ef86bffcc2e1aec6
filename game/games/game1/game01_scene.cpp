// Tuning, measured with the autopilot and by hand: a flap of 11.5 units/s against 3.1 g
// (30.4 units/s²) rises 2.2 units in 0.38 s, so a newcomer's rhythm of one tap a second keeps the
// bear roughly level, while the gap of 8.6 units (4.8 bear heights) forgives a late tap. At 7.5
// units/s an obstacle arrives every 2.1 s; a run to 20 takes about 45 s, the first speed-up
// then shortens that to 1.9 s, which a practised player feels.
#include "game/games/game1/game01_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/common/camera_control.h"
#include "game/content/bear/cube_bear.h"
#include "game/content/game_ui/game_scene_ui.h"
#include "game/games/game1/bear_controls_level1.h"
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
  if (auto* r = e.GetSystem<engine::RenderSystem>()) {
    r->settings.light.direction = glm::normalize(engine::Vec3(-0.4f, -0.7f, 0.6f));
    r->settings.light.color = Color::Hex(0xFFF4E0);
    r->settings.ambient = Color::Hex(0x8FA6C8);
    r->settings.fog = {.enabled = true, .color = Color::Hex(0xDDF1FB), .start = 120, .end = 1300};
  }

  // The run manager.
  GameObject& master = e.CreateObject("_Master");
  master.SetTag("Master");
  auto& gm = master.AddComponent<GameManager>();

  // The follower carries the bear, the cameras and the camera's target to the right.
  GameObject& follower = e.CreateObject("Bear Follower");
  follower.transform().SetPosition({0, 10, 0});
  auto& follow = follower.AddComponent<G01_BearFollower>();
  follow.gameManager = &gm;
  follow.moveSpeed = tune.followerSpeed;

  GameObject& target = e.CreateObject("Camera Target", &follower);
  target.transform().SetLocalPosition({0, 2.5f, 0});
  GameObject& camObj = e.CreateObject("Main Camera", &follower);
  camObj.SetTag(engine::Camera::kMainCameraTag);
  camObj.transform().SetLocalPosition({2, 1, -tune.cameraDistance});
  auto& cam = camObj.AddComponent<engine::Camera>();
  cam.fieldOfView = tune.fieldOfView;
  cam.backgroundColor = kSky;
  cam.farClipPlane = 1200;
  auto& control = camObj.AddComponent<CameraControl>();
  control.target = &target;
  control.damping = 4;
  GameObject& spawn = e.CreateObject("Confetti Spawn", &camObj);
  spawn.transform().SetLocalPosition({0, 7, 20});
  gm.particleSpawnPos = &spawn;
  gm.confettisParticle = ConfettiPrefab();
  BuildScreenshotCamera(e, &follower, {1, 0.5f, -16}, 45, kSky);

  // The bear: a physics body on the root, the cube model inside turned to face its way.
  GameObject& bear = e.CreateObject("Bear", &follower);
  bear.SetTag("Player");
  bear.AddComponent<engine::Body2D>(engine::Body2DDef{.type = engine::BodyType2D::Static,
                                                      .gravityScale = tune.gravityScale, .freezeRotation = true});
  bear.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {1.8f, 2.1f}, .offset = {0, 0.1f}});
  bear.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.traceName = "bear"});
  // The clips drive the model's own pose, so the turn towards the flight sits on a holder.
  GameObject& holder = e.CreateObject("Bear Model", &bear);
  holder.transform().SetLocalEulerAngles({0, -55, 0});
  holder.transform().SetLocalScale({1.15f, 1.15f, 1.15f});
  BuildCubeBear(e, &holder, {.withAudioSource = false});
  auto& controls = bear.AddComponent<BearControlsLevel1>();
  controls.gameManager = &gm;
  controls.tapForce = tune.tapForce;
  controls.hitEffect = Game01HitEffect();

  // The world.
  GameObject& gen = e.CreateObject("Obstacle Generator");
  auto& obstacles = gen.AddComponent<G01_GenerateObstacles>();
  obstacles.gameManager = &gm;
  obstacles.obstacleObj = Game01Obstacle(tune.gapHeight);
  obstacles.groundObj = Game01Ground();
  // A meadow to the horizon travels with the follower under everything.
  GameObject& meadow = e.CreateObject("Meadow", &follower);
  meadow.transform().SetLocalPosition({0, -24.5f, 420});
  auto meadowMat = std::make_shared<engine::Material>();
  meadowMat->color = Color::Hex(0xB5E3A8);
  meadow.AddComponent<engine::MeshRenderer>(engine::Mesh::Box({4000, 1, 900}), meadowMat);
  GameObject& scenery = e.CreateObject("Background Manager");
  scenery.transform().SetPosition({0, -3, 0});
  auto& bg = scenery.AddComponent<G01_BackgroundManager>();
  bg.cliffObj = Game01Cliff();
  bg.rockObj = Game01Rock();
  bg.mountainObj = Game01Mountain();
  bg.cliffSpawnDelay = 3;
  bg.rockSpawnDelay = 1.5f;
  bg.mountainSpawnDelay = 2.5f;

  // The shared interface, with the tap control that flaps.
  engine::Ref<BearControlsLevel1> flap(&controls);
  BuildGameSceneUi(e, master, gm,
                   {.accent = Color::Hex(0x5AB0E8),
                    .gameTitle = "a tappy journey",
                    .onScreenPress = [flap](GameObject&) {
                      if (flap) flap->Tap();
                    }});
}

}  // namespace moxel
