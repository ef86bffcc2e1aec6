/*
 * Forwards quitting to the engine; phone builds are mobile whatever the input reports.
 */
#include "engine/platform/app.h"

#include "engine/core/engine.h"
#include "engine/platform/config.h"

namespace engine {

void App::Quit() {
  engine_.Quit();
}

bool App::IsMobile() const {
  return kPhonePlatform || engine_.input.IsMobile();
}

}  // namespace engine
