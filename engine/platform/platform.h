// The platform, all in one include: the display, the SDL window and events, frame pacing, and
// the services the game reaches as systems (app, links, share sheet, ads, game service).
#pragma once

#include "engine/platform/ads.h"
#include "engine/platform/app.h"
#include "engine/platform/config.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/game_service.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/share_sheet.h"
