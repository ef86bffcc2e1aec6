// The user-interface toolkit in one include: canvases and their scaling, element sizes, images,
// texts and fonts, effects, buttons, touch areas, the paged scroll view, world text meshes and
// the UI system that lays them out, resolves presses and draws them.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_system.h"
