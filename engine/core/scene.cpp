/*
 * Keeps the table of scenes by build index and notes which one to load next. The load calls only
 * leave a request in pendingIndex_ or pendingAsync_, and nothing is built or torn down here. A
 * plain load displaces a queued asynchronous one and keeps later ones from being queued.
 */
#include "engine/core/scene.h"

#include <cassert>

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  entries_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

int SceneManager::IndexOf(const std::string& name) const {
  // The map runs in ascending index, so a duplicate name resolves to its lowest index.
  for (auto& [i, e] : entries_)
    if (e.name == name) return i;
  return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
  auto it = entries_.find(buildIndex);
  return it == entries_.end() ? std::string() : it->second.name;
}

void SceneManager::LoadScene(int buildIndex) {
  assert(Has(buildIndex) && "LoadScene: no scene with that build index");
  pendingIndex_ = buildIndex;
  pendingAsync_.reset();
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  assert(Has(buildIndex) && "LoadSceneAsync: no scene with that build index");
  auto load = std::make_shared<AsyncLoad>();
  load->buildIndex = buildIndex;
  load->requestedFrame = engine_.time.Frame();
  if (pendingIndex_ < 0) pendingAsync_ = load;
  return load;
}

}  // namespace engine
