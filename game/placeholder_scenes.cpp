/*
 * Builds a scene at run time from a camera, a flow object and a small canvas whose one button
 * loads scene 2. A press reaches the flow component, whose timed sequence closes the curtain on
 * the persistent object, waits for it and then loads. Without that object the curtain steps are
 * skipped and the load still goes ahead.
 */
#include "game/placeholder_scenes.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/sequence/sequence.h"
#include "game/content/ui/ui_kit.h"
#include "game/flow/transition_screen.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

namespace {

void Camera(engine::Engine& e, Color bg) {
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag(engine::Camera::kMainCameraTag);
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>().backgroundColor = bg;
}

// Opens the curtain on arrival and closes it before leaving.
class PlaceholderFlow : public engine::Behaviour {
 public:
  void OnStart() override {
    if (auto* c = Curtain(); c && c->fsm.Is(TransitionScreen::States::TransitionStart))
      c->fsm.ChangeState(TransitionScreen::States::TransitionEnd);
  }
  void Load(int scene) {
    // The flag is set by the first press and never cleared, so presses during the 0.3 s and 0.4 s
    // waits can't start a second load.
    if (loading_) return;
    loading_ = true;
    StartSequence(LoadAfter(0.3f, scene));
  }

 private:
  TransitionScreen* Curtain() {
    GameObject* p = engine().Find("Persistent_Obj");
    return p ? p->GetComponent<TransitionScreen>() : nullptr;
  }
  engine::Sequence LoadAfter(float seconds, int scene) {
    co_await engine::WaitReal(seconds);
    if (auto* c = Curtain()) c->fsm.ChangeState(TransitionScreen::States::TransitionStart);
    co_await engine::WaitReal(0.4f);
    co_await engine().scenes.LoadSceneAsync(scene);
  }
  bool loading_ = false;
};

}  // namespace

void BuildPlaceholderGame(engine::Engine& e, int n) {
  Camera(e, Color::Hex(0x9FD3F0));
  auto& flow = e.CreateObject("Flow").AddComponent<PlaceholderFlow>();
  auto& canvas = ui::MakeCanvas(e, "UI", nullptr);
  ui::MakePanel(e, "Card", &canvas, {0, 60}, {560, 420});
  ui::MakeText(e, "Title", &canvas, {0, 160}, {520, 100}, "game " + std::to_string(n), 72, ui::colors::kInk);
  ui::MakeText(e, "Note", &canvas, {0, 40}, {520, 120}, "coming soon", 44, ui::colors::kSoftInk);
  // The button's callback outlives this function, so it holds a Ref and tests it before use.
  engine::Ref<PlaceholderFlow> f(&flow);
  ui::MakeButton(e, "Menu Button", &canvas, {0, -80}, {300, 110}, ui::colors::kAccent, ui::Icon::Home, "menu",
                 [f](GameObject&) {
                   if (f) f->Load(2);
                 });
}

}  // namespace moxel
