// The running application as the game sees it: quitting, its package identifier, and whether it
// is a phone (or plays as one with --touch). Registered by the app: engine.AddSystem<App>(...).
#pragma once

#include <string>

#include "engine/core/system.h"

namespace engine {

class Engine;

class App : public System {
 public:
  // packageId: the store identifier, for example "com.example.moxel".
  App(Engine& engine, std::string packageId) : engine_(engine), packageId_(std::move(packageId)) {}

  // Ends the frame loop after the current frame (traced as "quit" by the app on exit).
  virtual void Quit();
  virtual const std::string& PackageIdentifier() const { return packageId_; }
  // True on phones and when the pointer plays as a finger (--touch).
  virtual bool IsMobile() const;

 protected:
  Engine& engine_;

 private:
  std::string packageId_;
};

}  // namespace engine
