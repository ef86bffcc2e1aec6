// The menu scene in a headless engine, after the start-up scene's persistent object, on a store
// seeded by the test; the game scenes are empty stand-ins, so a card's load can be seen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/menu/main_menu.h"

namespace moxel::testing {

class MenuFixture : public ::testing::Test {
 public:
  std::unique_ptr<engine::Engine> e;
  MainMenu* menu = nullptr;
  std::vector<nlohmann::json> events;

  // A fresh engine with the persistent object, then the menu, after its first frame.
  void Boot(const std::function<void(engine::Store&)>& seed = nullptr, int width = 1080, int height = 1920);
  // A store of a player who has finished runs before (not a first visit).
  static void Veteran(engine::Store& s, int credits);
  void Frames(int n);
  void TapAt(engine::Vec2 p);
  // Taps a named user-interface element where it is on screen now.
  void Tap(const std::string& element);
  void Tap(engine::GameObject& element);
  // Opens the game list and lets it slide into place.
  void OpenGameList();
  void ShowPage(int page);
  engine::GameObject& Find(const std::string& name);
  int Read(const char* key) const { return e->store.Read(key); }
  std::vector<nlohmann::json> Events(const std::string& ev) const;
  // "service" calls in order, and "store" writes of one key.
  std::vector<std::string> ServiceCalls() const;
  std::vector<int> Writes(const std::string& key) const;
  long TimesPlayed(const std::string& clip) const;
  void ClearEvents() { events.clear(); }
};

}  // namespace moxel::testing
