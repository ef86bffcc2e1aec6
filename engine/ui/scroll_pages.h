// ScrollPages: a horizontal list of equal pages that snaps to one page at a time (the menu's game
// list). The content object (the first child unless set) holds the pages side by side, page i
// centred at x = i * pageWidth; showing page i puts the content at local x = -i * pageWidth.
//
// A press that lands inside the view and travels past the drag threshold drags the content
// (and cancels the click of the button it started on). On release the view snaps to the nearest
// page; a flick faster than flickSpeed moves one page in its direction. Moves ease in real time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct ScrollPagesDef {
  int pageCount = 1;
  float pageWidth = 720;   // canvas units from one page's centre to the next (one canvas width)
  int startingPage = 0;    // shown at once when the view first runs
  bool horizontal = true;  // horizontal dragging on
  float snapSpeed = 10;    // easing factor per real second (10: most of the way in 0.3 s)
  float flickSpeed = 800;  // canvas units per second a release must beat to turn one page
};

class ScrollPages : public Component {
 public:
  using KindOf = ScrollPages;
  static constexpr Kind kKind = kScrollPagesKind;
  explicit ScrollPages(ScrollPagesDef def = {}) : def_(def) { AddKind(kKind); }

  int pageCount() const { return def_.pageCount; }
  void SetPageCount(int n) { def_.pageCount = n < 1 ? 1 : n; }
  float pageWidth() const { return def_.pageWidth; }
  void SetPageWidth(float w) { def_.pageWidth = w; }
  int startingPage() const { return def_.startingPage; }
  // Before the view first runs this picks the page it opens on.
  void SetStartingPage(int page) { def_.startingPage = page; }
  bool horizontal() const { return def_.horizontal; }
  // Turning dragging off ends a drag in progress (the view snaps to the nearest page).
  void SetHorizontal(bool on);
  float snapSpeed() const { return def_.snapSpeed; }
  float flickSpeed() const { return def_.flickSpeed; }

  // The page shown, or being moved to.
  int CurrentPage() const { return started_ ? currentPage_ : Clamp(def_.startingPage); }
  // Eases to the page (clamped to the list). Before the view first runs, it opens there instead.
  void MoveToPage(int page);
  // Shows the page at once.
  void JumpToPage(int page);
  bool dragging() const { return dragging_; }
  // Still easing towards its page.
  bool moving() const;

  GameObject* content() const;
  void SetContent(GameObject* content) { content_ = content; }

 protected:
  void OnAttach() override;

 private:
  friend class UiSystem;
  int Clamp(int page) const;
  float TargetX(int page) const { return -static_cast<float>(page) * def_.pageWidth; }
  float ContentX() const;
  void SetContentX(float x) const;
  void EnsureStarted();
  // From the UI system: drags in the view's local units, release velocity in local units / s.
  void BeginDrag();
  void Drag(float localDeltaX);
  void EndDrag(float velocityX);
  void Step(float realDelta);

  ScrollPagesDef def_;
  Ref<GameObject> content_;
  int currentPage_ = 0;
  bool started_ = false, dragging_ = false;
};

}  // namespace engine
