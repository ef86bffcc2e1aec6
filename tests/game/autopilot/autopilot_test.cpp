// The built-in player's switch: a pilot plays only the scene it was made for, and switching it
// off or changing scenes leaves no finger down.
#include "game/autopilot/autopilot.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace moxel {
namespace {

// Presses once and keeps the finger down, like a pilot halfway through a tap.
class HoldingPilot : public Pilot {
 public:
  void Act(engine::Engine& e) override {
    if (down_) return;
    e.input.QueuePress({100, 100});
    down_ = true;
  }
  void Lift(engine::Engine& e) override {
    if (down_) e.input.QueueRelease();
    down_ = false;
  }

 private:
  bool down_ = false;
};

TEST(Autopilot, SwitchingOffOrLeavingTheSceneLiftsTheFingerSoTheNextPressCounts) {
  struct Case {
    const char* what;
    void (*leave)(engine::Engine&, Autopilot&);
  };
  const Case cases[] = {
      {"switched off", [](engine::Engine&, Autopilot& a) { a.SetEnabled(false); }},
      {"another scene", [](engine::Engine& e, Autopilot&) { e.LoadSceneNow(1); }},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    e.scenes.Register(0, "Played", [](engine::Engine&) {});
    e.scenes.Register(1, "Other", [](engine::Engine&) {});
    auto& pilot = e.AddSystem(std::make_unique<Autopilot>(e));
    pilot.Register("Played", [] { return std::make_unique<HoldingPilot>(); });
    e.Boot(0);
    pilot.SetEnabled(true);
    e.RunFrame(1.f / 60);
    ASSERT_TRUE(e.input.PointerHeld()) << c.what;
    c.leave(e, pilot);
    e.input.QueuePress({300, 300});  // a script's tap
    bool pressed = false;
    for (int i = 0; i < 3 && !pressed; ++i) {
      e.RunFrame(1.f / 60);
      pressed = e.input.PointerPressed() && e.input.PointerPosition() == glm::vec2(300, 300);
    }
    EXPECT_TRUE(pressed) << c.what;
  }
}

}  // namespace
}  // namespace moxel
