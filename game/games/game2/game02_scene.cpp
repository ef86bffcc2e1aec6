// Game 2's world: the parrot asleep in its bubble at the centre, the bear on its circle, two
// enemies on outer rings, and the night sky.
#include "game/games/game2/game02_scene.h"

#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "game/content/audio/clip_library.h"
#include "game/content/game_scene/game_scene.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game2/bear_controls_level2.h"
#include "game/games/game2/game02_props.h"
#include "game/games/game2/level2_enemy.h"
#include "game/games/game2/parroto.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

namespace {

const Color kSky = Color::Hex(0x54479A);

// What differs between the two enemies; the loop below builds one object from each entry.
// startAngle is in radians from the +x axis, and direction true means counter-clockwise.
struct EnemyDef {
  const char* name;
  float range, startAngle, shotSpeed, shotSize;
  bool direction;
  Game02EnemyLook look;
};

}  // namespace

// BeginGameScene comes first because its result supplies the manager, camera and bear that the
// rest is wired to; FinishGameScene takes the same result at the end. The enemies are not handed
// the manager here: they look it up by the tag "Master" in OnStart.
void BuildGame02Scene(engine::Engine& e, const ClipLibrary& clips, const Game02Tuning& tune) {
  // The default tuning gives (0, 3, -33). The play lies in the plane z = 0, so a negative z is
  // nearer to the viewer.
  const engine::Vec3 camPos{0, tune.cameraHeight, -tune.cameraDistance};
  GameScene s = BeginGameScene(e, {.game = 2,
                                   .palette = {.sky = kSky,
                                               .lightDirection = {-0.35f, -0.6f, 0.7f},
                                               .light = Color::Hex(0xFFF0F6),
                                               .ambient = Color::Hex(0x8D84CC),
                                               .fog = Color::Hex(0x6A5CB4),
                                               .fogStart = 140,
                                               .fogEnd = 700},
                                   .cameraPosition = camPos,
                                   .fieldOfView = tune.fieldOfView,
                                   .cameraDamping = 4,
                                   .confettiPosition = {0, 6, 18},
                                   .screenshotPosition = {0, 1, -24},
                                   .screenshotFieldOfView = 50,
                                   .screenshotOnBear = true,
                                   .bearOnRig = false,
                                   .bearModelEuler = {0, -35, 0},
                                   .bearModelScale = 1.2f});
  GameManager& gm = *s.manager;
  // Already aimed at the centre: the follow does not turn while the clock is frozen.
  s.camera->transform().SetRotation(engine::LookRotation(-camPos));

  // The bear: a kinematic body on its circle, switched to falling by its controller after the run.
  GameObject& bear = *s.bear;
  // Gravity does not move a kinematic body, so gravityScale matters only after the switch to
  // falling.
  bear.AddComponent<engine::Body2D>(
      engine::Body2DDef{.type = engine::BodyType2D::Kinematic, .gravityScale = 1.5f, .freezeRotation = true});
  bear.AddComponent<engine::BoxCollider2D>(
      engine::BoxCollider2DDef{.size = {1.7f, 2.2f}, .offset = {0, 0.1f}});
  auto& controls = bear.AddComponent<BearControlsLevel2>();
  controls.gameManager = &gm;
  controls.rotateSpeed = tune.bearSpeed;
  controls.range = tune.bearRange;
  controls.timeCounter = tune.bearStartAngle;
  // Uses the same angle as timeCounter, so the placed position and the controller's angle agree
  // from the start. With the defaults, 1.2 rad on a radius of 4.2 gives about (1.52, 3.91).
  bear.transform().SetPosition(
      {std::cos(tune.bearStartAngle) * tune.bearRange, std::sin(tune.bearStartAngle) * tune.bearRange, 0});
  BuildGame02Orbit(e, tune.bearRange);

  // The parrot asleep in the middle, its bubbles, and where it flees to.
  auto faceMaterial = FlatMaterial(Color::White(), false, true);
  // The model and the Parroto component share this one material, which is why swapping its
  // mainTexture later is enough to open the parrot's eyes.
  GameObject& parrot = BuildGame02Parrot(e, faceMaterial);
  parrot.transform().SetEulerAngles({0, 180, 0});
  parrot.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.clip = clips.G02_BubbleBurst});
  auto& parroto = parrot.AddComponent<Parroto>();
  parroto.sleepTexture = Game02ParrotFace(false);
  parroto.awakeTexture = Game02ParrotFace(true);
  parroto.gameManager = &gm;
  parroto.parrotoMaterial = faceMaterial;
  // The name must match the one BuildGame02Parrot gives the bubble, since Parroto::OnStart reads
  // the scale of what is found here.
  parroto.bubble = parrot.FindDescendant("Sleep Bubble");
  GameObject& defense = BuildGame02DefenseBubble(e, tune.bubbleRadius);
  parroto.defenseBubble = &defense;
  GameObject& moveTarget = e.CreateObject("Parroto Move Target");
  moveTarget.transform().SetPosition({6, 26, 0});
  parroto.parrotoMoveTarget = &moveTarget;
  BuildGame02BurstEffect(e, defense);

  // The enemies look past the bubble towards the viewer, so their faces show as they circle.
  GameObject& lookAt = e.CreateObject("Enemy Look Target");
  // An enemy at (7.2, 0, 0) looks along (-7.2, 0, -12), about 31 degrees off straight towards the
  // viewer; on the outer ring of 8.8 it is about 36 degrees.
  lookAt.transform().SetPosition({0, 0, -12});
  // The start angles lie 3.3 rad apart, so the enemies begin almost opposite each other: the quick
  // one upper left at about (-5.3, 4.9), the slow one lower right at about (5.5, -6.9). They also
  // set off in opposite senses.
  const EnemyDef enemies[] = {
      {"Enemy Quick",
       tune.innerRange,
       2.4f,
       tune.quickShot,
       0.62f,
       false,
       {Color::Hex(0xE8609A), Color::Hex(0xFFA9C8), Color::Hex(0xFF3D7F), Color::Hex(0xFFB3D1)}},
      {"Enemy Slow",
       tune.outerRange,
       -0.9f,
       tune.slowShot,
       0.85f,
       true,
       {Color::Hex(0xF29A3E), Color::Hex(0xFFD08A), Color::Hex(0xFFB020), Color::Hex(0xFFE7A0)}},
  };
  for (const EnemyDef& d : enemies) {
    GameObject& root = e.CreateObject(d.name);
    // Art is a child of its own so that only it turns towards the look target. The root keeps its
    // rotation, which the projectile is launched with, and the charge effect stays 0.8 in front on
    // the viewer's side.
    GameObject& art = e.CreateObject("Art", &root);
    BuildGame02EnemyArt(e, art, d.look);
    GameObject& fx = e.CreateObject("Charge Effect", &root);
    fx.transform().SetLocalPosition({0, 0, -0.8f});
    auto& charge = fx.AddComponent<engine::ParticleSystem>(Game02ChargeEffect(d.look, tune.charge));
    auto& enemy = root.AddComponent<Level2_Enemy>();
    enemy.projectile = Game02Projectile(d.look, d.shotSize, d.shotSpeed, clips.G02_Shoot);
    enemy.art = &art;
    enemy.shootPrepareEffect = &charge;
    enemy.lookatTarget = &lookAt;
    enemy.rotateSpeed = tune.enemySpeed;
    enemy.range = d.range;
    enemy.timeCounter = d.startAngle;
    enemy.direction = d.direction;
    // The same formula as Level2_Enemy::CircularControls, so the first tick carries on from here
    // without a jump.
    root.transform().SetPosition({std::cos(d.startAngle) * d.range, std::sin(d.startAngle) * d.range, 0});
  }
  BuildGame02Sky(e);

  // The shared interface, with the tap control that reverses the bear.
  engine::Ref<BearControlsLevel2> turn(&controls);
  FinishGameScene(e, s, {.onScreenPress = [turn](GameObject&) {
                    if (turn) turn->Tap();
                  }});
}

}  // namespace moxel
