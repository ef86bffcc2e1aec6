/*
 * Assembles the object tree that survives scene changes and wires its managers together. The audio
 * sources, curtain images and night switch are made first as children; then TransitionScreen and
 * SoundManager go on the root and receive references to them. Those two reach their images and
 * sources through these references, so a child left unassigned is silently skipped. The bear's
 * source is not set here.
 */
#include "game/flow/persistent_object.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/audio/clip_library.h"
#include "game/content/ui/ui_kit.h"
#include "game/flow/night_look.h"
#include "game/flow/random_level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/flow/transition_screen.h"
#include "game/services/p_services.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

namespace {

// A warm tile of little cubes for the curtain; it repeats and scrolls.
engine::TexturePtr CurtainPattern() {
  auto t = std::make_shared<engine::Texture>(64, 64, Color::Hex(0xFFB36B));
  const Color a = Color::Hex(0xFF9E57), b = Color::Hex(0xFFD08A), c = Color::Hex(0xF28A4A);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Cells are 32 pixels wide, and the lower or upper half of the tile is shifted by 16, like
      // bricks. Pixel (0, 40) gets cx = 16 and cy = 8, which falls in a cube's first band, while
      // (0, 8) is background.
      const int cx = (x + (y / 32) * 16) % 32, cy = y % 32;
      if (cx >= 8 && cx < 24 && cy >= 8 && cy < 24) t->SetPixel(x, y, cy < 12 ? b : (cx < 12 ? a : c));
    }
  // The curtain scales this texture by 6 x 10 and scrolls it without end, so coordinates leave the
  // 0 to 1 range and must wrap.
  t->wrap = engine::Texture::Wrap::Repeat;
  return t;
}

}  // namespace

GameObject& BuildPersistentObject(engine::Engine& e, const ClipLibrary& clips) {
  GameObject& root = e.CreateObject("Persistent_Obj");
  e.MarkPersistent(root);

  GameObject& music = e.CreateObject("Music", &root);
  music.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.loop = true, .traceName = "music"});
  GameObject& effects = e.CreateObject("Effects", &root);
  effects.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.traceName = "effects"});

  // The curtain: a scrolling pattern wiped across the screen with the logo over it.
  GameObject& canvas = ui::MakeCanvas(e, "Transition Canvas", &root, 1000);
  GameObject& bg = e.CreateObject("Transition BG", &canvas);
  bg.AddComponent<engine::RectTransform>(engine::Vec2(0, 0), true);
  // ScrollTexture moves the offset on this material, so without it the pattern would stand still.
  auto scroll = std::make_shared<engine::Material>();
  scroll->mainTextureScale = {6, 10};
  // The fill starts at 0, which hides the curtain until TransitionScreen raises it. Raycasts are
  // off, so it does not take presses.
  bg.AddComponent<engine::Image>(engine::ImageDef{.sprite = engine::Sprite{.texture = CurtainPattern()},
                                                  .fillMethod = engine::FillMethod::Horizontal,
                                                  .fillOrigin = 1,
                                                  .fillAmount = 0,
                                                  .raycastTarget = false,
                                                  .material = scroll});
  bg.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.clip = clips.whoosh, .traceName = "curtain"});
  GameObject& logo = ui::MakeIcon(e, "Transition Logo", &canvas, {0, 40}, 300, ui::Icon::Cube, Color::White());
  // The logo gets the same fill method, origin and amount as the background, so that one wipe
  // uncovers both together.
  if (auto* img = logo.GetComponent<engine::Image>()) {
    img->SetFillMethod(engine::FillMethod::Horizontal);
    img->SetFillOrigin(1);
    img->SetFillAmount(0);
  }

  // The night switch: while active, every scene's sky and light turn to night; the interface
  // is not dimmed, so it stays crisp.
  GameObject& night = e.CreateObject("NightMode Obj", &root);
  night.AddComponent<NightLook>();
  // Night starts off; activating this object is what lets NightLook tick, and deactivating it
  // restores the day.
  night.SetActive(false);

  auto& curtain = root.AddComponent<TransitionScreen>();
  curtain.bgImage = &bg;
  curtain.logoObj = &logo;
  auto& sound = root.AddComponent<SoundManager>();
  sound.musicObj = &music;
  sound.audioObj = &effects;
  // The clips must come from here before anything plays, since SoundManager's clip fields are
  // filled by this call.
  sound.AssignClips(clips);
  root.AddComponent<RandomLevelManager>();
  root.AddComponent<PServices>();
  return root;
}

}  // namespace moxel
