// Sprites generated in code for the UI's look: white rounded panels and their soft shadows.
// Both are nine-slice ready (use ImageType::Sliced) and tint by the image's colour.
#pragma once

#include "engine/ui/image.h"

namespace engine {

// A white rounded rectangle with an anti-aliased edge; radius in texels (32 for panels).
// pixelsPerUnit scales the drawn corner: 1 draws a 32-texel corner 32 canvas units wide.
Sprite MakeRoundedRectSprite(int radius = 32, float pixelsPerUnit = 1);
// A rounded rectangle of the same radius whose alpha fades out over blur texels around it.
// Drawn under a panel of the same size plus 2 x blur, offset a little down (a soft drop shadow).
Sprite MakeSoftShadowSprite(int radius = 32, int blur = 24, float pixelsPerUnit = 1);

}  // namespace engine
