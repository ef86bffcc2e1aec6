// "Persistent_Obj": everything that outlives a scene (curtain, sound manager, random-level mode,
// online services, the night overlay), built once in the start-up scene.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel {

struct ClipLibrary;

engine::GameObject& BuildPersistentObject(engine::Engine& engine, const ClipLibrary& clips);

}  // namespace moxel
