// Build index 0: the maker's logo, the persistent object and the display measurement.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

void BuildStartupScene(engine::Engine& engine, const ClipLibrary& clips);

}  // namespace moxel
