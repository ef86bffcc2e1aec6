// Button and TouchArea: what a press on a user-interface element does. Neither draws or catches
// touches itself: a press lands on a Graphic (Image, Text, RawImage) on the same object or below,
// and the nearest enabled Button or TouchArea above that graphic takes it.
//
// A Button becomes the selected element of the press (UiSystem::CurrentSelected) and clicks when
// the pointer is released over it again. A TouchArea reports the press and its release (the
// games' tap controls) and never becomes selected.
#pragma once

#include <functional>

#include "engine/core/component.h"

namespace engine {

class GameObject;

class Button : public Component {
 public:
  using KindOf = Button;
  static constexpr Kind kKind = kButtonKind;
  // Called with the button's own object on a click (scenes bind e.g. GUI_ButtonAction).
  std::function<void(GameObject&)> onClick;

  explicit Button(std::function<void(GameObject&)> handler = nullptr) : onClick(std::move(handler)) {
    AddKind(kKind);
  }

  // A button that is not interactable is neither selected nor clicked (its graphic still blocks).
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Runs onClick as a click would.
  void Click();

 private:
  bool interactable_ = true;
};

class TouchArea : public Component {
 public:
  using KindOf = TouchArea;
  static constexpr Kind kKind = kTouchAreaKind;
  // The press that landed on the area, and that press's release (wherever the pointer is then).
  std::function<void(GameObject&)> onPress;
  std::function<void(GameObject&)> onRelease;

  TouchArea(std::function<void(GameObject&)> press = nullptr,
            std::function<void(GameObject&)> release = nullptr)
      : onPress(std::move(press)), onRelease(std::move(release)) {
    AddKind(kKind);
  }

  // True from its press until that press is released.
  bool held() const { return held_; }

 private:
  friend class UiSystem;
  void Press();
  void Release();
  bool held_ = false;
};

}  // namespace engine
