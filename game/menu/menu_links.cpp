// The menu's web links (credits, the maker's pages, the store page for rating) and quitting.
// Links go through the engine's link opener, which opens only http and https addresses and
// never through a shell.
#include <algorithm>
#include <cctype>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/platform/app.h"
#include "engine/platform/link_opener.h"
#include "game/config/game_config.h"
#include "game/menu/main_menu.h"

namespace moxel {

using engine::GameObject;

namespace {

// The package identifier goes into a query value; anything beyond the unreserved characters is
// percent-encoded, so a strange identifier cannot change the address around it.
std::string EncodeQueryValue(const std::string& s) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

void MainMenu::RateAppInit() {
  const std::string& pattern = GameConfig::Of(engine()).storePageTemplate;
  const engine::App* app = engine().GetSystem<engine::App>();
  url.clear();
  if (pattern.empty() || !app) return;
  const std::string id = EncodeQueryValue(app->PackageIdentifier());
  url = pattern;
  for (size_t at = url.find("{0}"); at != std::string::npos; at = url.find("{0}", at + id.size()))
    url.replace(at, 3, id);
}

void MainMenu::OpenRatingURL() {
  if (url.empty()) {
    engine().log.Warn("Unable to open URL, invalid OS");
    return;
  }
  OpenLink(url);
}

void MainMenu::OpenLink(const std::string& link) {
  if (auto* opener = engine().GetSystem<engine::LinkOpener>())
    opener->Open(link);
  else
    engine().log.Warn("no link opener in this run");
}

float MainMenu::LinkWait(GameObject& obj) const {
  auto* anim = obj.GetComponent<engine::Animation>();
  const float length = anim ? anim->GetClipLength("GUI_ButtonPress") : 0.f;
  return std::max(0.f, length - 0.15f);
}

engine::Sequence MainMenu::WaitForAnimationToLoadUrl(float seconds, std::string link) {
  co_await engine::Wait{seconds};
  OpenLink(link);
}

engine::Sequence MainMenu::WaitForAnimationToRateApp(float seconds) {
  co_await engine::Wait{seconds};
  OpenRatingURL();
}

void MainMenu::Quit() {
  if (auto* app = engine().GetSystem<engine::App>())
    app->Quit();
  else
    engine().Quit();
}

}  // namespace moxel
