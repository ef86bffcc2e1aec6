// A small game scene for the shared behaviours: the run manager on "_Master" kept asleep (so a
// test sets the run state directly and nothing else of the run happens), a main camera, and every
// engine system of a headless run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/systems/engine_systems.h"
#include "game/run/game_manager.h"

namespace moxel::testing {

class CommonRig {
 public:
  std::vector<std::string> logs;  // log lines, in order
  engine::Engine e{engine::EngineConfig{.seed = 5}};
  GameManager* gm = nullptr;

  void Boot(const std::function<void(engine::Engine&)>& build) {
    engine::InstallEngineSystems(e);
    e.log.SetQuiet(true);
    e.trace.AddListener([this](const nlohmann::json& j) {
      if (j["ev"] == "log") logs.push_back(j["text"]);
    });
    e.scenes.Register(0, "Game_01", [build](engine::Engine& en) {
      auto& master = en.CreateObject("_Master");
      master.SetTag("Master");
      master.AddComponent<GameManager>();
      master.SetActive(false);
      auto& cam = en.CreateObject("Main Camera");
      cam.SetTag(engine::Camera::kMainCameraTag);
      cam.transform().SetPosition({2, 0, -10});
      cam.AddComponent<engine::Camera>();
      build(en);
    });
    e.Boot(0);
    gm = e.Find("_Master")->GetComponent<GameManager>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
  }
  void SetRun(GameManager::States s) { gm->fsm.ChangeState(s); }
  template <class T>
  T& Get(const std::string& object) {
    return *e.Find(object)->GetComponent<T>();
  }
};

}  // namespace moxel::testing
