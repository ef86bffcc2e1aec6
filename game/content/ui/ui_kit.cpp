/*
 * Builds interface elements as small object trees: a named root with a position and size, then
 * children for shadow, face, icon and label. The makers of sized elements go through Element and
 * hand back the root, so a caller moves or hides the whole tree through it. Sprites and the press
 * clip come from ContentCache, so many elements share one copy. InkFor later finds a button's
 * parts by the child names MakeButton gave them, so those names are a contract between the two.
 */
#include "game/content/ui/ui_kit.h"

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprites.h"
#include "game/content/game_content/content_cache.h"
#include "game/content/game_ui/readable_colors.h"

namespace moxel::ui {

using engine::GameObject;
using engine::Vec2;

namespace {
const engine::Sprite& Rounded(engine::Engine& e) {
  return ContentCache::Of(e).Once([] { return engine::MakeRoundedRectSprite(32, 1); });
}
const engine::Sprite& RoundedSmall(engine::Engine& e) {
  return ContentCache::Of(e).Once([] { return engine::MakeRoundedRectSprite(32, 1.6f); });
}
const engine::Sprite& Shadow(engine::Engine& e) {
  return ContentCache::Of(e).Once([] { return engine::MakeSoftShadowSprite(32, 24, 1); });
}
// The position is local to the parent, so moving a parent carries its elements along.
GameObject& Element(engine::Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition({pos.x, pos.y, 0});
  o.AddComponent<engine::RectTransform>(size);
  return o;
}
}  // namespace

GameObject& MakeCanvas(engine::Engine& e, const char* name, GameObject* parent, int sortOrder, float match) {
  GameObject& o = e.CreateObject(name, parent);
  o.AddComponent<engine::Canvas>(sortOrder);
  o.AddComponent<engine::CanvasScaler>(Vec2(720, 1280), match);
  return o;
}

GameObject& MakeGroup(engine::Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
  return Element(e, name, parent, pos, size);
}

// The root holds no image itself. Shadow and face are siblings made in that order, so the face
// covers the middle of the shadow.
GameObject& MakePanel(engine::Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size,
                      engine::Color color, bool shadow) {
  GameObject& o = Element(e, name, parent, pos, size);
  if (shadow) {
    // The shadow is 48 units larger both ways, so it sticks out by 24 per side; the shift of 10
    // turns that into 14 at one horizontal edge and 34 at the other. A 600 x 400 panel gets a 648
    // x 448 shadow.
    GameObject& s = Element(e, "Shadow", &o, {0, -10}, size + Vec2(48, 48));
    s.AddComponent<engine::Image>(engine::ImageDef{.color = colors::kShadow,
                                                   .sprite = Shadow(e),
                                                   .type = engine::ImageType::Sliced,
                                                   .raycastTarget = false});
  }
  GameObject& face = Element(e, "Face", &o, {0, 0}, size);
  // The face takes raycasts and the shadow does not, so a press on the shadow's overhang does not
  // count as one on the panel.
  face.AddComponent<engine::Image>(engine::ImageDef{
      .color = color, .sprite = Rounded(e), .type = engine::ImageType::Sliced, .raycastTarget = true});
  return o;
}

GameObject& MakeText(engine::Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size,
                     const std::string& text, float fontSize, engine::Color color, bool raycast) {
  GameObject& o = Element(e, name, parent, pos, size);
  o.AddComponent<engine::Text>(
      engine::TextDef{.text = text, .fontSize = fontSize, .color = color, .raycastTarget = raycast});
  return o;
}

void AddPressAnimation(GameObject& o) {
  // The clip goes wide and flat at 0.07 s, tall and narrow at 0.16 s, and must end at scale 1 or
  // the object would stay deformed. It is built on first use and shared afterwards.
  const engine::ClipPtr& press = ContentCache::Of(o.engine()).Once([] {
    auto c = std::make_shared<engine::AnimationClip>("GUI_ButtonPress", engine::WrapMode::Once, 0.3f);
    c->Scale("", {{0, {1, 1, 1}}, {0.07f, {1.16f, 0.84f, 1}}, {0.16f, {0.92f, 1.08f, 1}}, {0.3f, {1, 1, 1}}},
             engine::Interpolation::Smooth);
    return engine::ClipPtr(c);
  });
  auto* anim = o.GetComponent<engine::Animation>();
  // An Animation already on the object keeps its own settings. A new one must not play by itself,
  // and real time lets presses animate while game time stands still.
  if (!anim) {
    anim = &o.AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->useRealTime = true;
  }
  anim->AddClip(press);
}

GameObject& MakeIcon(engine::Engine& e, const char* name, GameObject* parent, Vec2 pos, float size, Icon icon,
                     engine::Color color) {
  GameObject& o = Element(e, name, parent, pos, {size, size});
  // The icon texture is white, so the colour tints it directly. With raycasts off, an icon does
  // not take the press meant for the button under it.
  o.AddComponent<engine::Image>(engine::ImageDef{
      .color = color, .sprite = engine::Sprite{.texture = IconTexture(e, icon)}, .raycastTarget = false});
  return o;
}

GameObject& MakeButton(engine::Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size,
                       engine::Color color, Icon icon, const std::string& label, Handler onClick,
                       float labelSize) {
  GameObject& o = Element(e, name, parent, pos, size);
  GameObject& shadow = Element(e, "Shadow", &o, {0, -8}, size + Vec2(36, 36));
  shadow.AddComponent<engine::Image>(engine::ImageDef{.color = colors::kShadow,
                                                      .sprite = Shadow(e),
                                                      .type = engine::ImageType::Sliced,
                                                      .raycastTarget = false});
  // The face is a child drawn after the shadow (children draw over their parent).
  GameObject& face = Element(e, "Face", &o, {0, 0}, size);
  face.AddComponent<engine::Image>(
      engine::ImageDef{.color = color, .sprite = RoundedSmall(e), .type = engine::ImageType::Sliced});
  o.AddComponent<engine::Button>(std::move(onClick));
  const bool both = icon != Icon::None && !label.empty();
  if (icon != Icon::None) {
    // An icon alone is centred at 0.62 of the shorter side; beside a label it shrinks to half and
    // moves left. For a 300 x 100 button with both, s is 50 and x is -150 + 45 = -105.
    const float s = std::min(size.x, size.y) * (both ? 0.5f : 0.62f);
    MakeIcon(e, "Icon", &o, both ? Vec2(-size.x / 2 + s * 0.9f, 0) : Vec2(0, 0), s, icon,
             engine::Color::White());
  }
  if (!label.empty()) {
    // The label moves right to make room for the icon and narrows by twice the shift, so its box
    // ends 8 units inside the right edge. At 300 x 100 the shift is 30 and the width 300 - 60 - 16
    // = 224.
    const float shift = both ? std::min(size.x, size.y) * 0.3f : 0.f;
    MakeText(e, "Label", &o, {shift, 0}, {size.x - 2 * shift - 16, size.y}, label, labelSize,
             engine::Color::White());
  }
  AddPressAnimation(o);
  return o;
}

// The face colour is an input for choosing the ink and is not applied to the button. A missing
// child or component is skipped, so buttons without an icon or label work too.
void InkFor(GameObject& button, engine::Color face) {
  const engine::Color ink = readable::LabelOn(face);
  if (GameObject* l = button.FindChild("Label"))
    if (auto* t = l->GetComponent<engine::Text>()) t->SetColor(ink);
  if (GameObject* i = button.FindChild("Icon"))
    if (auto* img = i->GetComponent<engine::Image>()) img->SetColor(ink);
}

GameObject& MakeTouchArea(engine::Engine& e, const char* name, GameObject* parent, Handler onPress) {
  GameObject& o = e.CreateObject(name, parent);
  o.AddComponent<engine::RectTransform>(Vec2(0, 0), true);
  // Transparent, yet catching presses.
  o.AddComponent<engine::Image>(engine::ImageDef{.color = engine::Color::Clear()});
  o.AddComponent<engine::TouchArea>(std::move(onPress));
  return o;
}

}  // namespace moxel::ui
