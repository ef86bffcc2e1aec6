/*
 * Traces each share and leaves the delivery to a subclass; the one here writes the picture as a
 * numbered PNG and remembers its path and text.
 */
#include "engine/platform/share_sheet.h"

#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"

namespace engine {

bool ShareSheet::Share(const Picture& picture, const std::string& text) {
  std::string path;
  // An empty picture never reaches Deliver, so path stays empty in the trace.
  const bool ok = !picture.empty() && Deliver(picture, text, &path);
  if (picture.empty()) engine_.log.Warn("share: there is no picture to share");
  engine_.trace.Emit("share", {{"text", text}, {"path", path}, {"ok", ok}});
  return ok;
}

bool FolderShareSheet::Deliver(const Picture& picture, const std::string& text, std::string* path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    engine_.log.Warn("share: cannot make the folder " + folder_ + ": " + ec.message());
    return false;
  }
  // The next free number, so shares of earlier runs stay.
  std::string file;
  // Counting starts after this run's own shares: with two made, share_3.png is tried first, then
  // share_4.png if that exists.
  for (size_t n = shared_.size() + 1;; ++n) {
    file = (fs::path(folder_) / ("share_" + std::to_string(n) + ".png")).string();
    if (!fs::exists(file, ec)) break;
  }
  std::string error;
  if (!picture.WritePng(file, &error)) {
    engine_.log.Warn("share: " + error);
    return false;
  }
  *path = file;
  // Remembered only once the file is written, so a failed share does not move the count.
  shared_.push_back({file, text});
  return true;
}

}  // namespace engine
