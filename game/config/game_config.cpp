/*
 * Finds and parses a JSON settings file and copies its text values into GameConfig. DefaultPath
 * picks the path, Load reads the file, and Of returns the instance held by the engine's
 * GameContent. Load passes each key through Str, which notes a value of the wrong type and lets
 * the remaining keys be read.
 */
#include "game/config/game_config.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/content/game_content/game_content.h"

namespace moxel {

namespace {
// A text value; absent is empty, any other type is an error naming the key.
bool Str(const nlohmann::json& j, const char* section, const char* key, std::string& out, std::string& bad) {
  const nlohmann::json* at = &j;
  if (section) {
    // An absent section or key counts as success and leaves out untouched, so a value set earlier
    // stays.
    if (!j.contains(section)) return true;
    at = &j[section];
    if (!at->is_object()) {
      if (bad.empty()) bad = section;
      return false;
    }
  }
  if (!at->contains(key)) return true;
  const nlohmann::json& v = (*at)[key];
  if (!v.is_string()) {
    // Only the first wrong key is kept: if ads.bannerUnit and links.video are both numbers, the
    // error names ads.bannerUnit.
    if (bad.empty()) bad = section ? std::string(section) + "." + key : std::string(key);
    return false;
  }
  out = v.get<std::string>();
  return true;
}
}  // namespace

GameConfig& GameConfig::Of(const engine::Engine& engine) {
  return GameContent::Of(engine).config;
}

std::string GameConfig::DefaultPath() {
  namespace fs = std::filesystem;
  // An explicit choice first, then the data folder beside the executable, then the build tree's.
  if (const char* env = std::getenv("MOXEL_CONFIG"); env && *env) return env;
  std::vector<fs::path> candidates;
  char exe[4096];
  // readlink adds no terminating zero, so one byte is kept free for it. On failure it returns -1
  // and this candidate is left out.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = '\0';
    candidates.push_back(fs::path(exe).parent_path() / "data" / "moxel_config.json");
  }
#ifdef MOXEL_DATA_DIR
  candidates.push_back(fs::path(MOXEL_DATA_DIR) / "moxel_config.json");
#endif
  // The data folder of the working directory: where a page's preloaded files are.
  candidates.push_back(fs::path("data") / "moxel_config.json");
  for (auto& c : candidates) {
    // With an error code, exists answers false on a failure instead of throwing.
    std::error_code ec;
    if (fs::exists(c, ec)) return c.string();
  }
  // When no file exists, the first candidate is returned, so that Load's error can name a path.
  return candidates.empty() ? "moxel_config.json" : candidates.front().string();
}

bool GameConfig::Load(const std::string& path, std::string* error) {
  std::ifstream f(path);
  if (!f) {
    if (error) *error = "cannot read the configuration " + path;
    return false;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "the configuration " + path + " is not valid JSON";
    return false;
  }
  std::string bad;
  Str(j, nullptr, "packageId", packageId, bad);
  Str(j, "ads", "bannerUnit", bannerUnit, bad);
  Str(j, "ads", "interstitialUnit", interstitialUnit, bad);
  Str(j, "ads", "rewardedVideoUnit", rewardedVideoUnit, bad);
  Str(j, "rewardNetwork", "gameId", rewardGameId, bad);
  Str(j, "links", "credits", creditsLink, bad);
  Str(j, "links", "social", socialLink, bad);
  Str(j, "links", "video", videoLink, bad);
  Str(j, "links", "forum", forumLink, bad);
  Str(j, "links", "storePageTemplate", storePageTemplate, bad);
  for (auto& [name, value] : ids.All()) Str(j, "gameService", name, *value, bad);
  // Checked after all the reads, so on this failure the values of the right type are already
  // stored.
  if (!bad.empty()) {
    if (error)
      *error =
          "the configuration " + path + " has a value of the wrong type at \"" + bad + "\" (text expected)";
    return false;
  }
  return true;
}

}  // namespace moxel
