// The engine on its own, without the game: a few lit boxes turning, a UI panel with a label and a
// button that reacts to a click with a squash and a sound.
#include "app/app.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

class Spin : public engine::Behaviour {
 public:
  float degreesPerSecond = 30;
  // Only y changes. At 30 degrees per second a 0.02 s tick adds 0.6 degrees, so the speed does not
  // depend on the frame rate.
  void OnTick() override {
    const engine::Vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y + degreesPerSecond * engine().time.Delta(), e.z});
  }
};

void BuildDemo(engine::Engine& e) {
  // Fog and camera background share one colour, so far ground blends toward the sky. The fog
  // starts at 8 units, just short of the row of boxes, which lies 9 ahead of the camera in z.
  if (auto* r = e.GetSystem<engine::RenderSystem>()) r->settings.fog = {.enabled = true, .color = Color::Hex(0xCFE8F7), .start = 8, .end = 40};
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag(engine::Camera::kMainCameraTag);
  cam.transform().SetPosition({0, 2, -9});
  cam.transform().SetLocalEulerAngles({10, 0, 0});
  cam.AddComponent<engine::Camera>().backgroundColor = Color::Hex(0xCFE8F7);
  const Color colours[] = {Color::Hex(0xFF8A5B), Color::Hex(0x6CCB8E), Color::Hex(0x5AB0E8), Color::Hex(0xFFC94A)};
  for (int i = 0; i < 4; ++i) {
    auto& box = e.CreateObject("Box");
    // The boxes stand at x -3, -1, 1 and 3, evenly about the camera's x of 0.
    box.transform().SetPosition({-3.f + i * 2, 0.5f, 0});
    auto mat = std::make_shared<engine::Material>();
    mat->color = colours[i];
    box.AddComponent<engine::MeshRenderer>(engine::Mesh::Box({1.3f, 1.3f, 1.3f}), mat);
    // Speeds of 20, 35, 50 and 65 degrees per second keep the boxes from turning in step.
    box.AddComponent<Spin>().degreesPerSecond = 20.f + i * 15;
  }
  auto ground = std::make_shared<engine::Material>();
  ground->color = Color::Hex(0xB5E3A8);
  e.CreateObject("Ground").AddComponent<engine::MeshRenderer>(engine::Mesh::Box({30, 0.2f, 30}), ground);

  engine::Synth synth;
  // The pitch glides up from 660 to 990 within 0.15 s.
  auto click = synth.Clip("click", synth.Tone({.wave = engine::Wave::Triangle, .frequency = 660, .endFrequency = 990,
                                              .seconds = 0.15f}));
  auto& ui = e.CreateObject("UI");
  ui.AddComponent<engine::Canvas>();
  // The sizes below are meant for a canvas of 720 by 1280 units, where the 560-wide panel leaves
  // 80 free on each side.
  ui.AddComponent<engine::CanvasScaler>(Vec2(720, 1280), 0.5f);
  auto& panel = e.CreateObject("Panel", &ui);
  panel.transform().SetLocalPosition({0, -300, 0});
  panel.AddComponent<engine::RectTransform>(Vec2(560, 360));
  panel.AddComponent<engine::Image>(engine::ImageDef{.sprite = engine::MakeRoundedRectSprite(32),
                                                     .type = engine::ImageType::Sliced});
  auto& label = e.CreateObject("Label", &panel);
  // Measured from the panel's centre, the label spans y 45 to 135 and the button, at -60, spans
  // -120 to 0. Both fit the panel, which reaches 180 either way.
  label.transform().SetLocalPosition({0, 90, 0});
  label.AddComponent<engine::RectTransform>(Vec2(520, 90));
  label.AddComponent<engine::Text>(engine::TextDef{.text = "hello, cubes", .fontSize = 52, .color = Color::Hex(0x4A3F5C)});
  auto& button = e.CreateObject("Press Me", &panel);
  button.transform().SetLocalPosition({0, -60, 0});
  button.AddComponent<engine::RectTransform>(Vec2(300, 120));
  button.AddComponent<engine::Image>(engine::ImageDef{.color = Color::Hex(0xFF8A5B),
                                                      .sprite = engine::MakeRoundedRectSprite(32),
                                                      .type = engine::ImageType::Sliced});
  auto& caption = e.CreateObject("Caption", &button);
  // The caption takes no hits, so a press on its words lands on the button's image.
  caption.AddComponent<engine::Text>(engine::TextDef{.text = "press me", .fontSize = 44, .raycastTarget = false});
  auto squash = std::make_shared<engine::AnimationClip>("Squash", engine::WrapMode::Once, 0.3f);
  // Wide and flat at 0.08 s, then back at 0.3 s to the scale it began with, so repeated clicks
  // leave the button's size unchanged.
  squash->Scale("", {{0, {1, 1, 1}}, {0.08f, {1.2f, 0.8f, 1}}, {0.3f, {1, 1, 1}}}, engine::Interpolation::Smooth);
  auto& anim = button.AddComponent<engine::Animation>();
  anim.playAutomatically = false;
  anim.useRealTime = true;
  anim.AddClip(squash);
  auto& source = button.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.clip = click});
  // The click handler outlives this function, so it holds Refs it can test instead of raw pointers
  // to components that may be gone by then.
  engine::Ref<engine::Animation> a(&anim);
  engine::Ref<engine::AudioSource> s(&source);
  engine::Ref<engine::Text> l(label.GetComponent<engine::Text>());
  button.AddComponent<engine::Button>([a, s, l](GameObject&) {
    if (a) {
      // Stopped first, so that a click during a running squash starts it over.
      a->Stop("Squash");
      a->Play("Squash");
    }
    if (s) s->Play();
    if (l) l->SetText("squash!");
  });
}

}  // namespace

int main(int argc, char** argv) {
  moxel::app::GameHooks hooks;
  hooks.install = [](engine::Engine& e) {
    e.scenes.Register(0, "Demo", BuildDemo);
    return true;
  };
  return moxel::app::Main(argc, argv, hooks);
}
