/*
 * Hands the game's hooks to the app and returns its exit status.
 */
#include "app/app.h"
#include "game/game.h"

int main(int argc, char** argv) {
  moxel::app::GameHooks hooks;
  hooks.install = moxel::InstallGame;
  hooks.setAutopilot = moxel::SetAutopilot;
  hooks.exitAfterRun = true;
  return moxel::app::Main(argc, argv, hooks);
}
