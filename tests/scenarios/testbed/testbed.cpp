// A test-only build of the app with a tiny scene, so the automation contract is checked through
// the real command line before (and independently of) the game's scenes.
#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/fsm/state_driver.h"

namespace {

enum class Phase { Waiting, Counting, Done };

class TapCounter : public engine::Behaviour {
 public:
  engine::StateDriver<Phase> fsm{*this, "fsm", {"Waiting", "Counting", "Done"}};
  void OnCreate() override { fsm.Start(Phase::Waiting); }
  void OnTick() override {
    if (!engine().input.PointerPressed()) return;
    const int taps = engine().store.Read("Taps") + 1;
    engine().store.Write("Taps", taps);
    fsm.ChangeState(taps >= 3 ? Phase::Done : Phase::Counting);
    if (taps >= 3) engine().scenes.LoadScene(1);
  }
};

bool Install(engine::Engine& e) {
  e.scenes.Register(0, "Tap Test", [](engine::Engine& en) {
    auto& keep = en.CreateObject("Persistent_Obj");
    en.MarkPersistent(keep);
    en.CreateObject("_Master").AddComponent<TapCounter>();
  });
  e.scenes.Register(1, "Finished", [](engine::Engine&) {});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  moxel::app::GameHooks hooks;
  hooks.install = Install;
  return moxel::app::Main(argc, argv, hooks);
}
