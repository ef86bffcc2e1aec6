// The phone's share sheet: a picture with a short text ("Moxel Score"). Every share shows in the
// trace as "share" (text, path, ok). Registered as engine.AddSystemAs<ShareSheet>(...).
#pragma once

#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/picture.h"

namespace engine {

class Engine;

class ShareSheet : public System {
 public:
  explicit ShareSheet(Engine& engine) : engine_(engine) {}
  // Offers the picture and text to the user; false when there is nothing to share or it failed.
  bool Share(const Picture& picture, const std::string& text);

 protected:
  // Delivers the share; path receives where the picture went (empty if nowhere).
  virtual bool Deliver(const Picture& picture, const std::string& text, std::string* path) = 0;
  Engine& engine_;
};

// Here: each share is saved as share_<n>.png in a folder and remembered.
class FolderShareSheet : public ShareSheet {
 public:
  struct Shared {
    std::string path, text;
  };
  // folder is created on the first share.
  FolderShareSheet(Engine& engine, std::string folder) : ShareSheet(engine), folder_(std::move(folder)) {}
  const std::vector<Shared>& shared() const { return shared_; }
  const std::string& folder() const { return folder_; }

 protected:
  bool Deliver(const Picture& picture, const std::string& text, std::string* path) override;

 private:
  std::string folder_;
  std::vector<Shared> shared_;
};

}  // namespace engine
