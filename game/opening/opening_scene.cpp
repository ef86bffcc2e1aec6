// The opening's six shots: the maker's logo (camera1), the meadow from afar (camera2), the bear
// with the title and the parrots (camera3, zooming in), its wish and the parrot's gift
// (camera3_2), the falling feather (camera4), and the magic and take-off under the moon (camera5).
#include "game/opening/opening_scene.h"

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "game/common/camera_control.h"
#include "game/content/audio/clip_library.h"
#include "game/content/bear/cube_bear.h"
#include "game/content/game_scene/scene_palette.h"
#include "game/content/ui/ui_kit.h"
#include "game/opening/detail/opening_props.h"
#include "game/opening/opening_audio_manager.h"
#include "game/opening/opening_object_fade_in_out.h"
#include "game/opening/opening_scene_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Key;
using engine::Vec3;
namespace op = opening;

namespace {

const Vec3 kCamera5Pos{2.6f, 1.4f, -8.2f};
const Vec3 kCamera5Look{0, 2.7f, 0};

// pos and look are both in the parent's space, since the result of LookAt is set as a local
// rotation; for camera3 and camera3_2 that is the rig's space.
GameObject& MakeCamera(engine::Engine& e, const char* name, GameObject* parent, Vec3 pos, Vec3 look,
                       float fov, Color sky) {
  GameObject& o = e.CreateObject(name, parent);
  o.SetTag(engine::Camera::kMainCameraTag);  // only one camera is active at a time
  o.transform().SetLocalPosition(pos);
  o.transform().SetLocalRotation(op::LookAt(pos, look));
  auto& cam = o.AddComponent<engine::Camera>();
  cam.fieldOfView = fov;
  cam.backgroundColor = sky;
  cam.farClipPlane = 400;
  return o;
}

// Adds a clip that waits to be started. Each clip passed here begins at the pose its camera was
// built with, so starting it causes no jump; keep the two in step when changing either.
engine::Animation& CameraClip(GameObject& cam, engine::ClipPtr clip) {
  auto& anim = cam.AddComponent<engine::Animation>();
  anim.playAutomatically = false;
  anim.AddClip(std::move(clip));
  return anim;
}

// The moon sits up and to the left in the last shot, where the bear flies off.
Vec3 MoonCentre() {
  // Builds the camera's own axes: fwd is (-2.6, 1.3, 8.2) / 8.7, about (-0.30, 0.15, 0.94).
  // Crossing world up with it gives a level right vector, about (0.95, 0, 0.30), and up needs no
  // normalizing because fwd and right are perpendicular unit vectors.
  const Vec3 fwd = glm::normalize(kCamera5Look - kCamera5Pos);
  const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), fwd));
  const Vec3 up = glm::cross(fwd, right);
  // Offsets of 0.36 up and 0.14 left per unit ahead put the moon about 20 degrees above and 8
  // degrees left of the view's centre. Normalizing first keeps it 100 units from the camera
  // whatever the offsets.
  return kCamera5Pos + glm::normalize(fwd + up * 0.36f - right * 0.14f) * 100.f;
}

constexpr unsigned kParrotColours[9][2] = {{0xFF7B7B, 0x7EC8F0}, {0x6FD3A8, 0xFFD36B}, {0x8FA8FF, 0xFFB36B},
                                           {0xFFB347, 0x6FD3A8}, {0xC48BFF, 0xFFE08A}, {0xFF8FC8, 0x8FE0FF},
                                           {0x7BE3E0, 0xFF9F80}, {0xFFE066, 0x9F8BFF}, {0x5FC9F3, 0xFF7B7B}};

// n runs from 1 to 9 and picks row n - 1 of the colour table. clips must hold at least one clip,
// whose first curve is the position and has a key.
GameObject& MakeParrot(engine::Engine& e, int n, std::vector<engine::ClipPtr> clips) {
  GameObject& o = e.CreateObject(n == 1 ? "ParrotoController" : "ParrotoController" + std::to_string(n));
  op::BuildParrot(e, o, Color::Hex(kParrotColours[n - 1][0]), Color::Hex(kParrotColours[n - 1][1]));
  auto& anim = o.AddComponent<engine::Animation>();
  for (auto& c : clips) anim.AddClip(c);  // the first is its own flight, played when it appears
  // Places the parrot at the first key of its first clip, so it is at the start of its path before
  // the animation runs; parrot 9, for example, waits at (-9, 6.5, 6).
  o.transform().SetLocalPosition(Vec3(clips.front()->curves().front().keys.front().value));
  o.SetActive(false);
  return o;
}

