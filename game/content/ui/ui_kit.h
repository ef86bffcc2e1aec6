// Building blocks of Moxel's user interface: white rounded panels with soft shadows, big rounded
// numerals, round buttons with the "GUI_ButtonPress" squash, icons painted in code.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel::ui {

using Handler = std::function<void(engine::GameObject&)>;

// The palette of the user interface.
namespace colors {
const engine::Color kPanel = engine::Color::Hex(0xFFFFFF);
const engine::Color kInk = engine::Color::Hex(0x4A3F5C);      // text on white
const engine::Color kSoftInk = engine::Color::Hex(0x6E6484);  // small text: 5.5:1 on white
const engine::Color kAccent = engine::Color::Hex(0xFF8A5B);   // orange buttons
const engine::Color kGreen = engine::Color::Hex(0x6CCB8E);
const engine::Color kBlue = engine::Color::Hex(0x5AB0E8);
const engine::Color kPink = engine::Color::Hex(0xF27CA8);
const engine::Color kGold = engine::Color::Hex(0xFFC94A);
const engine::Color kShadow = engine::Color::Hex(0x2A2040, 0.28f);
}  // namespace colors

enum class Icon {
  None,
  Pause,
  Play,
  Speaker,
  Note,
  Graphics,
  Trophy,
  Gear,
  Close,
  Share,
  Video,
  Question,
  Star,
  Home,
  Restart,
  Moon,
  Lock,
  Cube,
  Film,
  Quit,
  Heart,
  Globe,
  Hand,
  Ring
};

// A screen-space canvas root with the 720 x 1280 reference scaler.
engine::GameObject& MakeCanvas(engine::Engine& e, const char* name, engine::GameObject* parent,
                               int sortOrder = 0, float match = 0.5f);
// An empty element of a size (a container to slide).
engine::GameObject& MakeGroup(engine::Engine& e, const char* name, engine::GameObject* parent,
                              engine::Vec2 pos, engine::Vec2 size);
// A rounded panel with a soft shadow.
engine::GameObject& MakePanel(engine::Engine& e, const char* name, engine::GameObject* parent,
                              engine::Vec2 pos, engine::Vec2 size, engine::Color color = colors::kPanel,
                              bool shadow = true);
// A text element.
engine::GameObject& MakeText(engine::Engine& e, const char* name, engine::GameObject* parent,
                             engine::Vec2 pos, engine::Vec2 size, const std::string& text, float fontSize,
                             engine::Color color = colors::kInk, bool raycast = false);
// A rounded button with an optional icon ("Icon" child) and label; its click runs onClick with the
// button's object. It carries the "GUI_ButtonPress" clip (real time).
engine::GameObject& MakeButton(engine::Engine& e, const char* name, engine::GameObject* parent,
                               engine::Vec2 pos, engine::Vec2 size, engine::Color color, Icon icon,
                               const std::string& label, Handler onClick, float labelSize = 40);
// Recolours a button's icon and label white or deep ink, whichever reads better on its face.
void InkFor(engine::GameObject& button, engine::Color face);
// A full-screen touch area (no drawing; catches presses).
engine::GameObject& MakeTouchArea(engine::Engine& e, const char* name, engine::GameObject* parent,
                                  Handler onPress);
// An icon image of a size.
engine::GameObject& MakeIcon(engine::Engine& e, const char* name, engine::GameObject* parent,
                             engine::Vec2 pos, float size, Icon icon, engine::Color color);
// Adds the press squash clip "GUI_ButtonPress" (real time) to an object.
void AddPressAnimation(engine::GameObject& o);
// Icon texture, white on transparent, 64 x 64 (painted once per engine).
engine::TexturePtr IconTexture(engine::Engine& e, Icon icon);

}  // namespace moxel::ui
