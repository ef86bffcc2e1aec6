// Scenes by build index and name, loaded at once or asynchronously.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Completes at least one frame after it was asked for; a sequence can co_await it.
struct AsyncLoad {
  int buildIndex = -1;
  int64_t requestedFrame = 0;
  bool done = false;
};

using SceneBuilder = std::function<void(Engine&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(int buildIndex, std::string name, SceneBuilder builder);
  bool Has(int buildIndex) const { return entries_.count(buildIndex) > 0; }
  int IndexOf(const std::string& name) const;  // -1 when unknown
  std::string NameOf(int buildIndex) const;

  // Replaces the scene at the end of this frame.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name) { LoadScene(IndexOf(name)); }
  // Replaces the scene at the end of the next frame at the earliest.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);

  bool HasActive() const { return active_ != nullptr; }
  Scene& active() const { return *active_; }
  const std::string& ActiveName() const { return active_->name(); }
  int ActiveIndex() const { return active_->buildIndex(); }

  private:
  friend class Engine;
  friend class GameObject;
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  Engine& engine_;
  std::map<int, Entry> entries_;
  std::unique_ptr<Scene> active_;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncLoad> pendingAsync_;
};

}  // namespace engine