// The parrots of the first shot share one clip name with different paths. ClampForever holds each
// at its last key once the flight is over.
engine::ClipPtr NearCamera(std::vector<Key<Vec3>> path) {
  return op::ParrotFlight("ParrotoControllerFly2CloseCamera", path, engine::WrapMode::ClampForever, true);
}

engine::ClipPtr Across(int n, std::vector<Key<Vec3>> path) {
  return op::ParrotFlight("ParrotoControllerFly" + std::to_string(n), path, engine::WrapMode::Once, true);
}

}  // namespace

// Works out the moon first, because the sky, the last camera move and the bear's flight all need
// it. The later cameras, the parrots, the bubbles and the feather are built up front and left
// inactive, so the schedule has only to switch them on.
void BuildOpeningScene(engine::Engine& e, const ClipLibrary& clips) {
  ApplyPalette(e, {.sky = op::palette::kSky,
                   .lightDirection = {-0.45f, -0.75f, 0.5f},
                   .light = Color::Hex(0xFFF1E0),
                   .ambient = Color::Hex(0x9C9CC8),
                   .fog = op::palette::kSky,
                   .fogStart = 50,
                   .fogEnd = 260});
  const Vec3 moon = MoonCentre();
  op::BuildIsland(e);
  op::BuildSky(e, moon, 11);

  // Cameras.
  GameObject& camera1 = MakeCamera(e, "camera1", nullptr, op::layout::kCamera1,
                                   op::layout::kCamera1 + Vec3(0, -0.2f, 9), 60, op::palette::kLogoSky);
  // 40 is below the fog's start of 50, so the logo shot stays free of fog, and it is beyond the
  // farthest parrot key, 12 ahead.
  camera1.GetComponent<engine::Camera>()->farClipPlane = 40;  // the logos' stage only
  auto& cameraControl = camera1.AddComponent<CameraControl>();
  GameObject& camera2 = MakeCamera(e, "camera2", nullptr, {13, 9, -22}, {0, 1.2f, 0}, 50, op::palette::kSky);
  // The shake control sits on the rig and the zoom clip on camera3 below it, so the two act on
  // different transforms and can run together.
  GameObject& rig3 = e.CreateObject("Camera3 Rig");
  auto& camera3Control = rig3.AddComponent<CameraControl>();
  const Vec3 zoomFrom{0, 2.9f, -16}, zoomTo{0, 2.3f, -8.4f};
  GameObject& camera3 = MakeCamera(e, "camera3", &rig3, zoomFrom, {0, 2.6f, 0}, 60, op::palette::kSky);
  CameraClip(camera3, op::CameraMove("Camera3Zoom", zoomFrom, {0, 2.6f, 0}, zoomTo, {0, 2.6f, 0}, 3.2f))
      .SetEnabled(false);
  // The view runs along (5.9, -0.2, 8.2), a yaw of about 36 degrees, which the 33-degree turn of
  // the dialog and tweet bubbles roughly matches.
  GameObject& camera3_2 =
      MakeCamera(e, "camera3_2", &rig3, {-5.4f, 2.9f, -8.2f}, {0.5f, 2.7f, 0}, 60, op::palette::kSky);
  // The feather's fall, followed from close by.
  const Vec3 c4From{1.7f, 5.4f, -3.8f}, c4To{1.1f, 2.9f, -3.6f};
  // Camera and aim drop almost together, by 2.5 and 2.4 units over 4.2 s, so the tilt hardly
  // changes while the view follows the fall.
  GameObject& camera4 = MakeCamera(e, "camera4", nullptr, c4From, {0.7f, 4.8f, -0.4f}, 60, op::palette::kSky);
  CameraClip(camera4,
             op::CameraMove("Camera4Move", c4From, {0.7f, 4.8f, -0.4f}, c4To, {0.1f, 2.4f, -0.3f}, 4.2f));
  GameObject& camera5 =
      MakeCamera(e, "camera5", nullptr, kCamera5Pos, kCamera5Look, 60, op::palette::kNightSky);
  camera5.AddComponent<op::MoonNight>();
  // The bear's flight clip and the end of the last camera move use this same unit vector, so the
  // camera turns to where the bear goes; its aim ends 9 units along it.
  const Vec3 towardsMoon = glm::normalize(moon - op::layout::kBearBase);
  CameraClip(camera5,
             op::CameraMove("Camera6Move2", kCamera5Pos, kCamera5Look, kCamera5Pos + Vec3(0.8f, 0.6f, -1.6f),
                            op::layout::kBearBase + towardsMoon * 9.f, 1.6f));
  // camera3_2 depends on this line, since the director's OnCreate switches off the other four but
  // not this one.
  for (GameObject* c : {&camera2, &camera3, &camera3_2, &camera4, &camera5}) c->SetActive(false);

  // The bear on its controller, with what it says and the magic it gets.
  GameObject& controller = e.CreateObject("BearController");
  // The bear, its sound and the magic particles are children of this object, so a jump or flight
  // clip on it carries them along.
  controller.transform().SetPosition(op::layout::kBearBase);
  auto& moves = controller.AddComponent<engine::Animation>();
  moves.playAutomatically = false;
  moves.AddClip(op::BearControllerJump1());
  moves.AddClip(op::BearControllerBigJump());
  moves.AddClip(op::BearControllerFlyToTheMoon(towardsMoon));
  GameObject& bear = BuildCubeBear(e, &controller, {.withAudioSource = false});
  bear.SetTag("Player");
  GameObject* snout = bear.FindDescendant("Snout");
  auto talk = engine::TweenDef::Scale({1, 1, 1}, {1.12f, 1.45f, 1.1f}, 0.11f);
  // An even number of yoyo loops leaves the snout back at scale 1.
  talk.loops = 10;
  talk.loopType = engine::LoopType::Yoyo;
  talk.playOnStart = false;
  auto& speak = snout->AddComponent<engine::Tween>(talk);
  GameObject& attention = op::BuildAttentionMark(e, controller);
  attention.SetActive(false);
  GameObject& dialog = op::BuildSpeechBubble(e, controller);
  dialog.transform().SetLocalEulerAngles({0, 33, 0});  // towards camera3_2
  dialog.SetActive(false);
  // The loop has an object of its own because activity is its switch: with playOnAwake it sounds
  // while the object is active, without separate play or stop calls.
  GameObject& boing = e.CreateObject("CubeBearOpeningAnimationSound", &controller);
  auto& boingSource = boing.AddComponent<engine::AudioSource>(
      engine::AudioSourceDef{.clip = clips.bearOpeningAnimation, .loop = true, .playOnAwake = true});
  boing.SetActive(false);
  GameObject& shine = op::BuildShine(e, controller);  // the director hides it until the magic
  GameObject& sparkle = e.CreateObject("Magic Particles", &controller);
  sparkle.transform().SetLocalPosition({0, 0.5f, -0.2f});
  // With a rate of 0 only the bursts emit: 70 particles at once and 40 more at 0.25 s, 110 for
  // each play. The longest lifetime is 1.7 s, so the last are gone about 1.95 s after the start.
  auto& particles = sparkle.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{
      .duration = 1,
      .looping = false,
      .playOnAwake = false,
      .lifetime = {0.9f, 1.7f},
      .startSpeed = {2.5f, 5.5f},
      .startSize = {0.06f, 0.15f},
      .startColor = Color::Hex(0xFFF0B3),
      .gravity = 1.5f,
      .rateOverTime = 0,
      .bursts = {{0, 70}, {0.25f, 40}},
      .shape = engine::EmitShape::Sphere,
      .radius = 0.6f,
      .sizeOverLife = {{0, 1}, {1, 0.3f}},
      .colorOverLife = {{0, Color::White()}, {0.5f, Color::Hex(0xFFC2E0)}, {1, Color::Hex(0xB9A7FF, 0)}}});

  // The parrots: three rush past the first shot's lens, six cross the meadow's sky, and the
  // ninth perches by the bear, tweets and brings the feather.
  // Points in front of the first camera: (right, up, distance ahead). Each parrot comes in from
  // the side, swoops past in front of the logo and leaves by the lens, so around 6 s the three
  // are in the frame at once: one leaving, one in the middle, one coming in.
  auto lens = [](float x, float y, float ahead) { return op::layout::kCamera1 + Vec3(x, y, ahead); };
  // Key times count from the start of the parrot's clip, not of the scene. This one crosses from 6
  // left to 3.6 right in 1.3 s while its distance falls from 9 to 1.6.
  GameObject& p4 = MakeParrot(e, 4,
                              {NearCamera({{0, lens(-6, 1.0f, 9)},
                                           {0.5f, lens(-1.6f, 0.3f, 6.2f)},
                                           {0.9f, lens(0.9f, -0.4f, 4)},
                                           {1.3f, lens(3.6f, -1.2f, 1.6f)}})});
  GameObject& p5 = MakeParrot(e, 5,
                              {NearCamera({{0, lens(6, 1.8f, 10)},
                                           {0.45f, lens(2.1f, 1.1f, 7.2f)},
                                           {0.85f, lens(-0.2f, 0.2f, 4.8f)},
                                           {1.3f, lens(-3.8f, -0.9f, 1.6f)}})});
  GameObject& p6 = MakeParrot(e, 6,
                              {NearCamera({{0, lens(-5.5f, 2.6f, 12)},
                                           {0.5f, lens(-1.4f, 1.5f, 8.4f)},
                                           {0.9f, lens(0.7f, 0.6f, 5)},
                                           {1.3f, lens(3.4f, -0.6f, 1.6f)}})});
  // From here the keys are plain world positions. Parrots 1 to 3 fly towards positive x, 7 and 8
  // the other way, and the last key of each is its highest, so they climb as they leave.
  GameObject& p1 = MakeParrot(e, 1,
                              {Across(1, {{0, {-10, 4.5f, 7}},
                                          {1.4f, {-4, 5.3f, 6}},
                                          {2.8f, {2, 4.6f, 6.5f}},
                                          {4.2f, {8, 5.4f, 7}},
                                          {5.5f, {14, 9, 10}}})});
  GameObject& p2 = MakeParrot(
      e, 2,
      {Across(
          2, {{0, {-11, 6.2f, 9}}, {1.6f, {-3, 6.8f, 8}}, {3.0f, {4, 6.1f, 8.5f}}, {4.6f, {12, 8.5f, 11}}})});
  GameObject& p3 = MakeParrot(
      e, 3,
      {Across(3,
              {{0, {-10, 3.4f, 5}}, {1.5f, {-2, 4.0f, 4.5f}}, {2.8f, {5, 3.6f, 5}}, {4.3f, {13, 6.5f, 8}}})});
  GameObject& p7 = MakeParrot(
      e, 7,
      {Across(7,
              {{0, {11, 5.2f, 6}}, {1.5f, {3, 5.9f, 5}}, {2.8f, {-4, 5.2f, 5.5f}}, {4.4f, {-13, 8.5f, 9}}})});
  GameObject& p8 = MakeParrot(
      e, 8,
      {Across(
          8, {{0, {12, 3.8f, 8}}, {1.6f, {4, 4.5f, 7}}, {2.9f, {-3, 4.0f, 7.5f}}, {4.5f, {-12, 7.5f, 10}}})});
  const Vec3 perch = op::layout::kParrot9Perch;
  // The order of the two clips matters, as the first is the one played when the parrot appears. It
  // lands on the perch at 3.0 s, rises 0.12 by 3.8 s and is back at 4.6 s. The second starts from
  // the same perch, so the change shows no jump, and at 1.5 s passes just above the point camera4
  // first looks at.
  GameObject& p9 = MakeParrot(e, 9,
                              {op::ParrotFlight("ParrotoControllerFly9",
                                                {{0, {-9, 6.5f, 6}},
                                                 {1.4f, {-3.5f, 5.6f, 3}},
                                                 {2.4f, {0.2f, 4.4f, 1.2f}},
                                                 {3.0f, perch},
                                                 {3.8f, perch + Vec3(0.05f, 0.12f, 0)},
                                                 {4.6f, perch}},
                                                engine::WrapMode::Once, false),
                               op::ParrotFlight("ParrotoControllerFly4-2",
                                                {{0, perch},
                                                 {0.5f, {1.3f, 4.5f, -0.2f}},
                                                 {1.0f, {0.95f, 5.45f, -0.4f}},
                                                 {1.5f, {0.6f, 5.7f, -0.4f}},
                                                 {2.2f, {-1.5f, 6.4f, 0.6f}},
                                                 {3.2f, {-5, 8.5f, 4}},
                                                 {4.4f, {-11, 12, 10}}},
                                                engine::WrapMode::Once, true)});
  GameObject& tweet = op::BuildTweetBubble(e, p9);
  tweet.transform().SetLocalEulerAngles({0, 33, 0});
  tweet.SetActive(false);

  GameObject& feather = op::BuildFeather(e);
  feather.AddComponent<engine::Animation>().AddClip(op::FeatherFall());
  feather.SetActive(false);

  // The logos: the maker's on a stage of its own high above the meadow, the title over the bear.
  GameObject& stage = e.CreateObject("Logo Stage");
  stage.transform().SetPosition(op::layout::kLogoStage);
  GameObject& qvLogo = op::BuildMakerLogo(e, stage);
  // The fade components keep their default flags, so none of them fades by itself when the scene
  // starts.
  auto& fadeQV = qvLogo.AddComponent<OpeningObjectFadeInOut>();
  GameObject& presents = op::BuildPresentsLine(e, stage);
  auto& fadePresents = presents.AddComponent<OpeningObjectFadeInOut>();
  presents.SetActive(false);
  GameObject& mxHolder = e.CreateObject("MXLogo Holder");
  mxHolder.transform().SetPosition({0, 4.85f + 2.2f, -1.4f});
  GameObject& mxLogo = op::BuildProductLogo(e, mxHolder);
  auto& fadeMX = mxLogo.AddComponent<OpeningObjectFadeInOut>();

  // Sound: the story's music track and the bear's boings, silenced by the player's settings.
  GameObject& music = e.CreateObject("Music");
  auto& musicSource = music.AddComponent<engine::AudioSource>(
      engine::AudioSourceDef{.clip = clips.openingMusic, .playOnAwake = true});
  // Stays off until the schedule activates it; as the source has playOnAwake, that is what starts
  // the track.
  music.SetActive(false);
  auto& audio = e.CreateObject("Opening Audio").AddComponent<OpeningAudioManager>();
  audio.audioObjs = {&boingSource};
  audio.musicObj = &musicSource;

  // The director.
  GameObject& directorObj = e.CreateObject("OpeningSceneManager");
  // The director's OnCreate uses the cameras and looks up the skip button, so it relies on these
  // assignments and the controls below being done before it runs.
  auto& d = directorObj.AddComponent<OpeningSceneManager>();
  d.camera1 = &camera1;
  d.camera2 = &camera2;
  d.camera3 = &camera3;
  d.camera3_2 = &camera3_2;
  d.camera4 = &camera4;
  d.camera5 = &camera5;
  d.cameraControl = &cameraControl;
  d.camera3Control = &camera3Control;
  d.bear = &bear;
  d.bearController = &controller;
  d.bearParticleEffect = &particles;
  d.bearShineEffect = &shine;
  d.bearSpeakTween = &speak;
  d.feather = &feather;
  d.parrotoController = &p1;
  d.parrotoController2 = &p2;
  d.parrotoController3 = &p3;
  d.parrotoController4 = &p4;
  d.parrotoController5 = &p5;
  d.parrotoController6 = &p6;
  d.parrotoController7 = &p7;
  d.parrotoController8 = &p8;
  d.parrotoController9 = &p9;
  d.dialog1 = &dialog;
  d.tweet = &tweet;
  d.attentionController = &attention;
  d.QVLogo = &qvLogo;
  d.FadeQVLogo = &fadeQV;
  d.presentsSprite = &presents;
  d.FadePresentsSprite = &fadePresents;
  d.MXLogo = &mxLogo;
  d.FadeMXLogo = &fadeMX;
  d.CubeBearOpeningAnimationSound = &boing;
  d.Music = &music;
  const BearLook& look = BearLook::Of(e);
  // Index 5 needs at least six skins; with fewer, magicSkin stays null. A bear already wearing
  // skin 5 gets skin 3 instead, so the magic does not pick the fur it already has.
  if (look.skins.size() > 5)
    d.magicSkin = look.fur->mainTexture == look.skins[5] ? look.skins[3] : look.skins[5];

  // The skip control: a tap anywhere brings the skip button in (or takes it away again).
  engine::Ref<OpeningSceneManager> director(&d);
  GameObject& canvas = ui::MakeCanvas(e, "Opening UI", nullptr, 10);
  ui::MakeTouchArea(e, "Skip Trigger", &canvas, [director](GameObject&) {
    if (director) director->SkipButtonTrigger();
  });
  // The director finds this button by its exact name and asserts on it. It starts at y -800 and is
  // eased to -500 when the touch area is tapped.
  GameObject& skip =
      ui::MakeButton(e, "Skip Button", &canvas, {0, OpeningSceneManager::kSkipHiddenY}, {250, 96},
                     ui::colors::kAccent, ui::Icon::Play, "skip", [director](GameObject&) {
                       if (director) director->SkipButtonPress();
                     });
  ui::InkFor(skip, ui::colors::kAccent);
}

}  // namespace moxel
