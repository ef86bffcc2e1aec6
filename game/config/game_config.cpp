#include "game/config/game_config.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "game/content/game_content/game_content.h"

namespace moxel {

namespace {
std::string Str(const nlohmann::json& j, const char* section, const char* key) {
  if (!j.contains(section) || !j[section].contains(key) || !j[section][key].is_string()) return "";
  return j[section][key].get<std::string>();
}
}  // namespace

GameConfig& GameConfig::Of(const engine::Engine& engine) { return GameContent::Of(engine).config; }

std::string GameConfig::DefaultPath() {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = '\0';
    const fs::path dir = fs::path(exe).parent_path();
    candidates.push_back(dir / "data" / "moxel_config.json");
    for (fs::path up = dir; up.has_parent_path() && up != up.parent_path(); up = up.parent_path())
      candidates.push_back(up / "data" / "moxel_config.json");
  }
#ifdef MOXEL_DATA_DIR
  candidates.push_back(fs::path(MOXEL_DATA_DIR) / "moxel_config.json");
#endif
  for (auto& c : candidates) {
    std::error_code ec;
    if (fs::exists(c, ec)) return c.string();
  }
  return candidates.empty() ? "moxel_config.json" : candidates.front().string();
}

bool GameConfig::Load(const std::string& path, std::string* error) {
  std::ifstream f(path);
  if (!f) {
    if (error) *error = "cannot read the configuration " + path;
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "the configuration " + path + " is not valid JSON";
    return false;
  }
  packageId = j.value("packageId", "");
  bannerUnit = Str(j, "ads", "bannerUnit");
  interstitialUnit = Str(j, "ads", "interstitialUnit");
  rewardedVideoUnit = Str(j, "ads", "rewardedVideoUnit");
  rewardGameId = Str(j, "rewardNetwork", "gameId");
  creditsLink = Str(j, "links", "credits");
  socialLink = Str(j, "links", "social");
  videoLink = Str(j, "links", "video");
  forumLink = Str(j, "links", "forum");
  storePageTemplate = Str(j, "links", "storePageTemplate");
  for (auto& [name, value] : ids.All()) *value = Str(j, "gameService", name);
  return true;
}

}  // namespace moxel
