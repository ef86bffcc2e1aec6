// Opening web links. Only http and https URLs are opened, and never through a shell; every
// request shows in the trace as "url" (url, opened). Registered by the app as
// engine.AddSystemAs<LinkOpener>(...), found with GetSystem<LinkOpener>().
#pragma once

#include <string>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Engine;

// True for an absolute http:// or https:// URL with a host and no spaces or control characters.
bool IsWebUrl(const std::string& url);

class LinkOpener : public System {
 public:
  explicit LinkOpener(Engine& engine) : engine_(engine) {}
  // Opens url with the system's browser; false when it is not a web URL or cannot be opened.
  bool Open(const std::string& url);

 protected:
  // Hands a checked web URL to the system.
  virtual bool Launch(const std::string& url) = 0;
  Engine& engine_;
};

// Headless runs and tests: remembers the URLs instead of opening them.
class RecordingLinkOpener : public LinkOpener {
 public:
  using LinkOpener::LinkOpener;
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

// The desktop's or phone's browser, through SDL (on Linux: xdg-open started without a shell).
class SdlLinkOpener : public LinkOpener {
 public:
  using LinkOpener::LinkOpener;

 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace engine
