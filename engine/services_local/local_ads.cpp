/*
 * Simulates banner, interstitial and rewarded video ads with timed loads and placeholder screens.
 * A Load call starts a timer in the ad's slot, Advance runs it down, and a Show call then uses up
 * the loaded interstitial or video. BeginFrame handles the close buttons and Advance ends the
 * video, each emitting a trace event. FillOverlay draws the current state once the renderer is
 * connected. Only one full-screen ad can be open at a time.
 */
#include "engine/services_local/local_ads.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

LocalAds::LocalAds(Engine& engine, LocalAdsSettings settings)
    : engine_(engine),
      settings_(settings),
      interstitialScreen_(engine, "Ad Close Button"),
      videoScreen_(engine, "Video Close Button"),
      painter_(engine) {}

void LocalAds::Emit(const std::string& call) const {
  engine_.trace.Emit("service", {{"call", call}});
}

void LocalAds::StartLoad(Slot& slot) const {
  // Whatever was loaded is dropped until the new load completes.
  slot.loaded = false;
  slot.loadLeft = settings_.loadSeconds;
}

void LocalAds::StepLoad(Slot& slot, float realDelta) {
  // A negative loadLeft means no load is running. A load of 0 seconds is still pending here and
  // completes at the next Advance.
  if (slot.loadLeft < 0) return;
  slot.loadLeft -= realDelta;
  if (slot.loadLeft > 0) return;
  slot.loadLeft = -1;
  slot.loaded = true;
}

void LocalAds::CreateBanner(const std::string& adUnit, BannerSize, BannerPosition position) {
  // Created but not loaded, with no load running. bannerShown_ is left alone, so a replacement for
  // a shown banner appears once it has loaded.
  bannerAd_ = Slot{true, false, -1, adUnit};
  bannerPosition_ = position;
}

void LocalAds::LoadBanner() {
  if (!bannerAd_.created) {
    engine_.log.Warn("ads: LoadBanner before CreateBanner");
    return;
  }
  // A loaded banner keeps showing its ad while the next one loads.
  const bool wasLoaded = bannerAd_.loaded;
  StartLoad(bannerAd_);
  bannerAd_.loaded = wasLoaded;
}

void LocalAds::ShowBanner() {
  // Showing before CreateBanner is not remembered; it must be called again afterwards.
  bannerShown_ = bannerAd_.created;
}
void LocalAds::HideBanner() {
  bannerShown_ = false;
}
bool LocalAds::BannerVisible() const {
  return bannerAd_.created && bannerShown_;
}

std::pair<Vec2, Vec2> LocalAds::BannerRect() const {
  if (!bannerAd_.created) return {{0, 0}, {0, 0}};
  const float w = static_cast<float>(engine_.screen.DisplayWidth());
  const float h = static_cast<float>(engine_.screen.DisplayHeight());
  // An adaptive banner: 32, 50 or 90 density-independent pixels tall by the screen's height,
  // taking a phone's width as 360 of them.
  const float density = std::max(1.f, w / 360.f), dpTall = h / density;
  const float stripDp = dpTall > 720 ? 90.f : dpTall > 400 ? 50.f : 32.f;
  const float strip = stripDp * density;
  if (bannerPosition_ == BannerPosition::Top) return {{0, 0}, {w, strip}};
  return {{0, h - strip}, {w, h}};
}

// Depends on the banner being created at the top, not on it being shown or loaded, so the height
// does not change when the banner is hidden.
float LocalAds::BannerTopHeight() const {
  if (!bannerAd_.created || bannerPosition_ != BannerPosition::Top) return 0;
  return BannerRect().second.y;
}

void LocalAds::CreateInterstitial(const std::string& adUnit) {
  // A new interstitial replaces the old one; one that is showing stays on screen until closed.
  interstitialAd_ = Slot{true, false, -1, adUnit};
}

void LocalAds::LoadInterstitial() {
  if (!interstitialAd_.created) {
    engine_.log.Warn("ads: LoadInterstitial before CreateInterstitial");
    return;
  }
  // Calling this during a load starts the wait again.
  StartLoad(interstitialAd_);
}

bool LocalAds::InterstitialLoaded() const {
  return interstitialAd_.created && interstitialAd_.loaded;
}

