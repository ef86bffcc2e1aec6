// The interface's two shared motions: an element sliding toward its place, and a button's press
// feedback (its squash and one of the press sounds).
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace moxel {

class SoundManager;

// One slide step: the local (x, y) moves by lerp toward target with factor (typically speed ×
// frame time; clamped to 1), z becomes 0; within snap of the target it lands on it (snap 0: it
// only ever approaches). Game scenes and the opening snap at 0.01, the menu at 0.5. Returns true
// when the element sits on the target afterwards.
bool SlideStep(engine::Transform& transform, engine::Vec2 target, float factor, float snap);
// The same for an element that may be missing (false then).
bool SlideStep(engine::GameObject* element, engine::Vec2 target, float factor, float snap);

// The press feedback: a running "GUI_ButtonPress" stops, one of the sound manager's buttonPress
// clips plays as an effect (sound may be null), and "GUI_ButtonPress" plays again from its start.
// Returns that clip's length in seconds (0 when the button has none).
float PlayPressFeedback(engine::GameObject& button, SoundManager* sound);

}  // namespace moxel
