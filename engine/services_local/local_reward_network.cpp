/*
 * Runs one simulated video at a time through a cycle of loading, ready, showing and loading again.
 * Initialize starts the first load, Advance counts it down, Show uses up the loaded video, and
 * Finish reports the result and starts the next load. A skip is noticed in BeginFrame and a full
 * run in Advance, and both end in Finish. Requests that cannot be served wait in failed_ for the
 * next BeginFrame.
 */
#include "engine/services_local/local_reward_network.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
const char* ResultName(RewardNetwork::ShowResult r) {
  switch (r) {
    case RewardNetwork::ShowResult::Failed:
      return "Failed";
    case RewardNetwork::ShowResult::Skipped:
      return "Skipped";
    case RewardNetwork::ShowResult::Finished:
      return "Finished";
  }
  return "?";
}
}  // namespace

LocalRewardNetwork::LocalRewardNetwork(Engine& engine, LocalRewardNetworkSettings settings)
    : engine_(engine), settings_(settings), video_(engine, "Video Close Button"), painter_(engine) {}

// Both arguments are ignored. A repeated call returns early, so it cannot restart a load or
// disturb a video that shows.
void LocalRewardNetwork::Initialize(const std::string&, bool) {
  if (initialized_) return;
  initialized_ = true;
  loadLeft_ = settings_.loadSeconds;
}

bool LocalRewardNetwork::IsReady(const std::string& placement) const {
  return initialized_ && loaded_ && !video_.showing() && !placement.empty();
}

// A refused request leaves the running video and its callback untouched. Its own callback is
// queued, so it does not run inside Show.
void LocalRewardNetwork::Show(const std::string& placement, std::function<void(ShowResult)> onResult) {
  if (!IsReady(placement)) {
    engine_.log.Warn("reward network: no video ready for \"" + placement + "\"");
    if (onResult) failed_.push_back(std::move(onResult));
    return;
  }
  // The loaded video is used up here, so IsReady stays false until a whole new load has run.
  loaded_ = false;
  placement_ = placement;
  onResult_ = std::move(onResult);
  video_.Start(settings_.videoSeconds);
  engine_.trace.Emit("service", {{"call", "RewardNetwork.Opened"}, {"name", placement}});
}

void LocalRewardNetwork::Finish(ShowResult result) {
  engine_.trace.Emit("service",
                     {{"call", "RewardNetwork.Result"}, {"name", placement_}, {"value", ResultName(result)}});
  // The next load is only starting when the callback runs, so IsReady still answers false inside
  // it.
  loadLeft_ = settings_.loadSeconds;
  // Moved out first: the callback may show the next video.
  std::function<void(ShowResult)> done = std::move(onResult_);
  // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
  onResult_ = nullptr;
  if (done) done(result);
}

void LocalRewardNetwork::ConnectRenderer() {
  if (rendererConnected_) return;
  if (auto* r = engine_.GetSystem<RenderSystem>()) {
    r->AddOverlaySource(this);
    rendererConnected_ = true;
  }
}

void LocalRewardNetwork::BeginFrame() {
  ConnectRenderer();
  // Only the failures already waiting: a callback that asks again is answered next frame.
  if (!failed_.empty()) {  // an empty deque still allocates its map
    std::deque<std::function<void(ShowResult)>> failed;
    failed.swap(failed_);
    for (auto& done : failed) done(ShowResult::Failed);
  }
  if (video_.BeginFrame() == detail::CountdownVideo::Outcome::Skipped) Finish(ShowResult::Skipped);
}

// Uses real time only, so the game's own delta has no effect on videos or loads.
void LocalRewardNetwork::Advance(float, float realDelta) {
  if (video_.Advance(realDelta) == detail::CountdownVideo::Outcome::Finished) Finish(ShowResult::Finished);
  // With loadSeconds at 1 and frames of 0.4 seconds, the third frame brings the rest below zero
  // and the video is ready. A setting of 0 still passes this test and is ready at the next
  // Advance; a negative one never loads.
  if (loadLeft_ >= 0 && !video_.showing()) {
    loadLeft_ -= realDelta;
    if (loadLeft_ <= 0) {
      // Back to the idle mark, so the countdown does not run again before Finish sets it.
      loadLeft_ = -1;
      loaded_ = true;
    }
  }
}

std::optional<Vec2> LocalRewardNetwork::ScreenPointOf(const GameObject& object) {
  if (video_.modal().closeButton().IsButtonObject(object)) return video_.modal().closeButton().Centre();
  return std::nullopt;
}

void LocalRewardNetwork::FillOverlay(Overlay& overlay) {
  const Vec2 display(static_cast<float>(engine_.screen.DisplayWidth()),
                     static_cast<float>(engine_.screen.DisplayHeight()));
  video_.Draw(painter_, overlay, display, "Rewarded video");
}

}  // namespace engine
