// Content made in code on first use (painted textures, UI sprites, animation clips) and kept as
// long as one engine lives, so two engines never hold the same object and none outlives its
// engine. It sits on the engine's GameContent.
//
//   const engine::Sprite& Rounded(engine::Engine& e) {
//     return ContentCache::Of(e).Once([] { return engine::MakeRoundedRectSprite(32, 1); });
//   }
//
// Each lambda expression (without captures) is an entry of its own: its closure type is the key.
// Ask while a scene is built or on an event, not every frame: the first ask builds, later ones
// look up a hash map.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {
class Engine;
}

namespace moxel {

class ContentCache {
 public:
  // What make() returns, made by the first call with this lambda and kept from then on.
  template <class Make>
  std::invoke_result_t<Make>& Once(Make make) {
    // A capture would not be part of the key, and a function's type is shared by its namesakes.
    static_assert(std::is_empty_v<Make>, "pass a lambda without captures: its type is the key");
    using T = std::invoke_result_t<Make>;
    std::shared_ptr<void>& entry = entries_[std::type_index(typeid(Make))];
    if (!entry) entry = std::make_shared<T>(make());
    return *static_cast<T*>(entry.get());
  }

  // The cache of the engine's GameContent; asserts that InstallGameContent ran.
  static ContentCache& Of(const engine::Engine& engine);

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;
};

}  // namespace moxel
