/*
 * Checks that a link is a plain http or https URL before the subclass's Launch gets it, and writes
 * each request to the trace whether it was refused, failed or opened.
 */
#include "engine/platform/link_opener.h"

#include <cctype>

#include "engine/core/engine.h"

namespace engine {

namespace {
// Longer links are not something the game hands out.
constexpr size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool IsWebUrl(const std::string& url) {
  if (url.size() > kMaxUrlLength) return false;
  size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  if (hostStart >= url.size()) return false;
  const char first = url[hostStart];
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass, so UTF-8 text in a link is accepted.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool LinkOpener::Open(const std::string& url) {
  if (!IsWebUrl(url)) {
    engine_.log.Warn("not opening a link that is not an http(s) URL");
    engine_.trace.Emit("url", {{"url", url}, {"opened", false}});
    return false;
  }
  const bool ok = Launch(url);
  if (!ok) engine_.log.Warn("could not open " + url);
  engine_.trace.Emit("url", {{"url", url}, {"opened", ok}});
  return ok;
}

bool RecordingLinkOpener::Launch(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace engine
