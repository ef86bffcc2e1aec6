/*
 * Stores scores and achievement progress in a record database and shows them as rows on a
 * full-screen overlay. Activate has to come before Authenticate, and a successful Authenticate
 * before reports are kept or screens open; the plain getters need neither. The outcome of a
 * request is settled inside the call, but its callback waits in pending_ until BeginFrame. A Show
 * method fills rows_ from the records and then calls Open, so a screen that is up is a snapshot
 * that later reports do not change. FillOverlay draws those rows until the close button makes
 * BeginFrame clear them.
 */
#include "engine/services_local/local_game_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// Formats the day in UTC, so it can differ from the player's local date; 86400 gives "1970-01-02".
// A time gmtime cannot convert gives an empty string. gmtime's result lives in storage shared with
// other calls, so it is formatted at once and not kept.
std::string DateOf(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  const std::tm* tm = std::gmtime(&t);
  char text[32] = "";
  if (tm) std::strftime(text, sizeof text, "%Y-%m-%d", tm);
  return text;
}
}  // namespace

LocalGameService::LocalGameService(Engine& engine, LocalGameServiceSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      modal_(engine, "Service Close Button"),
      painter_(engine) {}

// A clock from the settings wins, which lets a caller fix the report times. Otherwise the system
// clock is cut down to whole seconds.
int64_t LocalGameService::Now() const {
  if (settings_.clock) return settings_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Everything that touches the records goes through here, so the first report, query or screen
// opens the database. The flag is set before the attempt: a failed open is not tried again, and
// the fallback chosen then stays for the life of the object.
detail::ServiceRecords& LocalGameService::Records() {
  if (recordsTried_) return records_;
  recordsTried_ = true;
  // Opened on first use: the app opens the settings store after the systems exist.
  std::string path = settings_.databasePath;
  // A store at "saves/settings.db" leads to "saves/services.db". An empty store path means the
  // store has no file, so the records stay in memory too.
  if (path.empty()) {
    const std::string& store = engine_.store.path();
    path = store.empty() ? ":memory:" : (std::filesystem::path(store).parent_path() / "services.db").string();
  }
  std::string error;
  // On failure the records move to an in-memory database, so reports and screens can go on working
  // during this run.
  if (!records_.Open(path, &error)) {
    engine_.log.Warn("game service: " + error + "; scores and achievements last only this run");
    records_.Open(":memory:", nullptr);
  }
  return records_;
}

void LocalGameService::Activate() {
  activated_ = true;
}

// The only condition for success is an earlier Activate. The answer is copied into the queued
// call, so the callback gets the result of this request and does not run inside Authenticate.
void LocalGameService::Authenticate(std::function<void(bool)> onResult) {
  if (!activated_) engine_.log.Warn("game service: Authenticate before Activate");
  authenticated_ = activated_;
  if (onResult) Later([onResult, ok = authenticated_] { onResult(ok); });
}

// Before sign-in the records are not even opened. The write happens now and only the callback
// waits, so BestScore can be asked right after this returns.
void LocalGameService::ReportScore(int64_t score, const std::string& leaderboardId,
                                   std::function<void(bool)> done) {
  bool ok = false;
  if (!authenticated_) {
    engine_.log.Warn("game service: ReportScore before sign-in");
  } else {
    ok = Records().ReportScore(leaderboardId, score, Now());
    if (!ok) engine_.log.Warn("game service: cannot keep the score of " + leaderboardId);
  }
  if (done) Later([done, ok] { done(ok); });
}

void LocalGameService::ReportProgress(const std::string& achievementId, double progress,
                                      std::function<void(bool)> done) {
  bool ok = false;
  if (!authenticated_) {
    engine_.log.Warn("game service: ReportProgress before sign-in");
  } else {
    // The progress is handed on as given; nothing here limits it to 0 to 100.
    ok = Records().ReportProgress(achievementId, progress, Now());
    if (!ok) engine_.log.Warn("game service: cannot keep the progress of " + achievementId);
  }
  if (done) Later([done, ok] { done(ok); });
}

void LocalGameService::SetCatalog(std::vector<ServiceEntry> leaderboards,
                                  std::vector<ServiceEntry> achievements) {
  // Replaces both lists instead of adding to them. A screen that is already up keeps the names it
  // was built with.
  leaderboards_ = std::move(leaderboards);
  achievements_ = std::move(achievements);
}

// An entry with the right id but an empty name is passed over and the search goes on, so a later
// duplicate with a name still counts. Without one the id itself is returned.
std::string LocalGameService::NameOf(const std::string& id, const std::vector<ServiceEntry>& list) const {
  for (const ServiceEntry& e : list)
    if (e.id == id && !e.name.empty()) return e.name;
  return id;
}

std::optional<int64_t> LocalGameService::BestScore(const std::string& leaderboardId) {
  return Records().BestScore(leaderboardId);
}

// Empty in two cases: the achievement was never reported, or it has progress but is not unlocked
// yet.
std::optional<int64_t> LocalGameService::UnlockTime(const std::string& achievementId) {
  auto a = Records().Achievement(achievementId);
  return a ? a->unlockedAt : std::nullopt;
}

double LocalGameService::Progress(const std::string& achievementId) {
  auto a = Records().Achievement(achievementId);
  return a ? a->progress : 0.0;
}

// Shared last step of the Show methods, called once rows_ is filled. Opening over a screen that is
// still up replaces its kind and title without a ScreenClosed trace for the old one.
void LocalGameService::Open(ScreenKind kind, std::string title) {
  screen_ = kind;
  title_ = std::move(title);
  modal_.Open();
  engine_.trace.Emit("service", {{"call", "GameService.ScreenOpened"}, {"name", title_}});
}

void LocalGameService::ShowLeaderboard(const std::string& leaderboardId) {
  if (!authenticated_) {
    engine_.log.Warn("game service: ShowLeaderboard before sign-in");
    return;
  }
  const auto best = Records().BestScore(leaderboardId);
  // Only this player's scores exist here, so any score at all ranks first: a best of 4200 gives
  // "4200" and "1", no score gives two dashes.
  rows_ = {{"Your best", best ? std::to_string(*best) : "-"}, {"Your rank", best ? "1" : "-"}};
  for (const detail::ScoreRecord& s : Records().Scores())
    if (s.leaderboardId == leaderboardId) rows_.push_back({"Set on", DateOf(s.reportedAt)});
  Open(ScreenKind::Leaderboard, NameOf(leaderboardId, leaderboards_));
}

void LocalGameService::ShowAllLeaderboards() {
  if (!authenticated_) {
    engine_.log.Warn("game service: ShowAllLeaderboards before sign-in");
    return;
  }
  rows_.clear();
  // One copy of the scores serves both loops below, so the catalog rows and the extra rows agree
  // with each other.
  const std::vector<detail::ScoreRecord> scores = Records().Scores();
  auto bestOf = [&](const std::string& id) -> std::string {
    for (const auto& s : scores)
      if (s.leaderboardId == id) return std::to_string(s.best);
    return "-";
  };
  for (const ServiceEntry& e : leaderboards_) rows_.push_back({NameOf(e.id, leaderboards_), bestOf(e.id)});
  // Reported to leaderboards the catalog does not name.
  for (const auto& s : scores)
    if (std::none_of(leaderboards_.begin(), leaderboards_.end(),
                     [&](const ServiceEntry& e) { return e.id == s.leaderboardId; }))
      rows_.push_back({s.leaderboardId, std::to_string(s.best)});
  Open(ScreenKind::AllLeaderboards, "Leaderboards");
}

void LocalGameService::ShowAchievements() {
  if (!authenticated_) {
    engine_.log.Warn("game service: ShowAchievements before sign-in");
    return;
  }
  rows_.clear();
  const std::vector<detail::AchievementRecord> all = Records().Achievements();
  // An unlock time outranks the progress number. Progress is rounded down, so 99.9 shows as "99%"
  // and never as a finished 100; 0.4 shows as "0%", while exactly 0 counts as locked.
  auto stateOf = [](const detail::AchievementRecord* a) -> std::string {
    if (!a) return "Locked";
    if (a->unlockedAt) return "Unlocked " + DateOf(*a->unlockedAt);
    return a->progress > 0 ? std::to_string(static_cast<int>(std::floor(a->progress))) + "%" : "Locked";
  };
  // The pointer leads into the local list, which must stay unchanged while the rows are built.
  // Null means never reported, which stateOf turns into "Locked".
  auto find = [&](const std::string& id) -> const detail::AchievementRecord* {
    for (const auto& a : all)
      if (a.achievementId == id) return &a;
    return nullptr;
  };
  for (const ServiceEntry& e : achievements_)
    rows_.push_back({NameOf(e.id, achievements_), stateOf(find(e.id))});
  // Achievements with a record but no catalog entry follow the catalog's own, listed under their
  // id.
  for (const auto& a : all)
    if (std::none_of(achievements_.begin(), achievements_.end(),
                     [&](const ServiceEntry& e) { return e.id == a.achievementId; }))
      rows_.push_back({a.achievementId, stateOf(&a)});
  Open(ScreenKind::Achievements, "Achievements");
}

// The render system may be added after this one, so the lookup repeats each frame until it
// succeeds. The flag keeps this source from being registered twice.
void LocalGameService::ConnectRenderer() {
  if (rendererConnected_) return;
  if (auto* r = engine_.GetSystem<RenderSystem>()) {
    r->AddOverlaySource(this);
    rendererConnected_ = true;
  }
}

void LocalGameService::BeginFrame() {
  ConnectRenderer();
  // Only the answers already waiting: one that reports again is answered next frame.
  if (!pending_.empty()) {  // an empty deque still allocates its map
    // A callback may call Later, and growing a deque invalidates the iterators of a loop over it;
    // walking a separate queue avoids that.
    std::deque<std::function<void()>> due;
    due.swap(pending_);
    for (auto& call : due) call();
  }
  // Handled after the callbacks. title_ is left in place because the trace still needs it, while
  // the emptied rows_ makes ScreenRows report nothing.
  if (modal_.BeginFrame()) {
    modal_.Close();
    screen_ = ScreenKind::None;
    rows_.clear();
    engine_.trace.Emit("service", {{"call", "GameService.ScreenClosed"}, {"name", title_}});
  }
}

std::optional<Vec2> LocalGameService::ScreenPointOf(const GameObject& object) {
  if (modal_.closeButton().IsButtonObject(object)) return modal_.closeButton().Centre();
  return std::nullopt;
}

// Painted from back to front: page, header, rows, then the close button. Sizes derive from the
// display width, so a width of 1000 gives a header of 190, rows 105 high and a first row at 240.
void LocalGameService::FillOverlay(Overlay& overlay) {
  if (!modal_.open()) return;
  const float w = static_cast<float>(engine_.screen.DisplayWidth());
  const float h = static_cast<float>(engine_.screen.DisplayHeight());
  const Color ink{0.22f, 0.22f, 0.3f, 1};
  painter_.Rect(overlay, {0, 0}, {w, h}, Color{0.95f, 0.96f, 0.98f, 1});
  const float header = w * 0.19f;
  painter_.Rect(overlay, {0, 0}, {w, header}, Color{0.36f, 0.62f, 0.5f, 1});
  painter_.Text(overlay, title_, {w * 0.06f, header * 0.5f}, w * 0.06f, TextAlign::Left, Color::White(),
                w * 0.74f);
  painter_.Text(overlay, "local game service", {w * 0.06f, header * 0.84f}, w * 0.03f, TextAlign::Left,
                Color{1, 1, 1, 0.75f});
  const float rowH = w * 0.105f, margin = w * 0.05f;
  float y = header + w * 0.05f;
  // There is no scrolling: a row is drawn only if it fits whole. At 1000 by 1600 that is twelve
  // rows; the rest stay in rows_ undrawn.
  for (size_t i = 0; i < rows_.size() && y + rowH <= h; ++i, y += rowH) {
    painter_.Rect(overlay, {margin, y}, {w - margin, y + rowH * 0.92f},
                  i % 2 ? Color{1, 1, 1, 1} : Color{0.89f, 0.93f, 0.95f, 1});
    // The bar fills 92% of the row height, leaving a gap below it, so its middle is at 46%.
    const float mid = y + rowH * 0.46f;
    painter_.Text(overlay, rows_[i].first, {margin * 1.5f, mid}, w * 0.036f, TextAlign::Left, ink, w * 0.55f);
    painter_.Text(overlay, rows_[i].second, {w - margin * 1.5f, mid}, w * 0.04f, TextAlign::Right, ink);
  }
  // Happens for the two list screens when both the catalog and the records are empty; a single
  // leaderboard has at least two rows.
  if (rows_.empty())
    painter_.Text(overlay, "Nothing here yet", {w * 0.5f, h * 0.4f}, w * 0.05f, TextAlign::Center, ink);
  modal_.closeButton().Draw(painter_, overlay);
}

}  // namespace engine
