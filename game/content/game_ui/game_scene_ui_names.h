// The names of the game-scene interface's objects, shared by its builder and the run manager
// that finds them (and by tests and scripts that tap them).
#pragma once

namespace moxel::ui_names {

// Objects are found by these strings, so a name has to match letter for letter, spaces and
// underscores included. Use the constant in place of a typed copy: an edit here then reaches the
// code that builds an object and the code that looks it up together. Being inline, a constant is
// one object in the whole program, however many files include it.
inline constexpr const char kUI[] = "UI";
inline constexpr const char kScorePanel[] = "Score Panel";
inline constexpr const char kSetupPanel[] = "Setup Panel";
inline constexpr const char kGraphicsText[] = "Graphics Text";
inline constexpr const char kReadyObj[] = "Ready Obj";
inline constexpr const char kShowTutorialButton[] = "ShowTutorial Button";
inline constexpr const char kTutorialPanel[] = "Tutorial Panel";
inline constexpr const char kTutorialGoalPanel[] = "Tutorial Goal Panel";
inline constexpr const char kBestScoreReminder[] = "BestScoreReminder";
inline constexpr const char kPauseObj[] = "Pause Obj";
inline constexpr const char kPauseText[] = "Pause Text";
// No space here, unlike "Audio Button" and "Music Button" below; BestScoreReminder,
// HideScreenshotArea and NewRecordText are joined as well. The constant's own name doesn't show
// which form applies.
inline constexpr const char kPauseButton[] = "PauseButton";
inline constexpr const char kAudioButton[] = "Audio Button";
inline constexpr const char kMusicButton[] = "Music Button";
inline constexpr const char kVideoRewardButton[] = "VideoReward Button";
inline constexpr const char kShareScoreButton[] = "ShareScore Button";
inline constexpr const char kHideScreenshotArea[] = "HideScreenshotArea";
inline constexpr const char kSpeedUpWarningObj[] = "SpeedUpWarning Obj";
inline constexpr const char kBestScoreButton[] = "BestScore Button";
inline constexpr const char kScreenshotObj[] = "Screenshot Obj";
// This name and the next join their words with an underscore, while "Screenshot Obj" uses a space.
inline constexpr const char kScreenshotFrame[] = "Screenshot_Frame";
inline constexpr const char kScreenshotPicture[] = "Screenshot_Picture";
inline constexpr const char kInGameScoreText[] = "InGame Score Text";
inline constexpr const char kBestScoreText[] = "Best Score Text";
inline constexpr const char kCreditCountText[] = "Credit Count Text";
inline constexpr const char kTotalScoreText[] = "Total Score Text";
inline constexpr const char kCloseTutorialPanelButton[] = "Close Tutorial Panel Button";
inline constexpr const char kNewRecordText[] = "NewRecordText";
inline constexpr const char kCloseSetupButton[] = "Close Setup Button";
inline constexpr const char kGraphicsButton[] = "Graphics Button";
inline constexpr const char kOnlineLeaderboardButton[] = "Online Leaderboard Button";
inline constexpr const char kSetupButton[] = "Setup Button";
inline constexpr const char kRestartButton[] = "Restart Button";
inline constexpr const char kMenuButton[] = "Menu Button";
// The touch area exists only when the scene's options supply a handler for it, so a lookup by this
// name can find nothing.
inline constexpr const char kTapControl[] = "Tap Control";
inline constexpr const char kTopBar[] = "Top Bar";
inline constexpr const char kRunScoreText[] = "Run Score Text";
inline constexpr const char kPauseHint[] = "Pause Hint";
inline constexpr const char kConfettiSpawn[] = "Record Confetti Spawn";

}  // namespace moxel::ui_names
