// A template object: a builder that makes a fresh object tree with its authored values.
#pragma once

#include <functional>

namespace engine {

class Engine;
class GameObject;

struct Prefab {
  std::function<GameObject&(Engine&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