void LocalAds::ShowInterstitial() {
  if (!InterstitialLoaded()) {
    engine_.log.Warn("ads: ShowInterstitial without a loaded interstitial");
    return;
  }
  // Checked before loaded is cleared, so a refused call keeps the ad for later.
  if (interstitialScreen_.open() || videoScreen_.showing()) return;
  // An interstitial shows once; the next needs a new load.
  interstitialAd_.loaded = false;
  interstitialScreen_.Open();
  Emit("LocalAds.InterstitialOpened");
}

void LocalAds::DestroyInterstitial() {
  interstitialAd_ = Slot{};
  // The closed event is emitted only if the ad was on screen.
  if (interstitialScreen_.open()) {
    interstitialScreen_.Close();
    Emit("LocalAds.InterstitialClosed");
  }
}

void LocalAds::LoadRewardedVideo(const std::string& adUnit) {
  // The same unit is kept if already loaded, while another unit replaces it. During a running load
  // only the unit changes and the timer goes on.
  if (videoAd_.loaded && videoAd_.adUnit == adUnit) return;
  videoAd_.created = true;
  videoAd_.adUnit = adUnit;
  if (videoAd_.loadLeft < 0) StartLoad(videoAd_);
}

bool LocalAds::RewardedVideoLoaded() const {
  return videoAd_.loaded;
}

void LocalAds::ShowRewardedVideo() {
  if (!videoAd_.loaded) {
    engine_.log.Warn("ads: ShowRewardedVideo without a loaded video");
    return;
  }
  if (interstitialScreen_.open() || videoScreen_.showing()) return;
  videoAd_.loaded = false;
  videoScreen_.Start(settings_.videoSeconds);
  Emit("LocalAds.RewardedVideoOpened");
}

void LocalAds::ConnectRenderer() {
  // Called every frame until a renderer exists; the flag keeps this source from being added twice
  // and drawn twice.
  if (rendererConnected_) return;
  if (auto* r = engine_.GetSystem<RenderSystem>()) {
    r->AddOverlaySource(this);
    rendererConnected_ = true;
  }
}

void LocalAds::BeginFrame() {
  ConnectRenderer();
  if (interstitialScreen_.BeginFrame()) {
    // The modal only reports the tap, so it is closed here; the video closes itself.
    interstitialScreen_.Close();
    Emit("LocalAds.InterstitialClosed");
  }
  if (videoScreen_.BeginFrame() == detail::CountdownVideo::Outcome::Skipped)
    Emit("LocalAds.RewardedVideoSkipped");
}

void LocalAds::Advance(float, float realDelta) {
  // Uses real time, so loads and the video go on while the game clock stands still.
  StepLoad(bannerAd_, realDelta);
  StepLoad(interstitialAd_, realDelta);
  StepLoad(videoAd_, realDelta);
  if (videoScreen_.Advance(realDelta) == detail::CountdownVideo::Outcome::Finished)
    Emit("LocalAds.RewardedVideoFinished");
}

std::optional<Vec2> LocalAds::ScreenPointOf(const GameObject& object) {
  const detail::OverlayButton* buttons[] = {&interstitialScreen_.closeButton(),
                                            &videoScreen_.modal().closeButton()};
  for (const detail::OverlayButton* b : buttons)
    if (b->IsButtonObject(object)) return b->Centre();
  return std::nullopt;
}

// The position is ignored because these ads fill the display; only the open ad's own close button
// counts as uncovered.
std::optional<std::string> LocalAds::CoverAt(Vec2, const GameObject& target) {
  if (interstitialScreen_.open() && !interstitialScreen_.closeButton().IsButtonObject(target))
    return std::string("interstitial ad");
  if (videoScreen_.showing() && !videoScreen_.modal().closeButton().IsButtonObject(target))
    return std::string("rewarded video");
  return std::nullopt;
}

void LocalAds::FillOverlay(Overlay& overlay) {
  const Vec2 display(static_cast<float>(engine_.screen.DisplayWidth()),
                     static_cast<float>(engine_.screen.DisplayHeight()));
  // A shown banner whose first load is still running draws nothing.
  if (BannerVisible() && bannerAd_.loaded) {
    const auto [tl, br] = BannerRect();
    detail::DrawBanner(painter_, overlay, tl, br);
  }
  // Drawn after the banner so that a full-screen ad covers it.
  if (interstitialScreen_.open()) {
    detail::DrawInterstitial(painter_, overlay, display);
    interstitialScreen_.closeButton().Draw(painter_, overlay);
  }
  videoScreen_.Draw(painter_, overlay, display, "Rewarded video");
}

}  // namespace engine
